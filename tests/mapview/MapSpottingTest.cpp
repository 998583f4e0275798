// The spotting display of all shown units: what a unit of a shown player sees is marked for
// its side, a hidden player's unit marks nothing, and owned hexes mark their neighbours.
#include "tests/mapview/MapViewFixture.h"

#include "analysis/MoveGrid.h"
#include "mapview/MapSpotting.h"

namespace {

int Spotted(int row, int col, uint16_t bit)
{
    return (GetHexMoveRC(row, col).flags & bit) ? 1 : 0;
}

class MapSpotting : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        ResetHexMoveGrid();
    }
    void TearDown() override
    {
        ResetHexMoveGrid();
        MapViewTest::TearDown();
    }
};

} // namespace

TEST_F(MapSpotting, ShownUnitsAndOwnedHexesMarkWhatTheirSideSees)
{
    Place(1, 0, 2, 2, 0);
    Place(2, 0, 7, 9, 1).side = 1;
    theGame.unitCount = 2;
    theGame.GetCellRC(8, 1).owner = 2;
    theGame.GetCellRC(8, 1).flag = 4;
    view.playersShown[1] = 0;

    MarkSpottedHexes(view);
    EXPECT_EQ(Spotted(2, 2, kMoveSpotted0), 1) << "a unit sees its own hex";
    EXPECT_EQ(Spotted(3, 2, kMoveSpotted0), 1);
    EXPECT_EQ(Spotted(7, 9, kMoveSpotted1), 0) << "player 2 is hidden";
    // The owned hex at (8, 1) belongs to player 2 (side 1): its neighbours are seen by side 1.
    EXPECT_EQ(Spotted(7, 1, kMoveSpotted1), 1);
    EXPECT_EQ(Spotted(9, 1, kMoveSpotted1), 1);
    EXPECT_EQ(Spotted(8, 1, kMoveSpotted1), 0) << "only the neighbours";

    ResetHexMoveGrid();
    view.playersShown[1] = 1;
    MarkSpottedHexes(view);
    EXPECT_EQ(Spotted(7, 9, kMoveSpotted1), 1);
}

TEST_F(MapSpotting, AUnitThatCutsSightHidesTheHexesBehindIt)
{
    theFileEQP.entries[kInfantry].Spot = 4;
    theFileEQP.entries[kAirBase].SetSpecial(kSpCutLos, TRUE);
    Place(1, kInfantry, 6, 3, 0);
    Place(2, kAirBase, 4, 3, 1).side = 1; // an enemy bunker two hexes up
    theGame.unitCount = 2;

    // The grid as the view leaves it: reset, no unit entered.
    ResetHexMoveGrid();
    MarkSpottedHexes(view);
    EXPECT_EQ(Spotted(5, 3, kMoveSpotted0), 1);
    EXPECT_EQ(Spotted(4, 3, kMoveSpotted0), 1) << "the bunker itself is seen";
    EXPECT_EQ(Spotted(2, 3, kMoveSpotted0), 0) << "the hex behind the bunker is not";
}

// The spotting display shows what the units on the map see: a unit that was killed or has
// retreated, or a record not in use, sees nothing from the hex it was last on (the map does not
// show such units there either).
TEST_F(MapSpotting, UnitsThatAreNotOnTheMapSeeNothing)
{
    struct Case {
        const char* what;
        int deploy;
        bool inUse;
    };
    const Case cases[] = {
        {"killed", kDeployKilled, true},
        {"retreated", kDeployRetreated, true},
        {"record not in use", kDeployDeployed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetHexMoveGrid();
        theGame.unitCount = 0;
        CUnit& u = Place(1, 0, 4, 4, 0, c.deploy);
        if (!c.inUse)
            u.flagsB = 0;
        view.RebuildUnitIndex();
        ASSERT_EQ(view.HexUnitsAt(4, 4).shownUnit, 0) << "the map shows no unit there";
        MarkSpottedHexes(view);
        EXPECT_EQ(Spotted(4, 4, kMoveSpotted0), 0);
        EXPECT_EQ(Spotted(5, 4, kMoveSpotted0), 0);
    }
}
