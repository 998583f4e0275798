#include "tests/checker/CheckerFixture.h"
#include "tests/data/ScenarioFixture.h"

#include "checker/MapSizeFixer.h"
#include "data/CGame.h"
#include "data/FileGAM.h"
#include "platform/base/AtomicFile.h"
#include "platform/image/CImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

using checkertest::CheckerTest;

namespace {

// A picture of 500 x 400 pixels gives 12 columns and 8 rows: last column 11, last row 7.
constexpr int kPicW = 500;
constexpr int kPicH = 400;

class MapSizeFixerTest : public CheckerTest {
protected:
    void SetUp() override
    {
        CheckerTest::SetUp();
        Picture("MAP/small.png", kPicW, kPicH);
        opts.Init(game);
    }
    void Picture(const char* rel, int w, int h) const
    {
        CImage img;
        ASSERT_TRUE(img.Create(w, h, 24));
        ASSERT_TRUE(img.Save(game + rel));
        plat::ForgetFolderListings();
    }
    // The fixture scenario on picture "small" (stored 20 x 15): units 1..12 at column i, row
    // i % 15, so units 8..12 lie below row 7 and unit 12 also right of column 11; no owners
    // but a victory hex at (3, 9) and a supply hex at (3, 10), both below the map.
    static std::unique_ptr<CGame> Scenario(const char* picture)
    {
        auto g = std::make_unique<CGame>();
        tktest::BuildScenario(*g);
        g->SetPictureName(picture);
        for (int r = 0; r < kMapMaxRows; ++r)
            for (int c = 0; c < kMapMaxCols; ++c)
                g->GetCellRC(r, c).owner = 0;
        SHex& vh = g->GetCellRC(9, 3);
        vh.owner = 1;
        vh.flag = 8;
        vh.victory = 0x0001;
        SHex& sh = g->GetCellRC(10, 3);
        sh.owner = 2;
        sh.victory = 0x0100;
        sh.terrain = 5;
        return g;
    }
    void Write(const char* file, CGame& g) const
    {
        ASSERT_TRUE(g.WriteXscnFile(Scen() + file));
        plat::ForgetFolderListings();
    }
    std::string Bytes(const CString& path) const
    {
        std::vector<uint8_t> b;
        if (!plat::ReadWholeFile(path, b))
            return "<missing>";
        return std::string(b.begin(), b.end());
    }
    std::string Log() const
    {
        std::string s = Bytes(opts.logFile);
        std::string out;
        for (char c : s)
            if (c != '\r')
                out += c;
        return out;
    }

    SFixMapOptions opts;
};

} // namespace

TEST(FixMapOptions, BoxesFollowEachOther)
{
    SFixMapOptions o;
    o.Init("/g/Efile1/");
    EXPECT_EQ(std::string(o.inputFolder), "/g/Efile1/SCENARIO/");
    EXPECT_EQ(std::string(o.backupFolder), "/g/Efile1/SCENARIO/BACKUP/");
    EXPECT_EQ(std::string(o.logFile), "/g/Efile1/HALVLOG/FixMaps_Efile1.log");
    EXPECT_FALSE(o.BackupFolderShown());
    EXPECT_FALSE(o.BakBoxEnabled());

    // Report only off: both moves are on, the backup folder shows.
    o.reportOnly = 0;
    o.OnReportOnly();
    EXPECT_EQ(o.skipMoveHexes + o.skipMoveUnits, 0);
    EXPECT_TRUE(o.BackupFolderShown());
    o.bakInInput = 1;
    EXPECT_FALSE(o.BackupFolderShown());
    EXPECT_TRUE(o.BakBoxEnabled());

    // Report only on again: nothing moves, no .BAK.
    o.reportOnly = 1;
    o.OnReportOnly();
    EXPECT_EQ(o.bakInInput, 0);
    EXPECT_EQ(o.skipMoveHexes + o.skipMoveUnits, 2);

    // One skip box off leaves report only; both on bring it back.
    o.skipMoveUnits = 0;
    o.OnSkipOption();
    EXPECT_EQ(o.reportOnly, 0);
    o.skipMoveUnits = 1;
    o.OnSkipOption();
    EXPECT_EQ(o.reportOnly, 1);

    // Size files only: every other check is off and the report boxes are disabled.
    o.skipSizeReport = 0;
    o.onlySizeFiles = 1;
    o.OnSkipOption();
    EXPECT_EQ(o.reportOnly, 0);
    EXPECT_EQ(o.skipSizeReport + o.skipMoveHexes + o.skipMoveUnits, 3);
    EXPECT_FALSE(o.ReportBoxesEnabled());
    EXPECT_FALSE(o.BakBoxEnabled());
}

