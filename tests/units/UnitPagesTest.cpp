// The unit property pages, the unit dialog and the stacked-units dialog as decisions: what each
// control writes into the unit record, the objective and leader lists, and the stack moves.
#include "UnitsFixture.h"

#include "app/EditorLinks.h"
#include "core/TextFormat.h"
#include "data/CarrierLinks.h"
#include "data/GameTexts.h"
#include "data/SNacInfo.h"
#include "units/CDlgUnitData.h"
#include "units/CStackData.h"
#include "units/CUnitTab.h"
#include "data/CarrierHangars.h"
#include "units/LeaderCheck.h"
#include "units/UnitPageLists.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace {

// Drives the unit property pages, the unit dialog and the stack dialog without showing a window. A
// page is prepared with OnInitPage and FillFromUnit; after that a test puts a value into a control
// with SetValue or SetText and calls OnControl, which is the step that writes the unit. The checks
// then look at the record, at the controls filled again, at theGame.modified and at the boxes in
// ui.boxes. SetUp starts as a saved game with the modified mark cleared, and tests that need
// scenario behaviour call Scenario first.
class UnitPages : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        theGame.loaded = 1;
        theGame.saveType = kSaveSav;
        theGame.modified = 0;
    }
    static void Saved() { theGame.saveType = kSaveSav; }
    static void Scenario() { theGame.saveType = kSaveScenario; }
};

// Ties a control to the place in the unit record that it must change.
struct SFlagCase {
    int id;
    size_t offset; // of the 16-bit word or the byte
    int bit;       // 0: a byte field
};

uint16_t& WordAt(CUnit& u, size_t offset)
{
    // The word is reached by its byte offset and not by its member name, so the test also pins the
    // record layout: the kUnitA bits must lie at 56 and the kUnitB bits at 58.
    return *reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(&u) + offset);
}

} // namespace

TEST_F(UnitPages, EachStatusAndMiscControlWritesItsBitOrByte)
{
    AddUnit(1, kInfantry);
    const SFlagCase status[] = {
        {IDC_ST_VALID, 58, kUnitB_Valid},
        {IDC_ST_CAN_MOVE, 56, kUnitA_CanMove},
        {IDC_ST_CAN_FIRE, 56, kUnitA_CanFire},
        {IDC_ST_CAN_RESUPPLY, 58, kUnitB_CanResupply},
        {IDC_ST_MOVED, 56, kUnitA_Moved},
        {IDC_ST_RESUPPLIED, 56, kUnitA_Resupplied},
        {IDC_ST_FIRED, 56, kUnitA_Fired},
        {IDC_ST_FIRE_SUPPORT, 56, kUnitA_FireSupport},
        {IDC_ST_INTERCEPTED, 58, kUnitB_Intercepted},
        {IDC_ST_AUX, 56, kUnitA_Aux},
        {IDC_ST_FREE_CORE, 56, kUnitA_FreeCore},
    };
    CUnitTabStatus page(theGame);
    page.OnInitPage();
    page.FillFromUnit(1);
    for (const SFlagCase& c : status) {
        SCOPED_TRACE(c.id);
        uint16_t& w = WordAt(Unit(1), c.offset);
        // The test starts from whatever the bit is and flips it both ways, so it does not depend
        // on the flags AddUnit gives a unit.
        const bool was = (w & c.bit) != 0;
        theGame.modified = 0;
        // SetValue only changes the control, as a click would; the record follows when OnControl
        // handles the notification.
        page.SetValue(c.id, !was);
        page.OnControl(c.id);
        EXPECT_EQ((w & c.bit) != 0, !was);
        EXPECT_TRUE(theGame.modified);
        page.SetValue(c.id, was);
        page.OnControl(c.id);
        EXPECT_EQ((w & c.bit) != 0, was);
    }
    // Nothing changed: nothing marked, the page shows the unit again.
    page.FillFromUnit(1);
    theGame.modified = 0;
    // The box and the record agree, so there is nothing to write and the game must stay unmarked.
    page.OnControl(IDC_ST_CAN_MOVE);
    EXPECT_FALSE(theGame.modified);

    CUnitTabMisc misc(theGame);
    misc.OnInitPage();
    misc.FillFromUnit(1);
    const SFlagCase miscBits[] = {{IDC_MI_SUPPLY_ZOC, 64, kUnitAI_SupplyOnZoc},
                                  {IDC_MI_NO_REASSIGN, 64, kUnitAI_NoReassign},
                                  {IDC_MI_REINF_AT_HQ, 64, kUnitAI_ReinfAtHQ},
                                  {IDC_MI_BLOW_HEX, 64, kUnitAI_BlowHex}};
    for (const SFlagCase& c : miscBits) {
        SCOPED_TRACE(c.id);
        theGame.modified = 0;
        // The same steps as for the status page, but these four bits are checked only in the
        // switched on state.
        misc.SetValue(c.id, 1);
        misc.OnControl(c.id);
        EXPECT_TRUE(Unit(1).aiFlags & c.bit);
        EXPECT_TRUE(theGame.modified);
    }
    misc.SetText(IDC_MI_TURN_PRESTIGE, "12");
    misc.OnControl(IDC_MI_TURN_PRESTIGE);
    EXPECT_EQ(Unit(1).turnPrestige, 12);
    misc.SetText(IDC_MI_HEALER, "3");
    misc.OnControl(IDC_MI_HEALER);
    EXPECT_EQ(Unit(1).healer, 3);
    misc.SetValue(IDC_MI_AIR_MISSION, 4);
    misc.OnControl(IDC_MI_AIR_MISSION);
    EXPECT_EQ(Unit(1).airMission, 4);
    // A number beyond the byte is refused, not cut to its low bits.
    ui.boxes.clear();
    misc.SetText(IDC_MI_HEALER, "300");
    misc.OnControl(IDC_MI_HEALER);
    EXPECT_EQ(Unit(1).healer, 3);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_STREQ(ui.boxes[0].text.GetString(), "Please enter an integer between 0 and 255.");
    // The edit is filled again from the record, so the refused 300 does not stay on show.
    EXPECT_EQ(misc.Text(IDC_MI_HEALER), "3");
}

