/*
 * Checks how a tile configuration is read and which picture files a tile set is loaded from. The
 * first half feeds short texts through CTileConfig, where Reset sets defaults by version and the
 * keys of the file are laid over them. The second half runs CTileFileSet::LoadTiles against
 * temporary game and efile folders. Each sheet written there has its own red value, so reading one
 * pixel back tells which file was chosen. The fixture swaps global settings and the game query,
 * and restores them after each test.
 */
#include "core/CSet.h"
#include "core/Paths.h"
#include "map/CTileConfig.h"
#include "map/CTileFileSet.h"
#include "platform/base/FileSys.h"
#include "platform/image/CImage.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Turns the per-terrain flags into the set of terrain numbers that are switched on, so a failure
// prints the numbers.
std::set<int> Listed(const int (&list)[kTileTerrains])
{
    std::set<int> out;
    for (int t = 0; t < kTileTerrains; ++t)
        if (list[t])
            out.insert(t);
    return out;
}

// Keeps the stored order, which the comparison below depends on.
std::vector<std::pair<int, int>> Pairs(const CTileConfig& c)
{
    std::vector<std::pair<int, int>> out;
    for (const TSide& s : c.m_sides)
        out.emplace_back(s.first, s.second);
    return out;
}

// The folder vanishes on return, so everything a test checks must already be in the returned
// configuration.
CTileConfig ReadText(const std::string& text, int version = 2)
{
    tktest::TempDir dir;
    dir.Write("t.cfg", text);
    CTileConfig c;
    EXPECT_EQ(c.Read(dir / "t.cfg", version), 1);
    return c;
}

} // namespace

TEST(TileConfig, DefaultsByVersion)
{
    CTileConfig c;
    c.Reset(2);
    EXPECT_EQ(c.m_version, 2);
    EXPECT_EQ(Listed(c.m_drawAfterRoads), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(Listed(c.m_randTer), (std::set<int>{0, 1, 8, 18}));
    EXPECT_EQ(Listed(c.m_sidesTer), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 11, 14, 16, 17}));
    EXPECT_EQ(Listed(c.m_adjacentTer), (std::set<int>{1, 3, 6, 11}));
    EXPECT_EQ(c.m_lastRandProb, -1);
    EXPECT_EQ(c.m_neighborFactor, 255);
    // The same object is reset again, so the random terrains of version 2 must be cleared, not
    // merely left unset.
    c.Reset(1);
    EXPECT_EQ(c.m_version, 1);
    EXPECT_EQ(c.m_noRandRoads, 1);
    EXPECT_EQ(c.m_noRandRails, 1);
    EXPECT_TRUE(Listed(c.m_randTer).empty());
    c.Reset(0);
    EXPECT_EQ(c.m_version, 0);
    EXPECT_EQ(c.m_noRandRoads, 0);
}

