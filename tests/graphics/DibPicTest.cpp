#include "core/Paths.h"
#include "graphics/CDibPic.h"
#include "graphics/CPg2Shp.h"
#include "graphics/Pg2Palette.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/image/CImage.h"
#include "platform/image/JpegCost.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include <jpeglib.h>

namespace {

// An 8-bit picture with the game palette and a pattern that has runs, single pixels and the
// transparent index.
void Pattern8(CDibPic& pic, int w, int h)
{
    ASSERT_TRUE(pic.Create(w, h, 8, TRUE, 1));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *pic.PixelAddress(x, y) = static_cast<BYTE>(((x / 5) * 3 + y * 7 + (x % 11 == 0 ? 1 : 0)) % 256);
}

void Pattern24(CDibPic& pic, int w, int h)
{
    ASSERT_TRUE(pic.Create(w, h, 24, FALSE, 1));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* p = pic.PixelAddress(x, y);
            p[0] = static_cast<BYTE>(x * 3);
            p[1] = static_cast<BYTE>(y * 5);
            p[2] = static_cast<BYTE>((x + y) / 2);
        }
}

// Frame size of a one-frame SHP tile file.
std::pair<int, int> ShpTileSize(const CString& path)
{
    CPg2Shp shp;
    if (!shp.OpenFile(path) || !shp.ReadFrameTable() || !shp.ReadFrameHeader(0))
        return {0, 0};
    return {shp.m_frame.lastColumn + 1, shp.m_frame.lastRow + 1};
}

// A recording drawing surface.
class FakeDC final : public CDC {
public:
    int mode = 0;
    int args[8] = {};
    const void* bits = nullptr;
    int SetStretchBltMode(int m) override
    {
        mode = m;
        return 0;
    }
    int StretchDIBits(int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc,
                      const void* b, const BITMAPINFOHEADER*, UINT, DWORD) override
    {
        int a[8] = {xDst, yDst, wDst, hDst, xSrc, ySrc, wSrc, hSrc};
        std::memcpy(args, a, sizeof a);
        bits = b;
        return hSrc;
    }
};

} // namespace

TEST(CDibPic, MapPictureAsShpTilesAndBack)
{
    tktest::TempDir dir;
    dir.Write("MAP0733.shp", "stale");
    dir.Write("MAP0740.shp", "stale");
    CDibPic pic;
    Pattern8(pic, 1300, 1000);
    {
        // Tiles left from an earlier picture are named and stay unless the user agrees.
        tktest::ScriptedUiHost host;
        host.boxAnswers = {IDNO};
        EXPECT_FALSE(pic.Save(dir / "map07.shp"));
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, "These map tiles exist in " + SplitPath(dir / "x", 0) +
                                          " and are deleted before the new tiles are written:\n   MAP0733.shp"
                                          "\n   MAP0740.shp\n\nDelete them ?");
        EXPECT_TRUE(plat::FileExists(dir / "MAP0733.shp"));
        EXPECT_FALSE(plat::FileExists(dir / "MAP0700.shp"));
    }
    tktest::ScriptedUiHost host;
    host.boxAnswers = {IDYES};
    ASSERT_TRUE(pic.Save(dir / "map07.shp"));
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_FALSE(plat::FileExists(dir / "MAP0733.shp"));
    EXPECT_FALSE(plat::FileExists(dir / "MAP0740.shp"));
    const int widths[] = {640, 640, 20};
    const int heights[] = {480, 480, 40};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            CString name = FormatString("MAP07%d%d.shp", c, r);
            ASSERT_TRUE(plat::FileExists(dir / name)) << name.GetString();
            EXPECT_EQ(ShpTileSize(dir / name), std::make_pair(widths[c], heights[r])) << name.GetString();
        }
    EXPECT_FALSE(plat::FileExists(dir / "MAP0703.shp"));

    CDibPic back;
    ASSERT_TRUE(back.Load(dir / "MAP0700.shp"));
    EXPECT_EQ(back.m_fileName, dir / "MAP0700.shp");
    EXPECT_EQ(back.m_valid, 1);
    ASSERT_EQ(back.GetWidth(), 1300);
    ASSERT_EQ(back.GetHeight(), 1000);
    EXPECT_EQ(back.GetBpp(), 8);
    int mismatches = 0;
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1300; ++x) {
            BYTE want = *pic.PixelAddress(x, y);
            if (want == kPg2TransparentIndex)
                want = kPg2TileOpaqueIndex; // tiles hold no see-through pixel
            mismatches += *back.PixelAddress(x, y) != want;
        }
    EXPECT_EQ(mismatches, 0);

    // saved again from the loaded picture: the same tile files
    tktest::TempDir dir2;
    ASSERT_TRUE(back.Save(dir2 / "map07.shp"));
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            CString name = FormatString("MAP07%d%d.shp", c, r);
            EXPECT_EQ(dir2.Read(name), dir.Read(name)) << name.GetString();
        }
}

