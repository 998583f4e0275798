#include "mapview/MapUnitTools.h"

#include "core/AppServices.h"
#include "core/CSet.h"
#include "data/CarrierHangars.h"
#include "data/FileGAM.h"
#include "data/GameLinks.h"
#include "data/SEqp.h"
#include "data/UnitViewLinks.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

CUnit* UnitOf(FileGAM& g, int unit)
{
    return g.loaded && g.units && unit >= 1 && unit <= g.unitCount ? &g.units[unit] : nullptr;
}

BOOL StoreFacing(FileGAM& g, CUnit& u, int value)
{
    if (u.face == value)
        return FALSE;
    u.face = static_cast<uint8_t>(value);
    g.FileZrv::SetModified(1);
    return TRUE;
}

} // namespace

BOOL StepUnitFacing(FileGAM& g, int unit, int step)
{
    CUnit* u = UnitOf(g, unit);
    if (!u)
        return FALSE;
    int v = u->face + step;
    if (v < 0)
        v = 15;
    else if (v > 15)
        v = 0;
    return StoreFacing(g, *u, v);
}

BOOL SetUnitFacing(FileGAM& g, int unit, int value)
{
    CUnit* u = UnitOf(g, unit);
    return u ? StoreFacing(g, *u, std::clamp(value, 0, 15)) : FALSE;
}

int UnitReinforceValue(const FileGAM& g, int unit)
{
    if (!g.units || unit < 1 || unit > g.unitCount)
        return 0;
    const CUnit& u = g.units[unit];
    return u.disbandTurn ? -int(u.disbandTurn) : int(u.reinfTurn);
}

BOOL SetUnitReinforceTurn(FileGAM& g, int unit, int v)
{
    CUnit* u = UnitOf(g, unit);
    if (!u)
        return FALSE;
    const CUnit before = *u;
    v = std::clamp(v, -255, 255);
    if (v < 0) {
        u->reinfTurn = 0;
        u->disbandTurn = static_cast<uint8_t>(-v);
    } else {
        u->disbandTurn = 0;
        u->reinfTurn = static_cast<uint8_t>(v);
    }
    if (v > 0)
        SetDeployWithRiders(g, *u, kDeployHQ);
    else if (u->y > 0 || u->x > 0)
        SetDeployWithRiders(g, *u, kDeployDeployed);
    const BOOL changed = std::memcmp(&before, u, sizeof before) != 0 ? TRUE : FALSE;
    if (changed)
        g.FileZrv::SetModified(1);
    return changed;
}

BOOL NameUnitCommand(FileGAM& g, int unit)
{
    CUnit* u = UnitOf(g, unit);
    if (!u)
        return FALSE;
    CString label, value;
    g.GetUnitLabel(label, unit);
    if (u->HasCustomName())
        value = g.NameEntry(u->nameIndex);
    char prompt[512];
    std::snprintf(prompt, sizeof prompt, "Enter name for unit: %s", label.GetString());
    const CString old = value;
    if (!plat::UiHost().PromptText(AppTitle(), prompt, value) || value.IsEmpty() || value == old)
        return FALSE;
    // A split or pasted copy shares its entry with the original: renaming the entry would
    // rename both, so a shared entry stays and this unit gets an entry of its own.
    BOOL shared = FALSE;
    for (int other = 1; u->HasCustomName() && other <= g.unitCount && !shared; ++other)
        shared = other != unit && g.units[other].HasCustomName() && g.units[other].nameIndex == u->nameIndex;
    if (u->HasCustomName() && u->nameIndex < g.unitNames.size() && !shared) {
        g.unitNames[u->nameIndex] = value;
    } else {
        g.AddUnitName(value, u);
    }
    g.FileZrv::SetModified(1);
    return TRUE;
}

BOOL SplitUnitCommand(FileGAM& g, int unit)
{
    CUnit* u = UnitOf(g, unit);
    if (!u || u->unitNumber == 0)
        return FALSE;
    const int before = g.unitCount;
    g.SplitUnit(unit);
    if (g.unitCount == before)
        return FALSE;
    g.Renumber();
    g.RefreshIconsAt(u->y, u->x);
    g.FileZrv::SetModified(1);
    return TRUE;
}

