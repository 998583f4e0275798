/*
 * Checks the text helpers by exact output: formatting, the date's shape, flag bits as characters,
 * padding and cutting, case-blind comparison and bitmap row sizes.
 */
#include "core/TextFormat.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(TextFormat, FormatStrHasNoLengthLimit)
{
    CString big(FormatStr("%s|%d", CString('x', 5000).GetString(), 42));
    EXPECT_EQ(big.GetLength(), 5003);
    EXPECT_EQ(big.Right(3), "|42");
    EXPECT_EQ(FormatText("%04d-%02d", 1943, 7), "1943-07");
}

TEST(TextFormat, TodayText)
{
    std::string t = TodayText().GetString();
    // Only the digit pattern is tested, since the date changes daily.
    EXPECT_TRUE(std::regex_match(t, std::regex(R"(\d\d\.\d\d\.\d{4})"))) << t;
}

TEST(TextFormat, BitFields)
{
    // The lowest bit is written first, so 0x01 starts the text and 0x80 ends it.
    EXPECT_EQ(FlagChars8(0x01, '1', '0'), "1000 0000");
    EXPECT_EQ(FlagChars8(0x80, '1', '0'), "0000 0001");
    EXPECT_EQ(FlagChars16(0x8001, '1', '0'), "1000 0000 0000 0001");
    EXPECT_EQ(BitChars16(0x0003, '1', '0'), "11" + CString('0', 14));
    // 0x0100 is bit 8, the first character of the second line.
    EXPECT_EQ(FlagChars16TwoLines(0x0100, '1', '0'), "0000 0000\r\n1000 0000\r\n");
    EXPECT_EQ(GroundFlagChars16(0, '1', '0'), "Ground\t 0000 0000\r\n      \t 0000 0000\r\n");
}

TEST(TextFormat, FixedWidths)
{
    EXPECT_EQ(PadInt(42, 4, '0', TRUE), "0042");
    EXPECT_EQ(PadInt(42, 4, ' ', FALSE), "42  ");
    EXPECT_EQ(PadInt(123456, 4, '0', TRUE), "123456");
    // The minus sign counts towards the width and the zeros go before it, giving "00-5".
    EXPECT_EQ(PadInt(-5, 4, '0', TRUE), "00-5");
    EXPECT_EQ(PadText("ab", 4, '.', TRUE), "..ab");
    EXPECT_EQ(PadText("ab", 4, '.', FALSE), "ab..");
    EXPECT_EQ(PadText("abcdef", 4, '.', FALSE), "abcdef");
    EXPECT_EQ(RepeatChar(-3, 'x'), "");
    EXPECT_EQ(RepeatChar(3, 'x'), "xxx");
    CString thirty('t', 30);
    // Unlike PadText, which returns longer text whole, FitWidthText cuts to the width; its flag
    // decides whether shorter text is padded.
    EXPECT_EQ(FitWidthText(thirty, 24, FALSE), CString('t', 24));
    EXPECT_EQ(FitWidthText("abc", 5, TRUE), "abc  ");
    EXPECT_EQ(FitWidthText("abc", 5, FALSE), "abc");
}

TEST(TextFormat, ComparisonsAndIntegers)
{
    EXPECT_TRUE(EqualNoCase("abc", "ABC"));
    EXPECT_TRUE(EqualNoCase("\xe9t\xe9", "\xc9T\xc9")); // windows-1252 accents
    EXPECT_FALSE(EqualNoCase("abc", "abd"));
    EXPECT_EQ(UpperTrimmed("  kursk\t"), "KURSK");
    EXPECT_EQ(DibRowBytes(1, 8), 4u);
    // Rows round up to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes, stored as 12.
    EXPECT_EQ(DibRowBytes(3, 24), 12u);
    EXPECT_EQ(DibRowBytes(5, 24), 16u);
    int a = 1, b = 2;
    SwapInts(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

} // namespace
