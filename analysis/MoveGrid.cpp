// Movement range: a breadth-first search from the unit's hex over the whole grid, once with the
// equipment the unit moves with now and once mounted on its organic transport, merged into the
// flag word the map view paints from.
#include "analysis/MoveGrid.h"

#include "core/CFileLog.h"
#include "core/CSet.h"
#include "data/CUnit.h"
#include "data/FileGAM.h"
#include "data/SEqp.h"
#include "analysis/MoveRules.h"

#include <cstring>
#include <vector>

// Fills the movement half of the per-hex grid for one unit. CalcUnitMoveRange resets the grid,
// enters the deployed units, lets the attack range walk set its marks, then runs CalcUnitMovement.
// That runs SearchMovePass once or twice, each pass writing its own step record per hex with costs
// from CalcStepCost, and finally merges the two records into the flag word. The passes rely on a
// zeroed grid and on the side copy that EnterDeployedUnits builds, so movement cannot be
// recomputed over old results.
SHexMove theMoveGrid[kMoveGridCells];
CUnit* theMoveUnit = nullptr;

namespace {

// Both values are sentinels inside the cost table, so tests for an enterable hex compare with 255
// and the search handles 254 apart from ordinary sums.
constexpr int kCostAll = 254;
constexpr int kCostNone = 255;
constexpr int kTerRoads = 19;
constexpr int kTerRails = 20;
constexpr int kTerForest = 3, kTerHill = 5, kTerMountain = 6, kTerRough = 16;

// Search context of one pass.
struct SMoveCtx {
    // CalcUnitMovement fills unit, equipment, pass and the starting budget; SearchMovePass derives
    // method, eqpMountain and ignoreZoc and then adjusts the budget for fuel and leader.
    CUnit* unit = nullptr;
    const SEqp* eqp = nullptr;
    int pass = 0;
    int method = 0;
    int ground = 0;
    int budget = 0;
    bool ignoreZoc = false;
    bool eqpAir = false;
    bool unitAirOrNaval = false;
    bool mountainSkill = false; // leader skill 17: forests and mountains count as clear
    bool eqpMountain = false;   // the equipment's "Mountain" special
    bool pg2Mode = false;
    bool roadsOnImpass = false;
};

struct SStep {
    int cost = kCostNone;
    uint16_t flags = 0;
};

SHexStep& StepOf(SHexMove& m, int pass)
{
    return pass == 0 ? m.own : m.mounted;
}

// The cost table entry; a terrain, method or ground condition outside the table cannot be
// entered (such bytes only come from damaged files).
int Cost(int terrain, int method, int ground)
{
    // The ground index is not checked here: CalcUnitMovement has already replaced values above 2
    // with 0.
    if (terrain < 0 || terrain >= kTerrainTypes || method < 0 || method >= kMoveMethods)
        return kCostNone;
    return theSettings.MoveCost[terrain][method][ground];
}

CUnit* UnitOfLayer(const SHexMove& m, bool air)
{
    return air ? m.air : m.ground;
}

// The side (plus 1, 0 for none) of the unit entered on each hex, ground and air layer: a small
// copy of the grid's unit pointers that the zone-of-control counts read many times per search.
uint16_t g_sideAt[2][kMoveGridCells];
// Per search pass: the zone-of-control count of a hex once computed, 0xFF before.
uint8_t g_zoc[kMoveGridCells];

// Counts neighbours holding a unit of another side in the layer the pass moves in, so air
// equipment looks at air units and the rest at ground units. The result is kept in g_zoc; at most
// 6 is possible, which leaves 0xFF free to mean not yet computed.
int CountEnemyZoc(const SMoveCtx& c, int row, int col)
{
    if (c.unit->strength == 0)
        return 0;
    uint8_t& memo = g_zoc[row * kGridStride + col];
    if (memo != 0xFF)
        return memo;
    const uint16_t* sides = g_sideAt[c.eqpAir ? 1 : 0];
    const int own = c.unit->side + 1;
    int z = 0;
    for (int d = 0; d < 6; ++d) {
        int nr, nc;
        NeighbourRC(row, col, d, nr, nc);
        // At the grid edge NeighbourRC clamps and can return the hex itself, which is not its own
        // neighbour.
        if (nr == row && nc == col)
            continue;
        const int s = sides[nr * kGridStride + nc];
        if (s && s != own)
            ++z;
    }
    memo = static_cast<uint8_t>(z);
    return z;
}

// Prices one step from (fr, fc) to its neighbour (nr, nc) in direction d. Flags are set even when
// the step is refused, because the search stores them with the blocked state.
SStep CalcStepCost(const SMoveCtx& c, int nr, int nc, int fr, int fc, int d)
{
    SStep s;
    if (CountEnemyZoc(c, nr, nc) > 0)
        s.flags |= kStepZoc;
    // Only the moving layer is looked at, so a ground unit does not block an aircraft, nor the
    // reverse.
    const CUnit* there = UnitOfLayer(GetHexMoveRC(nr, nc), c.eqpAir);
    if (there) {
        if (there->side == c.unit->side) {
            s.flags |= kStepFriend;
        } else {
            s.flags |= kStepEnemy;
            s.cost = kCostNone;
            return s;
        }
    }
    const SHex& n = theGame.GetCellRC(nr, nc);
    const SHex& f = theGame.GetCellRC(fr, fc);
    int terrain = n.terrain;
    // Only the local copy changes; the port and river tests below still read the real terrain.
    if (c.mountainSkill && (terrain == kTerForest || terrain == kTerMountain))
        terrain = kTerClear;
    const int m = c.method, g = c.ground;
    s.cost = Cost(terrain, m, g);
    // Needs a unit that is not embarked. Hills and rough join forest and mountain here, so either
    // the equipment special or the leader skill gives all four the clear cost.
    if (c.unit->carrierCode == 0 && (c.eqpMountain || c.mountainSkill) &&
        (terrain == kTerForest || terrain == kTerHill || terrain == kTerMountain || terrain == kTerRough))
        s.cost = Cost(kTerClear, m, g);

    // Bit 0x0200 on either end of the step rules out both road and rail.
    const bool blown = (f.hexState & 0x0200) || (n.hexState & 0x0200);
    const int opposite = OppositeSide(d);
    int road = kCostNone, rail = kCostNone;
    bool useRoad = false, useRail = false;
    const int roadCost = Cost(kTerRoads, m, g);
    // Without roadsOnImpass a road cannot open terrain that the unit could not enter anyway. The
    // road must leave the old hex and enter the new one through the shared side; pg2Mode asks only
    // for the leaving side, and bit 0x01 of mineBits on the new hex replaces the side test
    // altogether.
    if (roadCost < kCostNone && !c.eqpAir && !blown && (f.roadSides != 0 || (n.mineBits & 0x01)) &&
        n.terrain != kTerPort && (c.roadsOnImpass || s.cost < kCostNone)) {
        const bool leaves = (f.roadSides & kSideBits[d]) != 0;
        const bool enters = c.pg2Mode || (n.roadSides & kSideBits[opposite]) != 0;
        if ((leaves && enters) || (n.mineBits & 0x01)) {
            useRoad = true;
            road = roadCost;
        }
    }
    const int railCost = Cost(kTerRails, m, g);
    // Rail needs matching sides on both hexes and, unlike road, does not ask whether the terrain
    // itself can be entered.
    if (railCost < kCostNone && !c.pg2Mode && !c.eqpAir && !blown && f.railSides != 0 && n.railSides != 0 &&
        (f.railSides & kSideBits[d]) && (n.railSides & kSideBits[opposite])) {
        useRail = true;
        rail = railCost;
    }
    // A usable road or rail replaces the terrain cost outright; the two compete only with each
    // other. With road 2 and rail 1 the step costs 1.
    if (useRoad && useRail)
        s.cost = road < rail ? road : rail;
    else if (useRoad)
        s.cost = road;
    else if (useRail)
        s.cost = rail;

    // Refused steps leave here, so a bridging unit lowers the cost of a river that can be entered
    // but does not open one priced 255.
    if (s.cost == kCostNone || c.unitAirOrNaval)
        return s;
    // A friendly engineer standing in a river hex bridges it.
    if ((s.flags & kStepFriend) && n.terrain == kTerRiver && there) {
        const SEqp* e = there->GetEqp(kEqpKindEquipment);
        if ((e && e->HasSpecial(kSpBridge)) || UnitLeaderHasSkill(there, 28))
            s.cost = 1;
    }
    return s;
}

struct SQueued {
    int16_t row, col;
};

// The search queue, kept between computations so that no allocation happens per unit.
std::vector<SQueued>& Queue()
{
    static std::vector<SQueued> q = [] {
        std::vector<SQueued> v;
        v.reserve(4096);
        return v;
    }();
    return q;
}

// Runs one pass from the unit's hex. Step costs differ, so a hex can be queued again when a
// cheaper way to it turns up, and its neighbours are then priced anew. The equipment in c must not
// be null.
void SearchMovePass(SMoveCtx& c)
{
    const SEqp* e = c.eqp;
    c.eqpMountain = e->HasSpecial(kSpMountain) != 0;
    c.method = c.eqpMountain ? 11 : e->MovMethod;
    // Equipment with a Fuel value is limited by the fuel left, halved with rounding down in ground
    // condition 1: fuel 7 gives 3, so a range of 6 becomes 3. The leader point below is added
    // after this cap, and a budget of 0 stays 0.
    if (e->Fuel > 0) {
        int fuel = c.unit->fuel;
        if (c.ground == 1)
            fuel /= 2;
        if (fuel < c.budget)
            c.budget = fuel;
    }
    if ((UnitLeaderHasSkill(c.unit, 2) || UnitLeaderHasSkill(c.unit, 22)) && c.budget > 0)
        c.budget = c.budget + 1 > 255 ? 255 : c.budget + 1;
    c.ignoreZoc = UnitLeaderHasSkill(c.unit, 28) != 0;
    if (c.budget < 1)
        return;
    // The counts depend on the layer of the pass, so those of the previous pass cannot be reused.
    std::memset(g_zoc, 0xFF, sizeof(g_zoc));

    const int sr = c.unit->y, sc = c.unit->x;
    SHexMove& start = GetHexMoveRC(sr, sc);
    // The start state in the flag word is above kStateBlocked, so the loop below skips this hex in
    // both passes. Its total is not set here and must be 0 from the grid reset.
    start.flags = static_cast<uint16_t>((start.flags & ~kMoveStateMask) | kStateStart);
    SHexStep& ss = StepOf(start, c.pass);
    ss.state = kStateStart;
    ss.direction = 0;

    std::vector<SQueued>& q = Queue();
    q.clear();
    q.push_back({static_cast<int16_t>(sr), static_cast<int16_t>(sc)});
    // Lets the first steps of pass 0 exceed the budget, so a unit with any movement can go one
    // hex: with budget 2 and cost 3 the hex is still marked reachable. The mounted pass has no
    // such allowance.
    bool firstNode = c.pass == 0;
    for (size_t head = 0; head < q.size(); ++head) {
        // Row and column are copied because push_back may move the queue's storage; hs refers to
        // the grid and stays valid.
        const int hr = q[head].row, hc = q[head].col;
        const SHexStep& hs = StepOf(GetHexMoveRC(hr, hc), c.pass);
        for (int d = 0; d < 6; ++d) {
            int nr, nc;
            NeighbourRC(hr, hc, d, nr, nc);
            SHexMove& nm = GetHexMoveRC(nr, nc);
            if ((nm.flags & kMoveStateMask) >= kStateBlocked)
                continue;
            SHexStep& ns = StepOf(nm, c.pass);
            const int oldState = ns.state & 0xFF;
            const bool seen = oldState != kStateNone;
            const bool wasReachable = oldState == kStateReach || oldState == kStateFriend;
            if (!seen) {
                ns.state = kStateSeen;
                ns.total = 255;
                ns.cost = 255;
            }
            const SStep step = CalcStepCost(c, nr, nc, hr, hc, d);
            // Blocked is not final: the total stays as it was, so a step from another side, such
            // as along a road, can still make the hex reachable.
            if (step.cost == kCostNone) {
                // A hex that another step reached stays reachable: only the path is refused.
                if (!wasReachable)
                    ns.state = static_cast<uint16_t>(kStateBlocked | (step.flags & (kStepEnemy | kStepZoc)));
                continue;
            }
            const int newTotal = hs.total + step.cost;
            if (seen && newTotal >= ns.total)
                continue;
            if (step.cost == kCostAll && hs.total > 0)
                continue; // a hex that takes all movement points can only be the first step
            // A take-all step stores a total of 254 but is charged as 1, which keeps it within any
            // budget; a later path with a smaller total can still replace it.
            const int spent = step.cost == kCostAll ? 1 : newTotal;
            int remaining = c.budget - spent;
            if (remaining > 255)
                remaining = 255;
            const bool overBudget = remaining < 0 && !(firstNode && c.budget > 0);
            if (overBudget && wasReachable)
                continue; // a dearer way past the budget leaves the reachable record alone
            ns.from = CPos(hr, hc);
            ns.total = static_cast<int16_t>(newTotal);
            ns.direction = static_cast<uint8_t>(d);
            ns.cost = static_cast<uint8_t>(step.cost);
            ns.state = static_cast<uint16_t>(((step.flags & kStepFriend) ? kStateFriend : kStateReach) |
                                             (step.flags & (kStepEnemy | kStepZoc | kStepFriend)));
            if (remaining < 0) {
                // The record keeps its total and direction but becomes blocked; a cheaper path
                // found later has a lower total and turns it reachable.
                if (overBudget) {
                    ns.state = static_cast<uint16_t>((ns.state & 0xFF00) | kStateBlocked);
                    continue;
                }
            }
            // The hex can be entered but not left again: an enemy zone of control, a take-all cost
            // or a used-up budget ends the path here. With budget 5 and total 5 nothing remains,
            // so the hex is not queued.
            if (((step.flags & kStepZoc) && !c.ignoreZoc) || step.cost == kCostAll || remaining < 1)
                continue;
            q.push_back({static_cast<int16_t>(nr), static_cast<int16_t>(nc)});
        }
        firstNode = false;
    }
}

const SEqp* EqpOf(const CUnit* u, int kind)
{
    return u->GetEqp(kind);
}

} // namespace

