// Rule questions about single units: air, ground and naval tests, embarking on and off naval
// transports, stacking and placement on a hex.
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "data/CGame.h"
#include "data/CGameUnits.h"
#include "data/UnitEqpEntry.h"
#include "data/UnitViewLinks.h"

namespace {

// The code the kind tests look at: the carrier's for kind 2 when the unit is embarked, else the
// equipment's; an invalid code counts as 0.
const SEqp* KindTestEntry(const CUnit& u, int kind)
{
    const int code = kind == kEqpKindCarrier && u.carrierCode ? u.carrierCode : u.eqpCode;
    // A code past the end of the file is tested as entry 0, so the result is null only when the
    // file has no entries at all.
    return EqpEntryOrFirst(code < EqpEntryCount() ? code : 0);
}

int KindTestClass(const CUnit* u, int kind)
{
    if (!u)
        return 0;
    const SEqp* e = KindTestEntry(*u, kind);
    return e ? e->Class : 0;
}

constexpr int kClassAirTransport = 14;
constexpr int kClassNavalTransport = 20;
constexpr int kTerrainOcean = 9;
constexpr int kTerrainShallowSea = 18;
// A move cost of this much or more means the hex cannot be entered.
constexpr int kImpassable = 255;

} // namespace

int CGameUnits::IsAirUnit(const CUnit* unit, int kind)
{
    if (!unit)
        return 0;
    const SEqp* e = KindTestEntry(*unit, kind);
    // Returns the Air value itself, which need not be 1, so compare it with 0 rather than with
    // another unit's result.
    return e ? e->Air : 0;
}

int CGameUnits::IsAirUnit(int index, int kind) const
{
    return IsValidIndex(index) && units ? IsAirUnit(&units[index], kind) : 0;
}

int CGameUnits::IsGroundUnit(const CUnit* unit, int kind)
{
    const int cls = KindTestClass(unit, kind);
    // Asked with the carrier kind, a ground unit aboard a transport is not a ground unit, as the
    // class tested is then the transport's 14 or 20.
    return cls >= 1 && cls <= 10;
}

int CGameUnits::IsGroundUnit(int index, int kind) const
{
    return IsValidIndex(index) && units ? IsGroundUnit(&units[index], kind) : 0;
}

int CGameUnits::IsNavalUnit(const CUnit* unit, int kind)
{
    const int cls = KindTestClass(unit, kind);
    return cls >= 16 && cls <= 23;
}

int CGameUnits::IsNavalUnit(int index, int kind) const
{
    return IsValidIndex(index) && units ? IsNavalUnit(&units[index], kind) : 0;
}

int CGameUnits::IsEmbarked(int index) const
{
    if (!units || index < 1 || index > unitCount)
        return 0;
    const CUnit& u = units[index];
    const int cls = u.GetClass(kEqpKindEquipment);
    const int carrier = u.GetClass(kEqpKindCarrier);
    return cls >= 1 && cls <= 10 && (carrier == kClassNavalTransport || carrier == kClassAirTransport);
}

int CGameUnits::IsSeaEmbarked(int index) const
{
    if (!units || index < 0 || index > unitCount)
        return 0;
    const CUnit& u = units[index];
    // Unlike IsEmbarked, this accepts equipment of class 0 and record 0, and does not count air
    // transports.
    return u.GetClass(kEqpKindEquipment) < 11 && u.GetClass(kEqpKindCarrier) == kClassNavalTransport;
}

int CGameUnits::EqpCanHaveTransport(int code)
{
    if (code < 1 || code >= EqpEntryCount())
        return 0;
    const SEqp* e = ValidEqpEntry(code);
    // Leg, Towed, Mountain (Leg) and Custom movers can be given a transport.
    return e && (e->MovMethod == 3 || e->MovMethod == 4 || e->MovMethod == 11 || e->MovMethod == 14);
}

int CGameUnits::EmbarkOnSea(int index)
{
    // Testing the carrier kind also turns away a unit already aboard a transport.
    if (!units || index < 1 || index > unitCount || !IsGroundUnit(index, kEqpKindCarrier))
        return 0;
    CUnit& u = units[index];
    EFile* file = CurrentEFile();
    const int count = EqpEntryCount();
    int chosen = -1;
    int forPlayer = -1;
    // The first naval transport of the unit's country ends the search; the first one open to its
    // player is kept as a fallback. If code 40 fits only the player and code 55 the country, 55 is
    // chosen.
    for (int code = 0; code < count; ++code) {
        const SEqp& e = *file->GetEqpAt(code);
        if (e.Class != kClassNavalTransport)
            continue;
        if (forPlayer < 0 && e.IsOfPlayer(u.player, FALSE))
            forPlayer = code;
        if (file->IsEqpOfCountry(code, u.country)) {
            chosen = code;
            break;
        }
    }
    if (chosen < 0)
        chosen = forPlayer;
    if (chosen < 0)
        return 0;
    // The codes and the cached entries are set together so that both name the same transport.
    u.appearanceCode = static_cast<uint16_t>(chosen);
    u.carrierCode = static_cast<uint16_t>(chosen);
    u.m_eqp[kEqpKindAppearance] = file->GetEqpAt(chosen);
    u.m_eqp[kEqpKindCarrier] = file->GetEqpAt(chosen);
    return 1;
}

