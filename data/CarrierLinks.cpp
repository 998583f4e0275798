#include "data/CarrierLinks.h"

#include "data/CGameUnits.h"

#include <vector>

void ReplaceCarrierLinks(CGameUnits& units, int oldNumber, int newNumber)
{
    if (oldNumber == 0 || newNumber == 0 || !units.units)
        return;
    for (int i = 1; i <= units.unitCount; ++i)
        if (units.units[i].carrierLink == oldNumber)
            units.units[i].carrierLink = static_cast<uint16_t>(newNumber);
}

void ReplaceCarrierLinks(int oldNumber, int newNumber)
{
    if (CGameUnits* units = GetUnitsInUse())
        ReplaceCarrierLinks(*units, oldNumber, newNumber);
}

void FollowExchangedCarriers(CGameUnits& units, int a, int b, bool aHasHangars, bool bHasHangars)
{
    if (!units.units || a == b || a <= 0 || b <= 0)
        return;
    if (aHasHangars && bHasHangars) {
        // Take both sets first: replacing one after the other would move the first set twice.
        std::vector<int> toA, toB;
        for (int i = 1; i <= units.unitCount; ++i) {
            if (units.units[i].carrierLink == b)
                toA.push_back(i);
            else if (units.units[i].carrierLink == a)
                toB.push_back(i);
        }
        for (int i : toA)
            units.units[i].carrierLink = static_cast<uint16_t>(a);
        for (int i : toB)
            units.units[i].carrierLink = static_cast<uint16_t>(b);
        return;
    }
    if (aHasHangars)
        ReplaceCarrierLinks(units, b, a);
    if (bHasHangars)
        ReplaceCarrierLinks(units, a, b);
}

void FollowMovedRecords(CGameUnits& units, const std::vector<int>& to)
{
    if (!units.units)
        return;
    auto follow = [&to](uint16_t& number) {
        if (number > 0 && number < to.size())
            number = static_cast<uint16_t>(to[number]);
    };
    for (int i = 1; i <= units.unitCount; ++i) {
        CUnit& u = units.units[i];
        follow(u.carrierLink);
        follow(u.aiFollowUnit);
        for (uint16_t& slot : u.hangar)
            follow(slot);
    }
}
