// The map picture viewer's layout and scrolling, and the batch converter's scan, naming,
// settings and conversion of single maps.
#include "mapview/MapPictureTools.h"
#include "core/CSet.h"
#include "graphics/CDibPic.h"
#include "platform/base/FileSys.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using tktest::TempDir;

TEST(MapViewer, FitAndRealSize)
{
    int x = 0, y = 0;
    // The view is the client area less 10 pixels a side.
    SMapaLayout fit = MapaLayout(520, 520, 1000, 500, TRUE, x, y);
    // In a view of 500 x 500 the width is the tighter side: 1000 shrinks to 500, and the height
    // follows by the same half, 500 to 250. The source stays the whole picture.
    EXPECT_EQ(fit.dstW, 500);
    EXPECT_EQ(fit.dstH, 250);
    EXPECT_EQ(fit.dstX, 10);
    EXPECT_EQ(fit.srcW, 1000);
    EXPECT_EQ(fit.srcH, 500);

    // Both scroll positions start out of range, because the layout corrects the caller's variables
    // besides returning the rectangles. The view is 500 x 300 here, so the limits are 1000 - 500 =
    // 500 and 500 - 300 = 200.
    x = 900, y = -5;
    SMapaLayout real = MapaLayout(520, 320, 1000, 500, FALSE, x, y);
    EXPECT_EQ(real.limitX, 500);
    EXPECT_EQ(real.limitY, 200);
    EXPECT_EQ(x, 500); // brought back into 0..limit
    EXPECT_EQ(y, 0);
    EXPECT_EQ(real.srcX, 500);
    EXPECT_EQ(real.srcY, 200); // rows from the bottom: the top of the picture
    EXPECT_EQ(real.srcW, 500);
    EXPECT_EQ(real.srcH, 300);

    // Smaller than the view: shown whole, nothing to scroll, never a source outside it.
    x = 30, y = 30;
    SMapaLayout small = MapaLayout(520, 520, 100, 80, FALSE, x, y);
    // 100 - 500 and 80 - 500 would be negative, so both limits stop at 0, and x, which came in as
    // 30, is pulled back to 0.
    EXPECT_EQ(small.limitX, 0);
    EXPECT_EQ(small.limitY, 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(small.srcW, 100);
    EXPECT_EQ(small.srcH, 80);
    EXPECT_EQ(small.srcY, 0);
}

TEST(MapViewer, ScrollStepsStayInRange)
{
    // A line step is 10 and a page step 30: 50 becomes 60, 40, 80 or 20. Results are held to
    // 0..limit, so 5 - 10 gives 0, 95 + 30 gives 100 and a thumb at 170 gives 100. In the last row
    // the limit is -30 and the answer is still 0: the lower bound wins over the upper one.
    const struct {
        int pos;
        EMapaScroll code;
        int thumb, limit, out;
    } kCases[] = {
        {50, EMapaScroll::LineDown, 0, 100, 60}, {50, EMapaScroll::LineUp, 0, 100, 40},
        {50, EMapaScroll::PageDown, 0, 100, 80}, {50, EMapaScroll::PageUp, 0, 100, 20},
        {5, EMapaScroll::LineUp, 0, 100, 0},     {95, EMapaScroll::PageDown, 0, 100, 100},
        {0, EMapaScroll::Thumb, 70, 100, 70},    {0, EMapaScroll::Thumb, 170, 100, 100},
        {40, EMapaScroll::Top, 0, 100, 0},       {40, EMapaScroll::Bottom, 0, 100, 100},
        {0, EMapaScroll::LineDown, 0, -30, 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(MapaScroll(c.pos, c.code, c.thumb, c.limit), c.out) << c.pos << " " << int(c.code);
}

TEST(MapViewer, LoadDialogAndCaption)
{
    // The tile's number gives way to "*", so the mask covers the other tiles too. Find returning 0
    // means that the filter text begins with this entry, which puts the current file's type first.
    const SMapaLoadDialog shp = MapaLoadDialog("/g/MAP/MAP0100.SHP");
    EXPECT_STREQ(shp.path.GetString(), "/g/MAP/MAP*.shp");
    EXPECT_EQ(shp.filter.Find("Shp (*.shp)|*.shp|"), 0);
    const SMapaLoadDialog png = MapaLoadDialog("/g/MAP/*.png");
    EXPECT_STREQ(png.path.GetString(), "/g/MAP/*.png");
    EXPECT_EQ(png.filter.Find("Png |*.png|"), 0);
    EXPECT_STREQ(MapaCaption("/g/MAP/12.png", 640, 480, 8).GetString(), " 12.png  (640 x 480) 8 bits");
}

// Runs the converter on real files in a temporary folder. theSettings is program-wide, so it is
// copied before each test and put back afterwards; otherwise one test's settings would reach the
// next.
class MapConvertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = theSettings;
        // The folders end in a slash because paths are made by plain joining, as in inFolder +
        // "12.png".
        c.inFolder = m_dir / "in/";
        c.outFolder = m_dir / "out/";
        plat::CreateFolderTree(c.inFolder);
        plat::CreateFolderTree(c.outFolder);
    }
    void TearDown() override
    {
        theSettings = m_saved;
        plat::ForgetFolderListings();
    }
    void Put(const char* rel, const std::string& bytes = "x")
    {
        // The listings are dropped after each write, so that the next scan reads the folder anew
        // and sees this file.
        m_dir.Write(rel, bytes);
        plat::ForgetFolderListings();
    }

    TempDir m_dir;
    CSet m_saved;
    CMapConvertData c;
};

TEST_F(MapConvertTest, TileSetsListTheirFirstTileAndNameTheOutputs)
{
    // MAP0100 and MAP0101 are tiles of map 1 and MAP0200 is the first tile of map 2, so three
    // files make two items.
    Put("in/MAP0100.shp");
    Put("in/MAP0101.shp");
    Put("in/MAP0200.shp");
    Put("out/map_2.png");
    // The types are numbers: 0 is .png, 3 is .bmp, 4 is .shp and 5 is .s16, as the names expected
    // in these tests show.
    c.inType = 4, c.outType = 0, c.prefix = "map_";
    ASSERT_EQ(c.Scan(), 2);
    EXPECT_STREQ(c.items[0].listName.GetString(), "Map0100.shp");
    EXPECT_EQ(c.items[0].n, 1);
    EXPECT_STREQ(c.items[0].createName.GetString(), "map_1.png");
    EXPECT_STREQ(c.items[1].listName.GetString(), "Map0200.shp");
    // out/map_2.png is already there, so the list tells beforehand what the conversion will do
    // with it.
    EXPECT_STREQ(c.items[1].createName.GetString(), "map_2.png  *** will be skipped");
    // The remark is part of createName, which is built by the scan, so a changed overwrite setting
    // shows only after another Scan.
    c.overwrite = 1;
    c.Scan();
    EXPECT_STREQ(c.items[1].createName.GetString(), "map_2.png  *** will be over-written");
    // The list shows "Map0200.shp", but the path keeps the spelling on disk, which matters where
    // file names are case-sensitive.
    EXPECT_STREQ(c.InputPath(c.items[1]).GetString(), (c.inFolder + "MAP0200.shp").GetString());
    EXPECT_STREQ(c.InputMask().GetString(), (c.inFolder + "*.shp").GetString());
    EXPECT_STREQ(c.OutputMask().GetString(), (c.outFolder + "map_###.png").GetString());

    // Tile-set output: the save routine is given "<n>.s16" and writes map<nn>00.s16.
    c.outType = 5;
    EXPECT_STREQ(c.SavePath(2).GetString(), (c.outFolder + "2.s16").GetString());
    EXPECT_STREQ(c.ExistName(2).GetString(), "map0200.s16");
    // The prefix "map_" is still set but has no part in tile-set names; it is used for picture
    // outputs only.
    EXPECT_STREQ(c.OutputMask().GetString(), (c.outFolder + "###.s16").GetString());
}

// A picture is listed by its own name and carries the number its name starts with; the file
// read is the file listed ("7b.png" is read as itself, not as "7.png"). Two pictures of one
// number would make one output: the batch is refused before anything is written.
TEST_F(MapConvertTest, PicturesWithoutANumberAreLeftOut)
{
    Put("in/12.png");
    Put("in/abc.png");
    Put("in/7b.png");
    c.inType = 0, c.outType = 4;
    ASSERT_EQ(c.Scan(), 2);
    EXPECT_STREQ(c.items[0].listName.GetString(), "12.png");
    EXPECT_EQ(c.items[0].n, 12);
    // A tile set's first file is the map number in at least two digits followed by 00, so 12 gives
    // map1200 and 2 gives map0200.
    EXPECT_STREQ(c.items[0].createName.GetString(), "map1200.shp");
    EXPECT_STREQ(c.items[1].listName.GetString(), "7b.png");
    EXPECT_EQ(c.items[1].n, 7);
    EXPECT_STREQ(c.InputPath(c.items[1]).GetString(), (c.inFolder + "7b.png").GetString());
    EXPECT_TRUE(c.SharedOutputs().IsEmpty()) << c.SharedOutputs().GetString();

    Put("in/012.png");
    // Scan still lists both files of number 12. The clash is reported by SharedOutputs, so a
    // caller has to ask it before converting.
    ASSERT_EQ(c.Scan(), 3);
    const std::string refusal = c.SharedOutputs().GetString();
    EXPECT_NE(refusal.find("012.png and 12.png"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("map1200.shp"), std::string::npos) << refusal;
}

TEST_F(MapConvertTest, OutputFolderListsPicturesAndFirstTiles)
{
    for (const char* f : {"out/1.png", "out/MAP0100.shp", "out/MAP0101.shp", "out/readme.txt", "out/noext"})
        Put(f);
    const std::vector<CString> files = c.OutputFiles();
    std::vector<std::string> names;
    for (const CString& f : files)
        names.emplace_back(f.GetString());
    // MAP0101 is left out as a later tile of map 1 and readme.txt for its type, while a name with
    // no extension stays in the list.
    EXPECT_EQ(names, (std::vector<std::string>{"1.png", "MAP0100.shp", "noext"}));
}

TEST_F(MapConvertTest, SameTypeOnBothSidesFlipsTheOther)
{
    c.inType = 4, c.outType = 0;
    // Input becomes 0 while output is 0, so the output moves to 4. The side just set keeps its
    // value and the other gives way: to .shp when both would be .png, and to .png when both would
    // be .shp.
    EXPECT_STREQ(c.SetInputType(0).GetString(), "\n Output changed to .shp\n");
    EXPECT_EQ(c.outType, 4);
    EXPECT_STREQ(c.SetOutputType(0).GetString(), "\n Input changed to .shp\n");
    EXPECT_EQ(c.inType, 4);
    EXPECT_STREQ(c.SetOutputType(4).GetString(), "\n Input changed to .png\n");
    EXPECT_EQ(c.inType, 0);
    // Input 1 and output 4 differ, so nothing is changed and there is no message.
    EXPECT_TRUE(c.SetInputType(1).IsEmpty());
    EXPECT_STREQ(CMapConvertData::FolderTitle(5), "Select folder for MAP*.s16 files");
}

TEST_F(MapConvertTest, SettingsRoundTripAnEmptyPrefix)
{
    // An empty prefix is a valid choice and has to come back as empty, not be taken for a setting
    // that was never stored.
    c.prefix.Empty();
    c.inType = 1, c.outType = 3;
    c.Store();
    CMapConvertData back;
    back.Load();
    EXPECT_TRUE(back.prefix.IsEmpty());
    EXPECT_EQ(back.inType, 1);
    EXPECT_EQ(back.outType, 3);
    EXPECT_STREQ(back.inFolder.GetString(), c.inFolder.GetString());
    EXPECT_STREQ(back.outFolder.GetString(), c.outFolder.GetString());
}

TEST_F(MapConvertTest, ConvertsSkipsAndReports)
{
    CDibPic pic;
    ASSERT_TRUE(pic.Create(16, 8, 8, TRUE, 1));
    std::memset(pic.GetBits(), 7, static_cast<size_t>(pic.GetImageSize()));
    ASSERT_TRUE(pic.Save(c.inFolder + "12.png"));
    plat::ForgetFolderListings();
    c.inType = 0, c.outType = 3, c.prefix = "m";
    ASSERT_EQ(c.Scan(), 1);
    // The item is a copy and is used for all three conversions without a new scan, so the later
    // results come from the disk and not from a refreshed list.
    const CMapConvertData::SItem item = c.items[0];
    CString text;
    EXPECT_EQ(c.Convert(item, FALSE, text, 0, nullptr), CMapConvertData::EStep::Converted);
    EXPECT_STREQ(text.GetString(), (c.outFolder + "m12.bmp").GetString());
    // Without this, the check for an existing m12.bmp could use a listing made before the file was
    // written.
    plat::ForgetFolderListings();
    CDibPic back;
    ASSERT_TRUE(back.Load(c.outFolder + "m12.bmp"));
    EXPECT_EQ(back.GetWidth(), 16);
    // The output now exists: with FALSE as the second argument it is left alone, and with TRUE it
    // is written again.
    EXPECT_EQ(c.Convert(item, FALSE, text, 0, nullptr), CMapConvertData::EStep::Skipped);
    EXPECT_EQ(c.Convert(item, TRUE, text, 0, nullptr), CMapConvertData::EStep::Converted);
    CMapConvertData::SItem gone; // listed, then gone before the conversion
    gone.listName = gone.fileName = "13.png";
    gone.n = 13;
    EXPECT_EQ(c.Convert(gone, FALSE, text, 0, nullptr), CMapConvertData::EStep::LoadFailed);
    // On failure the text holds a message with the bare file name; on success it held the full
    // output path.
    EXPECT_STREQ(text.GetString(), "error ... could not open 13.png");
}


// The tile set written for a map is the one the lists name and the next scan finds: map 0
// ("0.png") is written as MAP0000.shp and its tiles, not under another map's number.
TEST_F(MapConvertTest, TileSetOutputOfMapZeroIsWrittenUnderItsOwnNumber)
{
    CDibPic pic;
    ASSERT_TRUE(pic.Create(16, 8, 8, TRUE, 1));
    std::memset(pic.GetBits(), 7, static_cast<size_t>(pic.GetImageSize()));
    ASSERT_TRUE(pic.Save(c.inFolder + "0.png"));
    plat::ForgetFolderListings();
    c.inType = 0, c.outType = 4;
    ASSERT_EQ(c.Scan(), 1);
    // 0 is a real map number here, not a sign that the name has no number; a file without one
    // would not be listed at all.
    ASSERT_EQ(c.items[0].n, 0);
    EXPECT_STREQ(c.items[0].createName.GetString(), "map0000.shp");
    CString text;
    EXPECT_EQ(c.Convert(c.items[0], FALSE, text, 0, nullptr), CMapConvertData::EStep::Converted) << text.GetString();
    plat::ForgetFolderListings();
    // ExistPath gives the file that is looked for when deciding whether to skip, so writer and
    // check must agree on it.
    EXPECT_TRUE(plat::FileExists(c.ExistPath(0))) << c.ExistPath(0).GetString() << " not written";
    EXPECT_FALSE(plat::FileExists(c.outFolder + "MAP999900.shp")) << "written as map 9999";
    // Converted once, it is skipped the next time, as the list says.
    c.Scan();
    EXPECT_STREQ(c.items[0].createName.GetString(), "map0000.shp  *** will be skipped");
}

} // namespace
