// The equipment view's item commands: their menu items, keys and buttons. What each one does to
// the e-file is decided in EqpItemCommands; here they ask, run it and refresh the view.
#include "app/EditorLinks.h"
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/ui/CMapView.h"
#include "app/ui/CUnitsView.h"
#include "app/ui/SharedWindows.h"
#include "core/AppServices.h"
#include "core/CFixedStr.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/EqpPicker.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/GameLinks.h"
#include "data/SEqp.h"
#include "data/tagEqpTbl.h"
#include "equipment/EqpEntryZero.h"
#include "equipment/EqpFilters.h"
#include "equipment/EqpItemCommands.h"
#include "equipment/EqpItemFile.h"
#include "equipment/EqpUnitReplace.h"
#include "equipment/ui/CEquipFormView.h"
#include "equipment/ui/DlgNac.h"
#include "icons/ui/IconExpand.h"
#include "platform/base/UiHost.h"
#include "platform/ui/FormBinding.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>

namespace {

// "Enter data": FALSE when cancelled.
BOOL AskData(const CString& prompt, CString& value)
{
    // The host's prompt changes value in place, so callers put the suggested text in it first. On
    // FALSE they must leave the e-file alone.
    return plat::UiHost().PromptText("Enter data", prompt, value) ? TRUE : FALSE;
}

// The fronts window the "Edit" button opened: one at a time, gone with the view.
wxWindow* g_frontsWnd = nullptr;

// The document is null-checked because these commands can run when none is open.
void UpdateTitle()
{
    if (theDoc)
        theDoc->UpdateTitle();
}

} // namespace

