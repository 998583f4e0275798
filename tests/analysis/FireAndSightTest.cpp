/*
 * Runs CalcUnitMoveRange on the fixture's small map and checks the bits it leaves in the hex grid:
 * attack range and its outline, direct line of fire, and spotting for each side. A test first
 * shapes terrain, units and scenario options, then computes, then reads the grid. Game and grid
 * are shared by the whole program, so tests with a case table call SetUp and TearDown again for
 * each case. The functions that set and clear spotting marks are also called directly, without a
 * unit.
 */
#include "AnalysisFixture.h"

#include "analysis/MoveRules.h"

using namespace afix;

namespace {

using FireAndSightTest = AnalysisTest;

// Takes the column first, as the fixture's Cell and At do, and swaps the two for the grid
// accessor, which wants the row first.
bool Has(int col, int row, uint16_t bit)
{
    return (GetHexMoveRC(row, col).flags & bit) != 0;
}

} // namespace

TEST_F(FireAndSightTest, RangeZeroStillReachesTheNeighbours)
{
    theFileEQP.entries[kInfantry].Range = 0;
    CalcUnitMoveRange(&Add(kInfantry, 0, 3, 3), FALSE);
    // CPos holds row, then column. Seen from odd column 3, the neighbours in columns 2 and 4 lie
    // in rows 3 and 4, because odd columns sit half a hex lower.
    for (CPos p : {CPos(3, 3), CPos(2, 3), CPos(3, 4), CPos(4, 4), CPos(4, 3), CPos(4, 2), CPos(3, 2)})
        EXPECT_TRUE(GetHexMove(p).flags & kMoveInRange) << p.row << "," << p.col;
    EXPECT_FALSE(Has(3, 1, kMoveInRange));
    EXPECT_EQ(GetHexMoveRC(1, 3).outline, 1 << 3); // only its south side borders the range
    EXPECT_EQ(GetHexMoveRC(3, 3).outline, 0);
}

// Artillery gains one hex from any leader in any save, as the skill 0 case in a scenario shows.
// Infantry needs skill 5 and a campaign save together.
TEST_F(FireAndSightTest, LeaderAddsOneToArtilleryAndSkill5ToOthersInCampaignSaves)
{
    struct Case {
        int eqp;
        int saveType;
        int skill; // -1 no leader
        bool far;  // (3,0), three hexes away, in range
    } cases[] = {
        {kGun, kSaveScenario, -1, false},
        {kGun, kSaveScenario, 0, true},
        {kInfantry, kSaveScenario, 5, false},
        {kInfantry, kSaveCsv, 5, true},
    };
    for (const Case& k : cases) {
        SetUp();
        // Lifts the infantry to the gun's base range, so one pair of results, 2 without the bonus
        // and 3 with it, serves every case.
        theFileEQP.entries[kInfantry].Range = 2;
        theGame.saveType = k.saveType;
        CUnit& u = Add(k.eqp, 0, 3, 3);
        if (k.skill >= 0)
            GiveLeader(u, k.skill, 0);
        EXPECT_EQ(UnitAttackRange(&u), k.far ? 3 : 2);
        CalcUnitMoveRange(&u, FALSE);
        EXPECT_EQ(Has(3, 0, kMoveInRange), k.far) << k.eqp << " " << k.skill;
        TearDown();
    }
    // A null unit is accepted and answered with -1, which stays distinct from a range of 0.
    EXPECT_EQ(UnitAttackRange(nullptr), -1);
    EXPECT_EQ(UnitSpotRange(nullptr), -1);
}

TEST_F(FireAndSightTest, DirectLineOfFire)
{
    // What stands one hex north of the unit at (3,3), and whether the hex behind it, (3,1),
    // is in direct line of fire.
    struct Case {
        const char* what;
        int terrain;
        int eqp; // a unit there, 0 none
        int side;
        bool friendsBlock;
        bool behind;
    } cases[] = {
        {"clear", tClear, 0, 0, false, true},
        {"forest", tForest, 0, 0, false, false},
        {"city", tCity, 0, 0, false, false},
        {"hill", tHill, 0, 0, false, true},
        {"friend", tClear, kInfantry, 0, false, true},
        {"friend, units block", tClear, kInfantry, 0, true, false},
        {"enemy", tClear, kInfantry, 1, false, false},
        {"enemy letting fire pass", tClear, kScreen, 1, false, true},
    };
    for (const Case& k : cases) {
        SetUp();
        // Range 3 keeps both (3,2) and (3,1) in range, so a hidden hex shows up as kMoveNoLof
        // rather than as having no mark.
        theFileEQP.entries[kInfantry].Range = 3;
        Cell(3, 2).terrain = static_cast<uint8_t>(k.terrain);
        if (k.eqp)
            Add(k.eqp, k.side, 3, 2);
        if (k.friendsBlock)
            theGame.options3 |= kScnUnitsBlockDLOF;
        CalcUnitMoveRange(&Add(kInfantry, 0, 3, 3), FALSE);
        // The blocking hex itself stays in the line of fire; only what lies behind it is hidden.
        EXPECT_TRUE(Has(3, 2, kMoveLof)) << k.what;
        EXPECT_FALSE(Has(3, 2, kMoveNoLof)) << k.what;
        EXPECT_EQ(Has(3, 1, kMoveLof), k.behind) << k.what;
        EXPECT_EQ(Has(3, 1, kMoveNoLof), !k.behind) << k.what; // in range, hidden from direct fire
        EXPECT_FALSE(Has(3, 3, kMoveNoLof));
        TearDown();
    }
}

