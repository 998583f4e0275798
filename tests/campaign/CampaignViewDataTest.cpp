// The campaign view's decisions on a fixture campaign: list lines as the files are, each edit
// changing exactly its bytes of the saved campaign, the campaign's own fields stored from a
// choice slot and without slots, names cut to their fields, and the slot list's edits with the
// campaign's flow kept.
#include "CampaignFixture.h"

#include "campaign/CCampViewData.h"
#include "campaign/CShowCamData.h"
#include "campaign/CampSlotList.h"
#include "core/Paths.h"
#include "core/TextFormat.h"

#include "data/FileChoice.h"
#include "data/ScnSummary.h"
#include "map/MapId.h"
#include "platform/base/FileSys.h"

#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

class CampaignView : public CampaignTest {
protected:
    void SetUp() override
    {
        CampaignTest::SetUp();
        WriteCampaign();
        view.Refill();
    }
    CCampViewData view{theCampaign};
};

} // namespace

TEST_F(CampaignView, ListsEachSlotWithTheFileFoundAndShowsItsFields)
{
    EXPECT_EQ(view.listLines,
              (std::vector<CString>{"00  alpha.xscn", "01  bravo.scn", "02  charlie", "03  delta.xsch"}));
    EXPECT_EQ(view.captions[IDC_CV_SCENARIOS_CAP], "4 scenarios");
    EXPECT_EQ(view.fileName, "alpha.xscn");
    EXPECT_EQ(view.prestigeCap, 1000);
    EXPECT_EQ(view.outcome[1].prestige, -10);
    EXPECT_EQ(view.outcome[3].next, 255);
    EXPECT_EQ(view.options[2], 1); // bit 1: "Disable auto-refit"
    EXPECT_EQ(view.hqFace, 2);
    EXPECT_EQ(view.flagSel, 3);
    EXPECT_EQ(view.aiSel, 1);
    EXPECT_TRUE(view.IsEnabled(IDC_CV_PLAYER_PRESTIGE));
    view.OnSlotSelected(1);
    EXPECT_FALSE(view.IsEnabled(IDC_CV_PLAYER_PRESTIGE));
    EXPECT_EQ(view.dateText, "SCN not found");
    // A choice slot hides what a scenario slot has and keeps the campaign's AI version.
    view.OnSlotSelected(3);
    EXPECT_EQ(view.captions[IDC_CV_FILE_CAP], "Choice File");
    EXPECT_EQ(view.captions[IDC_CV_SCN_TITLE], "Choice scenario");
    EXPECT_TRUE(view.IsShown(IDC_CV_EDIT_CHOICE));
    EXPECT_FALSE(view.IsShown(IDC_CV_CAP));
    EXPECT_FALSE(view.IsShown(kCampOutcomeIds[0].next));
    EXPECT_EQ(view.aiSel, 1);
    EXPECT_EQ(view.slotText, "txt");
}

