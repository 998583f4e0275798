/*
 * Searches a control's combo lines by prefix, and accepts typed text as a number only when the
 * whole text is an integer inside the field's range.
 */
#include "units/CtrlStates.h"

#include "core/MsgBox.h"
#include "platform/base/NumberText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

int CCtrlStates::FindPrefix(int id, const CString& prefix) const
{
    const SCtrlState* c = Find(id);
    if (!c || prefix.IsEmpty())
        return -1;
    const int n = prefix.GetLength();
    // The length test skips lines shorter than the prefix.
    for (size_t i = 0; i < c->items.size(); ++i)
        if (c->items[i].GetLength() >= n && c->items[i].Left(n).CompareNoCase(prefix.GetString()) == 0)
            return int(i);
    return -1;
}

BOOL ReadFieldNumber(const CString& text, int low, int high, int& out)
{
    CString t = text;
    t.Trim();
    const char* s = t.GetString();
    char* end = nullptr;
    errno = 0;
    // strtol stops at the first unusable character, so "12x" leaves end on "x" and is refused.
    const long v = t.IsEmpty() ? 0 : std::strtol(s, &end, 10);
    const bool ok = !t.IsEmpty() && end && *end == 0 && errno == 0 && v >= low && v <= high;
    if (!ok) {
        plat::NoteRefusal();
        MsgError("Please enter an integer between %d and %d.", low, high);
        return FALSE;
    }
    out = int(v);
    return TRUE;
}