TEST(CDibPic, ShpTileSetLoadingRules)
{
    tktest::TempDir dir;
    // columns 0 and 1 of 640 x 480, column 2 of 200 x 480, rows 0 to 2: 1480 x 1440
    CDibPic pic;
    Pattern8(pic, 1480, 1440);
    tktest::ScriptedUiHost host;
    ASSERT_TRUE(pic.Save(dir / "map01.shp"));
    CDibPic back;
    ASSERT_TRUE(back.Load(dir / "map0100.shp"));
    EXPECT_EQ(back.GetWidth(), 1480);
    EXPECT_EQ(back.GetHeight(), 1440);

    // a missing inner tile leaves its area grey (index 5)
    ASSERT_TRUE(plat::DeleteFile(dir / "MAP0111.shp"));
    ASSERT_TRUE(back.Load(dir / "MAP0100.shp"));
    EXPECT_EQ(*back.PixelAddress(700, 500), kPg2BackgroundIndex);
    EXPECT_EQ(*back.PixelAddress(10, 10), *pic.PixelAddress(10, 10));

    // a missing tile of row 0 makes the picture narrower; tiles beyond keep their offsets
    ASSERT_TRUE(plat::DeleteFile(dir / "MAP0110.shp"));
    ASSERT_TRUE(back.Load(dir / "MAP0100.shp"));
    EXPECT_EQ(back.GetWidth(), 840);

    // a tile with two frames fails the whole load
    std::string two = dir.Read("MAP0100.shp");
    two[4] = 2;
    dir.Write("MAP0100.shp", two);
    EXPECT_FALSE(back.Load(dir / "MAP0100.shp"));
    EXPECT_EQ(back.m_valid, 0);

    // a tile whose frame header lies outside the file fails too
    std::string bad = dir.Read("MAP0101.shp");
    bad[4] = 1;
    bad[8] = static_cast<char>(0xF0);
    bad[9] = static_cast<char>(0xF0);
    dir.Write("MAP0100.shp", bad);
    EXPECT_FALSE(back.Load(dir / "MAP0100.shp"));

    EXPECT_FALSE(back.Load(dir / "nothing.png"));
}

TEST(CDibPic, TileWritersRefuseAndName)
{
    tktest::TempDir dir;
    dir.Write("MAP9900.shp", "keep");
    CDibPic wide;
    ASSERT_TRUE(wide.Create(1921, 10, 8, TRUE, 1));
    {
        tktest::ScriptedUiHost host;
        EXPECT_FALSE(wide.Save(dir / "map99.shp"));
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, "Image width 1921 > 1920\nCannot creathe SHP tiles\n");
        EXPECT_EQ(dir.Read("MAP9900.shp"), "keep");
    }
    {
        struct Status final : IPicStatus {
            std::vector<std::pair<int, CString>> texts;
            void SetStatusText(int id, const CString& t) override { texts.emplace_back(id, t); }
        } status;
        tktest::ScriptedUiHost host;
        EXPECT_FALSE(wide.Save(dir / "map99.s16", 1636, &status));
        EXPECT_TRUE(host.boxes.empty());
        ASSERT_EQ(status.texts.size(), 1u);
        EXPECT_EQ(status.texts[0].first, 1636);
        EXPECT_EQ(status.texts[0].second, "Image width > 1920 ... Cannot creathe SHP tiles");
    }

    CDibPic small;
    Pattern8(small, 30, 20);
    tktest::ScriptedUiHost host;
    ASSERT_TRUE(small.Save(dir / "pic.shp"));
    EXPECT_TRUE(plat::FileExists(dir / "MAP999900.shp"));
    ASSERT_TRUE(small.Save(dir / "pic.s16"));
    EXPECT_TRUE(plat::FileExists(dir / "MAP9999900.s16"));

    struct {
        const char* path;
        int emptyNumber;
        const char* base;
    } const bases[] = {
        {"/m/map7.shp", 9999, "/m/MAP07"},
        {"C:\\m\\Map123.shp", 9999, "C:\\m\\MAP123"},
        // Map 0 is a number like any other; only a name without one takes the spare number.
        {"/m/0.shp", 9999, "/m/MAP00"},
        {"/m/map0000.s16", 99999, "/m/MAP00"},
        {"/m/pic.s16", 99999, "/m/MAP99999"},
    };
    for (const auto& b : bases)
        EXPECT_EQ(CDibPic::TileBase(b.path, b.emptyNumber), b.base) << b.path;

    host.boxes.clear();
    EXPECT_FALSE(small.Save(dir / "noext"));
    EXPECT_FALSE(small.Save(dir / "dot."));
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].text, "Invalid type, must provide a suffix");
}

