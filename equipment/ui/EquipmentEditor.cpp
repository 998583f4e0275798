#include "equipment/ui/EquipmentEditor.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/FrameServices.h"
#include "core/AppServices.h"
#include "data/EFile.h"
#include "data/EqpPicker.h"
#include "data/FileEQP.h"
#include "data/GameLinks.h"
#include "equipment/EqpItemCommands.h"
#include "equipment/EqpItemFile.h"
#include "equipment/ui/CDlgEqp.h"
#include "equipment/ui/CDlgEqpMatch.h"
#include "equipment/ui/CEqpCompare.h"
#include "equipment/ui/CEqpGlobal.h"
#include "equipment/ui/CEqpTable.h"
#include "equipment/ui/CEquipFormView.h"
#include "equipment/ui/DlgAskEqp.h"
#include "equipment/ui/DlgEqpDual.h"
#include "equipment/ui/EqpExport.h"
#include "equipment/ui/EqpImport.h"

namespace {

int ItemDialog(EFile& file, int index, BOOL readOnly)
{
    return ShowEqpDialog(file, index, readOnly ? FALSE : TRUE);
}

// The equipment view's import and comparer run while it is the current view: the comparer once
// it shows an item, the import while the e-file may be edited.
bool CanRunEqpTool(unsigned cmd)
{
    if (cmd == ID_EQP_RESET_EXT_COST)
        return theFileEQP.HasEntries() && theFileEQP.count > 0 && theFileEQP.CanEdit();
    auto* view = dynamic_cast<CEquipFormView*>(theEquipView);
    if (theViewKind != 6 || !view)
        return false;
    if (cmd == ID_COMPARE_EFILES || cmd == ID_EQP_CONVERSION_TABLE)
        return view->m_filled && theFileEQP.HasEntries() && theFileEQP.count > 0;
    if (cmd == ID_IMPORT_EQUIPMENT)
        return theFileEQP.CanEdit() != 0;
    return false;
}

void RunEqpTool(unsigned cmd)
{
    if (cmd == ID_EQP_RESET_EXT_COST) {
        ResetExtendedCostCommand();
        return;
    }
    auto* view = dynamic_cast<CEquipFormView*>(theEquipView);
    if (!view)
        return;
    if (cmd == ID_COMPARE_EFILES) {
        CompareEFiles(view->m_data.current, 3);
    } else if (cmd == ID_EQP_CONVERSION_TABLE) {
        // The table's markers live in the items' working word only; the item dialogs it opens
        // may still have changed items of the current file.
        RunEqpTable(view->m_data.f.cls, view->m_data.f.country);
    } else if (cmd == ID_IMPORT_EQUIPMENT) {
        const EImportEnd end = RunEqpImport(view->m_data.f.cls, view->m_data.f.country);
        if (end == EImportEnd::Nothing)
            return;
        // A Cancel keeps what "&Compare" copied onto current items (already marked modified).
        if (end == EImportEnd::Imported)
            theFileEQP.SetModified(1);
        InvalidateOtherViews(FALSE);
    } else {
        return;
    }
    // Either tool may have changed or added items of the current file.
    theFileEQP.CountNameChars();
    theFileEQP.BuildIconUseMap();
    view->Refresh();
    if (IDocHost* doc = GetDocHost())
        doc->UpdateTitle();
}

} // namespace

void InstallEquipmentEditor()
{
    InstallEqpDialog(ItemDialog);
    InstallEqpPicker(RunEqpPicker);
    InstallEquipmentView();
    RegisterEqpClipboardFormat();
    FrameServices().exportEquipment = RunEqpExport;
    FrameServices().canRunEqpTool = CanRunEqpTool;
    FrameServices().runEqpTool = RunEqpTool;
    // The unit editor's code changes compare two items for looking only.
    FrameServices().compareEqpItems = [](EFile* a, int itemA, EFile* b, int itemB) {
        ShowEqpDual(a, itemA, b, itemB, 0);
    };
    InstallEqpGlobalChanges(RunEqpGlobalChanges);
}

void ShowEqpMatchList(int mode, const std::vector<uint16_t>& codes)
{
    CDlgEqpMatch dlg(codes, 0, nullptr, mode >= 0 && mode <= 5 ? mode : 0);
    dlg.DoModal();
}
