#pragma once
// Display texts of values: the printf formatter used everywhere, the date stamp of reports,
// bit fields shown as characters, fixed-width columns, and a few shared comparisons.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

CString FormatStr(const char* pattern, ...) TK_PRINTF(1, 2);
// The same function under its second name.
CString FormatText(const char* pattern, ...) TK_PRINTF(1, 2);
// Today's local date, "05.03.2024".
CString TodayText();

// Bits shown bit 0 first; callers pass '1' and '0'.
CString FlagChars8(BYTE flags, char on, char off);
CString FlagChars16(WORD flags, char on, char off);
CString BitChars16(WORD flags, char on, char off);
CString FlagChars16TwoLines(WORD flags, char on, char off);
CString GroundFlagChars16(WORD flags, char on, char off);

// Exactly width characters (a width below the text's length is raised to it).
CString PadInt(int value, int width, char fill, BOOL alignRight);
CString PadText(CString text, int width, char fill, BOOL alignRight);
CString RepeatChar(int count, char ch);
CString FitWidthText(CString text, int width, BOOL pad);

BOOL EqualNoCase(CString a, CString b);
CString UpperTrimmed(CString text);

// Bytes of one row of a device-independent bitmap (rows are padded to 32 bits).
unsigned DibRowBytes(int width, int bitCount);
void SwapInts(int& a, int& b);

// The text of a fixed character field: its bytes up to the first zero, at most width of them.
CString FieldText(const char* field, size_t width);
// A copy in lower case.
CString Lower(CString s);
