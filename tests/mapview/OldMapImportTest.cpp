// Maps from the older games' data files: the set, terrain, name and scenario-list readers, the
// picker's texts and proposals, and the import into the map editor's map, built from synthetic
// files.
#include "mapview/OldMapImport.h"
#include "core/CSet.h"
#include "data/FileGAM.h"
#include "graphics/CTile.h"
#include "map/CGameMap.h"
#include "map/CHexMap.h"
#include "map/CTileSpriteImport.h"
#include "mapview/CMapEditData.h"
#include "platform/base/FileSys.h"
#include "tests/support/OldGameMapFixtures.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/TileSpriteFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using tktest::ScriptedUiHost;
using tktest::TempDir;

using tktest::HexFn;
using tktest::Put16;

// Adds empty defaults for the two name fields, which only the Allied General tests fill in.
std::string SetBlock(int cols, int rows, const HexFn& name, const HexFn& road, const HexFn& tile,
                     const char* mapFile = "", const char* scenario = "")
{
    return tktest::OldMapSetBlock(cols, rows, name, road, tile, mapFile, scenario);
}
const auto& TerrainLayer = tktest::OldMapTerrainLayer;
const auto& NamesFile = tktest::OldMapNamesFile;
const auto& ScenStat = tktest::OldMapScenStat;

// The sample map: 12 x 10; names 22 on (0, 0), 23 "Berlin" on (0, 1), 24 "BERLIN" on (0, 2),
// 25 "Paris" on (1, 1); roads 0x11 on row 2; tile 3 everywhere but 5000 on (5, 5); terrain 38 on
// (3, 3), 39 on (3, 4), 23 elsewhere.
int SampleName(int r, int c)
{
    if (r == 0 && c <= 2)
        return 22 + c;
    return r == 1 && c == 1 ? 25 : 0;
}
int SampleRoad(int r, int)
{
    return r == 2 ? 0x11 : 0;
}
int SampleTile(int r, int c)
{
    return r == 5 && c == 5 ? 5000 : 3;
}
int SampleTerrain(int r, int c)
{
    if (r == 3 && c == 3)
        return 38;
    return r == 3 && c == 4 ? 39 : 23;
}

