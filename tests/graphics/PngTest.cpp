/*
 * Builds small PNG files in memory with libpng, writes them to a temporary folder and loads them
 * back through RenderImage and CDibPic. RenderImage yields 24-bit bottom-up rows in blue, green,
 * red order, while CDibPic keeps alpha in 32-bit rows. The tests cover colour conversion,
 * transparency, row padding, who owns the stream and the pixel block, and refusal of damaged or
 * oversized files. A scripted UI host collects the message boxes so that their number and text can
 * be checked.
 */
#include "graphics/PngLoader.h"

#include "graphics/CDibPic.h"
#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <vector>

namespace {

// Describes a PNG to be written. The number of rows must equal height, and each row must hold all
// the bytes that width, bitDepth and colorType call for, because libpng reads that many without
// knowing the vector's size.
struct PngSpec {
    int width = 2, height = 2, bitDepth = 8, colorType = PNG_COLOR_TYPE_RGB;
    std::vector<png_color> palette;
    std::vector<png_byte> trnsAlpha; // palette transparency
    bool background = false;
    png_color_16 bkgd{};
    std::vector<std::vector<png_byte>> rows; // packed as the PNG stores them
};

// libpng hands over the file piece by piece, so each call appends to the vector passed as the io
// pointer.
void WriteToVector(png_structp png, png_bytep data, png_size_t n)
{
    auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    v->insert(v->end(), data, data + n);
}
// Given instead of null because libpng would otherwise fall back on its default flush, which
// treats the io pointer as a FILE.
void NoFlush(png_structp)
{
}

std::vector<uint8_t> MakePng(const PngSpec& s)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. The caller then gets an empty vector instead of
    // a partial file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, WriteToVector, NoFlush);
    // The header fields come first because the palette and transparency calls that follow are
    // checked against the colour type.
    png_set_IHDR(png, info, s.width, s.height, s.bitDepth, s.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty())
        png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    if (!s.trnsAlpha.empty())
        png_set_tRNS(png, info, s.trnsAlpha.data(), static_cast<int>(s.trnsAlpha.size()), nullptr);
    if (s.background)
        png_set_bKGD(png, info, &s.bkgd);
    png_write_info(png, info);
    for (const auto& row : s.rows)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Owns the pixel block of one render and frees it with std::free. It must not be copied, since
// both copies would free the same block.
struct Loaded {
    bool ok = false;
    SPngRender rec;
    ~Loaded() { std::free(rec.dib); }
    // blue, green, red of pixel (x, y), y = 0 the top row
    const BYTE* Px(int x, int y) const
    {
        // Rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and occupy 12. The
        // rows are stored bottom-up, so the top row is the last one in memory.
        const int rowLen = ((rec.width * 3 + 3) / 4) * 4;
        return rec.pixels + (rec.height - 1 - y) * rowLen + 3 * x;
    }
};

void Load(const tktest::TempDir& dir, const std::vector<uint8_t>& bytes, Loaded& l)
{
    dir.Write("p.png", std::string(bytes.begin(), bytes.end()));
    // Static because rec.fileName only points into this string and is still read after the
    // function returns. The next call replaces the text, so an earlier record's name is good only
    // until then.
    static CString path;
    path = dir / "p.png";
    l.rec.fileName = path.GetString();
    l.ok = RenderImage(&l.rec) != FALSE;
}

void ExpectBgr(const BYTE* p, int r, int g, int b)
{
    EXPECT_EQ(p[2], r);
    EXPECT_EQ(p[1], g);
    EXPECT_EQ(p[0], b);
}

} // namespace

TEST(PngLoader, PaletteWithTransparencyAndTwoColours)
{
    tktest::TempDir dir;
    tktest::ScriptedUiHost host;
    PngSpec s;
    s.colorType = PNG_COLOR_TYPE_PALETTE;
    s.bitDepth = 1;
    s.width = 3;
    s.palette = {{200, 10, 20}, {1, 2, 3}};
    // One bit per pixel, leftmost pixel in the highest bit: the top row reads entries 0, 1, 0 and
    // the lower row 1, 0, 1. The other five bits are padding.
    s.rows = {{0b01000000}, {0b10100000}};
    Loaded l;
    Load(dir, MakePng(s), l);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.rec.width, 3);
    EXPECT_EQ(l.rec.height, 2);
    EXPECT_EQ(l.rec.dib->biBitCount, 24);
    EXPECT_EQ(l.rec.dib->biHeight, 2);
    // The pixels follow the 40-byte BITMAPINFOHEADER in the same block, so freeing dib releases
    // both.
    EXPECT_EQ(l.rec.pixels, reinterpret_cast<BYTE*>(l.rec.dib) + 40);
    ExpectBgr(l.Px(0, 0), 200, 10, 20);
    ExpectBgr(l.Px(1, 0), 1, 2, 3);
    ExpectBgr(l.Px(0, 1), 1, 2, 3);
    ExpectBgr(l.Px(1, 1), 200, 10, 20);

    // 8-bit palette with a transparent entry and no background: alpha is dropped
    PngSpec t;
    t.colorType = PNG_COLOR_TYPE_PALETTE;
    t.palette = {{9, 8, 7}, {50, 60, 70}};
    // The list may be shorter than the palette. Entry 0 gets alpha 0, and entry 1, which has no
    // alpha listed, is opaque.
    t.trnsAlpha = {0};
    t.rows = {{0, 1}, {1, 0}};
    Loaded m;
    Load(dir, MakePng(t), m);
    ASSERT_TRUE(m.ok);
    ExpectBgr(m.Px(0, 0), 9, 8, 7);
    ExpectBgr(m.Px(1, 0), 50, 60, 70);
    EXPECT_TRUE(host.boxes.empty());
}