TEST_F(UnitPages, AuxUnitAndFreeCoreExcludeEachOther)
{
    CUnit& u = AddUnit(1, kInfantry);
    u.flagsA |= kUnitA_FreeCore;
    CUnitTabStatus page(theGame);
    page.OnInitPage();
    page.FillFromUnit(1);
    page.SetValue(IDC_ST_AUX, 1);
    page.OnControl(IDC_ST_AUX);
    EXPECT_TRUE(u.flagsA & kUnitA_Aux);
    EXPECT_FALSE(u.flagsA & kUnitA_FreeCore);
    // It is not enough to clear the bit in the record: the other box must follow too, or its old
    // tick could be taken for a choice the next time a control is handled.
    EXPECT_EQ(page.Value(IDC_ST_FREE_CORE), 0);
    page.SetValue(IDC_ST_FREE_CORE, 1);
    page.OnControl(IDC_ST_FREE_CORE);
    EXPECT_TRUE(u.flagsA & kUnitA_FreeCore);
    EXPECT_FALSE(u.flagsA & kUnitA_Aux);
    EXPECT_EQ(page.Value(IDC_ST_AUX), 0);
}

TEST_F(UnitPages, InAScenarioTheStatusBoxesAndAirMissionAreDisabledAndKeepWhatTheyShowed)
{
    Scenario();
    CUnit& u = AddUnit(1, kFighter);
    u.flagsA |= kUnitA_Moved;
    CUnitTabStatus page(theGame);
    page.OnInitPage();
    // Here the page is filled the way it is when its tab is opened: the unit number is set and
    // OnSetActive does the rest.
    page.m_unit = 1;
    page.OnSetActive();
    for (int id :
         {IDC_ST_VALID, IDC_ST_AUX, IDC_ST_FREE_CORE, IDC_ST_CAN_MOVE, IDC_ST_MOVED, IDC_ST_RETREATED})
        EXPECT_FALSE(page.Ctrl(id).enabled) << id;
    // The record does have the moved bit set; the box stays empty because a scenario leaves the
    // status boxes unfilled.
    EXPECT_EQ(page.Value(IDC_ST_MOVED), 0) << "a scenario does not fill the boxes";
    EXPECT_FALSE(page.Ctrl(IDC_ST_IN_HANGAR).shown);
    CUnitTabMisc misc(theGame);
    misc.OnInitPage();
    misc.FillFromUnit(1);
    EXPECT_FALSE(misc.Ctrl(IDC_MI_AIR_MISSION).enabled);

    Saved();
    // A new page is made after the switch to a saved game, and the same unit now shows its moved
    // bit.
    CUnitTabStatus saved(theGame);
    saved.OnInitPage();
    saved.FillFromUnit(1);
    EXPECT_TRUE(saved.Ctrl(IDC_ST_AUX).enabled);
    EXPECT_EQ(saved.Value(IDC_ST_MOVED), 1);
    EXPECT_TRUE(saved.Ctrl(IDC_ST_IN_HANGAR).shown) << "air unit in a saved game";
}

TEST_F(UnitPages, StartInBoardsACarrierAndNoneReleasesIt)
{
    AddUnit(1, kCarrier);
    CUnit& plane = AddUnit(2, kNavalFighter);
    plane.x = 1;
    plane.y = 2;
    CUnitTabStatus page(theGame);
    page.OnInitPage();
    page.FillFromUnit(2);
    ASSERT_EQ(page.Ctrl(IDC_ST_START_IN).items.size(), 2u);
    EXPECT_EQ(page.Ctrl(IDC_ST_START_IN).data[1], 1);
    // The value is the line picked, not the carrier's number; the number comes from the data of
    // that line.
    page.SetValue(IDC_ST_START_IN, 1);
    page.OnControl(IDC_ST_START_IN);
    EXPECT_EQ(plane.carrierLink, 1);
    EXPECT_EQ(page.Value(IDC_ST_START_IN), 1);
    theGame.modified = 0;
    page.SetValue(IDC_ST_START_IN, 0);
    page.OnControl(IDC_ST_START_IN);
    EXPECT_EQ(plane.carrierLink, 0);
    EXPECT_FALSE(plane.flagsB & kUnitB_InHangar);
    EXPECT_TRUE(theGame.modified);
    // None again: nothing to release, nothing marked.
    theGame.modified = 0;
    page.SetValue(IDC_ST_START_IN, 0);
    page.OnControl(IDC_ST_START_IN);
    EXPECT_FALSE(theGame.modified);
}

