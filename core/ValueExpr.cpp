#include "core/ValueExpr.h"

#include "core/CRandom.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

int ReadDecimal(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool neg = false;
    if (*p == '+' || *p == '-')
        neg = *p++ == '-';
    uint32_t v = 0;
    while (*p >= '0' && *p <= '9')
        v = v * 10u + static_cast<uint32_t>(*p++ - '0'); // wraps like a 32-bit register
    return static_cast<int>(neg ? 0u - v : v);
}

namespace {
// The bounds of a result, and how the number after the operator is read: a 32-bit mask takes
// numbers up to 4294967295 without a sign and keeps every result inside 0..0xFFFFFFFF (its top
// bit is front or faction 32, not a sign).
struct SExprRange {
    int64_t low;
    int64_t high;
    bool unsignedNumbers;
};
constexpr SExprRange kIntRange{INT32_MIN, INT32_MAX, false};
constexpr SExprRange kMaskRange{0, UINT32_MAX, true};

int64_t ReadNumber(const char* text, const SExprRange& range)
{
    const int n = ReadDecimal(text);
    if (!range.unsignedNumbers)
        return n;
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    return *text == '-' ? static_cast<int64_t>(n) : static_cast<int64_t>(static_cast<uint32_t>(n));
}

// A product held at the ends of int64 (two masks' worth of bits overflow it).
int64_t Times(int64_t a, int64_t b)
{
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
    return r;
}

int64_t ApplyExpr(CString expression, int64_t value, bool floorAtZero, const SExprRange& range)
{
    // Results past the range are held at its ends rather than wrapping round.
    auto clamp = [&range](int64_t v) { return std::clamp<int64_t>(v, range.low, range.high); };
    // Blanks around the text are allowed (IsValueExpr accepts them): " +5" adds 5 and must not
    // be read as the number +5.
    expression.Trim();
    if (expression.IsEmpty())
        return value;
    const char* text = expression.GetString();
    char op = text[0];
    if (!std::strchr("+-*%/#", op))
        return clamp(ReadNumber(text, range));
    const char* rest = text + 1;
    const int64_t n = ReadNumber(rest, range);
    switch (op) {
    case '+': return clamp(value + n);
    case '-': {
        const int64_t r = value - n;
        return floorAtZero && r < 0 ? 0 : clamp(r);
    }
    case '*': return clamp(Times(value, n));
    case '%': return clamp(Times(value, n) / 100);
    case '/':
        // A divisor that wraps to 0 ("/4294967296") divides nothing; -1 at the smallest value
        // gives the largest instead of overflowing.
        if (rest[0] >= '1' && rest[0] <= '9' && n != 0)
            return clamp(value / n);
        return value;
    default: break;
    }
    // '#': a random value between two bounds.
    int low = 0;
    int high = 10;
    if (*rest) {
        low = ReadDecimal(rest);
        const char* p = rest;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p) // the separator, whatever it is
            ++p;
        high = *p ? ReadDecimal(p) : static_cast<int>(std::clamp<int64_t>(int64_t{low} + 10, INT32_MIN, INT32_MAX));
    }
    return clamp(low < high ? RandomBetween(low, high) : RandomBetween(high, low));
}

int ApplyExpr(CString expression, int value, bool floorAtZero)
{
    return static_cast<int>(ApplyExpr(expression, value, floorAtZero, kIntRange));
}
} // namespace

int ApplyValueExpr(CString expression, int value)
{
    return ApplyExpr(expression, value, true);
}

int ApplySignedValueExpr(CString expression, int value)
{
    return ApplyExpr(expression, value, false);
}

uint32_t ApplyMaskValueExpr(CString expression, uint32_t mask)
{
    return static_cast<uint32_t>(ApplyExpr(expression, int64_t{mask}, true, kMaskRange));
}

BOOL IsValueExpr(CString text)
{
    text.Trim();
    const char* p = text.GetString();
    auto digits = [&p] {
        const char* start = p;
        while (*p >= '0' && *p <= '9')
            ++p;
        return p > start;
    };
    if (*p == '#') {
        ++p;
        if (!*p)
            return TRUE;
        if (!digits())
            return FALSE;
        if (!*p)
            return TRUE;
        ++p; // the separator, whatever it is
        return digits() && !*p;
    }
    if (*p && std::strchr("+-*%/", *p))
        ++p;
    return digits() && !*p;
}

BOOL TestValueCond(CString condition, int value)
{
    if (condition.IsEmpty())
        return TRUE;
    const char* text = condition.GetString();
    char op = text[0];
    if (!std::strchr("<>=!", op))
        return value == ReadDecimal(text);
    char op2 = 0;
    const char* rest = text + 1;
    if (op != '!' && *rest && std::strchr("=<>", *rest))
        op2 = *rest++;
    else if (op == '!' && *rest == '=')
        ++rest; // "!=5" is the usual way of writing not-equal
    int n = ReadDecimal(rest);
    switch (op) {
    case '<':
        if (op2 == '=')
            return value <= n;
        return value < n; // "<", "<<", "<>"
    case '>':
        if (op2 == '=')
            return value >= n;
        return value > n; // ">", ">>", "><"
    case '=':
        if (op2 == '<')
            return value <= n;
        if (op2 == '>')
            return value >= n;
        return value == n;
    default: return value != n;
    }
}

CString ValueCondRefusal()
{
    return "Please enter a condition: a whole number, or one of  <  >  =  !  <=  >=  =<  =>  !=  followed by a "
           "whole number.";
}

BOOL IsValueCond(CString text)
{
    text.Trim();
    const char* p = text.GetString();
    if (!*p)
        return TRUE;
    static const char* const kOperators[] = {"<=", ">=", "=<", "=>", "!=", "<", ">", "=", "!"};
    for (const char* op : kOperators)
        if (std::strncmp(p, op, std::strlen(op)) == 0) {
            p += std::strlen(op);
            while (*p == ' ' || *p == '\t')
                ++p;
            break;
        }
    // A number the condition reader would wrap is none either.
    const char* digits = p;
    int64_t n = 0;
    while (*p >= '0' && *p <= '9' && n <= INT32_MAX)
        n = n * 10 + (*p++ - '0');
    return p > digits && !*p && n <= INT32_MAX;
}
