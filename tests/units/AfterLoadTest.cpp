// The checks after a load on the road of real files: a scenario with carriers and a saved game
// with leaders, written and loaded by the game's own loaders, then checked as the open router
// does.
#include "UnitsFixture.h"

#include "data/GameLinks.h"
#include "units/UnitEditorServices.h"

#include <vector>

// Fixture for tests that save a small game, reset it and load it back, so that what the checks see
// comes from the file and not from memory. SetUp builds the game and installs the load checks;
// each test adds its units, then saves, resets, loads and calls RunGameLoadChecks itself.
class AfterLoad : public UnitsTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first; the .keep files then create the two folders the tests save
        // into.
        UnitsTest::SetUp();
        dir.Write("SCENARIO/.keep", "");
        dir.Write("SAVE/.keep", "");
        InstallUnitEditor();
        theGame.saveType = kSaveScenario;
        theGame.version = 27;
        theGame.kind = 2;
        for (auto& p : theGame.player)
            p.defaultStrength = 10;
        theGame.player[0].country = 3;
        theGame.player[1].country = 4;
        theGame.player[1].side = 1;
        theGame.CountPlayers();
        theGame.m_Rows = 8;
        theGame.m_Cols = 8;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                theGame.GetCellRC(r, c).terrain = 1;
        theGame.loaded = 1;
    }
    void TearDown() override
    {
        // The checks installed by SetUp are global, so they are removed before the base fixture
        // goes down and do not reach the next test.
        InstallGameLoadChecks(nullptr);
        UnitsTest::TearDown();
    }
    static std::vector<int> HangarList(const CUnit& carrier)
    {
        // The count is capped at kHangarSlots, so a count too large in the unit cannot make the
        // copy read past the array.
        return std::vector<int>(carrier.hangar,
                                carrier.hangar + std::min<int>(carrier.hangarCount, kHangarSlots));
    }
};

TEST_F(AfterLoad, AScenarioWithCarriersGetsItsHangarListsFromTheLinks)
{
    AddUnit(1, kCarrier);
    AddUnit(2, kNavalFighter).carrierLink = 1;
    AddUnit(3, kNavalFighter, kDeployHQ).carrierLink = 1; // another deploy state
    AddUnit(4, kAirBase);
    AddUnit(5, kFighter).carrierLink = 4;
    AddUnit(6, kNavalFighter).carrierLink = 1;
    AddUnit(7, kFighter).flagsB |= kUnitB_InHangar; // flag without a link
    // Units 1 to 7 stand on (1,1) to (7,7), inside the 8 by 8 map.
    for (int i = 1; i <= 7; ++i) {
        Unit(i).x = static_cast<int16_t>(i % 8);
        Unit(i).y = static_cast<int16_t>(i % 8);
    }
    const CString file = dir / "SCENARIO/carriers.xscn";
    EXPECT_TRUE(theGame.SaveXscn(file, FALSE));
    theGame.Reset();

    ASSERT_GE(theGame.LoadXscn(file, TRUE), 0);
    RunGameLoadChecks();

    // Unit 3 also names carrier 1 but is in the HQ while the carrier is deployed, so it is not
    // listed and loses its link.
    EXPECT_EQ(HangarList(Unit(1)), (std::vector<int>{2, 6}));
    EXPECT_EQ(HangarList(Unit(4)), std::vector<int>{5});
    EXPECT_EQ(Unit(3).carrierLink, 0);
    EXPECT_EQ(Unit(3).flagsB & kUnitB_InHangar, 0);
    EXPECT_EQ(Unit(7).flagsB & kUnitB_InHangar, 0);
    EXPECT_TRUE(ui.opened.empty()); // a scenario: no leader log
}

TEST_F(AfterLoad, ASavedGameWithLeadersLogsItsMismatchesUnderTheScenarioName)
{
    std::strcpy(theGame.scenarioName, "road");
    theGame.saveType = kSaveSav;
    // Unit 1 agrees with this leader in both skills. Unit 2 has skill2 3 against 2 here, which
    // gives the one log line expected below. Unit 3 belongs to the other player and has no leader.
    SLeader& l = *theGame.GetLeader(0, 1);
    l.skill2 = 2;
    l.skill1 = 11;
    l.unitsWith = 9; // wrong count from the file
    CUnit& a = AddUnit(1, kInfantry);
    a.leader = 1;
    a.leaderSkill2 = 2;
    a.leaderSkill1 = 11;
    CUnit& b = AddUnit(2, kInfantry);
    b.leader = 1;
    b.leaderSkill2 = 3;
    b.leaderSkill1 = 11;
    AddUnit(3, kInfantry, kDeployDeployed, 1);
    const CString file = dir / "SAVE/road.xsav";
    EXPECT_TRUE(theGame.SaveXsav(file));
    theGame.Reset();

    ASSERT_EQ(theGame.LoadXsav(file, TRUE), 0);
    RunGameLoadChecks();

    // The 9 from the file gives way to a fresh count: units 1 and 2 name the leader, and the
    // mismatch of unit 2 does not exclude it.
    EXPECT_EQ(theGame.GetLeader(0, 1)->unitsWith, 2);
    EXPECT_EQ(LogFile("road_leaders.log"),
              "Unit:002 P:1 .. has leader:1 with class-atribute:3 not matching leader table (2)\n");
    ASSERT_EQ(ui.opened.size(), 1u);
}
