/*
 * Checks text helpers that split a string into tokens or fields, trim it and expand escapes.
 * NextToken takes the text once and is then called with null to go on from where it stopped. The
 * trimming, cutting and escape helpers change the caller's array in place, so the tests pass
 * writable arrays. The field helpers are chained: the pointer one returns is where the next
 * starts.
 */
#include "core/TextScan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Tokens(const char* text, const char* seps)
{
    std::vector<std::string> out;
    for (char* t = NextToken(text, seps); t; t = NextToken(nullptr, seps))
        out.push_back(t);
    return out;
}

TEST(NextToken, EmptyTokensAreKept)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Tokens("a;b", ";"), (V{"a", "b"}));
    EXPECT_EQ(Tokens("a;;b", ";"), (V{"a", "", "b"}));
    EXPECT_EQ(Tokens(";a", ";"), (V{"", "a"}));
    // A separator at the very end adds no empty token, unlike a leading or doubled one.
    EXPECT_EQ(Tokens("a;", ";"), (V{"a"}));
    EXPECT_EQ(Tokens("", ";"), V{});
    EXPECT_EQ(Tokens("x,y;z", ",;"), (V{"x", "y", "z"}));
}

TEST(NextToken, LongTextIsCut)
{
    std::string text(12000, 'q');
    auto t = Tokens(text.c_str(), ";");
    ASSERT_EQ(t.size(), 1u);
    // The 11999th and later characters are not the limit: the token ends at 10239, and the rest is
    // dropped rather than returned as a second token.
    EXPECT_EQ(t[0].size(), 10239u);
}

TEST(TextScan, TrimAndEscapes)
{
    // The 'X' sits just before the trimmed text, so trimming that ran past the start would show.
    char guard[8] = {'X', '\t', '\t', '\t', 0};
    TrimTrailingChar(guard + 1, '\t');
    EXPECT_EQ(guard[0], 'X');
    EXPECT_STREQ(guard + 1, "");
    char empty[1] = {0};
    TrimTrailingChar(empty, '\t');
    EXPECT_STREQ(empty, "");

    char a[] = "A\\tB";
    ExpandEscapes(a);
    EXPECT_STREQ(a, "A B");
    EXPECT_EQ(a[3], 0);
    char b[] = "A\\nB\\rC";
    ExpandEscapes(b);
    EXPECT_STREQ(b, "A\nB\rC");
    // Seven characters shrink to five, and the two bytes freed at the tail must be zeroed too.
    EXPECT_EQ(std::memcmp(b + 5, "\0\0", 2), 0);
}

TEST(TextScan, FieldSplitOfIconLines)
{
    char line[] = "  name\t\tsecond field\tthird\r\n";
    int budget = static_cast<int>(std::strlen(line));
    char* first = SkipCharsOf(line, " \t", budget);
    char* rest = CutAtCharOf(first, "\t", budget);
    EXPECT_STREQ(first, "name");
    // The cut used up the first of the two tabs; the second still stands before the next field.
    rest = SkipCharsOf(rest, "\t", budget);
    EXPECT_EQ(TextUntilCharOf(rest, "\t\n\r"), "second field");

    char noSep[] = "lonely";
    int b2 = 6;
    char* end = CutAtCharOf(noSep, "\t", b2);
    EXPECT_STREQ(noSep, "lonely");
    EXPECT_EQ(end, noSep + 6);
    EXPECT_EQ(TextUntilCharOf(end, "\t\n\r"), "");
    EXPECT_EQ(TextUntilCharOf("abc", nullptr), "abc");

    char s[] = "  x";
    int zero = 0;
    EXPECT_EQ(SkipCharsOf(s, " ", zero), s);
    // A used-up budget cuts nothing.
    char c[] = "ab\tc";
    int two = 2;
    EXPECT_EQ(CutAtCharOf(c, "\t", two), c + 2);
    EXPECT_EQ(c[2], '\t');
}

TEST(TextScan, StripLineEndOnlyStripsLineEnds)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {{"abc\n", "abc"}, {"abc\r\n", "abc"}, {"abc", "abc"}, {"", ""}, {"\n", ""}};
    for (const auto& c : cases) {
        char buf[16];
        std::strcpy(buf, c.in);
        StripLineEnd(buf);
        EXPECT_STREQ(buf, c.out) << c.in;
    }
}

} // namespace