// A tile that cannot be written fails the save: the caller is not told the tiles are there.
TEST(CDibPic, ATileThatFailsFailsTheSave)
{
    tktest::TempDir dir;
    CDibPic pic;
    Pattern8(pic, 700, 20); // two tiles across
    const plat::AtomicCommitFailHook previous =
        plat::SetAtomicCommitFailHook([](const CString& path) { return path.Right(6).CompareNoCase("10.shp") == 0 ||
                                                                        path.Right(6).CompareNoCase("10.s16") == 0; });
    tktest::ScriptedUiHost host;
    const BOOL shp = pic.Save(dir / "map05.shp");
    const BOOL s16 = pic.Save(dir / "map06.s16");
    plat::SetAtomicCommitFailHook(previous);
    EXPECT_FALSE(shp);
    EXPECT_FALSE(s16);
    EXPECT_TRUE(plat::FileExists(dir / "MAP0500.shp"));
    EXPECT_FALSE(plat::FileExists(dir / "MAP0510.shp"));
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].text, "Error on creating " + (dir / "MAP0510.shp"));
    EXPECT_EQ(host.boxes[1].text, "Error on creating " + (dir / "MAP0610.s16")) << "and no \"Done !\"";
}

TEST(CDibPic, FullColourPictureSavedAsShpKeepsItsColours)
{
    tktest::TempDir dir;
    CDibPic pic;
    Pattern24(pic, 50, 40);
    std::vector<BYTE> before(pic.GetBits(), pic.GetBits() + pic.GetImageSize());
    tktest::ScriptedUiHost host;
    ASSERT_TRUE(pic.Save(dir / "map02.shp"));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text,
              " Image resolution adjusted to PG2 palette\n Maybe some colors can be modified\n");
    // the picture in memory is unchanged; the tiles carry the game palette's nearest colours
    EXPECT_EQ(pic.GetBpp(), 24);
    EXPECT_EQ(std::vector<BYTE>(pic.GetBits(), pic.GetBits() + pic.GetImageSize()), before);
    CDibPic back;
    ASSERT_TRUE(back.Load(dir / "MAP0200.shp"));
    for (int y = 0; y < 40; y += 7)
        for (int x = 0; x < 50; x += 3) {
            const BYTE* p = pic.PixelAddress(x, y);
            EXPECT_EQ(*back.PixelAddress(x, y), NearestPaletteIndex(p[2], p[1], p[0]));
        }

    // converting in place: 8 bits with the game palette afterwards
    ASSERT_TRUE(pic.ConvertToDefaultPalette());
    EXPECT_EQ(pic.GetBpp(), 8);
    EXPECT_EQ(pic.GetColorCount(), 256);
    EXPECT_EQ(pic.GetInfo()->biBitCount, 8);
    EXPECT_EQ(pic.GetInfo()->biClrUsed, 256u);
    EXPECT_EQ(pic.GetPalette()[159].rgbBlue, 216);
    EXPECT_FALSE(pic.ConvertToDefaultPalette());
}

TEST(CDibPic, PictureFilesThroughThePlatformImage)
{
    tktest::TempDir dir;
    CDibPic pic;
    Pattern24(pic, 37, 23);
    struct Case {
        const char* name;
        bool exact;
    } cases[] = {{"a.png", true}, {"a.bmp", true}, {"a.jpg", false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(pic.Save(dir / c.name)) << c.name;
        CDibPic back;
        ASSERT_TRUE(back.Load(dir / c.name)) << c.name;
        EXPECT_EQ(back.m_fileName, dir / c.name);
        EXPECT_EQ(back.m_valid, 1);
        ASSERT_EQ(back.GetWidth(), 37);
        ASSERT_EQ(back.GetHeight(), 23);
        int worst = 0;
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x)
                for (int k = 0; k < 3; ++k)
                    worst = std::max(worst, std::abs(back.PixelAddress(x, y)[k] - pic.PixelAddress(x, y)[k]));
        if (c.exact)
            EXPECT_EQ(worst, 0) << c.name;
        else
            EXPECT_LT(worst, 40) << c.name;
    }

    // an 8-bit picture keeps its colours through PNG and GIF
    CDibPic eight;
    Pattern8(eight, 31, 17);
    for (const char* name : {"e.png", "e.gif"}) {
        ASSERT_TRUE(eight.Save(dir / name)) << name;
        CDibPic back;
        ASSERT_TRUE(back.Load(dir / name)) << name;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 31; ++x) {
                const RGBQUAD& q = eight.GetPalette()[*eight.PixelAddress(x, y)];
                const BYTE* p = back.PixelAddress(x, y);
                ASSERT_EQ(p[0], q.rgbBlue) << name << " " << x << "," << y;
                ASSERT_EQ(p[1], q.rgbGreen);
                ASSERT_EQ(p[2], q.rgbRed);
            }
    }

    dir.Write("junk.png", "not a picture at all");
    CDibPic junk;
    EXPECT_FALSE(junk.Load(dir / "junk.png"));
    EXPECT_EQ(junk.m_valid, 0);
}

