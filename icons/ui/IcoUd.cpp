#include "IcoUd.h"

#include "data/CGameUnits.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/GameLinks.h"
#include "data/UnitViewLinks.h"
#include "icons/CDat2.h"
#include "icons/IconServices.h"
#include "platform/ui/CWxDC.h"

#include <wx/image.h>

#include <utility>

IcoUd theUnitIcons[kUnitIconSlots];

namespace {
UnitIconGateFn g_gate = nullptr;
SUnitMarkLists g_lists;

BOOL IconsWanted()
{
    return g_gate && g_gate();
}
} // namespace

int IcoUd::Build(CUnit* unit)
{
    if (!unit)
        return 0;
    const int code = unit->appearanceCode;
    if (code == 0 || code >= theFileEQP.count || !theFileEQP.HasEntries())
        return 0;
    const CString name = CDat2::EquipmentIconName(code);
    theIconLib.SetFacingIndex(unit->face);
    if (!theIconLib.LoadIcon(name, TRUE))
        return 0;
    const int w = theIconLib.GetWidth();
    const int h = theIconLib.GetHeight();
    if (w < 1 || h < 1)
        return 0;
    DeleteBitmaps();
    // The decoded icon, and a mask from the pixels of exactly the background colour: only
    // where the palette holds that colour does a SHP icon's background become see-through.
    wxImage img(w, h, false);
    unsigned char* rgb = img.GetData();
    const COLORREF bg = theIconLib.GetBackground();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, rgb += 3) {
            const COLORREF c = theIconLib.GetIconPixel(x, y);
            rgb[0] = GetRValue(c);
            rgb[1] = GetGValue(c);
            rgb[2] = GetBValue(c);
        }
    img.SetMaskColour(GetRValue(bg), GetGValue(bg), GetBValue(bg));
    m_bitmap = wxBitmap(img);
    m_width = w;
    m_height = h;
    m_created = m_bitmap.IsOk() ? TRUE : FALSE;
    return m_created ? 1 : 0;
}

void IcoUd::Draw(CDC* dc, int x, int y) const
{
    auto* wdc = dynamic_cast<plat::CWxDC*>(dc);
    if (!m_created || !wdc)
        return;
    wdc->DrawMaskedBitmap(m_bitmap, x + (60 - m_width) / 2, y + (50 - m_height) / 2);
}

void IcoUd::DeleteBitmaps()
{
    m_bitmap = wxBitmap();
    m_created = FALSE;
}

void RefreshUnitIcon(CUnit* unit)
{
    if (!unit || !IconsWanted())
        return;
    const int number = unit->unitNumber;
    if (number >= 1 && number < kUnitIconSlots)
        theUnitIcons[number].Build(unit);
}

void DeleteUnitIcons()
{
    for (int i = 1; i <= theGame.unitCount && i < kUnitIconSlots; ++i)
        theUnitIcons[i].DeleteBitmaps();
}

void RebuildUnitIcons()
{
    if (!IconsWanted())
        return;
    DeleteUnitIcons();
    CGameUnits* units = GetUnitsInUse();
    if (!units || !units->units)
        return;
    for (int i = 1; i <= units->unitCount && i < kUnitIconSlots; ++i)
        RefreshUnitIcon(&units->units[i]);
}

void DeleteAllUnitIcons()
{
    for (IcoUd& icon : theUnitIcons)
        icon.DeleteBitmaps();
}

UnitIconGateFn InstallUnitIconGate(UnitIconGateFn fn)
{
    return std::exchange(g_gate, fn);
}

void InstallUnitMarkLists(const SUnitMarkLists& lists)
{
    g_lists = lists;
}

const SUnitMarkLists& UnitMarkLists()
{
    return g_lists;
}

void InstallUnitIcons()
{
    InstallRefreshUnitIcon([](int index) {
        if (index >= 1 && index < kUnitSlots)
            RefreshUnitIcon(&theGame.UnitAt(index));
    });
    InstallUnitIconRebuild(&RebuildUnitIcons);
    // A unit slot cleared in the current game drops its icon, so a later unit in that slot
    // never shows the old one.
    InstallDeleteUnitIcon([](int index) {
        if (index >= 0 && index < kUnitIconSlots)
            theUnitIcons[index].DeleteBitmaps();
    });
}
