// The leader table: the check after a load with its log, and the Leaders dialog's decisions.
#include "UnitsFixture.h"

#include <cstring>

#include "core/Paths.h"
#include "tests/support/FakeDocHost.h"
#include "units/CLeadersEdit.h"
#include "units/LeaderAttr.h"
#include "units/LeaderCheck.h"

namespace {

// Players count from 0 and leaders from 1, so (2, 15) is the third player's last leader. The
// pointer from GetLeader is dereferenced unchecked, so pass only pairs that lie inside the table.
SLeader& Leader(int player, int number)
{
    return *theGame.GetLeader(player, number);
}

// The class attribute lives in skill2 and the own attribute in skill1, the reverse of the argument
// order. The name fields are left as they were, and a count of 0 makes the leader an available one
// to the dialog.
void SetLeader(int player, int number, int classAttr, int ownAttr, int count = 0)
{
    SLeader& l = Leader(player, number);
    l.skill2 = static_cast<uint8_t>(classAttr);
    l.skill1 = static_cast<uint8_t>(ownAttr);
    l.unitsWith = static_cast<uint8_t>(count);
}

} // namespace

class LeaderCheck : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        // The scenario name becomes the front part of the log's file name, kursk_leaders.log.
        std::strcpy(theGame.scenarioName, "kursk");
        // A scenario save would end the check after clearing the counts, so the comparing tests
        // need this type.
        theGame.saveType = kSaveSav;
    }
    // A unit of a player holding a leader with its two attribute copies.
    static CUnit& LeaderUnit(int n, int player, int leader, int classCopy, int ownCopy)
    {
        // The leader number is stored without a check, which lets a test plant one outside the
        // table, such as 16. The returned reference allows further changes to the unit.
        CUnit& u = AddUnit(n, kInfantry, kDeployDeployed, player);
        u.leader = static_cast<uint8_t>(leader);
        u.leaderSkill2 = static_cast<uint8_t>(classCopy);
        u.leaderSkill1 = static_cast<uint8_t>(ownCopy);
        return u;
    }
};

TEST_F(LeaderCheck, AScenarioOnlyClearsTheCounts)
{
    theGame.saveType = kSaveScenario;
    // The count of 7 is stale and the unit's class copy 2 differs from the table's 1, so a full
    // check would leave a count of 1 and a log line.
    SetLeader(0, 1, 1, 9, 7);
    LeaderUnit(1, 0, 1, 2, 9);
    CheckUnitLeaders();
    EXPECT_EQ(Leader(0, 1).unitsWith, 0);
    EXPECT_EQ(SplitPath(theMainLog.GetFileName(), 3), "test.log");
    EXPECT_TRUE(ui.opened.empty());
}

TEST_F(LeaderCheck, CountsTheLeadersUnitsAndLogsEveryMismatchClassLineFirst)
{
    SetLeader(0, 2, 1, 9);
    // Starts at 9 although two units hold this leader: the expected 2 shows that counts are
    // rebuilt from zero, not added to.
    SetLeader(0, 3, 35, 12, 9);
    SetLeader(1, 1, 5, 20);
    LeaderUnit(1, 0, 2, 1, 9);            // matches
    LeaderUnit(2, 0, 3, 36, 12);          // class copy differs
    LeaderUnit(3, 0, 3, 2, 10);           // both differ
    LeaderUnit(4, 1, 1, 5, 20);           // matches, player 2
    LeaderUnit(5, 0, 2, 7, 7).flagsB = 0; // not in use: neither counted nor checked
    LeaderUnit(6, 0, 0, 7, 7);            // no leader
    LeaderUnit(7, 1, 16, 0, 0);           // no such leader
    LeaderUnit(8, 4, 1, 0, 0);            // no such player

    CheckUnitLeaders();

    EXPECT_EQ(Leader(0, 2).unitsWith, 1);
    EXPECT_EQ(Leader(0, 3).unitsWith, 2);
    EXPECT_EQ(Leader(1, 1).unitsWith, 1);
    // Players are printed from 1, so index 0 reads P:1 and index 4 reads P:5. Lines follow unit
    // order, and unit 3 gets two because each copy is compared separately.
    EXPECT_EQ(LogFile("kursk_leaders.log"),
              "Unit:002 P:1 .. has leader:3 with class-atribute:36 not matching leader table (35)\n"
              "Unit:003 P:1 .. has leader:3 with class-atribute:2 not matching leader table (35)\n"
              "Unit:003 P:1 .. has leader:3 with atribute:10 not matching leader table (12)\n"
              "Unit:007 P:2 .. has leader:16 outside the leader table\n"
              "Unit:008 P:5 .. has leader:1 outside the leader table\n");
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(ui.opened[0], dir / "logs/kursk_leaders.log");
    // Units are never changed.
    EXPECT_EQ(Unit(2).leaderSkill2, 36);
}