// Odd columns sit half a hex lower, so the row offset depends on column parity: direction 1 from
// row 5 leads to row 4 in column 4, but stays in row 5 in column 5. Directions run clockwise from
// straight up. Results are clamped to the map, so at an edge the answer may be the hex itself or
// another of its neighbours, and callers must cope with that.
void NeighbourRC(int row, int col, int d, int& nr, int& nc)
{
    const int p = col & 1;
    static constexpr int8_t kDr[2][6] = {{-1, -1, 0, 1, 0, -1}, {-1, 0, 1, 1, 1, 0}};
    static constexpr int8_t kDc[6] = {0, 1, 1, 0, -1, -1};
    nr = row + kDr[p][d];
    nc = col + kDc[d];
    nc = nc < 0 ? 0 : (nc > kMapMaxCols - 1 ? kMapMaxCols - 1 : nc);
    nr = nr < 0 ? 0 : (nr > kMapMaxRows - 1 ? kMapMaxRows - 1 : nr);
}

int IsUnitOnGrid(const CUnit* unit)
{
    return unit && unit->y >= 0 && unit->y < kMapMaxRows && unit->x >= 0 && unit->x < kMapMaxCols;
}

int IsAirUnit(const CUnit* unit)
{
    return unit ? CGameUnits::IsAirUnit(unit, kEqpKindCarrier) : 0;
}

