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
    if (u.strength <= 20 && u.player <= 3 && lists.strength[u.player]) {
        wdc->DrawImage(*lists.strength[u.player], u.strength, digitX, digitY);
        if (two)
            wdc->DrawImage(*lists.strength[u.player], u.baseStrength, digitX + 12, digitY);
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