TEST(CDibPic, SaveAsProposesTheMapNumber)
{
    tktest::TempDir dir;
    CDibPic pic;
    Pattern8(pic, 20, 10);
    tktest::ScriptedUiHost host;
    ASSERT_TRUE(pic.Save(dir / "map01.shp"));
    CDibPic loaded;
    ASSERT_TRUE(loaded.Load(dir / "MAP0100.shp"));
    host.pickAnswers.push_back(dir / "01.png");
    ASSERT_TRUE(loaded.SaveAs(""));
    ASSERT_EQ(host.filePicks.size(), 1u);
    EXPECT_EQ(host.filePicks[0].path, dir / "01");
    EXPECT_EQ(host.filePicks[0].title, "Select map number and type to create map");
    EXPECT_EQ(host.filePicks[0].filter, "Png |*.png|Jpg |*.jpg|Bmp |*.bmp|Gif |*.gif|");
    EXPECT_EQ(host.filePicks[0].defExt, "png");
    EXPECT_FALSE(host.filePicks[0].open);
    EXPECT_TRUE(plat::FileExists(dir / "01.png"));
    EXPECT_FALSE(loaded.SaveAs("Cancelled")); // no answer: cancelled
}

TEST(CDibPic, DrawAndStamp)
{
    CDibPic pic;
    Pattern8(pic, 8, 6);
    FakeDC dc;
    EXPECT_TRUE(pic.Draw(&dc, 1, 2, 80, 60, 0, 0, 0, 0));
    EXPECT_EQ(dc.mode, COLORONCOLOR);
    const int want[8] = {1, 2, 80, 60, 0, 0, 8, 6};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(dc.args[i], want[i]) << i;
    EXPECT_EQ(dc.bits, pic.GetBits());

    // drawn into an image: each source pixel becomes a 10 x 10 block, top row at the top
    CImage img;
    ASSERT_TRUE(img.Create(80, 60, 24));
    EXPECT_TRUE(pic.Draw(img.GetDC(), 0, 0, 80, 60, 0, 0, 0, 0));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const RGBQUAD& q = pic.GetPalette()[*pic.PixelAddress(x, y)];
            EXPECT_EQ(img.GetPixel(10 * x + 5, 10 * y + 5), RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
        }

    // stamping a sheet cell, with and without the background
    CTile sheet;
    sheet.SetFormat(4, 2, 8, 0);
    ASSERT_TRUE(sheet.AllocBuffer());
    sheet.Fill(0);
    sheet.SetPixel(2, 0, 77);
    sheet.SetPixel(3, 1, 78);
    sheet.m_cellWidth = 2;
    sheet.m_cellHeight = 2;
    sheet.m_columns = 2;
    sheet.m_rows = 1;
    sheet.m_background = 0;
    ASSERT_TRUE(pic.StampTile(7, 5, &sheet, 2, TRUE)); // clipped at the corner
    EXPECT_EQ(*pic.PixelAddress(7, 5), 77);
    ASSERT_TRUE(pic.StampTile(0, 0, &sheet, 2, FALSE));
    EXPECT_EQ(*pic.PixelAddress(0, 0), 77);
    EXPECT_EQ(*pic.PixelAddress(1, 0), 0);
    EXPECT_EQ(*pic.PixelAddress(1, 1), 78);

    CDibPic full;
    Pattern24(full, 4, 4);
    tktest::ScriptedUiHost host;
    EXPECT_FALSE(full.StampTile(0, 0, &sheet, 1, TRUE));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Map picture is not 256 colors");
}

// A tile whose frame header holds extreme starts: the tile is clipped to its place, never
// added past the range of int.
TEST(CDibPic, ShpTileWithExtremeStartsStaysInItsPlace)
{
    tktest::TempDir dir;
    CDibPic pic;
    Pattern8(pic, 1280, 960);
    tktest::ScriptedUiHost host;
    ASSERT_TRUE(pic.Save(dir / "map02.shp"));
    std::string tile = dir.Read("MAP0211.shp"); // the tile of column 1, row 1
    ASSERT_GE(tile.size(), 12u);
    const uint32_t header = static_cast<uint8_t>(tile[8]) | static_cast<uint8_t>(tile[9]) << 8 |
                            static_cast<uint8_t>(tile[10]) << 16 |
                            static_cast<uint32_t>(static_cast<uint8_t>(tile[11])) << 24;
    ASSERT_LT(header + 24, tile.size());
    const int32_t starts[][3] = {
        {INT32_MAX, 0, 479}, {0, INT32_MAX, INT32_MAX}, {INT32_MAX, INT32_MIN, INT32_MAX}};
    for (const auto& st : starts) {
        std::string bad = tile;
        for (int k = 0; k < 4; ++k) {
            bad[header + 8 + k] = static_cast<char>(static_cast<uint32_t>(st[0]) >> (8 * k));
            bad[header + 12 + k] = static_cast<char>(static_cast<uint32_t>(st[1]) >> (8 * k));
            bad[header + 20 + k] = static_cast<char>(static_cast<uint32_t>(st[2]) >> (8 * k));
        }
        dir.Write("MAP0211.shp", bad);
        CDibPic back;
        back.Load(dir / "MAP0200.shp");
    }
}

