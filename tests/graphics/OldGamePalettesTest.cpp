/*
 * Checks the built-in palette tables against text files and against a few entries written out by
 * hand. The tables are flat byte arrays, with red, green and blue of entry i at 3 * i, 3 * i + 1
 * and 3 * i + 2. The hand-written entries still catch a mistake that a file and its table share.
 */
#include "graphics/OldGamePalettes.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Every line "index red green blue" of a palette file equals the built-in table.
void ExpectTableEqualsFile(const BYTE* table, const char* file)
{
    std::istringstream in(tktest::ReadDataFile(std::string("palettes/") + file));
    int index, r, g, b, lines = 0;
    while (in >> index >> r >> g >> b) {
        // Stops at the first index out of sequence, before that index is used to read the table.
        ASSERT_EQ(index, lines) << file;
        EXPECT_EQ(table[3 * index], r) << file << " " << index;
        EXPECT_EQ(table[3 * index + 1], g) << file << " " << index;
        EXPECT_EQ(table[3 * index + 2], b) << file << " " << index;
        ++lines;
    }
    // Extraction also ends at text that is not a number, so the count catches a short or malformed
    // file.
    EXPECT_EQ(lines, 256) << file;
}

struct Entry {
    int index, r, g, b;
};

void ExpectEntries(const BYTE* table, std::initializer_list<Entry> entries)
{
    for (const Entry& e : entries) {
        EXPECT_EQ(table[3 * e.index], e.r) << e.index;
        EXPECT_EQ(table[3 * e.index + 1], e.g) << e.index;
        EXPECT_EQ(table[3 * e.index + 2], e.b) << e.index;
    }
}

} // namespace

TEST(OldGamePalettes, BuiltInTablesMatchThePaletteFiles)
{
    ExpectTableEqualsFile(TacmapPalette, "tacmap.txt");
    ExpectTableEqualsFile(PacGenTipPalette, "pacgen-tiles.txt");
}

TEST(OldGamePalettes, TacmapBeginsWithTheVgaColours)
{
    // Index bits 0, 1 and 2 switch on blue, green and red: entry 5 (binary 101) is 171, 0, 171.
    // Entry 6 departs from this with green 87, and entries 8 to 15 use 87 for off and 255 for on.
    ExpectEntries(TacmapPalette, {{0, 0, 0, 0},
                                  {1, 0, 0, 171},
                                  {2, 0, 171, 0},
                                  {3, 0, 171, 171},
                                  {4, 171, 0, 0},
                                  {5, 171, 0, 171},
                                  {6, 171, 87, 0},
                                  {7, 171, 171, 171},
                                  {8, 87, 87, 87},
                                  {9, 87, 87, 255},
                                  {10, 87, 255, 87},
                                  {11, 87, 255, 255},
                                  {12, 255, 87, 87},
                                  {13, 255, 87, 255},
                                  {14, 255, 255, 87},
                                  {15, 255, 255, 255}});
}

TEST(OldGamePalettes, PacGenTipBeginning)
{
    ExpectEntries(PacGenTipPalette, {{0, 8, 8, 8}, {1, 240, 240, 240}, {2, 220, 220, 220}});
}
