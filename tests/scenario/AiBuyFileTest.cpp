// The custom purchase list (.buy4, and the old .buy and .ai files): reading, writing, the
// player pages' lists and filters, and the questions of the dialog's buttons.
#include "SideFilesFixture.h"

#include "core/CAppState.h"
#include "data/EqpPicker.h"
#include "data/FileEQP.h"
#include "platform/base/FileSys.h"
#include "scenario/CAiBuy.h"
#include "scenario/ScenarioReport.h"

#include <algorithm>
#include <array>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct SItem {
    const char* name;
    int cls;
    int country;
    int cost12; // prestige cost / 12
    int special;
};

// Codes 1..7 of a small equipment file.
const SItem kItems[] = {
    {"", 0, 0, 0, -1},
    {"Rifle", 1, 1, 1, -1},
    {"Panzer", 2, 1, 5, -1},
    {"Guard", 1, 2, 2, kSpCantBuy},
    {"Militia", 1, 1, 3, kSpNoAiBuy},
    {"U-Boot", 16, 2, 9, -1},
    {"Truck", 8, 2, 1, -1},
    {"Stuka", 13, 3, 4, -1},
};
constexpr int kItemCount = sizeof kItems / sizeof kItems[0];

} // namespace

class AiBuyTest : public SideFilesTest {
protected:
    void SetUp() override
    {
        SideFilesTest::SetUp();
        ASSERT_TRUE(theFileEQP.SetSize(kItemCount));
        std::strcpy(theFileEQP.texts.countries[1], "Ctry1");
        std::strcpy(theFileEQP.texts.countries[2], "Ctry2");
        std::strcpy(theFileEQP.texts.countries[3], "Ctry3");
        theFileEQP.texts.countryCount = 4;
        for (int c = 0; c < kItemCount; ++c) {
            SEqp& e = theFileEQP.entries[c];
            e = SEqp();
            e.SetName(kItems[c].name);
            e.Class = static_cast<uint8_t>(kItems[c].cls);
            e.Country = static_cast<uint8_t>(kItems[c].country);
            e.Cost = static_cast<uint16_t>(kItems[c].cost12);
            e.MovMethod = 0;
            e.YearAvail = 39;
            e.MonthAvail = 1;
            e.YearExpired = 45;
            e.MonthExpired = 12;
            if (kItems[c].special >= 0)
                e.SetSpecial(kItems[c].special, TRUE);
        }
        theGame.loaded = 1;
        theGame.path = dir / "SCENARIO/alpha.xscn";
        theGame.startYear = 40;
        theGame.startMonth = 6;
        // Player 1 human (country 1), players 2 and 4 computer, player 3 not defined.
        DefinePlayer(0, 1, false);
        DefinePlayer(1, 2, true);
        DefinePlayer(3, 3, true);
    }
    void TearDown() override
    {
        theFileEQP.FreeEqps();
        SideFilesTest::TearDown();
    }
    static void DefinePlayer(int p, int country, bool ai)
    {
        theGame.player[p].country = static_cast<uint8_t>(country);
        theGame.player[p].aiPlayer = ai ? 1 : 0;
    }
    static std::string ItemLine(int code)
    {
        const SItem& it = kItems[code];
        char buf[200];
        std::snprintf(buf, sizeof buf, "%4d  '  %s  [%s  Ctry%d]  Cost: %d", code, it.name,
                      EqpClassAbbrev[it.cls], it.country, it.cost12 * 12);
        return buf;
    }
    static std::vector<uint16_t> L(std::initializer_list<uint16_t> v) { return v; }
};