// A plane in carrier 1 picks carrier 2, then None, then carrier 1 again, then a full carrier:
// after each step exactly the carrier it links to lists it (a saved game writes every list).
TEST_F(UnitPages, StartInMovesAPlaneBetweenCarriersAndNeverLeavesItListedTwice)
{
    AddUnit(1, kCarrier);
    AddUnit(2, kCarrier);
    AddUnit(3, kCarrier);
    CUnit& plane = AddUnit(4, kNavalFighter);
    // Carrier 3 is full of four other planes.
    for (int i = 5; i <= 8; ++i) {
        // Four planes fill carrier 3, so the last step below has a carrier that must refuse the
        // plane.
        AddUnit(i, kNavalFighter).carrierLink = 3;
        Unit(i).flagsB |= kUnitB_InHangar;
    }
    plane.carrierLink = 1;
    plane.flagsB |= kUnitB_InHangar;
    // The links and flags above are only the planes' side; the carriers' lists are built from them
    // here, and the counts after it confirm the starting position.
    RebuildAllHangars(theGame);
    ASSERT_EQ(Unit(1).hangarCount, 1);
    ASSERT_EQ(Unit(3).hangarCount, 4);
    // Looks through the slots of all three carriers for unit 4. A plane left behind in its old
    // hangar would give two entries here, even though its own link looks right.
    auto listing = [] {
        std::vector<int> carriers;
        for (int c = 1; c <= 3; ++c)
            for (int s = 0; s < Unit(c).hangarCount; ++s)
                if (Unit(c).hangar[s] == 4)
                    carriers.push_back(c);
        return carriers;
    };
    CUnitTabStatus page(theGame);
    page.OnInitPage();
    page.FillFromUnit(4);
    ASSERT_EQ(page.Ctrl(IDC_ST_START_IN).data, (std::vector<int>{0, 1, 2, 3}));

    struct SStep {
        int pos;                // line of the list picked
        int link;               // the plane's carrier afterwards
        std::vector<int> lists; // carriers listing the plane afterwards
        const char* said;       // the box shown, or nullptr
    };
    // The steps build on one another: the plane goes from carrier 1 to 2, is released, returns to
    // 1 and then asks for the full carrier 3. The last step must change nothing, so it still
    // expects carrier 1.
    const SStep steps[] = {
        {2, 2, {2}, nullptr},
        {0, 0, {}, nullptr},
        {1, 1, {1}, nullptr},
        {3, 1, {1}, "No available hangars in this carrier/container"},
    };
    for (const SStep& st : steps) {
        ui.boxes.clear();
        theGame.modified = 0;
        page.SetValue(IDC_ST_START_IN, st.pos);
        page.OnControl(IDC_ST_START_IN);
        EXPECT_EQ(plane.carrierLink, st.link) << st.pos;
        EXPECT_EQ((plane.flagsB & kUnitB_InHangar) != 0, st.link != 0) << st.pos;
        EXPECT_EQ(listing(), st.lists) << st.pos;
        // A step either changes the plane and marks the game or shows a box and does neither.
        EXPECT_EQ(theGame.modified != 0, st.said == nullptr) << st.pos;
        if (st.said) {
            ASSERT_EQ(ui.boxes.size(), 1u) << st.pos;
            EXPECT_STREQ(ui.boxes[0].text.GetString(), st.said);
        } else {
            EXPECT_TRUE(ui.boxes.empty()) << st.pos;
        }
    }
    // The other carriers' planes kept their places.
    for (int i = 5; i <= 8; ++i)
        EXPECT_EQ(Unit(3).hangar[i - 5], i);
}

TEST_F(UnitPages, ResetCountsListedHangarsAndEveryUnlinkedUnit)
{
    CUnit& carrier = AddUnit(1, kCarrier);
    for (int i = 2; i <= 4; ++i) {
        AddUnit(i, kNavalFighter).carrierLink = 1;
        Unit(i).flagsB |= kUnitB_InHangar;
    }
    // The carrier lists only two of the three planes linked to it. The reset has to count the two
    // sides separately and must also release unit 4, which no list names.
    carrier.hangar[0] = 2;
    carrier.hangar[1] = 3;
    carrier.hangarCount = 2;
    CUnitTabStatus page(theGame);
    page.OnInitPage();
    page.FillFromUnit(1);
    EXPECT_EQ(page.Text(IDC_ST_HANGARS), "Hangars: 2 /4");
    // The first answer confirms the reset, the second closes the box that reports the result.
    ui.boxAnswers = {IDYES, IDOK};
    page.OnControl(IDC_ST_RESET);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_STREQ(ui.boxes[1].text.GetString(),
                 "  Done! \n 2 hangars cleared \n 3 planes unlinked (removed from air base) \n");
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(Unit(i).carrierLink, 0) << i;
    EXPECT_EQ(carrier.hangarCount, 0);
    EXPECT_TRUE(theGame.modified);
}

TEST_F(UnitPages, ObjectiveListSelectsColumnThenRowAndNoneStoresZero)
{
    theGame.GetCellRC(12, 7).terrain = 1; // a city
    SHex& both = theGame.GetCellRC(3, 4);
    // Victory bits for both sides are set at once. The text names the column before the row, so
    // row 3, column 4 reads "004,003".
    both.victory = 0x0001 | 0x0100;
    EXPECT_EQ(ObjectiveHexText(3, 4), CString("004,003 SH - ") + TerrainTypeNames[0]);
    // A hex of this terrain without victory bits is no objective, and its text is empty.
    theGame.GetCellRC(5, 5).terrain = 20;
    EXPECT_TRUE(ObjectiveHexText(5, 5).IsEmpty());

    CUnit& u = AddUnit(1, kInfantry);
    // An objective is stored as row times 65536 plus column: row 12, column 7 is 786439, and the
    // list shows it as "007,012".
    u.aiObjective = 12 * 65536 + 7;
    CUnitTabAI page(theGame);
    page.OnInitPage();
    page.FillFromUnit(1);
    const SCtrlState& list = page.Ctrl(IDC_AI_OBJECTIVE);
    ASSERT_GE(page.Value(IDC_AI_OBJECTIVE), 1);
    EXPECT_TRUE(list.items[page.Value(IDC_AI_OBJECTIVE)].Left(7) == "007,012")
        << list.items[page.Value(IDC_AI_OBJECTIVE)];
    EXPECT_EQ(page.Text(IDC_AI_COLUMN), "7");
    EXPECT_EQ(page.Text(IDC_AI_ROW), "12");
    EXPECT_EQ(list.items[0], " None");
    page.SetValue(IDC_AI_OBJECTIVE, 0);
    page.OnControl(IDC_AI_OBJECTIVE);
    EXPECT_EQ(u.aiObjective, 0);
    EXPECT_TRUE(theGame.modified);
    // Choosing the line again stores column 7, row 12.
    page.SetValue(IDC_AI_OBJECTIVE, page.FindPrefix(IDC_AI_OBJECTIVE, "007,012"));
    page.OnControl(IDC_AI_OBJECTIVE);
    EXPECT_EQ(u.aiObjective, 12 * 65536 + 7);
}

