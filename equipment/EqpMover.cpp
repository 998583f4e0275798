/*
 * Lists the slots an item can be sent to and carries out the move, swap or copy between two
 * records. Fill builds the sorted candidates and keeps a selection, and Destination turns that
 * selection into a slot code. ApplyEqpMove works on codes alone and puts records in place through
 * PutEqpInSlot.
 */
#include "equipment/EqpMover.h"

#include "core/MsgBox.h"
#include "data/EFile.h"
#include "data/SEqp.h"
#include "equipment/EqpEntryZero.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

void CEqpMover::Fill()
{
    // Must be read before the lines are cleared, because Destination looks the code up in them.
    const int keep = Destination();
    lines.clear();
    selection = -1;
    if (!efile.HasEntries())
        return;
    for (int code = 1; code < efile.count; ++code) {
        if (code == source)
            continue;
        const SEqp& e = efile.entries[code];
        // Index 1 stands for country 0, so index 4 filters for country 3.
        if (countryIndex > 0 && !efile.IsEqpOfCountry(code, countryIndex - 1))
            continue;
        if (classIndex > 0 && e.Class != classIndex)
            continue;
        if (onlyEmpty && (e.Class != 0 || e.DefIcon[0] != '\0'))
            continue;
        lines.push_back({efile.GetEqpListText(code, 0, 0), code});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const SEqpListLine& a, const SEqpListLine& b) {
        return strcasecmp(a.text.GetString(), b.text.GetString()) < 0;
    });
    for (size_t i = 0; i < lines.size() && selection < 0 && keep >= 0; ++i)
        if (lines[i].code == keep)
            selection = static_cast<int>(i);
    if (selection < 0 && !lines.empty())
        selection = 0;
}

int CEqpMover::Destination() const
{
    if (selection < 0 || selection >= static_cast<int>(lines.size()))
        return -1;
    return lines[static_cast<size_t>(selection)].code;
}

// Only sets the filters; the list stays as it was until Fill runs.
void CEqpMover::TakeViewFilters()
{
    countryIndex = viewCountry;
    classIndex = viewClass;
    onlyEmpty = FALSE;
}

void PutEqpInSlot(SEqp& slot, const SEqp& item)
{
    if (&slot == &item)
        return;
    const uint16_t code = slot.ECode;
    const int16_t used = slot.UsedCount, link = slot.LinkCode;
    slot.CopyFrom(&item);
    slot.ECode = code;
    slot.UsedCount = used;
    slot.LinkCode = link;
}

BOOL ApplyEqpMove(EFile& efile, int s, int d, int action)
{
    if (!efile.HasEntries() || s < 0 || d < 0 || s >= efile.count || d >= efile.count || s == d)
        return FALSE;
    CString refusal;
    if (EqpRefusesEntry0(s, EEqpEntry0Use::Move, &refusal) || EqpRefusesEntry0(d, EEqpEntry0Use::Move, &refusal)) {
        MsgNoticeStr(refusal);
        return FALSE;
    }
    SEqp& src = efile.entries[s];
    SEqp& dst = efile.entries[d];
    switch (action) {
    case kEqpMove: {
        PutEqpInSlot(dst, src);
        // ClearEqp works on the whole record, so the cleared contents are copied out, the old
        // record is put back, and PutEqpInSlot then lays the cleared contents over it. That way
        // the slot's own e-code, counter and link tag survive.
        const SEqp before = src;
        efile.ClearEqp(s);
        const SEqp cleared = src;
        src = before;
        PutEqpInSlot(src, cleared);
        src.SetName("NO");
        break;
    }
    case kEqpSwap: {
        // The first put overwrites the source, so its contents have to be saved beforehand.
        SEqp tmp;
        std::memcpy(static_cast<void*>(&tmp), &src, sizeof tmp);
        PutEqpInSlot(src, dst);
        PutEqpInSlot(dst, tmp);
        break;
    }
    case kEqpCopy: PutEqpInSlot(dst, src); break;
    default: return FALSE;
    }
    efile.SetModified(1);
    efile.CountNameChars();
    return TRUE;
}