const SEqp* UnitAppearanceEqp(const CUnit* unit)
{
    if (!unit)
        return nullptr;
    return unit->GetEqp(unit->appearanceCode ? kEqpKindAppearance : kEqpKindEquipment);
}

// A null unit or missing equipment gives 0.
int IsNavalUnit(const CUnit* unit)
{
    const SEqp* e = UnitAppearanceEqp(unit);
    return e && e->Class >= 16 && e->Class <= 23;
}

// Outside a campaign save the answer is 0, which switches off every skill rule of the search.
int UnitLeaderHasSkill(const CUnit* unit, int skill)
{
    if (!unit || !unit->leader || !theGame.IsCsvSave())
        return 0;
    const SLeader* l = theGame.GetLeader(unit->player, unit->leader);
    return l && (l->skill1 == skill || l->skill2 == skill);
}

int GetHexTerrain(CPos pos)
{
    return theGame.GetCellRC(pos.row, pos.col).terrain;
}

// Zero bytes mean no units, kStateNone in both records and a total of 0, which the search relies
// on. The side copy is cleared separately in EnterDeployedUnits.
void ResetHexMoveGrid()
{
    theMoveUnit = nullptr;
    std::memset(static_cast<void*>(theMoveGrid), 0, sizeof(theMoveGrid));
}