TEST_F(FireAndSightTest, NoLineOfFireAboveClass7)
{
    // The gun is class 9, so it gets range marks but neither of the two line-of-fire marks.
    CalcUnitMoveRange(&Add(kGun, 0, 3, 3), FALSE);
    int marks = 0;
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c)
            marks += (GetHexMoveRC(r, c).flags & (kMoveLof | kMoveNoLof)) != 0;
    EXPECT_EQ(marks, 0);
    // Two hexes away, the gun's full range: this proves that the calculation ran and that the zero
    // count above is not due to an empty grid.
    EXPECT_TRUE(Has(3, 1, kMoveInRange));
}

TEST_F(FireAndSightTest, Spotting)
{
    // A unit at (3,3) that sees 3 hexes, and one hex of special terrain north of it.
    struct Case {
        const char* what;
        int eqp;
        bool spotEx;
        int row; // of the special hex in column 3
        int terrain;
        bool seen;
        bool behindSeen; // the hex north of it
    } cases[] = {
        {"forest next door", kInfantry, true, 2, tForest, true, false},
        {"forest two away", kInfantry, true, 1, tForest, false, false},
        {"forest two away, plain rules", kInfantry, false, 1, tForest, true, true},
        {"hill two away", kInfantry, true, 1, tHill, true, false},
        {"hill three away", kInfantry, true, 0, tHill, false, false},
        {"hill three away, plain rules", kInfantry, false, 0, tHill, true, true},
        {"aircraft over a far forest", kPlane, true, 0, tForest, false, true},
        {"aircraft over a near forest", kPlane, true, 1, tForest, true, true},
        {"sight-cutting unit", kInfantry, false, 2, tClear, true, false},
    };
    for (const Case& k : cases) {
        SetUp();
        // Sight 3 just reaches row 0 from (3,3), so a hex that goes unseen in these cases is
        // hidden by a rule and not by distance.
        theFileEQP.entries[kInfantry].Spot = 3;
        theFileEQP.entries[kPlane].Spot = 4;
        if (k.spotEx)
            theGame.options3 |= kScnSpotEx;
        SetMapSize(7, 7);
        Cell(3, k.row).terrain = static_cast<uint8_t>(k.terrain);
        // The terrain of this case is clear, so the bunker's sight-cutting ability alone hides the
        // hex behind it.
        if (std::string(k.what) == "sight-cutting unit")
            Add(kBunker, 1, 3, k.row);
        // The behind hex of row 0 is row 0 itself on the clamped grid: check the NE instead.
        const int behindRow = k.row == 0 ? 0 : k.row - 1;
        CUnit& u = Add(k.eqp, 0, 3, 3);
        CalcUnitMoveRange(&u, TRUE);
        EXPECT_EQ(Has(3, k.row, kMoveSpotted0), k.seen) << k.what;
        // With the special hex in row 0 there is no map hex north of it, so behindSeen is not
        // compared in those cases.
        if (k.row > 0) {
            EXPECT_EQ(Has(3, behindRow, kMoveSpotted0), k.behindSeen) << k.what;
        }
        EXPECT_TRUE(Has(3, 3, kMoveSpotted0)) << k.what;
        EXPECT_FALSE(Has(3, 3, kMoveSpotted1)) << k.what;
        TearDown();
    }
}

TEST_F(FireAndSightTest, MarksBySideAndClearingStaysOnTheMap)
{
    // Side 7 ends up in side 0's bit.
    MarkHexSpotted(CPos(1, 1), 7);
    EXPECT_TRUE(Has(1, 1, kMoveSpotted0));
    MarkHexSpotted(CPos(1, 2), 1);
    EXPECT_TRUE(Has(2, 1, kMoveSpotted1));
    // The grid is larger than the map, so this mark is stored; clearing by map size must then
    // leave it alone.
    MarkHexSpotted(CPos(8, 8), 1); // beyond the 7 x 7 map
    // A bit unrelated to spotting, which has to survive the clearing.
    GetHexMoveRC(1, 1).flags |= kMoveInRange;
    ClearSpotMarks();
    EXPECT_FALSE(Has(1, 1, kMoveSpotted0));
    EXPECT_FALSE(Has(2, 1, kMoveSpotted1));
    EXPECT_TRUE(Has(1, 1, kMoveInRange));
    EXPECT_TRUE(Has(8, 8, kMoveSpotted1));

    // A map size past the grid limit clears the grid's map part only.
    SetMapSize(200, 200);
    // The map now covers (8,8), so its mark goes, while the loop has to stop at the grid's own
    // limits instead of 200.
    ClearSpotMarks();
    EXPECT_FALSE(Has(8, 8, kMoveSpotted1));
}

TEST_F(FireAndSightTest, OwnedHexesLetTheirOwnerSeeTheNeighbours)
{
    // Owners count from 1, so owner 2 is player[1], who is on side 1. The marks appear for that
    // side.
    Cell(3, 3).owner = 2;
    Cell(3, 3).flag = 2;
    Cell(5, 5).owner = 1; // no flag: nothing
    MarkOwnedHexSpotting();
    EXPECT_FALSE(Has(3, 3, kMoveSpotted1));
    for (CPos p : {CPos(2, 3), CPos(3, 4), CPos(4, 4), CPos(4, 3), CPos(4, 2), CPos(3, 2)})
        EXPECT_TRUE(GetHexMove(p).flags & kMoveSpotted1);
    // (5,4) is next to the hex that has an owner but no flag.
    EXPECT_FALSE(Has(5, 4, kMoveSpotted0));
}