TEST_F(AiBuyTest, Buy4FileReadsByItsRulesAndWritesTheExpectedTextThatReadsBackTheSame)
{
    WriteScenarioFile("alpha.buy4", CrLfLines({
                                        "'--- a hand-made list",
                                        "5", // before any "#": ignored
                                        "#0",
                                        "   1  ' Rifle",
                                        "1", // a duplicate is kept
                                        "2",
                                        "0",    // code 0
                                        "8",    // the file's item count
                                        "9000", // past the file
                                        "3",    // "Can't Buy" for a human player
                                        "4",    // "No AI buy" is fine for a human player
                                        "#4",
                                        "2", // no player selected
                                        "#9",
                                        "2",
                                        "#1",
                                        "3", // "Can't Buy" is fine for the computer
                                        "4", // "No AI buy": dropped
                                        "5", // naval: switches "Exclude naval units" off
                                        "6", // pool transport: read, never saved
                                        "$BUY_REFIT = 60",
                                        "$buy_minpres=50",
                                        "$buy_minpres=",
                                        "$buy_newair=40",
                                        "$buy_newair=",
                                        "$buy_turn=0,3",
                                        "$buy_turn=5",
                                        "$ai_class_cap=1,2",
                                        "$list=7",
                                        "#3",
                                        "7",
                                    }));
    CAiBuy buy;
    ASSERT_TRUE(buy.Init());
    EXPECT_EQ(buy.pages[0].full, L({1, 1, 2, 4}));
    EXPECT_EQ(buy.pages[1].full, L({3, 5, 6}));
    EXPECT_TRUE(buy.pages[2].full.empty());
    EXPECT_EQ(buy.pages[3].full, L({7}));
    EXPECT_FALSE(buy.pages[1].excludeNaval);
    EXPECT_TRUE(buy.pages[0].excludeNaval);
    EXPECT_EQ(buy.vars.enabled, 1);
    EXPECT_EQ(buy.vars.refitShare, 60);
    EXPECT_EQ(buy.vars.minPrestige, 0);
    EXPECT_EQ(buy.vars.newAirShare, 40);
    EXPECT_EQ(buy.vars.firstBuyTurn, 5);
    EXPECT_EQ(buy.vars.turnStep, 3);
    EXPECT_EQ(buy.vars.classCaps, "1,2");
    EXPECT_EQ(buy.inputLabel, "Existing file :  alpha.buy4");

    buy.changed = 1;
    ui.boxAnswers = {IDYES, IDYES}; // save, then accept that the pool transport is dropped
    ASSERT_TRUE(buy.SaveToFile());
    EXPECT_EQ(buy.changed, 0);
    EXPECT_EQ(buy.inputLabel, "Loaded existing file :  alpha.buy4");
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_NE(std::string(ui.boxes[1].text.GetString()).find("pool transport"), std::string::npos);
    const std::string expected = CrLfLines({
        "'---",
        "'Config purchase file for scenario: alpha.xscn",
        "",
        "'* These $Vars will apply to any AI player *",
        "",
        "$buy_ver=2",
        "$buy_turn=5,3 ",
        "$buy_minpres=0 ",
        "$buy_refit=60 ",
        "$buy_newair=40 ",
        "$buy_pick_method=0 ",
        "$buy_pick_range=0 ",
        "$ai_class_cap=1,2  ",
        "$buy_aggresive=2, 1, 9, 5 ,1, 4, 2, 3  ", // the default ends with a blank
        "$buy_defensive= ",
        "",
        "'* Custom list of items available to purchase by players *",
        "'  Only equipment code (left number) is meaningful",
        "'  Can add or remove items manually as far as each line starts with a valid equipment code",
        "'  Included 8 items by the Tesselkit",
        "",
        "#0    '  Item/s for Player1 follow...",
        ItemLine(1),
        ItemLine(1),
        ItemLine(2),
        ItemLine(4),
        "",
        "#1    '  Item/s for Player2 follow...",
        ItemLine(3),
        ItemLine(5),
        "",
        "#3    '  Item/s for Player4 follow...",
        ItemLine(7),
    });
    EXPECT_EQ(ReadScenarioFile("alpha.buy4"), expected);

    CAiBuy again;
    ASSERT_TRUE(again.Init());
    for (int p = 0; p < kBuyPlayers; ++p)
        EXPECT_EQ(again.pages[p].full, buy.pages[p].filtered) << p;
    EXPECT_EQ(again.vars.classCaps, "1,2");
    EXPECT_EQ(again.vars.firstBuyTurn, 5);
    EXPECT_EQ(again.vars.turnStep, 3);
    EXPECT_EQ(again.vars.refitShare, 60);
    EXPECT_EQ(again.vars.newAirShare, 40);
    EXPECT_EQ(again.vars.aggressive, "2, 1, 9, 5 ,1, 4, 2, 3");
    ui.boxAnswers = {IDYES};
    again.changed = 1;
    ASSERT_TRUE(again.SaveToFile());
    const std::string second = ReadScenarioFile("alpha.buy4");
    CAiBuy third;
    ASSERT_TRUE(third.Init());
    third.changed = 1;
    ui.boxAnswers = {IDYES};
    ASSERT_TRUE(third.SaveToFile());
    EXPECT_EQ(ReadScenarioFile("alpha.buy4"), second) << "saving and loading again does not grow the texts";
    EXPECT_NE(second.find("$ai_class_cap=1,2  \r\n"), std::string::npos);
}