TEST_F(UnitPages, ObjectiveHexListTakesEachHexOnceAndUnitListsOnlyThePlayersUnits)
{
    theGame.GetCellRC(2, 3).terrain = 12; // a port
    // This unit's objective is the port, which the list already has from the map, so it must not
    // add a second line.
    AddUnit(1, kInfantry).aiObjective = 2 * 65536 + 3;
    AddUnit(2, kInfantry).aiObjective = 9 * 65536 + 9; // clear ground: listed from the units
    AddUnit(3, kInfantry, kDeployDeployed, 1).aiObjective = 9 * 65536 + 9;
    // A killed unit's objective is not collected, so no line for column 8, row 8 may appear.
    AddUnit(4, kInfantry, kDeployKilled).aiObjective = 8 * 65536 + 8;
    // Takes the lines and numbers the fill functions produce, so their result can be checked
    // without a real list control.
    struct CItems : IItemList {
        std::vector<CString> lines;
        std::vector<int> data;
        void ResetContent() override { lines.clear(), data.clear(); }
        void AddItem(const CString& l, int d) override { lines.push_back(l), data.push_back(d); }
    } items;
    FillObjectiveHexList(items, TRUE);
    // Two fixed lines, the port and the hex of units 2 and 3, which is listed once although two
    // units name it.
    ASSERT_EQ(items.lines.size(), 4u);
    EXPECT_EQ(items.lines[0], " No change");
    EXPECT_EQ(items.lines[1], " None");
    EXPECT_EQ(items.lines[2].Left(7), "003,002");
    EXPECT_EQ(items.lines[3].Left(7), "009,009");
    // The 3 is a unit number. Its player owns no other unit, so one unit line follows the first
    // line.
    FillObjectiveUnitList(items, 3);
    ASSERT_EQ(items.lines.size(), 2u);
    EXPECT_EQ(items.data[1], 3);
    FillObjectiveUnitList(items, 0);
    EXPECT_EQ(items.lines.size(), 4u) << "every player's units, killed ones left out";
}

TEST_F(UnitPages, AttachKeepsTheLowestTwoAndDisableClearsBoth)
{
    // Bit n allows attachment n, and the box of attachment n has index n - 1. Bit 2 therefore
    // enables box 1, while box 0 stays disabled.
    theFileEQP.entries[kInfantry].Attachs = (1u << 2) | (1u << 5) | (1u << 9);
    CUnit& u = AddUnit(1, kInfantry);
    CUnitTabAttach page(theGame);
    page.OnInitPage();
    page.FillFromUnit(1);
    EXPECT_TRUE(page.Ctrl(kAttachBoxIds[1]).enabled);
    EXPECT_FALSE(page.Ctrl(kAttachBoxIds[0]).enabled) << "not allowed by the equipment";
    // Ticked out of order to show that the numbers decide, not the order: of 9, 2 and 5 the unit
    // keeps 2 and 5.
    for (int i : {9, 2, 5})
        page.SetValue(kAttachBoxIds[i - 1], 1);
    // One notification is enough, as the page reads all boxes when any of them is handled.
    page.OnControl(kAttachBoxIds[4]);
    EXPECT_EQ(u.attach1, 2);
    EXPECT_EQ(u.attach2, 5);
    EXPECT_EQ(page.Value(kAttachBoxIds[8]), 0) << "the third box is cleared by the refill";
    EXPECT_FALSE(page.Ctrl(kAttachBoxIds[8]).enabled);
    EXPECT_EQ(page.Text(IDC_AT_LABEL1), kAttachLabels[2]);
    EXPECT_EQ(page.Text(IDC_AT_LABEL2), kAttachLabels[5]);
    // This tick must do three things: clear both attachments, set the flag in the unit and lock
    // every box.
    page.SetValue(IDC_AT_DISABLE, 1);
    page.OnControl(IDC_AT_DISABLE);
    EXPECT_EQ(u.attach1, 0);
    EXPECT_EQ(u.attach2, 0);
    EXPECT_TRUE(u.aiFlags & kUnitAI_NoAttachments);
    for (int id : kAttachBoxIds)
        EXPECT_FALSE(page.Ctrl(id).enabled) << id;
    EXPECT_EQ(page.Text(IDC_AT_LABEL1), "none selected");
}

namespace {

// The Leaders dialog closed without giving the prepared record a class attribute.
class CLeaderPageFakedDialog : public CUnitTabLeader {
public:
    using CUnitTabLeader::CUnitTabLeader;
    int opened = 0;
    // Nonzero plays a user who leaves the record without a class attribute, zero one who leaves
    // the record's class as the page prepared it.
    int clearClass = 1;
    BOOL RunLeadersDialog(int player, int leader, int& modified, int& classSel) override
    {
        ++opened;
        // The page passes the leader counted from 0, while GetLeader counts from 1, hence the + 1.
        SLeader* rec = m_game.GetLeader(player, leader + 1);
        if (clearClass)
            rec->skill2 = 0;
        // Reported as modified in both variants, so the page has to decide by the class attribute
        // and not by this value alone.
        modified = 1;
        classSel = clearClass ? 0 : 1;
        return TRUE;
    }
};

} // namespace