CUnit* GetUnitAtHex(CPos pos, int layer)
{
    const SHexMove& m = GetHexMove(pos);
    return layer ? m.air : m.ground;
}

// Expects a grid freshly filled by EnterDeployedUnits; an off-grid or null unit changes nothing.
void CalcUnitMovement(CUnit* unit)
{
    if (!IsUnitOnGrid(unit))
        return;
    const int ground = theGame.ground <= 2 ? theGame.ground : 0;
    SMoveCtx base;
    base.unit = unit;
    base.ground = ground;
    base.unitAirOrNaval = IsAirUnit(unit) || IsNavalUnit(unit);
    base.mountainSkill = UnitLeaderHasSkill(unit, 17) != 0;
    base.pg2Mode = (theGame.options3 & kScnPg2Mode) != 0;
    base.roadsOnImpass = (theGame.options3 & kScnRoadsOnImpass) != 0;

    const SEqp* now;
    // An embarked unit moves with its carrier. One whose appearance is its transport is already
    // mounted, so pass 0 uses the transport and the second pass below is left out.
    if (unit->carrierCode)
        now = EqpOf(unit, kEqpKindCarrier);
    else if (unit->transportCode && unit->transportCode == unit->appearanceCode)
        now = EqpOf(unit, kEqpKindTransport);
    else
        now = EqpOf(unit, kEqpKindEquipment);
    if (now) {
        SMoveCtx c = base;
        c.pass = 0;
        c.eqp = now;
        c.eqpAir = now->Air != 0;
        c.budget = now->MovRange;
        SearchMovePass(c);
    }
    if (!unit->carrierCode && unit->transportCode && unit->transportCode != unit->appearanceCode) {
        if (const SEqp* t = EqpOf(unit, kEqpKindTransport)) {
            SMoveCtx c = base;
            c.pass = 1;
            c.eqp = t;
            c.eqpAir = t->Air != 0;
            c.budget = t->MovRange;
            SearchMovePass(c);
        }
    }

    const int startIndex = unit->y * kGridStride + unit->x;
    for (int r = 0; r < kMapMaxRows; ++r) {
        SHexMove* row = &theMoveGrid[r * kGridStride];
        for (int col = 0; col < kMapMaxCols; ++col) {
            // The unit's own hex keeps the start state set by the search.
            if (r * kGridStride + col == startIndex)
                continue;
            SHexMove& m = row[col];
            const int own = m.own.state & 0xFF, mnt = m.mounted.state & 0xFF;
            // The own record wins unless its state is 0 or 4 while the mounted state is neither.
            // Own 4 with mounted 1 takes the mounted record and sets kMoveMounted; when both are 0
            // or 4 the own record stands.
            const bool takeOwn =
                (own != kStateNone && own != kStateBlocked) || mnt == kStateNone || mnt == kStateBlocked;
            const SHexStep& chosen = takeOwn ? m.own : m.mounted;
            // The range, line of fire and spotting bits are kept, since the attack range walk runs
            // before this merge.
            uint16_t f =
                m.flags & static_cast<uint16_t>(~(kMoveStateMask | kMoveEnemy | kMoveZoc | kMoveMounted));
            f |= chosen.state & kMoveStateMask;
            if (!takeOwn)
                f |= kMoveMounted;
            if (chosen.state & kStepEnemy)
                f |= kMoveEnemy;
            if (chosen.state & kStepZoc)
                f |= kMoveZoc;
            m.flags = f;
        }
    }
}