TEST(MoveHexIntoMap, TargetsAndBlockedHexes)
{
    auto g = std::make_unique<CGame>();
    const int lastCol = 5;
    const int lastRow = 4;
    auto owned = [&](int row, int col) {
        SHex& h = g->GetCellRC(row, col);
        h.owner = 1;
        h.flag = 3;
        h.victory = 0x0002;
        h.hexFlags = 0x0010;
        h.terrain = 7;
    };
    CString text;
    EXPECT_EQ(MoveHexIntoMap(2, 3, text, *g, lastCol, lastRow, true), 0);
    EXPECT_EQ(std::string(text), " is inside the map, no need to fix");

    // Below the bottom row: straight up to the edge.
    owned(8, 2);
    EXPECT_EQ(MoveHexIntoMap(2, 8, text, *g, lastCol, lastRow, false), 0);
    EXPECT_EQ(std::string(text), " is out of map and could be moved to 2,4");
    EXPECT_EQ(g->GetCellRC(4, 2).owner, 0) << "only reported";
    EXPECT_EQ(MoveHexIntoMap(2, 8, text, *g, lastCol, lastRow, true), 1);
    EXPECT_EQ(std::string(text), " is out of map and was moved to 2,4");
    const SHex& to = g->GetCellRC(4, 2);
    const SHex& from = g->GetCellRC(8, 2);
    EXPECT_EQ(std::make_tuple(to.owner, to.flag, to.victory, to.hexFlags, to.terrain),
              std::make_tuple(1, 3, 0x0002, 0x0010, 7));
    EXPECT_EQ(std::make_tuple(from.owner, from.flag, from.victory, from.hexFlags),
              std::make_tuple(0, 0, 0, 0));

    // A second hex for the same edge hex goes to its first free neighbour inside the map.
    owned(9, 2);
    EXPECT_EQ(MoveHexIntoMap(2, 9, text, *g, lastCol, lastRow, true), 1);
    EXPECT_EQ(std::string(text), " is out of map and was moved to 2,3");

    // Beyond the corner with the corner and its inside neighbours all owned: left in place.
    for (auto [r, c] : {std::pair{4, 5}, {3, 5}, {4, 4}, {3, 4}})
        owned(r, c);
    owned(20, 30);
    EXPECT_EQ(MoveHexIntoMap(30, 20, text, *g, lastCol, lastRow, true), 0);
    EXPECT_EQ(std::string(text), " is out of map but could not move it - should fix manually");
    EXPECT_EQ(g->GetCellRC(20, 30).owner, 1);
}

// With the defaults nothing is written but the log (and the backup folder); map size findings
// stay out because skipping them is the default.
TEST_F(MapSizeFixerTest, DefaultsOnlyReport)
{
    auto g = Scenario("small");
    Write("a.xscn", *g);
    Put("SCENARIO/b.xscn", "not a scenario");
    const std::string before = Bytes(Scen() + "a.xscn");

    const SFixMapRun run = RunFixMap(opts);
    EXPECT_EQ(Bytes(Scen() + "a.xscn"), before);
    EXPECT_TRUE(plat::FolderExists(opts.backupFolder));
    EXPECT_FALSE(plat::FileExists(game + "MAP/small_sizeCR.txt"));
    EXPECT_EQ(run.counts.checked, 1);
    EXPECT_EQ(run.counts.wrong, 1);
    EXPECT_EQ(run.counts.notChecked, 1);
    EXPECT_EQ(Log(),
              "*** Summary:   1 Checked.   1 Wrong.   0 Fixed.   1 NoCheked ***\n\n"
              "#   1 \"a.xscn\" Map:small (12;8) ... has issues:\n"
              "#   1 <Unit 10> (P2-002) was NOT deployed but out of map, position moved to (11,6)\n"
              "#   1 <Unit 11> (P2-003) was deployed at (11,11) MOVED to HQ\n"
              "#   1 <Unit 12> (P2-004) was deployed at (12,12) MOVED to HQ\n"
              "#   1 <Unit 8> (P1-008) was deployed at (8,8) MOVED to HQ\n"
              "#   1 <Unit 9> (P2-001) was deployed at (9,9) MOVED to HQ\n"
              "#   1 <hex> SH without flag Owned by P2 at (3,10)  is out of map and could be moved to 3,7\n"
              "#   1 <hex> VH Owned by P1 at (3,9)  is out of map and could be moved to 3,7\n"
              "#   1 >>> Requires action ..\n\n"
              "#   2 @ b.xscn ... could not open\n");
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(std::string(ui.boxes.back().text), "Done, now you will see the report");
}