// Pictures read through the platform image: only the four picture kinds, known by their
// signature, and a header asking for more pixels than the cap is refused before decoding.
TEST(CImage, UnknownKindsAndOversizedHeadersAreRefused)
{
    tktest::TempDir dir;
    // A 20-byte portable pixmap header that asks for 15000 x 15000 pixels.
    dir.Write("p.png", std::string("P6\n15000 15000\n255\n\0", 20));
    // A BMP header of 9000 x 9000 pixels without them.
    std::string bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[10] = 54;
    bmp[14] = 40;
    const uint32_t side = 9000;
    for (int k = 0; k < 4; ++k)
        bmp[18 + k] = bmp[22 + k] = static_cast<char>(side >> (8 * k));
    bmp[26] = 1;
    bmp[28] = 24;
    dir.Write("big.bmp", bmp);
    // A PNG whose header claims 100000 x 100000.
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\x01\x86\xA0\0\x01\x86\xA0\x08\x02\0\0\0\0\0\0\0", 33);
    dir.Write("big.png", png);
    for (const char* name : {"p.png", "big.bmp", "big.png"}) {
        CImage img;
        EXPECT_FALSE(img.Load(dir / name)) << name;
        EXPECT_TRUE(img.IsNull()) << name;
    }
    // A small real picture still loads, whatever its extension says.
    CImage small;
    ASSERT_TRUE(small.Create(3, 2, 24));
    ASSERT_TRUE(small.Save(dir / "s.png"));
    ASSERT_TRUE(plat::CopyFile(dir / "s.png", dir / "s.jpg", false));
    CImage back;
    ASSERT_TRUE(back.Load(dir / "s.jpg"));
    EXPECT_EQ(back.GetWidth(), 3);
    EXPECT_EQ(back.GetHeight(), 2);
}