TEST_F(AiBuyTest, WithoutVariablesNoVarsBlockIsWrittenAndDeclinedPoolTransportsKeepTheFile)
{
    WriteScenarioFile("alpha.buy4", CrLfLines({"#1", "6", "3"}));
    CAiBuy buy;
    ASSERT_TRUE(buy.Init());
    EXPECT_EQ(buy.vars.enabled, 0);
    const std::string before = ReadScenarioFile("alpha.buy4");
    buy.changed = 1;
    ui.boxAnswers = {IDYES, IDNO};
    EXPECT_FALSE(buy.SaveToFile());
    EXPECT_EQ(ReadScenarioFile("alpha.buy4"), before);
    EXPECT_EQ(buy.changed, 1);

    ui.boxAnswers = {IDYES, IDYES};
    ASSERT_TRUE(buy.SaveToFile());
    const std::string text = ReadScenarioFile("alpha.buy4");
    EXPECT_EQ(text.find("$buy"), std::string::npos);
    EXPECT_NE(text.find("#0    '  Item/s for Player1 follow...\r\n\r\n#1"), std::string::npos) << text;
}

TEST_F(AiBuyTest, AnEmptiedListIsSavedSoTheOldOneDoesNotComeBack)
{
    WriteScenarioFile("alpha.buy4", CrLfLines({"#0", "1", "2"}));
    CAiBuy buy;
    ASSERT_TRUE(buy.Init());
    buy.SetActivePage(0);
    buy.ClearPlayer(0);
    EXPECT_EQ(buy.changed, 1);
    ui.boxAnswers = {IDYES};
    ASSERT_TRUE(buy.CloseAsk());
    CAiBuy again;
    ASSERT_TRUE(again.Init());
    EXPECT_TRUE(again.pages[0].full.empty());

    // No file and nothing to write: nothing is created.
    std::remove(ScenarioFile("alpha.buy4").GetString());
    CAiBuy empty;
    ASSERT_TRUE(empty.Init());
    EXPECT_FALSE(empty.SaveToFile());
    EXPECT_FALSE(plat::FileExists(ScenarioFile("alpha.buy4")));
}

TEST_F(AiBuyTest, OldFilesFillPlayersOneAndTwoAndTheAiFileAloneFillsPlayerTwo)
{
    WriteScenarioFile("alpha.ai", CrLfLines({"#0", "3", "5", "$buy_refit=10"}));
    {
        CAiBuy buy;
        ASSERT_TRUE(buy.Init());
        EXPECT_TRUE(buy.pages[0].full.empty());
        EXPECT_EQ(buy.pages[1].full, L({3, 5}));
        EXPECT_EQ(buy.vars.enabled, 1);
    }
    WriteScenarioFile("alpha.buy", CrLfLines({"1", "2"}));
    CAiBuy buy;
    ASSERT_TRUE(buy.Init());
    EXPECT_EQ(buy.pages[0].full, L({1, 2}));
    EXPECT_EQ(buy.pages[1].full, L({3, 5}));
    EXPECT_EQ(buy.vars.enabled, 0) << "the .buy file read last has no $variable";
    EXPECT_EQ(buy.vars.refitShare, 10);
}

