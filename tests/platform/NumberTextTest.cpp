// The strict reading of typed whole numbers and the program's refusal text.
#include "platform/base/NumberText.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, TypedTextIsTakenOnlyWhenItIsAWholeNumberInRange)
{
    struct Case {
        const char* text;
        int low, high;
        bool taken;
        int value;
    };
    const Case cases[] = {
        {"12", 0, 255, true, 12},     {" 12 ", 0, 255, true, 12},  {"0", 0, 255, true, 0},
        {"255", 0, 255, true, 255},   {"256", 0, 255, false, 0},   {"abc", 0, 255, false, 0},
        {"1o0", 0, 255, false, 0},    {"", 0, 255, false, 0},      {" ", 0, 255, false, 0},
        {"-", -5, 5, false, 0},       {" +5", 0, 255, false, 0},   {"-3", 0, 255, false, 0},
        {"-3", -5, 5, true, -3},      {"-6", -5, 5, false, 0},     {"12abc", 0, 255, false, 0},
        {"99999999999999", 0, 65535, false, 0},                    {"1 2", 0, 255, false, 0},
    };
    for (const Case& c : cases) {
        // No case expects 4242, so the check below shows both that an accepted text stores its
        // value and that a refused one leaves v as it was. "256" against 0 to 255 must leave 4242,
        // neither 256 nor a clamped 255.
        int v = 4242;
        EXPECT_EQ(plat::ParseIntInRange(c.text, c.low, c.high, v), c.taken) << '"' << c.text << '"';
        EXPECT_EQ(v, c.taken ? c.value : 4242) << '"' << c.text << '"';
    }
}

TEST(NumberText, UnsignedMasksTakeDigitsOnly)
{
    // 4294967295 is the largest 32-bit unsigned value, and the spaces around it are ignored. One
    // more, 4294967296, must be refused and not wrap to 0. The loop sets v back to 7 each time, so
    // a write by one bad text cannot hide behind the next.
    uint32_t v = 7;
    EXPECT_TRUE(plat::ParseUnsigned32(" 4294967295 ", v));
    EXPECT_EQ(v, 4294967295u);
    for (const char* bad : {"", "4294967296", "-1", "+1", "1o0", "abc"}) {
        v = 7;
        EXPECT_FALSE(plat::ParseUnsigned32(bad, v)) << bad;
        EXPECT_EQ(v, 7u);
    }
}

TEST(NumberText, RefusalNamesTheRange)
{
    EXPECT_EQ(plat::IntegerRangeText(0, 255), "Please enter an integer between 0 and 255.");
    EXPECT_EQ(plat::IntegerRangeText(-255, 255), "Please enter an integer between -255 and 255.");
}

} // namespace