namespace {

// A GIF built by hand: a logical screen, a global table of four colours and the frames given,
// each coded with LZW codes of 3 bits (a clear code before every second pixel keeps the code
// size from growing).
struct GifFrameSpec {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> pixels; // colour indexes 0..3, row by row (written as 3-bit codes)
    int minCodeSize = 2;
};

void Put16(std::string& s, int v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

std::string MakeGif(int screenW, int screenH, const std::vector<GifFrameSpec>& frames)
{
    std::string s = "GIF89a";
    Put16(s, screenW);
    Put16(s, screenH);
    s += '\x81'; // a global table of 4 colours
    s += '\0';
    s += '\0';
    const uint8_t table[12] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    s.append(reinterpret_cast<const char*>(table), sizeof table);
    for (const GifFrameSpec& f : frames) {
        s += ',';
        Put16(s, f.left);
        Put16(s, f.top);
        Put16(s, f.width);
        Put16(s, f.height);
        s += '\0';
        s += static_cast<char>(f.minCodeSize);
        std::vector<int> codes;
        for (size_t i = 0; i < f.pixels.size(); ++i) {
            if (i % 2 == 0)
                codes.push_back(4);
            codes.push_back(f.pixels[i]);
        }
        codes.push_back(5);
        std::string data;
        uint32_t bits = 0;
        int count = 0;
        for (int code : codes) {
            bits |= static_cast<uint32_t>(code) << count;
            count += 3;
            while (count >= 8) {
                data += static_cast<char>(bits & 0xFF);
                bits >>= 8;
                count -= 8;
            }
        }
        if (count > 0)
            data += static_cast<char>(bits & 0xFF);
        for (size_t at = 0; at < data.size(); at += 255) {
            const size_t len = std::min<size_t>(255, data.size() - at);
            s += static_cast<char>(len);
            s += data.substr(at, len);
        }
        s += '\0';
    }
    s += ';';
    return s;
}

} // namespace

// A GIF's frames carry their own sizes and positions: a frame outside its screen, past the
// pixel cap, with an impossible LZW code size, with codes its table cannot hold or cut short is
// refused before anything is allocated for it; only the first frame is decoded.
TEST(CImage, GifFramesAreCheckedBeforeDecoding)
{
    tktest::TempDir dir;
    const GifFrameSpec small{0, 0, 3, 2, {0, 1, 2, 3, 2, 1}};
    // A later frame that asks for 12336 x 14640 pixels is never looked at.
    const std::string good = MakeGif(4, 4, {{1, 2, 3, 2, {0, 1, 2, 3, 2, 1}}, {0, 0, 12336, 14640, {}}});
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Code 7 comes where the table's next entry is 6.
    std::vector<uint8_t> sevens(1600, 1);
    sevens[801] = 7;
    const std::string wrongCodes = MakeGif(40, 40, {{0, 0, 40, 40, sevens}});
    GifFrameSpec wideCodes = small;
    wideCodes.minCodeSize = 12;
    const std::string cut = MakeGif(3, 2, {small});
    const Case cases[] = {
        {"a damaged version and a frame past its screen",
         std::string("\x47\x49\x46\x38\x21\x00\x01\x00\x18\x30\x39\x2d\x9c\x2c\x64\x20\x30\x30\x39\x2d\x32\x00\x00", 23)},
        {"a frame far larger than its screen", MakeGif(511, 6144, {{0, 0, 12336, 14640, {}}})},
        {"a frame that starts inside its screen but ends outside", MakeGif(4, 4, {{2, 2, 3, 2, small.pixels}})},
        {"a frame past the pixel cap", MakeGif(65535, 65535, {{0, 0, 65535, 2000, {}}})},
        {"an LZW code size of 12", MakeGif(3, 2, {wideCodes})},
        {"codes the table cannot hold", wrongCodes},
        {"a file cut inside its frame", cut.substr(0, cut.size() - 4)},
        {"no frame at all", MakeGif(3, 2, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("bad.gif", c.bytes);
        CImage img;
        EXPECT_FALSE(img.Load(dir / "bad.gif"));
        EXPECT_TRUE(img.IsNull());
    }
    dir.Write("good.gif", good);
    CImage img;
    ASSERT_TRUE(img.Load(dir / "good.gif"));
    ASSERT_EQ(img.GetWidth(), 3);
    ASSERT_EQ(img.GetHeight(), 2);
    // Black, red, green / blue, green, red, in the image's own B G R order.
    const uint8_t want[2][9] = {{0, 0, 0, 0, 0, 255, 0, 255, 0}, {255, 0, 0, 0, 255, 0, 0, 0, 255}};
    for (int y = 0; y < 2; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(img.GetBits()) + y * img.GetPitch();
        EXPECT_EQ(std::vector<uint8_t>(row, row + 9), std::vector<uint8_t>(want[y], want[y] + 9)) << "row " << y;
    }
}

// A frame whose data ends before an eighth of its pixels is a damaged file, not a picture of its
// first colour: an 8192 x 8192 frame with one byte of data is refused before its rows are made
// (it cost 421 MB and seconds), so is one that ends after 200 of 4096 pixels. A frame that ends
// a little early reads, the rest in the first colour, the same through the map picture (which
// decodes it straight into its rows) and the platform image.
TEST(CDibPic, GifFrameMustHoldMostOfItsPixels)
{
    tktest::TempDir dir;
    auto frame = [](int side, int count) {
        GifFrameSpec f{0, 0, side, side, {}};
        for (int i = 0; i < count; ++i)
            f.pixels.push_back(static_cast<uint8_t>(1 + i % 3));
        return MakeGif(side, side, {f});
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool reads;
    };
    const Case cases[] = {
        {"empty 8192.gif", frame(8192, 0), false},
        {"200 of 4096.gif", frame(64, 200), false},
        {"511 of 4096.gif", frame(64, 511), false},
        {"512 of 4096.gif", frame(64, 512), true},
        {"4000 of 4096.gif", frame(64, 4000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write(c.name, c.bytes);
        CImage img;
        EXPECT_EQ(img.Load(dir / c.name), c.reads);
        EXPECT_EQ(img.IsNull(), !c.reads);
        CDibPic pic;
        EXPECT_EQ(pic.Load(dir / c.name) != 0, c.reads);
        EXPECT_EQ(pic.m_valid, c.reads ? 1 : 0);
        if (!c.reads)
            continue;
        ASSERT_EQ(pic.GetWidth(), 64);
        ASSERT_EQ(pic.GetHeight(), 64);
        ASSERT_EQ(pic.GetBpp(), 24);
        const auto* top = static_cast<const BYTE*>(img.GetBits());
        int differ = 0;
        for (int y = 0; y < 64; ++y)
            differ += std::memcmp(pic.PixelAddress(0, y), top + static_cast<ptrdiff_t>(y) * img.GetPitch(), 64 * 3) != 0;
        EXPECT_EQ(differ, 0);
        // Pixel 0 is red (index 1); the last pixel, never reached, black (index 0).
        const BYTE red[3] = {0, 0, 255}, black[3] = {0, 0, 0};
        EXPECT_EQ(std::memcmp(pic.PixelAddress(0, 0), red, 3), 0);
        EXPECT_EQ(std::memcmp(pic.PixelAddress(63, 63), black, 3), 0);
    }
}

namespace {

// A JPEG of a noisy w x h picture, written by libjpeg itself so that the test can choose what the
// map pictures in the wild use: grey or colour (or four-channel CMYK), chroma halved or not,
// progressive, restart markers.
struct JpegSpec {
    const char* name;
    int w, h;
    int channels; // 1 grey, 3 colour, 4 CMYK
    bool fullChroma;
    bool progressive;
    int restartRows;
    size_t cutTo; // 0: the whole file; else only its first bytes
    // Above 0 (a grey picture): a progressive scan script of the DC and this many single AC
    // coefficients, each sent by successive approximation in 11 scans.
    int acBands = 0;
};

std::string EncodeJpeg(const JpegSpec& s)
{
    std::mt19937 rng(static_cast<unsigned>(s.w * 131 + s.h));
    std::vector<unsigned char> px(static_cast<size_t>(s.w) * s.h * s.channels);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            for (int k = 0; k < s.channels; ++k)
                px[(static_cast<size_t>(y) * s.w + x) * s.channels + k] =
                    static_cast<unsigned char>((x * (k + 2) + y * (3 - k % 3)) / 2 + rng() % 48);
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&c, &out, &outSize);
    c.image_width = static_cast<JDIMENSION>(s.w);
    c.image_height = static_cast<JDIMENSION>(s.h);
    c.input_components = s.channels;
    c.in_color_space = s.channels == 1 ? JCS_GRAYSCALE : s.channels == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    if (s.fullChroma && s.channels == 3)
        c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
    if (s.progressive)
        jpeg_simple_progression(&c);
    std::vector<jpeg_scan_info> script;
    if (s.acBands > 0) {
        for (int band = 0; band <= s.acBands; ++band) {
            script.push_back({1, {0}, band, band, 0, 10});
            for (int al = 9; al >= 0; --al)
                script.push_back({1, {0}, band, band, al + 1, al});
        }
        c.scan_info = script.data();
        c.num_scans = static_cast<int>(script.size());
    }
    c.restart_in_rows = s.restartRows;
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = px.data() + static_cast<size_t>(c.next_scanline) * s.w * s.channels;
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    std::string bytes(reinterpret_cast<const char*>(out), outSize);
    jpeg_destroy_compress(&c);
    std::free(out);
    if (s.cutTo)
        bytes.resize(std::min(bytes.size(), s.cutTo));
    return bytes;
}

} // namespace

// A JPEG map picture is decoded straight into the picture's rows. Its pixels must be the ones the
// platform image decodes (the way every JPEG was read before), byte for byte, in the rows' blue,
// green, red order, whatever the kind of JPEG; a file cut short loads as the platform image
// loads it.
TEST(CDibPic, JpegPicturesHoldThePlatformImagesPixels)
{
    tktest::TempDir dir;
    const JpegSpec specs[] = {
        {"colour.jpg", 37, 23, 3, false, false, 0, 0},
        {"full.jpg", 64, 48, 3, true, false, 0, 0},
        {"odd.jpg", 1, 17, 3, false, false, 0, 0},
        {"progressive.jpg", 45, 31, 3, false, true, 0, 0},
        {"restarts.jpg", 50, 40, 3, false, false, 1, 0},
        {"grey.jpg", 29, 19, 1, false, false, 0, 0},
        {"cmyk.jpg", 21, 13, 4, false, false, 0, 0},
        {"cut.jpg", 80, 60, 3, false, false, 0, 900},
    };
    for (const JpegSpec& s : specs) {
        SCOPED_TRACE(s.name);
        dir.Write(s.name, EncodeJpeg(s));
        CImage before;
        ASSERT_TRUE(before.Load(dir / s.name));
        CDibPic pic;
        ASSERT_TRUE(pic.Load(dir / s.name));
        EXPECT_EQ(pic.m_valid, 1);
        EXPECT_EQ(pic.m_fileName, dir / s.name);
        ASSERT_EQ(pic.GetWidth(), before.GetWidth());
        ASSERT_EQ(pic.GetHeight(), before.GetHeight());
        ASSERT_EQ(pic.GetBpp(), before.GetBPP());
        const auto* top = static_cast<const BYTE*>(before.GetBits());
        int differ = 0;
        for (int y = 0; y < s.h; ++y)
            differ += std::memcmp(pic.PixelAddress(0, y), top + static_cast<ptrdiff_t>(y) * before.GetPitch(),
                                  static_cast<size_t>(s.w) * 3) != 0;
        EXPECT_EQ(differ, 0);
    }

    // Damaged files leave no picture: a header alone, and a frame header asking for more
    // pixels than the cap (20000 x 20000) before any pixel is allocated.
    std::string whole = EncodeJpeg({"h", 16, 16, 3, false, false, 0, 0});
    dir.Write("header.jpg", whole.substr(0, 20));
    std::string huge = whole;
    for (size_t at = 2; at + 9 < huge.size(); ++at)
        if (static_cast<unsigned char>(huge[at]) == 0xFF && static_cast<unsigned char>(huge[at + 1]) == 0xC0) {
            huge[at + 5] = huge[at + 7] = static_cast<char>(20000 >> 8);
            huge[at + 6] = huge[at + 8] = static_cast<char>(20000 & 0xFF);
            break;
        }
    dir.Write("huge.jpg", huge);
    for (const char* name : {"header.jpg", "huge.jpg"}) {
        CDibPic pic;
        EXPECT_FALSE(pic.Load(dir / name)) << name;
        EXPECT_EQ(pic.m_valid, 0) << name;
    }
}

// A JPEG of many scans keeps the decoder at work pass after pass over the whole picture, and a
// progressive one keeps the coefficients of the whole picture beside its rows: a small file can
// ask for more of both than any map picture. Both readers (the map picture's own and the
// platform image) refuse a file of more scans than the limit, and one whose coefficients and
// rows pass the budget, before its rows are made; files as encoders write them still read.
TEST(CDibPic, JpegScansAndCoefficientsAreCounted)
{
    tktest::TempDir dir;
    auto frameSize = [](std::string bytes, int w, int h) {
        for (size_t at = 2; at + 9 < bytes.size(); ++at)
            if (static_cast<unsigned char>(bytes[at]) == 0xFF && (static_cast<unsigned char>(bytes[at + 1]) & 0xF0) == 0xC0 &&
                static_cast<unsigned char>(bytes[at + 1]) != 0xC4) {
                bytes[at + 5] = static_cast<char>(h >> 8);
                bytes[at + 6] = static_cast<char>(h & 0xFF);
                bytes[at + 7] = static_cast<char>(w >> 8);
                bytes[at + 8] = static_cast<char>(w & 0xFF);
                break;
            }
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool reads;
    };
    const Case cases[] = {
        {"66 scans.jpg", EncodeJpeg({"s", 16, 16, 1, false, true, 0, 0, 5}), true},
        {"99 scans.jpg", EncodeJpeg({"s", 16, 16, 1, false, true, 0, 0, 8}), true},
        {"110 scans.jpg", EncodeJpeg({"s", 16, 16, 1, false, true, 0, 0, 9}), false},
        {"704 scans.jpg", EncodeJpeg({"s", 16, 16, 1, false, true, 0, 0, 63}), false},
        // 8000 x 8000 at full colour resolution: 384 MB of coefficients beside 192 MB of rows.
        {"progressive full colour 8000.jpg",
         frameSize(EncodeJpeg({"p", 16, 16, 3, true, true, 0, 0}), 8000, 8000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write(c.name, c.bytes);
        CDibPic pic;
        EXPECT_EQ(pic.Load(dir / c.name) != 0, c.reads);
        EXPECT_EQ(pic.m_valid, c.reads ? 1 : 0);
        EXPECT_EQ(pic.GetWidth() > 0, c.reads);
        CImage img;
        EXPECT_EQ(img.Load(dir / c.name), c.reads);
    }
    // The markers are counted as the decoder meets them.
    SJpegCost cost;
    ASSERT_TRUE(MeasureJpeg(reinterpret_cast<const uint8_t*>(cases[2].bytes.data()), cases[2].bytes.size(), cost));
    EXPECT_EQ(cost.scans, 110);
    const std::string simple = EncodeJpeg({"q", 45, 31, 3, false, true, 0, 0});
    ASSERT_TRUE(MeasureJpeg(reinterpret_cast<const uint8_t*>(simple.data()), simple.size(), cost));
    EXPECT_EQ(cost.scans, 10);
    EXPECT_EQ(cost.width, 45);
    EXPECT_EQ(cost.height, 31);
    // Chroma halved both ways: 6 x 4 blocks of Y, 3 x 2 each of the two colour components.
    EXPECT_EQ(cost.coefficientBytes, (6 * 4 + 3 * 2 * 2) * 128);
    // A four-channel progressive picture, which the map pictures leave to the platform image,
    // is counted as well: 392 MB of coefficients for 7000 x 7000.
    const std::string cmyk = frameSize(EncodeJpeg({"k", 16, 16, 4, false, true, 0, 0}), 7000, 7000);
    dir.Write("cmyk.jpg", cmyk);
    CDibPic pic;
    EXPECT_FALSE(pic.Load(dir / "cmyk.jpg"));
}
