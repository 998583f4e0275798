// The icon library's drawing that needs the screen: the unit previews and map units with the
// frame's image lists, and the icon zoom window.
#include "icons/CDat2.h"

#include "core/CSet.h"
#include "data/CGameUnits.h"
#include "data/FileEQP.h"
#include "icons/CFakefile.h"
#include "icons/ui/IcoUd.h"
#include "icons/ui/IconExpand.h"
#include "map/CHexMap.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CWxDC.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imaglist.h>

#include <map>
#include <vector>

namespace {

// A strength above the digit list's last image (strength and base strength are bytes, so a file
// or a typed value can hold up to 255): the map still shows the stored value. The number is put
// together from the list's own digit cells 0..9, each digit's glyph cut out of its cell, on one box
// of the cells' background, so it looks like the list's digits. Returns the box, or an empty
// bitmap when the list has no digit cells.
wxBitmap NumberFromDigitCells(const plat::CImageList& list, int value)
{
    wxImageList* wl = list.GetWxImageList();
    if (!wl || wl->GetImageCount() < 10 || value < 0)
        return wxBitmap();
    const int cw = list.GetCellWidth();
    const int ch = list.GetCellHeight();
    std::vector<wxImage> cells;
    for (int d = 0; d < 10; ++d)
        cells.push_back(wl->GetBitmap(d).ConvertToImage());
    auto key = [](const wxImage& img, int x, int y) {
        return (static_cast<unsigned>(img.GetRed(x, y)) << 16) |
               (static_cast<unsigned>(img.GetGreen(x, y)) << 8) | img.GetBlue(x, y);
    };
    auto masked = [](const wxImage& img, int x, int y) {
        return img.HasMask() && img.GetRed(x, y) == img.GetMaskRed() &&
               img.GetGreen(x, y) == img.GetMaskGreen() && img.GetBlue(x, y) == img.GetMaskBlue();
    };
    // The background: the commonest colour of the cell of 0.
    std::map<unsigned, int> counts;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            if (!masked(cells[0], x, y))
                ++counts[key(cells[0], x, y)];
    unsigned back = 0xFFFFFF;
    int best = -1;
    for (const auto& [colour, n] : counts)
        if (n > best) {
            best = n;
            back = colour;
        }
    // Each digit's glyph: the columns of its cell that hold anything but the background.
    auto ink = [&](const wxImage& img, int x, int y) { return !masked(img, x, y) && key(img, x, y) != back; };
    const std::string text = std::to_string(value);
    std::vector<std::pair<int, int>> spans; // first column and width per digit
    int content = 0;
    for (char c : text) {
        const wxImage& cell = cells[c - '0'];
        int first = cw, last = -1;
        for (int x = 0; x < cw; ++x)
            for (int y = 0; y < ch; ++y)
                if (ink(cell, x, y)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        const int w = last >= first ? last - first + 1 : 0;
        spans.emplace_back(first, w);
        content += w;
    }
    content += static_cast<int>(text.size()) - 1; // one column between digits
    const int width = std::max(cw, content + 2);
    wxImage box(width, ch);
    box.SetRGB(wxRect(0, 0, width, ch), static_cast<unsigned char>(back >> 16),
               static_cast<unsigned char>(back >> 8), static_cast<unsigned char>(back));
    int at = (width - content) / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        const wxImage& cell = cells[text[i] - '0'];
        const auto [first, w] = spans[i];
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < ch; ++y)
                if (ink(cell, first + x, y))
                    box.SetRGB(at + x, y, cell.GetRed(first + x, y), cell.GetGreen(first + x, y),
                               cell.GetBlue(first + x, y));
        at += w + 1;
    }
    return wxBitmap(box);
}

// Where a number wider than a cell grows: beside the base strength the current strength grows to
// the left and the base strength to the right, so neither covers the other; alone it is centred.
enum class Grow { Centre, Left, Right };