// Runs each import in a temporary folder against a fresh map and editor data. Tests write source
// files with Put, describe them with Picker, then import; MarkMap and ExpectMapUnchanged bracket
// the imports that must be refused.
class OldMapImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The whole settings object is copied because the folders below are redirected into the
        // temporary directory, where the imported map's path is expected to lie.
        m_saved = theSettings;
        theSettings.GameFolder = m_dir / "game/";
        theSettings.MapFolder = m_dir / "game/MAP/";
        plat::CreateFolderTree(theSettings.MapFolder);
        m_map = std::make_unique<CGameMap>();
        m_ptr = m_map.get();
        m_ed = std::make_unique<CMapEditData>(m_ptr, *m_map, theGame);
    }
    void TearDown() override
    {
        theSettings = m_saved;
        // Folder listings are cached outside the fixture, so the next test would otherwise start
        // with those of this test's folder.
        plat::ForgetFolderListings();
    }
    void Put(const char* rel, const std::string& bytes)
    {
        m_dir.Write(rel, bytes);
        // The file is written without the listing cache knowing, so a lookup after an earlier
        // listing could miss it. A test that deletes a file has to do the same by hand.
        plat::ForgetFolderListings();
    }
    // A ready tacmap.bmp of 13 frames in the folder.
    void PutSheet(const char* folder)
    {
        const std::vector<uint8_t> shp = tktest::TacmapShpFile(13);
        Put((std::string(folder) + "/tacmap.shp").c_str(), std::string(shp.begin(), shp.end()));
        ScriptedUiHost ui;
        // A failed ASSERT here leaves only this helper, not the calling test, which then runs on
        // without a sheet.
        ASSERT_TRUE(ConvertTacmapShp(m_dir / (std::string(folder) + "/tacmap.shp").c_str()));
    }
    void PutSample()
    {
        // The number in the file name ties the sample together: MAP12 takes its scenario text from
        // record 11 of the list, as records count from 0.
        Put("pg/MAP12.SET", SetBlock(12, 10, SampleName, SampleRoad, SampleTile));
        Put("pg/MAP12.stm", TerrainLayer(12, 10, SampleTerrain));
        Put("pg/MAPNAMES.STR", NamesFile(30, {{22, "Never"}, {23, "Berlin"}, {24, "BERLIN"}, {25, "Paris"}}));
        Put("pg/SCENSTAT.BIN", ScenStat(11, "Sample", "A sample scenario"));
        PutSheet("pg");
    }
    CMapPG1Data Picker(int mode, const char* folder)
    {
        CMapPG1Data p;
        p.mode = mode;
        p.dataFolder = m_dir / folder;
        // The slash is needed because the tests build sourcePath by plain joining of dataFolder
        // and a file name.
        p.dataFolder += "/";
        return p;
    }
    // Marks the map so that a refused import can be seen to leave it alone.
    void MarkMap()
    {
        m_map->m_MapDefined = 1;
        m_map->m_Rows = 5;
        m_map->m_Cols = 6;
        m_map->GetCellRC(1, 1).terrain = 5;
        // Adding the same name again does not lengthen the list, so a test may mark the map
        // repeatedly and still find two entries.
        m_map->AddName("Kept");
        m_map->m_Modified = 0;
        m_map->m_FilePath = "kept.mapx";
    }
    void ExpectMapUnchanged()
    {
        EXPECT_EQ(m_map->m_Rows, 5);
        EXPECT_EQ(m_map->m_Cols, 6);
        EXPECT_EQ(m_map->GetCellRC(1, 1).terrain, 5);
        // Entry 0, which hexes without a name refer to, and "Kept".
        EXPECT_EQ(m_map->GetNameCount(), 2);
        EXPECT_EQ(m_map->m_Modified, 0);
        EXPECT_STREQ(m_map->m_FilePath.GetString(), "kept.mapx");
    }

    TempDir m_dir;
    CSet m_saved;
    std::unique_ptr<CGameMap> m_map;
    CGameMap* m_ptr = nullptr;
    // Declared after m_map, so it is destroyed first, while the map it was built on still exists.
    std::unique_ptr<CMapEditData> m_ed;
};

// Checks the ends of the runs of codes that share a terrain, such as 4 and 7 for 9 or 12 and 18
// for 6. Codes past 38 give 0, tested with 39 and with 65535, the largest 16-bit value.
TEST(OldMapTerrain, TableOfBothGames)
{
    const struct {
        unsigned code;
        int terrain;
    } kCases[] = {{0, 0},   {3, 0},   {4, 9},   {7, 9},   {8, 12},  {9, 10}, {11, 10},  {12, 6},
                  {18, 6},  {19, 2},  {20, 8},  {21, 1},  {22, 16}, {23, 3}, {24, 17},  {25, 11},
                  {26, 11}, {27, 4},  {28, 4},  {29, 12}, {30, 7},  {31, 6}, {32, 6},   {33, 11},
                  {34, 16}, {35, 14}, {36, 14}, {37, 12}, {38, 7},  {39, 0}, {65535, 0}};
    for (const auto& c : kCases)
        EXPECT_EQ(OldGameTerrain(c.code), c.terrain) << c.code;
}

TEST(OldMapNames, FileNamesFromBytesAreBare)
{
    for (const char* in : {"..\\..\\evil", "a/b", "c:x", "...", "tab\there", "../x"}) {
        const CString bare = BareFileName(in);
        // Find returns -1 when the text is absent, so a result below 0 means that none is left.
        EXPECT_LT(bare.Find(".."), 0) << in;
        EXPECT_LT(bare.Find('/'), 0) << in;
        EXPECT_LT(bare.Find('\\'), 0) << in;
        EXPECT_LT(bare.Find(':'), 0) << in;
        EXPECT_LT(bare.Find('\t'), 0) << in;
    }
    EXPECT_STREQ(BareFileName("Sample").GetString(), "Sample");
    // A separator is replaced, not dropped, which keeps the two parts of the name apart.
    EXPECT_STREQ(BareFileName("a/b").GetString(), "a_b");
}

