// Reversing a scenario, the scenario text report and the options usage report.
#include "data/FileCAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SNacInfo.h"
#include "scenario/ReverseScenario.h"
#include "scenario/ScenarioReport.h"
#include "scenario/ScnOptionsReport.h"
#include "tests/scenario/SideFilesFixture.h"
#include "tests/support/TestData.h"

namespace {

// Builds a scenario by hand in the global game, then checks how it is reversed, how it is
// described in the text report and how the options report lists files saved from it. The fixtures
// swap the shared texts and base year for fixed ones, so expected strings and golden files do not
// depend on the user's data. BuildScenario fills the game directly, and a test then either works
// on it in memory or saves it, resets the game and reads the file back. Game, texts, settings and
// nation tables are global, so whatever a test changes must be put back before the next one.
class ScenarioToolsTest : public SideFilesTest {
protected:
    // The base fixture runs first because it empties the game and redirects the folders. The
    // current texts are copied before SetDefaults overwrites them, as TearDown has no other source
    // to restore them from. Names 3 to 5 cover the countries that BuildScenario gives its players.
    void SetUp() override
    {
        SideFilesTest::SetUp();
        m_texts.CopyFrom(*CurrentTexts);
        CurrentTexts->SetDefaults();
        std::strcpy(CurrentTexts->countries[3], "Germany");
        std::strcpy(CurrentTexts->countries[4], "USA");
        std::strcpy(CurrentTexts->countries[5], "Italy");
        std::strcpy(CurrentTexts->countries[6], "Britain");
        std::strcpy(CurrentTexts->sides[0], "Axis");
        std::strcpy(CurrentTexts->sides[1], "Allies");
        m_baseYear = theSettings.BaseYear;
        theSettings.BaseYear = 1900;
    }
    // Undoes SetUp in reverse, with the base fixture last, since the temporary folders and saved
    // settings belong to it. The nation flag and lists are cleared here because only one test
    // fills them and ReverseScenario would act on leftovers.
    void TearDown() override
    {
        theSettings.BaseYear = m_baseYear;
        CurrentTexts->CopyFrom(m_texts);
        NationsLoaded = FALSE;
        // The game's reset keeps the map's size and picture name: later suites expect none.
        std::memset(theGame.m_PictureName, 0, sizeof theGame.m_PictureName);
        theGame.m_Rows = 0;
        theGame.m_Cols = 0;
        for (auto& l : NationPlayerLists)
            l.clear();
        SideFilesTest::TearDown();
    }