TEST_F(CampaignView, EachEditChangesExactlyItsBytesOfTheSavedCampaign)
{
    struct Case {
        const char* what;
        int slot;
        std::function<void(CCampViewData&)> edit;
        size_t first, last; // the file bytes the edit may change
    };
    const Case cases[] = {
        {"award cap", 0, [](CCampViewData& v) { v.prestigeCap = 0x1234; }, SlotByte(0, 0), SlotByte(0, 1)},
        {"start AI prestige", 1, [](CCampViewData& v) { v.aiPrestige = 7; }, SlotByte(1, 4), SlotByte(1, 5)},
        {"player prestige", 0, [](CCampViewData& v) { v.playerPrestige = 65535; }, SlotByte(0, 6),
         SlotByte(0, 7)},
        {"slot text", 2, [](CCampViewData& v) { v.slotText = "brief"; }, SlotByte(2, 68), SlotByte(2, 87)},
        {"slot music", 0, [](CCampViewData& v) { v.slotMusic = "m2"; }, SlotByte(0, 48), SlotByte(0, 67)},
        {"TV award", 0, [](CCampViewData& v) { v.outcome[2].prestige = -300; }, SlotByte(0, 88 + 164),
         SlotByte(0, 89 + 164)},
        {"Lose video after", 1, [](CCampViewData& v) { v.outcome[3].videoAfter = "after"; },
         SlotByte(1, 150 + 246), SlotByte(1, 169 + 246)},
        {"V next", 0, [](CCampViewData& v) { v.outcome[1].next = 3; }, SlotByte(0, 446), SlotByte(0, 447)},
        {"BV if not played", 0, [](CCampViewData& v) { v.outcome[0].ifNotPlayed = 2; }, SlotByte(0, 418),
         SlotByte(0, 419)},
        {"Lose goto", 0, [](CCampViewData& v) { v.outcome[3].gotoSlot = 1; }, SlotByte(0, 510),
         SlotByte(0, 511)},
        {"Don't score", 0, [](CCampViewData& v) { v.options[1] = 1; }, SlotByte(0, 541), SlotByte(0, 541)},
        {"auto-refit cleared", 2, [](CCampViewData& v) { v.options[2] = 0; }, SlotByte(2, 540),
         SlotByte(2, 540)},
        {"AI carried cap", 0, [](CCampViewData& v) { v.aiPrestigeCap = 9; }, SlotByte(0, 564),
         SlotByte(0, 565)},
        {"HQ face", 0, [](CCampViewData& v) { v.hqFace = 16; }, SlotByte(0, 566), SlotByte(0, 566)},
        {"start prestige", 0, [](CCampViewData& v) { v.startPrestige = 1; }, 4, 5},
        {"defeat video", 0, [](CCampViewData& v) { v.defeatVideo = "gone"; }, 26, 45},
        {"flag", 0, [](CCampViewData& v) { v.flagSel = 5; }, 63744, 63744},
        {"AI version", 0, [](CCampViewData& v) { v.aiSel = 3; }, 63745, 63745},
        // The campaign's own fields are stored while a choice slot is shown.
        {"start prestige from a choice slot", 3, [](CCampViewData& v) { v.startPrestige = 2; }, 4, 5},
        {"choice slot's video", 3, [](CCampViewData& v) { v.slotVideo = "cv"; }, SlotByte(3, 28),
         SlotByte(3, 47)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteCampaign();
        view.selected = c.slot;
        view.Refill();
        const std::string before = SavedBytes();
        theCampaign.modified = 0;
        c.edit(view);
        view.OnFieldChanged();
        EXPECT_EQ(theCampaign.modified, 1);
        const std::vector<size_t> diff = Diff(before, SavedBytes());
        ASSERT_FALSE(diff.empty());
        for (size_t at : diff) {
            EXPECT_GE(at, c.first);
            EXPECT_LE(at, c.last);
        }
        // Shown again from the campaign, the member keeps the value stored.
        view.ShowSlot();
    }
}

TEST_F(CampaignView, DontUseCapIsStoredAtOnceAndNothingElseWithIt)
{
    const std::string before = SavedBytes();
    view.noCap = 1;
    view.prestigeCap = 5;
    view.OnFieldChanged();
    EXPECT_EQ(theCampaign.scenario[0].capDisabled, 1);
    EXPECT_EQ(theCampaign.scenario[0].prestigeCap, 1000);
    EXPECT_EQ(Diff(before, SavedBytes()), (std::vector<size_t>{SlotByte(0, 2)}));
    view.OnFieldChanged();
    EXPECT_EQ(theCampaign.scenario[0].prestigeCap, 5);
}

TEST_F(CampaignView, CampaignWithoutSlotsStoresItsOwnFields)
{
    theCampaign.scenarioCount = 0;
    view.Refill();
    EXPECT_TRUE(view.listLines.empty());
    view.victoryVideo = "triumph";
    view.OnFieldChanged();
    EXPECT_STREQ(theCampaign.victoryMovie, "triumph");
    EXPECT_EQ(theCampaign.modified, 1);
}

// Names that fill their whole 20-byte field (another tool wrote them without a closing zero)
// are shown cut to the edits' 19 characters: storing them back, whole or cut, is no edit. The
// campaign stays unmodified and keeps every 20th character; a real edit is still stored.
TEST_F(CampaignView, NamesFillingTheirFieldAreNoEditWhenShownCut)
{
    const char full[] = "ABCDEFGHIJKLMNOPQRST"; // 20 characters, no zero after them
    SCamScenario& e = theCampaign.scenario[0];
    char* fields[] = {theCampaign.victoryMovie, theCampaign.defeatMovie, theCampaign.introName, e.text, e.video,
                      e.music, e.outcome[0].video, e.outcome[1].music, e.outcome[2].text, e.outcome[3].videoAfter};
    for (char* f : fields)
        std::memcpy(f, full, 20);
    view.selected = 0;
    view.Refill();
    const std::string before = SavedBytes();
    for (bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut by the edits" : "as read");
        if (cut) {
            for (CString* m : {&view.victoryVideo, &view.defeatVideo, &view.introName, &view.slotText,
                               &view.slotVideo, &view.slotMusic, &view.outcome[0].video, &view.outcome[1].music,
                               &view.outcome[2].text, &view.outcome[3].videoAfter})
                *m = m->Left(19);
        }
        theCampaign.modified = 0;
        EXPECT_FALSE(view.StoreSlot());
        view.OnSlotSelected(1);
        view.OnSlotSelected(0);
        EXPECT_EQ(theCampaign.modified, 0);
        EXPECT_EQ(SavedBytes(), before);
    }
    view.slotText = "brief";
    view.OnFieldChanged();
    EXPECT_EQ(theCampaign.modified, 1);
    EXPECT_STREQ(e.text, "brief");
    EXPECT_EQ(FieldText(e.video, sizeof e.video), full);
}

// A slot keeps its scenario's bare name in a field of 20 bytes: a typed name that does not fit
// is refused with a box naming the limit (the slot keeps its scenario, the view shows it
// again), never cut to a name of a scenario that does not exist. 19 characters are taken whole.
TEST_F(CampaignView, ScenarioNameThatDoesNotFitIsRefusedAndExtensionsAloneChangeNothing)
{
    theCampaign.modified = 0;
    view.fileName = "ALPHA.scn";
    view.OnScenarioNameChanged();
    EXPECT_EQ(theCampaign.modified, 0);
    view.fileName = "a_name_much_longer_than_nineteen.xscn";
    view.OnScenarioNameChanged();
    EXPECT_STREQ(theCampaign.scenario[0].name, "alpha");
    EXPECT_EQ(theCampaign.modified, 0);
    EXPECT_EQ(view.fileName, "alpha.xscn");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("a_name_much_longer_than_nineteen"), -1) << ui.boxes[0].text.GetString();
    EXPECT_NE(ui.boxes[0].text.Find("19"), -1) << ui.boxes[0].text.GetString();
    view.fileName = "name_of_nineteen_ch.xscn";
    view.OnScenarioNameChanged();
    EXPECT_STREQ(theCampaign.scenario[0].name, "name_of_nineteen_ch");
    EXPECT_EQ(theCampaign.modified, 1);
    // A typed folder never reaches the campaign, nor is the name cut down to its last part:
    // it is refused and the slot keeps its name.
    const CString line = view.listLines[0];
    view.fileName = "../../evil.xscn";
    view.OnScenarioNameChanged();
    EXPECT_STREQ(theCampaign.scenario[0].name, "name_of_nineteen_ch");
    EXPECT_EQ(view.listLines[0], line);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, "../../evil.xscn is not a plain file name: it names no file here");
}