TEST(OldMapNames, NameTableAndScenarioListStayInsideTheirFiles)
{
    SMapNamesTable t;
    // The count claims 50 names; the file holds 3.
    const std::string names = NamesFile(3, {{1, "Exactly twenty chars"}, {2, "Rome"}});
    std::string claimed = names;
    // The count is the 16-bit value at the start of the file. The reader must lower 50 to the 3
    // entries that are there instead of reading past the end.
    Put16(claimed, 0, 50);
    ASSERT_TRUE(t.Read(std::vector<uint8_t>(claimed.begin(), claimed.end())));
    EXPECT_EQ(t.count, 3);
    // The longest case, 20 characters, must come back whole and without running into the entry
    // behind it.
    EXPECT_STREQ(t.names[1].GetString(), "Exactly twenty chars");
    EXPECT_STREQ(t.names[2].GetString(), "Rome");

    const std::string stat = ScenStat(38, "FourteenChars!", "Last");
    CString name, description;
    EXPECT_TRUE(ReadScenStat(std::vector<uint8_t>(stat.begin(), stat.end()), 38, name, description));
    EXPECT_STREQ(name.GetString(), "FourteenChars!");
    EXPECT_STREQ(description.GetString(), "Last");
    // The first 1000 bytes end before record 38 is complete. The name still holds "FourteenChars!"
    // from the call above, so the check below shows that a failed read clears it.
    EXPECT_FALSE(
        ReadScenStat(std::vector<uint8_t>(stat.begin(), stat.begin() + 1000), 38, name, description));
    EXPECT_TRUE(name.IsEmpty());
}