TEST(TileConfig, ReadsKeysAsTheGameWritesThem)
{
    // A listed terrain is added to the defaults 0, 1, 8 and 18; it does not replace them.
    EXPECT_EQ(Listed(ReadText("rand_ter=5\n").m_randTer), (std::set<int>{0, 1, 5, 8, 18}));
    // 25 is out of range, so the default 0 stays.
    EXPECT_EQ(ReadText("bkg_ter=25\n").m_bkgTer, 0);
    EXPECT_EQ(ReadText("bkg_ter=7\nbkg_ter=\n").m_bkgTer, 7); // an empty value changes nothing
    EXPECT_EQ(ReadText(" bkg_ter=4\n").m_bkgTer, 0);          // an indented key matches nothing
    // Key case, blanks around the equals sign and the carriage return do not matter.
    EXPECT_EQ(ReadText("BKG_TER = 4\r\n").m_bkgTer, 4);
    EXPECT_EQ(ReadText("=4\nbkg_ter 4\n").m_bkgTer, 0);

    // "3>5" gives one direction, "6+3" gives both (6,3) and (3,6), and the blank item and "7-2"
    // are dropped, leaving three pairs.
    const CTileConfig pairs = ReadText("sides_inter_ter=3>5, 6+3,  ,7-2\n");
    EXPECT_EQ(Pairs(pairs), (std::vector<std::pair<int, int>>{{3, 5}, {6, 3}, {3, 6}}));
    EXPECT_EQ(pairs.m_sideCount, 3);
    EXPECT_EQ(pairs.IsSideTerrain(6), 1);
    // 5 occurs only as the second of a pair, which does not make it a side terrain.
    EXPECT_EQ(pairs.IsSideTerrain(5), 0);
    EXPECT_EQ(pairs.IsSidePair(3, 5), 1);
    EXPECT_EQ(pairs.IsSidePair(5, 3), 0);

    // Lists: absolute values, out-of-range items ignored, defaults never removed.
    const CTileConfig lists = ReadText("sides_ter=-9, 30,\t12\nadjacent_ter=\ndraw_after_roads=4\n"
                                       "last_rand_prob=100\nrand_neighbor_factor=0\nnorand_roads=2\n"
                                       "norand_rails=0\nunknown=1\n");
    // -9 counts as 9, 30 is ignored and the tab before 12 is skipped, so just 9 and 12 join the
    // defaults.
    EXPECT_EQ(Listed(lists.m_sidesTer), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 16, 17}));
    EXPECT_EQ(Listed(lists.m_adjacentTer), (std::set<int>{1, 3, 6, 11}));
    EXPECT_EQ(Listed(lists.m_drawAfterRoads), (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(lists.m_lastRandProb, 100);
    EXPECT_EQ(lists.m_neighborFactor, 0);
    // Any non-zero value is not kept as such here: 2 is stored as 1.
    EXPECT_EQ(lists.m_noRandRoads, 1);
    EXPECT_EQ(lists.m_noRandRails, 0);

    // The older layout reads only the keys of every version.
    const CTileConfig old = ReadText("rand_ter=5\ndraw_after_roads=9\n", 0);
    EXPECT_TRUE(Listed(old.m_randTer).empty());
    // Version 0 starts this list empty, so 9 stands alone without 1, 2 and 3.
    EXPECT_EQ(Listed(old.m_drawAfterRoads), (std::set<int>{9}));
}

TEST(TileConfig, MissingFileGivesVersionZero)
{
    CTileConfig c;
    // The version asked for is 2, but a failed read leaves 0.
    EXPECT_EQ(c.Read("/nonexistent/hex_tiledecors.cfg", 2), 0);
    EXPECT_EQ(c.m_version, 0);
}

// --- where the tile set comes from ---

namespace {

// A sheet picture of the given size and one colour (the transparent colour at (0, 0)).
void WriteSheet(const CString& path, int width, int height, uint8_t red)
{
    CImage img;
    ASSERT_TRUE(img.Create(width, height, 24));
    auto* top = static_cast<uint8_t*>(img.GetBits());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The pitch may be negative for a bottom-up picture, so the row offset is computed in
            // a signed type. Bytes run blue, green, red.
            uint8_t* p = top + static_cast<ptrdiff_t>(y) * img.GetPitch() + x * 3;
            p[0] = 10;
            p[1] = 20;
            p[2] = (x == 0 && y == 0) ? 255 : red;
        }
    plat::CreateFolderTree(SplitPath(path, 0));
    ASSERT_TRUE(img.Save(path));
}

// The query is a plain function pointer and cannot capture anything, so tests pass their game data
// through this global.
STileGameInfo g_info;
STileGameInfo FakeGame()
{
    return g_info;
}

// Gives every test empty game and efile folders, a reset g_info and a recording UI host. SetUp
// saves the settings and the previous query, and TearDown puts them back, so no test depends on
// the one before it.
class TileSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldGame = theSettings.GameFolder;
        m_oldEFile = theSettings.EFileFolder;
        m_oldOpt = theSettings.Options2;
        theSettings.GameFolder = m_dir / "game/";
        theSettings.EFileFolder = m_dir / "efile/";
        plat::CreateFolderTree(theSettings.GameFolder);
        plat::CreateFolderTree(theSettings.EFileFolder);
        m_oldQuery = InstallTileGameQuery(&FakeGame);
        g_info = STileGameInfo{};
    }
    void TearDown() override
    {
        theSettings.GameFolder = m_oldGame;
        theSettings.EFileFolder = m_oldEFile;
        theSettings.Options2 = m_oldOpt;
        InstallTileGameQuery(m_oldQuery);
        // Remembered listings would otherwise outlast the temporary folder they describe.
        plat::ForgetFolderListings();
    }
    // The red value of a loaded sheet's cell (0, 0) centre: tells which file it came from.
    static int Red(const CTileFile& f) { return f.IsLoaded() ? f.PixelAt(30, 25)[2] : -1; }

    tktest::TempDir m_dir;
    tktest::ScriptedUiHost m_ui;
    CString m_oldGame, m_oldEFile;
    uint16_t m_oldOpt = 0;
    TileGameQuery m_oldQuery = nullptr;
};

} // namespace

TEST_F(TileSourceTest, OptionOffGivesTheBuiltInSheets)
{
    // This sheet is present on purpose: with the option off it must be ignored.
    WriteSheet(m_dir / "efile/HALVGUI/hex_tiledecors.png", 900, 150, 11);
    theSettings.Options2 &= ~kOpt2HalvguiTiles;
    CTileFileSet set;
    EXPECT_EQ(set.LoadTiles(0), 1);
    EXPECT_EQ(set.m_version, 2);
    EXPECT_EQ(set.m_tiles.GetWidth(), 900);
    EXPECT_EQ(set.m_tiles.GetHeight(), 2850);
    EXPECT_EQ(set.m_tiles.GetColumns(), 15);
    // Cells are 60 x 50 pixels: 900 / 60 = 15 columns and 2850 / 50 = 57 rows.
    EXPECT_EQ(set.m_tiles.GetRows(), 57);
    EXPECT_EQ(set.m_layers.GetWidth(), 1080);
    EXPECT_EQ(set.m_layers.GetHeight(), 350);
    EXPECT_EQ(set.m_bpp, 24);
    EXPECT_TRUE(m_ui.boxes.empty());
}

