// Campaign reports: the missing-files summary and the detailed report of a fixture campaign
// (byte for byte), the entry cases of the detailed report, the scenario table, Fronts.txt and
// the folder report.
#include "GameFileFixture.h"
#include "tests/support/Pg2Fixtures.h"

#include "core/DelimitedText.h"
#include "core/TextFormat.h"
#include "data/CGameFileFormats.h"
#include "data/CampaignReports.h"
#include "data/FileCAM.h"
#include "data/FileChoice.h"
#include "data/Pg2Formats.h"
#include "data/ScnSummary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace pg2 = tktest::pg2;

namespace {

void Put(char* field, const char* text)
{
    std::strcpy(field, text);
}

// The text a log holds, with the folder of the test tree written as "{dir}/" and Windows line
// ends checked and read as plain ones.
std::string Normalized(std::string text, const std::string& folder)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a lone CR at " << i;
            continue;
        }
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            ADD_FAILURE() << "a line end without CR at " << i;
        out += text[i];
    }
    for (size_t at; (at = out.find(folder)) != std::string::npos;)
        out.replace(at, folder.size(), "{dir}/");
    return out;
}

// The fixture campaign's missing-files summary and detailed report; "N{o}" stands for the map
// number's "N" and ordinal sign (byte 0xBA).
const char* const kChecking = R"(
Checking   [{dir}/SCENARIO/road.xcam]
********************************************************************************
* Important files not found
  -------------------------
  Map N{o}:  7  (ardennes.map) 
  intro.txt

* Other files not found 
  -------------------------
  gone.avi
  theme.mp3

- Fatal Errors found ! 
)";

const char* const kReport = R"(CAM file      : {dir}/SCENARIO/road.xcam
CAM title     : 
Start prestige: 750
Intro file    : intro  (not found)
Win AVI file  : win (ok)
Loss AVI file : lose (ok)
---------------------------------------------------------------------
3 Scenarios
---------------------------------------------------------------------
#00 alpha *  Alpha title  ( 2 Jun 1940)
	Map: Tiled - OK
	P1 countries:  France
	P2 countries:  Poland
   start Player prestige: 500
   start AI prestige....: 200
   Player prestige CAP..: 1000    AI prestige CAP: 800
   Cap disabled ?.......: N
   Options..............: 
   - Lose core units
   - No score
   Intro files..........: abrief.txt theme.mp3 (missing)  gone.avi (missing)  
   Fronts...............: 5 ( West South )
   Factions.............: Not defined

   .............: if Brilliant Victory
   Prestige.....: 100
   Goto to .....: #02
   Show/Play....: bv.txt (ok)gone.avi (missing)

   .............: if Victory
   Prestige.....: 0
   Goto to .....: #02
   Show/Play....: march.mp3 (ok)

   .............: if Tactical Victory
   Prestige.....: 0
   Goto to .....: #02
   Show/Play....: 

   .............: if Loss
   Prestige.....: -50
   If not played: #05 => goto #02 .. else goto #01
   Show/Play....: 
	* NO PROTOTYPES AVAILABLE

	* SCENARIO OPTIONS 
	Default experience for new units 
	Allow to BLOW 
	Air units ZOC enabled 
---------------------------------------------------------------------
#01 pick *  Choice scenario
   Intro files: march.mp3 (ok)  
   Map:europe  (found as europe.png)
   2 Choices:
 	* 01 : ... goto #000
	* 02 : ... goto #002
---------------------------------------------------------------------
#02 bravo *  Bravo title  ( 5 Jul 1943)
	Map ardennes.map - missing
	P1 countries:  Poland + France
	P2 countries:  France
   start Player prestige: defined, not won't be used
   start AI prestige....: 0
   Player prestige CAP..: 0    AI prestige CAP: 0
   Cap disabled ?.......: Y
   Options..............: 
   Intro files..........: 
   Fronts/Factions......: Not defined

   .............: if Brilliant Victory
   Prestige.....: 0
   Goto to .....: #00
   Show/Play....: 

   .............: if Victory
   Prestige.....: 0
   Goto to .....: #00
   Show/Play....: 

   .............: if Tactical Victory
   Prestige.....: 0
   Goto to .....: #00
   Show/Play....: 

   .............: if Loss
   Prestige.....: 0
   Goto to .....: #00
   Show/Play....: 

	* PROTOTYPES AVAILABLE 
	E:00002 Tanks - INF France Avail:1940-08 $:0120pp
