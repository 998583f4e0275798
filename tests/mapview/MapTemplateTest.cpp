// A tiled map from a palettised template picture: reading the indexes, the dialog's range,
// the refusal of pictures that are not 8-bit, and the fill of the map with its road joining.
#include "mapview/MapTemplate.h"
#include "core/CSet.h"
#include "data/FileGAM.h"
#include "map/CGameMap.h"
#include "mapview/CMapEditData.h"
#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

using tktest::ScriptedUiHost;
using tktest::TempDir;

using PixelFn = std::function<int(int x, int y)>;

// Writes v at byte offset at, lowest byte first, as BMP headers need. For example 1078 (0x436)
// becomes 36 04 00 00. The string must already reach to at + 3, since nothing is appended.
void Put32(std::string& s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// An uncompressed bottom-up BMP of bpp 8 (or 4, two pixels a byte) with a grey palette.
std::string Bmp(int w, int h, int bpp, const PixelFn& px)
{
    const int colours = 1 << bpp;
    // Rows are padded to a multiple of 4 bytes: 10 pixels of 8 bits take (80 + 31) / 32 * 4 = 12
    // bytes, and 10 pixels of 4 bits take 8.
    const size_t stride = (static_cast<size_t>(w) * bpp + 31) / 32 * 4;
    // The file header of 14 bytes and the info header of 40 make 54; the palette follows with 4
    // bytes a colour, so the pixels start at 1078 for 8 bits and at 118 for 4.
    const size_t bitsAt = 54 + 4 * static_cast<size_t>(colours);
    // The zero fill matters: header fields not set below, such as the compression, must be 0, and
    // the 4-bit pixels are combined into bytes that start at 0.
    std::string s(bitsAt + stride * h, '\0');
    s[0] = 'B', s[1] = 'M';
    Put32(s, 2, static_cast<uint32_t>(s.size()));
    Put32(s, 10, static_cast<uint32_t>(bitsAt));
    Put32(s, 14, 40);
    Put32(s, 18, static_cast<uint32_t>(w));
    // A positive height marks the rows as stored from the bottom up.
    Put32(s, 22, static_cast<uint32_t>(h));
    s[26] = 1;
    s[28] = static_cast<char>(bpp);
    Put32(s, 46, static_cast<uint32_t>(colours));
    for (int i = 0; i < colours; ++i)
        s[54 + 4 * i] = s[55 + 4 * i] = s[56 + 4 * i] = static_cast<char>(i * 255 / (colours - 1));
    for (int y = 0; y < h; ++y) {
        // Row 0 of the picture is the top one and so goes last in the file.
        char* row = &s[bitsAt + stride * static_cast<size_t>(h - 1 - y)];
        for (int x = 0; x < w; ++x) {
            const int v = px(x, y);
            // With 4 bits the left pixel takes the high half of the byte, so the pixels 1 and 2
            // give 0x12. Values must stay within 0..15, or they would spill into the neighbour.
            if (bpp == 8)
                row[x] = static_cast<char>(v);
            else
                row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? v : v << 4));
        }
    }
    return s;
}

// An 8-bit palettised PNG written with libpng.
void WritePalettePng(const CString& path, int w, int h, const PixelFn& px)
{
    FILE* f = plat::FOpen(path, "wb");
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = png_color{static_cast<png_byte>(i), static_cast<png_byte>(i), static_cast<png_byte>(i)};
    png_set_PLTE(png, info, palette, 256);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(w));
    // Unlike in the BMP above, rows go out from the top down.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            row[x] = static_cast<png_byte>(px(x, y));
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

class MapTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_map = std::make_unique<CGameMap>();
        m_ptr = m_map.get();
        m_ed = std::make_unique<CMapEditData>(m_ptr, *m_map, theGame);
    }
    // Writes the bytes to a file, loads them and lets the template take the picture, so tests
    // start from the same path as a chosen file. The start pixel is set before TakePicture, which
    // works out the range from it.
    SImportMapTemplate Template(const char* rel, const std::string& bytes, int firstCol = 0, int firstRow = 0)
    {
        m_dir.Write(rel, bytes);
        plat::ForgetFolderListings();
        STemplatePicture pic;
        EXPECT_TRUE(LoadTemplatePicture(m_dir / rel, pic));
        SImportMapTemplate t;
        t.firstCol = firstCol;
        t.firstRow = firstRow;
        // Receives any message box that TakePicture raises while the helper runs.
        ScriptedUiHost ui;
        EXPECT_TRUE(t.TakePicture(pic, m_dir / rel));
        return t;
    }

    TempDir m_dir;
    std::unique_ptr<CGameMap> m_map;
    CGameMap* m_ptr = nullptr;
    // Declared after the map it works on, so it is destroyed first.
    std::unique_ptr<CMapEditData> m_ed;
};