TEST_F(MapSizeFixerTest, SizeFilesOnlyForWrongMaps)
{
    auto wrong = Scenario("small");
    Write("a.xscn", *wrong);
    Picture("MAP/right.png", kPicW, kPicH);
    Put("MAP/right_sizeCR.txt", "12;8\n");
    auto right = Scenario("right");
    right->m_Cols = 12;
    right->m_Rows = 8;
    Write("b.xscn", *right);
    const std::string a = Bytes(Scen() + "a.xscn");
    const std::string b = Bytes(Scen() + "b.xscn");

    opts.onlySizeFiles = 1;
    opts.OnSkipOption();
    RunFixMap(opts);
    EXPECT_EQ(Bytes(game + "MAP/small_sizeCR.txt"), "12;8\n");
    EXPECT_EQ(Bytes(game + "MAP/right_sizeCR.txt"), "12;8\n");
    EXPECT_EQ(Bytes(Scen() + "a.xscn"), a);
    EXPECT_EQ(Bytes(Scen() + "b.xscn"), b);
    EXPECT_EQ(Log(), "*** Summary:   2 Checked.   0 Wrong.   0 Fixed.   0 NoCheked ***\n\n"
                     "#   1 *Map (500 x 400) * (small_sizeCR.txt) created as 12;8 cols/rows\n");
}

// Backups into the very folder of the scenarios are refused before anything is read or written.
TEST_F(MapSizeFixerTest, ABackupFolderThatIsTheInputFolderIsRefused)
{
    Picture("MAP/small.png", 2000, 1500);
    auto g = Scenario("small");
    for (int i = 1; i <= 12; ++i)
        g->units[i].x = static_cast<int16_t>(g->units[i].x + 40);
    Write("a.xscn", *g);
    const std::string before = Bytes(Scen() + "a.xscn");
    opts.reportOnly = 0;
    opts.OnReportOnly();
    opts.backupFolder = Scen();
    const SFixMapRun run = RunFixMap(opts);
    EXPECT_TRUE(run.refused);
    EXPECT_EQ(run.counts.checked, 0);
    EXPECT_EQ(Bytes(Scen() + "a.xscn"), before);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(std::string(ui.boxes.back().text).find("must not be the folder of the scenarios"), std::string::npos);
}

// A log that cannot be created (a file stands where its folder would be) stops the run with one
// box naming it, not a second one saying the same.
TEST_F(MapSizeFixerTest, ALogThatCannotBeCreatedIsSaidOnce)
{
    Write("a.xscn", *Scenario("small"));
    const std::string before = Bytes(Scen() + "a.xscn");
    Put("blocked", "a file where the log folder would be");
    opts.logFile = game + "blocked/FixMaps.log";
    const SFixMapRun run = RunFixMap(opts);
    EXPECT_TRUE(run.logFailed);
    EXPECT_EQ(run.counts.checked, 0);
    EXPECT_EQ(Bytes(Scen() + "a.xscn"), before);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(std::string(ui.boxes[0].text), "Error on creating [" + std::string(opts.logFile) + "]");
}

// A scenario of a mod folder (the e-file folder) whose picture lies in the mod's own MAP folder:
// its size file is written beside that picture, never into the game folder's MAP folder.
TEST_F(MapSizeFixerTest, SizeFilesGoBesideThePictureMeasured)
{
    tmp.Write("mod/MAP/modpic.png", "");
    {
        CImage img;
        ASSERT_TRUE(img.Create(kPicW, kPicH, 24));
        ASSERT_TRUE(img.Save(tmp.Path() + "/mod/MAP/modpic.png"));
    }
    tmp.Write("mod/SCENARIO/x", "");
    theSettings.EFileFolder = tmp.Path() + "/mod/";
    plat::ForgetFolderListings();
    auto g = Scenario("modpic");
    ASSERT_TRUE(g->WriteXscnFile(tmp.Path() + "/mod/SCENARIO/m.xscn"));
    opts.Init(theSettings.EFileFolder);
    opts.onlySizeFiles = 1;
    opts.OnSkipOption();
    RunFixMap(opts);
    EXPECT_EQ(Bytes(tmp.Path() + "/mod/MAP/modpic_sizeCR.txt"), "12;8\n");
    EXPECT_EQ(Bytes(game + "MAP/modpic_sizeCR.txt"), "<missing>");
}

