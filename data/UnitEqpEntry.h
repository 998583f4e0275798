#pragma once
// Entries of the current equipment file by code, as the unit rules, list texts and clipboard
// records read them: a code is valid when it lies between 0 and the entry count - 1.
#include "data/EFile.h"
#include "data/SEqp.h"

// The current equipment file's entry count; 0 without entries.
inline int EqpEntryCount()
{
    const EFile* e = CurrentEFile();
    return e && e->HasEntries() ? e->count : 0;
}

// The entry of a valid code, else null. Makes the current file's texts the lookup texts.
inline const SEqp* ValidEqpEntry(int code)
{
    EFile* e = CurrentEFile();
    if (!e || !e->HasEntries() || code < 0 || code >= e->count)
        return nullptr;
    return e->GetEqp(code);
}

// The entry of a code, entry 0 for an invalid one; null only when the file has no entries.
inline const SEqp* EqpEntryOrFirst(int code)
{
    if (EqpEntryCount() == 0)
        return nullptr;
    const SEqp* e = ValidEqpEntry(code);
    return e ? e : ValidEqpEntry(0);
}
