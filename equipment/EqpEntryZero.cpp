#include "equipment/EqpEntryZero.h"

#include "core/CSet.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/EqpDateText.h"
#include "data/SEqp.h"

#include <algorithm>
#include <cstring>

BOOL EqpRefusesEntry0(int code, EEqpEntry0Use use, CString* message)
{
    if (code != 0)
        return FALSE;
    if (message) {
        switch (use) {
        case EEqpEntry0Use::Invalidate: *message = "Item 0 describes the e-file and cannot be invalidated."; break;
        case EEqpEntry0Use::Delete: *message = "Error, you cannot erase delete item 0, sorry !"; break;
        case EEqpEntry0Use::Insert:
            *message = "Item 0 describes the e-file: no item can be inserted in front of it.";
            break;
        case EEqpEntry0Use::Replace: *message = "Item 0 describes the e-file and cannot be replaced."; break;
        case EEqpEntry0Use::Move:
            *message = "Item 0 describes the e-file and cannot be moved, swapped or copied.";
            break;
        case EEqpEntry0Use::DataCsv:
            *message = "The line of item 0 (the e-file's description) was skipped.";
            break;
        case EEqpEntry0Use::Import:
        case EEqpEntry0Use::BulkChange: message->Empty(); break;
        }
    }
    return TRUE;
}

int EqpBaseYearOfName(const char* name, size_t size)
{
    const char* end = name + strnlen(name, size);
    const char* by = std::search(name, end, "BYEAR", "BYEAR" + 5);
    if (by == end)
        return 1900;
    const char* p = by + 5;
    while (p < end && (*p < '0' || *p > '9'))
        ++p;
    if (p == end)
        return 1900;
    int year = 0;
    while (p < end && *p >= '0' && *p <= '9' && year < 100000)
        year = year * 10 + (*p++ - '0');
    // The game keeps the base year as an unsigned 16-bit value; the load reads it so too.
    return static_cast<uint16_t>(year);
}

int EqpFileBaseYear(const EFile& efile)
{
    if (!efile.entries || efile.count <= 0)
        return 1900;
    const SEqp& zero = efile.entries[0];
    return EqpBaseYearOfName(zero.Denomination, sizeof zero.Denomination);
}

int EqpBaseYearOf(const EFile& efile)
{
    return &efile == CurrentEFile() || efile.shared ? theSettings.BaseYear : EqpFileBaseYear(efile);
}

void CarryEqpYears(SEqp& e, const EFile& from, const EFile& to)
{
    ShiftEqpYears(e, EqpBaseYearOf(from), EqpBaseYearOf(to));
}

CString EqpAvailDateIn(const SEqp& e, const EFile& efile)
{
    return FormatYearMonth(EqpBaseYearOf(efile) + e.YearAvail, e.MonthAvail);
}

CString EqpLastMonthDateIn(const SEqp& e, const EFile& efile)
{
    return FormatYearMonth(EqpBaseYearOf(efile) + e.YearExpired, e.LastExpiryMonth());
}

CString EqpEntry0NameFor(const CString& description, const EFile& source)
{
    const int base = EqpBaseYearOf(source);
    const bool spbase = source.entries && source.count > 0 &&
                        strnlen(source.entries[0].Denomination, sizeof source.entries[0].Denomination) <
                            sizeof source.entries[0].Denomination &&
                        std::strstr(source.entries[0].Denomination, "SPBASE") != nullptr;
    auto withSwitches = [&](const CString& text) {
        CString name = text;
        if (text.str().find("BYEAR") == std::string::npos && base != 1900)
            name += FormatStr(" BYEAR:%d", base);
        if (spbase && text.str().find("SPBASE") == std::string::npos)
            name += " SPBASE";
        return name;
    };
    // The name is cut to the record's field at the next load: a long description gives way to
    // the switches (" BYEAR:nnnnn SPBASE" is 19 characters at most).
    constexpr int kLongest = static_cast<int>(sizeof(SEqp::Denomination)) - 1;
    CString name = withSwitches(description);
    if (name.GetLength() > kLongest)
        name = withSwitches(description.Left(kLongest - 19));
    return name;
}

void ShiftEqpYears(SEqp& e, int fromBaseYear, int toBaseYear)
{
    const int shift = fromBaseYear - toBaseYear;
    if (shift == 0)
        return;
    for (uint8_t* year : {&e.YearAvail, &e.YearExpired})
        *year = static_cast<uint8_t>(std::clamp(*year + shift, 0, 255));
}