// The campaign's intro text is kept by its bare name in a field of 20 bytes and read from the
// campaign's folder: a picked text whose name does not fit is refused with a box naming the limit,
// one of another folder with a box naming the folder; the campaign keeps its intro.
TEST_F(CampaignView, AnIntroTextWhoseNameDoesNotFitIsRefused)
{
    theCampaign.modified = 0;
    ui.pickAnswers = {dir / "SCENARIO/a_name_much_longer_than_nineteen.txt", dir / "SCENARIO/intro_of_nineteen_c.txt"};
    view.OnPickIntroText();
    EXPECT_STREQ(theCampaign.introName, "intro");
    EXPECT_EQ(theCampaign.modified, 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("a_name_much_longer_than_nineteen"), -1) << ui.boxes[0].text.GetString();
    EXPECT_NE(ui.boxes[0].text.Find("19"), -1) << ui.boxes[0].text.GetString();
    view.OnPickIntroText();
    EXPECT_STREQ(theCampaign.introName, "intro_of_nineteen_c");
    EXPECT_EQ(theCampaign.modified, 1);

    // Taken as a bare name, a text of another folder would be looked for in the campaign's folder.
    ui.boxes.clear();
    ui.pickAnswers = {dir / "elsewhere/prologue.txt"};
    view.OnPickIntroText();
    EXPECT_STREQ(theCampaign.introName, "intro_of_nineteen_c");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("campaign's folder"), -1) << ui.boxes[0].text.GetString();
}

TEST_F(CampaignView, ClearCampaignEmptiesTheViewAndTheCampaign)
{
    view.OnClearCampaign();
    EXPECT_EQ(theCampaign.loaded, 0);
    EXPECT_EQ(theCampaign.scenarioCount, 0);
    EXPECT_TRUE(view.listLines.empty());
    EXPECT_EQ(view.captions[IDC_CV_SCENARIOS_CAP], "No data");
    view.Refill();
    EXPECT_EQ(view.status0, "No campaign load");
}

// --- the slot list's edits ---

namespace {

// A linear campaign of n slots: i leads to i + 1 on every outcome but Lose (255), the last wins.
void Linear(FileCAM& c, int n)
{
    c.Reset();
    c.scenarioCount = static_cast<uint16_t>(n);
    for (int i = 0; i < n; ++i) {
        SCamScenario& e = c.scenario[i];
        std::snprintf(e.name, sizeof e.name, "s%d", i);
        for (int k = 0; k < 3; ++k)
            e.branch[k].next = static_cast<uint16_t>(i + 1 == n ? 254 : i + 1);
        e.branch[3].next = 255;
    }
}

} // namespace

