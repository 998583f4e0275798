/*
 * Checks BMP loading, saving, pixel access and pasting, and the slicing of a sheet into cells,
 * through Google Test cases. Input files are built in memory, written to a temporary directory and
 * read back through the real loader, so expected bytes can be worked out from the builder's
 * formulas. Tests that expect a refusal create a scripted UI host before the call and then read
 * the message box it recorded.
 */
#include "graphics/CBmpDib.h"
#include "graphics/CTile.h"
#include "platform/base/ByteIO.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A .bmp file built field by field.
std::string BmpFile(int width, int height, int bits, int paletteBytes, uint32_t colorsUsed,
                    int pixelOffsetDelta = 0, int pixelBytesDelta = 0)
{
    // Rows are padded to a multiple of 4 bytes: 13 pixels at 8 bits are 104 bits, which round up
    // to 4 words, or 16 bytes.
    const int stride = ((width * bits + 31) / 32) * 4;
    const int absH = height < 0 ? -height : height;
    // Only the file size field and the data follow pixelBytesDelta; the image size field keeps the
    // full stride * absH, so a negative delta yields a truncated picture under an intact info
    // header.
    const int pixels = stride * absH + pixelBytesDelta;
    CByteWriter out;
    out.U16(0x4D42);
    out.U32(static_cast<uint32_t>(54 + paletteBytes + pixels));
    out.U16(0);
    out.U16(0);
    // pixelOffsetDelta falsifies this field alone; the pixels still start at 54 + paletteBytes.
    out.U32(static_cast<uint32_t>(54 + paletteBytes + pixelOffsetDelta));
    out.U32(40);
    out.I32(width);
    out.I32(height);
    out.U16(1);
    out.U16(static_cast<uint16_t>(bits));
    out.U32(0);
    out.U32(static_cast<uint32_t>(stride * absH));
    out.I32(0);
    out.I32(0);
    out.U32(colorsUsed);
    out.U32(colorsUsed);
    for (int i = 0; i < paletteBytes; ++i)
        out.U8(static_cast<uint8_t>(i * 7));
    // The pattern also runs through the row padding, so a byte-for-byte comparison notices padding
    // that was not preserved.
    for (int i = 0; i < pixels; ++i)
        out.U8(static_cast<uint8_t>(i * 13 + 1));
    return std::string(out.Data().begin(), out.Data().end());
}

// The file of BmpFile(2, 2, 24) with its width and height fields replaced.
std::string BmpWithSize(uint32_t width, uint32_t height)
{
    // Extreme sizes are patched into a small valid file because BmpFile would overflow int on
    // them, for example when negating -2^31.
    std::string b = BmpFile(2, 2, 24, 0, 0);
    for (int k = 0; k < 4; ++k) {
        // Width is at offset 18 (14-byte file header plus the 4-byte size field) and height at 22,
        // both low byte first.
        b[18 + k] = static_cast<char>(width >> (8 * k));
        b[22 + k] = static_cast<char>(height >> (8 * k));
    }
    return b;
}

} // namespace

TEST(CBmpDib, SaveLoadSaveIsByteIdentical)
{
    struct Case {
        const char* name;
        int width, height, bits, paletteBytes;
        uint32_t colorsUsed;
        // A colorsUsed of 0 at 8 bits means the full 256 entries, while 16 means just 16, stored
        // in 64 palette bytes.
        int expectedColors;
    } cases[] = {
        {"pal8", 13, 7, 8, 1024, 0, 256},
        {"rgb24", 5, 3, 24, 0, 0, 0},
        {"rgb32", 4, 2, 32, 0, 0, 0},
        {"pal8used16", 9, 4, 8, 64, 16, 16},
    };
    for (const Case& c : cases) {
        tktest::TempDir dir;
        dir.Write("in.bmp", BmpFile(c.width, c.height, c.bits, c.paletteBytes, c.colorsUsed));
        CBmpDib a;
        ASSERT_TRUE(a.Load(dir / "in.bmp")) << c.name;
        EXPECT_EQ(a.GetColorCount(), c.expectedColors) << c.name;
        ASSERT_TRUE(a.Save(dir / "a.bmp", TRUE));
        EXPECT_EQ(dir.Read("a.bmp"), dir.Read("in.bmp")) << c.name;
        CBmpDib b;
        ASSERT_TRUE(b.Load(dir / "a.bmp"));
        ASSERT_TRUE(b.Save(dir / "b.bmp", TRUE));
        EXPECT_EQ(dir.Read("b.bmp"), dir.Read("a.bmp")) << c.name;
    }
}

