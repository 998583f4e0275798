#pragma once
// The change expressions and filter conditions of the bulk-change dialogs.
//   change:    "12" (new value), "+n", "-n" (never below 0), "*n", "%n", "/n", "#a b" (random a..b)
//   condition: "n", "<n", "<=n", ">n", ">=n", "=n", "!n" or "!=n" (not equal), ...
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

int ApplyValueExpr(CString expression, int value);
// The same for a signed field: "-n" goes below 0 (the caller holds the result to its field).
int ApplySignedValueExpr(CString expression, int value);
// The same for a 32-bit mask (fronts, factions): the value and the numbers are unsigned, "-n"
// never goes below 0 and no result passes 0xFFFFFFFF.
uint32_t ApplyMaskValueExpr(CString expression, uint32_t mask);
// Whether the whole text is a change expression: a number, one of + - * % / followed by a
// number, or # with none, one or two numbers (blanks around it allowed). "abc", "1o0" or "+"
// are not; an empty text is none either (callers treat it as "no change" before asking).
BOOL IsValueExpr(CString text);
BOOL TestValueCond(CString condition, int value);
// Whether the whole text is a condition: empty (every value passes), a whole number, or one of
// < > = ! <= >= =< => != followed by a whole number (blanks around it, and after the operator,
// allowed). "abc" and "1o" (which TestValueCond reads as = 0 and = 1), "<<3", "< = 3" or ">" are not.
BOOL IsValueCond(CString text);
// The program's refusal of a text IsValueCond refuses.
CString ValueCondRefusal();

// Decimal integer as the C library reads it: blanks, one sign, digits; 0 without digits.
int ReadDecimal(const char* text);