TEST_F(MapTemplateTest, RangeFollowsTheStartPixel)
{
    const auto px = [](int x, int y) { return (x + y) % 16; };
    // The map is capped at 121 x 110, and otherwise gets what is left of the 200 x 150 picture:
    // from (100, 100) that is 100 x 50. A start column of 250 lies beyond the picture and leaves 0
    // columns, not a negative count.
    const struct {
        int firstCol, firstRow, cols, rows;
    } kCases[] = {{0, 0, 121, 110}, {100, 100, 100, 50}, {250, 0, 0, 110}};
    for (const auto& c : kCases) {
        SImportMapTemplate t = Template("t200.bmp", Bmp(200, 150, 8, px));
        // The picture was taken with the start at 0, 0, so the range must be worked out again
        // after the start is moved.
        t.firstCol = c.firstCol, t.firstRow = c.firstRow;
        t.ClampRange();
        // Row 109, column 120 is the last cell of the largest map, and lies outside the 100 x 50
        // one, so this also shows that cells beyond the new size are cleared.
        m_map->GetCellRC(109, 120).terrain = 6; // cleared whatever the template covers
        FillMapFromTemplate(*m_map, t);
        EXPECT_EQ(m_map->m_Cols, c.cols) << c.firstCol;
        EXPECT_EQ(m_map->m_Rows, c.rows) << c.firstCol;
        EXPECT_EQ(m_map->m_MapDefined, 1);
        EXPECT_TRUE(m_map->HasNoPicture());
        // Pixel (120, 109) is index 5, which writes nothing.
        EXPECT_EQ(m_map->GetCellRC(109, 120).terrain, 0) << c.firstCol;
    }
    SImportMapTemplate t = Template("t200.bmp", Bmp(200, 150, 8, px), 100, 100);
    // The end is one past the last pixel: 200 - 100 gives the 100 columns found above. Here
    // TakePicture set it without a call to ClampRange.
    EXPECT_EQ(t.lastCol, 200);
    EXPECT_EQ(t.lastRow, 150);
    EXPECT_STREQ(t.FileLabel().GetString(), "File: t200.bmp  (200 x 150)");
}

TEST_F(MapTemplateTest, PaletteIndexesBecomeTerrain)
{
    // Row 0 holds indexes 0..19 from column 0; row 1 repeats it with Forest excluded.
    const auto px = [](int x, int) { return x; };
    for (const char* file : {"row.bmp", "row.png"}) {
        SImportMapTemplate t;
        if (std::string(file) == "row.bmp") {
            t = Template(file, Bmp(20, 2, 8, px));
        } else {
            WritePalettePng(m_dir / file, 20, 2, px);
            STemplatePicture pic;
            ASSERT_TRUE(LoadTemplatePicture(m_dir / file, pic));
            ASSERT_TRUE(t.TakePicture(pic, m_dir / file));
        }
        // Exclusion goes by terrain code, not by palette index: index 3 still gives terrain 4
        // below, while code 3 does not appear in the row.
        t.exclude[3] = 1;
        FillMapFromTemplate(*m_map, t);
        const int kExpected[20] = {0, 11, 0, 4, 2, 0, 16, 5, 14, 9, 8, 7, 6, 10, 1, 0, 0, 0, 0, 0};
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(m_map->GetCellRC(0, x).terrain, kExpected[x]) << file << " index " << x;
        // Index 0 sets no terrain but leaves the mark 0x40 in roadSides, which AutoMarksToRoads
        // later turns into joined sides.
        EXPECT_EQ(m_map->GetCellRC(0, 0).roadSides, 0x40);
        EXPECT_EQ(m_map->GetCellRC(0, 1).roadSides, 0);
    }
}

TEST_F(MapTemplateTest, RoadPixelsAreJoined)
{
    // A line of index-0 pixels along row 3, columns 2..8, on Clear (5) ground.
    const auto px = [](int x, int y) { return y == 3 && x >= 2 && x <= 8 ? 0 : 5; };
    SImportMapTemplate t = Template("road.bmp", Bmp(12, 8, 8, px));
    FillMapFromTemplate(*m_map, t);
    // With city linking off, the sides checked below come from the marked pixels alone.
    m_ed->linkCities = 0;
    m_ed->AutoMarksToRoads();
    for (int c = 2; c <= 8; ++c) {
        const uint8_t sides = m_map->GetCellRC(3, c).roadSides;
        // The mark must be gone and at least one side set in its place. 0xBB covers the bits other
        // than 0x40 and 0x04. The end cells 2 and 8 have a marked neighbour on one side only and
        // must still be joined.
        EXPECT_EQ(sides & 0x40, 0) << c;
        EXPECT_NE(sides & 0xBB, 0) << c;
    }
    EXPECT_EQ(m_map->GetCellRC(3, 1).roadSides, 0);
    EXPECT_EQ(m_map->GetCellRC(3, 9).roadSides, 0);
}

TEST_F(MapTemplateTest, OnlyEightBitPalettesAreTaken)
{
    // A good picture is taken first, so that the refusal can be seen to leave it in place.
    SImportMapTemplate t = Template("good.bmp", Bmp(10, 10, 8, [](int, int) { return 1; }));
    m_dir.Write("four.bmp", Bmp(10, 10, 4, [](int x, int) { return x % 16; }));
    plat::ForgetFolderListings();
    STemplatePicture four;
    // Loading accepts 4 bits; it is TakePicture that refuses the picture, with one message box.
    ASSERT_TRUE(LoadTemplatePicture(m_dir / "four.bmp", four));
    EXPECT_EQ(four.bpp, 4);
    ScriptedUiHost ui;
    EXPECT_FALSE(t.TakePicture(four, m_dir / "four.bmp"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_STREQ(ui.boxes[0].text.GetString(),
                 "Template must have a palette of colors matching HV terrain codes");
    EXPECT_EQ(t.path.Find("good.bmp") >= 0, true);
    EXPECT_EQ(t.picture.width, 10);

    // Not a picture, or a damaged one: nothing is taken.
    m_dir.Write("bad.bmp", Bmp(10, 10, 8, [](int, int) { return 1; }).substr(0, 100));
    m_dir.Write("text.png", "not a picture");
    plat::ForgetFolderListings();
    STemplatePicture pic;
    EXPECT_FALSE(LoadTemplatePicture(m_dir / "bad.bmp", pic));
    EXPECT_FALSE(LoadTemplatePicture(m_dir / "text.png", pic));
    EXPECT_FALSE(LoadTemplatePicture(m_dir / "missing.png", pic));
}

} // namespace
