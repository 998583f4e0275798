// The summary view's decisions on a real scenario file: a scenario is written by the game's own
// writer, loaded, shown, edited through the view's members and stored back, then written again;
// each edit must change exactly the bytes it is about and mark the game (and the title).
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/LoadState.h"
#include "data/FileEQP.h"
#include "map/CTileFileSet.h"
#include "platform/base/FileSys.h"
#include "scenario/CScenViewData.h"
#include "scenario/CTurnMessageEdit.h"
#include "scenario/ScenViewCommands.h"
#include "scenario/CDlgVictoryConditionsEx.h"

#include <cstring>
#include <functional>
#include <set>

namespace {

SLoadState QueryGame()
{
    SLoadState s;
    s.gameLoaded = theGame.loaded != 0;
    s.scenario = theGame.IsScenario() != 0;
    s.gameModified = theGame.modified != 0;
    return s;
}

struct TitleSink : plat::ITitleSink {
    CString last;
    void OnDocumentTitle(const CString& t) override { last = t; }
};

// File offsets of the scenario format (the 14-byte header line first).
constexpr size_t kPlayer1 = 167;
constexpr size_t kPlayerSize = 142;

} // namespace

class ScenViewData : public SideFilesTest {
protected:
    void SetUp() override
    {
        SideFilesTest::SetUp();
        prevQuery = InstallLoadStateQuery(&QueryGame);
        prevView = theViewKind;
        theViewKind = 3;
        doc = std::make_unique<CAppDoc>();
        doc->SetTitleSink(&sink);

        FileGAM& g = theGame;
        g.units = theUnitArray;
        g.saveType = kSaveScenario;
        g.version = 27;
        g.kind = 2;
        for (auto& p : g.player)
            p.defaultStrength = 10;
        g.player[0].country = 3;
        g.player[1].country = 4;
        g.player[1].side = 1;
        g.player[2].country = 5;
        g.player[2].side = 1;
        g.player[1].defaultStrength = 12;
        g.CountPlayers();
        g.startYear = 43;
        g.startMonth = 7;
        g.startDay = 5;
        g.turnsPerDay = 2;
        g.weather = 1;
        g.victoryFlags = 0x1E;
        g.victoryHexes[0][1] = 4;
        g.victoryHexes[1][2] = 3;
        g.options1 = kOpt1TypedVictoryHexes | 0x0080;
        g.baseHexPrestige = 40;
        g.planeMoveBonus = 15;
        g.title = "Citadel";
        g.m_Rows = 6;
        g.m_Cols = 6;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                g.GetCellRC(r, c).terrain = 1;
        CUnit& u = g.units[1];
        u.Clear();
        u.unitNumber = 1;
        u.eqpCode = 1;
        u.flagsB = kUnitB_Valid;
        u.x = 2;
        u.y = 3;
        g.unitCount = 1;
        g.Renumber(); // the counters as the game keeps them
        g.loaded = 1;
        file = ScenarioFile("alpha.xscn");
        EXPECT_TRUE(g.SaveXscn(file, FALSE));
        ASSERT_TRUE(plat::FileExists(file));
        g.Reset();
        ASSERT_GE(g.LoadXscn(file, TRUE), 0) << g.readError.GetString();
        original = tktest::ReadFileBytes(file);
        g.FileZrv::SetModified(0);
        ASSERT_FALSE(theGame.modified);
    }
    void TearDown() override
    {
        doc.reset();
        InstallLoadStateQuery(prevQuery);
        theViewKind = prevView;
        SModeActive = FALSE;
        SideFilesTest::TearDown();
    }
    // Saves the game again and lists the file offsets that differ from the original file.
    std::set<size_t> ChangedOffsets()
    {
        EXPECT_TRUE(theGame.SaveXscn(file, FALSE));
        const std::string now = tktest::ReadFileBytes(file);
        written = now;
        std::set<size_t> out;
        for (size_t i = 0; i < std::max(now.size(), original.size()); ++i)
            if (i >= now.size() || i >= original.size() || now[i] != original[i])
                out.insert(i);
        // Later edits are measured against the first file again.
        dir.Write("SCENARIO/alpha.xscn", original);
        return out;
    }

