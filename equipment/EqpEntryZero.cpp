#include "equipment/EqpEntryZero.h"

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
