/*
 * Tests the run-length codec for SHP sprite rows and the CPg2Shp class that reads frames from a
 * file or from memory. The class is used in a fixed order: open or attach the data, read the frame
 * table, read a frame header, then decode. Decoding returns the number of pixels, and uncovered
 * pixels keep the value 159. The later tests patch bytes of a small valid file to show that bad
 * counts, offsets and ranges are refused or cut off.
 */
#include "graphics/CPg2Shp.h"
#include "graphics/Pg2Palette.h"
#include "graphics/ShpCodec.h"
#include "platform/base/ByteIO.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Decodes coded rows into a width x height top-down picture filled with 159.
std::vector<uint8_t> DecodeRows(const std::vector<uint8_t>& coded, int width, int height, int yStart = 0,
                                int yEnd = -1)
{
    std::vector<uint8_t> pic(static_cast<size_t>(width) * height, 159);
    size_t pos = 0;
    // The last row is inclusive, hence height - 1. The callback receives a pointer to the column
    // and must advance it itself, for transparent pixels too, or later pixels would land in the
    // wrong place.
    DecodeShpRows(coded.data(), coded.size(), pos, 0, yStart, yEnd < 0 ? height - 1 : yEnd,
                  [&](int* x, int row, int value, bool transparent) {
                      if (*x >= width || row >= height)
                          return;
                      if (!transparent)
                          pic[static_cast<size_t>(row) * width + *x] = static_cast<uint8_t>(value);
                      ++*x;
                  });
    return pic;
}

// A one-frame SHP file holding the given rows.
std::vector<uint8_t> ShpFile(int width, int height, const std::vector<uint8_t>& coded)
{
    CByteWriter out;
    // The file starts with a 4-byte tag and the frame count, followed by a table entry whose first
    // value is the frame's offset. The tag, count and single entry fill 16 bytes, so the frame
    // header starts at 16.
    out.Bytes("1.10", 4);
    out.U32(1);
    out.U32(16);
    out.U32(0);
    SShpFrameHeader h;
    // Last indices, not sizes: a frame 60 wide has lastColumn 59.
    h.lastRow = static_cast<int16_t>(height - 1);
    h.lastColumn = static_cast<int16_t>(width - 1);
    h.xEnd = width - 1;
    h.yEnd = height - 1;
    WriteShpFrameHeader(out, h);
    out.Bytes(coded.data(), coded.size());
    return out.Data();
}

} // namespace

// A zero byte ends the row and a 1 is followed by a number of transparent pixels. In other codes
// the low bit tells literals (1) from a repeat (0) and the remaining bits are the count: 0x05 is
// two literals, 0x06 repeats the next byte three times.
TEST(ShpCodec, DecodesTheGameCodes)
{
    // two literal pixels, a repeat of three, end of row
    std::vector<uint8_t> coded = {0x05, 0x0A, 0x0B, 0x06, 0x2A, 0x00};
    std::vector<uint8_t> pic = DecodeRows(coded, 6, 1);
    EXPECT_EQ(pic, (std::vector<uint8_t>{0x0A, 0x0B, 0x2A, 0x2A, 0x2A, 159}));

    // four transparent pixels keep the fill, then a literal
    coded = {0x01, 0x04, 0x03, 0x07};
    pic = DecodeRows(coded, 6, 1);
    EXPECT_EQ(pic, (std::vector<uint8_t>{159, 159, 159, 159, 0x07, 159}));
}

TEST(ShpCodec, NegativeYStartRunsFromRowZero)
{
    std::vector<int> rows;
    std::vector<uint8_t> coded;
    for (int i = 0; i < 20; ++i) {
        coded.push_back(0x03);
        coded.push_back(static_cast<uint8_t>(i));
        coded.push_back(0x00);
    }
    size_t pos = 0;
    // The range -2 to 10 spans 13 rows, and these are counted from row 0, giving 0 to 12. The data
    // holds 20 rows, so it is the range that ends the loop.
    DecodeShpRows(coded.data(), coded.size(), pos, 0, -2, 10, [&](int* x, int row, int, bool) {
        rows.push_back(row);
        ++*x;
    });
    ASSERT_EQ(rows.size(), 13u); // rows 0 to 12
    EXPECT_EQ(rows.front(), 0);
    EXPECT_EQ(rows.back(), 12);
}

