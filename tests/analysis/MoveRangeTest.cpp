/*
 * Checks which hexes CalcUnitMoveRange lets a unit reach, and how terrain, roads, railways, zones
 * of control, other units and a transport change that. Tests lay out the fixture's map, run the
 * calculation, then read hex states, cost totals and the info text from the shared grid. The
 * calculation remembers its last unit and skips a repeat, so a test that wants the same unit
 * computed again has to reset the grid first. Most numbers follow from infantry having 3 points
 * and clear ground costing 2.
 */
#include "AnalysisFixture.h"

#include "analysis/MoveRules.h"

#include <functional>

using namespace afix;

namespace {

using MoveRangeTest = AnalysisTest;

// Everything except column 3 is open sea, so that a walk has one way north.
void MakeCorridor()
{
    // Sea keeps the fixture's cost of 255 for all methods but the naval one, so a land unit cannot
    // leave column 3. Rows and columns match the fixture's 7 x 7 map.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            theGame.GetCellRC(r, c).terrain = static_cast<uint8_t>(c == 3 ? tClear : tOcean);
}

} // namespace

TEST_F(MoveRangeTest, BudgetZeroGivesNoStateAtAll)
{
    theFileEQP.entries[kInfantry].MovRange = 0;
    CUnit& foot = Add(kInfantry, 0, 3, 3);
    CUnit& tank = Add(kTank, 0, 5, 5);
    // The tank still has 4 movement points; the missing fuel alone brings its budget down to 0.
    tank.fuel = 0; // a fuel capacity and an empty tank
    for (CUnit* u : {&foot, &tank}) {
        ResetHexMoveGrid();
        CalcUnitMoveRange(u, FALSE);
        int states = 0;
        // Scans the whole grid and not just the map. Even the unit's own hex must not get the
        // start state.
        for (int r = 0; r < kMapMaxRows; ++r)
            for (int c = 0; c < kMapMaxCols; ++c)
                states += (GetHexMoveRC(r, c).flags & kMoveStateMask) != 0;
        EXPECT_EQ(states, 0) << "unit " << u->unitNumber;
    }
}

TEST_F(MoveRangeTest, FirstStepAboveTheBudget)
{
    theFileEQP.entries[kInfantry].MovRange = 1;
    Cell(3, 2).terrain = tForest; // cost 3
    CalcUnitMoveRange(&Add(kInfantry, 0, 3, 3), FALSE);
    EXPECT_EQ(State(3, 3), kStateStart);
    EXPECT_EQ(State(3, 2), kStateReach); // the unit may always make its first step
    // The total records the full cost of 3, although the budget was 1.
    EXPECT_EQ(At(3, 2).own.total, 3);
    EXPECT_EQ(State(3, 1), kStateNone); // but goes no further

    // Mounted, the same overspent first step cannot be made.
    ResetHexMoveGrid();
    // On foot the budget is 3 again while the truck has 1, so the clear hex to the north, which
    // costs 2, can be entered on foot but not mounted.
    theFileEQP.entries[kInfantry].MovRange = 3;
    theFileEQP.entries[kTruck].MovRange = 1;
    CUnit& u = Add(kInfantry, 0, 3, 5);
    u.transportCode = kTruck;
    CalcUnitMoveRange(&u, FALSE);
    // The state sits in the low byte of the record, hence the mask. The accessor takes the row
    // first: this is column 3, row 4.
    EXPECT_EQ(GetHexMoveRC(4, 3).mounted.state & 0xFF, kStateBlocked);
    EXPECT_EQ(GetHexMoveRC(4, 3).own.state & 0xFF, kStateReach);
}

TEST_F(MoveRangeTest, AllPointsHexOnlyAsTheFirstStep)
{
    // Cost 254 stands for "all points": such a hex can be entered from the start only.
    Cell(4, 3).terrain = tMountain; // next to the start
    Cell(3, 1).terrain = tMountain; // next to a reached hex only
    CalcUnitMoveRange(&Add(kInfantry, 0, 3, 3), FALSE);
    EXPECT_EQ(State(4, 3), kStateReach);
    EXPECT_EQ(At(4, 3).own.cost, 254);
    // The walk looked at this hex from (3,2) but could not enter it, which is a different state
    // from never having come near.
    EXPECT_EQ(State(3, 1), kStateSeen);
}

