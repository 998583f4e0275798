#pragma once
// The date texts of equipment items: a year and a month as "1939-09", with five year digits
// once the base year of the settings is above 9999.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

CString FormatYearMonth(int year, int month);
// The availability date of an item of the current equipment file; empty for a code outside it.
CString EqpAvailDateText(int code);
// The expiry date of an item of the current equipment file, a month of 0 read as December;
// empty for a code outside it.
CString EqpExpireDateText(int code);
// Rewrites a typed date as "YYYY-MM": "=" becomes sameAs (empty when that is empty); a year, a
// "-" and a one- or two-digit month, or a year directly followed by two month digits; a year
// below the base year counts from it; a month past 12 becomes 0; a missing month is 12 for an
// upper bound, else 0. An empty text stays empty.
void NormalizeYearMonthText(CString& text, BOOL upperBound, const CString& sameAs);
