// Supplies and prestige values of units: refilling from the equipment, the value of a unit, a
// player and an army, and the cost of changing a unit's equipment.
//
// Stored equipment costs are in units of 12 prestige; values scale with the unit's strength in
// tenths, in integer arithmetic as the game counts them.
#include "data/CGame.h"
#include "data/CGameUnits.h"
#include "data/UnitEqpEntry.h"

#include <algorithm>

namespace {

int StoredCost(int code)
{
    const SEqp* e = EqpEntryOrFirst(code);
    return e ? e->Cost : 0;
}

// The value of one unit: its equipment (entry 0 for a code beyond the file) and its organic
// transport, both scaled by the larger of current and base strength. A transport code beyond
// the file names no transport and adds nothing.
int UnitPrestige(const CUnit& u)
{
    const int count = EqpEntryCount();
    if (count == 0)
        return 0;
    const int s = std::max(u.strength, u.baseStrength);
    int value = StoredCost(u.GetEqpCode()) * 12 * s / 10;
    if (u.transportCode != 0 && u.GetTransportCode() > 0)
        value += StoredCost(u.GetTransportCode()) * 12 * s / 10;
    return value;
}

BOOL IsSkippedAux(const CUnit& u)
{
    return (u.flagsA & (kUnitA_Aux | kUnitA_FreeCore)) != 0;
}

} // namespace

uint8_t FullUnitAmmo(const SEqp& e)
{
    return static_cast<uint8_t>(std::min(2 * static_cast<int>(e.Ammo), 255));
}

void CGameUnits::RefillUnit(int index)
{
    if (!units || index < 0 || index > unitCount)
        return;
    CUnit& u = units[index];
    if (u.eqpCode == 0 || u.eqpCode >= EqpEntryCount())
        return;
    const SEqp* e = ValidEqpEntry(u.eqpCode);
    if (!e)
        return;
    if (!EqpCanHaveTransport(u.eqpCode))
        u.transportCode = 0;
    u.ammo = FullUnitAmmo(*e);
    if (u.carrierCode != 0)
        return; // embarked: moves and fuel stay
    if (u.transportCode == 0)
        u.movesLeft = e->MovRange;
    if (!(u.transportCode != 0 && e->Fuel == 0))
        u.fuel = e->Fuel;
}

int CGameUnits::GetUnitValue(int index, BOOL skipAux) const
{
    if (!m_game || !m_game->loaded || !units || index < 0 || index > unitCount)
        return 0;
    const CUnit& u = units[index];
    if (skipAux && IsSkippedAux(u))
        return 0;
    return UnitPrestige(u);
}

int CGameUnits::GetPlayerValue(int player, BOOL skipAux) const
{
    int sum = 0;
    for (int i = 1; units && i <= unitCount; ++i)
        if (units[i].player == player)
            sum += GetUnitValue(i, skipAux);
    return sum;
}

int CGameUnits::GetPlayerCoreValue(int player) const
{
    int sum = 0;
    for (int i = 1; units && i <= unitCount; ++i)
        if (units[i].player == player && (units[i].flagsA & kUnitA_Aux) == 0)
            sum += GetUnitValue(i, FALSE);
    return sum;
}

int CGame::GetArmyValue(int player, BOOL skipAux) const
{
    // Every unit of the player counts, a lone one too. A unit whose equipment lies beyond the
    // file, or an auxiliary one when those are skipped, is left out; the rest still count.
    if (!units)
        return 0;
    const int count = EqpEntryCount();
    int sum = 0;
    for (int i = 1; i <= unitCount; ++i) {
        const CUnit& u = units[i];
        if (u.player != player)
            continue;
        if (u.eqpCode >= count || (skipAux && IsSkippedAux(u)))
            continue;
        sum += UnitPrestige(u);
    }
    return sum;
}

int CGameUnits::GetChangeCost(int index, int newEqp, int newTransport, int& cost, BOOL fullPrice) const
{
    cost = 0;
    if (!units || index < 0 || index > unitCount)
        return 0;
    const CUnit& u = units[index];
    const int q = u.eqpCode;
    const int r = u.transportCode;
    const int c = u.strength;
    if (newEqp == q && newTransport == r)
        return 0;
    // What the old equipment and transport give back, half of it when the new one is dearer.
    const int oe = q != 0 && newEqp > 0 && newEqp != q ? StoredCost(q) : 0;
    const int ot = r != 0 && r != newTransport ? StoredCost(r) : 0;
    int ne = 0;
    int g = 0;
    if (newEqp >= 1 && newEqp != q) {
        ne = StoredCost(newEqp);
        g = oe < ne ? ne - oe / 2 : (fullPrice > 0 ? ne - oe : 0);
    }
    const int nt = newTransport > 0 && newTransport != r ? StoredCost(newTransport) : 0;
    const int m = ot < nt ? nt - ot / 2 : (fullPrice > 0 ? nt - ot : 0);
    cost = -((g + m) * 12 * c / 10);
    return ne != 0 && oe < ne ? 1 : 0;
}
