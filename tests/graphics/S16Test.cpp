/*
 * Tests 16-bit pictures from single colours up to whole tile sets. Pixels hold five bits of red,
 * six of green and five of blue, so a trip through the format clears the low bits of each channel.
 * Saving splits a picture into numbered tiles of at most 640 x 480, and loading the first tile
 * puts the set back together.
 */
#include "graphics/S16.h"
#include "graphics/CDibPic.h"
#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

TEST(S16, ColourConversions)
{
    // Reading shifts the bits up without filling the low ones, so full red is 31 * 8 = 248 and
    // full green 63 * 4 = 252.
    struct Case {
        uint16_t v;
        int r, g, b;
    } reads[] = {
        {0xFFFF, 248, 252, 248}, {0xF800, 248, 0, 0}, {0x07E0, 0, 252, 0}, {0x001F, 0, 0, 248}, {0, 0, 0, 0}};
    for (const Case& c : reads) {
        BYTE r, g, b;
        Rgb16ToRgb(c.v, r, g, b);
        EXPECT_EQ(r, c.r) << std::hex << c.v;
        EXPECT_EQ(g, c.g) << std::hex << c.v;
        EXPECT_EQ(b, c.b) << std::hex << c.v;
    }
    EXPECT_EQ(RgbToRgb16(255, 255, 255), 0xFFFF);
    EXPECT_EQ(RgbToRgb16(248, 0, 0), 0xF800);
    // 7 and 3 are the largest values lost entirely when three or two low bits are dropped.
    EXPECT_EQ(RgbToRgb16(7, 3, 7), 0);
}

TEST(S16, RunLengthTriplets)
{
    // Each triplet is a count and a pixel, low byte first: five of 0x001F (blue), then two of
    // 0xF800 (red).
    const uint8_t data[] = {5, 0x1F, 0x00, 2, 0x00, 0xF8};
    std::vector<uint16_t> got;
    EXPECT_EQ(ReadS16Pixels(data, sizeof data, 0, true, 100, [&](int64_t, uint16_t v) { got.push_back(v); }),
              7);
    ASSERT_EQ(got.size(), 7u);
    for (int i = 0; i < 5; ++i) {
        BYTE r, g, b;
        Rgb16ToRgb(got[i], r, g, b);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(g, 0);
        EXPECT_EQ(b, 248);
    }
    EXPECT_EQ(got[5], 0xF800);
    // a run is read to its end but only pixels below the limit are passed on
    got.clear();
    EXPECT_EQ(ReadS16Pixels(data, sizeof data, 0, true, 3, [&](int64_t, uint16_t v) { got.push_back(v); }),
              3);
    EXPECT_EQ(got.size(), 3u);
}

TEST(S16, TwoByTwoTileIs52BytesAndReadsBack)
{
    tktest::TempDir dir;
    CDibPic pic;
    ASSERT_TRUE(pic.Create(2, 2, 24, FALSE, 1));
    const BYTE colours[4][3] = {{10, 200, 30}, {255, 255, 255}, {0, 0, 0}, {129, 66, 250}}; // r, g, b
    for (int i = 0; i < 4; ++i) {
        BYTE* p = pic.PixelAddress(i % 2, i / 2);
        p[0] = colours[i][2];
        p[1] = colours[i][1];
        p[2] = colours[i][0];
    }
    tktest::ScriptedUiHost host;
    // The tile's column and row digits are added to the upper-cased name, so map05 becomes
    // MAP0500.
    ASSERT_TRUE(pic.Save(dir / "map05.s16"));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Done !\nLoaded file has been splitted to S16 Tiles");
    EXPECT_EQ(dir.Read("MAP0500.s16").size(), 52u);

    CDibPic back;
    ASSERT_TRUE(back.Load(dir / "MAP0500.s16"));
    EXPECT_EQ(back.GetBpp(), 24);
    EXPECT_EQ(back.GetWidth(), 2);
    EXPECT_EQ(back.GetHeight(), 2);
    EXPECT_EQ(back.m_fileName, dir / "MAP0500.s16");
    for (int i = 0; i < 4; ++i) {
        const BYTE* p = back.PixelAddress(i % 2, i / 2);
        // The expected loss of low bits: the first pixel 10, 200, 30 comes back as 8, 200, 24.
        EXPECT_EQ(p[2], colours[i][0] & 0xF8) << i;
        EXPECT_EQ(p[1], colours[i][1] & 0xFC) << i;
        EXPECT_EQ(p[0], colours[i][2] & 0xF8) << i;
    }
}

TEST(S16, TileSetLeavesUncoveredPixelsGrey)
{
    tktest::TempDir dir;
    // tiles (0,0) 640 x 480 and (1,0) 100 x 480 and (0,1) 640 x 20: (1,1) is missing
    CDibPic pic;
    ASSERT_TRUE(pic.Create(740, 500, 24, FALSE, 1));
    // 0x40 has its low three bits clear, so it survives the 16-bit format unchanged.
    std::fill(pic.GetBits(), pic.GetBits() + pic.GetImageSize(), 0x40);
    tktest::ScriptedUiHost host;
    ASSERT_TRUE(pic.SaveS16Tiles(dir / "map03.s16", 0, nullptr));
    ASSERT_TRUE(plat::DeleteFile(dir / "MAP0311.s16"));
    CDibPic back;
    ASSERT_TRUE(back.Load(dir / "MAP0300.s16"));
    EXPECT_EQ(back.GetWidth(), 740);
    EXPECT_EQ(back.GetHeight(), 500);
    EXPECT_EQ(back.PixelAddress(0, 0)[0], 0x40);
    // This pixel lies in the deleted tile. 159 is not a multiple of 8, so it cannot come from a
    // stored 16-bit pixel and must be the fill.
    EXPECT_EQ(back.PixelAddress(700, 490)[0], 159);
    EXPECT_EQ(back.PixelAddress(700, 490)[2], 159);
}