TEST_F(UnitPages, LeaderClassPositionTwelveStoresAttribute38AndDefaultsFollowTheClass)
{
    Scenario();
    theFileEQP.entries[kInfantry].Class = 18; // battleship
    CUnit& u = AddUnit(1, kInfantry);
    u.leader = 2;
    u.leaderSkill1 = 12;
    CUnitTabLeader page(theGame);
    page.OnInitPage();
    page.FillFromUnit(1);
    EXPECT_EQ(page.m_custom, 1);
    EXPECT_TRUE(page.Ctrl(IDC_LD_CLASS).enabled);
    ASSERT_EQ(page.Ctrl(IDC_LD_CLASS).items.size(), 17u);
    EXPECT_EQ(page.Ctrl(IDC_LD_OWN).items.size(), 27u);
    EXPECT_EQ(page.Value(IDC_LD_OWN), 4);
    page.SetValue(IDC_LD_CLASS, 12);
    page.OnControl(IDC_LD_CLASS);
    // Line and attribute differ in the class list too: position 12 stands for attribute 38, and
    // the page must turn 38 back into position 12.
    EXPECT_EQ(u.leaderSkill2, 38);
    EXPECT_EQ(page.Value(IDC_LD_CLASS), 12);
    // An own attribute on a unit without class attribute brings the class's default.
    u.leaderSkill2 = 0;
    page.SetValue(IDC_LD_OWN, 3);
    page.OnControl(IDC_LD_OWN);
    EXPECT_EQ(u.leaderSkill1, 11);
    // Compared with the function and with the plain number, so that a change of the default itself
    // does not pass unnoticed.
    EXPECT_EQ(u.leaderSkill2, DefaultLeaderAttributeOfClass(18, FALSE));
    EXPECT_EQ(u.leaderSkill2, 38);
    // Random clears both copies.
    page.OnControl(IDC_LD_RANDOM);
    EXPECT_EQ(u.leaderSkill1, 0);
    EXPECT_EQ(u.leaderSkill2, 0);
    // The class list is usable only while the unit has attributes of its own, which the random
    // choice has just removed.
    EXPECT_FALSE(page.Ctrl(IDC_LD_CLASS).enabled);
}

TEST_F(UnitPages, AnUnusedLeaderLeftWithoutClassLeavesTheUnitLeaderlessAndTheRecordUnused)
{
    CUnit& u = AddUnit(1, kInfantry);
    CLeaderPageFakedDialog page(theGame);
    page.OnInitPage();
    page.FillFromUnit(1);
    ASSERT_EQ(page.Ctrl(IDC_LD_LEADER).items.size(), 16u);
    EXPECT_EQ(page.Ctrl(IDC_LD_LEADER).items[3], "  3 ... click to add leader");
    page.SetValue(IDC_LD_LEADER, 3);
    page.OnControl(IDC_LD_LEADER);
    EXPECT_EQ(page.opened, 1);
    // The dialog came back without a class attribute, so the choice is undone completely: no
    // leader in the unit, no use counted in the record and the list back on its first line.
    EXPECT_EQ(u.leader, 0);
    EXPECT_EQ(theGame.GetLeader(0, 3)->unitsWith, 0);
    EXPECT_EQ(page.Value(IDC_LD_LEADER), 0);

    // With a class attribute given, the unit takes the record.
    page.clearClass = 0;
    page.SetValue(IDC_LD_LEADER, 3);
    page.OnControl(IDC_LD_LEADER);
    EXPECT_EQ(u.leader, 3);
    EXPECT_EQ(u.leaderSkill2, DefaultLeaderAttributeOfClass(1, FALSE));
    EXPECT_EQ(theGame.GetLeader(0, 3)->unitsWith, 1) << "recounted from the units";
    EXPECT_TRUE(theGame.modified);
}

TEST_F(UnitPages, NationsModeLeaderCounterIsRecountedAndCapsAtFifteen)
{
    Scenario();
    // NationsLoaded and NacInfo are global. Both are put back at the end of the test, or later
    // tests would run in nations mode.
    NationsLoaded = TRUE;
    // Units 1 to 15 have a leader and unit 16 has none, so the country is exactly at its limit.
    for (int i = 1; i <= 16; ++i) {
        CUnit& u = AddUnit(i, kInfantry);
        u.country = 7;
        u.leader = i <= 15 ? 1 : 0;
    }
    NacInfo[7].leaders = 3; // stale
    CUnitTabLeader page(theGame);
    page.OnInitPage();
    page.FillFromUnit(16);
    // Filling the page counts the leaders from the units, so the wrong 3 is replaced by 15 before
    // any choice is judged.
    EXPECT_EQ(NacInfo[7].leaders, 15);
    page.SetValue(IDC_LD_LEADER, 1);
    page.OnControl(IDC_LD_LEADER);
    EXPECT_EQ(Unit(16).leader, 0) << "a sixteenth leader of the country is refused";
    EXPECT_EQ(page.Value(IDC_LD_LEADER), 0);
    // The leader is taken away directly in the record and the counter is not told. The next choice
    // can succeed only if the units are counted again: 14, then 15 with unit 16.
    Unit(1).leader = 0;
    page.SetValue(IDC_LD_LEADER, 1);
    page.OnControl(IDC_LD_LEADER);
    EXPECT_EQ(Unit(16).leader, 1);
    EXPECT_EQ(Unit(16).leaderSkill2, 1);
    EXPECT_EQ(NacInfo[7].leaders, 15);
    NationsLoaded = FALSE;
    NacInfo[7] = SNacInfo();
}