TEST(PngLoader, GreyBecomesColour)
{
    tktest::TempDir dir;
    PngSpec s;
    s.colorType = PNG_COLOR_TYPE_GRAY;
    s.rows = {{0, 128}, {255, 77}};
    Loaded l;
    Load(dir, MakePng(s), l);
    ASSERT_TRUE(l.ok);
    // The single grey sample is repeated in all three channels.
    ExpectBgr(l.Px(1, 0), 128, 128, 128);
    ExpectBgr(l.Px(1, 1), 77, 77, 77);
}

TEST(PngLoader, SixteenBitRgbaWithAndWithoutBackground)
{
    tktest::TempDir dir;
    PngSpec s;
    s.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    s.bitDepth = 16;
    s.width = 5;
    s.height = 1;
    std::vector<png_byte> row;
    for (int x = 0; x < 5; ++x) {
        // PNG stores 16-bit samples high byte first, so red is 0xC800 and loads as 0xC8. Alpha is
        // 0x00FF for the first pixel and 0xFFFF for the others.
        const png_byte px[8] = {0xC8, 0x00, 0x64, 0x00, 0x0A, 0x00, static_cast<png_byte>(x == 0 ? 0 : 0xFF),
                                0xFF};
        row.insert(row.end(), px, px + 8);
    }
    s.rows = {row};
    Loaded l;
    Load(dir, MakePng(s), l);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(((l.rec.width * 3 + 3) / 4) * 4, 16); // 16-byte rows
    ExpectBgr(l.Px(0, 0), 0xC8, 0x64, 0x0A);        // alpha dropped, not composited
    ExpectBgr(l.Px(4, 0), 0xC8, 0x64, 0x0A);

    s.background = true;
    // Background samples have the depth of the picture, so full intensity is 0xFFFF here, not 255.
    s.bkgd.red = 0xFFFF;
    s.bkgd.green = 0;
    s.bkgd.blue = 0xFFFF;
    Loaded b;
    Load(dir, MakePng(s), b);
    ASSERT_TRUE(b.ok);
    ExpectBgr(b.Px(0, 0), 255, 0, 255); // fully transparent: the background shows
    ExpectBgr(b.Px(4, 0), 0xC8, 0x64, 0x0A);
}

TEST(PngLoader, FailuresAreCleanAndReported)
{
    tktest::TempDir dir;
    PngSpec s;
    s.width = 40;
    s.height = 40;
    // 40 RGB pixels of three bytes make 120 bytes a row.
    s.rows.assign(40, std::vector<png_byte>(120, 0x55));
    std::vector<uint8_t> full = MakePng(s);
    std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(full.size() / 2));

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"truncated", cut}, {"bmp", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0}}};
    for (const Case& c : cases) {
        // A new host for each case, so the single box expected below belongs to this load alone.
        tktest::ScriptedUiHost host;
        Loaded l;
        Load(dir, c.bytes, l);
        EXPECT_FALSE(l.ok) << c.name;
        EXPECT_EQ(l.rec.dib, nullptr) << c.name;
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, "Error in loading the PNG image");
        EXPECT_EQ(host.boxes[0].caption, l.rec.fileName);
        EXPECT_EQ(host.boxes[0].flags, MB_OK | MB_ICONWARNING);
    }

    tktest::ScriptedUiHost host;
    // Neither a file name nor a stream is set, so the message carries a fixed caption in place of
    // the file name.
    SPngRender none;
    EXPECT_FALSE(RenderImage(&none));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Bad parameters loading the PNG image");
    EXPECT_EQ(host.boxes[0].caption, "LoadImagePNG");
}