TEST_F(MoveRangeTest, EnemyHexAndItsTexts)
{
    Add(kInfantry, 1, 3, 2);
    CUnit& u = Add(kInfantry, 0, 3, 3);
    u.transportCode = kTruck;
    CalcUnitMoveRange(&u, FALSE);
    EXPECT_EQ(State(3, 2), kStateBlocked);
    EXPECT_TRUE(At(3, 2).flags & kMoveEnemy);
    // An enemy hex shows 255 for both costs and an E. The budgets after the slashes, 3 on foot and
    // 6 mounted, come from the unit and its truck.
    EXPECT_EQ(HexMoveInfoText(2, 3), " * Cost=255/255 - Mov:255/3  Mnt:255/6  Side0/0 <0,0>   E");
    // Row 3, column 4 touches both the start and the enemy at (3,2), hence the Z. Each pair is
    // points spent and budget, and <3,3> is the hex the step came from.
    EXPECT_EQ(HexMoveInfoText(3, 4), " * Cost=2/2 - Mov:2/3  Mnt:2/6  Side1/1 <3,3>  Z ");
}

TEST_F(MoveRangeTest, InfoTextOfOwnAndMountedRecords)
{
    CUnit& u = Add(kInfantry, 0, 3, 3);
    u.transportCode = kTruck;
    CalcUnitMoveRange(&u, FALSE);
    EXPECT_EQ(HexMoveInfoText(3, 4), " * Cost=2/2 - Mov:2/3  Mnt:2/6  Side1/1 <3,3>   ");
    // Three steps north only the truck gets there.
    EXPECT_TRUE(At(3, 0).flags & kMoveMounted);
    // Three clear hexes cost 3 x 2 = 6, exactly the truck's budget. On foot nothing was reached,
    // so that part shows 0 of 3, and (T) marks the hex as reached by transport.
    EXPECT_EQ(HexMoveInfoText(0, 3), " * Cost=0/2 - Mov:0/3  Mnt:6/6  Side0/0 <3,1> (T)  ");
    ResetHexMoveGrid();
    EXPECT_EQ(HexMoveInfoText(3, 4), "");
}

TEST_F(MoveRangeTest, ZoneOfControlStopsUnlessSkill28InACampaignSave)
{
    // Without the skill the unit may enter the first hex in the enemy's zone, (3,3), but must stop
    // there. With it the walk goes on to (3,1).
    struct Case {
        int saveType;
        int skill;
        int beyond; // state of the hex past the zone of control
    } cases[] = {
        {kSaveScenario, 0, kStateNone},
        {kSaveScenario, 28, kStateNone}, // leader skills count only in campaign saves
        {kSaveCsv, 28, kStateReach},
        {kSaveCsv, 17, kStateNone},
    };
    for (const Case& k : cases) {
        SetUp();
        MakeCorridor();
        theGame.saveType = k.saveType;
        // The five steps from (3,6) to (3,1) cost 5 x 2 = 10, so the points suffice and only the
        // zone of control can end the walk early.
        theFileEQP.entries[kInfantry].MovRange = 10;
        Add(kInfantry, 1, 4, 3); // on the sea beside the corridor: (3,3) and (3,2) are next to it
        CUnit& u = Add(kInfantry, 0, 3, 6);
        if (k.skill)
            GiveLeader(u, k.skill, 0);
        CalcUnitMoveRange(&u, FALSE);
        EXPECT_EQ(State(3, 4), kStateReach);
        EXPECT_EQ(State(3, 3), kStateReach) << k.skill;
        EXPECT_TRUE(At(3, 3).flags & kMoveZoc);
        EXPECT_EQ(State(3, 1), k.beyond) << k.saveType << " " << k.skill;
        TearDown();
    }
}

TEST_F(MoveRangeTest, FriendlyHexIsReachableAndExpanded)
{
    MakeCorridor();
    theFileEQP.entries[kInfantry].MovRange = 5;
    // Stands in the only way north: if the walk did not continue through friendly hexes, (3,4)
    // could not be reached.
    Add(kTank, 0, 3, 5);
    CalcUnitMoveRange(&Add(kInfantry, 0, 3, 6), FALSE);
    EXPECT_EQ(State(3, 5), kStateFriend);
    EXPECT_EQ(State(3, 4), kStateReach);
    // The friendly hex is paid for like any other: 2 + 2 = 4 of 5 points.
    EXPECT_EQ(At(3, 4).own.total, 4);
}