TEST_F(CampaignView, AppendStopsAt99SlotsWithTheMessageShowing100)
{
    Linear(theCampaign, 98);
    view.Refill();
    view.OnAddScenario();
    EXPECT_EQ(theCampaign.scenarioCount, 99);
    EXPECT_STREQ(theCampaign.scenario[98].name, "camp_98");
    EXPECT_EQ(theCampaign.scenario[98].branch[0].next, 0);
    EXPECT_EQ(view.selected, 98);
    view.OnAddChoice();
    view.OnInsertScenario();
    EXPECT_EQ(theCampaign.scenarioCount, 99);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "There are already 100 Scenarios\nNo room for more !\n");
}

TEST_F(CampaignView, AChoiceSlotIsAppendedWithItsFlagAndName)
{
    view.OnAddChoice();
    EXPECT_EQ(theCampaign.scenarioCount, 5);
    EXPECT_STREQ(theCampaign.scenario[4].name, "camp_4.xsch");
    EXPECT_TRUE(theCampaign.scenario[4].options & kCamOptChoice);
    EXPECT_EQ(view.listLines.back(), "04  camp_4.xsch");
}

TEST_F(CampaignView, InsertBeforeTheFirstSlotOfALinearCampaign)
{
    Linear(theCampaign, 4);
    theCampaign.scenario[2].branch[1].alternative = 3; // "Goto" 3
    theCampaign.scenario[2].branch[1].ifNotPlayed = 0;
    view.selected = 0;
    view.Refill();
    view.OnInsertScenario();
    ASSERT_EQ(theCampaign.scenarioCount, 5);
    EXPECT_STREQ(theCampaign.scenario[0].name, "camp_4");
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(theCampaign.scenario[0].branch[k].next, 1);
    EXPECT_STREQ(theCampaign.scenario[1].name, "s0");
    EXPECT_EQ(theCampaign.scenario[1].branch[0].next, 2);
    EXPECT_EQ(theCampaign.scenario[4].branch[0].next, 254);
    EXPECT_EQ(theCampaign.scenario[4].branch[3].next, 255);
    EXPECT_EQ(theCampaign.scenario[3].branch[1].alternative, 4);
    EXPECT_EQ(theCampaign.scenario[3].branch[1].ifNotPlayed, 0);
    EXPECT_EQ(view.selected, 0);
}

TEST_F(CampaignView, GotoFollowsItsScenarioOverAnInsertAt1)
{
    Linear(theCampaign, 5);
    theCampaign.scenario[0].branch[2].alternative = 3;
    theCampaign.scenario[0].branch[2].ifNotPlayed = 1;
    ASSERT_TRUE(CampInsertSlot(theCampaign, 1, "x"));
    EXPECT_EQ(theCampaign.scenario[0].branch[2].alternative, 4);
    // Equal to the insertion point: it names a scenario, which is now one further down.
    EXPECT_EQ(theCampaign.scenario[0].branch[2].ifNotPlayed, 2);
}

TEST_F(CampaignView, DeletingASlotRedirectsAndRenumbersItsLinks)
{
    // A slot whose own BV link is 254: what led to it on BV now wins.
    Linear(theCampaign, 3);
    theCampaign.scenario[1].branch[0].next = 254;
    ASSERT_TRUE(CampDeleteSlot(theCampaign, 1));
    EXPECT_EQ(theCampaign.scenario[0].branch[0].next, 254);
    EXPECT_EQ(theCampaign.scenario[0].branch[1].next, 1); // to the old 2, now 1
    EXPECT_EQ(theCampaign.scenarioCount, 2);

    // 0 leads to 5 and 5 back to 1; slot 2 goes.
    Linear(theCampaign, 7);
    theCampaign.scenario[0].branch[0].next = 5;
    theCampaign.scenario[5].branch[0].next = 1;
    theCampaign.scenario[4].branch[3].alternative = 6; // "Goto" past the deleted slot
    theCampaign.scenario[4].branch[3].ifNotPlayed = 1; // and before it
    view.selected = 2;
    view.Refill();
    view.OnDeleteScenario();
    EXPECT_EQ(theCampaign.scenario[0].branch[0].next, 4);
    EXPECT_EQ(theCampaign.scenario[4].branch[0].next, 1);
    EXPECT_STREQ(theCampaign.scenario[4].name, "s5");
    EXPECT_EQ(theCampaign.scenario[3].branch[3].alternative, 5);
    EXPECT_EQ(theCampaign.scenario[3].branch[3].ifNotPlayed, 1);
    EXPECT_EQ(view.selected, 1);
    EXPECT_EQ(theCampaign.scenario[6].name[0], 0);

    // The only slot: an empty campaign.
    Linear(theCampaign, 1);
    view.selected = 0;
    view.Refill();
    view.OnDeleteScenario();
    EXPECT_EQ(theCampaign.scenarioCount, 0);
    EXPECT_EQ(view.selected, 0);
    EXPECT_TRUE(view.listLines.empty());
}

