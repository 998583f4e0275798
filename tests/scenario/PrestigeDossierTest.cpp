// Turn prestige, the prestige calculator's evaluation and the campaign dossier's decisions.
#include "tests/scenario/SideFilesFixture.h"

#include "core/TextFormat.h"
#include "data/FileCAM.h"
#include "data/GameTexts.h"
#include "scenario/CDossier.h"
#include "scenario/CPrestige.h"

#include <climits>
#include <string>

namespace {

void TwoSides()
{
    theGame.loaded = 1;
    theGame.player[0].country = 1;
    theGame.player[0].side = 0;
    theGame.player[1].country = 2;
    theGame.player[1].side = 1;
}

} // namespace

class Prestige : public SideFilesTest {};

TEST_F(Prestige, TurnSumsUntilEachVictoryLevel)
{
    TwoSides();
    for (auto& t : theGame.player[0].turnPrestige)
        t = 100;
    theGame.victoryTurns[1] = 10;
    theGame.victoryTurns[2] = 15;
    theGame.victoryTurns[3] = 20;
    SPresCalcResult r = EvaluatePrestige(theGame, 0, 100, 40);
    EXPECT_EQ((std::vector<int>{r.untilBV, r.untilV, r.untilTV}), (std::vector<int>{1000, 1500, 2000}));
    r = EvaluatePrestige(theGame, 0, 50, 40);
    EXPECT_EQ((std::vector<int>{r.untilBV, r.untilV, r.untilTV}), (std::vector<int>{500, 750, 1000}));

    theGame.victoryTurns[2] = 10; // no later than brilliant victory
    r = EvaluatePrestige(theGame, 0, 100, 40);
    EXPECT_EQ(r.untilV, r.untilBV);

    theGame.victoryTurns[1] = 45; // the 40th value serves every later turn
    theGame.player[0].turnPrestige[39] = 1000;
    r = EvaluatePrestige(theGame, 0, 100, 40);
    EXPECT_EQ(r.untilBV, 39 * 100 + 6 * 1000);
}

// The largest values the fields hold: 40 turns of 65535 with a modifier of 1000 % are reckoned
// whole, and sums past what a result shows stop at its largest value instead of wrapping.
TEST_F(Prestige, LargeTurnSumsAndModifiersAreReckonedWithoutWrapping)
{
    TwoSides();
    for (auto& t : theGame.player[0].turnPrestige)
        t = 65535;
    theGame.victoryTurns[1] = 40;
    theGame.victoryTurns[2] = 40;
    theGame.victoryTurns[3] = 40;
    SPresCalcResult r = EvaluatePrestige(theGame, 0, 1000, 40);
    EXPECT_EQ(r.untilBV, 40 * 65535 * 10);
    theGame.victoryTurns[1] = theGame.victoryTurns[2] = theGame.victoryTurns[3] = 255;
    r = EvaluatePrestige(theGame, 0, 65535, 255);
    EXPECT_EQ(r.untilBV, INT_MAX);
}

TEST_F(Prestige, StandardTableAndTheHexesToTake)
{
    TwoSides();
    SPresCalcResult r = EvaluatePrestige(theGame, 0, 100, 40);
    const int table[3][4] = {{160, 80, 160, 80}, {120, 120, 200, 40}, {80, 80, 160, 40}};
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(r.table[row][c], table[row][c]) << row << "," << c;

    SHex& port = theGame.GetCellRC(0, 0); // an enemy victory hex of our side that is a port
    port.owner = 2;
    port.victory = 0x0001;
    port.terrain = 12;
    r = EvaluatePrestige(theGame, 0, 100, 40);
    EXPECT_EQ(r.victoryCount, 1);
    EXPECT_EQ(r.supplyCount, 1);
    EXPECT_EQ(r.total, 4 * 40);

    SHex& none = theGame.GetCellRC(5, 7); // no prestige: counted, nothing won, 2f avoided
    none.owner = 2;
    none.victory = 0x0002;
    none.hexFlags = 0x0100;
    theGame.GetCellRC(1, 1).owner = 1;         // our own
    theGame.GetCellRC(1, 2).victory = 0x0001;  // nobody's
    SHex& level = theGame.GetCellRC(109, 120); // prestige level 1 on the last cell of the grid
    level.owner = 2;
    level.hexFlags = 0x0200;
    r = EvaluatePrestige(theGame, 0, 100, 40);
    EXPECT_EQ(r.victoryCount, 2);
    EXPECT_EQ(r.victoryPrestige, 80);
    EXPECT_EQ(r.noPrestigeCount, 1);
    EXPECT_EQ(r.avoided, 80);
    EXPECT_EQ(r.restCount, 1);
    EXPECT_EQ(r.restPrestige, 80);
    EXPECT_EQ(r.total, 160 + 80);
    EXPECT_EQ(r.totalCaption, "Total winable prestige on Map\nincluding 1 hexes with modifiers");
}