int CGameUnits::DisembarkFromSea(int index)
{
    if (!units || index < 1 || index > unitCount || !IsSeaEmbarked(index))
        return 0;
    CUnit& u = units[index];
    u.carrierCode = 0;
    u.appearanceCode = u.eqpCode;
    u.m_eqp[kEqpKindCarrier] = nullptr;
    u.m_eqp[kEqpKindEquipment] = u.GetEqp(kEqpKindEquipment);
    // Copies the equipment entry refreshed on the line before, so the order matters.
    u.m_eqp[kEqpKindAppearance] = u.m_eqp[kEqpKindEquipment];
    return 1;
}

// Embarks or disembarks a unit whose shown equipment cannot enter its hex under the present ground
// condition.
void CGameUnits::FitEmbarkToTerrain(int index)
{
    if (!units || !m_game || index < 1 || index > unitCount)
        return;
    CUnit& u = units[index];
    const SEqp* shown = u.CachedEqp(kEqpKindAppearance);
    if (!shown) {
        u.CacheEqp();
        shown = u.CachedEqp(kEqpKindAppearance);
    }
    // The position is checked before the map cell is read; y is the row and x the column.
    if (!shown || u.y < 0 || u.y >= kGridRows || u.x < 0 || u.x >= kGridStride)
        return;
    const int terrain = m_game->GetCellRC(u.y, u.x).terrain;
    const int method = shown->MovMethod;
    const int ground = m_game->ground;
    // All three values index the move cost table and must lie within it.
    if (terrain >= kTerrainTypes || method >= kMoveMethods || ground >= kGroundConditions)
        return;
    // An embarked unit therefore stays aboard wherever its transport can go, and a unit able to
    // enter the hex is left alone.
    if (theSettings.MoveCost[terrain][method][ground] < kImpassable)
        return;
    if (terrain == kTerrainOcean || terrain == kTerrainShallowSea) {
        // When no fitting transport exists EmbarkOnSea changes nothing and the unit stays as it
        // is.
        if (IsGroundUnit(index, kEqpKindCarrier))
            EmbarkOnSea(index);
    } else if (IsSeaEmbarked(index)) {
        DisembarkFromSea(index);
    }
}

BOOL CGameUnits::CanStack(const CUnit* unit, const CUnit* other)
{
    if (!unit)
        return FALSE;
    if (!other)
        return TRUE;
    // An air unit may share a hex with a ground or naval one, never two of a kind.
    return (IsAirUnit(unit, kEqpKindCarrier) != 0) != (IsAirUnit(other, kEqpKindCarrier) != 0);
}

BOOL CGameUnits::CanPlaceAt(const CUnit* unit, int y, int x, const char* message) const
{
    if (!unit)
        return FALSE;
    // A unit with a reinforcement turn is accepted without looking at who holds the hex.
    if (unit->reinfTurn != 0)
        return TRUE;
    if (!units)
        return TRUE;
    for (int i = 1; i <= unitCount; ++i) {
        const CUnit& o = units[i];
        if (o.deploy != kDeployDeployed || o.x != x || o.y != y || CanStack(unit, &o))
            continue;
        // If the unit is itself a deployed record on this hex, the answer is still FALSE but no
        // message appears.
        if (message && *message && &o != unit)
            MsgInfoStr(message);
        return FALSE;
    }
    return TRUE;
}

void CGameUnits::RefreshIconsAt(int y, int x) const
{
    if (!units)
        return;
    // Matches on position alone, whatever the deploy state of the unit.
    for (int i = 1; i <= unitCount; ++i)
        if (units[i].x == x && units[i].y == y)
            RefreshUnitIcon(i);
}

void CGameUnits::ShowDeployDialog(int index, BOOL reinforcementMode) const
{
    IDeployList* list = GetDeployList();
    if (!list || list->IsOpen())
        return;
    // An index outside the records opens the list with face 0.
    const int face = units && index >= 0 && index <= unitCount ? units[index].face : 0;
    list->Open(index, reinforcementMode ? 1 : 0, face);
}