void CalcUnitMoveRange(CUnit* unit, BOOL withSpotting)
{
    // Asking again for the same unit returns the old results, even if it has moved or withSpotting
    // differs; ResetHexMoveGrid or EnterDeployedUnits must come first to force a new computation.
    if (unit == theMoveUnit)
        return;
    EnterDeployedUnits();
    // Must follow EnterDeployedUnits, whose reset sets the current unit to null.
    theMoveUnit = unit;
    if (!unit)
        return;
    if (!IsUnitOnGrid(unit)) {
        theMainLog.Log("Unit %d stands at (%d,%d), outside the map grid: no movement, fire or sight range",
                       unit->unitNumber, unit->x, unit->y);
        return;
    }
    CalcUnitAttackRange(unit);
    CalcUnitMovement(unit);
    if (withSpotting)
        MarkSpotRange(unit);
}

void EnterDeployedUnits()
{
    ResetHexMoveGrid();
    std::memset(g_sideAt, 0, sizeof(g_sideAt));
    if (theGame.units) {
        // Slots count from 1, and kUnitSlots bounds the index if unitCount is too large.
        for (int i = 1; i <= theGame.unitCount && i < kUnitSlots; ++i) {
            CUnit& u = theGame.units[i];
            if (u.deploy != kDeployDeployed || u.reinfTurn != 0 || u.strength == 0 || !IsUnitOnGrid(&u))
                continue;
            SHexMove& m = GetHexMoveRC(u.y, u.x);
            const int air = IsAirUnit(&u) ? 1 : 0;
            (air ? m.air : m.ground) = &u;
            g_sideAt[air][u.y * kGridStride + u.x] = static_cast<uint16_t>(u.side + 1);
        }
    }
}

