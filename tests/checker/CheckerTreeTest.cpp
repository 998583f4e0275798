// The file checker view's decisions: the tree lines of campaign and scenario scans with the
// campaign and scenario each line belongs to, the count labels, the preview's fitted size, the
// map-file list (formats, cells, sort layouts, heading clicks, the report), the map ids of the
// map-search page and the files a tree line may open.
#include "CheckerFixture.h"

#include "checker/CRepoClient.h"
#include "checker/CheckerTree.h"
#include "checker/MapFileList.h"
#include "core/Paths.h"

using checkertest::CheckerTest;

namespace {

std::vector<std::string> Texts(const std::vector<STreeRow>& rows)
{
    std::vector<std::string> out;
    for (const STreeRow& r : rows)
        out.push_back((r.parent < 0                                 ? ""
                       : r.parent == 0 || rows[r.parent].parent < 0 ? "  "
                                                                    : "    ") +
                      r.text.str());
    return out;
}

SCamCheckRow Row(const char* scen, const char* title, uint16_t flags, const char* picture = "")
{
    SCamCheckRow r;
    r.scenario = scen;
    r.title = title;
    r.flags = flags;
    r.pictureFile = picture;
    r.mapId = picture;
    return r;
}

} // namespace

TEST(CheckerTreeTest, CampaignTreeLinesAndTheirIndexes)
{
    CamChecker c;
    c.m_campaignCount = 2;
    c.m_campaigns.resize(2);
    SCamCheckCam& b = c.m_campaigns[0];
    b.fileName = "b.xcam";
    b.title = "Zulu";
    b.AllocRows(4);
    b.scenarioCount = 1;
    b.rows[0] = Row("z.xscn", "Z", kRowHasPicture);
    SCamCheckCam& a = c.m_campaigns[1];
    a.fileName = "a.xcam";
    a.title = "Alpha";
    a.introText = "intro.txt";
    a.lossVideo = "lose.avi";
    a.flags = kCamLossVideoMissing | kCamVideoProblem | kCamTextProblem;
    a.AllocRows(4);
    a.scenarioCount = 4;
    a.rows[0] = Row("s0.xscn", "First", kRowHasPicture);
    a.rows[0].picturePath = "/g/MAP/rome.png";
    a.rows[0].music = "theme.mp3";
    a.rows[0].flags |= kRowMusicMissing;
    a.rows[1] = Row("gone.xscn", "", kRowScenarioMissing | kRowCritical);
    a.rows[3] = Row("s3.xscn", "Title", kRowCritical, "12");
    const std::vector<STreeRow> rows = BuildCampaignTree(c);
    const std::vector<std::string> expected = {
        "Alpha  (4 scens)  <F>  <NoP>",
        "  Cam File: a.xcam",
        "  Cam Intro: intro.txt",
        "  Loss Video: lose.avi <NF>",
        "  #00  First",
        "    Scen Intro: theme.mp3 <NF>",
        "    Scen File: s0.xscn",
        "    Map: rome.png",
        "  #01  gone.xscn  <NoP>",
        "  #03  Title  <Map: 12 NF> <NoP>",
        "    Scen File: s3.xscn",
        "    Map 12 <NF>",
        "Zulu  (1 scens)  ",
        "  Cam File: b.xcam",
        "  #00  Z",
        "    Scen File: z.xscn",
        "    Map: ",
    };
    EXPECT_EQ(Texts(rows), expected);
    // Each line keeps its campaign and scenario whole.
    EXPECT_EQ(rows[9].campaign, 1);
    EXPECT_EQ(rows[9].scenario, 3);
    EXPECT_EQ(rows[13].kind, kLineCamFile);
    EXPECT_EQ(rows[13].campaign, 0);
    EXPECT_EQ(rows[5].kind, kLineScenMusic);
    EXPECT_EQ(rows[11].kind, kLineMap);

    // Campaign 70, scenario 12: far beyond what a 16-bit tag would hold.
    CamChecker many;
    many.m_campaignCount = 71;
    many.m_campaigns.resize(71);
    for (int i = 0; i < 71; ++i) {
        SCamCheckCam& cam = many.m_campaigns[static_cast<size_t>(i)];
        cam.title = FormatString("C%03d", i);
        cam.AllocRows(13);
        cam.scenarioCount = 13;
        for (int j = 0; j < 13; ++j)
            cam.rows[static_cast<size_t>(j)] = Row("s.xscn", FormatString("c%d s%d", i, j), kRowHasPicture);
    }
    int hits = 0;
    for (const STreeRow& r : BuildCampaignTree(many))
        if (r.campaign == 70 && r.scenario == 12 && r.kind == kLineBranch && r.icon == 2) {
            EXPECT_EQ(r.text, "#12  c70 s12");
            ++hits;
        }
    EXPECT_EQ(hits, 1);
}