TEST_F(OldMapImportTest, PanzerGeneralSampleImportsWhole)
{
    PutSample();
    CMapPG1Data pick = Picker(CMapPG1Data::kPanzerGeneral, "pg");
    ASSERT_TRUE(pick.FillSourceList());
    ASSERT_EQ(pick.sources.size(), 1u);
    EXPECT_EQ(pick.found, 1);
    EXPECT_EQ(pick.cols, 12);
    EXPECT_EQ(pick.rows, 10);
    // Panzer General maps are numbered from 2000, so MAP12 gives 2012; the Allied General test
    // below expects 3012 for scenario 12.
    EXPECT_EQ(pick.mapNumber, 2012);
    EXPECT_STREQ(pick.outName.GetString(), "PG_Sample.map");
    EXPECT_STREQ(pick.info.GetString(), "Map size is 12,10\nTACMAP.shp found\nSample\nA sample scenario\n");
    // The import reads sourcePath, which the test fills in itself from the list of bare file
    // names.
    pick.sourcePath = pick.dataFolder + pick.sources[0];

    ScriptedUiHost ui;
    ASSERT_EQ(ImportPgMap(*m_ed, pick), EOldMapImport::Imported);
    // The text after << is evaluated only when the check fails, so boxes[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text.GetString();
    CGameMap& m = *m_map;
    EXPECT_EQ(m.m_Cols, 12);
    EXPECT_EQ(m.m_Rows, 10);
    EXPECT_EQ(m.m_MapDefined, 1);
    EXPECT_NE(m.m_Modified, 0);
    EXPECT_EQ(m.m_MapNumber, 2012);
    // The picker proposes "PG_Sample.map", and the import stores it in lower case with the
    // extension mapx.
    EXPECT_STREQ(m.m_FilePath.GetString(), (theSettings.GameFolder + "MAP/pg_sample.mapx").GetString());
    // The picture leaves out the half-covered borders: (12 - 1) * 45 = 495 wide and (10 - 1) * 50
    // + 25 = 475 high.
    EXPECT_EQ(m_ed->picture.GetWidth(), 495);
    EXPECT_EQ(m_ed->picture.GetHeight(), 475);
    EXPECT_EQ(m_ed->picture.GetBpp(), 8);
    EXPECT_EQ(m_ed->tiled, 0);
    EXPECT_EQ(m.m_Picture.valid, 1);
    EXPECT_STREQ(m.GetPictureName().GetString(), "pg_sample");

    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(m.GetCellRC(2, c).roadSides, 0x11);
        EXPECT_EQ(m.GetCellRC(4, c).roadSides, 0);
    }
    EXPECT_EQ(m.GetCellRC(3, 3).terrain, 7);  // 38 Sand
    EXPECT_EQ(m.GetCellRC(3, 4).terrain, 0);  // 39 Clear
    EXPECT_EQ(m.GetCellRC(9, 11).terrain, 3); // 23 Forest
    // 22 is never a name; "Berlin" and "BERLIN" share one index.
    EXPECT_EQ(m.GetCellRC(0, 0).nameIndex, 0);
    EXPECT_NE(m.GetCellRC(0, 1).nameIndex, 0);
    EXPECT_EQ(m.GetCellRC(0, 1).nameIndex, m.GetCellRC(0, 2).nameIndex);
    EXPECT_STREQ(m.GetName(m.GetCellRC(1, 1).nameIndex).GetString(), "Paris");
    // Entry 0, "Berlin" and "Paris"; the second spelling of Berlin adds nothing.
    EXPECT_EQ(m.GetNameCount(), 3);

    // Tile 3 is cell 4 of the sheet, stamped at x = 45 (c - 1), y = 50 r (25 less on even
    // columns), its background left out; tile 5000 lies past the sheet and stamps nothing.
    CTile sheet;
    ASSERT_TRUE(sheet.LoadSheet(m_dir / "pg/tacmap.bmp", 60, 50));
    int compared = 0;
    // Cells count from 1 and tiles from 0, hence cell 4 for tile 3.
    const int sx0 = sheet.CellX(4), sy0 = sheet.CellY(4);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x) {
            // Columns 0..14 and 45..59 are shared with the neighbouring hexes.
            if (x < 15 || x >= 45)
                continue;
            const BYTE v = sheet.GetPixel(sx0 + x, sy0 + y);
            if (v == sheet.m_background)
                continue;
            // Column 3 is odd, so the hex starts at x = 45 * (3 - 1) = 90 and y = 50 * 4 = 200
            // without the shift of 25.
            EXPECT_EQ(*m_ed->picture.PixelAddress(45 * 2 + x, 50 * 4 + y), v); // hex (4, 3)
            ++compared;
        }
    // Guards against a tile that is nearly all background, with which the loop would pass having
    // compared next to nothing.
    EXPECT_GT(compared, 50);
    // Hex (5, 5)'s middle is covered by no other hex.
    EXPECT_EQ(*m_ed->picture.PixelAddress(45 * 4 + 30, 50 * 5 + 25), 0);
}