    // A scenario in the current game: three players, a map with owned, marked and unowned
    // cells, units of players 1, 2 and 3, one empty unit record.
    static void BuildScenario()
    {
        FileGAM& g = theGame;
        // The unit records are written through this pointer further down, so it has to be set
        // before the loop that fills them.
        g.units = theUnitArray;
        g.saveType = kSaveScenario;
        g.version = 27;
        g.kind = 2;
        for (auto& p : g.player)
            p.defaultStrength = 10;
        g.player[0].country = 3;
        g.player[0].allies[0] = 5;
        g.player[0].aiStance = 1;
        g.player[0].transports[0] = 2;
        g.player[0].turnPrestige[0] = 100;
        g.player[0].turnPrestige[7] = 250;
        g.player[1].country = 4;
        g.player[1].side = 1;
        g.player[1].transports[1] = 3;
        g.player[2].country = 5;
        g.player[2].side = 0;
        g.frontsMask[0] = 0x11;
        g.frontsMask[5] = 0x22;
        g.factionsMask[1] = 0x33;
        g.startYear = 43;
        g.startMonth = 7;
        g.startDay = 5;
        g.turnsPerDay = 2;
        g.ground = 2;
        g.latitude = 3;
        g.baseHexPrestige = 10;
        g.victoryTurns[1] = 10;
        g.victoryTurns[2] = 14;
        g.victoryTurns[3] = 18;
        g.victoryHexes[0][1] = 3;
        g.victoryHexes[1][2] = 2;
        g.victoryFlags = kVictRetreat;
        g.retreatUnits[1] = 4;
        std::strcpy(g.introName, "kursk_i");
        g.title = "Kursk";
        g.SetTiledMarker();
        g.m_Rows = 6;
        g.m_Cols = 6;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                g.GetCellRC(r, c).terrain = 1;
        SHex& a = g.GetCellRC(1, 1); // player 1: victory of side 1, supply of player 1, deploy 1
        a.owner = 1;
        a.flag = 3;
        // The low bit marks the side and survives a reversal. The 0x0100 bit belongs to player 1
        // and must become 0x0200, player 2's bit. In hexFlags only 0x0001 changes, to 0x0002; the
        // other bits are there to prove that they are left alone.
        a.victory = 0x0001 | 0x0100;
        a.hexFlags = 0x0001 | 0x0020 | 0x0040 | 0x0080 | (1 << 9);
        SHex& b = g.GetCellRC(2, 3); // player 2's port, supply of player 2, deploy 2
        b.owner = 2;
        b.flag = 4;
        b.terrain = 12;
        b.victory = 0x0010 | 0x0200;
        b.hexFlags = 0x0002;
        SHex& c = g.GetCellRC(4, 4); // player 3's airfield giving no prestige
        c.owner = 3;
        c.terrain = 2;
        c.hexFlags = 0x0100;
        c.hexState = 0x4000;
        g.GetCellRC(5, 0).flag = 6;       // a flag without player
        g.GetCellRC(5, 1).victory = 0x01; // a victory hex without player
        // Players count from 0 here, while a cell's owner counts from 1. x is the column and y the
        // row: the second unit has x 3 and y 2, so it stands on cell (2, 3), which has owner 2.
        struct U {
            int player, side, country, eqp, x, y, deploy, reinf;
        };
        // Each row has its own equipment code, so a test can find a unit by code instead of by
        // slot. The last row has code 0, which makes it the empty record, yet it still counts
        // towards unitCount.
        const U units[] = {{0, 0, 3, 1, 1, 1, 2, 0},
                           {1, 1, 4, 2, 3, 2, 1, 5},
                           {2, 0, 5, 3, 4, 4, 0, 0},
                           {0, 0, 3, 0, 0, 0, 2, 0}};
        int n = 0;
        for (const U& d : units) {
            // The increment comes first, so records start at slot 1 and the four rows fill slots 1
            // to 4. Loops over units therefore run from 1 up to and including unitCount.
            CUnit& u = g.units[++n];
            // The unit array is global and may still hold another test's data, so a record is
            // wiped before its fields are set.
            u.Clear();
            u.player = static_cast<uint8_t>(d.player);
            u.side = static_cast<uint8_t>(d.side);
            u.country = static_cast<uint8_t>(d.country);
            u.eqpCode = static_cast<uint16_t>(d.eqp);
            u.x = static_cast<int16_t>(d.x);
            u.y = static_cast<int16_t>(d.y);
            u.deploy = static_cast<uint8_t>(d.deploy);
            u.reinfTurn = static_cast<uint8_t>(d.reinf);
            u.strength = 10;
            u.baseStrength = 10;
            u.experience = 150;
            u.flagsB = kUnitB_Valid;
        }
        g.unitCount = static_cast<uint16_t>(n);
        g.Renumber();
        g.CountPlayers();
        g.loaded = 1;
    }

    // Reads the expected text from the test data folder. Reports are compared with it whole, so a
    // single changed space fails the test.
    static std::string Golden(const char* name)
    {
        return tktest::ReadDataFile(std::string("scenario/") + name);
    }

