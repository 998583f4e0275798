/*
 * Answers what the equipment sheet's pages ask about the item in m_code, reading theFileEQP afresh
 * on each request, and formats the icon page's texts. Item turns the code into a record or null;
 * name, country and icon name rest on it and fall back to an empty text or 0.
 */
#include "equipment/EqpTabs.h"

#include "core/TextFormat.h"
#include "data/EqpGameLink.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"

#include <cstring>

namespace {

const SEqp* Item(int code)
{
    if (code < 0 || code >= theFileEQP.count || !theFileEQP.HasEntries())
        return nullptr;
    return &theFileEQP.entries[code];
}

} // namespace

CString CEqpItemOwner::ItemName()
{
    const SEqp* e = Item(m_code);
    // The field may be full with no closing zero, so its size bounds the length.
    return e ? CString(e->Denomination, static_cast<int>(strnlen(e->Denomination, sizeof e->Denomination)))
             : CString();
}

int CEqpItemOwner::CountryNumber()
{
    const SEqp* e = Item(m_code);
    return e ? e->Country : 0;
}

CString CEqpItemOwner::IconName()
{
    const SEqp* e = Item(m_code);
    if (!e)
        return CString();
    IEqpGameLink* game = GetEqpGameLink();
    int set = game && game->IsGameLoaded() ? game->IconSet() : 0;
    // A set outside 0..kEqpIconSets-1 becomes 0, the same set as with no game loaded.
    if (set < 0 || set >= kEqpIconSets)
        set = 0;
    CString name = e->GetIcon(set);
    name.MakeUpper();
    return name;
}

int CEqpItemOwner::IconUses()
{
    const auto it = theFileEQP.IconUseMap.find(IconName());
    return it == theFileEQP.IconUseMap.end() ? 0 : it->second;
}

void CEqpItemOwner::MarkModified()
{
    theFileEQP.SetModified(1);
}

CString IconPageSizeText(int width, int height, int uses)
{
    return FormatStr("Size: (%d x %d)  Used:%d", width, height, uses);
}

CString IconPageCountryText(int country)
{
    return FormatStr("%s (%d)", theFileEQP.texts.GetCountryName(country).GetString(), country);
}

CString IconPageFacingText(int facing)
{
    return FormatStr("View:%d", facing);
}