TEST_F(MoveRangeTest, RoadsAndRailways)
{
    // A road north from (3,3) to (3,0); the infantry has 3 points, clear costs 2, a road 1.
    auto road = [] {
        // Bit 0x01 is the north side and 0x10 the south side. Three road steps cost 3, the whole
        // budget, so a single step at the clear cost of 2 already puts (3,0) out of reach.
        Cell(3, 3).roadSides = 0x01;
        Cell(3, 2).roadSides = 0x11;
        Cell(3, 1).roadSides = 0x11;
        Cell(3, 0).roadSides = 0x10;
    };
    auto rail = [] {
        Cell(3, 3).railSides = 0x01;
        Cell(3, 2).railSides = 0x11;
        Cell(3, 1).railSides = 0x11;
        Cell(3, 0).railSides = 0x10;
    };
    struct Case {
        const char* what;
        // Run after SetUp, which would otherwise wipe the roads and rails again.
        std::function<void()> lay;
        bool pg2;
        int end; // state of (3,0): reached, or never reached at all
    } cases[] = {
        {"road", road, false, kStateReach},
        {"road, no entering side",
         [&] {
             road();
             // Takes away the south side of (3,1), so the road from (3,2) meets a hex that does
             // not take it up. The old rules look only at the side being left.
             Cell(3, 1).roadSides = 0x01;
         },
         false, kStateNone},
        {"road, no entering side, old rules",
         [&] {
             road();
             Cell(3, 1).roadSides = 0x01;
         },
         true, kStateReach},
        {"road, no leaving side",
         [&] {
             road();
             // Takes away the north side of (3,2), the side the unit leaves by. Even the old rules
             // require that one.
             Cell(3, 2).roadSides = 0x10;
         },
         true, kStateNone},
        {"road, blown",
         [&] {
             road();
             // A blown hex loses the use of its road, and the step costs 2 again.
             Cell(3, 1).hexState = 0x0200;
         },
         false, kStateNone},
        {"road from every side",
         [] {
             Cell(3, 3).roadSides = 0x01;
             // With this bit a hex counts as having a road on every side, even though its
             // roadSides are empty.
             Cell(3, 2).mineBits = 1;
             Cell(3, 1).mineBits = 1;
             Cell(3, 0).mineBits = 1;
         },
         false, kStateReach},
        {"railway", rail, false, kStateReach},
        {"railway, old rules", rail, true, kStateNone},
        {"railway, blown",
         [&] {
             rail();
             Cell(3, 2).hexState = 0x0200;
         },
         false, kStateNone},
    };
    for (const Case& k : cases) {
        SetUp();
        k.lay();
        if (k.pg2)
            theGame.options3 |= kScnPg2Mode;
        CalcUnitMoveRange(&Add(kInfantry, 0, 3, 3), FALSE);
        EXPECT_EQ(State(3, 0), k.end) << k.what;
        TearDown();
    }
}

TEST_F(MoveRangeTest, FriendlyEngineerBridgesARiver)
{
    Cell(3, 2).terrain = tRiver; // costs 5
    Add(kInfantry, 0, 3, 2);
    CalcUnitMoveRange(&Add(kInfantry, 0, 3, 3), FALSE);
    // The first step may exceed the budget, so the river is entered at its full cost of 5.
    EXPECT_EQ(At(3, 2).own.total, 5);
    EXPECT_EQ(State(3, 1), kStateNone); // the river took more than the budget

    // Starts over with an empty map and grid, so that the second half differs only in the unit
    // standing on the river.
    SetUp();
    Cell(3, 2).terrain = tRiver;
    Add(kEngineer, 0, 3, 2);
    CalcUnitMoveRange(&Add(kInfantry, 0, 3, 3), FALSE);
    EXPECT_EQ(State(3, 2), kStateFriend);
    // The engineer brings the river down to 1, which leaves enough for the clear hex behind it: 1
    // + 2 = 3 points.
    EXPECT_EQ(At(3, 2).own.total, 1);
    EXPECT_EQ(State(3, 1), kStateReach);
}

