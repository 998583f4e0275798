// The map editor's whole-map commands without windows: the numbers of the size dialogs, the
// full-map picture size, the size file, removing roads and railways, the name-mark switches
// and a new tiled map.
#include "mapview/MapEditCommands.h"
#include "core/CSet.h"
#include "data/FileGAM.h"
#include "map/CGameMap.h"
#include "mapview/CMapEditData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Joining must keep even and odd columns alternating across the seam. 60 columns end on odd 59, so
// the picked map's column 0 follows and 60 + 30 = 90. 61 columns end on even 60, so the join
// starts at the picked column 1 and 61 + 30 - 1 is again 90.
TEST(MapEditSizes, AppendKeepsTheColumnStaggerAndTheLimits)
{
    // In this table side 0 joins columns and side 1 joins rows; the other dimension stays that of
    // the current map.
    const struct {
        int curRows, curCols, appRows, appCols, side;
        int rows, cols, firstCol;
    } kCases[] = {
        {40, 60, 40, 30, 0, 40, 90, 0},   // last column 59 is odd: the picked column 0 stays
        {40, 61, 40, 30, 0, 40, 90, 1},   // last column 60 is even: it is left out
        {50, 40, 80, 40, 1, 110, 40, 0},  // 80 rows onto 50 give 110, not 130
        {40, 100, 40, 60, 0, 40, 121, 0}, // never past 121 columns
    };
    for (const auto& c : kCases) {
        const SMergedSize m = CalcMergedSize(c.curRows, c.curCols, c.appRows, c.appCols, c.side);
        // curCols is different in each case, so it is enough to identify the one that failed.
        EXPECT_EQ(m.rows, c.rows) << c.curCols;
        EXPECT_EQ(m.cols, c.cols) << c.curCols;
        EXPECT_EQ(m.firstCol, c.firstCol) << c.curCols;
    }
}

// Pasting at odd column 5 drops the source's even column 0, so 5 + 19 gives 24 columns, the same
// as 4 + 20 from column 4. The message writes the column first, so (1,0) means column 1, row 0.
// Past the limits the excess is reported: 100 + 30 - 110 = 20 rows, 110 + 30 - 121 = 19 columns.
TEST(MapEditSizes, PasteTellsWhereItCopiesFromAndWhatIsLeftOut)
{
    const struct {
        int curRows, curCols, rows, cols, startRow, startCol;
        int outRows, outCols;
        const char* from;
        const char* message;
    } kCases[] = {
        {10, 10, 20, 20, 0, 5, 20, 24, "Will copy from (1,0) not (0,0)", ""},
        {10, 10, 20, 20, 0, 4, 20, 24, "Will copy from (0,0)", ""},
        {110, 50, 30, 10, 100, 0, 110, 50, "Will copy from (0,0)",
         "Cannot expand current map as to copy all hexes: \n20 Rows won't be copied\n"},
        {50, 121, 10, 30, 0, 110, 50, 121, "Will copy from (0,0)",
         "Cannot expand current map as to copy all hexes: \n19 Cols won't be copied\n"},
    };
    for (const auto& c : kCases) {
        const SPasteResult2 r = CalcPasteResult(c.curRows, c.curCols, c.rows, c.cols, c.startRow, c.startCol);
        EXPECT_EQ(r.rows, c.outRows);
        EXPECT_EQ(r.cols, c.outCols);
        EXPECT_STREQ(r.copyFrom.GetString(), c.from);
        EXPECT_STREQ(r.message.GetString(), c.message);
    }
    EXPECT_STREQ(CalcPasteResult(10, 10, 20, 20, 0, 5).enlarged.GetString(), "Map will be enlarged");
    EXPECT_STREQ(CalcPasteResult(30, 30, 5, 5, 0, 0).enlarged.GetString(), "Map won't be enlarged");
}

// The steps share one dialog object, so each expectation depends on the values left by the steps
// before it.
TEST(MapEditSizes, SizeDialogKeepsItsLimits)
{
    SAskData2 d;
    d.firstRow = 10;
    d.lastRow = 5;
    d.OnCheckLimits();
    // A last row before the first is moved to one past it: 10 + 1.
    EXPECT_EQ(d.lastRow, 11);
    d.firstRow = 200;
    d.OnCheckLimits();
    EXPECT_EQ(d.firstRow, 109);
    // One past row 109 would be 110, beyond the last valid index, so both ends meet on 109.
    EXPECT_EQ(d.lastRow, 109);
    d.firstCol = -3;
    d.OnFirstColumn();
    EXPECT_EQ(d.firstCol, 0);
    d.firstCol = 130;
    d.OnFirstColumn();
    EXPECT_EQ(d.firstCol, 120);
    d.lastCol = 300;
    d.OnCheckLimits();
    EXPECT_EQ(d.lastCol, 120);
    // Both ends are inclusive and firstCol is still 120 from above: 120 - 120 + 1.
    EXPECT_EQ(d.NewCols(), 1);
}

TEST(MapEditSizes, FullMapPictureKeepsItsAspect)
{
    // The strategic scale of a 5,400 x 5,500 picture is 3.75 x 5: 1,440 x 1,100.
    EXPECT_EQ(CalcFullMapSize(5400, 5500, 3.75, 5.0, CSize(1920, 1200)), CSize(1440, 1100));
    // Wider than the work area: the width fits and the height follows the picture's ratio.
    EXPECT_EQ(CalcFullMapSize(5400, 2700, 2.0, 2.0, CSize(1032, 800)), CSize(1000, 500));
    // Only higher: the height fits.
    EXPECT_EQ(CalcFullMapSize(1000, 4000, 1.0, 1.0, CSize(1920, 1042)), CSize(250, 1000));
    EXPECT_STREQ(FullMapTitle(5400, 5500).GetString(), "Strategic view of Map 5400 x 5500");
}