TEST_F(AiBuyTest, DefinedPlayersLabelsAndCostSortAcrossThem)
{
    theGame.player[1].country = 0; // players 1 and 4... make it 1 and 3
    DefinePlayer(2, 2, true);
    theGame.player[3].country = 0;
    WriteScenarioFile("alpha.buy4", CrLfLines({"#0", "2", "1", "#2", "7", "3"}));
    CAiBuy buy;
    ASSERT_TRUE(buy.Init());
    EXPECT_EQ(buy.definedCount, 2);
    EXPECT_TRUE(buy.defined[0] && buy.defined[2] && !buy.defined[1] && !buy.defined[3]);
    EXPECT_EQ(buy.labels[1], "P2  not defined");
    buy.SetSortMode(2);
    ASSERT_EQ(buy.entries.size(), 4u);
    EXPECT_EQ(buy.entries[0].second, 1); // 12
    EXPECT_EQ(buy.entries[1].second, 3); // 24
    EXPECT_EQ(buy.entries[2].second, 7); // 48
    EXPECT_EQ(buy.entries[3].second, 2); // 60
    EXPECT_EQ(buy.entries[0].first, "$:0012  INF  P1  E:00001  Rifle  -  Ctry1   Avail:1939-01");
    EXPECT_EQ(buy.CounterText(), "4 / 4 items will be saved");
    buy.SetActivePage(2);
    EXPECT_EQ(buy.CounterText(), "2 / 2 items will be saved");
    buy.ClearPlayer(2);
    EXPECT_EQ(buy.CounterText(), "0 / 0 items will be saved");
}

TEST_F(AiBuyTest, RemovingFilteringResettingAndPickingMarkTheListChanged)
{
    WriteScenarioFile("alpha.buy4", CrLfLines({"#0", "1", "2", "4"}));
    CAiBuy buy;
    ASSERT_TRUE(buy.Init());
    buy.SetActivePage(0);
    EXPECT_EQ(buy.changed, 0);
    ASSERT_EQ(buy.entries.size(), 3u);
    EXPECT_EQ(buy.entries[0].second, 2); // "P1   TK" sorts before "P1  INF"
    buy.RemoveSelected(0, 0);
    EXPECT_EQ(buy.changed, 1);
    EXPECT_EQ(buy.pages[0].full, L({1, 4}));

    buy.changed = 0;
    buy.pages[0].costCond = ">20";
    buy.FiltersChanged(0);
    EXPECT_EQ(buy.changed, 1);
    EXPECT_EQ(buy.pages[0].filtered, L({4}));

    // Picks: refused for the player, refused as a pool transport, a naval item shown at once.
    buy.changed = 0;
    buy.pages[0].costCond.Empty();
    EXPECT_FALSE(buy.AddPicked(0, 3));
    EXPECT_FALSE(buy.AddPicked(0, 6));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Cannot add no-purchasable unit...",
                                                    "Cannot add pool transports..."}));
    EXPECT_EQ(buy.changed, 0);
    ASSERT_TRUE(buy.AddPicked(0, 5));
    EXPECT_FALSE(buy.pages[0].excludeNaval);
    EXPECT_TRUE(buy.pages[0].classOn[16]);
    EXPECT_EQ(buy.changed, 1);

    buy.changed = 0;
    buy.ResetPlayer(0);
    EXPECT_EQ(buy.changed, 1);
    EXPECT_EQ(buy.inputLabel, "Input from matching efile");
}

TEST_F(AiBuyTest, ResetTakesAvailableItemsOfThePlayersCountriesAndTheirFronts)
{
    CAiBuy buy;
    ASSERT_TRUE(buy.Init());
    // Player 1 (human, country 1): Rifle, Panzer, Militia; not Guard (country 2).
    EXPECT_EQ(buy.ResetToDefaultItems(0), 3);
    EXPECT_EQ(buy.pages[0].full, L({1, 2, 4}));

    theFileEQP.entries[2].YearAvail = 41; // not yet available in 1940-06
    theFileEQP.entries[4].YearExpired = 40;
    theFileEQP.entries[4].MonthExpired = 5; // gone
    EXPECT_EQ(buy.ResetToDefaultItems(0), 1);

    // Fronts: the slot's mask and the item's must share a bit while the test is on.
    theGame.frontsMask[0] = 1;
    theFileEQP.entries[1].Fronts = 2;
    EXPECT_EQ(buy.ResetToDefaultItems(0), 0);
    buy.pages[0].checkFrontsFactions = false;
    EXPECT_EQ(buy.ResetToDefaultItems(0), 1);
    // An ally slot counts as well; player 2 is the computer: Guard's "Can't Buy" does not matter.
    theGame.player[1].allies[0] = 3;
    EXPECT_EQ(buy.ResetToDefaultItems(1), 3); // Guard, U-Boot, Stuka; never the Truck
    EXPECT_EQ(buy.pages[1].full, L({3, 5, 7}));
}

