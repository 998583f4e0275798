#include "data/CarrierHangars.h"

#include "core/CFileLog.h"
#include "data/CGameUnits.h"
#include "data/CUnit.h"
#include "data/SEqp.h"

#include <algorithm>

namespace {

constexpr int kClassRailTransport = 8;
constexpr int kClassAircraftCarrier = 19;

const SEqp* ItemOf(const CUnit* unit)
{
    return unit ? unit->CachedEqp(kEqpKindEquipment) : nullptr;
}

void LeaveCarrier(CUnit& unit)
{
    unit.carrierLink = 0;
    unit.flagsB &= static_cast<uint16_t>(~kUnitB_InHangar);
}

} // namespace

int HangarCapacity(const SEqp* item)
{
    return item ? std::min<int>(item->HangarCap, kHangarSlots) : 0;
}

BOOL EqpFitsCarrier(const SEqp* item, const SEqp* carrier)
{
    if (!item || !carrier)
        return FALSE;
    if (item->HangarCap > 0 || carrier->HangarCap == 0)
        return FALSE;
    if (item->HangarW != 0 && carrier->HangarW != 0 && (item->HangarW & carrier->HangarW) == 0)
        return FALSE;
    if (item->Air) {
        const BOOL carrierClass = carrier->Class == kClassAircraftCarrier;
        const BOOL suppliesAir = carrier->HasSpecial(kSpSupplyAirUnits);
        if (carrierClass && item->HasSpecial(kSpCarrierDeploy))
            return TRUE;
        if (suppliesAir && !item->HasSpecial(kSpNoDirt))
            return TRUE;
        if (carrierClass || suppliesAir)
            return FALSE;
        if (carrier->Air)
            return TRUE;
    }
    if (carrier->Class == kClassRailTransport && !(item->TransportFlags & kTrRail))
        return FALSE;
    return TRUE;
}

BOOL CanBoardCarrier(const CUnit* unit, const CUnit* carrier, BOOL freeHangar)
{
    const SEqp* item = ItemOf(unit);
    const SEqp* carrierItem = ItemOf(carrier);
    if (!item || !carrierItem)
        return FALSE;
    if (freeHangar && carrier->hangarCount >= HangarCapacity(carrierItem))
        return FALSE;
    if (item->HangarCap > 0)
        return FALSE;
    if (unit->deploy != carrier->deploy)
        return FALSE;
    return EqpFitsCarrier(item, carrierItem);
}

BOOL BoardCarrier(CUnit* unit, CUnit* carrier)
{
    if (!CanBoardCarrier(unit, carrier, TRUE))
        return FALSE;
    const int used = std::min<int>(carrier->hangarCount, kHangarSlots);
    const bool listed =
        std::find(carrier->hangar, carrier->hangar + used, unit->unitNumber) != carrier->hangar + used;
    if (!listed) {
        // A unit already in a hangar (of another carrier) is released there first.
        if (unit->flagsB & kUnitB_InHangar)
            return FALSE;
        // Only a deployed unit takes a hangar now; one in the HQ is listed by the next rebuild.
        if (unit->deploy == kDeployDeployed)
            carrier->hangar[carrier->hangarCount++] = unit->unitNumber;
    }
    unit->flagsB |= kUnitB_InHangar;
    unit->entrench = 0;
    unit->entrenchAux = 0;
    unit->carrierLink = carrier->unitNumber;
    unit->x = carrier->x;
    unit->y = carrier->y;
    if (unit->carrierCode != 0) {
        unit->carrierCode = 0;
        unit->appearanceCode = unit->eqpCode;
        unit->CacheEqp();
    }
    return TRUE;
}

void RebuildCarrierHangarsOf(CGameUnits& units, int index)
{
    if (!units.units || index < 1 || index > units.unitCount)
        return;
    CUnit& carrier = units.units[index];
    const int capacity = HangarCapacity(ItemOf(&carrier));
    if (capacity == 0)
        return;
    std::fill(std::begin(carrier.hangar), std::end(carrier.hangar), uint16_t{0});
    carrier.hangarCount = 0;
    for (int i = 1; i <= units.unitCount; ++i) {
        CUnit& u = units.units[i];
        if (u.carrierLink == 0 || u.unitNumber == carrier.unitNumber || u.carrierLink != carrier.unitNumber)
            continue;
        if (u.deploy != carrier.deploy) {
            LeaveCarrier(u);
        } else if (carrier.hangarCount < capacity) {
            carrier.hangar[carrier.hangarCount++] = u.unitNumber;
        } else {
            // More units name this carrier than it has hangars: the slots past the sixth do not
            // exist, and the game would not honour more than the item's hangars either.
            theMainLog.Log(
                "Unit:%03d P:%d .. carrier Unit:%03d has no free hangar (%d): unit taken out of it",
                u.unitNumber, u.player + 1, carrier.unitNumber, capacity);
            LeaveCarrier(u);
        }
    }
}