TEST(PngLoader, StreamStaysOpenAndSecondRenderReleasesTheFirst)
{
    tktest::TempDir dir;
    PngSpec s;
    s.rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    std::vector<uint8_t> bytes = MakePng(s);
    dir.Write("p.png", std::string(bytes.begin(), bytes.end()));
    FILE* fp = plat::FOpen(dir / "p.png", "rb");
    ASSERT_NE(fp, nullptr);
    SPngRender rec;
    rec.fp = fp;
    ASSERT_TRUE(RenderImage(&rec));
    // The seek also rewinds the stream, without which the second render would start reading after
    // the picture.
    EXPECT_EQ(std::fseek(fp, 0, SEEK_SET), 0); // still open, the caller's
    ASSERT_TRUE(RenderImage(&rec));            // the first block is released (sanitizers watch)
    // Two pixels take 6 bytes, padded to 8, so the top row of this two-row picture starts at
    // offset 8.
    ExpectBgr(rec.pixels + ((2 * 3 + 3) / 4) * 4, 1, 2, 3);
    // The stream and the last pixel block both belong to the caller, and no Loaded object is here
    // to free the block.
    std::fclose(fp);
    std::free(rec.dib);
}

// A complete PNG one pixel per side past the cap (8193 x 8193, one bit a pixel, so the file
// stays small): refused from its header, before its 200 MB of colour are allocated.
TEST(PngLoader, PicturesPastThePixelCapAreRefusedFromTheirHeader)
{
    tktest::TempDir dir;
    PngSpec s;
    s.width = 8193;
    s.height = 8193;
    s.bitDepth = 1;
    s.colorType = PNG_COLOR_TYPE_GRAY;
    // 8193 pixels at one bit each need 1025 bytes, the last of which holds a single pixel.
    s.rows.assign(8193, std::vector<png_byte>(1025, 0));
    tktest::ScriptedUiHost host;
    Loaded l;
    Load(dir, MakePng(s), l);
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.rec.dib, nullptr);
}

TEST(PngLoader, MapPictureRowsComeStraightFromLibpng)
{
    tktest::TempDir dir;
    tktest::ScriptedUiHost host;
    // RGBA: the picture keeps the alpha in 32-bit rows, blue first, bottom-up.
    PngSpec s;
    s.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    s.width = 3;
    s.rows = {{10, 20, 30, 255, 40, 50, 60, 0, 1, 2, 3, 128}, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}};
    const std::vector<uint8_t> rgba = MakePng(s);
    dir.Write("a.png", std::string(rgba.begin(), rgba.end()));
    CDibPic pic;
    ASSERT_TRUE(pic.Load(dir / "a.png"));
    ASSERT_EQ(pic.GetBpp(), 32);
    ASSERT_EQ(pic.GetWidth(), 3);
    // PixelAddress counts y from the top although the rows are stored bottom-up. Pixel (2, 0) was
    // written as 1, 2, 3, 128 and is read as 3, 2, 1, 128.
    const BYTE* p = pic.PixelAddress(2, 0);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{3, 2, 1, 128}));
    p = pic.PixelAddress(0, 1);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{9, 8, 7, 10}));

    // RGB rows of 3 pixels end in 3 padding bytes, which are zero.
    PngSpec t;
    t.width = 3;
    t.rows = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}};
    const std::vector<uint8_t> rgb = MakePng(t);
    dir.Write("b.png", std::string(rgb.begin(), rgb.end()));
    // The same object is loaded again, so the 24-bit picture has to replace the 32-bit one
    // completely.
    ASSERT_TRUE(pic.Load(dir / "b.png"));
    ASSERT_EQ(pic.GetBpp(), 24);
    ASSERT_EQ(pic.GetStride(), 12);
    p = pic.PixelAddress(0, 0);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[9], p[10], p[11]}), (std::vector<int>{3, 2, 1, 0, 0, 0}));

    // Every cut of the file is refused, by the loader and by the map picture alike, and the
    // picture is left empty.
    for (size_t cut = 0; cut < rgb.size(); ++cut) {
        // The cuts run from an empty file to one that lacks just its last byte.
        dir.Write("c.png", std::string(rgb.begin(), rgb.begin() + static_cast<long>(cut)));
        CDibPic c;
        EXPECT_FALSE(c.Load(dir / "c.png")) << cut;
        EXPECT_EQ(c.m_valid, 0);
        SPngRender rec;
        // Kept in a named variable because rec.fileName points into it while RenderImage runs.
        const CString path = dir / "c.png";
        rec.fileName = path.GetString();
        EXPECT_FALSE(RenderImage(&rec)) << cut;
        EXPECT_EQ(rec.dib, nullptr);
    }
}