TEST_F(AiBuyTest, AFileThatCannotBeCreatedIsReportedAndTheOldFileKept)
{
    WriteScenarioFile("alpha.buy4", CrLfLines({"#0", "1"}));
    const std::string before = ReadScenarioFile("alpha.buy4");
    CAiBuy buy;
    ASSERT_TRUE(buy.Init());
    buy.AddPicked(0, 2);
    ::chmod(ScenarioFile("alpha.buy4").GetString(), 0444);
    EXPECT_FALSE(buy.WriteBuyFile(buy.buy4Path));
    const std::string path = ScenarioFile("alpha.buy4").GetString();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Error on creating [" + path + "]"}));
    EXPECT_EQ(buy.changed, 1);
    EXPECT_EQ(ReadScenarioFile("alpha.buy4"), before);
}

TEST_F(AiBuyTest, ASavedGameNameThatIsNoPlainFileNameOpensNoSideFile)
{
    dir.Write("x.buy4", "#0\r\n1\r\n");
    SetScenarioName("..\\x");
    CAiBuy buy;
    ASSERT_TRUE(buy.Init());
    EXPECT_TRUE(buy.buy4Path.IsEmpty());
    EXPECT_TRUE(buy.pages[0].full.empty());
    buy.AddPicked(0, 1);
    EXPECT_FALSE(buy.SaveToFile());
    EXPECT_FALSE(buy.CloseAsk());
    EXPECT_EQ(tktest::ReadFileBytes(dir / "x.buy4"), "#0\r\n1\r\n");
}

namespace {
SEqpPickRequest g_lastPick;
int g_pickAnswer = -1; // -1: cancelled, which answers the start code
int FakePicker(const SEqpPickRequest& pick)
{
    g_lastPick = pick;
    return g_pickAnswer < 0 ? pick.code : g_pickAnswer;
}
} // namespace

TEST_F(AiBuyTest, PickingStartsFromTheSelectionAndAddsWhatThePickerChose)
{
    WriteScenarioFile("alpha.buy4", CrLfLines({"#0", "4", "1"}));
    CAiBuy buy;
    ASSERT_TRUE(buy.Init());
    buy.SetActivePage(0);
    // Without a picker nothing can be picked.
    const EqpPickerFn prev = InstallEqpPicker(nullptr);
    EXPECT_FALSE(buy.PickItem(0, 0));

    InstallEqpPicker(&FakePicker);
    struct Case {
        int selection, answer;
        bool added;
        int start;
    } cases[] = {
        {1, -1, false, 4}, // cancelled; the second entry ("P1  INF  $:0036 ... Militia") is code 4
        {1, 4, false, 4},  // the start item again
        {0, 2, true, 1},   // another item, added whatever the list holds
        {1, 2, true, 1},   // the same item a second time (it now sorts first): lists keep duplicates
    };
    for (const Case& c : cases) {
        g_pickAnswer = c.answer;
        buy.changed = 0;
        EXPECT_EQ(buy.PickItem(0, c.selection) != FALSE, c.added) << c.answer;
        EXPECT_EQ(g_lastPick.code, c.start);
        EXPECT_EQ(buy.changed, c.added ? 1 : 0);
    }
    EXPECT_EQ(g_lastPick.title, "Select Equipment code");
    EXPECT_EQ(g_lastPick.countryIndex, 2); // country 1 in the picker's 1-based form
    EXPECT_EQ(g_lastPick.classIndex, 1);   // the start item's class
    EXPECT_EQ(buy.pages[0].full, L({4, 1, 2, 2}));

    // An empty list starts from nothing.
    buy.ClearPlayer(0);
    g_pickAnswer = -1;
    buy.PickItem(0, 0);
    EXPECT_EQ(g_lastPick.code, 0);
    InstallEqpPicker(prev);
}