TEST(ShpCodec, EncoderByteSequences)
{
    std::vector<uint8_t> row(130);
    for (int i = 0; i < 130; ++i)
        row[i] = static_cast<uint8_t>(i);
    // not the last row: give it a second row so that its end byte is kept
    std::vector<uint8_t> two = row;
    two.insert(two.end(), row.begin(), row.end());
    std::vector<uint8_t> coded = EncodeShpRows(two.data(), 130, 2);
    ASSERT_GE(coded.size(), 133u);
    // 253 is 2 * 126 + 1, a block of 126 literals at offsets 1 to 126. The remaining four follow
    // code 9 (2 * 4 + 1) at offsets 128 to 131, and offset 132 ends the row.
    EXPECT_EQ(coded[0], 253);
    EXPECT_EQ(coded[127], 9);
    EXPECT_EQ(coded[128], 126);
    EXPECT_EQ(coded[131], 129);
    EXPECT_EQ(coded[132], 0);

    // A row of 128 equal pixels exceeds the longest repeat, 127 (code 254), so the last pixel
    // becomes a single literal.
    std::vector<uint8_t> equal(256, 0x33);
    coded = EncodeShpRows(equal.data(), 128, 2);
    ASSERT_GE(coded.size(), 5u);
    EXPECT_EQ((std::vector<uint8_t>(coded.begin(), coded.begin() + 5)),
              (std::vector<uint8_t>{254, 0x33, 3, 0x33, 0}));

    BYTE one = 0x42;
    BYTE out[8];
    // The overload that writes to a caller's buffer returns the bytes used. It is 2 here because
    // the last row gets no end byte.
    EXPECT_EQ(EncodeShpRows(&one, out, 1, 1), 2);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[1], 0x42);
}

TEST(ShpCodec, RandomRowsSurviveEncodeDecode)
{
    // The fixed seed makes a failing width and trial repeatable.
    std::mt19937 rng(12345);
    const int widths[] = {1, 2, 3, 126, 127, 128, 129, 253, 254, 255, 256, 640};
    for (int width : widths) {
        for (int trial = 0; trial < 20; ++trial) {
            const int height = 1 + static_cast<int>(rng() % 5);
            std::vector<uint8_t> pic(static_cast<size_t>(width) * height);
            // Runs of random length so that repeats, literals and the 127 limits all occur.
            size_t i = 0;
            // Odd trials draw runs of up to 300 pixels and even ones up to 4. Every third trial
            // uses only the values 0 to 2, so neighbouring runs often merge. Runs may also cross
            // row ends, where the encoder has to split them.
            while (i < pic.size()) {
                size_t run = 1 + rng() % (trial % 2 ? 300 : 4);
                uint8_t v = static_cast<uint8_t>(rng() % (trial % 3 ? 256 : 3));
                for (size_t k = 0; k < run && i < pic.size(); ++k)
                    pic[i++] = v == 159 ? 158 : v; // 159 reads as transparent
            }
            std::vector<uint8_t> coded = EncodeShpRows(pic.data(), width, height);
            EXPECT_LE(coded.size(), ShpRowsBound(width, height));
            // The decoder's picture starts filled with 159, a value the source avoids, so a
            // skipped pixel shows up as a difference.
            EXPECT_EQ(DecodeRows(coded, width, height), pic) << "width " << width << " trial " << trial;
        }
    }
}

