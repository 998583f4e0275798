/*
 * Opens the icon report and the icon table, each preset from what the open views have selected,
 * and gives the icon tools two callbacks. Both commands turn a selected unit into an equipment
 * code through one helper, where -1 means no usable selection. The windows run modally, so each
 * command returns only after its window closes.
 */
#include "IconToolCommands.h"

#include "app/AppGlobals.h"
#include "app/LoadState.h"
#include "app/SwitchView.h"
#include "app/ViewKinds.h"
#include "app/ui/CAskDataEx.h"
#include "app/ui/CEquipView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMapView.h"
#include "app/ui/CUnitsView.h"
#include "app/ui/SharedWindows.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "icons/ui/CRepIcons.h"
#include "icons/ui/DlgIcoSharing.h"
#include "icons/ui/IconTool.h"

namespace {

// The equipment code of a view's selected unit, -1 when none is selected.
int SelectedUnitCode(int selected)
{
    // Units count from 1: with a unitCount of 3, selections 1 to 3 pass, while 0 and 4 give -1.
    if (!theGame.loaded || !theGame.units || selected < 1 || selected > theGame.unitCount)
        return -1;
    return theGame.units[selected].GetEqpCode();
}

bool AskIconTexts(wxWindow* parent, const char* const labels[kIconTextCount], CString values[kIconTextCount])
{
    CAskDataEx dlg(parent);
    for (int i = 0; i < kIconTextCount; ++i)
        dlg.AddRow(labels[i], values[i], CString(), 0);
    if (dlg.DoModal() != IDOK)
        return false;
    // The caller's texts are overwritten only after OK, so a cancelled prompt leaves them as they
    // were.
    for (int i = 0; i < kIconTextCount; ++i)
        values[i] = dlg.GetValue(i);
    return true;
}

} // namespace

void RunIconsReport()
{
    const SLoadState s = CurrentLoadState();
    if (!s.gameLoaded && !s.efileLoaded) {
        MsgNotice("Requires to have loaded a scenario/savegame or efile");
        return;
    }
    CRepIcons dlg(theFrame);
    if (theViewKind == kViewEquipment) {
        dlg.m_report.mode = 5;
        if (theEquipView)
            dlg.m_report.rememberedCode = theEquipView->m_currentItem;
    } else {
        dlg.m_report.mode = 3;
        if (theUnitsView)
            dlg.m_report.rememberedCode = SelectedUnitCode(theUnitsView->m_selectedUnit);
    }
    dlg.DoModal();
}

void ShowDatIcons()
{
    int code = -1;
    if (theUnitsView)
        code = SelectedUnitCode(theUnitsView->m_selectedUnit);
    // Each fallback runs only while the code is still negative, so the units view wins over the
    // map, and the map over the equipment list.
    if (code < 0 && theMapView)
        code = SelectedUnitCode(theMapView->m_selectedUnit);
    if (code < 0 && theFileEQP.HasEntries() && theEquipView)
        code = theFileEQP.GetEqp(theEquipView->m_currentItem)->ECode;
    if (code < 0)
        code = 0;
    // The option is only switched on here; without the file it keeps its earlier state.
    if (FileExistsIn("HalvIcons.csv", theSettings.GameFolder))
        theSettings.OptionsHigh |= kOptHiIconsTable;
    IconTool dlg(nullptr);
    dlg.m_eqpCode = code;
    dlg.m_picker = 0;
    dlg.DoModal();
}

void InstallIconToolServices()
{
    InstallIconTextPrompt(&AskIconTexts);
    InstallIconSharingSlot([](wxWindow* w) { theModelessWindows[kModelessIconSharing] = w; });
}