// Pairs each command with its handler and with an update handler that sets the state of its menu
// item. OnAppend, OnInsert, OnDelete and the other editing handlers in this file test m_filled and
// CanEdit again themselves, so they do not depend on the update having run first. A command added
// here that changes entries needs both.
void CEquipFormView::RegisterItemCommands()
{
    // Commands that change entries need an e-file the settings let us edit, shown in the view.
    auto ifCanEdit = [this](plat::CCmdUI* ui) {
        ui->Enable(m_filled && theFileEQP.HasEntries() && theFileEQP.CanEdit() ? TRUE : FALSE);
    };
    auto ifFilled = [this](plat::CCmdUI* ui) {
        ui->Enable(m_filled && theFileEQP.HasEntries() ? TRUE : FALSE);
    };
    auto always = [](plat::CCmdUI* ui) { ui->Enable(TRUE); };

    OnCommand(ID_NEW_EQUIPMENT, [this] { OnNewEFile(); });
    plat::CCmdTarget::OnUpdate(ID_NEW_EQUIPMENT, always);
    // The menu entry and the key have separate ids but share one handler and one enabling rule.
    // The lambda captures only this, since the handler does not need to know which id was used.
    for (UINT id : {ID_EQP_APPEND, ID_EQP_APPEND_KEY}) {
        OnCommand(id, [this] { OnAppend(); });
        plat::CCmdTarget::OnUpdate(id, ifCanEdit);
    }
    // The menu entry inserts as the key does.
    for (UINT id : {ID_EQP_INSERT, ID_EQP_INSERT_KEY}) {
        OnCommand(id, [this] { OnInsert(); });
        plat::CCmdTarget::OnUpdate(id, ifCanEdit);
    }
    OnCommand(ID_EQP_INVALIDATE, [this] { OnInvalidate(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_INVALIDATE, ifCanEdit);
    OnCommand(ID_EQP_DELETE, [this] { OnDelete(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_DELETE, ifCanEdit);
    OnCommand(ID_EQP_PASTE_NAME_KEY, [this] { OnPasteName(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_PASTE_NAME_KEY, ifCanEdit);
    OnCommand(ID_EQP_MAKE_PLAYABLE, [this] { OnMakePlayable(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_MAKE_PLAYABLE, ifCanEdit);
    OnCommand(ID_EQP_GLOBAL_CHANGES, [this] { RunEqpGlobal(); });
    // ifCanEdit is captured by value because the local lambda is gone by the time the update runs.
    // It sets the state first, and the test after it can only turn the item off: an editable file
    // without a registered global changes function still ends up disabled.
    plat::CCmdTarget::OnUpdate(ID_EQP_GLOBAL_CHANGES, [this, ifCanEdit](plat::CCmdUI* ui) {
        ifCanEdit(ui);
        if (!GetEqpGlobalChanges())
            ui->Enable(FALSE);
    });
    OnCommand(ID_EQP_LOCATE_KEY, [this] { OnLocate(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_LOCATE_KEY, ifFilled);
    OnCommand(ID_EQP_REMOVE_NAME_CODES, [this] { OnRemoveNameCodes(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_REMOVE_NAME_CODES, ifCanEdit);
    OnCommand(ID_EQP_CLONE_MODE, [this] { OnCloneMode(); });
    // The item is enabled even with no file loaded. Its check mark and its text both come from
    // m_cloneMode, so a change made through OnCloneMode shows here without further work.
    plat::CCmdTarget::OnUpdate(ID_EQP_CLONE_MODE, [this](plat::CCmdUI* ui) {
        ui->Enable(TRUE);
        ui->SetCheck(m_cloneMode ? 1 : 0);
        ui->SetText(m_cloneMode ? "Clone Mode ON" : "Clone Mode Off (empty item)");
    });
    OnCommand(ID_EQP_FIT_FILTER_KEY, [this] { FilterOnCurrentItem(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_FIT_FILTER_KEY, ifFilled);
    OnCommand(ID_EQP_SEARCH_NAME, [this] { OnSearchByName(); });
    plat::CCmdTarget::OnUpdate(ID_EQP_SEARCH_NAME, ifFilled);
    OnCommand(ID_CLEAR_EQUIPMENT, [this] { OnClearEquipment(); });
    // Unlike the editing commands this does not ask for a filled view or for CanEdit. The loaded
    // flag counts too, so a file that is loaded but has no entries can still be cleared.
    plat::CCmdTarget::OnUpdate(ID_CLEAR_EQUIPMENT, [](plat::CCmdUI* ui) {
        ui->Enable(theFileEQP.HasEntries() || theFileEQP.loaded ? TRUE : FALSE);
    });
}

// Answers only for the global editing tool, with the same conditions on the e-file and the
// registered function as the menu item; other commands get FALSE.
BOOL CEquipFormView::HasViewTool(UINT command) const
{
    if (command == ID_GLOBAL_EDITING)
        return GetEqpGlobalChanges() && theFileEQP.HasEntries() && theFileEQP.CanEdit() ? TRUE : FALSE;
    return FALSE;
}

// The common refresh after entries were added or altered. The character count and the icon map are
// derived from the entries, so they are rebuilt before anything is shown, and the list is refilled
// before ShowItem. A caller that still has a message to show passes FALSE and invalidates the
// other views itself afterwards, as OnInsert does.
void CEquipFormView::AfterEntriesChanged(BOOL invalidateOthers)
{
    theFileEQP.CountNameChars();
    theFileEQP.BuildIconUseMap();
    UsageAfterItemsChanged();
    MarkModifiedView();
    FillList();
    UpdateTitle();
    ShowItem();
    if (invalidateOthers)
        InvalidateOtherViews(FALSE);
}

// The code is an index into theFileEQP.entries and is not checked here, so the caller must pass
// one below count.
void CEquipFormView::SelectCode(int code)
{
    m_data.current = code;
    FillList();
    ShowItem();
}

void CEquipFormView::OnNewEFile()
{
    // Both questions, this one and the description prompt, come before FreeEqps, so cancelling
    // either of them leaves the open file untouched.
    if (theFileEQP.HasEntries() && theDoc && !theDoc->AskSave(3))
        return;
    CString text = EqpNewEFileText(TodayText());
    if (!AskData("\nFirst Item txt (as description)", text))
        return;
    theFileEQP.FreeEqps();
    if (theFileEQP.texts.path.IsEmpty())
        theFileEQP.LoadTexts();
    theEqpFilter.country = theEqpFilter.cls = 0;
    theFileEQP.CreateNew(text);
    // The new file's dates count from the base year its description names, and its base
    // strengths follow its own "SPBASE", as they will when it is loaded again.
    ApplyEntryZeroSwitches(theFileEQP.entries[0].Denomination);
    // What belonged to the previous file is dropped: its names path and its to-fix state. The new
    // file starts as modified, so it counts as unsaved from the beginning.
    theFileEQP.namesPath.Empty();
    theFileEQP.ToFix = 0;
    theFileEQP.modified = 1;
    m_data.current = 0;
    theFileEQP.CountNameChars();
    theFileEQP.BuildIconUseMap();
    Refresh();
    UpdateTitle();
    InvalidateOtherViews(FALSE);
}

void CEquipFormView::OnAppend()
{
    if (!m_filled || !theFileEQP.CanEdit())
        return;
    // Done before the entries change, while m_data.current still stands for the item on show. The
    // insert, invalidate, delete and global change commands keep the same order.
    SyncCurrentItem();
    CString value = "1";
    if (!AskData(EqpAppendPrompt(m_cloneMode, theFileEQP.count), value))
        return;
    // Text that is no count is refused, never taken as its first digits; 0 appends nothing.
    int n = 0;
    if (!EqpParseCode(value, n)) {
        plat::RefuseNumber(nullptr, EqpCodeRefusal());
        return;
    }
    if (n == 0)
        return;
    // The count before the append is the index of the first new entry. With 500 entries and n = 3
    // the new ones take 500 to 502, and 500 becomes current.
    const int first = theFileEQP.count;
    // A copy and not a reference, because the entries may move in memory when the file grows. If
    // current is out of range, a default SEqp stands in. The model is handed over only in clone
    // mode; otherwise EqpAppend gets null.
    const SEqp model = m_data.current >= 0 && m_data.current < theFileEQP.count
                           ? theFileEQP.entries[m_data.current]
                           : SEqp();
    CString error;
    if (!EqpAppend(theFileEQP, n, m_cloneMode ? &model : nullptr, &error)) {
        // A failure without a text ends quietly. The insert, invalidate and delete handlers treat
        // their error text the same way.
        if (!error.IsEmpty())
            MsgErrorStr(error);
        return;
    }
    // The first new entry becomes current (it shows unless a filter hides it).
    m_data.current = first;
    AfterEntriesChanged(TRUE);
}

namespace {

// After a delete or an insert the later items keep their old e-codes (the to-fix state) until
// "Make playable" renumbers them and writes the table that converts the scenarios.
const char* const kReassignCodesReminder =
    "Do not forget to re-assign current e-codes before using on game\nto make this e-file playable, "
    "otherwise it will not be useable on game.\nAnd after doing that, it would be wise to check all "
    "scenarios\nrelated with this e-file also. There is an option to it (Scenario Manu)";

} // namespace

void CEquipFormView::OnInsert()
{
    if (!m_filled || !theFileEQP.CanEdit())
        return;
    SyncCurrentItem();
    CString error;
    if (!EqpInsert(theFileEQP, m_data.current, m_cloneMode, &error)) {
        if (!error.IsEmpty())
            MsgErrorStr(error);
        return;
    }
    // The other views are held back until the reminder has been closed, hence FALSE here and the
    // separate call at the end.
    AfterEntriesChanged(FALSE);
    MsgInfoStr(kReassignCodesReminder);
    InvalidateOtherViews(FALSE);
}

void CEquipFormView::OnInvalidate()
{
    if (!m_filled || !theFileEQP.CanEdit())
        return;
    SyncCurrentItem();
    CString error;
    if (!EqpInvalidate(theFileEQP, m_data.current, &error)) {
        if (!error.IsEmpty())
            MsgErrorStr(error);
        return;
    }
    AfterEntriesChanged(FALSE);
}

// The order matters: entry 0 is refused before any question, the user confirms, the item is
// copied, and only then is it removed. A refusal or a "no" leaves both the clipboard and the file
// as they were.
void CEquipFormView::OnDelete()
{
    if (!m_filled || !theFileEQP.CanEdit())
        return;
    SyncCurrentItem();
    const int code = m_data.current;
    if (CString refusal; EqpRefusesEntry0(code, EEqpEntry0Use::Delete, &refusal)) {
        MsgErrorStr(refusal);
        return;
    }
    const CString question = EqpDeleteQuestion(theFileEQP, code);
    // An empty question means there is nothing to ask about for this code, and it ends the command
    // just as a "no" does.
    if (question.IsEmpty() || !MsgYesNoStr(question))
        return;
    // The copy has to be taken now, since after EqpDelete the same index stands for another item
    // or for none.
    CopyEqpToClipboard(theFileEQP, code);
    CString error;
    if (!EqpDelete(theFileEQP, code, &error)) {
        if (!error.IsEmpty())
            MsgErrorStr(error);
        return;
    }
    // Only deleting the last entry moves the selection. With 500 entries, deleting 499 leaves a
    // count of 499, so current goes back to 498. Deleting 200 keeps 200, which is now the item
    // that followed. This must precede FillList and ShowItem, which work from current.
    if (m_data.current >= theFileEQP.count)
        m_data.current = theFileEQP.count - 1;
    theFileEQP.BuildIconUseMap();
    theFileEQP.CountNameChars();
    UsageAfterItemsChanged();
    FillList();
    MarkModifiedView();
    UpdateTitle();
    ShowItem();
    MsgInfoStr(kReassignCodesReminder);
    InvalidateOtherViews(FALSE);
}

// Renumbers the codes to match the order of the entries and writes the conversion table to the log
// path. That same file is then shown to the user and, if a game is loaded and the user agrees,
// used to convert its units.
void CEquipFormView::OnMakePlayable()
{
    if (!m_filled || !theFileEQP.HasEntries() || !theFileEQP.CanEdit())
        return;
    const CString log = EqpPlayableLogPath(theSettings.LogFolder, theFileEQP.path);
    if (!MsgYesNo(
            "This option will change current equipment codes\nto be the same as the order, as should be for "
            "playing\nFile: %s  will be created\n\nto let you fix any scenario or saved game,\ncreated with "
            "this equipment file before changing codes\nDo you want to continue, and reorder codes ?\n",
            log.GetString()))
        return;
    // A failure is reported as a file that could not be created, and the rest is skipped, because
    // everything below relies on the table having been written.
    if (!EqpMakePlayable(theFileEQP, log)) {
        MsgErrorCreating(log);
        return;
    }
    FillList();
    ShowTextFile(log, (theSettings.OptionsLow & kOptExternalEditor) ? TRUE : FALSE);
    MarkModifiedView();
    // The log lists every entry, so no code of the game can be missing from it.
    UndefinedCodeAction = kUndefinedCodeKeep;
    const char* advice =
        "Changing equipment codes will make unit's codes used \non scenariosor savegames "
        "obsoletes\nas they could not match the converted equipment\nYou can change single "
        "scenario units using:\n    \"Set units to playable Equipment\" option from mnu "
        "Scenario and Saves  \nYou can change a all scenarios belonging a campaign using;\n    "
        "\"Set all scen's units playable\" option from Campaign menu              \n\n";
    if (theGame.loaded) {
        if (MsgYesNo("Changing equipment codes will make unit's codes used \non the scenario or saved file "
                     "loaded, obsoletes\nand they will not match the converted equipment\nDo you want to set "
                     "also unit's equipment codes properly ?\n")) {
            // The table is read back from the file just written, so this cannot run before
            // EqpMakePlayable. The game is marked modified only if at least one code was replaced.
            if (theGame.ReplaceCodesFromTable(log) > 0)
                theGame.SetModified(1);
        } else {
            MsgInfoStr(advice);
        }
    } else {
        MsgInfoStr(advice);
    }
    UpdateTitle();
    ShowItem();
}

void CEquipFormView::OnLocate()
{
    if (!m_filled || !theFileEQP.HasEntries() || theFileEQP.count == 0)
        return;
    CString value = FormatStr("%d", m_data.current);
    if (!AskData("\nEnter the equipment code to locate", value))
        return;
    int code = 0;
    if (!EqpParseCode(value, code)) {
        plat::RefuseNumber(nullptr, EqpCodeRefusal());
        return;
    }
    // Codes run from 0 to count - 1, so with 500 entries 500 is ignored without a message.
    if (code >= theFileEQP.count)
        return;
    int row = EqpFindListRow(m_data.lines, code);
    // A valid code without a row is hidden by the filters, so they are cleared and the lines
    // searched once more. If the row is still not found the command gives up, and the filters stay
    // cleared.
    if (row < 0) {
        ClearFilter();
        row = EqpFindListRow(m_data.lines, code);
        if (row < 0)
            return;
    }
    // The data and the list box are set separately. In wxWidgets SetSelection sends no selection
    // event, so ShowItem has to be called explicitly.
    m_data.SelectRow(row);
    m_list->SetSelection(row);
    m_list->EnsureVisible(row);
    ShowItem();
}

void CEquipFormView::OnRemoveNameCodes()
{
    if (!m_filled || !theFileEQP.CanEdit())
        return;
    // The result counts the names changed; with 0 there is nothing to refresh.
    if (EqpRemoveNameCodes(theFileEQP) == 0)
        return;
    theFileEQP.CountNameChars();
    UpdateTitle();
    FillList();
    ShowItem();
}

void CEquipFormView::OnCloneMode()
{
    m_cloneMode = m_cloneMode ? FALSE : TRUE;
    // The box is looked up through the list's parent, so nothing is touched while m_list is still
    // null. In wxWidgets SetValue on a check box sends no click event, so the mode is not toggled
    // a second time.
    if (auto* box = dynamic_cast<wxCheckBox*>(m_list ? m_list->GetParent()->FindWindow(IDC_CLONE) : nullptr))
        box->SetValue(m_cloneMode != FALSE);
}

void CEquipFormView::OnSearchByName()
{
    if (!m_filled)
        return;
    // The prompt offers the last search text or, if there is none, the name of the current item.
    CString value = m_data.f.nameSearch;
    if (value.IsEmpty() && m_data.current >= 0 && m_data.current < theFileEQP.count)
        value = theFileEQP.entries[m_data.current].Denomination;
    // The text is kept in lower case, so "Tiger" is stored as "tiger" and is offered that way next
    // time. Cancelling removes the name filter instead of keeping the old one, and the list is
    // refilled in both cases.
    if (AskData("Equipment name to search within current filtered list", value)) {
        value.MakeLower();
        m_data.f.nameSearch = value;
    } else {
        m_data.f.nameSearch.Empty();
    }
    FillList();
    ShowItem();
}

void CEquipFormView::OnClearEquipment()
{
    // The returned text is both the answer and the message: if it is not empty, the state of the
    // loaded game forbids clearing.
    const CString blocked = EqpClearBlockedText(theGame.loaded, theGame.IsScenario());
    if (!blocked.IsEmpty()) {
        plat::UiHost().MessageBox(blocked, AppTitle(), MB_OK | MB_ICONQUESTION);
        return;
    }
    if (theFileEQP.HasEntries() && theFileEQP.count > 0 && theDoc && !theDoc->AskSave(3))
        return;
    // After the entries are freed, the fields that describe the file are reset one by one, then
    // the view's own filters, selection and clone mode. Refresh comes last so that it sees only
    // the cleared state.
    theFileEQP.FreeEqps();
    theFileEQP.namesPath.Empty();
    theFileEQP.path.Empty();
    theFileEQP.modified = 0;
    theFileEQP.loaded = 0;
    theFileEQP.ToFix = 0;
    m_data.f = SEqpViewFilters();
    m_data.current = 0;
    m_cloneMode = TRUE;
    if (auto* box = dynamic_cast<wxCheckBox*>(m_list ? m_list->GetParent()->FindWindow(IDC_CLONE) : nullptr))
        box->SetValue(true);
    Refresh();
    UpdateTitle();
    InvalidateOtherViews(FALSE);
}

void ResetExtendedCostCommand()
{
    // The menu runs this from any view: the current e-file is changed whether or not the
    // equipment view shows it.
    if (!theFileEQP.HasEntries() || theFileEQP.count == 0 || !theFileEQP.CanEdit())
        return;
    if (!MsgYesNo(
            " Will reset extended cost byte to zero,     \n so units's cost will be set less than 3060 \n"
            " Are you sure you want to continue ?        \n"))
        return;
    // The cast gives null when there is no equipment view, and the file is changed all the same.
    // Only the refresh further down depends on the view being there and filled.
    auto* view = dynamic_cast<CEquipFormView*>(theEquipView);
    if (EqpResetExtendedCost(theFileEQP) > 0) {
        theFileEQP.SetModified(1);
        UpdateTitle();
    }
    if (view && view->m_filled) {
        view->FillList();
        view->ShowItem();
    }
    if (!(theSettings.Options2 & kOpt2SkipOKs))
        MsgNotice("Done !");
}

void CEquipFormView::RunEqpGlobal()
{
    // The dialog is reached through a registered function, which may be null. It works on the
    // view's data and returns how many changes it made; with 0 or less nothing is marked or
    // refilled.
    EqpGlobalChangesFn run = GetEqpGlobalChanges();
    if (!m_filled || !run || !theFileEQP.CanEdit())
        return;
    SyncCurrentItem();
    if (run(m_data) <= 0)
        return;
    MarkModifiedView();
    FillList();
    UpdateTitle();
    theFileEQP.BuildIconUseMap();
    ShowItem();
}

namespace {

// The multi filter on a copy of the view's list: OK gives the dialog's list; FALSE on cancel.
BOOL RunMultiFilter(CEqpMultiFilter& dlg, std::vector<int>& list)
{
    // The dialog edits its own copy, so the view's list stays as it was unless OK is pressed.
    dlg.m_selected = list;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    list = dlg.m_selected;
    return TRUE;
}

} // namespace

void CEquipFormView::OnCountryFilterList()
{
    if (m_filled) {
        CEqpNacFilter dlg(this);
        if (RunMultiFilter(dlg, m_data.f.countries)) {
            // OK with nothing chosen turns the list filter off; otherwise an empty list could be
            // taken for one that no item matches.
            m_data.f.countryList = !m_data.f.countries.empty();
            FillList();
            ShowItem();
        }
    }
    // The box shows whether a list filters, whatever was clicked.
    if (auto* box =
            dynamic_cast<wxCheckBox*>(m_list ? m_list->GetParent()->FindWindow(IDC_COUNTRY_LIST) : nullptr))
        box->SetValue(m_data.f.countryList && !m_data.f.countries.empty());
}

// Follows the same steps as OnCountryFilterList, with the list of classes and its own check box.
// The box is set outside the m_filled test, so a click on an empty view is undone as well.
void CEquipFormView::OnClassFilterList()
{
    if (m_filled) {
        CEqpClassFilter dlg(this);
        if (RunMultiFilter(dlg, m_data.f.classes)) {
            m_data.f.classList = !m_data.f.classes.empty();
            FillList();
            ShowItem();
        }
    }
    if (auto* box =
            dynamic_cast<wxCheckBox*>(m_list ? m_list->GetParent()->FindWindow(IDC_CLASS_LIST) : nullptr))
        box->SetValue(m_data.f.classList && !m_data.f.classes.empty());
}

void CEquipFormView::OnViewIcons()
{
    if (!m_filled || m_data.current < 0 || m_data.current >= theFileEQP.count)
        return;
    IconExpand dlg(this);
    dlg.m_name = theFileEQP.entries[m_data.current].GetIcon(m_iconSet);
    dlg.m_top = 128;
    dlg.m_left = 18;
    dlg.DoModal();
    // The dialog is modal; once it closes, the focus goes back to the list so that the keyboard
    // works there again.
    m_list->SetFocus();
}

void CEquipFormView::OnEditFronts()
{
    if (!m_filled || g_frontsWnd || m_data.current < 0 || m_data.current >= theFileEQP.count)
        return;
    if (!EditorLinks().openFrontsWindow)
        return;
    // The window calls this after it has stored its changes. It holds a pointer to this view, so
    // the window must not go on working once the view is gone; OnActivateView closes it when the
    // view is left.
    auto afterStore = [this] {
        MarkModifiedView();
        FillList();
        ShowItem();
    };
    // The address of g_frontsWnd is passed so that the window can clear it when it closes by
    // itself. Until then the pointer blocks a second window.
    if (!EditorLinks().openFrontsWindow(wxGetTopLevelParent(this), m_data.current, afterStore, &g_frontsWnd)) {
        g_frontsWnd = nullptr;
        return;
    }
    theFrontsWindow = g_frontsWnd;
}

void CEquipFormView::CloseFrontsWindow()
{
    if (!g_frontsWnd)
        return;
    wxWindow* dlg = g_frontsWnd;
    // Cleared first: the window is deleted later, and its destructor then finds nothing to clear.
    g_frontsWnd = nullptr;
    // The shared pointer is cleared only if it still names this window.
    if (theFrontsWindow == dlg)
        theFrontsWindow = nullptr;
    if (EditorLinks().closeFrontsWindow)
        EditorLinks().closeFrontsWindow(dlg);
    else
        dlg->Destroy();
}

void CEquipFormView::OnActivateView(BOOL activate)
{
    if (!activate) {
        CloseFrontsWindow();
        return;
    }
    // A view filled before shows again: the status panes still hold the view left. Entered from
    // the units or map settings view with a unit chosen, it starts on that unit's item with its
    // country and class as filters, as a first filling does; the other filters stay.
    if (m_filled && theFileEQP.HasEntries() && theFileEQP.count > 0) {
        // A view that does not exist counts as having no unit chosen, passed as 0. A result above
        // 0 is the unit to start on.
        const int unit = EqpReplacementUnit(thePrevViewKind, theUnitsView ? theUnitsView->m_selectedUnit : 0,
                                            theMapView ? theMapView->m_selectedUnit : 0);
        theStatusText1.Set("");
        if (unit > 0) {
            theStatusText0.SetStr(StartOnUnit(m_data, unit));
            // StartOnUnit has changed the filters in m_data, so the controls are written before
            // the list is filled. Otherwise a later ReadFilters would bring the old values back.
            WriteFilters();
            FillList();
            ShowItem();
        } else {
            theStatusText0.SetStr(ReplaceUnitStatus(unit));
        }
    }
}

// Keeps the open fronts window on the view's current item; without a window it does nothing.
void CEquipFormView::FollowFrontsWindow()
{
    if (g_frontsWnd && m_data.current >= 0 && EditorLinks().showFrontsItem)
        EditorLinks().showFrontsItem(g_frontsWnd, m_data.current);
}

void CEquipFormView::OnFilterFrontsFactions()
{
    EqpFrontsDialogFn dlg = GetEqpFrontsDialog();
    if (!m_filled || !dlg || m_data.current < 0 || m_data.current >= theFileEQP.count)
        return;
    // Takes over what the controls show now, so that the WriteFilters below does not overwrite
    // something just typed. If they cannot be read, the command stops.
    if (!ReadFilters())
        return;
    // The dialog changes these local copies, so cancelling leaves the filters as they were.
    uint32_t fronts = m_data.f.fronts;
    uint32_t factions = m_data.f.factions;
    // In the filter 0 means no country and the countries start at 1, while the dialog takes them
    // from 0: a filter of 5 is passed as 4, and both 0 and 1 are passed as 0.
    const int country = m_data.f.country > 0 ? m_data.f.country - 1 : 0;
    if (!dlg(3, &theFileEQP, m_data.current, country, fronts, factions))
        return;
    if (fronts == m_data.f.fronts && factions == m_data.f.factions)
        return;
    m_data.f.fronts = fronts;
    m_data.f.factions = factions;
    WriteFilters();
    FillList();
    // The refilled list may be empty, and then there is no row to select.
    if (!m_data.lines.empty())
        m_data.SelectRow(m_data.row);
    ShowItem();
}
