/*
 * Pins down the string class by fixed inputs and results: formatting, slicing, searching, editing
 * in place, Windows-1252 case mapping, tokenizing and direct writes into the buffer.
 */
#include "platform/base/CString.h"

#include <gtest/gtest.h>

TEST(CString, FormatGrowsWithoutLimit)
{
    CString s;
    std::string big(5000, 'x');
    s.Format("<%s>%d", big.c_str(), 42);
    EXPECT_EQ(s.GetLength(), 5004);
    EXPECT_EQ(s.Right(4), "x>42");
    s.AppendFormat("%c", '!');
    EXPECT_EQ(s.Right(2), "2!");
}

TEST(CString, SlicesClampLikeTheFramework)
{
    CString s("abcdef");
    // A negative start becomes 0 while the count stays as given, so Mid(-3, 2) is "ab"; a count
    // reaching past the end stops there.
    struct {
        CString got;
        const char* want;
    } cases[] = {
        {s.Left(2), "ab"}, {s.Left(-1), ""}, {s.Left(99), "abcdef"}, {s.Mid(4), "ef"},
        {s.Mid(-3, 2), "ab"}, {s.Mid(5, 9), "f"}, {s.Mid(6), ""}, {s.Mid(2, -1), ""},
        {s.Right(2), "ef"}, {s.Right(0), ""}, {s.Right(10), "abcdef"},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(CString, FindReplaceRemoveInsertDelete)
{
    CString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find("b.c"), 2);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    // The earliest position in the string wins, not the order of the set: b at 2 comes before c at
    // 4.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    EXPECT_EQ(s.Replace(".", "::"), 2);
    EXPECT_EQ(s, "a::b::c");
    EXPECT_EQ(s.Replace(':', '-'), 4);
    EXPECT_EQ(s.Remove('-'), 4);
    EXPECT_EQ(s, "abc");
    s.Insert(1, "XY");
    s.Insert(99, '!');
    EXPECT_EQ(s, "aXYbc!");
    s.Delete(1, 2);
    EXPECT_EQ(s, "abc!");
}

TEST(CString, CaseFollowsWindows1252)
{
    // e acute, s caron, oe ligature, y diaeresis and the multiplication sign that has no case.
    CString s("\xE9\x9A\x9C\xFF\xD7" "abc");
    s.MakeUpper();
    EXPECT_EQ(s, "\xC9\x8A\x8C\x9F\xD7" "ABC");
    s.MakeLower();
    EXPECT_EQ(s, "\xE9\x9A\x9C\xFF\xD7" "abc");
    EXPECT_EQ(CString("\xC9T\xC9").CompareNoCase("\xE9t\xE9"), 0);
    // By raw bytes 'a' (0x61) would sort after 'B' (0x42); the order holds only with case folded.
    EXPECT_LT(CString("a").CompareNoCase("B"), 0);
}

TEST(CString, TrimTokenizeAndBuffers)
{
    CString s("  \t x y \r\n");
    EXPECT_EQ(s.Trim(), "x y");
    EXPECT_EQ(CString("**a*").Trim('*'), "a");
    CString t("one; two;;three");
    int pos = 0;
    EXPECT_EQ(t.Tokenize("; ", pos), "one");
    EXPECT_EQ(t.Tokenize("; ", pos), "two");
    // The run ";;" counts as one break and yields no empty token.
    EXPECT_EQ(t.Tokenize("; ", pos), "three");
    EXPECT_EQ(t.Tokenize("; ", pos), "");
    EXPECT_EQ(pos, -1);
    CString b;
    std::snprintf(b.GetBuffer(20), 20, "%s", "filled");
    // The length is taken from the terminating zero: 6, not the 20 asked for.
    b.ReleaseBuffer();
    EXPECT_EQ(b, "filled");
    EXPECT_EQ(b.GetLength(), 6);
}