// The whole picture, byte for byte, against stamping every hex pixel by pixel in order: a map
// whose rows need padding (cut at the right and bottom edges, the even columns reaching above the top),
// tiles that vary hex to hex, some past the sheet, overlapping neighbours.
TEST_F(OldMapImportTest, PictureMatchesHexesStampedOneByOne)
{
    // Gives 0 to 14 while the sheet has 13 frames, so tiles 0 to 12 map to cells 1 to 13 and the
    // other two stamp nothing.
    auto tile = [](int r, int c) { return (r * 7 + c * 3) % 15; }; // 13 and 14 lie past the sheet
    Put("pg/MAP07.SET", SetBlock(14, 11, SampleName, SampleRoad, tile));
    Put("pg/MAP07.stm", TerrainLayer(14, 11, SampleTerrain));
    PutSheet("pg");
    CMapPG1Data pick = Picker(CMapPG1Data::kPanzerGeneral, "pg");
    ASSERT_TRUE(pick.FillSourceList());
    pick.sourcePath = pick.dataFolder + "MAP07.SET";
    ScriptedUiHost ui;
    ASSERT_EQ(ImportPgMap(*m_ed, pick), EOldMapImport::Imported);

    CTile sheet;
    ASSERT_TRUE(sheet.LoadSheet(m_dir / "pg/tacmap.bmp", 60, 50));
    const int w = m_ed->picture.GetWidth(), h = m_ed->picture.GetHeight();
    // 13 * 45 = 585 bytes at 8 bits a pixel, rounded up to the next multiple of 4, leaves 3
    // padding bytes in each row.
    ASSERT_EQ(w, 13 * 45); // rows padded to 588 bytes
    ASSERT_EQ(h, 10 * 50 + 25);
    std::vector<uint8_t> want(static_cast<size_t>(w) * h, 0);
    // The order matters: neighbours overlap, and where both have a pixel that is not background
    // the later hex wins. The import must give the result of going row by row and, within a row,
    // by column.
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 14; ++c) {
            const int cell = tile(r, c) + 1;
            if (cell > sheet.m_cellCount)
                continue;
            CPos pos;
            CHexMap::HexToPosWithSteps(pos, r, c, 45, 50);
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 60; ++x) {
                    const int px = pos.x + x, py = pos.y + y;
                    const BYTE v = sheet.GetPixel(sheet.CellX(cell) + x, sheet.CellY(cell) + y);
                    // Hexes at the border start outside the picture, column 0 at x = -45 and the
                    // even columns of row 0 at y = -25, so each pixel is checked against the
                    // bounds before it is written.
                    if (px >= 0 && px < w && py >= 0 && py < h && v != sheet.m_background)
                        want[static_cast<size_t>(py) * w + px] = v;
                }
        }
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (*m_ed->picture.PixelAddress(x, y) != want[static_cast<size_t>(y) * w + x] && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
    EXPECT_EQ(wrong, 0);
    // The row padding is cleared too: the picture is written to a file as it is.
    const int stride = m_ed->picture.GetStride();
    for (int y = 0; y < h; ++y)
        for (int x = w; x < stride; ++x)
            ASSERT_EQ(m_ed->picture.GetBits()[m_ed->picture.PixelOffset(0, y) + x], 0);
}

TEST_F(OldMapImportTest, MissingTerrainFileStillImportsTheRest)
{
    PutSample();
    plat::DeleteFile(m_dir / "pg/MAP12.stm");
    plat::ForgetFolderListings();
    CMapPG1Data pick = Picker(CMapPG1Data::kPanzerGeneral, "pg");
    ASSERT_TRUE(pick.FillSourceList());
    pick.sourcePath = pick.dataFolder + "MAP12.SET";
    ScriptedUiHost ui;
    ASSERT_EQ(ImportPgMap(*m_ed, pick), EOldMapImport::Imported);
    // A missing terrain file is not a refusal: the result is Imported, with one message that names
    // the file. Terrain stays 0, while the roads come from the .SET file as usual.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_GE(ui.boxes[0].text.Find("No map data imported"), 0);
    EXPECT_GE(ui.boxes[0].text.Find("MAP12.stm"), 0);
    EXPECT_EQ(m_map->GetCellRC(3, 3).terrain, 0);
    EXPECT_EQ(m_map->GetCellRC(2, 0).roadSides, 0x11);
}

