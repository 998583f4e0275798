// Attack range with its outline, the direct line of fire at close range, and spotting: further
// bits of the movement grid's records.
#include "core/CSet.h"
#include "data/CUnit.h"
#include "data/FileGAM.h"
#include "data/SEqp.h"
#include "analysis/MoveGrid.h"
#include "analysis/MoveRules.h"

#include <cstring>
#include <vector>

namespace {

// Marks, in the flags of the movement grid's hexes, what one unit can fire at and what a side can
// see. Range floods outward by distance alone and then gets its outline, while line of fire and
// sight share FanWalk, whose callback marks a hex and decides whether the walk goes on behind it.
// Marks left by an earlier unit are not cleared by the range and fire calculations, so those bits
// must be clear beforehand; ClearSpotMarks does this for the spotting bits.
constexpr int kTerCity = 1, kTerForest = 3, kTerBocage = 4, kTerHill = 5, kTerMountain = 6;

struct SNode {
    CPos pos;
    uint8_t remaining;
    uint8_t direction;
};

// One buffer serves both walks and keeps its capacity between calls. FanWalk empties it on entry,
// so a visit callback must not start another FanWalk.
std::vector<SNode>& NodeQueue()
{
    static std::vector<SNode> q;
    return q;
}

// The walk of the line of fire and of sight: the first node looks in all six directions, every
// later one straight ahead and 60 degrees to either side of the way it was reached. visit(n, d,
// k) returns whether the walk continues through n.
template <class Visit> void FanWalk(CPos start, int remaining, Visit visit)
{
    std::vector<SNode>& q = NodeQueue();
    q.clear();
    // Direction 1 makes the first node start at d = 0, so its six turns cover 0 to 5 in order.
    q.push_back({start, static_cast<uint8_t>(remaining), 1});
    bool first = true;
    for (size_t head = 0; head < q.size(); ++head) {
        // The node is copied because push_back below may reallocate the queue.
        const SNode k = q[head];
        if (k.remaining >= 1) {
            const int count = first ? 6 : 3;
            int d = k.direction - 1;
            if (d < 0)
                d = 5;
            for (int i = 0; i < count; ++i) {
                if (i > 0)
                    d = d == 5 ? 0 : d + 1;
                int nr, nc;
                NeighbourRC(k.pos.row, k.pos.col, d, nr, nc);
                const CPos n(nr, nc);
                // A neighbour is visited even when no steps are left after it; it is just not
                // queued. With remaining 2, the start queues its neighbours with 1, and those
                // visit the next ring and stop. Later nodes inherit the direction of the first
                // step, not the d just taken, so each branch keeps fanning around its original
                // spoke.
                if (visit(n, k) && k.remaining - 1 > 0)
                    q.push_back({n, static_cast<uint8_t>(k.remaining - 1),
                                 static_cast<uint8_t>(first ? d : k.direction)});
            }
        }
        first = false;
    }
}

bool IsSightTerrain(int t)
{
    return t == kTerForest || t == kTerCity || t == kTerPort || t == kTerMountain || t == kTerHill;
}

} // namespace

// Gives -1 for no unit, otherwise at least 1. The leader's extra hex is added once even when both
// conditions hold, and before the floor: Range 0 gives 1 with or without it.
int UnitAttackRange(const CUnit* unit)
{
    if (!unit)
        return -1;
    const SEqp* e = UnitAppearanceEqp(unit);
    int r = e ? e->Range : 0;
    if (unit->leader && ((e && e->Class == 9) || UnitLeaderHasSkill(unit, 5)))
        ++r;
    return r < 1 ? 1 : r;
}

int UnitSpotRange(const CUnit* unit)
{
    if (!unit)
        return -1;
    const SEqp* e = UnitAppearanceEqp(unit);
    int s = e ? e->Spot : 0;
    if (UnitLeaderHasSkill(unit, 2) || UnitLeaderHasSkill(unit, 23))
        ++s;
    return s < 1 ? 1 : s;
}