TEST(CPg2Shp, FrameSizeLimits)
{
    // The fields are last indices, so 639 and 479 mean 640 x 480, the largest size accepted here.
    // A last column of 0, a frame one pixel wide, is refused.
    struct Case {
        int lastColumn, lastRow;
        bool accepted;
    } cases[] = {{0, 10, false},   {1, 1, true},     {638, 10, true},
                 {639, 479, true}, {640, 10, false}, {10, 480, false}};
    for (const Case& c : cases) {
        CPg2Shp shp;
        shp.m_frame.lastColumn = static_cast<int16_t>(c.lastColumn);
        shp.m_frame.lastRow = static_cast<int16_t>(c.lastRow);
        EXPECT_EQ(shp.AllocFrame() != FALSE, c.accepted) << c.lastColumn << " x " << c.lastRow;
    }
}

TEST(CPg2Shp, DecodesAFileFrameAndAttachedBufferClips)
{
    tktest::TempDir dir;
    // The pattern changes every 7 columns, which gives the encoder repeats, and stays below 150,
    // clear of the transparent value 159.
    const int w = 60, h = 50;
    std::vector<uint8_t> pic(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pic[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>((x / 7 + y) % 150);
    std::vector<uint8_t> file = ShpFile(w, h, EncodeShpRows(pic.data(), w, h));
    dir.Write("s.shp", std::string(file.begin(), file.end()));

    CPg2Shp shp;
    ASSERT_TRUE(shp.OpenFile(dir / "s.shp"));
    ASSERT_TRUE(shp.ReadFrameTable());
    EXPECT_EQ(shp.m_frameCount, 1);
    ASSERT_TRUE(shp.ReadFrameHeader(0));
    EXPECT_EQ(shp.DecodeFrame(), w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(shp.GetPixel(x, y), pic[static_cast<size_t>(y) * w + x]) << x << "," << y;
    // the game palette comes with every sprite
    EXPECT_EQ(shp.GetPalette()[159].rgbRed, 248);

    // A flag-set style object: a static buffer of 21 x 14.
    static BYTE flagBuffer[14 * 24];
    // Rows of 21 pixels are padded to 24 bytes, which is why the buffer holds 14 * 24.
    CPg2Shp flags;
    flags.AttachBuffer(flagBuffer);
    flags.SetBufferLimit(21, 14);
    ASSERT_TRUE(flags.OpenFile(dir / "s.shp"));
    ASSERT_TRUE(flags.ReadFrameTable());
    ASSERT_TRUE(flags.ReadFrameHeader(0));
    EXPECT_GT(flags.DecodeFrame(), 0);
    // The object reports the limit set above and not the 60 x 50 of the file. The pixels kept are
    // the top-left part of the frame.
    EXPECT_EQ(flags.GetWidth(), 21);
    EXPECT_EQ(flags.GetHeight(), 14);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(flags.GetPixel(x, y), pic[static_cast<size_t>(y) * w + x]);
    EXPECT_EQ(flags.GetBuffer(), flagBuffer);
}

TEST(CPg2Shp, RefusesTablesAndFramesOutsideTheFile)
{
    // Two rows with one literal each: value 1 in the first and value 2 in the second.
    std::vector<uint8_t> coded = {0x03, 0x01, 0x00, 0x03, 0x02};
    std::vector<uint8_t> good = ShpFile(2, 2, coded);

    // a frame count the file cannot hold
    std::vector<uint8_t> bigCount = good;
    // Bytes 4 to 7 hold the count, low byte first, which becomes 0x7FFFFFFF.
    bigCount[4] = 0xFF;
    bigCount[5] = 0xFF;
    bigCount[6] = 0xFF;
    bigCount[7] = 0x7F;
    CPg2Shp a;
    a.AttachData(bigCount.data(), bigCount.size(), "big.shp");
    EXPECT_FALSE(a.ReadFrameTable());
    EXPECT_NE(a.GetError().Find("big.shp"), -1);

    // a frame offset past the end
    std::vector<uint8_t> badOffset = good;
    // The offset becomes 0xFFF0. The table itself is still readable, so the failure comes only
    // when the header is read.
    badOffset[8] = 0xF0;
    badOffset[9] = 0xFF;
    CPg2Shp b;
    b.AttachData(badOffset.data(), badOffset.size(), "off.shp");
    ASSERT_TRUE(b.ReadFrameTable());
    EXPECT_FALSE(b.ReadFrameHeader(0));
    // The file has one frame, so index 1 is just past the last.
    EXPECT_FALSE(b.ReadFrameHeader(1));

    // a header cut short
    std::vector<uint8_t> cut(good.begin(), good.begin() + 30);
    // The header starts at 16 and its coordinates run to byte 39, so 30 bytes end inside it.
    CPg2Shp c;
    c.AttachData(cut.data(), cut.size(), "cut.shp");
    ASSERT_TRUE(c.ReadFrameTable());
    EXPECT_FALSE(c.ReadFrameHeader(0));

    // truncated coded rows decode what is there; the rest keeps the fill
    std::vector<uint8_t> shortRows(good.begin(), good.end() - 2);
    CPg2Shp d;
    d.AttachData(shortRows.data(), shortRows.size(), "rows.shp");
    ASSERT_TRUE(d.ReadFrameTable());
    ASSERT_TRUE(d.ReadFrameHeader(0));
    // Dropping two bytes removes the second row's literal, so only the pixel with value 1 is left.
    EXPECT_EQ(d.DecodeFrame(), 1);
    EXPECT_EQ(d.GetPixel(0, 0), 1);
    EXPECT_EQ(d.GetPixel(0, 1), 159);
}

TEST(CPg2Shp, HugeRowRangeEndsWithTheData)
{
    // y end far beyond the frame: decoding stops at the end of the data instead of counting
    // off two billion empty rows.
    std::vector<uint8_t> file = ShpFile(2, 2, {0x03, 0x05});
    // The header's yEnd lies 20 bytes into it, and these four bytes make it 0x7FFFFFFF.
    file[16 + 20] = 0xFF;
    file[16 + 21] = 0xFF;
    file[16 + 22] = 0xFF;
    file[16 + 23] = 0x7F;
    CPg2Shp shp;
    shp.AttachData(file.data(), file.size(), "rows.shp");
    ASSERT_TRUE(shp.ReadFrameTable());
    ASSERT_TRUE(shp.ReadFrameHeader(0));
    EXPECT_EQ(shp.DecodeFrame(), 1);
}

// Frame headers with the extreme starts a damaged file may hold: the decoder neither overflows
// nor writes outside the frame.
TEST(CPg2Shp, ExtremeStartsInTheFrameHeader)
{
    // Some of these ranges, such as INT32_MIN to INT32_MAX, span more rows than a 32-bit integer
    // can count.
    struct Starts {
        int32_t xStart, yStart, yEnd;
    };
    const Starts cases[] = {
        {INT32_MAX, 0, 1},
        {0, INT32_MIN, 1},
        {0, INT32_MIN, INT32_MAX},
        {INT32_MIN, -1, INT32_MAX},
        {INT32_MAX, INT32_MIN, INT32_MAX},
    };
    for (const Starts& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xStart << " " << c.yStart << " " << c.yEnd);
        // The first row codes 10 pixels for a frame two wide: 3 transparent, 2 literals, then
        // repeats of 3 and 2.
        std::vector<uint8_t> file =
            ShpFile(2, 2, {0x01, 0x03, 0x05, 0x07, 0x05, 0x06, 0x00, 0x04, 0x09, 0x00});
        // These four values replace the header's coordinates, which start 8 bytes into it.
        CByteWriter h;
        h.I32(c.xStart);
        h.I32(c.yStart);
        h.I32(1);
        h.I32(c.yEnd);
        std::copy(h.Data().begin(), h.Data().end(), file.begin() + 16 + 8);
        CPg2Shp shp;
        shp.AttachData(file.data(), file.size(), "x.shp");
        ASSERT_TRUE(shp.ReadFrameTable());
        ASSERT_TRUE(shp.ReadFrameHeader(0));
        // The number of pixels is left open. What counts is that decoding returns normally.
        EXPECT_GE(shp.DecodeFrame(), 0);
    }
}