TEST(CheckerTreeTest, ScenarioTreeAndLabels)
{
    CamChecker c;
    EXPECT_EQ(Texts(BuildScenarioTree(c, false)), std::vector<std::string>{"0 scenarios in folder"});
    c.m_campaignCount = 1;
    c.m_campaigns.resize(1);
    SCamCheckCam& f = c.m_campaigns[0];
    f.flags = kCamFolderScan;
    f.AllocRows(2);
    f.scenarioCount = 2;
    f.rows[0] = Row("b.xscn", "", kRowScenarioMissing | kRowCritical);
    f.rows[1] = Row("c.xscn", "Cee", kRowCritical, "paris");
    c.m_pictures.UseMap("paris");
    c.m_pictureCount = 1;
    EXPECT_EQ(Texts(BuildScenarioTree(c, true)), (std::vector<std::string>{
                                                     "2 scenarios in folder",
                                                     "  #00   <Map:  NF> <NoP>",
                                                     "    Scen File: b.xscn <NF>",
                                                     "    Map  <NF>",
                                                     "  #01  Cee <Map: paris NF> <NoP>",
                                                     "    Scen File: c.xscn",
                                                     "    Map paris <NF>",
                                                 }));
    SCountLabels l = CheckerCountLabels(c, 1);
    EXPECT_EQ(l.scans, "2 Scenarios");
    EXPECT_EQ(l.maps, "1 maps used");
    EXPECT_EQ(l.missing, "Missing 1 maps");
    c.m_campaignCount = 2;
    EXPECT_EQ(CheckerCountLabels(c, 0).scans, "2 Campaigns");
}

TEST(CheckerTreeTest, PreviewFitsTheBox)
{
    struct Case {
        int w, h, ow, oh;
    };
    for (const Case& c : {Case{400, 200, 192, 96}, Case{200, 400, 96, 192}, Case{500, 500, 192, 192},
                          Case{1000, 333, 192, 63}}) {
        int ow = 0, oh = 0;
        FitPreview(c.w, c.h, ow, oh);
        EXPECT_EQ(ow, c.ow) << c.w << "x" << c.h;
        EXPECT_EQ(oh, c.oh) << c.w << "x" << c.h;
    }
}

TEST_F(CheckerTest, MapFileListFormatsCellsAndSorting)
{
    std::string mapx(40, '\0');
    std::memcpy(&mapx[12], "12_rome.png", 11);
    Put("MAPFILES/a.mapx", mapx);
    Put("MAPFILES/a.map", checkertest::Pg2MapBytes(0x2A));
    std::string named(40, '\0');
    std::memcpy(&named[12], "Rome.png", 8);
    Put("MAPFILES/b.mapx", named);
    Put("MAPFILES/c.mapx", named); // the same missing picture
    Put("MAP/12_rome.png", checkertest::kPngBytes);
    const CString folder = game + "MAPFILES/";

    CMapFileList list;
    EXPECT_EQ(list.Scan(folder, 0, game + "MAP/"), 1);
    MAP_Node n;
    ASSERT_TRUE(list.m_files.Lookup("a", n));
    EXPECT_EQ(n.mapFile, "a.map");
    EXPECT_EQ(n.mapNumber, 42);
    EXPECT_EQ(n.mapNumberText, "42");

    EXPECT_EQ(list.Scan(folder, 1, game + "MAP/"), 3);
    ASSERT_TRUE(list.m_files.Lookup("b", n));
    EXPECT_EQ(n.mapNumber, 0);
    EXPECT_EQ(n.mapNumberText, "Rome"); // as stored, not lower-cased
    EXPECT_EQ(n.picturePresent, 0);
    ASSERT_TRUE(list.m_files.Lookup("a", n));
    EXPECT_EQ(n.mapNumber, 12);
    EXPECT_EQ(n.picturePresent, 1);
    EXPECT_EQ(list.CountLabel(), "3 Mapfiles / 1 maps missing");

    using R = std::array<CString, 3>;
    EXPECT_EQ(CMapFileList::Headings(0), (R{"Mapfile", "Ok?", "Pic "}));
    EXPECT_EQ(list.Rows(0),
              (std::vector<R>{
                  {"a.mapx", "<Ok>", "12_rome"}, {"b.mapx", "<NF>", "Rome"}, {"c.mapx", "<NF>", "Rome"}}));
    // "Pic " clicked from the first layout: ordered by picture.
    const int bySort = CMapFileList::SortAfterClick(0, 2);
    EXPECT_EQ(bySort, 1);
    EXPECT_EQ(CMapFileList::Headings(1), (R{"Pic ", "Ok?", "Mapfile"}));
    EXPECT_EQ(list.Rows(1).front(), (R{"12_rome", "<Ok>", "a.mapx"}));
    EXPECT_TRUE(list.NodeOfRow(list.Rows(1)[1], 1, n));
    EXPECT_EQ(n.mapFile, "b.mapx");
    struct Move {
        int from, clicked, to;
    };
    for (const Move& m : {Move{0, 0, 0}, Move{0, 1, 2}, Move{0, 2, 1}, Move{1, 1, 2}, Move{1, 2, 0},
                          Move{2, 1, 1}, Move{2, 2, 0}})
        EXPECT_EQ(CMapFileList::SortAfterClick(m.from, m.clicked), m.to) << m.from << " " << m.clicked;

    // The report's heading follows the layout.
    const CString report = theSettings.LogFolder + "MapsReport.log";
    ASSERT_TRUE(list.WriteReport(report, 2));
    const std::string text = tmp.Read("logs/MapsReport.log");
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "PicOk?  Picfile                   Mapfile\r\n");
    EXPECT_NE(text.find("<NF>    Rome                      b.mapx\r\n"), std::string::npos);
    ASSERT_TRUE(list.WriteReport(report, 1));
    EXPECT_EQ(tmp.Read("logs/MapsReport.log").substr(0, 33), "Picfile                   PicOk? ");

    // A double click tests the picture again instead of taking it as present.
    list.Recheck("b");
    ASSERT_TRUE(list.m_files.Lookup("b", n));
    EXPECT_EQ(n.picturePresent, 0);
    Put("MAP/Rome.png", checkertest::kPngBytes);
    list.Recheck("b");
    ASSERT_TRUE(list.m_files.Lookup("b", n));
    EXPECT_EQ(n.picturePresent, 1);
}