    FileGUI m_texts;
    int16_t m_baseYear = 1900;
};

TEST_F(ScenarioToolsTest, ReversingExchangesPlayersAndTwiceGivesBackTheSavedBytes)
{
    // The first file is written from the hand-built game, the second after a load and two
    // reversals. Equal bytes therefore show that neither the loader nor the reversal loses
    // anything that the writer stores.
    BuildScenario();
    const CString first = ScenarioFile("kursk.xscn");
    ASSERT_TRUE(theGame.SaveXscn(first, FALSE));
    theGame.Reset();
    ASSERT_GE(theGame.LoadXscn(first, FALSE), 0);
    ASSERT_TRUE(theGame.IsScenario());

    ASSERT_TRUE(ReverseScenario());
    FileGAM& g = theGame;
    EXPECT_EQ(g.player[0].country, 4);
    EXPECT_EQ(g.player[0].side, 1);
    EXPECT_EQ(g.player[1].country, 3);
    EXPECT_EQ(g.player[1].allies[0], 5);
    EXPECT_EQ(g.player[1].turnPrestige[7], 250);
    EXPECT_EQ(g.player[2].country, 5);
    // Player 2's mask sits five slots after player 1's. Slots 0 and 5 trade 0x11 and 0x22, and the
    // 0x33 set in factions slot 1 turns up in slot 6.
    EXPECT_EQ(g.frontsMask[0], 0x22u);
    EXPECT_EQ(g.frontsMask[5], 0x11u);
    EXPECT_EQ(g.factionsMask[6], 0x33u);
    const SHex& a = g.GetCellRC(1, 1);
    EXPECT_EQ(a.owner, 2);
    EXPECT_EQ(a.victory, 0x0001 | 0x0200); // the victory mark belongs to the side, it stays
    EXPECT_EQ(a.hexFlags, 0x0002 | 0x0020 | 0x0040 | 0x0080 | (1 << 9));
    const SHex& b = g.GetCellRC(2, 3);
    EXPECT_EQ(b.owner, 1);
    EXPECT_EQ(b.victory, 0x0010 | 0x0100);
    EXPECT_EQ(b.hexFlags, 0x0001);
    EXPECT_EQ(g.GetCellRC(4, 4).owner, 3);
    // Counts the units that have equipment, by player number from 0. One per player is expected
    // both before and after the exchange, so the equipment check below is what proves that the
    // units really changed hands.
    int players[4] = {};
    int empty = 0;
    for (int i = 1; i <= g.unitCount; ++i) {
        if (g.units[i].eqpCode == 0) {
            EXPECT_EQ(g.units[i].player, 0); // an empty record is left alone
            ++empty;
        } else
            ++players[g.units[i].player];
    }
    EXPECT_EQ(empty, 1);
    EXPECT_EQ(players[0], 1);
    EXPECT_EQ(players[1], 1);
    EXPECT_EQ(players[2], 1);
    for (int i = 1; i <= g.unitCount; ++i)
        if (g.units[i].eqpCode == 2)
            EXPECT_EQ(g.units[i].player, 0); // player 2's unit is now player 1's; its side stays
    // The two numbers match the country and side that the first player record holds after the
    // exchange, 4 and 1.
    EXPECT_EQ(ReverseDoneText(), "Done !\nSides have been exchanged\nPlayer 1 is now: 4 - 1");

    ASSERT_TRUE(ReverseScenario());
    // The writer names the scenario after its file: the second copy keeps the name.
    dir.Write("again/.keep", "");
    const CString second = dir / "again/kursk.xscn";
    ASSERT_TRUE(theGame.SaveXscn(second, FALSE));
    EXPECT_EQ(tktest::ReadFileBytes(first), tktest::ReadFileBytes(second));
}

TEST_F(ScenarioToolsTest, ReversingSwapsTheNationsOfTheTwoPlayers)
{
    BuildScenario();
    NationsLoaded = TRUE;
    // Ownership is kept twice, as a list of nations per player and as a player number in each
    // nation's record. A reversal has to change both, or they would contradict each other.
    NationPlayerLists[0] = {3, 5};
    NationPlayerLists[1] = {4};
    NacInfo[3].player = 0;
    NacInfo[4].player = 1;
    // A nation of neither player 1 nor player 2: its number must stay 3, which a plain flip
    // between 0 and 1 would spoil.
    NacInfo[7].player = 3;
    ASSERT_TRUE(ReverseScenario());
    EXPECT_EQ(NationPlayerLists[0], std::vector<int>{4});
    EXPECT_EQ(NationPlayerLists[1], (std::vector<int>{3, 5}));
    EXPECT_EQ(NacInfo[3].player, 1);
    EXPECT_EQ(NacInfo[4].player, 0);
    EXPECT_EQ(NacInfo[7].player, 3);
    // TearDown clears the lists but not these records, so the test resets the three it changed.
    NacInfo[3] = NacInfo[4] = NacInfo[7] = SNacInfo{};
}

TEST_F(ScenarioToolsTest, ReversingRefusesSavedGamesAndAnEmptyGame)
{
    BuildScenario();
    theGame.saveType = kSaveSav;
    // Cleared so that a refused reversal that still marked the game as modified would show up
    // below.
    theGame.modified = 0;
    EXPECT_FALSE(ReverseScenario());
    EXPECT_EQ(theGame.player[0].country, 3);
    EXPECT_EQ(theGame.GetCellRC(1, 1).owner, 1);
    EXPECT_EQ(theGame.modified, 0);
    theGame.Reset();
    EXPECT_FALSE(ReverseScenario());
    // One box for each refusal: a saved game and an empty game get the same message.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"You need an scenario already loaded",
                                                    "You need an scenario already loaded"}));
}