TEST_F(OldMapImportTest, RefusedSourcesLeaveTheMapAlone)
{
    // The sheet is present, so a refusal can only come from the map file itself.
    PutSheet("pg");
    // Truncated: the tile layer ends early.
    std::string cut = SetBlock(12, 10, SampleName, SampleRoad, SampleTile);
    // One byte less is enough to make the last tile incomplete.
    cut.resize(cut.size() - 1);
    Put("pg/MAP01.SET", cut);
    // 65,536 columns claimed in a small file: the sizes must not wrap.
    std::string wide = SetBlock(2, 2, SampleName, SampleRoad, SampleTile);
    // The two fields hold the size less one, so 0xFFFF stands for 65536. The product of 65536 x
    // 65536 is 2 to the power of 32, which becomes 0 in 32 bits and would seem to fit in a small
    // file.
    Put16(wide, 101, 0xFFFF);
    Put16(wide, 103, 0xFFFF);
    Put("pg/MAP02.SET", wide);
    // Ends before the size fields at 101 and 103, so there is nothing to read a size from.
    Put("pg/MAP03.SET", std::string(50, '\0'));
    const struct {
        const char* file;
        const char* text;
    } kCases[] = {{"MAP01.SET", "Imposible to create map"},
                  {"MAP02.SET", "65536 x 65536"},
                  {"MAP03.SET", "Imposible to create map"},
                  {"MAP99.SET", "I could not open"}};
    for (const auto& c : kCases) {
        MarkMap();
        CMapPG1Data pick = Picker(CMapPG1Data::kPanzerGeneral, "pg");
        // The path is set without calling ReadPgSet first, so the import has to check the file on
        // its own.
        pick.sourcePath = pick.dataFolder + c.file;
        ScriptedUiHost ui;
        EXPECT_EQ(ImportPgMap(*m_ed, pick), EOldMapImport::Refused) << c.file;
        ASSERT_EQ(ui.boxes.size(), 1u) << c.file;
        EXPECT_GE(ui.boxes[0].text.Find(c.text), 0) << ui.boxes[0].text.GetString();
        ExpectMapUnchanged();
    }
    // The picker says so too, without a map size.
    CMapPG1Data pick = Picker(CMapPG1Data::kPanzerGeneral, "pg");
    EXPECT_FALSE(pick.ReadPgSet("MAP03.SET"));
    EXPECT_FALSE(pick.ReadPgSet("MAP99.SET"));
    EXPECT_GE(pick.info.Find("I could not open"), 0);
}

TEST_F(OldMapImportTest, LargeMapsAreCutTo121By110AndSaySo)
{
    PutSheet("pg");
    // Each road value is its column number, so stepping through the 130-wide rows with the cut
    // width of 121 would show as a wrong value at (109, 120).
    Put("pg/MAP05.SET",
        SetBlock(
            130, 112, [](int, int) { return 0; }, [](int, int c) { return c; }, [](int, int) { return 0; }));
    // Code 21 would give terrain 1, so a cut column that slips into the map differs from both
    // Forest (3) and an empty hex (0).
    Put("pg/MAP05.stm", TerrainLayer(130, 112, [](int, int c) { return c >= 121 ? 21 : 23; }));
    CMapPG1Data pick = Picker(CMapPG1Data::kPanzerGeneral, "pg");
    ASSERT_TRUE(pick.ReadPgSet("MAP05.SET"));
    EXPECT_EQ(pick.mapNumber, 2005);
    // Only ReadPgSet has run. The sheet is looked for by FillSourceList, so the text says it was
    // not found although it is in the folder.
    EXPECT_STREQ(pick.info.GetString(),
                 "Map size is 130,112 >>> Will be cut to 121 x 110\nNot found TACMAP.shp\n");
    // A map of exactly the largest size is not cut and gets no note.
    EXPECT_STREQ(CMapPG1Data::SizeText(121, 110, "").GetString(), "Map size is 121,110\n");
    pick.sourcePath = pick.dataFolder + "MAP05.SET";
    ScriptedUiHost ui;
    ASSERT_EQ(ImportPgMap(*m_ed, pick), EOldMapImport::Imported);
    EXPECT_EQ(m_map->m_Cols, 121);
    EXPECT_EQ(m_map->m_Rows, 110);
    EXPECT_EQ(m_map->GetCellRC(109, 120).roadSides, 120);
    EXPECT_EQ(m_map->GetCellRC(109, 120).terrain, 3);
    EXPECT_EQ(m_map->GetCellRC(50, 121).terrain, 0); // the spare column stays empty
}

