// The per-hex unit index of the map settings view: which unit a hex shows, what is counted,
// what the filter and the switches hide, and the objective lists.
#include "tests/mapview/MapViewFixture.h"

TEST_F(MapViewTest, OfTwoGroundUnitsTheHigherShowsAndAnAirUnitStaysBesideThem)
{
    Place(1, kInfantry, 4, 5);
    Place(2, kInfantry, 4, 5);
    Place(3, kFighter, 4, 5);
    view.RebuildUnitIndex();
    const SHexUnits& h = view.HexUnitsAt(4, 5);
    // The hex shows the air unit, 3, over ground unit 2. Each layer keeps the highest number
    // placed in it, which is why unit 1 alone is hidden.
    EXPECT_EQ(h.shownUnit, 3);
    EXPECT_EQ(h.lastUnit, 3);
    EXPECT_EQ(h.count, 3);
    EXPECT_EQ(view.unitShown[1], 0) << "covered by the later ground unit";
    EXPECT_EQ(view.unitShown[2], 1);
    EXPECT_EQ(view.unitShown[3], 1) << "the air layer keeps its own unit";
    EXPECT_EQ(view.highestShown, 3);
}

TEST_F(MapViewTest, UnitsOutsideTheGridAreNotIndexedAndCountsStopAt150)
{
    // Row 110 and column 121 are the first values outside the 110 x 121 grid.
    Place(1, kInfantry, 110, 5);
    Place(2, kInfantry, 5, 121);
    // 3 to 153 makes 151 units, one over the limit. The count stops, but lastUnit still moves on
    // to 153.
    for (int n = 3; n <= 153; ++n)
        Place(n, kInfantry, 7, 7);
    view.RebuildUnitIndex();
    EXPECT_EQ(view.unitShown[1], 0);
    EXPECT_EQ(view.unitShown[2], 0);
    EXPECT_EQ(view.HexUnitsAt(7, 7).count, 150) << "151 units and more count 150";
    EXPECT_EQ(view.HexUnitsAt(7, 7).lastUnit, 153);
}

TEST_F(MapViewTest, ReinforcementsOfOneTurnAndPlayerSwitchesFilterTheCountLabel)
{
    Place(1, kInfantry, 1, 1, 0, kDeployHQ).reinfTurn = 3;
    Place(2, kInfantry, 2, 2, 0, kDeployHQ).reinfTurn = 4;
    Place(3, kInfantry, 3, 3, 1);
    Place(4, kInfantry, 4, 4, 1);
    view.RebuildUnitIndex();
    EXPECT_EQ(view.UnitsLabel(), CString(" 4/4 units"));

    // Changing a switch has no effect on the index until it is rebuilt. The second number of the
    // label stays at all 4 units.
    view.playersShown[1] = 0;
    view.RebuildUnitIndex();
    EXPECT_EQ(view.UnitsLabel(), CString(" 2/4 units"));
    EXPECT_EQ(MapViewFilter.shown, 2);

    view.playersShown[1] = 1;
    view.StoreFilter(0, 0, kFilterReinforcements, 0);
    EXPECT_TRUE(view.IsTurnFilterEnabled());
    // Both units pass the reinforcement filter, and the turn then leaves only unit 1, due on turn
    // 3.
    view.reinfTurnFilter = 3;
    view.RebuildUnitIndex();
    EXPECT_EQ(view.unitShown[1], 1);
    EXPECT_EQ(view.unitShown[2], 0);
    EXPECT_EQ(view.shownCount, 1);
    view.StoreFilter(0, 0, kFilterDeployed, 0);
    EXPECT_FALSE(view.IsTurnFilterEnabled());
}