TEST_F(UnitPages, UnitDialogCancelKeepsImmediateEditsAndSaveStoresTheNumbers)
{
    CUnit& u = AddUnit(1, kInfantry);
    u.experience = 120;
    u.bars = 1;
    u.strength = 10;
    u.baseStrength = 10;
    AddUnit(2, kFighter);
    CDlgUnitData dlg(theGame);
    dlg.m_nUnit = 1;
    ASSERT_TRUE(dlg.Init());
    dlg.ShowUnit();
    EXPECT_EQ(dlg.m_caption, "Unit:  1 * P:1-00");
    EXPECT_EQ(dlg.Value(IDC_DU_EQUIPMENT), kInfantry);
    EXPECT_FALSE(dlg.Ctrl(IDC_DU_STACK).shown);
    // A combo writes at once: kept whatever the dialog's result.
    dlg.SetValue(IDC_DU_EQUIPMENT, kRailInfantry);
    // Unlike the edits further down, this choice is in the unit and marks the game before anything
    // is saved.
    dlg.OnControl(IDC_DU_EQUIPMENT);
    EXPECT_EQ(u.eqpCode, kRailInfantry);
    EXPECT_TRUE(theGame.modified);
    // A new name from the edit.
    dlg.SetText(IDC_DU_NAME_EDIT, "Guards");
    dlg.OnControl(IDC_DU_NAME_EDIT);
    EXPECT_TRUE(u.HasCustomName());
    // The shown name starts with the index of the name in three digits, which is only known once
    // the name has been added.
    EXPECT_EQ(dlg.m_name, FormatStr("[%03d]  Guards", int(u.nameIndex)));
    // Edits wait for Save; AutoB. follows the experience.
    dlg.SetText(IDC_DU_EXPERIENCE, "437");
    dlg.OnControl(IDC_DU_EXPERIENCE);
    EXPECT_EQ(dlg.Text(IDC_DU_BARS), "4");
    dlg.SetText(IDC_DU_EXPERIENCE, "650");
    dlg.OnControl(IDC_DU_EXPERIENCE);
    EXPECT_EQ(dlg.Text(IDC_DU_BARS), "5");
    dlg.SetText(IDC_DU_STRENGTH, "7");
    // The typed numbers are still only in the dialog; the record keeps its old values until
    // OnSave.
    EXPECT_EQ(u.strength, 10);
    EXPECT_EQ(u.experience, 120);
    // A number beyond its field stops the save and stores none.
    dlg.SetText(IDC_DU_FUEL, "300");
    // The save is all or nothing. Strength 7 is valid by itself, but it must not be stored while
    // the fuel does not fit.
    EXPECT_FALSE(dlg.OnSave());
    EXPECT_EQ(u.strength, 10);
    dlg.SetText(IDC_DU_FUEL, "20");
    EXPECT_TRUE(dlg.OnSave());
    EXPECT_EQ(u.strength, 7);
    EXPECT_EQ(u.experience, 650);
    EXPECT_EQ(u.bars, 5);
    EXPECT_EQ(u.fuel, 20);
}

// The stack button shows another unit of the hex: the numbers typed for the unit shown are
// stored first; one that does not fit its field keeps that unit shown and opens no stack.
TEST_F(UnitPages, UnitDialogStoresTheNumbersTypedBeforeTheStackShowsAnotherUnit)
{
    struct SStackedDialog : CDlgUnitData {
        using CDlgUnitData::CDlgUnitData;
        int stacks = 0;
        // Stands in for the stack dialog: it counts the calls and always answers that unit 2 was
        // picked.
        int RunStack(int, const std::vector<uint16_t>&) override
        {
            ++stacks;
            return 2;
        }
    };
    CUnit& first = AddUnit(1, kInfantry);
    first.strength = first.baseStrength = 10;
    CUnit& second = AddUnit(2, kInfantry);
    second.strength = second.baseStrength = 9;
    std::vector<uint16_t> stack = {1, 2};
    SStackedDialog dlg(theGame);
    dlg.m_nUnit = 1;
    dlg.m_pStackList = &stack;
    dlg.m_bFromMap = 1;
    ASSERT_TRUE(dlg.Init());
    dlg.ShowUnit();
    dlg.SetText(IDC_DU_FUEL, "300");
    dlg.OnControl(IDC_DU_STACK);
    // The number is checked before the stack opens, so the refusal shows one box and the dialog
    // stays on unit 1.
    EXPECT_EQ(dlg.stacks, 0);
    EXPECT_EQ(dlg.m_nUnit, 1);
    EXPECT_EQ(ui.boxes.size(), 1u);
    dlg.SetText(IDC_DU_FUEL, "20");
    dlg.SetText(IDC_DU_STRENGTH, "7");
    dlg.OnControl(IDC_DU_STACK);
    EXPECT_EQ(dlg.stacks, 1);
    EXPECT_EQ(dlg.m_nUnit, 2);
    EXPECT_EQ(first.strength, 7);
    EXPECT_EQ(first.fuel, 20);
    // The dialog has been filled with unit 2. Its own strength 9 must appear and stay in its
    // record, not the 7 typed for unit 1.
    EXPECT_EQ(dlg.Text(IDC_DU_STRENGTH), "9");
    EXPECT_EQ(second.strength, 9);
}

// "E&quip." and "&Transp" open the equipment picker: cancelled (it returns the unit's own code),
// the unit keeps its supplies and moves and the game is not marked.
TEST_F(UnitPages, ACancelledPickerOfTheUnitDialogChangesNothing)
{
    // The equipment offers more fuel, ammo and movement than the unit has left, so an unwanted
    // refit or resupply would be visible in the numbers.
    theFileEQP.entries[kInfantry].Fuel = 50;
    theFileEQP.entries[kInfantry].Ammo = 10;
    theFileEQP.entries[kInfantry].MovRange = 3;
    CUnit& u = AddUnit(1, kInfantry);
    u.transportCode = kRailGun;
    u.fuel = 3;
    u.ammo = 1;
    u.movesLeft = 0;
    // The picker is reached through a global link. It is kept here and restored at the end, so
    // that other tests do not get the replacement.
    const auto prevAsk = EditorLinks().askUnitEquipment;
    EditorLinks().askUnitEquipment = [](int code, CUnit*, int, wxWindow*) { return code; };
    CDlgUnitData dlg(theGame);
    dlg.m_nUnit = 1;
    ASSERT_TRUE(dlg.Init());
    dlg.ShowUnit();
    // Cleared after the dialog is filled, so that only the picker buttons are judged.
    theGame.modified = 0;
    for (int id : {IDC_DU_PICK_EQP, IDC_DU_PICK_TRANSPORT}) {
        dlg.OnControl(id);
        EXPECT_EQ(u.fuel, 3) << id;
        EXPECT_EQ(u.ammo, 1) << id;
        EXPECT_EQ(u.movesLeft, 0) << id;
        EXPECT_FALSE(theGame.modified) << id;
    }
    EditorLinks().askUnitEquipment = prevAsk;
}