TEST_F(MoveRangeTest, RoadReachedHexStaysReachableAfterABlockedStep)
{
    // This option lets a road lead into terrain that cannot be entered otherwise.
    theGame.options3 |= kScnRoadsOnImpass;
    Cell(3, 2).terrain = tEscarp; // no way in but the road
    Cell(3, 3).roadSides = 0x01;
    Cell(3, 2).roadSides = 0x10;
    CalcUnitMoveRange(&Add(kInfantry, 0, 3, 3), FALSE);
    // (4,3) is reached after the road hex and tries to step into it off the road.
    EXPECT_EQ(State(4, 3), kStateReach);
    // The failed attempt from (4,3) must not replace the earlier result with a blocked state, so
    // both state and total are still those of the road step.
    EXPECT_EQ(State(3, 2), kStateReach);
    EXPECT_EQ(At(3, 2).own.total, 1);
}

TEST_F(MoveRangeTest, SameUnitIsNotComputedTwice)
{
    CUnit& u = Add(kInfantry, 0, 3, 3);
    CalcUnitMoveRange(&u, FALSE);
    EXPECT_EQ(theMoveUnit, &u);
    // A mark on a hex far from the unit: it lasts only as long as the grid is not cleared and
    // filled again.
    GetHexMoveRC(0, 0).flags |= kMoveSpotted1; // stands for an edit since
    CalcUnitMoveRange(&u, FALSE);
    EXPECT_TRUE(GetHexMoveRC(0, 0).flags & kMoveSpotted1);
    // Resetting also forgets the remembered unit, which is what makes the next call compute again.
    ResetHexMoveGrid();
    EXPECT_EQ(theMoveUnit, nullptr);
    CalcUnitMoveRange(&u, FALSE);
    EXPECT_FALSE(GetHexMoveRC(0, 0).flags & kMoveSpotted1);
    EXPECT_EQ(State(3, 2), kStateReach);
}

TEST_F(MoveRangeTest, UnitsAreEnteredByLayerAndState)
{
    CUnit& plane = Add(kPlane, 0, 1, 1);
    CUnit& foot = Add(kInfantry, 0, 1, 1);
    CUnit& hq = Add(kInfantry, 0, 2, 2);
    hq.deploy = kDeployHQ;
    CUnit& late = Add(kInfantry, 0, 4, 4);
    // A unit that arrives on a later turn is not on the map yet, so it does not occupy its hex.
    // The same goes for units in the HQ and those without strength.
    late.reinfTurn = 3;
    CUnit& dead = Add(kInfantry, 0, 5, 5);
    dead.strength = 0;
    CalcUnitMoveRange(&foot, FALSE);
    // Layer 0 holds ground units and layer 1 aircraft, so both can share a hex without hiding each
    // other.
    EXPECT_EQ(GetUnitAtHex(CPos(1, 1), 0), &foot);
    EXPECT_EQ(GetUnitAtHex(CPos(1, 1), 1), &plane);
    EXPECT_EQ(GetUnitAtHex(CPos(2, 2), 0), nullptr);
    EXPECT_EQ(GetUnitAtHex(CPos(4, 4), 0), nullptr);
    EXPECT_EQ(GetUnitAtHex(CPos(5, 5), 0), nullptr);
}

TEST_F(MoveRangeTest, UnitOutsideTheGridStartsNoWalkAndIsLogged)
{
    // One unit is too far right and the other above the top. Neither position may be used as an
    // index or pulled to the nearest edge, which is why the edge hexes are checked.
    CUnit& lost = Add(kInfantry, 0, 130, 3);
    CUnit& other = Add(kInfantry, 0, 3, -2);
    CalcUnitMoveRange(&lost, TRUE);
    EXPECT_EQ(State(120, 3), kStateNone);
    EXPECT_EQ(At(120, 3).flags, 0);
    CalcUnitMoveRange(&other, TRUE);
    EXPECT_EQ(At(3, 0).flags, 0);
    const std::string log = MainLogText();
    // The log gives the column first, then the row.
    EXPECT_NE(log.find("Unit 1 stands at (130,3), outside the map grid"), std::string::npos) << log;
    EXPECT_NE(log.find("Unit 2 stands at (3,-2), outside the map grid"), std::string::npos) << log;
}