TEST_F(MapViewTest, ReinforcementHexesSelectionAndObjectiveLists)
{
    Place(1, kInfantry, 2, 2, 1, kDeployHQ).reinfTurn = 2;
    CUnit& ai = Place(2, kInfantry, 3, 3, 1);
    ai.aiObjective = CPos(6, 7).GetKey();
    CUnit& human = Place(3, kInfantry, 4, 4, 0);
    // Has the same objective as unit 2 but belongs to player 0, who is not played by the computer,
    // so the list must leave it out.
    human.aiObjective = CPos(6, 7).GetKey();
    theGame.player[1].aiPlayer = 1;
    view.selection[2] = 1;
    view.RebuildUnitIndex();
    EXPECT_EQ(view.HexUnitsAt(2, 2).reinfMark, 0) << "switch off";
    EXPECT_EQ(view.HexUnitsAt(3, 3).selected, 1);
    ASSERT_EQ(view.ObjectivesAt(6, 7).size(), 1u) << "only computer-played players' units";
    EXPECT_EQ(view.ObjectivesAt(6, 7)[0], 2);

    view.reinfHexes = 1;
    view.RebuildUnitIndex();
    // Player 1 gives 2, which keeps 0 free for a hex without a mark.
    EXPECT_EQ(view.HexUnitsAt(2, 2).reinfMark, 2) << "player + 1";

    view.select = 1;
    view.RebuildUnitIndex();
    EXPECT_EQ(view.shownCount, 1) << "only the selection";
}

TEST_F(MapViewTest, CopyingTheUnitsViewFilterWithoutDeployCriterionGivesDeployedAndReinforcements)
{
    UnitsViewFilter.country = 4;
    // Only this case is translated; the country, and a deployment criterion that is set, are
    // copied as they are.
    UnitsViewFilter.deploy = kFilterDeployNone;
    view.CopyUnitsViewFilter();
    EXPECT_EQ(MapViewFilter.country, 4);
    EXPECT_EQ(MapViewFilter.deploy, kFilterDeployedAndReinf);
    UnitsViewFilter.deploy = kFilterInHQ;
    view.CopyUnitsViewFilter();
    EXPECT_EQ(MapViewFilter.deploy, kFilterInHQ);
    view.ClearFilter();
    EXPECT_EQ(MapViewFilter.country + MapViewFilter.deploy + MapViewFilter.kind + MapViewFilter.unitClass, 0);
}

TEST_F(MapViewTest, UnitBrowserWrapsOverTheShownUnits)
{
    Place(2, kInfantry, 1, 1);
    Place(5, kInfantry, 2, 2);
    Place(7, kInfantry, 3, 3);
    // Killed units leave gaps in the numbers, so the browser has to step over them among 2, 5 and
    // 7.
    for (int n : {1, 3, 4, 6})
        Place(n, kInfantry, 4, 4, 0, kDeployKilled);
    view.RebuildUnitIndex();
    // The argument picks the step: 0 goes to the first shown unit, 1 to the next, -1 to the
    // previous, and 2 selects the unit at the cursor. The current hex moves along with it.
    ASSERT_TRUE(view.BrowseUnit(0));
    EXPECT_EQ(view.browseCursor, 2);
    EXPECT_EQ(view.curRow, 1);
    view.BrowseUnit(1);
    EXPECT_EQ(view.browseCursor, 5);
    view.BrowseUnit(1);
    view.BrowseUnit(1);
    EXPECT_EQ(view.browseCursor, 2) << "after the highest shown unit back to the first";
    view.BrowseUnit(-1);
    EXPECT_EQ(view.browseCursor, 7) << "before the first, the highest";
    view.BrowseUnit(2);
    EXPECT_EQ(view.selectedUnit, 7);
    EXPECT_EQ(view.curCol, 3);
}

TEST_F(MapViewTest, TheSelectionSetFollowsItsUnitsPastARemovedRecord)
{
    view.selection = {{1, 1}, {3, 1}, {5, 1}};
    view.select = 1;
    // Records behind the removed one move down by one, so entry 3 goes and 5 becomes 4. Removing 1
    // then turns 4 into 3, and removing 3 empties the set.
    view.FollowRemovedUnit(3);
    EXPECT_EQ(view.selection, (std::map<int, int>{{1, 1}, {4, 1}}));
    EXPECT_EQ(view.select, 1);
    view.FollowRemovedUnit(1);
    view.FollowRemovedUnit(3);
    EXPECT_TRUE(view.selection.empty());
    // The switch goes off with the last entry, since showing only an empty selection would hide
    // all units.
    EXPECT_EQ(view.select, 0);
    // Numbers below the removed one stay, the removed one becomes 0 and higher ones drop by one.
    EXPECT_EQ(CMapViewData::NumberAfterRemoval(7, 9), 7);
    EXPECT_EQ(CMapViewData::NumberAfterRemoval(9, 9), 0);
    EXPECT_EQ(CMapViewData::NumberAfterRemoval(12, 9), 11);
}