TEST_F(UnitPages, ReinforcementTurnZeroDeploysOnlyAUnitWithAPosition)
{
    struct Case {
        int x, y, deploy, expected;
    } cases[] = {{0, 0, kDeployHQ, kDeployHQ}, {5, 7, kDeployHQ, kDeployDeployed}};
    // Each case sets the unit up again under number 1 with a reinforcement turn of 4. Entering 0
    // makes it available at once: at 5,7 it becomes deployed, while at 0,0 it has no hex to stand
    // on and remains in the HQ.
    for (const Case& c : cases) {
        CUnit& u = AddUnit(1, kInfantry, c.deploy);
        u.reinfTurn = 4;
        u.x = int16_t(c.x);
        u.y = int16_t(c.y);
        CDlgUnitData dlg(theGame);
        dlg.m_nUnit = 1;
        ASSERT_TRUE(dlg.Init());
        dlg.SetText(IDC_DU_REINFORCE, "0");
        ASSERT_TRUE(dlg.OnSave());
        EXPECT_EQ(u.reinfTurn, 0);
        EXPECT_EQ(u.deploy, c.expected) << c.x << "," << c.y;
    }
}

TEST_F(UnitPages, UnitDialogWithoutAnEquipmentFileShowsNothing)
{
    AddUnit(1, kInfantry);
    // The equipment is released before Init, which then has to refuse and say why before anything
    // reads an equipment entry.
    theFileEQP.FreeEqps();
    CDlgUnitData dlg(theGame);
    dlg.m_nUnit = 1;
    EXPECT_FALSE(dlg.Init());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_STREQ(ui.boxes[0].text.GetString(), "\nCannot show unit details if no efile is loaded\n");
}

TEST_F(UnitPages, TheLastOfThreeMovedUpTwiceComesFirst)
{
    for (int i = 1; i <= 3; ++i)
        AddUnit(i, kInfantry).experience = uint16_t(100 * i);
    CStackData stack(theGame);
    stack.m_currentUnit = 1;
    stack.m_list = {1, 2, 3};
    stack.m_hasList = TRUE;
    ASSERT_TRUE(stack.Open());
    EXPECT_EQ(stack.Value(IDC_SK_LIST), 2);
    stack.MoveDown();
    EXPECT_EQ(Unit(3).experience, 300) << "the bottom entry does not move down";
    // The experience values follow the exchanges: 100, 300, 200 after the first move and 300, 100,
    // 200 after the second.
    stack.MoveUp();
    stack.MoveUp();
    EXPECT_EQ(Unit(1).experience, 300);
    EXPECT_EQ(Unit(2).experience, 100);
    EXPECT_EQ(Unit(3).experience, 200);
    // The records change places but each number stays with its place; unitNumber must equal the
    // index again after an exchange.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Unit(i).unitNumber, i);
    EXPECT_EQ(stack.Value(IDC_SK_LIST), 0);
    stack.MoveUp();
    EXPECT_EQ(Unit(1).experience, 300) << "the top entry does not move up";
    EXPECT_TRUE(theGame.modified);
}

TEST_F(UnitPages, TwoExchangedCarriersKeepTheirHangarUnits)
{
    AddUnit(1, kCarrier);
    AddUnit(2, kCarrier);
    AddUnit(3, kNavalFighter).carrierLink = 1;
    AddUnit(4, kNavalFighter).carrierLink = 2;
    AddUnit(5, kNavalFighter).carrierLink = 2;
    AddUnit(6, kInfantry);
    RebuildAllHangars(theGame);
    CStackData stack(theGame);
    stack.m_list = {1, 2};
    stack.m_hasList = TRUE;
    ASSERT_TRUE(stack.Open());
    // The last entry is selected on opening, so this exchanges records 1 and 2. The carrier with
    // two planes becomes unit 1, and every plane's link has to change with its carrier.
    stack.MoveUp();
    EXPECT_EQ(Unit(1).hangarCount, 2);
    EXPECT_EQ(Unit(3).carrierLink, 2);
    EXPECT_EQ(Unit(4).carrierLink, 1);
    EXPECT_EQ(Unit(5).carrierLink, 1);
    // A carrier exchanged with a plain unit takes its units along.
    stack.m_list = {2, 6};
    stack.FillList(1);
    stack.MoveUp();
    EXPECT_EQ(Unit(6).eqpCode, kCarrier);
    // The plane named carrier 2 after the first exchange; that carrier is now record 6.
    EXPECT_EQ(Unit(3).carrierLink, 6);
}