TEST_F(LeaderCheck, AGameWithoutDifferencesShowsNoLog)
{
    SetLeader(2, 15, 8, 34);
    LeaderUnit(1, 2, 15, 8, 34);
    CheckUnitLeaders();
    EXPECT_EQ(Leader(2, 15).unitsWith, 1);
    EXPECT_TRUE(ui.opened.empty());
}

class LeadersDialog : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        theGame.leaderNames = {"No", "Rommel", "Guderian", "Manstein"};
        theGame.saveType = kSaveSav;
        theGame.loaded = 1;
    }
};

TEST_F(LeadersDialog, ChoicesAndTableOfAFreshScenario)
{
    CLeadersEdit d;
    d.Init();
    // "None" and 16 class attributes; the own choice below has "None" and 26. Together they make
    // the 42 attributes of the full list.
    ASSERT_EQ(d.m_classItems.size(), 17u);
    EXPECT_EQ(d.m_classItems[0], "None");
    EXPECT_EQ(d.m_classItems[1], "Tenacious Defense (INF)");
    EXPECT_EQ(d.m_classItems[9], "Flak Support (FLAK)");
    ASSERT_EQ(d.m_ownItems.size(), 27u);
    EXPECT_EQ(d.m_ownItems[1], "Aggressive Attack");
    EXPECT_EQ(d.m_nameItems[1], "1      Rommel");
    EXPECT_EQ(d.m_playerItems.back(), "Player 4");
    ASSERT_EQ(d.m_tableLines.size(), 15u);
    // A leader with a count of 0 is listed as available, without attributes.
    EXPECT_EQ(d.m_tableLines[0], "Avail:  1");
    EXPECT_EQ(d.m_tableLines[14], "Avail: 15");
    EXPECT_EQ(d.m_usedLines[0], "  0");
    EXPECT_EQ(d.m_classDesc, "According unit's class");
    EXPECT_EQ(d.m_classNum, "0");
}

TEST_F(LeadersDialog, DebugModeShowsAvailableLeadersWithTheirAttributes)
{
    // The count stays 0 below, so only this option makes the row and the descriptions show the
    // attributes instead of "Avail:  1".
    theSettings.OptionsHigh |= kOptHiDebugTitle;
    SetLeader(0, 1, 2, 10);
    CLeadersEdit d;
    d.Init();
    EXPECT_EQ(d.m_tableLines[0], " 1  TNK  Aggressive Maneuver, Determined Defense");
    EXPECT_EQ(d.m_classDesc, "+1 Movement");
    EXPECT_EQ(d.m_ownDesc, "+2 to Defense");
}

TEST_F(LeadersDialog, AnOwnAttributeHeldAsClassSwitchesAllowAnyOn)
{
    // Attribute 20 is an own attribute and has no line in the 17-line class choice. Init therefore
    // switches to the full list of 43, where the position equals the attribute number.
    SetLeader(0, 1, 20, 0, 1);
    CLeadersEdit d;
    d.Init();
    EXPECT_EQ(d.m_allowAny, 1);
    EXPECT_EQ(d.m_classItems.size(), 43u);
    EXPECT_EQ(d.m_classSel, 20);
    EXPECT_EQ(d.m_classNum, "20");
}

TEST_F(LeadersDialog, SeaClassAttributesMapToTheEndOfTheShortChoice)
{
    SetLeader(0, 1, 38, 11, 2);
    CLeadersEdit d;
    d.Init();
    // The short choice skips the 26 own attributes, so position 12 stands for 12 + 26 = 38. Own
    // attributes start at 9, which puts 11 at position 3.
    EXPECT_EQ(d.m_classSel, 12);
    EXPECT_EQ(d.m_ownSel, 3);
    EXPECT_EQ(d.ClassAttrOfSel(12), 38);
    EXPECT_EQ(d.m_tableLines[0], " 1  BB   Expert Sea Whale, Battlefield Intelligence");
}