void CalcUnitAttackRange(CUnit* unit)
{
    if (!IsUnitOnGrid(unit))
        return;
    const int range = UnitAttackRange(unit);
    const CPos home(unit->y, unit->x);
    const SEqp* own = unit->GetEqp(kEqpKindEquipment);
    if (own && own->Class <= 7)
        CalcLineOfFire(unit);

    static std::vector<CPos> q;
    q.clear();
    q.push_back(home);
    // Home starts without the queued mark, so a neighbour queues it a second time and the done
    // mark skips that copy. A done mark left on home from an earlier run would end the flood at
    // once.
    for (size_t head = 0; head < q.size(); ++head) {
        const CPos h = q[head];
        SHexMove& hm = GetHexMove(h);
        if (hm.flags & kMoveRangeDone)
            continue;
        for (int d = 0; d < 6; ++d) {
            int nr, nc;
            NeighbourRC(h.row, h.col, d, nr, nc);
            const CPos n(nr, nc);
            SHexMove& nm = GetHexMove(n);
            if (!(nm.flags & kMoveRangeQueued) && HexDistance(home, n) <= range) {
                nm.flags |= kMoveRangeQueued | kMoveInRange;
                q.push_back(n);
            }
        }
        hm.flags |= kMoveRangeDone;
    }
    if (range <= 0)
        return;
    // The outline: only hexes within one step of the range can border it.
    const int r0 = unit->y - range - 2 < 0 ? 0 : unit->y - range - 2;
    const int r1 = unit->y + range + 2 > kMapMaxRows - 1 ? kMapMaxRows - 1 : unit->y + range + 2;
    const int c0 = unit->x - range - 2 < 0 ? 0 : unit->x - range - 2;
    const int c1 = unit->x + range + 2 > kMapMaxCols - 1 ? kMapMaxCols - 1 : unit->x + range + 2;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            SHexMove& m = GetHexMoveRC(r, c);
            if ((r == home.row && c == home.col) || (m.flags & kMoveInRange))
                continue;
            for (int d = 0; d < 6; ++d) {
                int nr, nc;
                NeighbourRC(r, c, d, nr, nc);
                // The outline is stored on the hexes outside the range: bit d says that the
                // neighbour in direction d is in range, so that side is a border.
                if (GetHexMoveRC(nr, nc).flags & kMoveInRange)
                    m.outline |= static_cast<uint8_t>(1 << d);
            }
        }
}

void CalcLineOfFire(CUnit* unit)
{
    if (!IsUnitOnGrid(unit))
        return;
    const SEqp* own = unit->GetEqp(kEqpKindEquipment);
    if (own && own->Class > 7)
        return;
    const int range = UnitAttackRange(unit);
    const int x = unit->x, y = unit->y;
    const CPos home(y, x);
    const int r0 = y - range - 1 > 0 ? y - range - 1 : 0,
              r1 = y + range + 1 < kMapMaxRows ? y + range + 1 : kMapMaxRows;
    const int c0 = x - range - 1 > 0 ? x - range - 1 : 0,
              c1 = x + range + 1 < kMapMaxCols ? x + range + 1 : kMapMaxCols;
    // Hexes of this box within distance 2 start as having no line of fire, and the walk then
    // clears the mark on those it reaches. Farther hexes never get kMoveNoLof.
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c)
            if (HexDistance(home, CPos(r, c)) <= 2)
                GetHexMoveRC(r, c).flags |= kMoveNoLof;
    GetHexMove(home).flags &= static_cast<uint16_t>(~kMoveNoLof);

    const bool friendsBlock = (theGame.options3 & kScnUnitsBlockDLOF) != 0;
    FanWalk(home, range > 255 ? 255 : range, [&](CPos n, const SNode&) {
        SHexMove& m = GetHexMove(n);
        if (m.flags & kMoveLof)
            return false;
        // The hex is marked before its terrain and unit are looked at, so a forest or an enemy can
        // be fired at but not past.
        m.flags = static_cast<uint16_t>((m.flags | kMoveLof) & ~kMoveNoLof);
        const int t = GetHexTerrain(n);
        if (t == kTerMountain || t == kTerForest || t == kTerCity || t == kTerBocage)
            return false;
        if (const CUnit* g = m.ground) {
            const SEqp* ge = UnitAppearanceEqp(g);
            const bool allows = ge && ge->HasSpecial(kSpAllowLof);
            // Friendly ground units stop the line only under the scenario switch; a unit with
            // kSpAllowLof stops it for neither side.
            if (!allows && (g->side != unit->side || friendsBlock))
                return false;
        }
        return true;
    });
}