TEST_F(OldMapImportTest, ScenarioListRecordAndOutputNames)
{
    Put("pg/SCENSTAT.BIN", ScenStat(0, "First", "one"));
    // The record is the map number less one, held at 0 for MAP00. MAP02 reads record 1, which has
    // no name, and falls back to that record's number; MAP45 keeps its own.
    const struct {
        const char* file;
        const char* outName;
    } kCases[] = {{"MAP00.SET", "PG_First.map"},
                  {"MAP01.SET", "PG_First.map"},
                  {"MAP02.SET", "PG_map1.map"},
                  {"MAP45.SET", "PG_map45.map"}};
    for (const auto& c : kCases) {
        Put((std::string("pg/") + c.file).c_str(), SetBlock(2, 2, SampleName, SampleRoad, SampleTile));
        CMapPG1Data pick = Picker(CMapPG1Data::kPanzerGeneral, "pg");
        ASSERT_TRUE(pick.ReadPgSet(c.file));
        EXPECT_STREQ(pick.outName.GetString(), c.outName) << c.file;
    }
}

TEST_F(OldMapImportTest, AlliedGeneralFindsBothMarkers)
{
    PutSheet("ag/SCENARIO");
    const auto set = SetBlock(12, 10, SampleName, SampleRoad, SampleTile, "MAP12.SET", "");
    // "SSetFile" tests that a broken start does not hide the marker behind it.
    const std::string file = std::string(37, 'x') + "SSetFile" + set + "junkMapFile" +
                             TerrainLayer(12, 10, SampleTerrain) + "tail";
    Put("ag/SCENARIO/GAME012.SCN", file);
    // The names lie in the DATA folder beside SCENARIO, not with the scenario file.
    Put("ag/DATA/MAPNAMES.STR", NamesFile(30, {{23, "Berlin"}}));
    CMapPG1Data pick = Picker(CMapPG1Data::kAlliedGeneral, "ag/SCENARIO");
    ASSERT_TRUE(pick.FillSourceList());
    // The position is that of the first byte behind the marker: 37 filler bytes and the 8 of
    // "SSetFile" make 45.
    EXPECT_EQ(pick.posP, 45u);
    EXPECT_GT(pick.posQ, pick.posP + 123);
    // Without a scenario name the map file name inside the block is used, less its extension.
    EXPECT_STREQ(pick.outName.GetString(), "AG_MAP12.map");
    EXPECT_EQ(pick.mapNumber, 3012);
    EXPECT_STREQ(pick.info.GetString(), "Map size is 12,10\nTACMAP found\n");
    pick.sourcePath = pick.dataFolder + "GAME012.SCN";

    ScriptedUiHost ui;
    ASSERT_EQ(ImportAgMap(*m_ed, pick), EOldMapImport::Imported);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(m_map->m_Cols, 12);
    EXPECT_EQ(m_map->GetCellRC(3, 3).terrain, 7);
    EXPECT_EQ(m_map->GetCellRC(3, 4).terrain, 0);
    EXPECT_EQ(m_map->GetCellRC(2, 5).roadSides, 0x11);
    EXPECT_STREQ(m_map->GetName(m_map->GetCellRC(0, 1).nameIndex).GetString(), "Berlin");
    EXPECT_STREQ(m_map->m_FilePath.GetString(), (theSettings.GameFolder + "MAP/ag_map12.mapx").GetString());

    // A scenario name wins; neither gives the scenario number.
    const struct {
        const char* mapFile;
        const char* scenario;
        const char* outName;
    } kNames[] = {{"MAP12.SET", "Bastogne", "AG_Bastogne.map"}, {"", "", "AG_scen7.map"}};
    for (const auto& c : kNames) {
        // The same picker reads the rewritten file on each pass, so the second pass also shows
        // that no name is left over from the first.
        Put("ag/SCENARIO/GAME007.SCN",
            "SetFile" + SetBlock(2, 2, SampleName, SampleRoad, SampleTile, c.mapFile, c.scenario) +
                "MapFile" + TerrainLayer(2, 2, SampleTerrain));
        EXPECT_TRUE(pick.ReadAgScn("GAME007.SCN"));
        EXPECT_STREQ(pick.outName.GetString(), c.outName);
    }
}