TEST_F(ScenarioToolsTest, TextReportOfAScenarioAndOfASavedGameMatchTheirGoldenFiles)
{
    BuildScenario();
    // The game was not loaded from a file, so the path is set by hand. The proposed log name takes
    // "kursk" from it; the fixture's scenario name is still "alpha".
    theGame.path = "/games/halvard/SCENARIO/kursk.xscn";
    const std::string scenario = ScenarioReportText(theGame, SReportSections{});
    EXPECT_EQ(scenario, Golden("report_scenario.txt"));

    theGame.saveType = kSaveSav;
    theGame.units[2].flagsA |= kUnitA_Aux;
    // A month outside 1 to 12, so the golden file also pins what the report prints when there is
    // no such month.
    theGame.startMonth = 13;
    const std::string saved = ScenarioReportText(theGame, SReportSections{});
    EXPECT_EQ(saved, Golden("report_saved_game.txt"));

    // Written in text mode: the file holds CR LF line ends.
    const CString path = ScenarioReportProposedPath(theGame);
    EXPECT_EQ(path, dir.Path() + "/logs/REPORT_kursk.log");
    ASSERT_TRUE(WriteScenarioReport(theGame, SReportSections{1, 0, 0, 0}, path));
    const std::string written = tktest::ReadFileBytes(path);
    EXPECT_NE(written.find("Title   : Kursk\r\n"), std::string::npos);
    EXPECT_TRUE(ui.boxes.empty());

    // The folder does not exist, so the file cannot be created. The call must return false and
    // show one box naming the full path.
    const CString bad = dir / "no/such/folder/r.log";
    EXPECT_FALSE(WriteScenarioReport(theGame, SReportSections{}, bad));
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{std::string("Error on creating [") + bad.GetString() + "]"});
}

TEST_F(ScenarioToolsTest, ReportSectionsProposedByView)
{
    struct Case {
        int view;
        SReportSections want;
    };
    // Views 3 and 6 propose all four sections, view 4 leaves out the map settings, and view 5
    // keeps only the general part and the map settings.
    const Case cases[] = {{3, {1, 1, 1, 1}}, {4, {1, 1, 1, 0}}, {5, {1, 0, 0, 1}}, {6, {1, 1, 1, 1}}};
    for (const Case& c : cases) {
        const SReportSections s = ReportSectionsForView(c.view);
        EXPECT_EQ(s.general, c.want.general) << c.view;
        EXPECT_EQ(s.units, c.want.units) << c.view;
        EXPECT_EQ(s.players, c.want.players) << c.view;
        EXPECT_EQ(s.mapSettings, c.want.mapSettings) << c.view;
    }
}

TEST_F(ScenarioToolsTest, EmptyMapReportsNoHexesAndAllGivePrestige)
{
    // BuildScenario is not called, so the map has no rows or columns. That relies on TearDown
    // zeroing the size after other tests, because the game's reset keeps it.
    theGame.units = theUnitArray;
    theGame.saveType = kSaveScenario;
    theGame.loaded = 1;
    const std::string text = ScenarioReportText(theGame, SReportSections{0, 0, 0, 1});
    const std::string header =
        "Position   Owner   Victory   Supply   Deploy   Prestige   Terrain             \n";
    const size_t at = text.find(header);
    ASSERT_NE(at, std::string::npos);
    // The header ends its own line and the next block follows after three line ends, so no hex row
    // was printed between them.
    EXPECT_EQ(text.substr(at + header.size(), 4), "\n\n\n*");
    EXPECT_NE(
        text.find("No hexes have prestige modifier\nAll owned hexes give prestige\n0 hexes give prestige\n"),
        std::string::npos);
    EXPECT_NE(text.find("All hexes has proper Player/Flag settings"), std::string::npos);
}

// ---- options usage report ----

