#include "equipment/EqpEntryZero.h"

#include "data/EFile.h"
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

int EqpFileBaseYear(const EFile& efile)
{
    if (!efile.entries || efile.count <= 0)
        return 1900;
    const SEqp& zero = efile.entries[0];
    const char* name = zero.Denomination;
    const char* end = name + strnlen(name, sizeof zero.Denomination);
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
    return year;
}

void ShiftEqpYears(SEqp& e, int fromBaseYear, int toBaseYear)
{
    const int shift = fromBaseYear - toBaseYear;
    if (shift == 0)
        return;
    for (uint8_t* year : {&e.YearAvail, &e.YearExpired})
        *year = static_cast<uint8_t>(std::clamp(*year + shift, 0, 255));
}