TEST_F(OldMapImportTest, AlliedGeneralWithoutMarkersIsRefused)
{
    const auto set = SetBlock(4, 4, SampleName, SampleRoad, SampleTile);
    Put("ag/SCENARIO/GAME001.SCN", "SetFile" + set); // no "MapFile"
    Put("ag/SCENARIO/GAME002.SCN", set);             // neither
    for (const char* file : {"GAME001.SCN", "GAME002.SCN"}) {
        CMapPG1Data pick = Picker(CMapPG1Data::kAlliedGeneral, "ag/SCENARIO");
        EXPECT_FALSE(pick.ReadAgScn(file)) << file;
        EXPECT_GE(pick.info.Find("marker"), 0);
        // The import is tried in spite of the picker's failure, so it must look for the markers
        // itself and refuse before it changes the map.
        MarkMap();
        pick.sourcePath = pick.dataFolder + file;
        ScriptedUiHost ui;
        EXPECT_EQ(ImportAgMap(*m_ed, pick), EOldMapImport::Refused);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_GE(ui.boxes[0].text.Find("marker"), 0);
        ExpectMapUnchanged();
    }
}

TEST_F(OldMapImportTest, EmptyFolderHasNoSource)
{
    // The folder exists but is empty, so the text is the answer to a folder without sources, not
    // to a missing one.
    plat::CreateFolderTree(m_dir / "none");
    CMapPG1Data pick = Picker(CMapPG1Data::kPanzerGeneral, "none");
    EXPECT_FALSE(pick.FillSourceList());
    EXPECT_STREQ(pick.info.GetString(), "No data on current folder\nselect another one");
}

} // namespace

// The imported map replaces the one the editor held: the river connections, water sides and
// Dirt and Paint marks of the old map's hexes, and its river-connection switch, do not come
// with it (a .mapx save would write them into the new map).
TEST_F(OldMapImportTest, AnImportKeepsNothingOfTheMapLayerItReplaced)
{
    PutSample();
    MarkMap();
    // Hex (3, 3) lies inside the new 12 x 10 map and (20, 30) outside it, so clearing only the
    // hexes of the new map would not be enough.
    for (const auto& [r, c] : {std::pair{3, 3}, std::pair{20, 30}}) {
        SHex& h = m_map->GetCellRC(r, c);
        h.riverConex = 0x12;
        h.waterSides = 0x11;
        h.hexState = static_cast<uint16_t>(h.hexState | kStateDirt | kStatePaint);
    }
    m_map->m_HasConex = 1;
    CMapPG1Data pick = Picker(CMapPG1Data::kPanzerGeneral, "pg");
    ASSERT_TRUE(pick.FillSourceList());
    pick.sourcePath = pick.dataFolder + pick.sources[0];
    ScriptedUiHost ui;
    ASSERT_EQ(ImportPgMap(*m_ed, pick), EOldMapImport::Imported);
    for (const auto& [r, c] : {std::pair{3, 3}, std::pair{20, 30}}) {
        SCOPED_TRACE(testing::Message() << "hex " << r << "," << c);
        const SHex& h = m_map->GetCellRC(r, c);
        EXPECT_EQ(h.riverConex, 0);
        EXPECT_EQ(h.waterSides, 0);
        // Only the two marks are tested, as the import may set other bits of hexState.
        EXPECT_EQ(h.hexState & (kStateDirt | kStatePaint), 0);
    }
    EXPECT_EQ(m_map->m_HasConex, 0) << "the new map draws its rivers from the old map's connections";
}