TEST(MapEditFiles, SizeFileIsOneLineNamedAfterThePictureOrTheFile)
{
    tktest::TempDir tmp;
    const CString savedFolder = theSettings.GameFolder;
    // SizeFilePath builds on this global setting, so it points into the temporary folder during
    // the test.
    theSettings.GameFolder = tmp.Path() + "/";
    auto map = std::make_unique<CGameMap>();
    map->m_Cols = 45;
    map->m_Rows = 40;
    map->SetPictureName("map07");
    const CString path = SizeFilePath(*map);
    EXPECT_STREQ(path.GetString(), (tmp / "MAP/map07_size.txt").GetString());
    // Puts a file under MAP so that the folder is there before the size file is written into it.
    tmp.Write("MAP/.keep", "");
    ASSERT_TRUE(WriteSizeFile(*map, path));
    // Columns come before rows.
    EXPECT_EQ(tmp.Read("MAP/map07_size.txt"), "45,40\n");
    // A tiled map goes by its file's name.
    map->SetTiledMarker();
    // Only the bare name is used: the maps folder and the extension are dropped, and the result
    // still goes under MAP.
    map->m_FilePath = tmp / "maps/Ardennes.mapx";
    EXPECT_STREQ(SizeFilePath(*map).GetString(), (tmp / "MAP/Ardennes_size.txt").GetString());
    // So is its default names file, which has no number to go by.
    map->m_MapNumber = kNoMapNumber;
    EXPECT_STREQ(map->DefaultNamesPath().GetString(), (tmp / "MAP/Ardennes.txt").GetString());
    theSettings.GameFolder = savedFolder;
}

TEST(MapEditFiles, RemovingRoadsAndRailsCountsTheHexes)
{
    auto map = std::make_unique<CGameMap>();
    map->GetCellRC(1, 1).roadSides = 0x40;
    map->GetCellRC(1, 2).roadSides = 0x11;
    map->GetCellRC(2, 2).roadSides = 0x51;
    map->GetCellRC(3, 3).railSides = 0x11;
    map->GetCellRC(3, 3).hexFlags = kHexRailStation;
    map->GetCellRC(3, 4).hexFlags = kHexRailStation; // a station without a railway
    map->GetCellRC(3, 5).railSides = 0x40;
    EXPECT_EQ(RemoveRoads(*map, TRUE), 2);
    EXPECT_EQ(map->GetCellRC(1, 2).roadSides, 0x11);
    // Only (1,2) is left to count. The AutoMark pass cleared the whole byte 0x51 of (2,2), its
    // sides 0x11 included; had it removed just the 0x40 bit, this would be 2.
    EXPECT_EQ(RemoveRoads(*map, FALSE), 1);
    EXPECT_EQ(RemoveRoads(*map, FALSE), 0);
    EXPECT_EQ(RemoveRails(*map, TRUE), 1);
    // The station without a railway at (3,4) counts as a removal too, along with (3,3).
    EXPECT_EQ(RemoveRails(*map, FALSE), 2);
    EXPECT_EQ(map->GetCellRC(3, 3).hexFlags, 0);
    EXPECT_EQ(map->GetCellRC(3, 4).hexFlags, 0);
}

TEST(MapEditFiles, NameMarksAndANewTiledMap)
{
    auto map = std::make_unique<CGameMap>();
    // The editor follows this pointer variable itself, so it has to outlive ed.
    CGameMap* ptr = map.get();
    CMapEditData ed{ptr, *map, theGame};
    ToggleNamedHexMarks(ed);
    EXPECT_EQ(ed.nameMarks, 1);
    ToggleNamedHexMarks(ed);
    EXPECT_EQ(ed.nameMarks, 0);
    ToggleNamedHexMarks(ed);
    ToggleSameNameMarks(ed, 3);
    // Same-name marks replace the named-hex marks directly, 1 to 2, without passing through 0;
    // repeating the same index switches them off.
    EXPECT_EQ(ed.nameMarks, 2);
    EXPECT_EQ(ed.nameMarkIndex, 3);
    ToggleSameNameMarks(ed, 3);
    EXPECT_EQ(ed.nameMarks, 0);

    map->GetCellRC(5, 5).terrain = 4;
    // A terrain and a picture name are set first so that the checks below can tell that
    // MakeTiledMap removed them.
    map->SetPictureName("old");
    SAskData2 size;
    size.fixedStart = 1;
    // Last indexes are inclusive, so 19 and 14 make 20 columns and 15 rows.
    size.lastCol = 19;
    size.lastRow = 14;
    MakeTiledMap(*map, size);
    EXPECT_EQ(map->m_Cols, 20);
    EXPECT_EQ(map->m_Rows, 15);
    // Hex (5,5) lies inside the new size, so its terrain is 0 because the cells were cleared, not
    // because it was cut off.
    EXPECT_EQ(map->GetCellRC(5, 5).terrain, 0);
    EXPECT_TRUE(map->HasNoPicture());
    EXPECT_EQ(map->m_MapDefined, 1);
}

} // namespace
