#pragma once
// The date texts of equipment items: a year and a month as "1939-09", with five year digits
// once the base year of the settings is above 9999.
#include "platform/base/CString.h"

CString FormatYearMonth(int year, int month);
// The availability date of an item of the current equipment file; empty for a code outside it.
CString EqpAvailDateText(int code);
// The expiry date of an item of the current equipment file; empty for a code outside it.
CString EqpExpireDateText(int code);
