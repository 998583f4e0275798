/*
 * Turns values into display text: formatted strings, dates, flag rows and padded columns. The flag
 * functions share BitRun and differ only in grouping and line breaks, while PadInt formats its
 * number and leaves the width to PadText. Results are returned as new strings, with no shared
 * state.
 */
#include "core/TextFormat.h"

#include <cstdarg>
#include <ctime>

CString FormatStr(const char* pattern, ...)
{
    va_list ap;
    va_start(ap, pattern);
    CString s = FormatStringV(pattern, ap);
    va_end(ap);
    return s;
}

CString FormatText(const char* pattern, ...)
{
    va_list ap;
    va_start(ap, pattern);
    CString s = FormatStringV(pattern, ap);
    va_end(ap);
    return s;
}

CString TodayText()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d.%m.%Y", &local);
    return CString(buf);
}

namespace {

// The lowest bit comes out leftmost, the reverse of written binary: flags 5, first 0 and count 4
// give "1010" with '1' and '0'.
CString BitRun(unsigned flags, int first, int count, char on, char off)
{
    CString s;
    for (int b = first; b < first + count; ++b)
        s += (flags >> b) & 1u ? on : off;
    return s;
}

} // namespace

CString FlagChars8(BYTE flags, char on, char off)
{
    return BitRun(flags, 0, 4, on, off) + " " + BitRun(flags, 4, 4, on, off);
}

CString FlagChars16(WORD flags, char on, char off)
{
    return BitRun(flags, 0, 4, on, off) + " " + BitRun(flags, 4, 4, on, off) + " " +
           BitRun(flags, 8, 4, on, off) + " " + BitRun(flags, 12, 4, on, off);
}

CString BitChars16(WORD flags, char on, char off)
{
    return BitRun(flags, 0, 16, on, off);
}

CString FlagChars16TwoLines(WORD flags, char on, char off)
{
    return BitRun(flags, 0, 4, on, off) + " " + BitRun(flags, 4, 4, on, off) + "\r\n" +
           BitRun(flags, 8, 4, on, off) + " " + BitRun(flags, 12, 4, on, off) + "\r\n";
}

CString GroundFlagChars16(WORD flags, char on, char off)
{
    return "Ground\t " + BitRun(flags, 0, 4, on, off) + " " + BitRun(flags, 4, 4, on, off) + "\r\n      \t " +
           BitRun(flags, 8, 4, on, off) + " " + BitRun(flags, 12, 4, on, off) + "\r\n";
}

// The sign is part of the padded text: -5 in width 4, filled with '0' and right-aligned, gives
// "00-5".
CString PadInt(int value, int width, char fill, BOOL alignRight)
{
    return PadText(FormatString("%d", value), width, fill, alignRight);
}

CString PadText(CString text, int width, char fill, BOOL alignRight)
{
    if (width < text.GetLength())
        width = text.GetLength();
    // A full width of fill is added and the surplus cut: "42" in width 5 with '0' becomes
    // "0000042", and its right 5 characters are "00042".
    CString fills(fill, width);
    if (alignRight)
        return (fills + text).Right(width);
    return (text + fills).Left(width);
}

CString RepeatChar(int count, char ch)
{
    return count > 0 ? CString(ch, count) : CString();
}

// Unlike PadText this cuts a longer text: width 4 turns "forest" into "fore". Without pad a
// shorter text keeps its length.
CString FitWidthText(CString text, int width, BOOL pad)
{
    if (width < 0)
        width = 0;
    if (pad && text.GetLength() < width)
        text += CString(' ', width - text.GetLength());
    return text.Left(width);
}

BOOL EqualNoCase(CString a, CString b)
{
    a.MakeUpper();
    b.MakeUpper();
    return a == b;
}

CString UpperTrimmed(CString text)
{
    text.MakeUpper();
    text.Trim();
    return text;
}

unsigned DibRowBytes(int width, int bitCount)
{
    unsigned bits = static_cast<unsigned>(width) * static_cast<unsigned>(bitCount);
    // Rounds up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8
    // units, 32 bytes.
    return (bits + 31u) / 32u * 4u;
}

void SwapInts(int& a, int& b)
{
    int t = a;
    a = b;
    b = t;
}

CString FieldText(const char* field, size_t width)
{
    // strnlen stops at width, since a full field has no zero of its own.
    return CString(field, static_cast<int>(strnlen(field, width)));
}

CString Lower(CString s)
{
    s.MakeLower();
    return s;
}
