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
int ClampToInt(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
} // namespace

namespace {
int ApplyExpr(CString expression, int value, bool floorAtZero)
{
    // Blanks around the text are allowed (IsValueExpr accepts them): " +5" adds 5 and must not
    // be read as the number +5.
    expression.Trim();
    if (expression.IsEmpty())
        return value;
    const char* text = expression.GetString();
    char op = text[0];
    if (!std::strchr("+-*%/#", op))
        return ReadDecimal(text);
    const char* rest = text + 1;
    int n = ReadDecimal(rest);
    switch (op) {
    // Results past an int are held at its ends rather than wrapping round to the other sign.
    case '+': return ClampToInt(static_cast<int64_t>(value) + n);
    case '-': {
        const int64_t r = static_cast<int64_t>(value) - n;
        return floorAtZero && r < 0 ? 0 : ClampToInt(r);
    }
    case '*': return ClampToInt(static_cast<int64_t>(value) * n);
    case '%': return ClampToInt(static_cast<int64_t>(value) * n / 100);
    case '/':
        // A divisor that wraps to 0 ("/4294967296") divides nothing; -1 at the smallest value
        // gives the largest instead of overflowing.
        if (rest[0] >= '1' && rest[0] <= '9' && n != 0)
            return ClampToInt(static_cast<int64_t>(value) / n);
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
        high = *p ? ReadDecimal(p) : ClampToInt(static_cast<int64_t>(low) + 10);
    }
    return low < high ? RandomBetween(low, high) : RandomBetween(high, low);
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