TEST_F(TileSourceTest, NumberedSetTakesItsOwnPictureAndConfiguration)
{
    theSettings.Options2 |= kOpt2HalvguiTiles;
    WriteSheet(m_dir / "efile/HALVGUI/hex_tiledecors.png", 900, 150, 11);
    WriteSheet(m_dir / "efile/HALVGUI/hex_tiledecors3.png", 900, 150, 33);
    WriteSheet(m_dir / "efile/HALVGUI/hex_layers.png", 360, 400, 44);
    m_dir.Write("efile/HALVGUI/hex_tiledecors.cfg", "bkg_ter=4\n");
    m_dir.Write("efile/HALVGUI/hex_tiledecors3.cfg", "bkg_ter=5\n");
    g_info.tileSetNumber = 3;
    CTileFileSet set;
    EXPECT_EQ(set.LoadTiles(0), 1);
    EXPECT_EQ(Red(set.m_tiles), 33);
    EXPECT_EQ(set.m_bkgTer, 5);
    // No hex_layers3 exists, so the layer sheet falls back to the plain name on its own while the
    // tiles stay numbered.
    EXPECT_EQ(Red(set.m_layers), 44);
    EXPECT_EQ(set.m_layers.GetRows(), 8);
    EXPECT_TRUE(m_ui.boxes.empty());

    // Another number falls back to the plain names; without the numbered .cfg the first one.
    g_info.tileSetNumber = 5;
    EXPECT_EQ(set.LoadTiles(0), 1);
    EXPECT_EQ(Red(set.m_tiles), 11);
    EXPECT_EQ(set.m_bkgTer, 4);
}

TEST_F(TileSourceTest, MissingLayerSheetFallsBackWithItsMessage)
{
    theSettings.Options2 |= kOpt2HalvguiTiles;
    WriteSheet(m_dir / "efile/HALVGUI/hex_tiledecors.png", 900, 150, 11);
    CTileFileSet set;
    EXPECT_EQ(set.LoadTiles(0), 1);
    EXPECT_EQ(set.m_version, 2); // no .cfg: the defaults of the layout
    EXPECT_EQ(Red(set.m_tiles), 11);
    // Only the layer sheet is replaced by the built-in one; the tiles still come from the folder
    // and loading succeeds.
    EXPECT_EQ(set.m_layers.GetWidth(), 1080);
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text, "Could not find hex_layers\n...loading from internal hex_layers");
}

TEST_F(TileSourceTest, OlderLayoutFromTheGameFolderThenBuiltIn)
{
    theSettings.Options2 |= kOpt2HalvguiTiles;
    WriteSheet(m_dir / "game/HALVGUI/hex_tiles.png", 180, 950, 22);
    WriteSheet(m_dir / "game/HALVGUI/hex_layers.png", 360, 350, 44);
    WriteSheet(m_dir / "game/HALVGUI/hex_tiles_sides.png", 90, 475, 55);
    CTileFileSet set;
    EXPECT_EQ(set.LoadTiles(0), 1);
    EXPECT_EQ(set.m_version, 0);
    EXPECT_EQ(Red(set.m_tiles), 22);
    // Side tiles are half as wide as map tiles, so a 90 pixel sheet holds three columns.
    EXPECT_EQ(set.m_sideTiles.GetTileWidth(), 30);
    EXPECT_EQ(set.m_sideTiles.GetColumns(), 3);
    EXPECT_TRUE(m_ui.boxes.empty());

    // Nothing in either HALVGUI folder: the built-in set after the older layout's message.
    plat::DeleteFile(m_dir / "game/HALVGUI/hex_tiles.png");
    // Makes the next search look at the folder again after the deletion.
    plat::ForgetFolderListings();
    EXPECT_EQ(set.LoadTiles(0), 1);
    EXPECT_EQ(set.m_version, 2);
    EXPECT_EQ(set.m_tiles.GetWidth(), 900);
    EXPECT_FALSE(set.m_sideTiles.IsLoaded()); // the older set's side sheet went with it
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text, "Could not load hex_tiles\n...loading from internal tileset");
}

TEST_F(TileSourceTest, FindTilePictureLooksInTheGameFolderLast)
{
    WriteSheet(m_dir / "game/HALVGUI/hex_layers2.png", 60, 50, 1);
    CTileFileSet set;
    const CString efile = theSettings.EFileFolder + "HALVGUI/";
    EXPECT_EQ(set.FindTilePicture(efile, "hex_layers", 2), m_dir / "game/HALVGUI/hex_layers2.png");
    // With -1 only the plain name is tried, and neither folder has it yet.
    EXPECT_EQ(set.FindTilePicture(efile, "hex_layers", -1), "");
    WriteSheet(m_dir / "efile/HALVGUI/hex_layers.png", 60, 50, 1);
    // The folder outranks the number: a plain picture in the given folder wins over the numbered
    // one in the game folder.
    EXPECT_EQ(set.FindTilePicture(efile, "hex_layers", 2), m_dir / "efile/HALVGUI/hex_layers.png");
}
