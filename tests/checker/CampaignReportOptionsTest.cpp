/*
 * Pins down the text report of campaign checks and the options that steer it, on records filled in
 * by hand, so no test here runs a scan. An options object gets its folder, title and log path from
 * Init, and a typed title later rewrites title and path together. The report tests fill a
 * checker's campaign rows, picture list and folders, then hand it with the options, the missing
 * map names and a count to CampaignsTextReport. Expected texts are compared to the character, so a
 * change of wording or column width in the report shows up here.
 */
#include "checker/CampaignReportOptions.h"
#include "core/CFileLog.h"
#include "core/CSet.h"

#include <gtest/gtest.h>

#include <string>

TEST(CampaignReportOptions, TitleFileAndBoxes)
{
    SCamReportOptions o;
    EXPECT_EQ(o.type, kCamReportCampaignMaps);
    EXPECT_TRUE(o.header && o.allMaps && o.campaigns && o.detailed);
    // Init keeps the last folder of the path, slash included, and builds the title from it:
    // "/games/G/SCENARIO/" gives "SCENARIO/", then "SCENARIO_CAMS_REPORT", then that name with
    // ".log" in the log folder.
    o.Init("/games/G/SCENARIO/", "/logs/");
    EXPECT_EQ(std::string(o.folder), "SCENARIO/");
    EXPECT_EQ(std::string(o.title), "SCENARIO_CAMS_REPORT");
    EXPECT_EQ(std::string(o.file), "/logs/SCENARIO_CAMS_REPORT.log");

    // A title with a folder in it is refused whole, never cut down to the name at its end
    // (another report's file): the title before it stays.
    struct {
        const char* typed;
        bool taken;
        const char* title;
    } titles[] = {{"Mine", true, "Mine"},
                  {"../../etc/passwd", false, "Mine"},
                  {"sub\\Mine", false, "Mine"},
                  {"  ", true, "SCENARIO_CAMS_REPORT"}};
    // The rows share one options object, so their order matters: the two refused titles expect
    // "Mine" from the first row. The blank title comes last and is accepted, which brings back the
    // default title.
    for (const auto& t : titles) {
        EXPECT_EQ(o.SetTitle(t.typed, "/logs/"), t.taken) << t.typed;
        EXPECT_EQ(std::string(o.title), t.title) << t.typed;
        EXPECT_EQ(std::string(o.file), std::string("/logs/") + t.title + ".log");
    }
    for (int type = 0; type <= 5; ++type)
        EXPECT_EQ(SCamReportOptions::BoxesEnabled(type), type == 5) << type;
}

namespace {

// Fields without a parameter, such as the map id and the music, keep their defaults.
SCamCheckRow Row(const char* scen, const char* title, const char* map, const char* pic, uint16_t flags)
{
    SCamCheckRow r;
    r.scenario = scen;
    r.title = title;
    r.mapFile = map;
    r.pictureFile = pic;
    r.flags = flags;
    return r;
}

// Three different folders, so that a report line printing the wrong one fails the comparison.
void Folders(CamChecker& c)
{
    c.m_checkFolder = "/g/SCENARIO/";
    c.m_pictureFolder = "/g/MAP/";
    c.m_mapFileFolder = "/g/MAPFILES/";
}

} // namespace

TEST(CampaignReportOptions, MapsOfTheCurrentCampaign)
{
    EXPECT_TRUE(CampaignMapsLines(nullptr).empty());
    SCamCheckCam cam;
    cam.fileName = "river.xcam";
    // The second argument tells whether the map was found; it decides between "ok" and "not found"
    // in the list.
    cam.AddMap("rome", TRUE);
    cam.AddMap("lost", FALSE);
    cam.SummarizeMaps();
    auto lines = CampaignMapsLines(&cam);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(std::string(lines[0]), "These are the 2 maps I can show (1 missing mapfile) for river.xcam");
    EXPECT_EQ(std::string(lines[1]), "rome ok");
    EXPECT_EQ(std::string(lines[2]), "lost not found");

    // With nothing missing the head line takes its other wording, "needed for" with no missing
    // count.
    SCamCheckCam all;
    all.fileName = "all.xcam";
    all.AddMap("rome", TRUE);
    all.SummarizeMaps();
    EXPECT_EQ(std::string(CampaignMapsLines(&all)[0]), "These are the 1 maps needed for all.xcam");
}