    CString file;
    std::string original, written;
    LoadStateQuery prevQuery = nullptr;
    int prevView = 1;
    std::unique_ptr<CAppDoc> doc;
    TitleSink sink;
};

TEST_F(ScenViewData, FillingAndStoringWithoutAnEditLeavesTheGameAlone)
{
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    EXPECT_EQ(v.year, 1943);
    EXPECT_EQ(v.month, 6);
    EXPECT_EQ(v.day, 4);
    EXPECT_EQ(v.turnRadio, 0);
    EXPECT_EQ(v.turnLength, 2);
    EXPECT_EQ(v.holdVH[0], 4);
    EXPECT_EQ(v.p2.defStrength, 12);
    EXPECT_EQ(v.title, "Citadel");
    EXPECT_EQ(v.captions[IDC_SV_PLAYERS_CAP], "3 Players");
    EXPECT_FALSE(v.StoreToGame());
    v.OnPlayerSelector(1);
    v.OnPlayerSelector(2);
    v.OnVictorySide(1);
    EXPECT_FALSE(v.StoreToGame());
    EXPECT_FALSE(theGame.modified);
    EXPECT_TRUE(ChangedOffsets().empty());
}

TEST_F(ScenViewData, EachEditChangesExactlyItsBytesAndMarksTheTitle)
{
    struct Case {
        const char* what;
        std::function<void(CScenViewData&)> edit;
        std::set<size_t> offsets; // file offsets whose bytes must change, no others
    };
    const std::vector<Case> cases = {
        {"day", [](CScenViewData& v) { v.day = 19; }, {819}},
        {"month", [](CScenViewData& v) { v.month = 10; }, {821}},
        {"year", [](CScenViewData& v) { v.year = 1944; }, {823}},
        {"weather", [](CScenViewData& v) { v.weather = 3; }, {830}},
        {"hold VH, side 0", [](CScenViewData& v) { v.holdVH[1] = 7; }, {1031}},
        {"hold VH, side 1",
         [](CScenViewData& v) {
             v.OnVictorySide(1);
             v.holdVH[2] = 9;
         },
         {1036}},
        {"player 2's side", [](CScenViewData& v) { v.p2.side = 0; }, {kPlayer1 + kPlayerSize + 5}},
        {"player 3's side through the lower frame",
         [](CScenViewData& v) {
             v.OnPlayerSelector(1);
             v.p2.side = 0;
         },
         {kPlayer1 + 2 * kPlayerSize + 5}},
        {"player 1's default strength", [](CScenViewData& v) { v.p1.defStrength = 8; }, {kPlayer1 + 32}},
        {"custom music bit", [](CScenViewData& v) { v.customMusic = 1; }, {1009}},
        {"typed VH bit", [](CScenViewData& v) { v.typedVH = 0; }, {1010}},
        {"air missions bit", [](CScenViewData& v) { v.airMissions = 1; }, {1015}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theGame.Reset();
        ASSERT_GE(theGame.LoadXscn(file, TRUE), 0);
        theGame.FileZrv::SetModified(0);
        doc->UpdateTitle();
        EXPECT_EQ(sink.last.Find(" <Modif:"), -1);

        CScenViewData v(theGame);
        ASSERT_TRUE(v.Refresh());
        c.edit(v);
        EXPECT_TRUE(v.StoreToGame());
        EXPECT_TRUE(theGame.modified);
        EXPECT_NE(sink.last.Find(" <Modif: SCN> "), -1) << sink.last.GetString();
        EXPECT_EQ(ChangedOffsets(), c.offsets);
    }
}

TEST_F(ScenViewData, VictoryUnitCountsStoreAtOnceForTheChosenSide)
{
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    v.OnVictorySide(1);
    v.escape[0] = 6;
    v.OnUnitsToEscape();
    EXPECT_EQ(v.escape[1], 6);
    EXPECT_EQ(v.escape[2], 6);
    v.survive[0] = 2;
    v.OnUnitsToSurvive();
    v.kill[0] = 300; // stored as its low byte
    v.OnUnitsToKill();
    EXPECT_TRUE(theGame.modified);
    // escape: side 1 set, side 0 cleared; survive and kill for side 1 only
    EXPECT_EQ(ChangedOffsets(), (std::set<size_t>{1038, 1040, 1042}));
    EXPECT_EQ(static_cast<uint8_t>(written[1038]), 6);
    EXPECT_EQ(static_cast<uint8_t>(written[1042]), 44);
}

TEST_F(ScenViewData, TurnLengthOf300IsStoredAs44AndOnlyAChangeMarks)
{
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    theGame.modified = 0;
    v.OnTurnLength(); // the edit left with the value shown: nothing changed, nothing marked
    EXPECT_FALSE(theGame.modified);
    v.turnRadio = 1;
    v.turnLength = 300;
    v.OnTurnLength();
    EXPECT_EQ(theGame.daysPerTurn, 44);
    EXPECT_EQ(theGame.turnsPerDay, 0);
    EXPECT_TRUE(theGame.modified);
    theGame.modified = 0;
    v.OnTurnLength(); // the radio already set, clicked again
    EXPECT_FALSE(theGame.modified);
}

TEST_F(ScenViewData, DefaultStrengthZeroShowsTen)
{
    theGame.player[0].defaultStrength = 0;
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    EXPECT_EQ(v.p1.defStrength, 10);
    v.weather = 2;
    ASSERT_TRUE(v.StoreToGame());
    EXPECT_EQ(theGame.player[0].defaultStrength, 10);
}

TEST_F(ScenViewData, PlayerOneSideMovesItsUnits)
{
    const int u = theGame.AppendUnit(0);
    ASSERT_GT(u, 0);
    theGame.units[u].side = 0;
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    v.p1.side = 1;
    ASSERT_TRUE(v.StoreToGame());
    EXPECT_EQ(theGame.player[0].side, 1);
    EXPECT_EQ(theGame.units[u].side, 1);
}

TEST_F(ScenViewData, MusicPickedAsWavStaysWavAndEmptyNamesStayEmpty)
{
    theGame.options1 |= 0x0040;
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    v.music1 = "C:\\Music\\march.wav";
    ASSERT_TRUE(v.StoreToGame());
    EXPECT_STREQ(theGame.music1, "march.wav");
    EXPECT_EQ(theGame.music2[0], 0); // an empty name does not become ".mp3"
}

// Another extension is another file: song.wav for a stored song.mp3 is stored. The same name
// with or without a folder, or a stored name without extension shown as it is, is no change.
TEST_F(ScenViewData, MusicOfAnotherExtensionIsAChange)
{
    theGame.options1 |= 0x0040;
    const struct {
        const char *stored, *shown, *after;
        bool change;
    } kCases[] = {{"song.mp3", "song.wav", "song.wav", true},
                  {"song.wav", "song.mp3", "song.mp3", true},
                  {"song.mp3", "C:\\Music\\song.mp3", "song.mp3", false},
                  {"song", "song", "song", false},
                  {"song.mp3", "song.mp3", "song.mp3", false}};
    for (const auto& c : kCases) {
        std::memset(theGame.music1, 0, sizeof theGame.music1);
        std::strcpy(theGame.music1, c.stored);
        theGame.modified = 0;
        CScenViewData v(theGame);
        ASSERT_TRUE(v.Refresh());
        v.music1 = c.shown;
        EXPECT_EQ(v.StoreToGame() != FALSE, c.change) << c.stored << " " << c.shown;
        EXPECT_STREQ(theGame.music1, c.after) << c.stored << " " << c.shown;
    }
}

TEST_F(ScenViewData, AMusicNameWithTheOtherExtensionIsAChange)
{
    theGame.options1 |= 0x0040;
    std::strcpy(theGame.music1, "song.mp3");
    std::strcpy(theGame.music2, "old");
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    EXPECT_FALSE(v.StoreToGame()) << "a stored name without extension is no change by itself";
    v.music1 = "/music/song.wav";
    ASSERT_TRUE(v.StoreToGame());
    EXPECT_STREQ(theGame.music1, "song.wav");
}

// A music name is kept with its extension in a field of 20 bytes: one that does not fit is
// refused with a box naming the limit (the scenario keeps its music, the view shows it again),
// never cut to a name of a file that does not exist. 19 characters are taken whole.
TEST_F(ScenViewData, AMusicNameThatDoesNotFitIsRefused)
{
    theGame.options1 |= 0x0040;
    std::strcpy(theGame.music1, "song.mp3");
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    v.music1 = "a_very_long_march_tune.wav";
    EXPECT_FALSE(v.StoreToGame());
    EXPECT_STREQ(theGame.music1, "song.mp3");
    EXPECT_EQ(v.music1, "song.mp3");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("a_very_long_march_tune.wav"), -1) << ui.boxes[0].text.GetString();
    EXPECT_NE(ui.boxes[0].text.Find("19"), -1) << ui.boxes[0].text.GetString();
    v.music2 = "tune_of_fifteen";  // stored as "tune_of_fifteen.mp3": 19 characters
    ASSERT_TRUE(v.StoreToGame());
    EXPECT_STREQ(theGame.music2, "tune_of_fifteen.mp3");
    EXPECT_EQ(ui.boxes.size(), 1u);
}