void MarkHexSpotted(CPos pos, int side)
{
    GetHexMove(pos).flags |= side == 1 ? kMoveSpotted1 : kMoveSpotted0;
}

// Marks n for the unit's side if it can be seen, and returns 1 when sight continues behind it, 0
// when it ends there. Under kScnSpotEx a ground unit sees a forest no farther than distance 1 and
// a city, port, mountain or hill no farther than 2, and its sight ends at each of them.
int MarkSeenHex(CPos n, int distance, const CUnit* unit)
{
    if (!unit)
        return 0;
    const SEqp* e = UnitAppearanceEqp(unit);
    const bool air = e && e->Air;
    const bool spotEx = (theGame.options3 & kScnSpotEx) != 0;
    const int t = GetHexTerrain(n);
    if (spotEx && !air) {
        if ((distance > 1 && t == kTerForest) ||
            (distance > 2 && (t == kTerCity || t == kTerPort || t == kTerMountain || t == kTerHill)))
            return 0;
    }
    // An air unit does not see into forests and cities from afar, but its sight goes on.
    if (!(spotEx && air && distance > 2 && (t == kTerForest || t == kTerCity)))
        MarkHexSpotted(n, unit->side);
    if (spotEx && !air && IsSightTerrain(t))
        return 0;
    if (const CUnit* g = GetHexMove(n).ground) {
        const SEqp* ge = UnitAppearanceEqp(g);
        if (ge && ge->HasSpecial(kSpCutLos))
            return 0;
    }
    return 1;
}

void MarkSpotRange(CUnit* unit)
{
    if (!IsUnitOnGrid(unit))
        return;
    const int spot = UnitSpotRange(unit);
    const int s = spot > 255 ? 255 : spot;
    const CPos home(unit->y, unit->x);
    // The result is dropped, so a unit standing in a forest still looks out.
    MarkSeenHex(home, 0, unit);
    static int16_t seen[kMoveGridCells];
    std::memset(seen, 0, sizeof(seen));
    seen[home.row * kGridStride + home.col] = static_cast<int16_t>(s);
    FanWalk(home, s, [&](CPos n, const SNode& k) {
        int16_t& v = seen[n.row * kGridStride + n.col];
        if (v != 0)
            return false;
        // The last ring stores 0 and may be visited again, which only repeats the same marks. With
        // a spot range of 3 the distances passed below are 3 - 3 + 1 = 1, then 2, then 3.
        v = static_cast<int16_t>(k.remaining - 1);
        return MarkSeenHex(n, s - k.remaining + 1, unit) == 1;
    });
}

void ClearSpotMarks()
{
    const int rows = theGame.m_Rows < kMapMaxRows ? theGame.m_Rows : kMapMaxRows;
    const int cols = theGame.m_Cols < kMapMaxCols ? theGame.m_Cols : kMapMaxCols;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            GetHexMoveRC(r, c).flags &= static_cast<uint16_t>(~(kMoveSpotted0 | kMoveSpotted1));
}

void MarkOwnedHexSpotting()
{
    const int rows = theGame.m_Rows < kMapMaxRows ? theGame.m_Rows : kMapMaxRows;
    const int cols = theGame.m_Cols < kMapMaxCols ? theGame.m_Cols : kMapMaxCols;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const SHex& h = theGame.GetCellRC(r, c);
            // Owner numbers start at 1, hence the - 1 for the player. The loop below marks the six
            // neighbours, not the flagged hex itself.
            if (!h.flag || h.owner < 1 || h.owner > kPlayers)
                continue;
            const int side = theGame.player[h.owner - 1].side;
            for (int d = 0; d < 6; ++d) {
                int nr, nc;
                NeighbourRC(r, c, d, nr, nc);
                GetHexMoveRC(nr, nc).flags |= side ? kMoveSpotted1 : kMoveSpotted0;
            }
        }
}