TEST_F(LeadersDialog, ChoosingAClassForAnAvailableLeaderCountsItAndNoneEmptiesIt)
{
    tktest::FakeDocHost doc;
    doc.watched.push_back([] { return theGame.modified != 0; });
    CLeadersEdit d;
    d.Init();
    // The selections are set as a window would set them, and one OnChoiceChanged call then stores
    // all three. Class position 2 is attribute 2, own position 1 is attribute 9.
    d.m_classSel = 2;
    d.m_ownSel = 1;
    d.m_nameSel = 2;
    d.OnChoiceChanged();
    // A reference to the live record, so the checks after the second choice see its new values.
    const SLeader& l = Leader(0, 1);
    EXPECT_EQ(l.skill2, 2);
    EXPECT_EQ(l.skill1, 9);
    EXPECT_EQ(l.unitsWith, 1);
    EXPECT_EQ(LeaderNameIndex(l), 2);
    EXPECT_EQ(LeaderNameText(l), "Guderian");
    EXPECT_EQ(d.m_tableLines[0], " 1  TNK  Aggressive Maneuver, Aggressive Attack");
    EXPECT_EQ(d.m_modified, 1);
    EXPECT_TRUE(doc.modified);

    // Only the class is set to None, yet the own attribute and the count must go to 0 with it.
    d.m_classSel = 0;
    d.OnChoiceChanged();
    EXPECT_EQ(l.unitsWith, 0);
    EXPECT_EQ(l.skill1, 0);
    EXPECT_EQ(d.m_tableLines[0], "Avail:  1       empty empty");
}

TEST_F(LeadersDialog, AnUnchangedLeaderIsNotWritten)
{
    SetLeader(0, 1, 1, 9, 1);
    SetLeaderNameIndex(Leader(0, 1), 3);
    CLeadersEdit d;
    d.Init();
    // Leaving a leader and coming back must compare as unchanged, or merely looking at it would
    // mark the game modified.
    d.OnNextLeader();
    d.OnPrevLeader();
    EXPECT_EQ(d.m_modified, 0);
    EXPECT_EQ(theGame.modified, 0);
}

TEST_F(LeadersDialog, PrevOnTheFirstAndNextOnTheLastStay)
{
    CLeadersEdit d;
    d.Init();
    d.OnPrevLeader();
    EXPECT_EQ(d.m_leader, 0);
    // m_leader and the table rows count from 0, so row 14 is leader 15, the last.
    d.OnTableSelect(14);
    d.OnNextLeader();
    EXPECT_EQ(d.m_leader, 14);
    EXPECT_EQ(d.m_usedSel, 14);
}

TEST_F(LeadersDialog, RemoveWithNoKeepsTheUnitsWithYesOnlyThatPlayersHolders)
{
    for (int answer : {IDNO, IDYES}) {
        // Set again in each pass, because OnRemove empties the record whatever the answer is.
        SetLeader(1, 2, 3, 15, 2);
        CUnit& a = AddUnit(1, kInfantry, kDeployDeployed, 1);
        a.leader = 2;
        a.leaderSkill2 = 3;
        // Holds the same leader number but belongs to player 0, so its leader is a different
        // record and must survive a Yes.
        CUnit& other = AddUnit(2, kInfantry, kDeployDeployed, 0);
        other.leader = 2;
        CLeadersEdit d;
        // Player and leader are chosen before Init, which loads the shown values from them.
        d.m_player = 1;
        d.m_leader = 1;
        d.Init();
        // Queued first, since OnRemove asks its question during the call.
        ui.boxAnswers.push_back(answer);
        d.OnRemove();
        EXPECT_EQ(ui.boxes.back().text, "Will you remove this leader from any unit having it ?");
        EXPECT_EQ(Leader(1, 2).unitsWith, 0);
        EXPECT_EQ(Leader(1, 2).skill2, 0);
        EXPECT_EQ(d.m_tableLines[1], "Avail:  2");
        EXPECT_EQ(d.m_modified, 1);
        EXPECT_EQ(a.leader, answer == IDYES ? 0 : 2) << answer;
        EXPECT_EQ(a.leaderSkill2, answer == IDYES ? 0 : 3) << answer;
        EXPECT_EQ(other.leader, 2);
    }
}

TEST_F(LeadersDialog, AnotherPlayerWhoseLeaderIsAvailableMovesTheSelectionToLeaderOne)
{
    SetLeader(0, 4, 1, 9, 1);
    SetLeader(2, 4, 2, 10, 1);
    CLeadersEdit d;
    // Row 3 is leader 4, which is in use for players 0 and 2 but available for player 1.
    d.m_leader = 3;
    d.Init();
    d.OnPlayerChanged(1);
    EXPECT_EQ(d.m_leader, 0);
    // The change to player 1 moved the selection to 0, so it is put back before the next player is
    // tried.
    d.m_leader = 3;
    d.OnPlayerChanged(2);
    EXPECT_EQ(d.m_leader, 3);
    EXPECT_EQ(d.m_classAttr, 2);
}

TEST_F(LeadersDialog, ANameIndexPastTheListLeavesNoSelectionAndTheNameAsItWas)
{
    SetLeader(0, 1, 1, 9, 1);
    // The list has four names, so index 40 has no line to select.
    SetLeaderNameIndex(Leader(0, 1), 40);
    SetLeaderNameText(Leader(0, 1), "Zhukov");
    CLeadersEdit d;
    d.Init();
    EXPECT_EQ(d.m_nameSel, -1);
    d.OnNextLeader(); // no name selection: nothing chosen, nothing stored
    EXPECT_EQ(LeaderNameIndex(Leader(0, 1)), 40);
    EXPECT_EQ(LeaderNameText(Leader(0, 1)), "Zhukov");
    EXPECT_EQ(d.m_modified, 0);
    EXPECT_EQ(theGame.modified, 0);
}