TEST_F(CheckerTest, MapSearchAndTreeFilesStayInTheirPlaces)
{
    CamChecker c;
    c.m_pictures.UseMap("map1200");
    c.m_pictures.UseMap("Tiled");
    c.m_pictures.UseMap("a b&c");
    EXPECT_EQ(NeededMapIds(c, false), (std::vector<CString>{"12", "a b&c"}));
    EXPECT_EQ(MapSearchUrl(NeededMapIds(c, true)), "");
    SetMapSearchAddress("https://maps.example.org/");
    EXPECT_EQ(MapSearchUrl(NeededMapIds(c, true)), "https://maps.example.org/index.php?search=12,a%20b%26c");
    SetMapSearchAddress("javascript:alert(1)//");
    EXPECT_EQ(MapSearchUrl(NeededMapIds(c, true)), "");
    SetMapSearchAddress("/home/u/page.html");
    EXPECT_EQ(MapSearchUrl(NeededMapIds(c, true)), "");

    EXPECT_EQ(FolderWithSeparator("/g/SCENARIO"), "/g/SCENARIO/");
    EXPECT_EQ(FolderWithSeparator("C:\\g\\"), "C:\\g\\");
    Put("SMACK/intro.smk", "smk");
    EXPECT_EQ(TreeVideoPath("intro.avi"), game + "SMACK/intro.smk");
    EXPECT_EQ(TreeVideoPath("other.avi"), "");
    // A video the check finds as .avi plays as that file.
    Put("SMACK/film.avi", "avi");
    EXPECT_EQ(TreeVideoPath("film"), game + "SMACK/film.avi");
    // A name with a folder in it names no file: it is never read as the last item of it.
    EXPECT_EQ(TreeVideoPath("..\\..\\intro"), "");
    // The game's own .mus of the name plays first; a music found nowhere plays nothing.
    EXPECT_EQ(TreeMusicPath("theme.mp3"), "");
    Put("SOUND/theme.mus", "mus");
    EXPECT_EQ(TreeMusicPath("theme.mp3"), game + "SOUND/theme.mus");
    EXPECT_EQ(TreeMusicPath("..\\..\\theme"), "");
    Put("SCENARIO/brief.txt", "x");
    EXPECT_EQ(TreeTextPath(Scen(), "brief.txt"), Scen() + "brief.txt");
    EXPECT_EQ(TreeTextPath(Scen(), "../brief.txt"), "");
}

// A music line of the tree plays the music the check found: the check takes .ogg, .mp3 and .mid
// (and .wav) in the e-file's or the game's SOUND folder, so a double click must reach that file,
// not a ".mus" of the same name that is not there.
TEST_F(CheckerTest, AMusicLinePlaysTheMusicTheCheckFound)
{
    Put("SOUND/theme.mp3", "mp3");
    Put("SOUND/march.ogg", "ogg");
    CamChecker c;
    for (const char* music : {"theme.mp3", "march.mp3"}) {
        ASSERT_EQ(c.CheckSound(music, CString()), 0) << music; // found: no <NF> on its line
        const CString path = TreeMusicPath(music);
        EXPECT_TRUE(plat::FileExists(path)) << music << " -> " << path.str();
    }
}