TEST(CBmpDib, TopDownFileIsWrittenBottomUp)
{
    tktest::TempDir dir;
    dir.Write("td.bmp", BmpFile(6, -3, 8, 1024, 0));
    CBmpDib a;
    ASSERT_TRUE(a.Load(dir / "td")); // ".bmp" is added
    EXPECT_TRUE(a.IsTopDown());
    EXPECT_EQ(a.GetHeight(), 3);
    EXPECT_EQ(a.GetFileName(), dir / "td.bmp");
    // rows in file order: row 0 is the first row of the file and the top row
    const std::string file = dir.Read("td.bmp");
    EXPECT_EQ(a.GetPixel(0, 0), static_cast<uint8_t>(file[54 + 1024]));

    ASSERT_TRUE(a.Save(dir / "bu.bmp", TRUE));
    EXPECT_LT(a.GetInfo()->biHeight, 0); // the object keeps its top-down height
    CBmpDib b;
    ASSERT_TRUE(b.Load(dir / "bu.bmp"));
    EXPECT_FALSE(b.IsTopDown());
    EXPECT_EQ(b.GetInfo()->biHeight, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(b.GetPixel(x, y), a.GetPixel(x, y));
    ASSERT_TRUE(b.Save(dir / "bu2.bmp", TRUE));
    EXPECT_EQ(dir.Read("bu2.bmp"), dir.Read("bu.bmp"));
}

// Each malformed file must make Load fail with exactly one error box. The size cases are ones
// where careless arithmetic looks harmless: a zero dimension gives an empty picture, -2^31 has no
// positive int counterpart, and -2^31 squared wraps to 0 in 32 bits.
TEST(CBmpDib, RefusedFiles)
{
    struct Case {
        // The explicit length of 4 used in the first case keeps the trailing zero byte, which a
        // plain C string would lose.
        const char* name;
        std::string bytes;
        const char* message; // a part of the box text
    } cases[] = {
        {"short", std::string("BM\x10\x00", 4), "Invalid BMP FileHeader size"},
        {"type", "XY" + BmpFile(2, 2, 8, 1024, 0).substr(2), "Invalid BMP type"},
        {"4bit", BmpFile(4, 2, 4, 64, 0), "Only 8, 16, 24 and 32 bits BMP supported"},
        {"offset below 54", BmpFile(2, 2, 24, 0, 0, -4), "invalid pixel offset"},
        {"offset past end", BmpFile(2, 2, 24, 0, 0, 5000), "invalid pixel offset"},
        {"pixels cut", BmpFile(8, 8, 24, 0, 0, 0, -10), "ends early"},
        {"2^31 x 0", BmpWithSize(0x80000000u, 0), "invalid picture size"},
        {"0 x 10^9", BmpWithSize(0, 1000000000u), "invalid picture size"},
        {"1 x -2^31", BmpWithSize(1, 0x80000000u), "invalid picture size"},
        {"-2^31 x -2^31", BmpWithSize(0x80000000u, 0x80000000u), "invalid picture size"},
    };
    for (const Case& c : cases) {
        tktest::TempDir dir;
        dir.Write("x.bmp", c.bytes);
        // A new host for each case keeps the box count at 1; it has to exist before Load runs.
        tktest::ScriptedUiHost host;
        CBmpDib a;
        EXPECT_FALSE(a.Load(dir / "x.bmp")) << c.name;
        ASSERT_EQ(host.boxes.size(), 1u) << c.name;
        EXPECT_NE(host.boxes[0].text.Find(c.message), -1) << c.name << ": " << host.boxes[0].text.GetString();
        EXPECT_EQ(host.boxes[0].flags & MB_ICONMASK, MB_ICONERROR);
    }
    tktest::ScriptedUiHost host;
    CBmpDib missing;
    EXPECT_FALSE(missing.Load("/nonexistent/none.bmp"));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "/nonexistent/none.bmp not found");
}