// Leaders no unit holds (every leader after a scenario's load) show zeros over what their records
// keep. Paging through the table with Next and Prev, with and without a leader-name list, stores
// none of those zeros and marks nothing.
TEST_F(LeadersDialog, PagingThroughAvailableLeadersStoresNothing)
{
    // The pass with names has to come first, because the other one clears the list for good.
    for (bool names : {true, false}) {
        if (!names)
            theGame.leaderNames.clear();
        for (int n = 1; n <= 15; ++n) {
            // Classes run from 1 to 8 and own attributes from 10 to 24, none of them 0, so a
            // stored zero would show in the byte comparison.
            SetLeader(0, n, 1 + n % 8, 9 + n, 0);
            SetLeaderNameIndex(Leader(0, n), n % 4);
        }
        SetLeader(0, 4, 2, 10, 3); // one in use
        uint8_t before[sizeof theGame.leaders];
        // Copying the whole table catches a change in any field of any player, not just in those
        // the dialog shows.
        std::memcpy(before, theGame.leaders, sizeof before);
        theGame.modified = 0;
        CLeadersEdit d;
        d.Init();
        // Fourteen steps reach leader 15 and the last call tries to go past it; the way back does
        // the same at leader 1.
        for (int i = 0; i < 15; ++i)
            d.OnNextLeader();
        for (int i = 0; i < 15; ++i)
            d.OnPrevLeader();
        // Changing the player is another way of leaving a leader and must store nothing either.
        d.OnPlayerChanged(1);
        EXPECT_EQ(std::memcmp(before, theGame.leaders, sizeof before), 0) << names;
        EXPECT_EQ(d.m_modified, 0) << names;
        EXPECT_EQ(theGame.modified, 0) << names;
    }
}

// A choice changed on an available leader writes that choice only: the values it did not show
// stay in its record.
TEST_F(LeadersDialog, ANameChosenForAnAvailableLeaderKeepsWhatItsRecordHolds)
{
    SetLeader(0, 2, 3, 12, 0);
    SetLeaderNameIndex(Leader(0, 2), 3);
    CLeadersEdit d;
    d.m_leader = 1;
    d.Init();
    EXPECT_EQ(d.m_classSel, 0);
    EXPECT_EQ(d.m_nameSel, 0);
    // Only the name now differs from what was shown. Class and own still stand at 0, and writing
    // those too would wipe the 3 and 12 in the record.
    d.m_nameSel = 1;
    d.OnChoiceChanged();
    const SLeader& l = Leader(0, 2);
    EXPECT_EQ(LeaderNameIndex(l), 1);
    EXPECT_EQ(LeaderNameText(l), "Rommel");
    EXPECT_EQ(l.skill2, 3);
    EXPECT_EQ(l.skill1, 12);
    EXPECT_EQ(d.m_modified, 1);
}

TEST(LeaderAttrTable, OutOfTableIndexesReadAsNone)
{
    // 42 is the last attribute; one past it and a negative index both give the "empty" entry.
    EXPECT_STREQ(GetLeaderAttr(42).code, "LC");
    EXPECT_STREQ(GetLeaderAttr(43).name, "empty");
    EXPECT_STREQ(GetLeaderAttr(-1).name, "empty");
}

TEST(LeaderRecord, NameIndexAndNameTextKeepTheirBytes)
{
    SLeader l{};
    SetLeaderNameIndex(l, 0x1234);
    // The index is kept low byte first, so 0x1234 becomes 0x34 and then 0x12.
    EXPECT_EQ(l.carried1[1], 0x34);
    EXPECT_EQ(l.carried1[2], 0x12);
    EXPECT_EQ(LeaderNameIndex(l), 0x1234);
    // Six characters too long: the text is cut to 64 and fills the field, so a reader must stop at
    // the field's end.
    const std::string longName(70, 'k');
    SetLeaderNameText(l, longName.c_str());
    EXPECT_EQ(LeaderNameText(l), std::string(64, 'k').c_str()); // the field holds 64, no zero
    SetLeaderNameText(l, "Model");
    EXPECT_EQ(LeaderNameText(l), "Model");
    // The five letters end at byte 4. Zeros at 5 and 63 show that the rest of the longer name was
    // cleared.
    EXPECT_EQ(l.carried6[5], 0);
    EXPECT_EQ(l.carried6[63], 0);
}