TEST_F(CampaignView, MovingUpThenDownRestoresEverySlotAndSurvivesASave)
{
    const std::string before = SavedBytes();
    view.OnSlotSelected(2);
    view.OnMoveUp();
    EXPECT_EQ(view.selected, 1);
    EXPECT_STREQ(theCampaign.scenario[1].name, "charlie");
    // The links stay with the positions.
    EXPECT_EQ(theCampaign.scenario[1].branch[0].next, 2);
    view.OnMoveDown();
    EXPECT_EQ(view.selected, 2);
    EXPECT_EQ(SavedBytes(), before);
    // Saved and reloaded, the edits of the list hold.
    view.OnAddScenario();
    ASSERT_TRUE(theCampaign.Save(theCampaign.path, TRUE));
    CString p = theCampaign.path;
    FileCAM back;
    ASSERT_TRUE(back.Load(p, TRUE));
    EXPECT_EQ(back.scenarioCount, 5);
    EXPECT_STREQ(back.scenario[4].name, "camp_4");
}

namespace {

// The fixture campaign with a fifth slot "echo", jumps that name scenarios ("If not Played",
// "Goto") and the choice file of slot 3 sending the player to bravo, charlie and echo.
class CampaignJumps : public CampaignView {
protected:
    void SetUp() override
    {
        CampaignView::SetUp();
        ASSERT_TRUE(CampAppendSlot(theCampaign, "echo", FALSE));
        theCampaign.scenario[4].branch[1].next = 254;
        SCamBranch& a = theCampaign.scenario[0].branch[1];
        a.ifNotPlayed = 2; // charlie
        a.alternative = 4; // echo
        SCamBranch& e = theCampaign.scenario[4].branch[0];
        e.ifNotPlayed = 1; // bravo
        e.alternative = 0; // alpha
        FileChoice c;
        for (uint16_t slot : {1, 2, 4}) {
            SChoice one;
            one.inUse = 1;
            one.slot = slot;
            c.AddChoice(one);
        }
        ASSERT_TRUE(c.Save(dir / "SCENARIO/delta.xsch", FALSE));
        ASSERT_TRUE(theCampaign.Save(theCampaign.path, TRUE));
        view.Refill();
    }
    CString NameAt(uint16_t slot) const
    {
        if (slot >= theCampaign.scenarioCount)
            return FormatStr("#%d", slot);
        return theCampaign.scenario[slot].name;
    }
    static std::vector<uint16_t> ChoiceJumps(const CString& path)
    {
        FileChoice c;
        EXPECT_TRUE(c.Load(path));
        std::vector<uint16_t> out;
        for (const SChoice& one : c.choices)
            out.push_back(one.slot);
        return out;
    }
};

} // namespace