---------------------------------------------------------------------

Checking   [{dir}/SCENARIO/road.xcam]
********************************************************************************
* Important files not found
  -------------------------
  Map N{o}:  7  (ardennes.map) 
  intro.txt

* Other files not found 
  -------------------------
  gone.avi
  theme.mp3

- Fatal Errors found ! 

--------------------------------------------------------------------------------

Detailed missing files summary
  theme.mp3 not found in alpha
  gone.avi not found in alpha
  gone.avi not found in alpha

--------------------------------------------------------------------------------
)";

std::string Golden(const char* text)
{
    std::string s = text;
    for (size_t at; (at = s.find("N{o}")) != std::string::npos;)
        s.replace(at, 4, "N\xBA");
    return s;
}

} // namespace

class CampaignReports : public GameFileTest {
protected:
    void SetUp() override
    {
        GameFileTest::SetUp();
        InstallPg2Readers(InstallGameFileLoaders());
        theSettings.Options2 |= kOpt2SkipOKs;
        theSettings.BaseYear = 1900;
        cam = std::make_unique<FileCAM>();
    }
    void TearDown() override
    {
        cam.reset();
        InstallCamMissingFilesReport(nullptr);
        InstallGameFileFormats(nullptr);
        InstallPg2ScenarioReader(nullptr);
        InstallPg2EqpRecordReader(nullptr);
        GameFileTest::TearDown();
    }

    // The fixture campaign in SCENARIO/: an .xscn entry, a choice, a scenario that exists only
    // as the older game's .scn; the intro text is missing, the movie "gone" is used twice and
    // missing, the music "theme" is missing.
    void WriteFixture()
    {
        LoadEFile();
        theFileEQP.entries[2].YearAvail = 40; // a prototype of the window 1940-07 .. 1941-03
        theFileEQP.entries[2].MonthAvail = 8;
        theFileEQP.entries[2].Cost = 10;

        CScenFile s;
        gamefile::BuildSmallScenario(s, 4, "alpha");
        s.options1 = 0x0001;
        s.options3 = 0x00040002; // allow to blow; air units zoc
        s.frontsMask[0] = 0x5;
        WriteScenario(s, "alpha.xscn");
        dir.Write("SCENARIO/abrief.txt", "Brief\n");
        dir.Write("SCENARIO/bv.txt", "Won\n");
        pg2::Bytes scn = pg2::ScnBytes({});
        scn[22] = 4; // player 1: country 4 with country 3, player 2: country 3
        scn[23] = 3;
        scn[22 + 97] = 3;
        dir.Write("SCENARIO/bravo.scn", pg2::AsString(scn));
        dir.Write("SCENARIO/europe.png", "picture");
        dir.Write("SCENARIO/bravo.txt", "Bravo title\n");
        dir.Write("SCENARIO/ardennes.map", pg2::AsString(pg2::MapBytes(7, [](int, int) { return 1; })));
        dir.Write("SMACK/win.avi", "m");
        dir.Write("SMACK/lose.avi", "m");
        dir.Write("SOUND/march.mp3", "s");
        dir.Write("Fronts.txt", "* fronts of country 3\n3\n#West\n#East\n#South\n@Army\n");

        FileChoice choice;
        choice.count = 2;
        Put(choice.picture, "europe");
        SChoice c;
        c.Clear();
        Put(c.title, "North");
        c.slot = 0;
        choice.AddChoice(c);
        Put(c.title, "South");
        c.slot = 2;
        choice.AddChoice(c);
        ASSERT_TRUE(choice.Save(dir / "SCENARIO/pick.xsch", FALSE));

        cam->scenarioCount = 3;
        cam->startPrestige = 750;
        Put(cam->victoryMovie, "win");
        Put(cam->defeatMovie, "lose");
        Put(cam->introName, "intro");
        SCamScenario& a = cam->scenario[0];
        Put(a.name, "alpha");
        Put(a.video, "gone");
        Put(a.music, "theme");
        Put(a.text, "abrief");
        a.playerPrestige = 500;
        a.aiPrestige = 200;
        a.prestigeCap = 1000;
        a.aiPrestigeCap = 800;
        a.options = 0x0001 | 0x0100;
        a.outcome[0].prestige = 100;
        Put(a.outcome[0].video, "gone");
        Put(a.outcome[0].text, "bv");
        Put(a.outcome[1].music, "march");
        a.outcome[3].prestige = -50;
        a.branch[0].next = 2;
        a.branch[1].next = 2;
        a.branch[2].next = 2;
        a.branch[3].next = 1;
        a.branch[3].ifNotPlayed = 5;
        a.branch[3].alternative = 2;
        SCamScenario& b = cam->scenario[1];
        Put(b.name, "pick");
        b.options = kCamOptChoice;
        Put(b.music, "march");
        SCamScenario& d = cam->scenario[2];
        Put(d.name, "bravo");
        d.playerPrestige = 300;
        d.capDisabled = 1;
        d.branch[0].next = 0;
        ASSERT_TRUE(cam->Save(dir / "SCENARIO/road.xcam", TRUE));
        CString p = dir / "SCENARIO/road.xcam";
        ASSERT_TRUE(cam->Load(p, TRUE));
    }

