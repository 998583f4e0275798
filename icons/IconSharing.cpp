#include "IconSharing.h"

#include "core/TextFormat.h"
#include "data/FileEQP.h"

#include <cstring>

const char* const kIconSetNames[4] = {"Default", "Snow", "Desert", "Jungle"};

bool CIconSharingList::ShowItemsForIcon(const CString& icon)
{
    if (icon == m_icon)
        return false;
    m_icon = icon;
    lines.clear();
    if (!theFileEQP.HasEntries())
        return true;
    // Stored names keep the case they were typed or imported in ("tiger" from an older file),
    // while the icon library and its pages use upper case: compare both upper-cased.
    CString wanted = icon;
    wanted.MakeUpper();
    for (int code = 1; code < theFileEQP.count; ++code) {
        const SEqp& e = theFileEQP.entries[code];
        CString sets;
        for (int set = 0; set < kEqpIconSets; ++set)
            if (CString stored = e.GetIcon(set); stored.MakeUpper() == wanted)
                sets.AppendFormat("[%s] ", kIconSetNames[set]);
        if (sets.IsEmpty())
            continue;
        const CString name(e.Denomination, static_cast<int>(strnlen(e.Denomination, sizeof(e.Denomination))));
        lines.push_back(FormatStr("E:%05d %s - %s  %s ", e.ECode, name.GetString(),
                                  e.GetClassAbbrev().GetString(),
                                  theFileEQP.GetEqpCountryName(code).GetString()) +
                        sets);
    }
    return true;
}