TEST_F(CampaignJumps, EveryJumpLeadsToTheSameScenarioAfterInsertDeleteAndMove)
{
    struct Case {
        const char* what;
        int selected;
        void (CCampViewData::*edit)();
        // Where a jump to a deleted scenario goes: the deleted slot's own next link.
        const char* condition0;                  // slot alpha's V condition (charlie before)
        const char* goto0;                       // alpha's V "Goto" (echo before)
        const char* condition4;                  // echo's BV condition (bravo before)
        const char* goto4;                       // echo's BV "Goto" (alpha before)
        std::vector<const char*> choices;        // delta.xsch (bravo, charlie, echo before)
    };
    const Case cases[] = {
        {"insert before alpha", 0, &CCampViewData::OnInsertScenario, "charlie", "echo", "bravo", "alpha",
         {"bravo", "charlie", "echo"}},
        {"insert before charlie", 2, &CCampViewData::OnInsertScenario, "charlie", "echo", "bravo", "alpha",
         {"bravo", "charlie", "echo"}},
        // bravo comes to slot 0, which a condition cannot name: the condition is dropped.
        // echo's "Goto" alpha takes alpha's own BV link: bravo.
        {"delete alpha", 0, &CCampViewData::OnDeleteScenario, "charlie", "echo", "", "bravo",
         {"bravo", "charlie", "echo"}},
        {"delete bravo", 1, &CCampViewData::OnDeleteScenario, "charlie", "echo", "", "alpha",
         {"charlie", "charlie", "echo"}},
        {"delete echo", 4, &CCampViewData::OnDeleteScenario, "charlie", "#254", "bravo", "alpha",
         {"bravo", "charlie", "#254"}},
        {"move the choice slot up", 3, &CCampViewData::OnMoveUp, "charlie", "echo", "bravo", "alpha",
         {"bravo", "charlie", "echo"}},
        {"move alpha down", 0, &CCampViewData::OnMoveDown, "charlie", "echo", "", "alpha",
         {"bravo", "charlie", "echo"}},
        {"move echo up", 4, &CCampViewData::OnMoveUp, "charlie", "echo", "bravo", "alpha",
         {"bravo", "charlie", "echo"}},
    };
    const CString xsch = dir / "SCENARIO/delta.xsch";
    const std::string choiceBefore = tktest::ReadFileBytes(xsch.GetString());
    const std::string campBefore = tktest::ReadFileBytes(theCampaign.path.GetString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("SCENARIO/delta.xsch", choiceBefore);
        dir.Write("SCENARIO/camp.xcam", campBefore);
        CString p = theCampaign.path;
        ASSERT_TRUE(theCampaign.Load(p, TRUE));
        view.Refill();
        view.selected = c.selected;
        (view.*c.edit)();

        auto slotOf = [&](const char* name) -> int {
            for (int i = 0; i < theCampaign.scenarioCount; ++i)
                if (CString(theCampaign.scenario[i].name) == name)
                    return i;
            return -1;
        };
        const int alpha = slotOf("alpha"), echo = slotOf("echo");
        if (alpha >= 0) {
            const SCamBranch& b = theCampaign.scenario[alpha].branch[1];
            EXPECT_EQ(b.ifNotPlayed == 0 ? CString() : NameAt(b.ifNotPlayed), c.condition0);
            EXPECT_EQ(NameAt(b.alternative), c.goto0);
        }
        if (echo >= 0) {
            const SCamBranch& b = theCampaign.scenario[echo].branch[0];
            EXPECT_EQ(b.ifNotPlayed == 0 ? CString() : NameAt(b.ifNotPlayed), c.condition4);
            EXPECT_EQ(NameAt(b.alternative), c.goto4);
        }
        // The choice file is written with the campaign, not before.
        EXPECT_EQ(tktest::ReadFileBytes(xsch.GetString()), choiceBefore);
        ASSERT_TRUE(theCampaign.Save(theCampaign.path, TRUE));
        std::vector<CString> jumps;
        for (uint16_t j : ChoiceJumps(xsch))
            jumps.push_back(NameAt(j));
        EXPECT_EQ(jumps, std::vector<CString>(c.choices.begin(), c.choices.end()));
        EXPECT_TRUE(theCampaign.pendingChoices.empty());
    }
}

TEST_F(CampaignJumps, TheChoiceEditorIsGivenTheRenumberedChoicesBeforeTheSave)
{
    struct Uninstall {
        ~Uninstall() { CCampViewData::InstallChoiceEditor(nullptr); }
    } uninstall;
    std::vector<uint16_t> shown;
    CCampViewData::InstallChoiceEditor([&](FileChoice& c, int) {
        for (const SChoice& one : c.choices)
            shown.push_back(one.slot);
        EXPECT_EQ(c.modified, 1);
    });
    view.selected = 0;
    view.OnDeleteScenario(); // alpha
    view.OnSlotSelected(2);  // delta.xsch, now slot 2
    view.OnEditChoice();
    EXPECT_EQ(shown, (std::vector<uint16_t>{0, 1, 3}));
}

TEST_F(CampaignView, DetailsShowTheProtosOfTheSlotAsEditedNotAsSaved)
{
    struct Uninstall {
        ~Uninstall() { CShowCamData::InstallProtoList(nullptr); }
    } uninstall;
    std::vector<CString> captions;
    CShowCamData::InstallProtoList([&](ScnSummary&, const CString& first, const CString& second) {
        captions = {first, second};
    });
    // bravo moved to slot 0 and not saved: the details show it first.
    view.OnSlotSelected(1);
    view.OnMoveUp();
    CShowCamData d;
    d.campaign = &theCampaign;
    ASSERT_TRUE(d.OnInitDialog());
    d.highlighted = 0;
    ui.boxes.clear();
    d.OnShowProtos();
    EXPECT_TRUE(ui.boxes.empty());
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_NE(captions[0].Find("(bravo.scn)"), -1) << captions[0].GetString();
    EXPECT_NE(captions[1].Find("(alpha.scn)"), -1) << captions[1].GetString();
}