TEST(CBmpDib, AttachedBufferIsNeverOverrun)
{
    tktest::TempDir dir;
    // 40 x 40 at 8 bits needs 1600 bytes, far more than the 100 attached below.
    dir.Write("big.bmp", BmpFile(40, 40, 8, 1024, 0));
    static BYTE small[100];
    CBmpDib a;
    a.AttachBuffer(small);
    tktest::ScriptedUiHost host;
    EXPECT_FALSE(a.Load(dir / "big.bmp"));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Image too big to allocated buffer");
}

TEST(CBmp, PixelAccessAndPaste)
{
    CBmpDib pic;
    pic.SetFormat(4, 3, 24, 0);
    ASSERT_TRUE(pic.AllocBuffer());
    std::fill(pic.GetBuffer(), pic.GetBuffer() + pic.GetImageSize(), 7);
    pic.Fill(1); // not 8-bit: nothing
    EXPECT_EQ(pic.GetBuffer()[0], 7);
    // The low byte of the colour is stored first. With a stride of 12, pixel (1, 0) starts at byte
    // 2 * 12 + 3 = 27.
    pic.SetPixel24(1, 0, 0x00112233);
    // row 0 is the top row: the last row in memory
    const BYTE* p = pic.GetBuffer() + 2 * pic.GetStride() + 3;
    EXPECT_EQ(p[0], 0x33);
    EXPECT_EQ(p[1], 0x22);
    EXPECT_EQ(p[2], 0x11);

    CBmpDib eight;
    eight.SetFormat(3, 2, 8, 0);
    ASSERT_TRUE(eight.AllocBuffer());
    eight.Fill(9);
    // Rows -1 and 2 lie just outside the valid 0..1, so both writes must be dropped and leave the
    // fill value everywhere.
    eight.SetPixel(0, -1, 1);
    eight.SetPixel(0, 2, 1);
    for (uint32_t i = 0; i < eight.GetImageSize(); ++i)
        EXPECT_EQ(eight.GetBuffer()[i], 9);

    // a 60 x 50 sprite pasted at (700, 0) of a 720-wide sheet: only 20 columns fit
    CBmpDib sprite, sheet;
    sprite.SetFormat(60, 50, 8, 0);
    ASSERT_TRUE(sprite.AllocBuffer());
    sprite.Fill(3);
    sheet.SetFormat(720, 100, 8, 0);
    ASSERT_TRUE(sheet.AllocBuffer());
    sheet.Fill(0);
    // The result is the number of rows pasted, which clipping on the right does not reduce.
    EXPECT_EQ(sprite.PasteInto(&sheet, 700, 0), 50);
    int copied = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 720; ++x)
            copied += sheet.GetPixel(x, y) == 3;
    // Counting over the whole sheet also catches stray pixels outside the 20 visible columns.
    EXPECT_EQ(copied, 20 * 50);
    EXPECT_EQ(sheet.GetPixel(0, 1), 0); // nothing wrapped into the next row
    // A 24-bit picture is not pasted into an 8-bit sheet, so no rows are reported.
    EXPECT_EQ(pic.PasteInto(&sheet, 0, 0), 0);
}

TEST(CTile, CellsAndSheetLoading)
{
    CTile tile;
    tile.m_columns = 12;
    tile.m_cellWidth = 60;
    tile.m_cellHeight = 50;
    // Cells are numbered from 1: with 12 columns, cell 13 is the first of the second row and cell
    // 12 the last of the first, at 11 * 60 = 660. Cell 0 maps to the origin, where a plain (n - 1)
    // % 12 would give a negative column.
    EXPECT_EQ(tile.CellX(13), 0);
    EXPECT_EQ(tile.CellY(13), 50);
    EXPECT_EQ(tile.CellX(0), 0);
    EXPECT_EQ(tile.CellY(0), 0);
    EXPECT_EQ(tile.CellX(12), 660);

    tktest::TempDir dir;
    dir.Write("sheet.bmp", BmpFile(120, 100, 8, 1024, 0));
    CTile sheet;
    // The grid follows from the picture size: 120 / 60 columns by 100 / 50 rows. The name is given
    // without its extension here too.
    ASSERT_TRUE(sheet.LoadSheet(dir / "sheet", 60, 50));
    EXPECT_EQ(sheet.m_columns, 2);
    EXPECT_EQ(sheet.m_rows, 2);
    EXPECT_EQ(sheet.m_cellCount, 4);
    // The background value is taken from the top-left pixel of the sheet.
    EXPECT_EQ(sheet.m_background, sheet.GetPixel(0, 0));
}
