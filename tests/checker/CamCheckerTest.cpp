// The missing-file checker over a small game tree: the rows and flags of each scenario, the
// tallies of missing files and maps, the older game's scenarios with their map files, and the
// HTML report written from the results.
#include "CheckerFixture.h"

#include "checker/CamChecker.h"
#include "checker/CampaignReportOptions.h"
#include "checker/MissingMapCommands.h"
#include "core/Paths.h"
#include "tests/support/TestData.h"

#include <cstdlib>
#include <fstream>

using checkertest::CheckerTest;
using checkertest::ScnBytes;
using checkertest::XschBytes;
using checkertest::XscnBytes;

namespace {

// The report with the test's temporary folder written as "<tmp>".
std::string Unrooted(std::string text, const CString& root)
{
    for (size_t at; (at = text.find(root.str())) != std::string::npos;)
        text.replace(at, root.GetLength(), "<tmp>");
    return text;
}

CString GoldenPath(const char* name)
{
    return tktest::DataPath(std::string("checker/") + name);
}

std::string Golden(const char* name)
{
    return tktest::ReadDataFile(std::string("checker/") + name);
}

} // namespace

class CamCheckerTest : public CheckerTest {
protected:
    void SetUp() override
    {
        CheckerTest::SetUp();
        WriteCampaign("camA.xcam", "introA", "win", "lose",
                      {{"s1", "theme", "s1"},
                       {"s2", "theme"},
                       {"s3", "theme"},
                       {"ghost"},
                       {"ch", "", "", "", true},
                       {"s4", "wavy"}});
        WriteCampaign("camB.xcam", "", "", "", {{"ghost"}, {"s1"}});
        Put("SCENARIO/introA.txt", "Road east\r\n");
        Put("SCENARIO/s1.txt", "brief\r\n");
        Put("SCENARIO/s1.xscn", XscnBytes("rome", "rome", "First"));
        Put("SCENARIO/s2.xscn", XscnBytes("", "", "Tiles"));
        Put("SCENARIO/s3.xscn", XscnBytes("paris", "paris", "Third"));
        Put("SCENARIO/s4.xscn", XscnBytes("paris", "paris", "Fourth"));
        Put("SCENARIO/ch.xsch", XschBytes("rome"));
        Put("MAP/rome.png", checkertest::kPngBytes);
        Put("SMACK/lose.avi", "avi");
        Put("SOUND/wavy.wav", "wav");
        checker.SetFolders(CString(), CString(), CString());
    }

    const SCamCheckRow& Row(int cam, int k) const { return checker.m_campaigns[cam].rows[k]; }
    int Missing(const char* file) const
    {
        const int* v = checker.m_missingFiles.Find(file);
        return v ? *v : 0;
    }

    CamChecker checker;
};