// One strength at (x, y): its digit image up to the list's last image, else the number.
void DrawStrength(plat::CWxDC& dc, const plat::CImageList& list, int value, int x, int y, Grow grow)
{
    if (value < list.GetImageCount()) {
        dc.DrawImage(list, value, x, y);
        return;
    }
    const wxBitmap box = NumberFromDigitCells(list, value);
    if (!box.IsOk())
        return;
    const int cw = list.GetCellWidth();
    const int left = grow == Grow::Left    ? x + cw - box.GetWidth()
                     : grow == Grow::Right ? x
                                           : x + (cw - box.GetWidth()) / 2;
    dc.DrawMaskedBitmap(box, left, y);
}

} // namespace

int CDat2::DrawUnitIcon(CDC* dc, int eqpCode, CUnit* unit)
{
    if (!unit)
        return 0;
    DrawEquipmentIcon(dc, eqpCode, unit->country);
    auto* wdc = dynamic_cast<plat::CWxDC*>(dc);
    if (!wdc)
        return 1;
    const SUnitMarkLists& lists = UnitMarkLists();
    if (lists.experience)
        wdc->DrawImage(*lists.experience, unit->bars, 3, 3);
    if (lists.marks) {
        if (unit->leader)
            wdc->DrawImage(*lists.marks, 0, 3, 40);
        if (unit->transportCode)
            wdc->DrawImage(*lists.marks, 1, 3, 21);
    }
    if (lists.attachments && unit->attach1) {
        wdc->DrawImage(*lists.attachments, unit->attach1 - 1, 85, 34);
        if (unit->attach2)
            wdc->DrawImage(*lists.attachments, unit->attach2 - 1, 85, 20);
    }
    return 1;
}

int CDat2::DrawMapUnit(CDC* dc, int x, int y, int unitIndex, const CHexCell* metrics,
                       const plat::CImageList* marks)
{
    if (unitIndex >= 1 && unitIndex < kUnitIconSlots && theUnitIcons[unitIndex].IsCreated())
        theUnitIcons[unitIndex].Draw(dc, x, y);
    auto* wdc = dynamic_cast<plat::CWxDC*>(dc);
    CGameUnits* units = GetUnitsInUse();
    if (!wdc || !units || !units->units || unitIndex < 1 || unitIndex > units->unitCount)
        return 1;
    const CUnit& u = units->units[unitIndex];
    const int h = metrics ? metrics->hexHeight : 50;
    const BOOL two = (theSettings.OptionsHigh & kOptHiBothStrength) ? TRUE : FALSE;
    const SUnitMarkLists& lists = UnitMarkLists();

    const int digitX = x + (two ? 22 : 24);
    const int digitY = y + h - 8;
    // Strengths above the list's 21 digit images are drawn as numbers: the map never hides the
    // value a unit really holds.
    if (u.player <= 3 && lists.strength[u.player]) {
        DrawStrength(*wdc, *lists.strength[u.player], u.strength, digitX, digitY,
                     two ? Grow::Left : Grow::Centre);
        if (two)
            DrawStrength(*wdc, *lists.strength[u.player], u.baseStrength, digitX + 12, digitY, Grow::Right);
    }
    if (u.leader && lists.marks)
        wdc->DrawImage(*lists.marks, u.side + 2, two ? x + 7 : x + 30, y + h - 19);
    if (lists.marks && theFileEQP.HasEntries()) {
        const SEqp* e = theFileEQP.GetEqpAt(u.eqpCode);
        if (e->HangarCap > 0)
            wdc->DrawImage(*lists.marks, e->HangarCap > u.hangarCount ? 4 : 5, x + 22, y + h - 15);
    }
    if ((u.flagsA & 0x0100) && marks)
        wdc->DrawImage(*marks, two ? 2 : 1, x, y);
    return 1;
}

void CDat2::ShowIconZoom(CString name)
{
    IconExpand dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    dlg.m_name = TranslateIconName(name);
    dlg.DoModal();
}
