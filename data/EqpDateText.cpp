/*
 * Turns the years and months of equipment items into text and brings typed dates into the same
 * form. Item years are offsets from the settings' base year, so a text holds only for the base
 * year it was made with. Typed dates are cut up by LeadingNumber and, like item dates, put
 * together by FormatYearMonth.
 */
#include "data/EqpDateText.h"

#include "core/CSet.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"

#include <cstdint>

CString FormatYearMonth(int year, int month)
{
    return FormatStr(theSettings.BaseYear > 9999 ? "%05d-%02d" : "%04d-%02d", year, month);
}

CString EqpAvailDateText(int code)
{
    if (code < 0 || code >= theFileEQP.count || !theFileEQP.entries)
        return CString();
    const SEqp& e = theFileEQP.entries[code];
    return FormatYearMonth(theSettings.BaseYear + e.YearAvail, e.MonthAvail);
}

CString EqpExpireDateText(int code)
{
    if (code < 0 || code >= theFileEQP.count || !theFileEQP.entries)
        return CString();
    const SEqp& e = theFileEQP.entries[code];
    return e.GetLastMonthDate();
}

namespace {

// The number in the leading decimal digits of at most n characters from p (0 without digits).
int LeadingNumber(const CString& text, int p, int n)
{
    int v = 0;
    for (int i = p; i < text.GetLength() && i < p + n; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            break;
        v = v * 10 + (c - '0');
        // Stopping here keeps a long run of digits from overflowing v.
        if (v > 1000000)
            break;
    }
    return v;
}

} // namespace

void NormalizeYearMonthText(CString& text, BOOL upperBound, const CString& sameAs)
{
    if (text.IsEmpty())
        return;
    if (text == "=") {
        text = sameAs;
        return;
    }
    const int base = static_cast<uint16_t>(theSettings.BaseYear);
    int month = upperBound ? 12 : 0;
    int year = 0;
    const int dash = text.Find('-');
    if (dash < 0) {
        // Without a dash the year has a fixed width: 193909 splits into 1939 and 09.
        const int n = base > 9999 ? 5 : 4;
        year = LeadingNumber(text, 0, n);
        if (text.GetLength() > n)
            month = LeadingNumber(text, n, 2);
    } else {
        year = LeadingNumber(text, 0, dash);
        month = LeadingNumber(text, dash + 1, 2);
    }
    // With base year 1900, 39-9 gives year 39, which becomes 1939, and the text ends as 1939-09.
    if (year < base)
        year += base;
    if (month < 0 || month > 12)
        month = 0;
    text = FormatYearMonth(year, month);
}