TEST_F(AiBuyTest, TheHintIsOfferedOncePerOpeningUntilTurnedOffAndTheButtonTurnsItBackOn)
{
    theAppState.WriteProfileInt("Settings", "DisableMsgBuy4", 0);
    CAiBuy buy;
    ASSERT_TRUE(buy.Init());
    ui.boxAnswers = {IDNO};
    buy.OfferHint();
    buy.OfferHint();
    ASSERT_EQ(BoxTexts(), (std::vector<std::string>{kBuyHintOpening}));
    EXPECT_EQ(theAppState.GetProfileInt("Settings", "DisableMsgBuy4", 0), 0);

    CAiBuy next;
    ui.boxes.clear();
    ui.boxAnswers = {IDYES};
    next.OfferHint();
    EXPECT_EQ(theAppState.GetProfileInt("Settings", "DisableMsgBuy4", 0), 1);

    CAiBuy third; // turned off: no hint at all
    ui.boxes.clear();
    third.OfferHint();
    EXPECT_TRUE(ui.boxes.empty());
    ui.boxAnswers = {IDYES};
    third.HintButton();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kBuyHintShowAgain}));
    EXPECT_EQ(theAppState.GetProfileInt("Settings", "DisableMsgBuy4", 0), 0);
    ui.boxes.clear();
    ui.boxAnswers = {IDNO};
    third.HintButton();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kBuyHintSkip}));
    EXPECT_EQ(theAppState.GetProfileInt("Settings", "DisableMsgBuy4", 0), 0);
}

// "Import File/s" with unsaved edits: the save it offers goes to the scenario's .buy4, never into
// the old .buy it is about to read, and the import then reads the old files as they were.
TEST_F(AiBuyTest, TheSaveBeforeAnImportGoesToTheBuy4AndAFailedSaveStopsTheImport)
{
    WriteScenarioFile("alpha.buy", CrLfLines({"1"}));
    WriteScenarioFile("alpha.ai", CrLfLines({"3"}));
    const std::string oldBuy = ReadScenarioFile("alpha.buy"), oldAi = ReadScenarioFile("alpha.ai");
    CAiBuy buy;
    ASSERT_TRUE(buy.Init());
    ASSERT_TRUE(buy.AddPicked(0, 2));
    ui.boxAnswers = {IDYES};
    ASSERT_TRUE(buy.ImportOld());
    EXPECT_NE(BoxTexts()[0].find("alpha.buy4"), std::string::npos) << BoxTexts()[0];
    EXPECT_EQ(ReadScenarioFile("alpha.buy"), oldBuy);
    EXPECT_EQ(ReadScenarioFile("alpha.ai"), oldAi);
    EXPECT_EQ(buy.pages[0].full, L({1}));
    EXPECT_EQ(buy.pages[1].full, L({3}));
    CAiBuy saved;
    ASSERT_TRUE(saved.Init());
    EXPECT_EQ(saved.pages[0].full, L({1, 2})) << "the .buy4 holds what was shown before the import";
    EXPECT_EQ(saved.pages[1].full, L({3}));

    // The .buy4 cannot be written: the import does not replace the unsaved lists.
    ASSERT_TRUE(buy.AddPicked(0, 7));
    const std::string buy4 = ReadScenarioFile("alpha.buy4");
    ::chmod(ScenarioFile("alpha.buy4").GetString(), 0444);
    ui.boxes.clear();
    ui.boxAnswers = {IDYES};
    EXPECT_FALSE(buy.ImportOld());
    ::chmod(ScenarioFile("alpha.buy4").GetString(), 0644);
    EXPECT_EQ(buy.pages[0].full, L({1, 7}));
    EXPECT_EQ(buy.changed, 1);
    EXPECT_EQ(ReadScenarioFile("alpha.buy4"), buy4);
    EXPECT_EQ(ReadScenarioFile("alpha.buy"), oldBuy);
}

// "Load File" on a file that cannot be read keeps the lists the window shows, says so, and a
// later Close saves those lists, not empty ones.
TEST_F(AiBuyTest, ALoadThatFailsKeepsTheListsAndCloseSavesThem)
{
    WriteScenarioFile("alpha.buy4", CrLfLines({"#0", "1", "2"}));
    CAiBuy buy;
    ASSERT_TRUE(buy.Init());
    ASSERT_TRUE(buy.AddPicked(0, 7));
    const CString missing = ScenarioFile("gone.buy4");
    EXPECT_FALSE(buy.LoadFile(missing));
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), "Cannot open [" + std::string(missing.GetString()) + "]");
    EXPECT_EQ(buy.pages[0].full, L({1, 2, 7}));
    EXPECT_EQ(buy.entries.size(), 3u) << "the list box is filled as before";
    ui.boxAnswers = {IDYES};
    ASSERT_TRUE(buy.CloseAsk());
    CAiBuy again;
    ASSERT_TRUE(again.Init());
    EXPECT_EQ(again.pages[0].full, L({1, 2, 7}));
}