// A unit that follows another by its number still follows it after the stack moves it, and a
// unit moved past a carrier keeps its place in the carrier's hangar.
TEST_F(UnitPages, AMovedUnitTakesItsFollowersAndHangarSlotAlong)
{
    AddUnit(1, kInfantry).experience = 100;
    AddUnit(2, kNavalFighter).carrierLink = 4;
    AddUnit(3, kInfantry).aiFollowUnit = 1;
    AddUnit(4, kCarrier);
    RebuildAllHangars(theGame);
    ASSERT_EQ(Unit(4).hangar[0], 2);
    CStackData stack(theGame);
    stack.m_currentUnit = 1;
    stack.m_list = {1, 2};
    stack.m_hasList = TRUE;
    ASSERT_TRUE(stack.Open());
    ASSERT_EQ(stack.Value(IDC_SK_LIST), 1); // the fighter, shown last
    // Exchanges records 1 and 2. The infantry becomes 2, so its follower must name 2, and the
    // fighter becomes 1, so the slot of carrier 4 must name 1.
    stack.MoveUp();
    ASSERT_EQ(Unit(2).experience, 100);
    EXPECT_EQ(Unit(3).aiFollowUnit, 2);
    EXPECT_EQ(Unit(1).carrierLink, 4);
    EXPECT_EQ(Unit(4).hangar[0], 1);
}

TEST_F(UnitPages, LaunchingTheOnlyUnitEmptiesTheListAndTheHangars)
{
    CUnit& carrier = AddUnit(1, kCarrier);
    CUnit& plane = AddUnit(2, kNavalFighter);
    plane.carrierLink = 1;
    plane.flagsB |= kUnitB_InHangar;
    RebuildAllHangars(theGame);
    ASSERT_EQ(carrier.hangarCount, 1);
    CStackData stack(theGame);
    stack.m_currentUnit = 2;
    stack.m_list = {2};
    stack.m_hasList = TRUE;
    // Naming a carrier turns the dialog into a view of its hangars, with its own caption and the
    // launch button.
    stack.m_carrier = 1;
    ASSERT_TRUE(stack.Open());
    EXPECT_EQ(stack.m_caption.Find("1 units in hangars of U:001 P1  "), 0) << stack.m_caption;
    EXPECT_TRUE(stack.Ctrl(IDC_SK_LAUNCH).shown);
    stack.MoveUp(); // no moves in a hangar
    // Launching has to undo the link from both ends, the plane's link and flag as well as the
    // carrier's slot and count, and also take the unit off the list.
    stack.Launch();
    EXPECT_TRUE(stack.m_list.empty());
    EXPECT_TRUE(stack.Ctrl(IDC_SK_LIST).items.empty());
    EXPECT_EQ(plane.carrierLink, 0);
    EXPECT_FALSE(plane.flagsB & kUnitB_InHangar);
    EXPECT_EQ(carrier.hangarCount, 0);
    EXPECT_EQ(carrier.hangar[0], 0);
}

TEST_F(UnitPages, StackPanelTexts)
{
    theFileEQP.entries[kInfantry].Ammo = 5;
    CUnit& u = AddUnit(1, kInfantry);
    u.baseStrength = 20;
    u.strength = 15;
    // More than the equipment's 5, so the panel must show the 5 and not the stored 9.
    u.ammo = 9;
    CStackData stack(theGame);
    stack.m_list = {1};
    stack.m_hasList = TRUE;
    ASSERT_TRUE(stack.Open());
    EXPECT_EQ(stack.Text(IDC_SK_STRENGTH), "15 / 20");
    EXPECT_EQ(stack.Text(IDC_SK_AMMO), "5");
    EXPECT_EQ(stack.Text(IDC_SK_FUEL), "-");
    u.strength = 20;
    // The record was changed directly, so the panel has to be drawn again. At full strength it
    // shows a single number instead of "20 / 20".
    stack.ShowSelected();
    EXPECT_EQ(stack.Text(IDC_SK_STRENGTH), "20");

    CStackData empty(theGame);
    // Without a list there is nothing to show: Open returns false and says so in a box.
    EXPECT_FALSE(empty.Open());
    EXPECT_STREQ(ui.boxes.back().text.GetString(), "\nNo units are stacked\n");
}

TEST(CarrierLinks, ReplaceNeedsBothNumbers)
{
    CGameUnits units;
    // The test works on units of its own and so needs neither the fixture nor theGame.
    units.UseOwnUnits();
    units.unitCount = 3;
    units.units[2].carrierLink = 1;
    units.units[3].carrierLink = 1;
    // With 0 as the new number the call does nothing, so it cannot be used to release the units of
    // a carrier.
    ReplaceCarrierLinks(units, 1, 0);
    EXPECT_EQ(units.units[2].carrierLink, 1);
    ReplaceCarrierLinks(units, 1, 3);
    EXPECT_EQ(units.units[2].carrierLink, 3);
    EXPECT_EQ(units.units[3].carrierLink, 3);
}

namespace {
int CancelledPicker(int code, CUnit*, int, wxWindow*)
{
    return code; // closed without a choice: the unit's own code back
}
} // namespace

// A picker of the unit dialog closed without a choice leaves the unit as it was: no refit, no
// resupply, no mark.
TEST_F(UnitPages, UnitDialogPickersCancelledChangeNothing)
{
    CUnit& u = AddUnit(1, kInfantry);
    u.fuel = 3;
    u.ammo = 1;
    u.movesLeft = 0;
    // Installs the replacement and returns the former picker in one step; it has to be put back at
    // the end because the link is global.
    const auto old = std::exchange(EditorLinks().askUnitEquipment, &CancelledPicker);
    CDlgUnitData dlg(theGame);
    dlg.m_nUnit = 1;
    ASSERT_TRUE(dlg.Init());
    dlg.ShowUnit();
    for (int id : {IDC_DU_PICK_EQP, IDC_DU_PICK_TRANSPORT}) {
        dlg.OnControl(id);
        EXPECT_EQ(u.fuel, 3) << id;
        EXPECT_EQ(u.ammo, 1) << id;
        EXPECT_EQ(u.movesLeft, 0) << id;
        // The mark is not cleared after the dialog is filled here, so this also shows that opening
        // and showing a unit does not mark the game.
        EXPECT_FALSE(theGame.modified) << id;
    }
    EditorLinks().askUnitEquipment = old;
}
