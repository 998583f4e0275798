#pragma once
// Where the selected unit of the loaded game can go this turn, how far it fires and what it
// sees. The results live in one global grid of per-hex records laid out like the map cells
// (row * 122 + column); only one unit's results exist at a time.
//
// Step record states (low byte of SHexStep::state):
//   0 not examined, 1 reachable, 2 reachable but a friendly unit stands there, 3 examined and
//   not yet reached, 4 cannot be entered, 5 the unit's own hex.
// Step record flags: 0x100 enemy unit in the hex, 0x200 enemy adjacent (zone of control),
//   0x400 friendly unit in the hex.
//
// Flag word of SHexMove:
//   0x001F merged state           0x0040 chosen record has an enemy ("E")
//   0x0080 chosen record in a zone of control ("Z")
//   0x0100 the mounted record was chosen ("(T)")
//   0x0200, 0x0400 working marks of the attack-range walk
//   0x0800 within attack range    0x1000 close hex not in direct line of fire
//   0x2000 in direct line of fire 0x4000, 0x8000 spotted by side 0, by side 1
#include "map/CGameMap.h"
#include "map/CPos.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

class CUnit;
struct SEqp;

struct SHexStep {
    CPos from;         // the hex from which this one was last reached more cheaply
    uint8_t direction; // of that step, 0..5
    uint8_t cost;      // of that step; 254 all movement points, 255 not allowed
    int16_t total;     // movement points spent from the unit's hex
    uint16_t state;    // state in the low byte, flags above
};

struct SHexMove {
    CUnit* ground;    // the deployed ground unit on the hex
    CUnit* air;       // the deployed air unit over the hex
    SHexStep own;     // pass 0: with the equipment the unit moves with now
    SHexStep mounted; // pass 1: mounting its organic transport
    uint8_t outline;  // outside the attack range: bit (1 << d) when neighbour d is inside
    uint16_t flags;
};

constexpr int kMoveGridCells = kGridRows * kGridStride; // 13,542

enum : uint16_t {
    kMoveStateMask = 0x001F,
    kMoveEnemy = 0x0040,
    kMoveZoc = 0x0080,
    kMoveMounted = 0x0100,
    kMoveRangeQueued = 0x0200,
    kMoveRangeDone = 0x0400,
    kMoveInRange = 0x0800,
    kMoveNoLof = 0x1000,
    kMoveLof = 0x2000,
    kMoveSpotted0 = 0x4000,
    kMoveSpotted1 = 0x8000,
};
enum : uint16_t { kStepEnemy = 0x0100, kStepZoc = 0x0200, kStepFriend = 0x0400 };
enum {
    kStateNone = 0,
    kStateReach = 1,
    kStateFriend = 2,
    kStateSeen = 3,
    kStateBlocked = 4,
    kStateStart = 5
};

// Built once, cleared with one memory fill before every computation.
extern SHexMove theMoveGrid[kMoveGridCells];
// The unit whose results the grid holds; null after a reset.
extern CUnit* theMoveUnit;

// Recomputes everything for unit unless it is already the current unit: enters the deployed
// units of the loaded game, then attack range and line of fire, movement and, with
// withSpotting, what the unit sees. A unit outside the map grid starts no walk (logged).
void CalcUnitMoveRange(CUnit* unit, BOOL withSpotting);
void ResetHexMoveGrid();
// Resets the grid and enters the deployed units of the loaded game (the first half of
// CalcUnitMoveRange), with no current unit: sight walks then stop at units that cut it.
void EnterDeployedUnits();
inline SHexMove& GetHexMoveRC(int row, int col)
{
    return theMoveGrid[row * kGridStride + col];
}
inline SHexMove& GetHexMove(CPos pos)
{
    return GetHexMoveRC(pos.row, pos.col);
}
// layer 0 ground, 1 air.
CUnit* GetUnitAtHex(CPos pos, int layer);
// The status-line text of a hex for the current unit; empty without one.
CString HexMoveInfoText(int row, int col);

// The movement half, run by CalcUnitMoveRange after the units were entered.
void CalcUnitMovement(CUnit* unit);

// --- shared rules of the walks ---
// Air unit: the carrier's equipment when embarked, else its own, is an air equipment.
int IsAirUnit(const CUnit* unit);
// The appearance equipment's class is naval.
int IsNavalUnit(const CUnit* unit);
// 1 only in a campaign save, when the unit's leader has skill in one of its two skill bytes.
int UnitLeaderHasSkill(const CUnit* unit, int skill);
int GetHexTerrain(CPos pos);
// The equipment shown for a unit (its own when no appearance code is set); null without an
// equipment file.
const SEqp* UnitAppearanceEqp(const CUnit* unit);

// --- attack range, line of fire and spotting ---
int UnitAttackRange(const CUnit* unit);
int UnitSpotRange(const CUnit* unit);
void CalcUnitAttackRange(CUnit* unit);
void CalcLineOfFire(CUnit* unit);
void MarkSpotRange(CUnit* unit);
int MarkSeenHex(CPos pos, int distance, const CUnit* unit);
void MarkHexSpotted(CPos pos, int side);
void ClearSpotMarks();
void MarkOwnedHexSpotting();

// 1 when the unit's row and column lie inside the largest map (its hex can index the grid).
int IsUnitOnGrid(const CUnit* unit);