// Import, Load File (of another list), a Load File that fails and Close, in every order, each
// question answered Yes: the old .buy and .ai files are never touched, and whenever the .buy4 is
// written it holds exactly the lists the window showed.
TEST_F(AiBuyTest, ImportLoadAFailedLoadAndCloseInEveryOrderWriteOnlyWhatWasShown)
{
    enum { kImport, kLoad, kLoadFails, kClose };
    std::vector<int> order = {kImport, kLoad, kLoadFails, kClose};
    do {
        SCOPED_TRACE(::testing::PrintToString(order));
        std::remove(ScenarioFile("alpha.buy4").GetString());
        WriteScenarioFile("alpha.buy", CrLfLines({"1"}));
        WriteScenarioFile("alpha.ai", CrLfLines({"3"}));
        WriteScenarioFile("other.buy4", CrLfLines({"#0", "7", "#1", "5"}));
        const std::string oldBuy = ReadScenarioFile("alpha.buy"), oldAi = ReadScenarioFile("alpha.ai"),
                          other = ReadScenarioFile("other.buy4");
        CAiBuy buy;
        ASSERT_TRUE(buy.Init());
        ASSERT_TRUE(buy.AddPicked(0, 2));
        // The window shows the lists as they were after the last command that refilled it (the
        // dialog refills after an import or a load that succeeded).
        std::array<std::vector<uint16_t>, kBuyPlayers> shown;
        auto takeShown = [&] {
            for (int p = 0; p < kBuyPlayers; ++p)
                shown[p] = buy.pages[p].filtered;
        };
        takeShown();
        for (int op : order) {
            const std::string before = ReadScenarioFile("alpha.buy4");
            ui.boxAnswers = {IDYES, IDYES, IDYES};
            BOOL refilled = FALSE;
            switch (op) {
            case kImport: refilled = buy.ImportOld(); break;
            case kLoad: refilled = buy.LoadFile(ScenarioFile("other.buy4")); break;
            case kLoadFails: refilled = buy.LoadFile(ScenarioFile("gone.buy4")); break;
            case kClose: buy.CloseAsk(); break;
            }
            EXPECT_EQ(ReadScenarioFile("alpha.buy"), oldBuy);
            EXPECT_EQ(ReadScenarioFile("alpha.ai"), oldAi);
            EXPECT_EQ(ReadScenarioFile("other.buy4"), other);
            const std::string after = ReadScenarioFile("alpha.buy4");
            if (after != before) {
                CAiBuy written;
                ASSERT_TRUE(written.Init());
                for (int p = 0; p < kBuyPlayers; ++p)
                    EXPECT_EQ(written.pages[p].full, shown[p]) << "player " << p + 1 << " after step " << op;
            }
            if (refilled)
                takeShown();
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// The start year is stored as a signed offset from the base year: a scenario of 1805 (base
// 1900) is dated 1805 in the purchase list's caption and in the scenario report, as one of
// 1940 is dated 1940.
TEST_F(AiBuyTest, AStartYearBeforeTheBaseYearIsThatYearInCaptionAndReport)
{
    theSettings.BaseYear = 1900;
    theGame.startDay = 4;
    for (const int year : {1805, 1900, 1940}) {
        SCOPED_TRACE(year);
        theGame.startYear = static_cast<uint16_t>(year - 1900);
        CAiBuy buy;
        ASSERT_TRUE(buy.Init());
        const std::string report = ScenarioReportText(theGame, SReportSections{1, 0, 0, 0});
        const std::string y = std::to_string(year);
        const struct {
            const char* place;
            std::string text, want;
        } places[] = {
            {"purchase list caption", buy.caption.GetString(), "alpha.xscn  (" + y + "-06)"},
            {"scenario report", report, "Date is : June  4 , " + y + "\n"},
        };
        for (const auto& p : places)
            EXPECT_NE(p.text.find(p.want), std::string::npos) << p.place << ": " << p.text;
    }
}