    std::string Read(const CString& path)
    {
        return Normalized(tktest::ReadFileBytes(path), Folder().GetString());
    }

    std::unique_ptr<FileCAM> cam;
};

TEST_F(CampaignReports, FixtureCampaignSummaryAndReportByteForByte)
{
    WriteFixture();
    // A log that is not open is named after the campaign, written and closed.
    CFileLog log;
    cam->CheckFiles(&log);
    EXPECT_EQ(Read(dir / "logs/road_checking.log"), Golden(kChecking));
    EXPECT_FALSE(log.IsNamed());

    // Mode 0 into a log that is not open: "<campaign>_REPORT", the summary at its end, shown.
    CFileLog report;
    ReportCampaign(cam.get(), &report, 0);
    EXPECT_EQ(Read(dir / "logs/road_REPORT.log"), Golden(kReport));
    EXPECT_FALSE(report.IsNamed());
    ASSERT_FALSE(ui.opened.empty());
    EXPECT_EQ(ui.opened.back(), dir / "logs/road_REPORT.log");

    // Writing the reports changed nothing of the campaign.
    EXPECT_EQ(cam->modified, 0);
    EXPECT_EQ(cam->path, dir / "SCENARIO/road.xcam");
}

TEST_F(CampaignReports, EveryFilePresentGivesAllFoundAndNoDetailedSummary)
{
    LoadEFile();
    CScenFile s;
    gamefile::BuildSmallScenario(s, 2, "alpha");
    WriteScenario(s, "alpha.xscn");
    dir.Write("SCENARIO/intro.txt", "Along the coast\n");
    dir.Write("SCENARIO/abrief.txt", "Brief\n");
    dir.Write("SOUND/theme.ogg", "s");
    dir.Write("SMACK/win.avi", "m");
    dir.Write("Fronts.txt", "");
    cam->scenarioCount = 1;
    Put(cam->introName, "intro");
    Put(cam->victoryMovie, "win");
    Put(cam->scenario[0].name, "alpha");
    Put(cam->scenario[0].text, "abrief");
    Put(cam->scenario[0].music, "theme");
    Put(cam->scenario[0].outcome[2].video, "win");
    ASSERT_TRUE(cam->Save(dir / "SCENARIO/coast.xcam", TRUE));
    CString p = dir / "SCENARIO/coast.xcam";
    ASSERT_TRUE(cam->Load(p, TRUE));

    // Into a log the caller holds open: written and left open.
    CFileLog log;
    log.SetName("own");
    ASSERT_TRUE(log.Open());
    cam->CheckFiles(&log);
    EXPECT_NE(log.GetStream(), nullptr);
    log.Close(FALSE);
    const std::string text = Read(dir / "logs/own.log");
    EXPECT_NE(text.find("\nChecking  Along the coast [{dir}/SCENARIO/coast.xcam]\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("not found\n  -------------------------\n  - All found\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("not found \n  -------------------------\n  - All found\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.substr(text.size() - 20), "\n\n- No fatal errors\n");

    CFileLog report;
    ReportCampaign(cam.get(), &report, 0);
    const std::string r = Read(dir / "logs/coast_REPORT.log");
    EXPECT_NE(r.find("Intro file    : intro.txt (ok)\n"), std::string::npos) << r;
    EXPECT_NE(r.find("   Intro files..........: abrief.txt theme.mp3 (ok)  \n"), std::string::npos) << r;
    EXPECT_NE(r.find("- No fatal errors\n\n" + std::string(80, '-') + "\n"), std::string::npos) << r;
    EXPECT_EQ(r.find("Detailed missing files summary"), std::string::npos);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CampaignReports, EntryCasesOfTheDetailedReport)
{
    WriteFixture();
    cam->scenarioCount = 5;
    cam->scenario[0].branch[0].next = 99; // no window scenario: no prototypes
    SCamScenario& m = cam->scenario[3];
    Put(m.name, "nofile");
    m.aiPrestige = 30;
    m.options = 0x0002 | 0x0200; // auto-refit disabled; bit 9 has no line
    Put(m.text, "nb");
    m.outcome[0].prestige = 7;
    m.branch[0].next = 4;
    SCamScenario& again = cam->scenario[4];
    Put(again.name, "alpha");
    again.branch[0].next = 0;

    CFileLog log;
    log.SetName("cases");
    ASSERT_TRUE(log.Open());
    ReportCampaign(cam.get(), &log, 1); // one campaign of a batch: no summary, left open
    EXPECT_NE(log.GetStream(), nullptr);
    log.Close(FALSE);
    const std::string text = Read(dir / "logs/cases.log");
    EXPECT_EQ(text.find("Checking "), std::string::npos);
    auto block = [&](int slot) {
        const size_t at = text.find(FormatStr("\n#%02d ", slot).GetString());
        const size_t end = text.find(std::string(69, '-'), at);
        return at == std::string::npos ? std::string() : text.substr(at + 1, end - at - 1);
    };

    struct Case {
        int slot;
        const char* text;
        bool shown;
    };
    const Case cases[] = {
        {0, "   start Player prestige: 500\n", true},
        {0, "   Goto to .....: #99\n", true},
        {0, "\t* PROTOTYPES NOT ALLOWED\n", true},
        {0, "\t* SCENARIO OPTIONS \n", true},
        {0, "   If not played: #05 => goto #02 .. else goto #01\n", true},
        // Later slots: a start prestige above 0 is named unused, 0 gives no line.
        {2, "   start Player prestige: defined, not won't be used\n", true},
        {4, "start Player prestige", false},
        // The .scn scenario: every section but the scenario options.
        {2, "\tP1 countries:  Poland + France\n", true},
        {2, "\t* PROTOTYPES AVAILABLE \n", true},
        {2, "SCENARIO OPTIONS", false},
        // A missing scenario file: header, missing line, prestige, options, intros, outcomes.
        {3, "#03 nofile *    (SCN not found)\n\t* {dir}/SCENARIO/nofile.scn missing\n", true},
        {3, "   start AI prestige....: 30\n", true},
        {3, "   Options..............: \n   - Disabled auto-refit\n   Intro files", true},
        {3, "   Intro files..........: (missing) \n", true},
        {3, "   .............: if Loss\n", true},
        {3, "   Prestige.....: 7\n", true},
        {3, "Map", false},
        {3, "countries", false},
        {3, "Fronts", false},
        {3, "PROTOTYPES", false},
        {3, "SCENARIO OPTIONS", false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(block(k.slot).find(k.text) != std::string::npos, k.shown) << k.slot << ": " << k.text;
    EXPECT_NE(text.find("  nb (intro) not found in nofile\n"), std::string::npos);
}

TEST_F(CampaignReports, WithoutALoadedCampaignNothingIsWritten)
{
    FileCAM none;
    CFileLog log;
    ReportCampaign(&none, &log, 0);
    WriteCampaignScenarioTable(&none, &log, 0);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "No CAM loaded !");
    EXPECT_EQ(ui.boxes[1].text, "No CAM loaded !");
    EXPECT_FALSE(log.IsNamed());
}

TEST_F(CampaignReports, FrontsFileNamesTheFrontsAndFactionsOfEachCountry)
{
    std::string text =
        "* fronts\n\n  3\n#West\n\t#East\n@Army\n255\n#Lost\n4\r\n#North\r\n-1\n#Lost2\n@Lost3\n5\n";
    for (int i = 1; i <= 33; ++i)
        text += "#F" + std::to_string(i) + "\n";
    text += "@Navy"; // the last line has no line end
    dir.Write("Fronts.txt", text);
    auto names = std::make_unique<SFrontNames>();
    names->fronts[7][0] = "stale";
    ASSERT_TRUE(LoadFrontsFile(names->fronts, names->factions));
    EXPECT_EQ(names->fronts[3][0], "West");
    EXPECT_EQ(names->fronts[3][1], "East");
    EXPECT_EQ(names->factions[3][0], "Army");
    EXPECT_EQ(names->fronts[4][0], "North");
    EXPECT_EQ(names->fronts[4][1], "");
    EXPECT_EQ(names->fronts[5][0], "F1");
    EXPECT_EQ(names->fronts[5][31], "F32"); // the 33rd is dropped
    EXPECT_EQ(names->factions[5][0], "Navy");
    EXPECT_EQ(names->fronts[7][0], "");
    for (int c = 0; c < kFrontCountries; ++c)
        for (int k = 0; k < kFrontNames; ++k) {
            EXPECT_NE(names->fronts[c][k], "Lost");
            EXPECT_NE(names->fronts[c][k], "Lost2");
            EXPECT_NE(names->factions[c][k], "Lost3");
        }
    EXPECT_TRUE(ui.filePicks.empty());

    // No Fronts.txt: the user is asked; cancelled, both tables are empty.
    plat::DeleteFile((dir / "Fronts.txt").GetString());
    EXPECT_FALSE(LoadFrontsFile(names->fronts, names->factions));
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].title, "Select FRONTS file");
    EXPECT_EQ(ui.filePicks[0].filter, "TXT Files |*.txt|");
    EXPECT_EQ(names->fronts[3][0], "");
    EXPECT_EQ(names->factions[5][0], "");
    // A file picked instead is read.
    dir.Write("other/names.txt", "6\n#Far\n");
    ui.pickAnswers = {dir / "other/names.txt"};
    EXPECT_TRUE(LoadFrontsFile(names->fronts, names->factions));
    EXPECT_EQ(names->fronts[6][0], "Far");
}

// Each row shows its own scenario only: an older .scn after an .xscn (the .scn holds no icon
// set, no AI version, no rail or helicopter transports, and no .front lies beside this one)
// shows none of the .xscn's values.
TEST_F(CampaignReports, ScenarioTableRowsShowNothingOfTheRowBefore)
{
    WriteFixture();
    CScenFile s;
    gamefile::BuildSmallScenario(s, 4, "alpha");
    s.frontsMask[0] = 0x5;
    s.factionsMask[0] = 0x3;
    s.iconSet = 2;
    s.useAi = 1;
    s.player[0].transports[2] = 5;
    s.player[0].transports[3] = 6;
    WriteScenario(s, "alpha.xscn");

    CFileLog log;
    WriteCampaignScenarioTable(cam.get(), &log, 0);
    const std::string text = Read(dir / "HALVLOG/_road_ScenTable.csv");
    std::vector<std::vector<std::string>> rows;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string row = text.substr(at, end - at);
        std::vector<std::string> fields;
        for (size_t f = 0, e;; f = e + 1) {
            e = row.find(';', f);
            fields.push_back(row.substr(f, e == std::string::npos ? std::string::npos : e - f));
            if (e == std::string::npos)
                break;
        }
        rows.push_back(fields);
    }
    ASSERT_GE(rows.size(), 4u) << text;
    // Iconset, Aiver, then player 1's Front, Faction and ATP, NTP, RTP, HTP.
    const auto pick = [](const std::vector<std::string>& r) {
        return std::vector<std::string>{r[8], r[9], r[14], r[15], r[21], r[22]};
    };
    ASSERT_GT(rows[1].size(), 22u) << text;
    ASSERT_GT(rows[3].size(), 22u) << text;
    EXPECT_EQ(rows[1][1], "alpha.xscn");
    EXPECT_EQ(pick(rows[1]), (std::vector<std::string>{"Desert", "1", "5", "3", "5", "6"}));
    EXPECT_EQ(rows[3][1], "bravo.scn");
    EXPECT_EQ(pick(rows[3]), (std::vector<std::string>{"Default", "0", "0", "0", "0", "0"}));
}

// The start year is stored as a signed offset from the base year: a scenario of 1805 (base
// 1900) is dated 1805 wherever its date is shown or written, as one of 1944 is dated 1944.
TEST_F(CampaignReports, AStartYearBeforeTheBaseYearIsThatYearEverywhere)
{
    WriteFixture();
    const CString file = dir / "SCENARIO/alpha.xscn";
    for (const int year : {1805, 1900, 1944}) {
        SCOPED_TRACE(year);
        CScenFile s;
        gamefile::BuildSmallScenario(s, 4, "alpha");
        s.startYear = static_cast<uint16_t>(year - 1900);
        s.startMonth = 6;
        WriteScenario(s, "alpha.xscn");
        const std::string y = std::to_string(year);

        CString gameDate;
        s.GetScenarioDate(gameDate);
        ScnSummary summary;
        ASSERT_EQ(summary.Read(file, CString()), 0);
        CFileLog log;
        WriteCampaignScenarioTable(cam.get(), &log, 0);
        const std::string table = Read(dir / "HALVLOG/_road_ScenTable.csv");
        const size_t row = table.find("\n0;alpha.xscn;");
        ASSERT_NE(row, std::string::npos) << table;
        // slot; file; title; year; month; ...
        std::string yearField = table.substr(row + 1, table.find('\n', row + 1) - row - 1);
        for (int skip = 0; skip < 3; ++skip)
            yearField.erase(0, yearField.find(';') + 1);

        const struct {
            const char* place;
            std::string text, want;
        } places[] = {
            {"the game's date", gameDate.GetString(), y + "-06"},
            {"the scenario summary", summary.date.GetString(), y + "-06"},
            {"the campaign's slot date", cam->GetScenarioDate(0).GetString(), " 2 Jun " + y},
            {"the campaign's scenario table", yearField, y + ";6;"},
        };
        for (const auto& p : places)
            EXPECT_EQ(p.text.substr(0, p.want.size()), p.want) << p.place << ": " << p.text;
    }
}

// A scenario title holding the table's separator, a quote or a line break is one quoted field:
// the columns after it stay in place for a spreadsheet.
TEST_F(CampaignReports, ScenarioTableKeepsItsColumnsWhenATitleHoldsASeparator)
{
    WriteFixture();
    for (const char* title : {"Alpha; the crossing", "The \"iron\" road"}) {
        CScenFile s;
        gamefile::BuildSmallScenario(s, 4, "alpha");
        s.title = title;
        WriteScenario(s, "alpha.xscn");
        CFileLog log;
        WriteCampaignScenarioTable(cam.get(), &log, 0);
        const std::string text = Read(dir / "HALVLOG/_road_ScenTable.csv");
        const size_t at = text.find("\n0;");
        ASSERT_NE(at, std::string::npos) << text;
        const std::string row = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
        const std::vector<CString> fields = SplitCsvLine(row);
        ASSERT_GT(fields.size(), 10u) << row;
        EXPECT_EQ(fields[1], CString("alpha.xscn")) << row;
        EXPECT_EQ(fields[2], CString(title)) << row;
        EXPECT_EQ(fields[3], CString("1940")) << row;
        EXPECT_EQ(fields[10], CString("Tiled")) << row;
    }
}

TEST_F(CampaignReports, ScenarioTableRowsAndTheLoadedGameUntouched)
{
    WriteFixture();
    cam->scenarioCount = 6;
    Put(cam->scenario[3].name, "broken");
    dir.Write("SCENARIO/broken.xscn", "Halvard 0027-2 cut");
    Put(cam->scenario[4].name, "nofile");
    Put(cam->scenario[5].name, "lost");
    cam->scenario[5].options = kCamOptChoice;

    // The loaded game, whose units cache entries of the current equipment file.
    ASSERT_NE(theGame.LoadXscn(dir / "SCENARIO/alpha.xscn", TRUE), -1);
    const int units = theGame.unitCount;
    ASSERT_GT(units, 0);
    const uint16_t firstCode = theGame.units[1].eqpCode;
    const int firstPlayer = theGame.units[1].player;
    // The table takes the equipment file of the campaign's game folder: loaded again here.
    theFileEQP.path = dir / "other/EQUIP.xeqp";

    CFileLog log;
    WriteCampaignScenarioTable(cam.get(), &log, 1); // a log not open: its own file, mode 0
    EXPECT_FALSE(log.IsNamed());
    ASSERT_FALSE(ui.opened.empty());
    EXPECT_EQ(ui.opened.back(), dir / "HALVLOG/_road_ScenTable.csv");
    const std::string text = Read(dir / "HALVLOG/_road_ScenTable.csv");

    std::vector<std::string> rows;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        rows.push_back(text.substr(at, end - at));
    ASSERT_GE(rows.size(), 8u) << text;
    auto fields = [](const std::string& row) { return std::count(row.begin(), row.end(), ';'); };
    EXPECT_EQ(fields(rows[0]), 1 + 10 + 4 * 30);
    auto starts = [](const std::string& row, const char* head) { return row.rfind(head, 0) == 0; };
    EXPECT_TRUE(starts(rows[0],
                       "Slot;ScenFile;ScenTitle;Year;Month;Latitude;GroundCond;Weather;Iconset;Aiver;Map;"
                       "P1.Side;P1.IdCountry;P1.Country;P1.Front;P1.Faction;P1.Stance;P1.DefExp;P1.DefStr;"
                       "P1.ATP;P1.NTP;P1.RTP;P1.HTP;P1.Units;P1.Army;P1S1.IdCountry;"))
        << rows[0];
    EXPECT_NE(rows[0].find(";P4S4.IdCountry;P4S4.Country;P4S4.Front;P4S4.Faction;"), std::string::npos);
    // alpha: players 1 and 2 defined, 3 and 4 not; the same number of fields.
    EXPECT_EQ(fields(rows[1]), fields(rows[0])) << rows[1];
    EXPECT_TRUE(starts(rows[1], "0;alpha.xscn;Alpha title;1940;6;0;0;0;Default;0;Tiled;")) << rows[1];
    EXPECT_NE(rows[1].find(";Tiled;"), std::string::npos) << rows[1];
    EXPECT_NE(rows[1].find(";None;;;;;;; ;;;;;;;-;;;;-;;;;-;;;;-;;;;None;;;;;;; ;;;;;;;-;;;;-;;;;-;;;;-;;;;"),
              std::string::npos)
        << rows[1];
    EXPECT_EQ(rows[2], "1;pick.xsch; 2 Choices;Goto:0  Goto:2  ;;;;;;;;; europe");
    EXPECT_EQ(fields(rows[3]), fields(rows[0])) << rows[3];
    EXPECT_TRUE(starts(rows[3], "2;bravo.scn;Bravo title;1943;7;")) << rows[3];
    EXPECT_EQ(rows[4], "3;broken.xscn;;"); // unreadable: the row ends after the title
    EXPECT_EQ(rows[5], "4;nofile; Not found");
    EXPECT_EQ(rows[6], "5;lost.xsch; 0 Choices;;;;;;;;;; ");
    EXPECT_EQ(rows[7], "");
    EXPECT_EQ(rows[8], "CamFile: road.xcam   CamTitle: ");
    EXPECT_TRUE(ui.boxes.empty());

    // The loaded game kept its units, and they read the reloaded file's entries.
    EXPECT_EQ(theFileEQP.path, dir / "EQUIP.xeqp");
    EXPECT_EQ(theGame.unitCount, units);
    EXPECT_EQ(theGame.units[1].eqpCode, firstCode);
    EXPECT_EQ(theGame.units[1].player, firstPlayer);
    for (int i = 1; i <= theGame.unitCount; ++i)
        EXPECT_EQ(theGame.units[i].CachedEqp(0), &theFileEQP.entries[theGame.units[i].eqpCode]) << i;
}

namespace {
CString g_reportedFolder;
int g_reports = 0;
void RecordMissingFilesReport(const CString& folder, const CString& campaign)
{
    g_reportedFolder = folder;
    ++g_reports;
    EXPECT_EQ(campaign, "");
}
} // namespace

TEST_F(CampaignReports, FolderReportOfTheOlderGamesCampaigns)
{
    WriteFixture();
    dir.Write("Fronts.txt", "");
    // Only .xcam campaigns in the folder.
    ui.pickAnswers = {dir / "SCENARIO"};
    ReportCampaignsFolder();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "No cams on folder: " + (dir / "SCENARIO/") + "\n");
    EXPECT_FALSE(plat::FileExists((dir / "logs/CAMs_REPORT.log").GetString()));

    // A cancelled folder question does nothing.
    ui.boxes.clear();
    ReportCampaignsFolder();
    EXPECT_TRUE(ui.boxes.empty());

    // Two campaigns of the older game, one that does not load. Without the file checker no
    // question is asked and the detailed reports are written.
    dir.Write("SCENARIO/a.cam", pg2::AsString(pg2::CamBytes(2)));
    dir.Write("SCENARIO/b.cam", "cut");
    ui.pickAnswers = {dir / "SCENARIO"};
    ReportCampaignsFolder();
    EXPECT_TRUE(ui.boxes.empty());
    std::string text = Read(dir / "logs/CAMs_REPORT.log");
    EXPECT_NE(text.find("CAM file      : {dir}/SCENARIO/a.cam\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("b.cam"), std::string::npos);
    EXPECT_EQ(text.find("Checking"), std::string::npos);
    ASSERT_FALSE(ui.opened.empty());
    EXPECT_EQ(ui.opened.back(), dir / "logs/CAMs_REPORT.log");

    // With the file checker: Yes hands it the folder, No writes the detailed reports.
    InstallCamMissingFilesReport(&RecordMissingFilesReport);
    g_reports = 0;
    ui.pickAnswers = {dir / "SCENARIO", dir / "SCENARIO"};
    ui.boxAnswers = {IDYES, IDNO};
    plat::DeleteFile((dir / "logs/CAMs_REPORT.log").GetString());
    ReportCampaignsFolder();
    EXPECT_EQ(g_reports, 1);
    EXPECT_EQ(g_reportedFolder, dir / "SCENARIO/");
    EXPECT_FALSE(plat::FileExists((dir / "logs/CAMs_REPORT.log").GetString()));
    ReportCampaignsFolder();
    EXPECT_EQ(g_reports, 1);
    EXPECT_TRUE(plat::FileExists((dir / "logs/CAMs_REPORT.log").GetString()));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(
        std::string(ui.boxes[0].text.GetString()).rfind("You can get a full detailed campaigns report\n", 0),
        0u);
}

namespace {

struct EquipmentSaveAnswer final : IGameFileHost {
    explicit EquipmentSaveAnswer(BOOL a) : answer(a), prev(InstallGameFileHost(this)) {}
    ~EquipmentSaveAnswer() override { InstallGameFileHost(prev); }
    BOOL AskSaveEquipment() override { return ++asked, answer; }
    BOOL answer;
    int asked = 0;
    IGameFileHost* prev;
};

} // namespace

// The table reads the e-file of the campaign's game folder. The user's e-file of another folder
// with unsaved edits is offered for saving first; Cancel ends the table and keeps it.
TEST_F(CampaignReports, ScenarioTableOffersToSaveAnEditedEFileBeforeReplacingIt)
{
    WriteFixture();
    theFileEQP.path = dir / "other/EQUIP.xeqp";
    theFileEQP.modified = 1;
    EquipmentSaveAnswer host(FALSE);
    CFileLog log;
    WriteCampaignScenarioTable(cam.get(), &log, 0);
    EXPECT_EQ(host.asked, 1);
    EXPECT_EQ(theFileEQP.path, dir / "other/EQUIP.xeqp");
    EXPECT_EQ(theFileEQP.modified, 1);
    EXPECT_FALSE(plat::FileExists(dir / "HALVLOG/_road_ScenTable.csv"));
}