// The view's commands refresh it afterwards: the player the user shows in the lower frame and
// the victory side chosen stay as they were.
TEST_F(ScenViewData, CommandsOfTheViewKeepThePlayerOfTheLowerFrameAndTheVictorySide)
{
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    v.OnPlayerSelector(1); // player 3
    ASSERT_EQ(v.p2.country[0], 5);
    v.victorySide = 1;
    ASSERT_TRUE(ScenOnVictoryConditions(v, [](CDlgVictoryConditionsEx&) { return TRUE; }));
    EXPECT_EQ(v.playerSel, 1);
    EXPECT_EQ(v.p2.country[0], 5) << "the lower frame still shows player 3";
    EXPECT_EQ(v.victorySide, 1);
    ScenOnTileMap(v);
    EXPECT_EQ(v.playerSel, 1);
    EXPECT_EQ(v.p2.country[0], 5);
}

TEST_F(ScenViewData, P2CountryFromNoneSetsUnitsPerPlayer)
{
    theGame.player[2].country = 0;
    theGame.player[3].country = 0;
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    v.OnPlayerSelector(1); // player 3 in the lower frame
    ASSERT_EQ(v.p2.country[0], 0);
    v.p2.country[0] = 7;
    v.OnP2Country(0);
    EXPECT_EQ(theGame.player[2].country, 7);
    EXPECT_EQ(theGame.unitsPerPlayer, 1600 / 3);
    EXPECT_EQ(v.captions[IDC_SV_MAX_UNITS_CAP], "533");
    EXPECT_TRUE(theGame.modified);
}