TEST(CampaignReportOptions, TextReportOfANotPlayableCampaign)
{
    CamChecker c;
    Folders(c);
    SCamCheckCam cam;
    cam.fileName = "river.xcam";
    cam.title = "River";
    cam.flags = kCamTextProblem;
    // The rows cover a found picture, an absent scenario, a missing picture and a missing map
    // file. The 40-character title is printed whole and pushes its map name right: "(C)" and its
    // padding take 40 places, the long title 45. Map names end at the same place in a field of 50,
    // as 46 blanks and "lost" or 47 and "old".
    cam.rows = {Row("a.xscn", "Forty characters long title for a column", "rome", "rome", kRowHasPicture),
                Row("b.xscn", "B", "", "", kRowScenarioMissing), Row("c.xscn", "C", "lost", "lost", 0),
                Row("d.xscn", "D", "old", "old", kRowMapFileMissing | kRowHasPicture)};
    cam.scenarioCount = 4;
    c.m_campaigns.push_back(cam);
    // The node is a local copy, so the changes below reach the picture list only through SetAt.
    SHP_Node rome = c.m_pictures.UseMap("rome");
    rome.found = 1;
    rome.picturePath = "/g/MAP/rome.png";
    c.m_pictures.SetAt("rome", rome);
    c.m_pictures.UseMap("lost");
    // Set by hand, as no scan has counted the missing picture.
    c.m_pictures.m_missing = 1;
    c.m_messages = {"c.xscn: lost"};
    SCamReportOptions o;
    const std::string rule = "\n" + std::string(80, '-') + "\n";
    const std::string text = CampaignsTextReport(c, o, {"lost"}, 2);
    // The "#1" after b.xscn is its row index counted from zero. The critical part leaves out
    // a.xscn, which lacks nothing.
    EXPECT_EQ(text, "  1 CAM files in /g/SCENARIO/\n"
                    "    MapImage files checked in /g/MAP/\n"
                    "    Old .map files checked in /g/MAPFILES/\n" +
                        rule +
                        "\nCam: River [river.xcam]  [4 Scn]\n"
                        "                 a.xscn (Forty characters long title for a column)   " +
                        std::string(46, ' ') + "rome Ok\n" + "                 b.xscn (B)\n" +
                        "                 c.xscn (C)" + std::string(35, ' ') + "  " + std::string(46, ' ') +
                        "lost Not found\n" + "                 d.xscn (D)" + std::string(35, ' ') + "  " +
                        std::string(47, ' ') + "old  No found\n" + rule +
                        "\n2 Maps needed for all campaigns\n" + std::string(39, '-') +
                        "\nusing rome.png\nlost missing\n" + rule +
                        "\nMissing critical files summary\n"
                        "   campaigns in folder:  /g/SCENARIO/\n"
                        "   MapImage files checked in /g/MAP/\n"
                        "   Old .map files checked in /g/MAPFILES/\n"
                        "   *  You need this MapImage files\n"
                        "       lost\n\n"
                        "\nCam: River [river.xcam]  [4 Scn] * No Playable\n>> mising this critical files:\n"
                        "       b.xscn (#1) \n"
                        "                 c.xscn needs:                 lost * Not found\n"
                        "                 c.xscn (lost)  * needs Map:lost * Not Found\n"
                        "                 d.xscn needs:                  old * Not found\n" +
                        rule +
                        "\nDetailed missing files summary\n"
                        "   campaigns in folder:  /g/SCENARIO/\n"
                        "        c.xscn: lost\n" +
                        rule);
}