// A "Goto" whose "If not Played" is 0 names no scenario (nothing is checked, nothing taken): an
// insert before the first slot leaves it at 0 instead of making every slot jump to slot 1.
TEST_F(CampaignView, AGotoWithoutConditionStaysUnsetOverAnInsertAt0)
{
    Linear(theCampaign, 3);
    theCampaign.scenario[1].branch[2].ifNotPlayed = 2;
    theCampaign.scenario[1].branch[2].alternative = 0; // a real jump to slot 0
    view.selected = 0;
    view.Refill();
    view.OnInsertScenario();
    ASSERT_EQ(theCampaign.scenarioCount, 4);
    // The jump that had a condition follows slot 0's scenario to its new place.
    EXPECT_EQ(theCampaign.scenario[2].branch[2].alternative, 1);
    // Every other "Goto" had no condition and named nothing; the new slot's too.
    std::string set;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            if (!(i == 2 && k == 2) && theCampaign.scenario[i].branch[k].alternative != 0)
                set += FormatStr(" slot %d outcome %d: %d;", i, k, theCampaign.scenario[i].branch[k].alternative)
                           .GetString();
    EXPECT_EQ(set, "");
}

// Deleting the only slot leaves a campaign without slots: nothing of the deleted slot stays in
// the view's fields (its name, numbers and option boxes).
TEST_F(CampaignView, DeletingTheOnlySlotLeavesNoneOfItsFieldsShown)
{
    theCampaign.scenarioCount = 1;
    view.selected = 0;
    view.Refill();
    ASSERT_EQ(view.fileName, "alpha.xscn");
    ASSERT_EQ(view.prestigeCap, 1000);
    view.OnDeleteScenario();
    ASSERT_EQ(theCampaign.scenarioCount, 0);
    EXPECT_TRUE(view.listLines.empty());
    EXPECT_EQ(view.fileName, "");
    EXPECT_EQ(view.prestigeCap, 0);
    EXPECT_EQ(view.slotText, "");
    EXPECT_EQ(view.options[2], 0); // "Disable auto-refit" was ticked on the deleted slot
}

// A slot names a file of the campaign's own folder. A scenario picked in another folder (the
// picker starts in the e-file's SCENARIO folder, which need not be the campaign's) would leave
// the slot naming a file that is not there: the pick is refused with a word, or the slot keeps
// its name.
TEST_F(CampaignView, AScenarioPickedOutsideTheCampaignFolderIsNotTakenSilently)
{
    dir.Write("elsewhere/zulu.xscn", std::string(900, '\0'));
    view.selected = 0;
    view.Refill();
    ui.boxes.clear();
    ui.pickAnswers = {dir / "elsewhere/zulu.xscn"};
    view.OnPickScenarioFile();
    const bool renamed = std::string(theCampaign.scenario[0].name) == "zulu";
    EXPECT_FALSE(renamed && ui.boxes.empty()) << "slot 0 now names " << theCampaign.Folder().GetString()
                                              << "zulu.xscn, which does not exist";
    // The picker starts in the campaign's folder, and a scenario picked there is taken.
    ASSERT_FALSE(ui.filePicks.empty());
    EXPECT_TRUE(plat::SamePath(SplitPath(ui.filePicks.back().path, 0).GetString(), theCampaign.Folder().GetString()))
        << ui.filePicks.back().path.GetString();
    const CString yankee = theCampaign.Folder() + "yankee.xscn";
    std::ofstream(yankee.GetString(), std::ios::binary) << std::string(900, '\0');
    ui.pickAnswers = {yankee};
    view.OnPickScenarioFile();
    EXPECT_STREQ(theCampaign.scenario[0].name, "yankee");
}

// The choice editor saved the file under another name: the slot follows it only when the slot can
// name that very file (a plain name of the campaign folder that fits the slot's 20 bytes);
// otherwise the user is told and the slot keeps its file.
TEST_F(CampaignView, AChoiceFileSavedUnderANameTheSlotCannotHoldIsNotCut)
{
    struct Uninstall {
        ~Uninstall() { CCampViewData::InstallChoiceEditor(nullptr); }
    } uninstall;
    const CString folder = theCampaign.Folder();
    const CString cases[] = {
        folder + "a_very_long_choice_name.xsch", // 23 characters before the extension
        dir / "elsewhere/echo.xsch",
    };
    for (const CString& savedAs : cases) {
        WriteCampaign();
        view.Refill();
        view.OnSlotSelected(3); // delta.xsch
        CCampViewData::InstallChoiceEditor([&](FileChoice& c, int) {
            c.path = savedAs; // as the editor's Save leaves it
            c.modified = 0;
        });
        ui.boxes.clear();
        view.OnEditChoice();
        const CString stored = FieldText(theCampaign.scenario[3].name, sizeof theCampaign.scenario[3].name);
        const CString named = folder + StoredBaseName(stored) + ".xsch";
        const bool namesTheSavedFile = named == savedAs;
        const bool keptAndTold = named == folder + "delta.xsch" && !ui.boxes.empty();
        EXPECT_TRUE(namesTheSavedFile || keptAndTold)
            << savedAs.GetString() << ": the slot now names " << named.GetString();
    }
}