BOOL JoinUnitsCommand(FileGAM& g, int a, int* removed)
{
    CUnit* ua = UnitOf(g, a);
    if (!ua)
        return FALSE;
    const SEqp* eqp = ua->GetEqp(kEqpKindEquipment);
    const int base = eqp ? (eqp->BaseStrength ? eqp->BaseStrength : 10) : 0;
    const BOOL hide = (theSettings.OptionsHigh & kOptHiHideStrength0) ? TRUE : FALSE;
    int b = 0;
    for (int n = 1; n <= g.unitCount && !b; ++n) {
        const CUnit& u = g.units[n];
        if (n == a || u.x != ua->x || u.y != ua->y || u.eqpCode != ua->eqpCode || (u.leader && ua->leader))
            continue;
        if (g.IsCsvSave() && hide && u.strength == 0)
            continue;
        // Files keep records that are not in use inside the unit count: they are no units.
        if (!u.IsValid())
            continue;
        if (u.deploy != kDeployDeployed || u.carrierLink != 0 || (u.flagsB & kUnitB_InHangar))
            continue;
        if (ua->baseStrength + u.baseStrength > base)
            continue;
        b = n;
    }
    if (!b)
        return FALSE;
    // The unit with a leader keeps its record, else the lower number.
    int keep = std::min(a, b), gone = std::max(a, b);
    if (g.units[gone].leader && !g.units[keep].leader)
        std::swap(keep, gone);
    CUnit& k = g.units[keep];
    const CUnit& r = g.units[gone];
    k.strength = static_cast<uint8_t>(std::min(255, k.strength + r.strength));
    k.baseStrength = static_cast<uint8_t>(std::min(255, k.baseStrength + r.baseStrength));
    if (k.baseStrength == base)
        k.splitFlags &= static_cast<uint16_t>(~kUnitSplit);
    const int row = k.y, col = k.x;
    const int oldCount = g.unitCount;
    g.RemoveUnit(gone);
    if (removed)
        *removed = gone;
    g.Renumber();
    g.RefreshIconsAt(row, col);
    // The map's unit icons are kept per unit number: the units after the removed one moved
    // down a number, so their slots get their own icons again and the last slot, now empty,
    // none (an icon that cannot be made must not leave the previous unit's in place).
    for (int i = gone; i <= oldCount; ++i) {
        DeleteUnitIcon(i);
        if (i <= g.unitCount)
            RefreshUnitIcon(i);
    }
    g.FileZrv::SetModified(1);
    return TRUE;
}

int SelectionAfterCut(int unit)
{
    return unit > 1 ? unit - 1 : unit;
}

BOOL HasReinforcements(const FileGAM& g)
{
    if (!g.loaded || !g.units)
        return FALSE;
    for (int n = 1; n <= g.unitCount; ++n)
        if (g.units[n].reinfTurn != 0)
            return TRUE;
    return FALSE;
}

int MoveReinforcementsToPool(FileGAM& g)
{
    if (!g.loaded || !g.units)
        return 0;
    int first = 0;
    BOOL moved = FALSE;
    for (int n = 1; n <= g.unitCount; ++n) {
        CUnit& u = g.units[n];
        if (u.reinfTurn == 0)
            continue;
        if (!first)
            first = n;
        if (u.x != 0 || u.y != 0) {
            u.x = 0;
            u.y = 0;
            moved = TRUE;
        }
    }
    // The positions are saved with the game, so leaving the map is a change like any other.
    if (moved)
        g.FileZrv::SetModified(1);
    return first;
}

namespace {
MapPurchaseFn g_purchase = nullptr;
} // namespace

MapPurchaseFn InstallMapPurchase(MapPurchaseFn fn)
{
    return std::exchange(g_purchase, fn);
}

MapPurchaseFn GetMapPurchase()
{
    return g_purchase;
}