CString HexMoveInfoText(int row, int col)
{
    CUnit* u = theMoveUnit;
    if (!u || row < 0 || row >= kGridRows || col < 0 || col >= kGridStride)
        return CString();
    const SHexMove& m = GetHexMoveRC(row, col);
    const SEqp* own = u->GetEqp(kEqpKindEquipment);
    const SEqp* tr = u->transportCode ? u->GetEqp(kEqpKindTransport) : nullptr;
    const bool mounted = (m.flags & kMoveMounted) != 0;
    const SHexStep& chosen = mounted ? m.mounted : m.own;
    CString s;
    // Pairs show pass 0 before the slash and the mounted pass after it. The Mov and Mnt ranges are
    // the plain equipment values, without the fuel limit or leader point the search applied; the
    // angle brackets give column, then row, of the hex the chosen step came from.
    s.Format(" * Cost=%d/%d - Mov:%d/%d  Mnt:%d/%d  Side%d/%d <%d,%d> %s %s %s", m.own.cost, m.mounted.cost,
             m.own.total, own ? own->MovRange : 0, m.mounted.total, tr ? tr->MovRange : 0, m.own.direction,
             m.mounted.direction, chosen.from.col, chosen.from.row, mounted ? "(T)" : "",
             (m.flags & kMoveZoc) ? "Z" : "", (m.flags & kMoveEnemy) ? "E" : "");
    return s;
}