class ScnOptionsReportTest : public ScenarioToolsTest {
protected:
    // A scenario file with the given rule words.
    void WriteScenario(const char* name, uint16_t a, uint32_t b, uint32_t c, uint32_t victory)
    {
        // Rule words are set after BuildScenario and before saving, so they reach the file. The
        // final reset leaves nothing in memory, and the report can only learn the options by
        // reading the file.
        BuildScenario();
        theGame.options1 = a;
        theGame.options3 = b;
        theGame.options4 = c;
        theGame.victoryFlags = victory;
        theGame.player[0].defaultExperience = 120;
        // Drops the fourth record, the empty one, from the saved file.
        theGame.unitCount = 3; // every unit with its equipment
        ASSERT_TRUE(theGame.SaveXscn(ScenarioFile(name), FALSE));
        theGame.Reset();
    }
    // The report's path depends on the csv setting, .csv or .log, so read it before changing that
    // setting again.
    std::string Report(const ScnOptionsReport& r) const { return tktest::ReadFileBytes(r.ReportPath()); }
};

TEST_F(ScnOptionsReportTest, FolderScanWritesCsvAndTextListingsOfMatchingScenarios)
{
    // The shift puts 0x0008 into the upper half of the word, giving 0x00080002. Together with the
    // two words after it, this yields the four Halvard options listed for this file: CanBlow,
    // AllowEHs, AirInterception and PortsNoNavalDH.
    WriteScenario("a.xscn", 0x0002, 0x0002 | (0x0008u << 16), 0x0001, 0x0004); // KeepSP, CanBlow, AirInterc.
    WriteScenario("b.xscn", 0x0002, 0x0001, 0, 0);                             // Pg2 mode
    WriteScenario("c.xscn", 0x0004, 0, 0, 0);                                  // KeepFuel only
    WriteScenarioFile("d.xscn", "Halvard 0027-2 cut");                         // not readable
    // A copy of a readable scenario, so only its extension keeps it out. The total of 3 is a, b
    // and c: c is read but lacks KeepSP, d and e are not counted, and 2 of 3 gives 66.67%.
    WriteScenarioFile("e.scn", ReadScenarioFile("a.xscn"));                    // another file type

    ScnOptionsReport r;
    EXPECT_EQ(r.scanFolder, dir.Path() + "/SCENARIO/");
    r.Tick(1710) = 1; // KeepSP
    ASSERT_EQ(r.Run(nullptr), 1);
    EXPECT_EQ(r.ReportPath(), dir.Path() + "/logs/ScenOptionsUsed.csv");
    EXPECT_EQ(
        Report(r),
        "*Scen ;Pg2Mode ;DefExp ;DefSP ;KeepSP ;KeepFuel ;KeepAmmo ;NoParaDeployOcean ;NoProtos ;CustomMusic "
        ";"
        "CusTimeframe ;TypedVH ;CanBlow ;CanRepair ;CanBuild ;HoldVHs ;AllowEHs ;AllowMSU ;AllowBarrage ;"
        "ShipsCanAA ;TrueRang0 ;TrueSpot0 ;TrueDLOF ;UnitsBlockDLOF ;SpotEx ;RoadsOnImpass ;AirInterception ;"
        "AirZOC ;ReinfNoPg2 ;FreeCoreAdded ;AirMissions ;RandDropping ;PortsNoSH ;PortsNoNavalDH ;"
        "ChangeGroundCond ;ExtNaval ;Subs no need DLOF ;UnitsCap ;SkipFirstTurn ;EH for MSU only\n"
        "a.xscn ;N ;N ;N ;Y ;N ;N ;N ;N ;N ;N ;N ;Y ;N ;N ;N ;Y ;N ;N ;N ;N ;N ;N ;N ;N ;N ;Y ;N ;N ;N ;N ;N "
        ";N ;"
        "Y ;N ;N ;N ;N ;N ;N \n"
        "b.xscn ;Pg2Mode\n"
        "Reporting 2 / 3 scenarios in folder 66.67%");
    EXPECT_TRUE(ui.boxes.empty());

    // The same scan as plain text. Here b gets a full block with an empty Halvard list, where the
    // CSV gave it only the short Pg2Mode row.
    r.csv = 0;
    ASSERT_EQ(r.Run(nullptr), 1);
    EXPECT_EQ(Report(r), std::string("*** Scenarios using filtered options, in a folder:\n*** ") +
                             r.scanFolder.GetString() +
                             "\n\n"
                             "* Scenario: a.xscn\n"
                             "P1.Def.SP=10 P1.Def.Exp=120 \n"
                             "P2.Def.SP=10 P2.Def.Exp=  0 \n"
                             "P3.Def.SP=10 P3.Def.Exp=  0 \n"
                             "PG2 options:\n KeepSP,\n\n"
                             "Halvard options:\n CanBlow,  AllowEHs,  AirInterception,  PortsNoNavalDH, \n\n"
                             "------------------------------------\n"
                             "* Scenario: b.xscn\n"
                             "P1.Def.SP=10 P1.Def.Exp=120 \n"
                             "P2.Def.SP=10 P2.Def.Exp=  0 \n"
                             "P3.Def.SP=10 P3.Def.Exp=  0 \n"
                             "PG2 options:\n KeepSP,\n\nHalvard options:\n\n\n"
                             "------------------------------------\n"
                             "Reporting 2 / 3 scenarios in folder 66.67%");
}