// Without SMode the side combo has no "Neutral": a neutral player 4 shows no side, and an edit of
// anything else keeps the player and its units neutral.
TEST_F(ScenViewData, ANeutralPlayerFourKeepsItsSideWithoutSMode)
{
    theGame.player[3].country = 6;
    theGame.player[3].side = 2;
    theGame.units[1].player = 3;
    theGame.units[1].side = 2;
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    ASSERT_EQ(v.sideItems.size(), 2u);
    v.OnPlayerSelector(2); // player 4 in the lower frame
    EXPECT_FALSE(v.StoreToGame()) << "showing player 4 is no change";
    v.title = "Citadel II";
    ASSERT_TRUE(v.StoreToGame());
    EXPECT_EQ(theGame.player[3].side, 2);
    EXPECT_EQ(theGame.units[1].side, 2);
    // A side chosen in the combo is stored.
    v.p2.side = 1;
    ASSERT_TRUE(v.StoreToGame());
    EXPECT_EQ(theGame.player[3].side, 1);
    EXPECT_EQ(theGame.units[1].side, 1);
}

TEST_F(ScenViewData, SModePlayerFourIsNeutralAndNotAChangeByItself)
{
    SModeActive = TRUE;
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    ASSERT_EQ(v.sideItems.size(), 3u);
    EXPECT_EQ(v.sideItems[2], "Neutral");
    v.OnPlayerSelector(2);
    EXPECT_EQ(v.p2.side, -1);
    EXPECT_EQ(v.p2.aiStance, -1);
    EXPECT_FALSE(v.StoreToGame());
    v.p2.transports[0] = 3;
    ASSERT_TRUE(v.StoreToGame());
    EXPECT_EQ(theGame.player[3].side, 2);
}

