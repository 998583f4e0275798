/*
 * Connects the editors to the code that opens them. InstallProgramEditors runs the install
 * functions of the modules and hands some of them a dialog function to call; InstallEditorLinks
 * fills the shared SEditorLinks table with lambdas and function pointers. Callers then go through
 * that table and need not include the dialog classes. Nothing is opened here; the dialogs appear
 * when a link is called.
 */
#include "app/program/ProgramEditors.h"

#include "app/AppGlobals.h"
#include "app/EditorLinks.h"
#include "app/FrameServices.h"
#include "campaign/CCampViewData.h"
#include "campaign/ui/CShowCam.h"
#include "campaign/ui/CampaignEditor.h"
#include "checker/ui/CheckerWindows.h"
#include "equipment/EqpPickerList.h"
#include "equipment/ui/EquipmentEditor.h"
#include "mapview/MapUnitTools.h"
#include "mapview/ui/CAskData2.h"
#include "mapview/ui/CMapEditForm.h"
#include "mapview/ui/CMapFormView.h"
#include "mapview/ui/CMapa.h"
#include "scenario/ScenViewCommands.h"
#include "scenario/ui/CPrestigeWnd.h"
#include "scenario/ui/CScenSummaryView.h"
#include "scenario/ui/DlgFrontsWnd.h"
#include "scenario/ui/ScenarioCommands.h"
#include "units/UnitEditorServices.h"
#include "units/ui/CDlgUnit.h"
#include "units/ui/CGlobal.h"
#include "units/ui/CGlobalCodes.h"
#include "units/ui/CShowMov.h"
#include "units/ui/CStack.h"
#include "units/ui/CUnitChecker.h"
#include "units/ui/CUnitPurchase.h"
#include "units/ui/CUnitsFormView.h"

void InstallEditorLinks()
{
    SEditorLinks& links = EditorLinks();
    links.showMovementCost = [](int method) { ShowMovementCost(method); };
    // The stack list is passed on as a pointer, not copied, so it must outlive the modal dialog.
    links.editUnit = [](wxWindow* parent, int unit, BOOL fromMap, const std::vector<uint16_t>* stack) {
        CDlgUnit dlg(parent);
        dlg.m_nUnit = unit;
        dlg.m_bFromMap = fromMap;
        dlg.m_pStackList = stack;
        return dlg.DoModal();
    };
    links.showObjectiveStack = [](const std::vector<uint16_t>& units, int currentUnit, int col, int row) {
        CStack dlg;
        dlg.m_list = units;
        dlg.m_hasList = TRUE;
        dlg.m_currentUnit = currentUnit;
        dlg.m_ohMode = TRUE;
        dlg.m_ohColumn = col;
        dlg.m_ohRow = row;
        dlg.DoModal();
    };
    // The scope is fixed to the scenario here, so callers of this link cannot choose another.
    links.runGlobalCodes = [](int unit, int country, int unitClass) {
        return RunGlobalCodes(kCodesScopeScenario, unit, country, unitClass);
    };
    links.runGlobalDialog = [](const SGlobalPreset& preset) { return RunGlobalDialog(preset); };
    links.runUnitChecker = [] { RunUnitChecker(); };
    links.unitsViewLines = [] {
        std::vector<int> numbers;
        // The cast gives null when there is no units view or it is of another type; the result is
        // then an empty list.
        if (auto* units = dynamic_cast<CUnitsFormView*>(theUnitsView))
            for (const SUnitLine& line : units->Data().lines)
                numbers.push_back(line.index);
        return numbers;
    };
    links.askUnitEquipment = AskUnitEquipment;
    links.runCampaignDetails = [](FileCAM& cam, int& slot) { return RunCampaignDetails(cam, slot); };
    links.openFrontsWindow = [](wxWindow* parent, int item, std::function<void()> afterStore,
                                wxWindow** holder) -> BOOL {
        // The nothrow form gives null when memory runs out, which the caller sees as FALSE instead
        // of an exception.
        auto* dlg = new (std::nothrow) DlgFrontsWnd(parent);
        if (!dlg)
            return FALSE;
        dlg->m_fronts.Mode = DlgFronts::ModeEqpItem;
        dlg->m_fronts.ItemIndex = item;
        dlg->m_afterStore = std::move(afterStore);
        *holder = dlg;
        // The holder already points to the window during creation. On failure it is set back to
        // null first, so the caller keeps no pointer to a window that is being destroyed.
        if (!dlg->CreateModeless(holder)) {
            *holder = nullptr;
            // A wx window is ended with Destroy, not with delete.
            dlg->Destroy();
            return FALSE;
        }
        return TRUE;
    };
    // The cast is unchecked: window must be one that openFrontsWindow stored in its holder.
    links.showFrontsItem = [](wxWindow* window, int item) { static_cast<DlgFrontsWnd*>(window)->ShowItem(item); };
    links.closeFrontsWindow = [](wxWindow* window) {
        auto* dlg = static_cast<DlgFrontsWnd*>(window);
        // Dropped before Destroy, so that the window cannot call back into its opener while it is
        // closing.
        dlg->m_afterStore = nullptr;
        dlg->Destroy();
    };
    links.prestigeCalc = &RunPrestigeCalc;
    links.turnPrestige = [](int player) -> BOOL {
        // Looked up at each call, not at installation, so the function may be set later; until
        // then the answer is FALSE.
        const TurnPrestigeFn run = GetTurnPrestige();
        return run ? run(player) : FALSE;
    };
    // The campaign view's "Winnable pp": the calculator over the selected slot's scenario.
    CCampViewData::InstallPrestigeCalc([](CGame& scenario) { RunPrestigeCalcOn(scenario); });
}

void InstallProgramEditors()
{
    InstallUnitEditor();
    InstallScenarioViews();
    InstallUnitsView();
    InstallMapSettingsView();
    InstallMapEditorView();
    InstallMapPictureTools();
    InstallScenarioCommands();
    InstallCampaignEditor();
    InstallEquipmentEditor();
    InstallEditorLinks();
    InstallEqpMatch(ShowEqpMatchList);
    InstallMapPurchase(RunUnitPurchaseForMap);
    InstallMapSizeAsk(AskMapSizeByDialog);
    InstallAskMapSize(AskNewTiledMapSize);
    InstallFileChecker();
}