// A scenario name typed as the slot stores it (no extension), or with another extension than
// the file on disk, names the scenario that is there: the slot shows it with the file found, its
// date and title are read, and a double click opens it instead of reporting it missing.
TEST_F(CampaignView, ATypedScenarioNameShowsTheFileFoundLikeTheList)
{
    const char* typed[] = {"alpha", "alpha.scn"};
    for (const char* name : typed) {
        WriteCampaign();
        view.Refill();
        view.OnSlotSelected(2); // charlie: no file
        view.fileName = name;
        view.OnScenarioNameChanged();
        ASSERT_STREQ(theCampaign.scenario[2].name, "alpha");
        EXPECT_EQ(view.listLines[2], "02  alpha.xscn") << name;
        EXPECT_EQ(view.fileName, "alpha.xscn") << name;
        EXPECT_NE(view.dateText, "SCN not found") << name;
    }
}

// The "..." pickers of a slot's text, video and music: the slot keeps each name in 20 bytes and
// finds a text in the campaign's folder, a video or music in the game's SMACK and SOUND folders. A
// picked file the slot cannot name (a name past 19 characters, a file of another folder) is not
// taken silently as another name; one it can name is taken by its bare name.
TEST_F(CampaignView, APickedFileTheSlotCannotNameIsNotTakenSilently)
{
    struct Case {
        int button;
        std::string picked;
        char* field;
        const char* before;
        const char* taken; // nullptr: refused with a box, the field keeps `before`
    };
    SCamScenario& e = theCampaign.scenario[0];
    const Case cases[] = {
        {IDC_CV_TEXT_PICK, "SCENARIO/a_brief_text_of_twenty_six.txt", e.text, "txt", nullptr},
        {IDC_CV_VIDEO_PICK, "SMACK/an_opening_video_named_long.avi", e.video, "vid", nullptr},
        {kCampOutcomeIds[1].musicPick, "SOUND/victory_music_with_long_name.mp3", e.outcome[1].music, "", nullptr},
        {IDC_CV_TEXT_PICK, "elsewhere/brief.txt", e.text, "txt", nullptr},
        // The game plays a video or music by its bare name from its own SMACK and SOUND folders.
        {IDC_CV_VIDEO_PICK, "elsewhere/opening.avi", e.video, "vid", nullptr},
        {IDC_CV_MUSIC_PICK, "elsewhere/anthem.mp3", e.music, "mus", nullptr},
        {kCampOutcomeIds[0].videoPick, "elsewhere/triumph.avi", e.outcome[0].video, "ov", nullptr},
        // Names the slot can hold, where they are looked for.
        {IDC_CV_TEXT_PICK, "SCENARIO/brief.txt", e.text, "txt", "brief"},
        {IDC_CV_VIDEO_PICK, "SMACK/opening.avi", e.video, "vid", "opening"},
        {IDC_CV_MUSIC_PICK, "SOUND/anthem.mp3", e.music, "mus", "anthem"},
    };
    for (const Case& c : cases) {
        WriteCampaign();
        view.Refill();
        view.OnSlotSelected(0);
        dir.Write(c.picked.c_str(), "x\n");
        ui.boxes.clear();
        ui.pickAnswers = {dir / c.picked.c_str()};
        view.OnPickFile(c.button);
        const std::string now(c.field, strnlen(c.field, 20));
        if (c.taken) {
            EXPECT_EQ(now, c.taken) << c.picked;
            EXPECT_TRUE(ui.boxes.empty()) << c.picked << ": " << ui.boxes.front().text.GetString();
        } else {
            EXPECT_FALSE(now != c.before && ui.boxes.empty())
                << c.picked << ": the slot now names \"" << now << "\", which is not the file picked";
            EXPECT_FALSE(now == c.before && ui.boxes.empty()) << c.picked << ": refused without a word";
        }
    }
}

// A choice slot shows the HQ core face and "Set core units to same player's main country" like a
// scenario slot: they show what the slot holds, and a change made there is stored.
TEST_F(CampaignView, AChoiceSlotShowsAndStoresItsHqFaceAndCountryBox)
{
    theCampaign.scenario[3].options |= 1u << 9; // "Set core units to same player's main country"
    view.OnSlotSelected(3);                     // delta.xsch, HQ face byte 2
    ASSERT_TRUE(view.IsChoiceSlot());
    ASSERT_TRUE(view.IsShown(IDC_CV_HQ_FACE) && view.IsEnabled(IDC_CV_HQ_FACE));
    EXPECT_EQ(view.hqFace, 2);
    EXPECT_EQ(view.options[8], 1);
    view.hqFace = 5;
    view.options[8] = 0;
    view.OnFieldChanged();
    EXPECT_EQ(theCampaign.scenario[3].hqCoreFace, 5) << "the face chosen was dropped";
    EXPECT_EQ(theCampaign.scenario[3].options & (1u << 9), 0u) << "the box cleared was dropped";
}
