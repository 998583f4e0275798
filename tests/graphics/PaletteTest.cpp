/*
 * Checks the default palette against its text file, then the two ways of matching colours to it. A
 * single lookup gives pure white a rule of its own, while building a remap table for a whole
 * palette does not. The tests keep these two behaviours apart.
 */
#include "graphics/Pg2Palette.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

TEST(Pg2Palette, BuiltInTableMatchesTheGamePaletteFile)
{
    std::istringstream in(tktest::ReadDataFile("palettes/pg2-default.txt"));
    int index, r, g, b, lines = 0;
    while (in >> index >> r >> g >> b) {
        ASSERT_EQ(index, lines);
        EXPECT_EQ(Pg2DefaultPalette[3 * index], r) << index;
        EXPECT_EQ(Pg2DefaultPalette[3 * index + 1], g) << index;
        EXPECT_EQ(Pg2DefaultPalette[3 * index + 2], b) << index;
        ++lines;
    }
    EXPECT_EQ(lines, 256);
}

TEST(Pg2Palette, TellingEntries)
{
    struct Case {
        int index, r, g, b;
    } cases[] = {
        {0, 0, 0, 0}, {5, 184, 184, 184}, {155, 224, 200, 168}, {159, 248, 228, 216}, {255, 252, 124, 124}};
    for (const Case& c : cases) {
        EXPECT_EQ(Pg2DefaultPalette[3 * c.index], c.r) << c.index;
        EXPECT_EQ(Pg2DefaultPalette[3 * c.index + 1], c.g) << c.index;
        EXPECT_EQ(Pg2DefaultPalette[3 * c.index + 2], c.b) << c.index;
    }
}

TEST(Pg2Palette, NearestIndex)
{
    // White gives 255 although entry 255 holds 252, 124, 124, so this result comes from the white
    // rule and not from distance.
    EXPECT_EQ(NearestPaletteIndex(255, 255, 255), 255);
    EXPECT_EQ(NearestPaletteIndex(0, 0, 0), 0);
    EXPECT_EQ(NearestPaletteIndex(184, 184, 184), 5);
    // Entry 255 itself is never a match for a colour other than pure white.
    EXPECT_NE(NearestPaletteIndex(252, 124, 124), 255);

    // A colour exactly between two entries takes the lower index.
    BYTE pal[768] = {};
    // The filler is 185 away from 15 in each channel, so only entries 3 and 7, both 5 away,
    // compete.
    for (int i = 0; i < 256; ++i)
        pal[3 * i] = pal[3 * i + 1] = pal[3 * i + 2] = 200;
    pal[3 * 3] = pal[3 * 3 + 1] = pal[3 * 3 + 2] = 10;
    pal[3 * 7] = pal[3 * 7 + 1] = pal[3 * 7 + 2] = 20;
    EXPECT_EQ(NearestPaletteIndex(15, 15, 15, pal), 3);
    // Swapping the two colours shows that the lower index decides, not the darker colour.
    pal[3 * 3] = pal[3 * 3 + 1] = pal[3 * 3 + 2] = 20;
    pal[3 * 7] = pal[3 * 7 + 1] = pal[3 * 7 + 2] = 10;
    EXPECT_EQ(NearestPaletteIndex(15, 15, 15, pal), 3);
}

TEST(Pg2Palette, RemapHasNoWhiteRule)
{
    BYTE src[768] = {};
    src[0] = src[1] = src[2] = 255; // white maps to the nearest of entries 0..254
    BYTE remap[256];
    BuildPaletteRemap(remap, src, Pg2DefaultPalette);
    EXPECT_NE(remap[0], 255);
    // One step off white avoids the white rule, which leaves an ordinary nearest search to compare
    // with.
    EXPECT_EQ(remap[0], NearestPaletteIndex(254, 255, 255));
    for (int i = 1; i < 256; ++i)
        EXPECT_EQ(remap[i], 0); // black
}