namespace {

// Rebuilds every carrier whose hangar list names number (or, with number 0, nothing).
void RebuildCarriersListing(CGameUnits& units, uint16_t number)
{
    if (number == 0)
        return;
    for (int i = 1; i <= units.unitCount; ++i) {
        const CUnit& c = units.units[i];
        const int used = std::min<int>(c.hangarCount, kHangarSlots);
        if (HangarCapacity(ItemOf(&c)) > 0 && std::find(c.hangar, c.hangar + used, number) != c.hangar + used)
            RebuildCarrierHangarsOf(units, i);
    }
}

// The index of the unit whose number is number; 0 when none.
int IndexOfNumber(const CGameUnits& units, uint16_t number)
{
    for (int i = 1; number != 0 && i <= units.unitCount; ++i)
        if (units.units[i].unitNumber == number)
            return i;
    return 0;
}

} // namespace

BOOL LeaveCarrier(CGameUnits& units, CUnit& unit)
{
    if (!units.units)
        return FALSE;
    const BOOL was = unit.carrierLink != 0 || (unit.flagsB & kUnitB_InHangar) != 0;
    const int carrier = IndexOfNumber(units, unit.carrierLink);
    LeaveCarrier(unit);
    if (carrier > 0)
        RebuildCarrierHangarsOf(units, carrier);
    // A list read from a file may name the unit in a carrier it does not link to.
    RebuildCarriersListing(units, unit.unitNumber);
    return was;
}

BOOL MoveToCarrier(CGameUnits& units, CUnit& unit, CUnit& carrier)
{
    if (!units.units || !CanBoardCarrier(&unit, &carrier, TRUE))
        return FALSE;
    if ((unit.carrierLink != 0 || (unit.flagsB & kUnitB_InHangar)) && unit.carrierLink != carrier.unitNumber)
        LeaveCarrier(units, unit);
    if (!BoardCarrier(&unit, &carrier))
        return FALSE;
    // The carrier's list from the links: a unit in the HQ is listed as a deployed one is.
    const int index = static_cast<int>(&carrier - units.units);
    if (index >= 1 && index <= units.unitCount)
        RebuildCarrierHangarsOf(units, index);
    return TRUE;
}

void SetDeployWithRiders(CGameUnits& units, CUnit& unit, uint8_t deploy)
{
    unit.deploy = deploy;
    if (!units.units || unit.unitNumber == 0)
        return;
    // A unit that leaves its carrier's state leaves the carrier: it goes to the HQ or onto the
    // map on its own.
    if (unit.carrierLink != 0 || (unit.flagsB & kUnitB_InHangar)) {
        const int carrier = IndexOfNumber(units, unit.carrierLink);
        if (carrier == 0 || units.units[carrier].deploy != deploy)
            LeaveCarrier(units, unit);
    }
    BOOL carries = FALSE;
    for (int i = 1; i <= units.unitCount; ++i) {
        CUnit& rider = units.units[i];
        if (&rider == &unit || rider.carrierLink != unit.unitNumber)
            continue;
        rider.deploy = deploy;
        rider.x = unit.x;
        rider.y = unit.y;
        carries = TRUE;
    }
    const int index = static_cast<int>(&unit - units.units);
    if (carries && index >= 1 && index <= units.unitCount)
        RebuildCarrierHangarsOf(units, index);
}

void RebuildAllHangars(CGameUnits& units)
{
    if (!units.units)
        return;
    for (int i = 1; i <= units.unitCount; ++i)
        if (HangarCapacity(ItemOf(&units.units[i])) > 0)
            RebuildCarrierHangarsOf(units, i);
    for (int i = 1; i <= units.unitCount; ++i)
        if (units.units[i].carrierLink == 0)
            units.units[i].flagsB &= static_cast<uint16_t>(~kUnitB_InHangar);
}

void RebuildAllHangars()
{
    RebuildAllHangars(*GetUnitsInUse());
}
