// The campaign view's dialogs over the campaign's scenario files: global changes to their
// options and data, code remapping, and the campaign-specific equipment file.
#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/FrameServices.h"
#include "campaign/CCamReorderData.h"
#include "campaign/CampScenarioToolIds.h"
#include "data/CampSlotScenario.h"
#include "campaign/ui/CCamGlobalScn.h"
#include "campaign/ui/CCamReorder.h"
#include "campaign/ui/CCampExport.h"
#include "campaign/ui/CCampFormView.h"
#include "core/MsgBox.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/GameLinks.h"

#include <wx/toplevel.h>
#include <wx/window.h>

namespace {

// Asked before a tool that loads the campaign's scenarios in place of the loaded game.
BOOL UnloadGameFirst()
{
    if (!theGame.loaded)
        return TRUE;
    if (!MsgYesNo("  There is a game loaded  \n  this option requires to unload it  \n"
                  "  (current game will be saved if modified)  \n  do you want to continue ?  \n"))
        return FALSE;
    return !theDoc || theDoc->AskSave(1);
}

} // namespace

void CCampFormView::RunScenarioTool(int id)
{
    SyncFilled();
    if (!IsViewCommandEnabled(id))
        return;
    CommitSlot();
    wxWindow* parent = wxGetTopLevelParent(this);
    switch (id) {
    case ID_CV_CAM_GLOBAL_SCN: {
        // The dialog's OK brackets the rewrite: a loaded scenario among the campaign's is
        // offered for saving then, and read again when it was written.
        CCamGlobalScn dlg(parent);
        dlg.Data().country = m_data.flagSel;
        if (dlg.DoModal() == IDOK) {
            InvalidateOtherViews(TRUE);
            m_data.ShowSlot();
        }
        break;
    }
    case ID_CV_UNITS_PLAYABLE:
    case ID_CV_EQUIP_BY_TABLE: {
        if (!UnloadGameFirst())
            break;
        CCamReorder dlg(parent, id == ID_CV_UNITS_PLAYABLE ? kReorderByLog : kReorderByTable);
        if (dlg.DoModal() == IDOK) {
            if (theDoc) {
                theDoc->UpdateTitle();
                theDoc->UpdateAllViews(nullptr, 0);
            }
            m_data.FillScenarioList();
            m_data.ShowSlot();
        }
        break;
    }
    case ID_CV_CAMPAIGN_EFILE: {
        if (!theCampaign.loaded || !theFileEQP.HasEntries()) {
            MsgError("Must be any campaign loaded");
            break;
        }
        // The game, the campaign and the equipment file are replaced by the new ones: each is
        // saved first when the user wants.
        if (!UnloadGameFirst() || (theDoc && (!theDoc->AskSave(2) || !theDoc->AskSave(3))))
            break;
        CCampExport dlg(parent);
        if (dlg.DoModal() == IDOK) {
            m_data.FillScenarioList();
            m_data.ShowSlot();
            theCampaign.SetModified(0);
            if (theDoc) {
                theDoc->UpdateTitle();
                theDoc->UpdateAllViews(nullptr, 0);
            }
        }
        break;
    }
    case ID_CV_CAMPAIGN_UNIT_CODES: FrameServices().globalCodesInCampaign(); break;
    case ID_CV_CHECK_CAMPAIGN_UNITS:
        FrameServices().checkCampaignUnits();
        // The run leaves no game loaded.
        if (theDoc)
            theDoc->UpdateTitle();
        break;
    default: break;
    }
    m_filled = m_data.filled;
    ShowMembers();
}