TEST_F(Prestige, TurnPrestigeDialogKeepsStoredChangesAfterEscAndAsksBeforeZero)
{
    TwoSides();
    theGame.saveType = kSaveScenario;
    theGame.player[2].turnPrestige[0] = 7;
    theGame.baseHexTurnPrestige = 5;
    theGame.GetCellRC(2, 2).owner = 3;
    theGame.GetCellRC(2, 2).hexFlags = 0x4000;
    theGame.GetCellRC(2, 3).owner = 3;
    theGame.GetCellRC(2, 3).hexFlags = 0x4000 | 0x0100; // gives no prestige
    CPrestige dlg(theGame);
    dlg.Open(2);
    EXPECT_EQ(dlg.turns[0], 7);
    EXPECT_EQ(dlg.hexTurn, 5);
    EXPECT_EQ(dlg.PlayerItems()[0].Left(11), "Player 1  [");
    EXPECT_EQ(dlg.PlayerItems()[3], "Not set");

    dlg.turns[1] = 300;
    dlg.current = 999; // hidden in a scenario: never compared or written
    dlg.OnPlayer(0);
    EXPECT_EQ(theGame.player[2].turnPrestige[1], 300);
    EXPECT_EQ(theGame.player[2].prestige, 0);
    EXPECT_TRUE(dlg.changed) << "Esc now keeps the stored change and reports it";

    dlg.global = 0;
    ui.boxAnswers = {IDNO};
    EXPECT_FALSE(dlg.OnSetGlobal());
    EXPECT_EQ(dlg.turns[5], 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    dlg.global = 25;
    EXPECT_TRUE(dlg.OnSetGlobal());
    EXPECT_EQ(ui.boxes.size(), 1u);
    for (int t : dlg.turns)
        EXPECT_EQ(t, 25);

    int low = 0, high = 0;
    ASSERT_TRUE(CPrestige::FieldRange(2535, low, high));
    EXPECT_EQ(high, 255) << "the base is a byte";
    ASSERT_TRUE(CPrestige::FieldRange(kTurnPrestigeIds[39], low, high));
    EXPECT_EQ(high, 65535);
}

class Dossier : public SideFilesTest {
protected:
    void SetUp() override
    {
        SideFilesTest::SetUp();
        TwoSides();
        theGame.units = theUnitArray;
        theGame.saveType = kSaveCsv;
        theGame.title = "Kursk";
        theGame.campaignFile.path = "C:/game/SCENARIO/Barbarossa.xcam";
        theGame.campaignFile.title = "Barbarossa";
        theGame.campaignFile.loaded = 1;
        theGameCampaign.Reset();
        theGameCampaign.scenarioCount = 3;
        for (int s = 0; s < 3; ++s)
            CopyTextField(theGameCampaign.scenario[s].name, 20, FormatStr("scen%d", s).GetString(), 19);
        theGame.campaignIndex = 2;
        theGame.dossierCount = 3;
        const int scores[3] = {10, 20, 30};
        for (int n = 0; n < 3; ++n) {
            uint8_t* rec = theGame.dossierRecord[n];
            rec[0] = static_cast<uint8_t>(2 - n); // played out of slot order
            rec[1] = static_cast<uint8_t>(n);
            rec[4] = static_cast<uint8_t>(scores[n]);
            theGame.dossierFlag[2 - n] = 1;
            CopyTextField(theGame.dossierText[2 - n], 200, FormatStr("Battle %d", n).GetString(), 199);
        }
        theGame.dossierScore = 60;
    }
    void TearDown() override
    {
        theGameCampaign.Reset();
        SideFilesTest::TearDown();
    }
};

TEST_F(Dossier, PlayedListResultsScoresAndAverage)
{
    CDossier d(theGame);
    d.Open();
    ASSERT_TRUE(d.HasData());
    EXPECT_EQ(d.campaignTitle, "Barbarossa");
    EXPECT_EQ(d.scenarioText, "Kursk  [scen2]");
    ASSERT_EQ(d.rows.size(), 3u);
    EXPECT_EQ(d.rows[0].played, "01 Battle 0");
    EXPECT_EQ(d.rows[0].scenario, "#2: scen2");
    EXPECT_EQ(d.rows[0].result, " VB ");
    EXPECT_EQ(d.rows[1].result, "  V ");
    EXPECT_EQ(d.rows[2].result, " TV ");
    EXPECT_EQ(d.average, 20);

    theGameCampaign.scenario[1].options = 0x0100; // no score
    d.BuildList();
    EXPECT_EQ(d.rows[1].score, "(no score)");
    EXPECT_EQ(d.average, 30) << "60 over the two scored rows";

    theGame.dossierRecord[2][0] = 150; // a slot outside the table
    theGame.dossierRecord[0][1] = 9;   // a result outside the table
    d.BuildList();
    EXPECT_EQ(d.rows[2].played, "03 ?");
    EXPECT_EQ(d.rows[2].result, " -- ");
    EXPECT_EQ(d.rows[2].score, "?");
    EXPECT_EQ(d.rows[0].result, "?");
}

// The slot and the campaign file are written into the game at once; the dialog reports them
// through changed like an OK, so that its opener refills and retitles. The same slot again
// writes and reports nothing.
TEST_F(Dossier, ASlotOrCampaignFileWrittenAtOnceIsReported)
{
    CDossier d(theGame);
    d.Open();
    ASSERT_TRUE(d.HasData());
    theGame.modified = 0;
    d.slot = 2;
    d.OnSlotLeft();
    EXPECT_FALSE(d.changed);
    EXPECT_FALSE(theGame.modified);
    d.slot = 1;
    d.OnSlotLeft();
    EXPECT_EQ(theGame.campaignIndex, 1);
    EXPECT_TRUE(theGame.modified);
    EXPECT_TRUE(d.changed);
}

TEST_F(Dossier, WithoutItsCampaignAndWhatOKStores)
{
    theGame.campaignFile.loaded = 0;
    CDossier d(theGame);
    d.Open();
    EXPECT_EQ(d.campaignTitle, "CAM: C:/game/SCENARIO/Barbarossa.xcam [not found]");
    EXPECT_EQ(d.scenarioText, "Kursk  [?]");
    EXPECT_TRUE(d.rows.empty());
    EXPECT_EQ(d.average, 0);

    // Players only looked at: nothing stored, nothing marked.
    theGame.modified = 0;
    d.OnPlayer(1);
    d.OnPlayer(2);
    d.OnOK();
    EXPECT_FALSE(d.changed);
    EXPECT_FALSE(theGame.modified);

    // What was typed for a player is kept when another is chosen, and stored by OK with the rest.
    CDossier e(theGame);
    e.Open();
    e.OnPlayer(1);
    e.kills[3] = 9;
    e.protoChance = 12;
    e.OnPlayer(2);
    EXPECT_EQ(e.kills[3], theGame.playerStatus[2].killed[3]);
    EXPECT_EQ(e.protoChance, 12) << "one box for the game";
    e.losses[0] = 5;
    e.OnPlayer(1);
    EXPECT_EQ(e.kills[3], 9);
    e.generalName = CString('g', 60);
    e.battles[0] = 2;
    e.battles[3] = 1;
    e.OnOK();
    EXPECT_TRUE(e.changed);
    EXPECT_EQ(theGame.playerStatus[1].killed[3], 9);
    EXPECT_EQ(theGame.playerStatus[2].losses[0], 5);
    EXPECT_EQ(theGame.protoChance, 12);
    EXPECT_EQ(std::string(theGame.playerStatus[1].generalName), std::string(49, 'g'));
    EXPECT_EQ(theGame.playerStatus[1].battles[0], 2);
    EXPECT_TRUE(theGame.modified);

    theGame.saveType = kSaveScenario;
    CDossier scenario(theGame);
    scenario.Open();
    EXPECT_FALSE(scenario.HasData()) << "a scenario has no dossier";
}

// A new "SCN#" slot is written at once: the dialog reports the change, so that the views that
// opened it show the new slot.
TEST_F(Dossier, ANewSlotIsReportedAsAChange)
{
    CDossier d(theGame);
    d.Open();
    ASSERT_TRUE(d.HasData());
    d.slot = theGame.campaignIndex;
    d.OnSlotLeft();
    EXPECT_FALSE(d.changed) << "the same slot is no change";
    d.slot = theGame.campaignIndex + 1;
    d.OnSlotLeft();
    EXPECT_EQ(theGame.campaignIndex, d.slot);
    EXPECT_TRUE(d.changed);
}