TEST_F(ScenViewData, NothingIsWrittenWhileNotFilledOrWithoutAGame)
{
    CScenViewData v(theGame);
    v.weather = 3;
    EXPECT_FALSE(v.StoreToGame());
    v.OnTurnLength();
    EXPECT_FALSE(theGame.modified);
    theGame.loaded = 0;
    EXPECT_FALSE(v.Refresh());
    EXPECT_EQ(v.status0, "No file loaded");
    EXPECT_EQ(v.filled, 0);
}

TEST_F(ScenViewData, NumberEditsAcceptOnlyWhatTheirFieldHolds)
{
    struct Case {
        int id, low, high;
    };
    const Case cases[] = {
        {IDC_SV_TURNLEN, 0, 255}, // 300 is refused, not stored as 44
        {IDC_SV_V, 0, 99},
        {IDC_SV_ESCAPE1, 0, 255},
        {1043, 0, 65535}, // P1 default strength, a 16-bit field
        {IDC_SV_YEAR, 1900 - 32768, 1900 + 32767},
    };
    theSettings.BaseYear = 1900;
    for (const Case& c : cases) {
        int low = 0, high = 0;
        ASSERT_TRUE(CScenViewData::FieldRange(c.id, low, high)) << c.id;
        EXPECT_EQ(low, c.low) << c.id;
        EXPECT_EQ(high, c.high) << c.id;
    }
    int low = 0, high = 0;
    EXPECT_FALSE(CScenViewData::FieldRange(IDC_SV_TITLE, low, high));
}

TEST_F(ScenViewData, ACommentChangedOnlyInCaseIsStored)
{
    theGame.saveType = kSaveSav;
    std::strcpy(theGame.comment, "hold the bridge");
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    v.comment = "Hold the Bridge";
    EXPECT_TRUE(v.StoreToGame());
    EXPECT_STREQ(theGame.comment, "Hold the Bridge");
    EXPECT_TRUE(theGame.modified);
}

// The intro picked for a scenario is stored by its bare name in a field of 20 bytes: a longer
// name is refused with a box naming the limit (the game keeps its intro), never cut to a name
// of a file that does not exist. A name of 19 characters is taken whole.
TEST_F(ScenViewData, AnIntroWhoseNameDoesNotFitIsRefused)
{
    std::strcpy(theGame.introName, "alpha_i");
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    ui.pickAnswers = {ScenarioFile("Operation_Barbarossa_i.ply"), ScenarioFile("Operation_Blau_intr.ply")};
    EXPECT_FALSE(ScenOnSelectIntro(v));
    EXPECT_STREQ(theGame.introName, "alpha_i");
    EXPECT_FALSE(theGame.modified);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("Operation_Barbarossa_i"), -1) << ui.boxes[0].text.GetString();
    EXPECT_NE(ui.boxes[0].text.Find("19"), -1) << ui.boxes[0].text.GetString();
    EXPECT_TRUE(ScenOnSelectIntro(v));
    EXPECT_STREQ(theGame.introName, "Operation_Blau_intr");
}

// The tiles of a map drawn from tiles depend on the scenario's climate zone (which tile set) and
// its ground condition (dry, frozen or mud rows). A stored change of either makes the tile set
// load its tiles again; a change of anything else keeps the tiles it has.
TEST_F(ScenViewData, AStoredZoneOrGroundMakesTheTileSetLoadItsTilesAgain)
{
    struct Case {
        const char* what;
        std::function<void(CScenViewData&)> edit;
        bool reload;
    };
    const std::vector<Case> cases = {
        {"climate zone", [](CScenViewData& v) { v.zone = v.zone == 5 ? 6 : 5; }, true},
        {"ground condition", [](CScenViewData& v) { v.ground = v.ground == 2 ? 1 : 2; }, true},
        {"weather only", [](CScenViewData& v) { v.weather = 3; }, false},
    };
    const int loadedBefore = theTileSet.m_loaded;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theGame.Reset();
        ASSERT_GE(theGame.LoadXscn(file, TRUE), 0);
        CScenViewData v(theGame);
        ASSERT_TRUE(v.Refresh());
        theTileSet.m_loaded = 1; // the map view drew the tiles of the zone and ground loaded
        c.edit(v);
        ASSERT_TRUE(v.StoreToGame());
        EXPECT_EQ(theTileSet.m_loaded == 0, c.reload) << "tiles loaded: " << theTileSet.m_loaded;
    }
    theTileSet.m_loaded = loadedBefore;
}