TEST(CampaignReportOptions, TextReportOfAScenarioFolder)
{
    CamChecker c;
    Folders(c);
    SCamCheckCam folder;
    folder.fileName = "/g/SCENARIO/";
    folder.flags = kCamFolderScan;
    // Row 3 is an absent scenario, yet the text below expects PLAYABLE: the record carries no
    // kCamTextProblem, the flag set in the not-playable test.
    for (int i = 0; i < 30; ++i)
        folder.rows.push_back(Row("s.xscn", "S", "", "", i == 3 ? kRowScenarioMissing : kRowHasPicture));
    folder.scenarioCount = 30;
    c.m_campaigns.push_back(folder);
    SCamReportOptions o;
    o.campaigns = 1;
    const std::string text = CampaignsTextReport(c, o, {}, 0);
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins. The count is right-aligned in three places: " 30" here, "  1" for the single
    // campaign above.
    EXPECT_EQ(text.rfind(" 30 Scenarios in /g/SCENARIO/\n", 0), 0u) << text;
    EXPECT_EQ(text.find("\nCam:"), std::string::npos);
    EXPECT_NE(text.find("\nNo MAP needed for this scenario\nNo Maps found\n"), std::string::npos);
    EXPECT_NE(text.find("   Scenarios in folder:  /g/SCENARIO/\n"), std::string::npos);
    EXPECT_NE(text.find("   Scenarios in folder /g/SCENARIO/ [30 Scens] * PLAYABLE *\n"
                        "\n   * No missing critical files\n"),
              std::string::npos);
    // With these three parts off, the critical summary must open the text, with no dashed rule
    // left before it.
    o.header = o.campaigns = o.allMaps = 0;
    EXPECT_EQ(CampaignsTextReport(c, o, {}, 0).rfind("\nMissing critical files summary\n", 0), 0u);
}

// A free entry of a not-playable campaign is neither listed nor counted missing: the report
// equals the one of the campaign without it.
TEST(CampaignReportOptions, TextReportSkipsAFreeEntry)
{
    auto report = [](bool withFreeEntry) {
        CamChecker c;
        Folders(c);
        SCamCheckCam cam;
        cam.fileName = "river.xcam";
        cam.title = "River";
        cam.flags = kCamTextProblem;
        cam.rows = {Row("a.xscn", "A", "rome", "rome", kRowHasPicture)};
        // A default-built row, with no scenario name, stands for the free entry. It sits between
        // two used rows, so the report must go on past it to c.xscn.
        if (withFreeEntry)
            cam.rows.push_back(SCamCheckRow{});
        cam.rows.push_back(Row("c.xscn", "C", "lost", "lost", 0));
        // Both runs use 3, even the one with two rows, so the count itself cannot make the reports
        // differ.
        cam.scenarioCount = 3; // the free entry lies inside the count
        c.m_campaigns.push_back(cam);
        c.m_pictures.UseMap("lost");
        c.m_pictures.m_missing = 1;
        SCamReportOptions o;
        return CampaignsTextReport(c, o, {"lost"}, 2);
    };
    const std::string with = report(true);
    // Empty brackets would be the trace of a row printed without a title.
    EXPECT_EQ(with.find("()"), std::string::npos) << with;
    EXPECT_EQ(with, report(false));
}

// Reports 3, 4 and 5 are written through a log named by the report title: the file written is
// the "Report file" the dialog shows, whatever the title holds (a dot, from a typed title or
// from the check folder's name), and no other log of the log folder is replaced.
TEST(CampaignReportOptions, TheLogWrittenIsTheReportFileShown)
{
    const CString logs = "/logs/";
    // The settings are global to the program, so they are copied here and put back at the end.
    const CSet saved = theSettings;
    theSettings.LogFolder = logs;
    struct {
        const char* checkFolder;
        const char* typed; // nullptr: the default title
    } cases[] = {{"/g/SCENARIO/", "Rome v1.2"}, {"/g/Camps.1944/", nullptr}, {"/g/SCENARIO/", "Mine"}};
    // A dot must not be taken for the start of an extension: "Rome v1.2" has to give "/logs/Rome
    // v1.2.log", not lose its ".2".
    for (const auto& c : cases) {
        SCamReportOptions o;
        o.Init(c.checkFolder, logs);
        if (c.typed)
            ASSERT_TRUE(o.SetTitle(c.typed, logs)) << c.typed;
        CFileLog log;
        o.NameLog(log);
        EXPECT_EQ(std::string(log.GetFileName()), std::string(o.file)) << (c.typed ? c.typed : c.checkFolder);
    }
    theSettings = saved;
}
