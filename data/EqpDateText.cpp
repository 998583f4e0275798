#include "data/EqpDateText.h"

#include "core/CSet.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"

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
    return FormatYearMonth(theSettings.BaseYear + e.YearExpired, e.MonthExpired);
}
