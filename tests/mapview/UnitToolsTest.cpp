// The unit tools on the map: facing, reinforcement and disband turns, joins and the selection
// after a cut.
#include "tests/mapview/MapViewFixture.h"

#include "data/GameLinks.h"
#include "data/UnitViewLinks.h"
#include "mapview/CMapEditData.h"
#include "mapview/MapUnitTools.h"

#include <map>

TEST_F(MapViewTest, FacingWrapsAndATypedFacingStaysWithinItsRange)
{
    CUnit& u = Place(1, kInfantry, 2, 2);
    u.face = 15;
    ASSERT_TRUE(StepUnitFacing(theGame, 1, 1));
    EXPECT_EQ(u.face, 0);
    ASSERT_TRUE(StepUnitFacing(theGame, 1, -1));
    EXPECT_EQ(u.face, 15);
    u.face = 3;
    ASSERT_TRUE(SetUnitFacing(theGame, 1, 20));
    EXPECT_EQ(u.face, 15);
    theGame.modified = 0;
    EXPECT_FALSE(SetUnitFacing(theGame, 1, 15));
    EXPECT_FALSE(theGame.modified) << "the same facing changes nothing";
}

TEST_F(MapViewTest, ReinforceValueSetsDisbandOrReinforcementTurns)
{
    CUnit& u = Place(1, kInfantry, 2, 2);
    u.reinfTurn = 2;
    ASSERT_TRUE(SetUnitReinforceTurn(theGame, 1, -3));
    EXPECT_EQ(u.disbandTurn, 3);
    EXPECT_EQ(u.reinfTurn, 0);
    EXPECT_EQ(UnitReinforceValue(theGame, 1), -3);
    ASSERT_TRUE(SetUnitReinforceTurn(theGame, 1, 4));
    EXPECT_EQ(u.reinfTurn, 4);
    EXPECT_EQ(u.disbandTurn, 0);
    EXPECT_EQ(u.deploy, kDeployHQ);
    ASSERT_TRUE(SetUnitReinforceTurn(theGame, 1, 0));
    EXPECT_EQ(u.reinfTurn, 0);
    EXPECT_EQ(u.deploy, kDeployDeployed) << "it stands on the map";
    u.x = u.y = 0;
    u.deploy = kDeployHQ;
    SetUnitReinforceTurn(theGame, 1, 0);
    EXPECT_EQ(u.deploy, kDeployHQ) << "no position: stays in the HQ";
}

TEST_F(MapViewTest, JoinsStayWithinBaseStrengthAndTheLeaderKeepsItsRecord)
{
    theFileEQP.entries[kInfantry].BaseStrength = 10;
    CUnit& a = Place(1, kInfantry, 2, 2);
    CUnit& b = Place(2, kInfantry, 2, 2);
    a.baseStrength = 6;
    b.baseStrength = 6;
    EXPECT_FALSE(JoinUnitsCommand(theGame, 1)) << "12 is above the base strength";
    b.baseStrength = 4;
    b.strength = 4;
    a.strength = 5;
    b.leader = 3;
    b.splitFlags = 0;
    ASSERT_TRUE(JoinUnitsCommand(theGame, 1));
    ASSERT_EQ(theGame.unitCount, 1);
    EXPECT_EQ(Unit(1).leader, 3) << "the leader's record is kept";
    EXPECT_EQ(Unit(1).strength, 9);
    EXPECT_EQ(Unit(1).baseStrength, 10);

    EXPECT_EQ(SelectionAfterCut(5), 4);
    EXPECT_EQ(SelectionAfterCut(1), 1);
}

// The map's unit icons as a table: slot -> the appearance code its icon was made from.
std::map<int, int> g_icons;

