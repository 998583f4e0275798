/*
 * Pins down short expressions that change or test an int. ApplyValueExpr computes a new value and
 * TestValueCond judges one, while IsValueExpr and IsValueCond decide whether a text is acceptable
 * input. The checks are stricter than the evaluators: "abc" evaluates to 0 but IsValueExpr refuses
 * it. Expressions starting with '#' draw random numbers, so tests that need repeatable draws seed
 * the generator first.
 */
#include "core/ValueExpr.h"
#include "core/CRandom.h"

#include <gtest/gtest.h>

namespace {

TEST(ApplyValueExpr, FixedResults)
{
    struct Case {
        const char* expr;
        int value;
        int expected;
    };
    // A plain number replaces the value, and "%" takes a percentage cut to an int: 7 * 150 / 100 =
    // 10.5 gives 10. An operator without a number counts as one with 0, so "*" gives 0 while "+"
    // changes nothing. Subtraction stops at 0, but "%-50" may go below it. "/05", "/ 5" and "/-2"
    // leave the value alone, just as "/0" does.
    const Case cases[] = {
        {"", 10, 10},
        {"+5", 10, 15},
        {"-20", 10, 0},
        {"-", 10, 10},
        {"+", 10, 10},
        {"*3", 10, 30},
        {"*", 10, 0},
        {"%50", 10, 5},
        {"%150", 7, 10},
        {"%-50", 10, -5},
        {"/3", 10, 3},
        {"/0", 10, 10},
        {"/05", 10, 10},
        {"/ 5", 10, 10},
        {"/abc", 10, 10},
        {"12", 10, 12},
        {"abc", 10, 0},
        {"-5", 10, 5},
        {" 7", 10, 7},
        {"#5,5", 10, 5},
        {"-3", 2, 0},
        {"/-2", 10, 10},
        // Divisors that wrap: 2^32 reads as 0, 2^32 - 1 as -1 (at the smallest value).
        {"/4294967296", 10, 10},
        {"/4294967296", INT32_MIN, INT32_MIN},
        {"/4294967295", INT32_MIN, INT32_MAX},
        {"/4294967295", 7, -7},
        // Results past an int are held at its ends instead of wrapping round to the other sign.
        {"+2147483647", 10, INT32_MAX},
        {"*100000", 65535, INT32_MAX},
        {"*-2", INT32_MAX, INT32_MIN},
        {"%200", INT32_MAX, INT32_MAX},
        // Blanks around an expression, as the check accepts them, keep its operator.
        {" +5", 10, 15},
        {"\t-3", 10, 7},
        {" -20 ", 10, 0},
        {"  *3", 10, 30},
        {" %50", 10, 5},
        {" /2 ", 10, 5},
        {" #5,5", 10, 5},
        {"   ", 10, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplyValueExpr(c.expr, c.value), c.expected) << c.expr << " on " << c.value;
}

// A signed field: "-n" goes below 0 and is held at the int's smallest value; the other
// operators read as they do for any field.
TEST(ApplyValueExpr, SignedMinusGoesBelowZero)
{
    const struct {
        const char* expr;
        int value;
        int expected;
    } cases[] = {
        {"-3", 2, -1},
        {"-3", -10, -13},
        {" -20 ", 10, -10},
        {"-1", INT32_MIN, INT32_MIN},
        {"+5", -10, -5},
        {"7", -10, 7},
        {"", -10, -10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplySignedValueExpr(c.expr, c.value), c.expected) << c.expr << " on " << c.value;
}

TEST(ApplyValueExpr, RandomRangeAtTheLargestValueStaysInRange)
{
    // A range with one number starts at that number, so from INT32_MAX the one int left is
    // INT32_MAX itself. An upper end that wrapped round would show as a smaller result.
    SeedRandomBetween(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ApplyValueExpr("#2147483647", 0), INT32_MAX);
    for (int i = 0; i < 20; ++i)
        EXPECT_GE(ApplyValueExpr("#2147483640", 0), 2147483640);
}

TEST(ApplyValueExpr, RandomRanges)
{
    struct Case {
        const char* expr;
        int low;
        int high;
    };
    // The ends may come in either order, and a missing number reads as 0: "#5,,9" has an empty
    // second number, so it spans 0 to 5.
    const Case cases[] = {
        {"#", 0, 10},   {"#5", 5, 15},   {"#5,8", 5, 8},   {"#5-8", 5, 8},  {"#5 8", 5, 8},
        {"#8,5", 5, 8}, {"#,20", 0, 20}, {"#-5,5", -5, 5}, {"#5,,9", 0, 5},
    };
    // Seeded once for the whole table, so inserting a case shifts the draws of the cases after it.
    SeedRandomBetween(12345);
    for (const auto& c : cases) {
        // Both start outside the ranges of the table, so the first draw replaces them.
        int seenLow = 1 << 30, seenHigh = -(1 << 30);
        // The widest range has 21 values, so 400 draws are ample to meet both ends.
        for (int i = 0; i < 400; ++i) {
            int v = ApplyValueExpr(c.expr, 10);
            ASSERT_GE(v, c.low) << c.expr;
            ASSERT_LE(v, c.high) << c.expr;
            seenLow = std::min(seenLow, v);
            seenHigh = std::max(seenHigh, v);
        }
        EXPECT_EQ(seenLow, c.low) << c.expr;
        EXPECT_EQ(seenHigh, c.high) << c.expr;
    }
}

TEST(ApplyValueExpr, SeededGeneratorRepeats)
{
    SeedRandomBetween(99);
    int first[5];
    for (int& v : first)
        v = ApplyValueExpr("#1 100", 0);
    SeedRandomBetween(99);
    for (int v : first)
        EXPECT_EQ(ApplyValueExpr("#1 100", 0), v);
}

TEST(TestValueCond, EveryOperator)
{
    struct Case {
        const char* cond;
        int value;
        bool met;
    };
    // An empty condition is met by any value, and a bare number, negative ones included, tests for
    // equality. "<>" is not inequality here: it acts as "<", so 6 does not meet "<>5".
    const Case cases[] = {
        {"", -77, true},
        {"5", 5, true},
        {"5", 4, false},
        {">5", 6, true},
        {">5", 5, false},
        {">=5", 5, true},
        {">=5", 4, false},
        {"=>5", 5, true},
        {"<5", 4, true},
        {"<5", 5, false},
        {"<=5", 5, true},
        {"<=5", 6, false},
        {"=<5", 5, true},
        {"=5", 5, true},
        {"==5", 5, true},
        {"=5", 6, false},
        {"!5", 4, true},
        {"!5", 5, false},
        {"<>5", 4, true},
        {"<>5", 6, false},
        {"<<5", 4, true},
        {">>5", 6, true},
        {"><5", 5, false},
        {"-5", -5, true},
        {"-5", 5, false},
        // Not-equal written the usual way.
        {"!=5", 5, false},
        {"!=5", 0, true},
        {"!=5", 6, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestValueCond(c.cond, c.value) != FALSE, c.met) << c.cond << " with " << c.value;
}

TEST(Random, GeneratorRule)
{
    CRandom r(0);
    EXPECT_EQ(r.Next(), 38);
    // One step from seed 0 leaves 2531011, and the result is that number without its low 16 bits:
    // 2531011 / 65536 = 38.
    EXPECT_EQ(r.GetSeed(), 2531011);
    EXPECT_EQ(RandomBetween(3, 3), 3);
    // With reversed ends RandomBetween returns its first argument, whereas RandomInRange below
    // accepts 7, 3 as the range 3 to 7.
    EXPECT_EQ(RandomBetween(5, 3), 5);
}

TEST(Random, RandomInRange)
{
    for (int i = 0; i < 300; ++i) {
        // Equal ends do not promise that number: anything from 0 to 5 is accepted.
        int v = RandomInRange(5, 5);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 5);
        int w = RandomInRange(7, 3);
        EXPECT_GE(w, 3);
        EXPECT_LE(w, 7);
    }
    theRandom.SetSeed(0);
    // r = 38: 38 / 32768 * 5 + 3 truncates to 3.
    EXPECT_EQ(RandomInRange(3, 7), 3);
}

} // namespace

TEST(IsValueExpr, OnlyWholeNumbersAndWellFormedExpressions)
{
    // Blanks may surround an expression, and one may separate the two ends of a range, but none
    // may follow an operator: "+ 5" is refused below. So is the empty text, although
    // ApplyValueExpr takes it as no change.
    for (const char* good : {"5", " 12 ", "+5", " +5", "-3", "*2", "%50", "/4", "#", "#3", "#2,4", "#2 4"})
        EXPECT_TRUE(IsValueExpr(good)) << '"' << good << '"';
    for (const char* bad : {"", " ", "abc", "1o0", "+", "-", "5x", "+ 5", "#a", "#2,", "#1,2,3", "**2"})
        EXPECT_FALSE(IsValueExpr(bad)) << '"' << bad << '"';
}

TEST(IsValueCond, EmptyOrAWholeNumberAfterOneOperator)
{
    // Unlike IsValueExpr, this accepts empty text, meaning no condition, and blanks after the
    // operator, though not inside it. Numbers run from 0 to 2147483647; one more is refused.
    for (const char* good : {"", " ", "10", " 0 ", "<3", ">3", "=3", "!3", "<=3", ">=3", "=<3", "=>3", "!=3",
                             "> 3", " <= 12 ", "2147483647"})
        EXPECT_TRUE(IsValueCond(good)) << '"' << good << '"';
    for (const char* bad : {"abc", "1o", "1 0", "<", "!=", "<<3", "<>3", "< = 3", "=!3", "+3", "-1", "<-1", "3<",
                            ">3x", "2147483648", "99999999999"})
        EXPECT_FALSE(IsValueCond(bad)) << '"' << bad << '"';
}
