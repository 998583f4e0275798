/*
 * Edits one hex's road, rail, river, terrain and fortress fields in place. Sides are single bits
 * from kHexSideBits, flipped by exclusive or. A river byte has two readings, a set of side bits
 * below 254 or a whole-byte sea end at 254 and 255. The river commands set m_HasConex, and without
 * it a terrain change links no river neighbours.
 */
#include "mapview/MapSideCommands.h"

#include "map/CGameMap.h"
#include "map/CPos.h"
#include "map/SHex.h"

// Bits 0x04 and 0x40 belong to no side, so all six sides make 0xBB (187) and never reach the sea
// ends.
const uint8_t kHexSideBits[6] = {0x01, 0x02, 0x08, 0x10, 0x20, 0x80};

namespace {

constexpr uint8_t kRiverToShallowSea = 254;
constexpr uint8_t kRiverToOcean = 255;

BOOL IsRiverLike(int terrain)
{
    return terrain == 10 || terrain == 13 || terrain == 15;
}

BOOL InGrid(int row, int col)
{
    return row >= 0 && row < kMapMaxRows && col >= 0 && col < kMapMaxCols;
}

} // namespace

BOOL FlipRoadOrRailSide(SHex& h, BOOL roads, int side)
{
    if (side < 0 || side > 5)
        return FALSE;
    if (roads)
        h.roadSides ^= kHexSideBits[side];
    else
        h.SetRails(static_cast<uint8_t>(h.railSides ^ kHexSideBits[side]));
    return TRUE;
}

void RiverSideCommand(CGameMap& map, SHex& h, int side)
{
    if (side < 0 || side > 5)
        return;
    map.m_HasConex = 1;
    // A sea end is replaced, not flipped: 254 ^ 0x01 would give 255, the other sea end, instead of
    // side 0 alone.
    if (h.riverConex >= kRiverToShallowSea)
        h.riverConex = kHexSideBits[side];
    else
        h.riverConex ^= kHexSideBits[side];
}

void RiverSpecialCommand(CGameMap& map, SHex& h)
{
    map.m_HasConex = 1;
    h.riverConex = h.riverConex == kRiverToShallowSea ? kRiverToOcean : kRiverToShallowSea;
}

BOOL ChangeHexTerrain(CGameMap& map, int row, int col, int terrain)
{
    if (!InGrid(row, col) || terrain < 0 || terrain > 18)
        return FALSE;
    SHex& h = map.GetCellRC(row, col);
    const SHex before = h;
    h.terrain = static_cast<uint8_t>(terrain);
    DropPaintTheTerrainCannotCarry(h);
    if (IsRiverLike(terrain) && map.m_HasConex)
        ConnectRiverNeighbours(map, row, col);
    return before.terrain != h.terrain || before.hexState != h.hexState || before.riverConex != h.riverConex;
}

void ConnectRiverNeighbours(CGameMap& map, int row, int col)
{
    if (!map.m_HasConex || !InGrid(row, col))
        return;
    SHex& h = map.GetCellRC(row, col);
    // Rebuilt from zero, so this hex loses hand-set sides and any sea end, while neighbours only
    // gain bits.
    h.riverConex = 0;
    const CPos at(row, col);
    for (int k = 0; k < 6; ++k) {
        CPos n;
        at.GetNeighbour(n, k, 1);
        if (!InGrid(n.row, n.col) || (n.row == row && n.col == col))
            continue;
        SHex& other = map.GetCellRC(n.row, n.col);
        if (!IsRiverLike(other.terrain))
            continue;
        h.riverConex |= kHexSideBits[k];
        // A sea end keeps its value; any other river byte gains the side facing this hex.
        if (other.riverConex < kRiverToShallowSea)
            other.riverConex |= kHexSideBits[OppositeSide(k)];
    }
}

BOOL FortressStep(SHex& h, int step, CString& message)
{
    if (h.owner == 0 && h.flag == 0) {
        message = "Hex must be owned to set a Fortress";
        return FALSE;
    }
    // The garrison changes only on steps 0 to 1 and 1 to 0. A step past 9 or 0 returns FALSE and
    // leaves message alone.
    if (step > 0 && h.fortLevel < 9) {
        ++h.fortLevel;
        if (h.fortLevel == 1)
            h.fortStrength = 5;
        return TRUE;
    }
    if (step < 0 && h.fortLevel > 0) {
        --h.fortLevel;
        if (h.fortLevel == 0)
            h.fortStrength = 0;
        return TRUE;
    }
    return FALSE;
}