// Fixing: the scenario is backed up, saved with its units inside the map (in the HQ, none
// sharing a hex) and its hexes moved; the size message shows the cut picture.
TEST_F(MapSizeFixerTest, FixMovesUnitsAndHexesAfterABackup)
{
    Picture("MAP/small.png", 2000, 1500); // 45 x 30, drawn 1995 x 1500
    auto g = Scenario("small");
    for (int i = 1; i <= 12; ++i)
        g->units[i].x = static_cast<int16_t>(g->units[i].x + 40); // units 5..12 beyond column 44
    g->GetCellRC(30, 3).owner = 1;                                // a plain owned forest hex below the map
    g->GetCellRC(30, 3).terrain = 3;
    Write("a.xscn", *g);
    const std::string before = Bytes(Scen() + "a.xscn");

    opts.reportOnly = 0;
    opts.OnReportOnly();
    opts.skipSizeReport = 0;
    const SFixMapRun run = RunFixMap(opts);
    EXPECT_EQ(run.counts.fixed, 1);
    EXPECT_EQ(Bytes(opts.backupFolder + "a.xscn"), before);

    auto back = std::make_unique<CGame>();
    ASSERT_TRUE(back->ReadXscnFile(Scen() + "a.xscn", FALSE));
    EXPECT_EQ(back->m_Cols, 45);
    EXPECT_EQ(back->m_Rows, 30);
    std::set<std::pair<int, int>> places;
    for (int i = 1; i <= back->unitCount; ++i) {
        const CUnit& u = back->units[i];
        EXPECT_LE(u.x, 44) << i;
        EXPECT_LE(u.y, 29) << i;
        if (i >= 5)
            EXPECT_NE(u.deploy, kDeployDeployed) << i;
        places.insert({u.x, u.y});
    }
    EXPECT_EQ(places.size(), static_cast<size_t>(back->unitCount)) << "no two units on one hex";
    EXPECT_EQ(back->GetCellRC(29, 3).owner, 1);
    EXPECT_EQ(back->GetCellRC(29, 3).terrain, 3);
    EXPECT_EQ(back->GetCellRC(30, 3).owner, 0);

    const std::string log = Log();
    EXPECT_NE(
        log.find("#   1 *Map (2000 x 1500) has 45;30 cols/rows, storing: 20;15 *Size is cut to 1995 x 1500 "
                 "(5<30) (0<25) >> should create small_sizeCR.txt\n"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("#   1 <hex>  without flag Owned by P1 (Forest) at (3,30)  is out of map and was "
                       "moved to 3,29\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("#   1 @ a.xscn copied as ./BACKUP/a.xscn\n#   1 @Saved: a.xscn after fixed! \n"),
              std::string::npos)
        << log;
}

TEST_F(MapSizeFixerTest, LoadedGameRefusesAndTiledMapsEndAtTheirLastRow)
{
    theGame.loaded = 1;
    EXPECT_FALSE(FixMapMayRun());
    theGame.loaded = 0;
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(std::string(ui.boxes.back().text), "Need to unload current scenario/savegame to run this "
                                                 "tool\nUnload the game and try this option again\n");
    EXPECT_TRUE(FixMapMayRun());

    // A tiled 12 x 8 map: a unit on row 8 (the row count) is off the map.
    auto g = Scenario("");
    g->m_Cols = 12;
    g->m_Rows = 8;
    g->unitCount = 8;
    g->GetCellRC(9, 3).owner = 0;
    g->GetCellRC(10, 3).owner = 0;
    Write("t.xscn", *g);
    auto fine = Scenario("");
    fine->m_Cols = 20;
    fine->m_Rows = 15;
    fine->unitCount = 7;
    fine->GetCellRC(9, 3).owner = 0;
    fine->GetCellRC(10, 3).owner = 0;
    Write("u.xscn", *fine);
    Write("v.xscn", *fine);

    opts.skipTiled = 0;
    opts.reportAll = 1;
    RunFixMap(opts);
    EXPECT_EQ(Log(), "*** Summary:   3 Checked.   1 Wrong.   0 Fixed.   0 NoCheked ***\n\n"
                     "#   1 \"t.xscn\" Tiled (12;8) ... has issues:\n"
                     "#   1 <Unit 8> (P1-008) was deployed at (8,8) MOVED to HQ\n"
                     "#   1 >>> Requires action ..\n\n"
                     "T   2 \"u.xscn\" Tiled (870 x 750) <->  15 rows; 20 cols\n"
                     "T   3 \"v.xscn\" Tiled (870 x 750) <->  15 rows; 20 cols\n");
}

// A picture name with a folder in it names no picture: the size file of the plain name at its
// end (another map's) is neither written nor replaced, and the log says why.
TEST_F(MapSizeFixerTest, APictureNameWithAFolderWritesNoSizeFile)
{
    auto g = Scenario("sub\\small");
    Write("a.xscn", *g);
    const std::string a = Bytes(Scen() + "a.xscn");
    opts.onlySizeFiles = 1;
    opts.OnSkipOption();
    RunFixMap(opts);
    EXPECT_EQ(Bytes(game + "MAP/small_sizeCR.txt"), "<missing>");
    EXPECT_EQ(Bytes(Scen() + "a.xscn"), a);
    EXPECT_NE(Log().find("sub\\small is not a plain file name"), std::string::npos) << Log();
}