TEST_F(MapViewTest, AJoinMovesTheIconsOfTheUnitsAfterTheRemovedOneWithThem)
{
    theFileEQP.entries[kInfantry].BaseStrength = 10;
    CUnit& a = Place(1, kInfantry, 2, 2);
    CUnit& b = Place(2, kInfantry, 2, 2);
    Place(3, kFighter, 5, 5);
    Place(4, kRailInfantry, 6, 6);
    a.baseStrength = b.baseStrength = 4;
    g_icons.clear();
    const RefreshUnitIconFn oldRefresh =
        InstallRefreshUnitIcon([](int i) { g_icons[i] = theGame.units[i].appearanceCode; });
    const DeleteUnitIconFn oldDelete = InstallDeleteUnitIcon([](int i) { g_icons.erase(i); });
    for (int i = 1; i <= 4; ++i)
        RefreshUnitIcon(i);

    ASSERT_TRUE(JoinUnitsCommand(theGame, 1));
    ASSERT_EQ(theGame.unitCount, 3);
    // The units after the removed one moved down a slot: each slot's icon is its own unit's,
    // and the slot left empty shows none.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(g_icons.count(i));
        EXPECT_EQ(g_icons[i], Unit(i).appearanceCode);
    }
    EXPECT_FALSE(g_icons.count(4));
    InstallRefreshUnitIcon(oldRefresh);
    InstallDeleteUnitIcon(oldDelete);
}

TEST_F(MapViewTest, ClearingTheGamesMapUnderDeployedUnitsIsAskedFirst)
{
    CGameMap* ptr = &theGame;
    CGameMap own;
    CMapEditData onGame{ptr, own, theGame};
    Place(1, kInfantry, 2, 2);
    Place(2, kInfantry, 3, 3, 0, kDeployHQ);
    ui.boxAnswers = {IDNO};
    EXPECT_FALSE(onGame.ConfirmClearingUnderUnits());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_GE(ui.boxes[0].text.Find("1 deployed units"), 0) << ui.boxes[0].text.GetString();
    ui.boxAnswers = {IDYES};
    EXPECT_TRUE(onGame.ConfirmClearingUnderUnits());
    // The editor's own map has no units to ask about.
    CGameMap* ownPtr = &own;
    CMapEditData onOwn{ownPtr, own, theGame};
    ui.boxes.clear();
    EXPECT_TRUE(onOwn.ConfirmClearingUnderUnits());
    EXPECT_TRUE(ui.boxes.empty());
}

// A record not in use (its in-use flag clear, as files keep them) is no unit: a join must
// not take its strength into the selected unit nor remove it as if it were one.
TEST_F(MapViewTest, AJoinTakesNoRecordThatIsNotInUse)
{
    theFileEQP.entries[kInfantry].BaseStrength = 10;
    CUnit& a = Place(1, kInfantry, 2, 2);
    CUnit& b = Place(2, kInfantry, 2, 2);
    Place(3, kInfantry, 6, 6);
    a.baseStrength = b.baseStrength = 4;
    a.strength = b.strength = 4;
    b.flagsB &= static_cast<uint16_t>(~kUnitB_Valid);
    theGame.modified = 0;
    EXPECT_FALSE(JoinUnitsCommand(theGame, 1));
    EXPECT_EQ(theGame.unitCount, 3);
    EXPECT_EQ(Unit(1).strength, 4);
    EXPECT_EQ(Unit(1).baseStrength, 4);
    EXPECT_FALSE(theGame.modified);
}

// A split copies the unit's own name: both halves name one entry of the game's list. "Name
// Unit" on one half names that half only.
TEST_F(MapViewTest, NamingOneHalfOfASplitUnitLeavesTheOtherHalfItsName)
{
    CUnit& u = Place(1, kInfantry, 2, 2);
    theGame.AddUnitName("1st Rifles", &u);
    theGame.unitsPerPlayer = 100;
    ASSERT_TRUE(SplitUnitCommand(theGame, 1));
    ASSERT_EQ(theGame.unitCount, 2);
    ASSERT_TRUE(theGame.units[2].HasCustomName());
    ui.promptAnswers.push_back("2nd Rifles");
    ASSERT_TRUE(NameUnitCommand(theGame, 2));
    EXPECT_EQ(theGame.NameEntry(theGame.units[2].nameIndex), CString("2nd Rifles"));
    EXPECT_EQ(theGame.NameEntry(theGame.units[1].nameIndex), CString("1st Rifles"))
        << "the other half was renamed with it";
}