TEST_F(CamCheckerTest, OneCampaignGivesItsRowsFlagsAndTallies)
{
    ASSERT_EQ(checker.ScanCampaigns(Scen() + "camA.xcam"), 1);
    ASSERT_EQ(checker.m_campaignCount, 1);
    const SCamCheckCam& cam = checker.m_campaigns[0];
    EXPECT_EQ(cam.fileName, "camA.xcam");
    EXPECT_EQ(cam.title, "Road east");
    EXPECT_EQ(cam.scenarioCount, 6);
    EXPECT_EQ(cam.winVideo, "win.avi");
    // The victory movie is missing, the defeat movie and the intro text are there; critical
    // scenario rows mark the campaign's text problem.
    EXPECT_EQ(cam.flags, kCamWinVideoMissing | kCamVideoProblem | kCamTextProblem);

    // Music missing in three entries: one missing file used three times, three messages.
    EXPECT_EQ(Missing("theme"), 3);
    int themeLines = 0;
    for (const CString& m : checker.m_messages)
        themeLines += m.Find("theme not found in ") == 0;
    EXPECT_EQ(themeLines, 3);
    EXPECT_EQ(checker.m_messages[1], "theme not found in s1.xscn");

    struct Case {
        int slot;
        uint16_t flags;
        const char* mapId;
        const char* picture;
        const char* title;
    };
    const Case cases[] = {
        {0, kRowMusicMissing | kRowHasPicture, "rome", "rome.png", "First"},
        {1, kRowMusicMissing | kRowHasPicture, "Tiled", "Tiled", "Tiles"},
        {2, kRowMusicMissing | kRowCritical, "paris", "paris", "Third"},
        {3, kRowScenarioMissing | kRowCritical, "", "", ""},
        {4, kRowHasPicture, "rome", "rome.png", "Choice scenario"},
        // .wav only: the music flag, nothing recorded.
        {5, kRowMusicMissing | kRowCritical, "paris", "paris", "Fourth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(Row(0, c.slot).flags, c.flags);
        EXPECT_EQ(Row(0, c.slot).mapId, c.mapId);
        EXPECT_EQ(Row(0, c.slot).pictureFile, c.picture);
        EXPECT_EQ(Row(0, c.slot).title, c.title);
    }
    EXPECT_EQ(Row(0, 0).mapFile, "rome");
    EXPECT_EQ(Row(0, 4).mapFile, "");
    EXPECT_EQ(Row(0, 0).music, "theme.mp3");
    EXPECT_EQ(Missing("wavy"), 0);
    EXPECT_EQ(Missing("ghost"), -1);
    EXPECT_EQ(Missing("win.avi"), 1);

    // Map tally: "paris" has no picture and is used twice; "Tiled" is one map.
    const int* paris = cam.mapTally.Find("paris");
    ASSERT_TRUE(paris);
    EXPECT_EQ(*paris, -2);
    EXPECT_EQ(*cam.mapTally.Find("rome"), 2);
    EXPECT_EQ(*cam.mapTally.Find("Tiled"), 1);
    EXPECT_EQ(cam.maps, 3); // the absent scenario adds no map
    EXPECT_EQ(cam.mapsWithoutPicture, 1);
    EXPECT_EQ(cam.mapIds, "rome,Tiled,paris");

    // The picture list: one entry per id, missing ones joined once.
    SHP_Node n;
    ASSERT_TRUE(checker.m_pictures.Lookup("paris", n));
    EXPECT_EQ(n.uses, 2);
    EXPECT_EQ(checker.m_pictures.m_missing, 1);
    EXPECT_EQ(checker.m_pictures.m_missingList, "paris");
    ASSERT_TRUE(checker.m_pictures.Lookup("Tiled", n));
    EXPECT_EQ(n.found, 1);
    EXPECT_EQ(checker.m_pictureCount, 3);
    // No repository address: nothing was asked.
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CamCheckerTest, AbsentScenarioCountsOncePerUseOverCampaigns)
{
    ASSERT_EQ(checker.ScanCampaigns(CString()), 2);
    EXPECT_EQ(Missing("ghost"), -2);
    EXPECT_EQ(checker.m_criticalMissing, 1);
    EXPECT_EQ(Row(1, 0).flags, kRowScenarioMissing | kRowCritical);
    EXPECT_EQ(*checker.m_scenarioUses.Find("s1.xscn"), 2);
    EXPECT_EQ(checker.m_scenarioUses.GetCount(), 6);
}

TEST_F(CamCheckerTest, NoCampaignTellsAndReportRefuses)
{
    EXPECT_EQ(checker.ScanCampaigns(Scen() + "*.none"), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "No campaigns matching:\n" + Scen() + "*.none\nNothing to do !");
    CamChecker fresh;
    EXPECT_TRUE(fresh.WriteHtmlReport().IsEmpty());
    EXPECT_EQ(ui.boxes.back().text, "Data not updated yet!");
}

TEST_F(CamCheckerTest, OlderGameFolderFindsMapFilesAndTheirPictureNumbers)
{
    Put("SCENARIO/pg.scn", ScnBytes("PGMAP"));
    Put("SCENARIO/pg.txt", "Old title\r\n");
    Put("SCENARIO/pgmiss.scn", ScnBytes("nomap"));
    Put("MAP/pgmap.map", checkertest::Pg2MapBytes(12));
    checker.m_xcam = 0;
    ASSERT_TRUE(checker.ScanScenarioFolder(Scen() + "*.scn"));
    const SCamCheckCam& rec = checker.m_campaigns[0];
    EXPECT_EQ(rec.flags, kCamFolderScan);
    EXPECT_EQ(rec.scenarioCount, 2);

    const SCamCheckRow& pg = Row(0, 0);
    EXPECT_EQ(pg.scenario, "pg.scn");
    EXPECT_EQ(pg.title, "Old title");
    EXPECT_EQ(pg.mapId, "12");
    EXPECT_EQ(pg.mapFile, "pgmap");
    EXPECT_EQ(pg.flags, kRowCritical); // no picture 12 on disk
    MAP_Node node;
    ASSERT_TRUE(checker.m_mapFiles.Lookup("pgmap", node));
    EXPECT_EQ(node.mapNumber, 12);
    EXPECT_EQ(SplitPath(node.picturePath, 3), "MAP1200.shp");
    EXPECT_EQ(node.uses, 1);

    const SCamCheckRow& miss = Row(0, 1);
    EXPECT_EQ(miss.flags, kRowTitleTextMissing | kRowMapFileMissing | kRowCritical);
    EXPECT_EQ(Missing("nomap"), -1);
    EXPECT_EQ(checker.m_mapFiles.m_missing, 1);
    EXPECT_EQ(checker.m_messages.back(), "nomap not found in pgmiss.scn");
    // The picture list holds only the found map's id.
    EXPECT_EQ(checker.m_pictures.GetCount(), 1);
}

TEST_F(CamCheckerTest, ReportOfBothCampaignsEqualsGoldenFile)
{
    // The map-search address is a setting: a fixed one here.
    plat::ProfileWriteString("Settings", "MapSearchPage", "https://maps.example.org/finder/");
    ASSERT_EQ(checker.ScanCampaigns(CString()), 2);
    const CString written = checker.WriteHtmlReport();
    EXPECT_EQ(SplitPath(written, 3), "SCENARIO_LostFiles.html");
    EXPECT_EQ(tktest::ReadFileBytes(written), Golden("SCENARIO_LostFiles.html"));
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(ui.opened[0], written);

    // A folder scan writes LostMapFiles.html.
    ASSERT_TRUE(checker.ScanScenarioFolder(Scen() + "*.xscn"));
    const CString folderReport = checker.WriteHtmlReport();
    EXPECT_EQ(SplitPath(folderReport, 3), "LostMapFiles.html");
    EXPECT_EQ(Unrooted(tktest::ReadFileBytes(folderReport), tmp.Path()), Golden("LostMapFiles.html"));
}

// The text report on a folder scan, every box on. The newer game's folder: a found picture, a
// tiled map, a map used twice without its picture and the missing-maps list. The older game's
// folder: a map file with its picture number, an absent map file and the detailed messages.
TEST_F(CamCheckerTest, TextReportOfAFolderScanEqualsGoldenFile)
{
    Put("SCENARIO/pg.scn", ScnBytes("PGMAP"));
    Put("SCENARIO/pg.txt", "Old title\r\n");
    Put("SCENARIO/pgmiss.scn", ScnBytes("nomap"));
    Put("MAP/pgmap.map", checkertest::Pg2MapBytes(12));
    const struct {
        int xcam;
        const char* pattern;
        const char* golden;
    } cases[] = {{1, "*.xscn", "SCENARIO_xscn_CAMS_REPORT.log"},
                 {0, "*.scn", "SCENARIO_scn_CAMS_REPORT.log"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.golden);
        checker.m_xcam = k.xcam;
        ASSERT_TRUE(checker.ScanScenarioFolder(Scen() + k.pattern));
        SCamReportOptions o;
        o.Init(Scen(), theSettings.LogFolder);
        // The view passes its missing-maps list and the count of its map-file list (one file).
        const std::string text =
            Unrooted(CampaignsTextReport(checker, o, MissingMapNames(checker), 1), tmp.Path());
        if (std::getenv("TK_UPDATE_GOLDEN"))
            std::ofstream(GoldenPath(k.golden).GetString(), std::ios::binary) << text;
        EXPECT_EQ(text, Golden(k.golden));
    }
}

// Three older scenarios naming one absent map file: the page's head counts that file once, as
// its own table does.
TEST_F(CamCheckerTest, AMissingMapFileIsCountedOnceInTheReportHead)
{
    for (const char* name : {"SCENARIO/a.scn", "SCENARIO/b.scn", "SCENARIO/c.scn"})
        Put(name, ScnBytes("gone"));
    for (const char* name : {"SCENARIO/a.txt", "SCENARIO/b.txt", "SCENARIO/c.txt"})
        Put(name, "Title\r\n");
    checker.m_xcam = 0;
    ASSERT_TRUE(checker.ScanScenarioFolder(Scen() + "*.scn"));
    const std::string page = tktest::ReadFileBytes(checker.WriteHtmlReport());
    EXPECT_NE(page.find("<b>1 files are missing<br>"), std::string::npos) << page;
    EXPECT_NE(page.find("1 are critical (NoP)"), std::string::npos) << page;
}

TEST_F(CamCheckerTest, DataTextsInTheReportAreEscaped)
{
    WriteCampaign("camA.xcam", "", "", "", {{"s1", "<script>x"}});
    ASSERT_EQ(checker.ScanCampaigns(Scen() + "camA.xcam"), 1);
    const std::string page = tktest::ReadFileBytes(checker.WriteHtmlReport());
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;x"), std::string::npos);
    // Without a map-search address the links lead nowhere.
    EXPECT_NE(page.find("<a href=\"#\" target=\"_blank\">Show 1 maps needed</a>"), std::string::npos);
}

TEST_F(CamCheckerTest, OneCallCheckScansAndOpensItsReport)
{
    checker.ReportMissingFiles(Scen(), "camB.xcam");
    EXPECT_EQ(checker.m_campaignCount, 1);
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(SplitPath(ui.opened[0], 3), "SCENARIO_LostFiles.html");
    const std::string page = tktest::ReadFileBytes(ui.opened[0]);
    EXPECT_NE(page.find("Checked 1 campaigns and 2 scenarios"), std::string::npos);
    EXPECT_NE(page.find("<td width=\"36%\" height=\"3\">ghost</td>"), std::string::npos);
}
