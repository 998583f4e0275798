/*
 * Narrows a list of candidate item codes to the lines a dialog shows, and words the caption and
 * the texts for a selected item. The constructor fixes the candidates, the public filter fields
 * and SetDate set the conditions, and Fill rebuilds the lines from the current e-file. Changing a
 * filter does not refresh the lines, so Fill must run again before Caption or CountText is used.
 */
#include "equipment/EqpMatchList.h"

#include "core/CSet.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/EqpDateText.h"
#include "data/SEqp.h"
#include "data/ScnSummary.h"
#include "equipment/EqpShown.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

CString EqpExpiryForFilter(const SEqp& e)
{
    return e.GetLastMonthDate();
}

CEqpMatchList::CEqpMatchList(const std::vector<uint16_t>& c, int n, const SEqp* ref, int k)
    : codes(c), count(n > 0 ? n : static_cast<int>(c.size())), reference(ref), kind(k)
{
    if (count > static_cast<int>(codes.size()))
        count = static_cast<int>(codes.size());
}

void CEqpMatchList::SetDate(const CString& typed)
{
    date = typed;
    NormalizeYearMonthText(date, FALSE, CString());
}

void CEqpMatchList::Fill()
{
    lines.clear();
    EFile* efile = CurrentEFile();
    if (!efile || !efile->HasEntries())
        return;
    for (int i = 0; i < count; ++i) {
        const int code = codes[static_cast<size_t>(i)];
        // Codes may come from a longer e-file than the current one; those past its entries are
        // skipped.
        if (code >= efile->count)
            continue;
        const SEqp& e = *efile->GetEqpAt(code);
        // Text in the form "YYYY-MM" sorts like the dates themselves. For "1943-06" an item
        // available from "1943-07" or expired in "1943-05" drops out, while one starting or ending
        // in "1943-06" stays.
        if (!date.IsEmpty() &&
            (e.GetAvailDate().Compare(date) > 0 || EqpExpiryForFilter(e).Compare(date) < 0))
            continue;
        if (excludeTransports && e.IsTransport())
            continue;
        if (classIndex > 0 && e.Class != classIndex)
            continue;
        // The index is the country itself here, so country 0 cannot be filtered for.
        if (countryIndex > 0 && !efile->IsEqpOfCountry(code, countryIndex))
            continue;
        if (!ignore) {
            // A mask of 0 on either side means no restriction. Otherwise one shared bit is enough:
            // 6 and 4 match, 6 and 1 do not.
            if (fronts && e.Fronts && !(fronts & e.Fronts))
                continue;
            if (factions && e.Factions && !(factions & e.Factions))
                continue;
        }
        lines.push_back({dated ? e.GetDescriptionDated() : e.GetDescription(), code});
    }
    // Ignores case; lines with equal text keep the order of the candidates.
    std::stable_sort(lines.begin(), lines.end(), [](const SEqpListLine& a, const SEqpListLine& b) {
        return strcasecmp(a.text.GetString(), b.text.GetString()) < 0;
    });
}

namespace {

// Writes the lowest bit first, in groups of four: 5 in 8 bits reads "1010 0000", the reverse of
// usual binary notation.
CString Bits(unsigned v, int n)
{
    CString s;
    for (int i = 0; i < n; ++i) {
        if (i && i % 4 == 0)
            s += ' ';
        s += ((v >> i) & 1) ? '1' : '0';
    }
    return s;
}

} // namespace

CString CEqpMatchList::Caption() const
{
    const int n = static_cast<int>(lines.size());
    if (!reference)
        return FormatStr("Showing %d items", n);
    const CString name =
        CString(reference->Denomination, static_cast<int>(strnlen(reference->Denomination, 24)));
    switch (kind) {
    case 0:
        // The ground weight is 16 bits wide and shown as two bytes, low byte first.
        return FormatStr("%s [%d items]  Weight: %s  %s ", name.GetString(), n,
                         Bits(reference->GtpW & 0xFF, 8).GetString(),
                         Bits(reference->GtpW >> 8, 8).GetString());
    case 1:
        return FormatStr("%s [%d items]  Weight: %s", name.GetString(), n,
                         Bits(reference->AtpW, 8).GetString());
    case 2:
        return FormatStr("%s [%d items]  Weight: %s", name.GetString(), n,
                         Bits(reference->NtpW, 8).GetString());
    case 3:
        return FormatStr("%s [%d items]  Weight: %s", name.GetString(), n,
                         Bits(reference->RtpW, 8).GetString());
    case 4:
        return FormatStr("%s [%d items]  Weight: %s", name.GetString(), n,
                         Bits(reference->HtpW, 8).GetString());
    default:
        return FormatStr("%s [%d items]  Weight: %s", name.GetString(), n,
                         Bits(reference->HangarW, 16).GetString());
    }
}

CString CEqpMatchList::CountText() const
{
    return FormatStr("%d items", static_cast<int>(lines.size()));
}

CString CEqpMatchList::FromText(const SEqp& e) const
{
    return FormatStr("From:  %s , %d", MonthAbbrev(e.MonthAvail).GetString(),
                     theSettings.BaseYear + e.YearAvail);
}

CString CEqpMatchList::UntilText(const SEqp& e) const
{
    return FormatStr("Until:  %s , %d", MonthAbbrev(e.MonthExpired).GetString(),
                     theSettings.BaseYear + e.YearExpired);
}

CString CEqpMatchList::TransportText(const SEqp& e) const
{
    return EqpTransportText(e, reference, FALSE, kind == 5);
}