// An "AI player ?" box the form lets the user tick stores the tick; where nothing would be
// stored (player 2 of a campaign is always the computer) the box is not offered. A box that
// takes the click and keeps nothing loses the user's choice without a word.
TEST_F(ScenViewData, AnAiPlayerBoxTheFormOffersStoresItsTick)
{
    struct Case {
        const char* what;
        int saveType;
        const char* ext;
        int lowerFrame; // selector index: 0 shows player 2
        bool upper;     // the box of player 1 (2515), else of the lower frame (2516)
    };
    const Case cases[] = {
        {"player 1 of a saved game", kSaveSav, ".xsav", 0, true},
        {"player 1 of a campaign's saved game", kSaveCsv, ".xcsv", 0, true},
        {"player 2 of a campaign's saved game", kSaveCsv, ".xcsv", 0, false},
        {"player 3 of a campaign's saved game", kSaveCsv, ".xcsv", 1, false},
        {"player 2 of a scenario", kSaveScenario, ".xscn", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theGame.Reset();
        ASSERT_GE(theGame.LoadXscn(file, TRUE), 0);
        theGame.saveType = c.saveType;
        theGame.path = ScenarioFile((std::string("alpha") + c.ext).c_str());
        for (auto& p : theGame.player)
            p.aiPlayer = 0;
        CScenViewData v(theGame);
        ASSERT_TRUE(v.Refresh());
        if (c.lowerFrame)
            v.OnPlayerSelector(c.lowerFrame);
        const int box = c.upper ? v.p1.aiPlayerId : v.p2.aiPlayerId;
        const int player = c.upper ? 0 : v.LowerPlayer();
        if (!v.IsEnabled(box))
            continue; // not offered: nothing to lose
        (c.upper ? v.p1 : v.p2).aiPlayer = 1;
        c.upper ? v.OnP1AiPlayer() : v.OnP2AiPlayer();
        EXPECT_EQ(theGame.player[player].aiPlayer, 1) << "box " << box << " took the tick and stored nothing";
    }
}

// Turn messages edited while a saved game is loaded (stored at a turn switch, then the dialog
// closed with Cancel) mark the game, so that leaving asks to save. The saved game's own save
// writes no message file: the messages must then reach their file, or the game must stay marked.
// A save that says "saved" and forgets them loses the user's text without a word.
TEST_F(ScenViewData, TurnMessagesEditedInASavedGameAreNotForgottenByItsSave)
{
    dir.Write("SAVE/.keep", "");
    theGame.saveType = kSaveSav;
    theGame.path = dir / "SAVE/alpha.xsav";
    CTurnMessageEdit edit;
    edit.Open();
    edit.SwitchTurn(1, "Hold the bridge at all costs");
    ASSERT_EQ(theTurnMessages[0], "Hold the bridge at all costs");
    ASSERT_TRUE(theGame.modified);
    ASSERT_TRUE(theGame.SaveXsav(theGame.path));
    const CString tmsg = ScenarioSideFilePath(".tmsg");
    const bool written = !tmsg.IsEmpty() && plat::FileExists(tmsg) &&
                         tktest::ReadFileBytes(tmsg).find("Hold the bridge") != std::string::npos;
    EXPECT_TRUE(written || theGame.modified)
        << "the saved game was saved, its flag cleared, and the edited message is in no file";
}

// A saved game waiting in the HQ has no current turn to edit: the caption reads "In HQ" and the
// edit is off, after a refresh as after any edit of the form.
TEST_F(ScenViewData, TheCurrentTurnOfASavedGameInTheHqStaysOff)
{
    theGame.saveType = kSaveSav;
    theGame.path = ScenarioFile("alpha.xsav");
    theGame.options2 |= kOpt2InHQ;
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    EXPECT_EQ(v.captions[IDC_SV_CURRENT_TURN_CAP], "In HQ");
    EXPECT_FALSE(v.IsEnabled(IDC_SV_CURRENT_TURN)) << "after a refresh";
    v.weather = 2;
    v.StoreToGame();
    v.FillFromGame();
    EXPECT_FALSE(v.IsEnabled(IDC_SV_CURRENT_TURN)) << "after an edit";
}