TEST_F(ScnOptionsReportTest, EmptyFolderCampaignAndUncreatableFile)
{
    ScnOptionsReport r;
    // Ticks the filters but leaves out the PG2 mode and Subs boxes. Later a scenario with KeepSP
    // as its only rule bit is still listed, so one matching option is enough.
    r.TickAll();
    EXPECT_EQ(r.GetTick(IDC_SCNOPT_PG2MODE), 0);
    EXPECT_EQ(r.GetTick(IDC_SCNOPT_SUBS), 0);
    EXPECT_EQ(r.GetTick(1710), 1);
    EXPECT_EQ(r.GetTick(2663), 1);
    ASSERT_EQ(r.Run(nullptr), 1);
    const std::string empty = Report(r);
    // With no scenarios there is no percentage, which would mean dividing by zero. The last line
    // has no line end, so the text after the final newline is the whole summary.
    EXPECT_EQ(empty.substr(empty.rfind('\n') + 1), "Reporting 0 / 0 scenarios in folder");

    // A campaign: choice entries are skipped but counted; names are used without extension; a
    // name with a folder in it is said in the report, never read as the plain name at its end.
    WriteScenario("a.xscn", 0x0002, 0, 0, 0);
    FileCAM cam;
    cam.Reset();
    cam.loaded = 1;
    cam.path = dir / "camp.xcam";
    // All three entries count towards the total, though only the first can be reported: 1 of 3
    // gives 33.33%.
    cam.scenarioCount = 3;
    std::strcpy(cam.scenario[0].name, "a.xscn");
    std::strcpy(cam.scenario[1].name, "choice");
    cam.scenario[1].options = kCamOptChoice;
    // Stripped of its folders this would be "a", a scenario that exists and matches. Reading it
    // would raise the count to 2, so the summary also proves that it was refused.
    std::strcpy(cam.scenario[2].name, "..\\..\\a");
    r.campaignMode = 1;
    r.csv = 0;
    ASSERT_EQ(r.Run(&cam), 1);
    const std::string text = Report(r);
    // The inner find stops at the first line end and the outer one at the second, so this compares
    // the two heading lines.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
              std::string("*** Scenarios using filtered options, in a campaing:\n*** ") +
                  cam.path.GetString() + "\n");
    EXPECT_NE(text.find("* Scenario: a\n"), std::string::npos);
    EXPECT_NE(text.find("..\\..\\a is not a plain file name"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "Reporting 1 / 3 scenarios in campaign 33.33%");

    // A campaign that was never loaded gives 0, apart from 1 for a written report and -1 for a
    // file that cannot be created.
    FileCAM none;
    EXPECT_EQ(r.Run(&none), 0);

    // The report object already exists, so the failure shows that the log folder is taken from the
    // settings when Run is called. TearDown puts the setting back.
    theSettings.LogFolder = dir.Path() + "/missing/";
    EXPECT_EQ(r.Run(&cam), -1);
    // Exactly one box in the whole test: neither the refused name nor the unloaded campaign shows
    // one.
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"Error on creating [" + std::string(dir.Path().GetString()) +
                                       "/missing/ScenOptionsUsed.log]"});
}

} // namespace
