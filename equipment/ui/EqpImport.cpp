/*
 * Copies items from another equipment file into the current one by way of a list of actions. Panel
 * 1 shows the chosen source file and panel 2 the current file, each with its own filters; the
 * buttons turn selected rows into actions, and OnOK has m_import execute them. The comparison is
 * the exception: it can change the current file at once, which m_currentUpdated remembers.
 * Filters, lists and actions live in m_import, and the list boxes mirror its vectors row by row.
 * RunEqpImport prepares the current file, runs the dialog and reports what changed.
 */
#include "equipment/ui/EqpImport.h"
#include "platform/ui/FormBinding.h"

#include "core/AppServices.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/GameTexts.h"
#include "equipment/EqpViewData.h"
#include "equipment/ui/CDlgEqp.h"
#include "equipment/ui/DlgEqpDual.h"
#include "platform/ui/WxText.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using plat::Choice;


namespace {

// Shows the lines in vector order, so a row number is also an index into the vector. The previous
// selection is lost and the first row is selected. That raises no list event, so callers that need
// the icons to follow call ShowIcons themselves.
void FillList(wxListBox* list, const std::vector<SEqpLine>& lines)
{
    list->Clear();
    wxArrayString items;
    for (const SEqpLine& l : lines)
        items.Add(plat::ToWx(l.text));
    list->Append(items);
    if (!lines.empty())
        list->SetSelection(0);
}

} // namespace

EqpImport::EqpImport(EFile& current, wxWindow* parent)
    : plat::CDialog(IDD, parent, "Import from external E-File"), m_import(current)
{
}

wxListBox* EqpImport::List(int id) const
{
    return dynamic_cast<wxListBox*>(FindWindow(id));
}

// Creates both panels, the action list and the buttons, then connects the events. The choices are
// still empty here: OnInitDialog fills those of the current file, and the source countries wait
// until a source is loaded.
void EqpImport::BuildControls()
{
    auto label = [this](const char* text) { return new wxStaticText(this, wxID_ANY, text); };
    // The tip is optional; a button created without one gets no tooltip.
    auto button = [this](int id, const char* text, const char* tip = nullptr) {
        auto* b = new wxButton(this, id, text);
        if (tip)
            b->SetToolTip(tip);
        return b;
    };
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* panels = new wxBoxSizer(wxHORIZONTAL);

    // Panel 1: the source.
    auto* src = new wxStaticBoxSizer(wxVERTICAL, this, "1.- Source E-File to import from");
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    // Read-only, so the path can't be typed and changes only when OnBrowse has loaded a file.
    auto* path =
        new wxTextCtrl(this, IDC_SOURCE_PATH, "", wxDefaultPosition, wxSize(FromDIP(300), -1), wxTE_READONLY);
    path->SetToolTip("Equipment file to import from");
    pathRow->Add(path, 1, wxRIGHT, 4);
    pathRow->Add(button(IDC_BROWSE, "...", "Pick E-File to import from"), 0, wxRIGHT, 4);
    pathRow->Add(CreateResourceButton(this, IDC_GUI, "IDB_GUI",
                                      "Let you browse and load a proper GUI for this E-File"));
    src->Add(pathRow, 0, wxEXPAND | wxBOTTOM, 4);
    auto* srcFilters = new wxBoxSizer(wxHORIZONTAL);
    srcFilters->Add(new wxChoice(this, IDC_SOURCE_COUNTRY), 0, wxRIGHT, 4);
    srcFilters->Add(new wxChoice(this, IDC_SOURCE_CLASS), 0, wxRIGHT, 4);
    srcFilters->Add(label("Sort"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    srcFilters->Add(new wxChoice(this, IDC_SOURCE_SORT));
    src->Add(srcFilters, 0, wxBOTTOM, 4);
    auto* srcButtons = new wxBoxSizer(wxHORIZONTAL);
    srcButtons->Add(button(IDC_CLEAR_FILTER, "Clear &Filter #1"), 0, wxRIGHT, 4);
    srcButtons->Add(button(IDC_FILTER_FROM_ITEM, "><", "Set filter from current country/type unit"), 0,
                    wxRIGHT, 4);
    srcButtons->Add(button(IDC_FILTER_1_FROM_2, "Set Filter 1 == Filter 2",
                           "Set filter in source efile (panel #1) to be the same than filter in panel #2"));
    src->Add(srcButtons, 0, wxBOTTOM, 4);
    // Several source rows can be selected at once, so this list is read through GetSelections in
    // SelectedSourceRows. The current list takes one row, as a replacement or comparison needs a
    // single target.
    auto* srcList =
        new wxListBox(this, IDC_SOURCE_LIST, wxDefaultPosition, wxSize(FromDIP(380), FromDIP(220)), 0,
                      nullptr, wxLB_EXTENDED | wxLB_HSCROLL);
    srcList->SetToolTip(
        "Select items to Add / Replace on current E-File, then click on buttons below to define action");
    src->Add(srcList, 1, wxEXPAND);
    auto* srcFoot = new wxBoxSizer(wxHORIZONTAL);
    srcFoot->Add(new wxStaticText(this, IDC_SOURCE_COUNT, "", wxDefaultPosition, wxSize(FromDIP(120), -1)), 0,
                 wxRIGHT, 4);
    srcFoot->Add(label("Set Country to"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    auto* setCountry = new wxChoice(this, IDC_SET_COUNTRY);
    setCountry->SetToolTip("Set imported unit's county to this value, regarding the original one");
    srcFoot->Add(setCountry);
    src->Add(srcFoot, 0, wxTOP, 4);
    auto* srcIcon = new wxBoxSizer(wxHORIZONTAL);
    // Both icon boxes are child windows that the dialog deletes; the members are only for reaching
    // them from ShowIcons.
    m_sourceIcon = new CEqpIconBox(this, IDC_SOURCE_ICON);
    srcIcon->Add(m_sourceIcon, 0, wxRIGHT, 4);
    srcIcon->Add(
        new wxStaticText(this, IDC_SOURCE_ICON_NAME, "", wxDefaultPosition, wxSize(FromDIP(80), -1)));
    src->Add(srcIcon, 0, wxTOP, 4);
    panels->Add(src, 1, wxEXPAND | wxRIGHT, 6);

    // Panel 2: the current file.
    auto* cur = new wxStaticBoxSizer(wxVERTICAL, this, "2.- Current E-File loaded");
    auto* curFilters = new wxBoxSizer(wxHORIZONTAL);
    curFilters->Add(new wxChoice(this, IDC_CURRENT_COUNTRY), 0, wxRIGHT, 4);
    curFilters->Add(new wxChoice(this, IDC_CURRENT_CLASS), 0, wxRIGHT, 4);
    curFilters->Add(label("Sort"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    curFilters->Add(new wxChoice(this, IDC_CURRENT_SORT));
    cur->Add(curFilters, 0, wxBOTTOM, 4);
    cur->Add(button(IDC_FILTER_2_FROM_1, "Set Filter 2 == Filter 1",
                    "Set filter in panel #2 to be the same than filter in source efile (panel #1)"),
             0, wxBOTTOM, 4);
    cur->Add(new wxListBox(this, IDC_CURRENT_LIST, wxDefaultPosition, wxSize(FromDIP(380), FromDIP(220)), 0,
                           nullptr, wxLB_SINGLE | wxLB_HSCROLL),
             1, wxEXPAND);
    auto* curIcon = new wxBoxSizer(wxHORIZONTAL);
    m_currentIcon = new CEqpIconBox(this, IDC_CURRENT_ICON);
    curIcon->Add(m_currentIcon, 0, wxRIGHT, 4);
    curIcon->Add(
        new wxStaticText(this, IDC_CURRENT_ICON_NAME, "", wxDefaultPosition, wxSize(FromDIP(80), -1)));
    cur->Add(curIcon, 0, wxTOP, 4);
    panels->Add(cur, 1, wxEXPAND);
    top->Add(panels, 1, wxEXPAND | wxALL, 6);

    // The actions.
    auto* actionRow = new wxBoxSizer(wxHORIZONTAL);
    auto* commands = new wxBoxSizer(wxVERTICAL);
    commands->Add(button(IDC_COMPARE, "&Compare\nData (1 y 2)"), 0, wxEXPAND | wxBOTTOM, 4);
    commands->Add(button(IDC_APPEND, "Append as new items", "Selected items will be added as new items"), 0,
                  wxEXPAND | wxBOTTOM, 4);
    commands->Add(button(IDC_REPLACE, "Replace from current selected",
                         "Selected item will replace the item highlighted on upper-right window"),
                  0, wxEXPAND | wxBOTTOM, 4);
    commands->Add(
        button(IDC_MERGE, "Update items\nReplace / Append",
               "Merge selected items by unit's slot number, overwriting items in dest efile using same "
               "slots, and appending new slots if needed"),
        0, wxEXPAND);
    actionRow->Add(commands, 0, wxRIGHT, 6);
    auto* actions = new wxBoxSizer(wxVERTICAL);
    actions->Add(new wxListBox(this, IDC_ACTIONS, wxDefaultPosition, wxSize(FromDIP(560), FromDIP(140)), 0,
                               nullptr, wxLB_SINGLE | wxLB_HSCROLL),
                 1, wxEXPAND);
    auto* actionFoot = new wxBoxSizer(wxHORIZONTAL);
    actionFoot->Add(new wxStaticText(this, IDC_TOTAL, "", wxDefaultPosition, wxSize(FromDIP(200), -1)), 1,
                    wxALIGN_CENTER_VERTICAL);
    actionFoot->Add(button(IDC_REMOVE, "&Remove Item"), 0, wxRIGHT, 4);
    actionFoot->Add(button(IDC_CLEAR_ALL, "&Clear All Items"));
    actions->Add(actionFoot, 0, wxEXPAND | wxTOP, 4);
    actionRow->Add(actions, 1, wxEXPAND);
    top->Add(actionRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(button(IDOK, "OK, Import"), 0, wxRIGHT, 6);
    buttons->Add(button(IDCANCEL, "Cancel"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    // The changed filter has to be in m_import before FillSource uses it. The current file's
    // choices have their own handler below, so changing one panel keeps the other panel's
    // selection.
    for (int id : {IDC_SOURCE_COUNTRY, IDC_SOURCE_CLASS, IDC_SOURCE_SORT})
        Bind(
            wxEVT_CHOICE,
            [this](wxCommandEvent&) {
                UpdateData(TRUE);
                FillSource();
            },
            id);
    for (int id : {IDC_CURRENT_COUNTRY, IDC_CURRENT_CLASS, IDC_CURRENT_SORT})
        Bind(
            wxEVT_CHOICE,
            [this](wxCommandEvent&) {
                UpdateData(TRUE);
                FillCurrent();
            },
            id);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSetCountry(); }, IDC_SET_COUNTRY);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, IDC_BROWSE);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // Needs a loaded source. When new texts are loaded the country and class names may
            // differ, so the choices are rebuilt before the list.
            if (m_import.source.entries && m_import.LoadSourceTexts()) {
                FillSourceCombos();
                FillSource();
            }
        },
        IDC_GUI);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // Row 0 is the "no filter" entry in both choices. The controls needn't be read first,
            // because a change in a source choice has already been stored by its own event.
            m_import.classFilter1 = m_import.countryFilter1 = 0;
            UpdateData(FALSE);
            FillSource();
        },
        IDC_CLEAR_FILTER);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            std::vector<int> rows = SelectedSourceRows();
            if (rows.empty() || !m_import.source.entries)
                return;
            // The first selected row decides. Countries are shifted by one because row 0 is "No
            // Filter": an item of country 7 selects row 8. The class number is used as the row
            // without a shift.
            const SEqp& e = m_import.source.entries[m_import.sourceList[static_cast<size_t>(rows[0])].code];
            m_import.countryFilter1 = e.Country + 1;
            m_import.classFilter1 = e.Class;
            UpdateData(FALSE);
            FillSource();
        },
        IDC_FILTER_FROM_ITEM);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            UpdateData(TRUE);
            // Copies row numbers, so row 8 in panel 2 becomes row 8 in panel 1; a negative value
            // would become 0, no filter. The choices are read first to get what is on screen, and
            // written back before the list is refilled.
            m_import.countryFilter1 = std::max(m_import.countryFilter2, 0);
            m_import.classFilter1 = std::max(m_import.classFilter2, 0);
            UpdateData(FALSE);
            FillSource();
        },
        IDC_FILTER_1_FROM_2);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            UpdateData(TRUE);
            // The same copy in the other direction; only the current list is refilled, since the
            // source filter hasn't changed.
            m_import.countryFilter2 = std::max(m_import.countryFilter1, 0);
            m_import.classFilter2 = std::max(m_import.classFilter1, 0);
            UpdateData(FALSE);
            FillCurrent();
        },
        IDC_FILTER_2_FROM_1);
    // Selecting in either list refreshes both icons, which is harmless as ShowIcons reads both
    // selections afresh.
    for (int id : {IDC_SOURCE_LIST, IDC_CURRENT_LIST})
        Bind(
            wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowIcons(); }, id);
    Bind(
        wxEVT_LISTBOX_DCLICK,
        [this](wxCommandEvent&) {
            std::vector<int> rows = SelectedSourceRows();
            if (!rows.empty())
                m_import.source.ShowEqpDialog(m_import.sourceList[static_cast<size_t>(rows[0])].code, TRUE);
        },
        IDC_SOURCE_LIST);
    Bind(
        wxEVT_LISTBOX_DCLICK,
        [this](wxCommandEvent&) {
            const int row = List(IDC_CURRENT_LIST)->GetSelection();
            if (row >= 0 && row < static_cast<int>(m_import.currentList.size()))
                ShowEqpDialog(m_import.current, m_import.currentList[static_cast<size_t>(row)].code, FALSE);
        },
        IDC_CURRENT_LIST);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            std::vector<int> rows = SelectedSourceRows();
            const int row = List(IDC_CURRENT_LIST)->GetSelection();
            // A comparison needs one item from each file, so it doesn't start without a selection
            // on both sides. With several source rows the first is used.
            if (rows.empty() || row < 0 || row >= static_cast<int>(m_import.currentList.size()))
                return;
            int result =
                ShowEqpDual(&m_import.source, m_import.sourceList[static_cast<size_t>(rows[0])].code,
                            &m_import.current, m_import.currentList[static_cast<size_t>(row)].code, 2);
            // Of the results with bit 2 set, exactly 3 is left out: 2 and 6 count as a change to
            // the current file, while 0, 1 and 3 do not.
            if (result != 3 && (result & 2)) {
                m_import.current.SetModified(TRUE);
                // This change doesn't wait for "OK, Import". The flag lets RunEqpImport report it
                // even when the dialog is then cancelled.
                m_currentUpdated = true;
                // The item's line shows what was copied (its name, class, cost).
                FillCurrent();
                // FillCurrent has just moved the selection to the first row, so the compared row
                // is selected again.
                List(IDC_CURRENT_LIST)->SetSelection(row);
                if (IDocHost* doc = GetDocHost())
                    doc->UpdateTitle();
            }
        },
        IDC_COMPARE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAppend(); }, IDC_APPEND);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnReplace(0); }, IDC_REPLACE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnReplace(1); }, IDC_MERGE);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // The row is -1 when no action is selected. Which line is selected afterwards is
            // decided by m_import.selectedAction in FillActions.
            m_import.RemoveAction(List(IDC_ACTIONS)->GetSelection());
            FillActions();
        },
        IDC_REMOVE);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            m_import.ClearActions();
            FillActions();
        },
        IDC_CLEAR_ALL);
}

BOOL EqpImport::OnInitDialog()
{
    EFile& cur = m_import.current;
    // A file without entries gives an empty name in the title instead of reading entry 0.
    CString entry0 = cur.count > 0 && cur.entries ? CString(cur.entries[0].Denomination) : CString();
    SetTitle(plat::ToWx(FormatStr("Importing to: %s [%s]", cur.path.GetString(), entry0.GetString())));
    ChoiceList country(Choice(this, IDC_CURRENT_COUNTRY));
    cur.FillCountryCombo(&country, "No Filter");
    ChoiceList setCountry(Choice(this, IDC_SET_COUNTRY));
    cur.FillCountryCombo(&setCountry, "No replacement");
    ChoiceList cls(Choice(this, IDC_CURRENT_CLASS));
    cur.FillClassCombo(&cls, "No class filter", 1);
    // No source is loaded yet, so its class choice borrows the current file's names;
    // FillSourceCombos replaces them later.
    ChoiceList srcCls(Choice(this, IDC_SOURCE_CLASS));
    cur.FillClassCombo(&srcCls, "No class filter", 1);
    for (int id : {IDC_SOURCE_SORT, IDC_CURRENT_SORT})
        for (const char* mode : CEqpImport::kDisplayModes)
            Choice(this, id)->Append(mode);
    // This choice isn't part of DoDataExchange, so its first row, "No replacement", has to be
    // selected by hand.
    Choice(this, IDC_SET_COUNTRY)->SetSelection(0);
    // Must follow the filling of the choices. It puts the view's class and country, set by
    // RunEqpImport before the dialog opened, into panel 2.
    UpdateData(FALSE);
    m_import.Start();
    FillCurrent();
    FillActions();
    return TRUE;
}

void EqpImport::DoDataExchange(plat::CDataExchange* pDX)
{
    CEqpImport& x = m_import;
    // Missing selections are saved as 0. On loading, a value below 0 or past the last row shows
    // row 0, so a view filter of -1 appears as no filter. A choice without rows is skipped, which
    // is the state of the source countries until a file is loaded.
    auto choice = [this, pDX](int id, int& value) {
        wxChoice* c = Choice(this, id);
        if (!c)
            return;
        if (pDX->m_bSaveAndValidate)
            value = c->GetSelection() < 0 ? 0 : c->GetSelection();
        else if (c->GetCount() > 0)
            c->SetSelection(value >= 0 && value < static_cast<int>(c->GetCount()) ? value : 0);
    };
    choice(IDC_SOURCE_CLASS, x.classFilter1);
    choice(IDC_SOURCE_COUNTRY, x.countryFilter1);
    choice(IDC_CURRENT_CLASS, x.classFilter2);
    choice(IDC_CURRENT_COUNTRY, x.countryFilter2);
    choice(IDC_SOURCE_SORT, x.displayMode1);
    choice(IDC_CURRENT_SORT, x.displayMode2);
    plat::DDX_Text(pDX, IDC_SOURCE_PATH, x.sourcePath);
}

void EqpImport::FillSourceCombos()
{
    // Uses the source's own country and class names if its texts were loaded, otherwise those of
    // the current file.
    EFile& texts = m_import.sourceTexts ? m_import.source : m_import.current;
    ChoiceList country(Choice(this, IDC_SOURCE_COUNTRY));
    texts.FillCountryCombo(&country, "No Filter");
    ChoiceList cls(Choice(this, IDC_SOURCE_CLASS));
    texts.FillClassCombo(&cls, "No class filter", 1);
    // Refilled choices need their selection set again from m_import. This rewrites the other
    // exchanged controls too, so their values must already have been read.
    UpdateData(FALSE);
}

// Rebuilds m_import.sourceList first, then the box and the count from it. ShowIcons comes last
// because it reads the new selection.
void EqpImport::FillSource()
{
    m_import.FillSourceList();
    FillList(List(IDC_SOURCE_LIST), m_import.sourceList);
    SetCtrlText(this, IDC_SOURCE_COUNT, m_import.SourceCountText());
    ShowIcons();
}

void EqpImport::FillCurrent()
{
    m_import.FillCurrentList();
    FillList(List(IDC_CURRENT_LIST), m_import.currentList);
    ShowIcons();
}

void EqpImport::FillActions()
{
    wxListBox* list = List(IDC_ACTIONS);
    list->Clear();
    wxArrayString items;
    for (const auto& a : m_import.actions)
        items.Add(plat::ToWx(a.text));
    list->Append(items);
    // m_import decides which action is highlighted after a change; an index outside the list
    // leaves none selected.
    if (m_import.selectedAction >= 0 && m_import.selectedAction < static_cast<int>(m_import.actions.size()))
        list->SetSelection(m_import.selectedAction);
    SetCtrlText(this, IDC_TOTAL, m_import.TotalText());
}

// Returns the selected rows that also exist in sourceList, so callers can index with them
// unchecked once they know the result isn't empty. It is empty when nothing is selected or no
// source is loaded.
std::vector<int> EqpImport::SelectedSourceRows() const
{
    wxArrayInt rows;
    List(IDC_SOURCE_LIST)->GetSelections(rows);
    std::vector<int> out;
    for (int r : rows)
        if (r >= 0 && r < static_cast<int>(m_import.sourceList.size()))
            out.push_back(r);
    return out;
}

void EqpImport::ShowIcons()
{
    auto show = [this](CEqpIconBox* box, int nameId, EFile& f, const std::vector<SEqpLine>& lines, int row) {
        // The row is tested before it indexes the lines, and the file before its record is
        // fetched. If either fails, the icon and its name are blanked so that nothing of an
        // earlier item remains.
        if (!f.entries || f.count == 0 || row < 0 || row >= static_cast<int>(lines.size())) {
            box->SetEmpty();
            SetCtrlText(this, nameId, CString());
            return;
        }
        const SEqp& e = *f.GetEqpAt(lines[static_cast<size_t>(row)].code);
        box->SetIcon(e.GetIcon(0), e.Country, 0);
        SetCtrlText(this, nameId, e.GetIcon(0));
    };
    std::vector<int> rows = SelectedSourceRows();
    // Of several selected source rows the first is shown; -1 takes the blank path in the lambda.
    show(m_sourceIcon, IDC_SOURCE_ICON_NAME, m_import.source, m_import.sourceList,
         rows.empty() ? -1 : rows[0]);
    show(m_currentIcon, IDC_CURRENT_ICON_NAME, m_import.current, m_import.currentList,
         List(IDC_CURRENT_LIST)->GetSelection());
}

// Loads another source. Cancelling the file prompt changes nothing. After a successful load the
// path is shown, then the choices are rebuilt before the list, whose filters they display. The
// action list is refreshed as well, so that it matches what m_import holds after the change of
// source.
void EqpImport::OnBrowse()
{
    UpdateData(TRUE);
    CString chosen = m_import.source.AskEFilePath(TRUE, m_import.sourcePath, "Select EQP file to merge");
    if (chosen.IsEmpty())
        return;
    // The box names the new file only once it is loaded: a failed load keeps the old source.
    if (!m_import.ChooseSource(chosen))
        return;
    UpdateData(FALSE);
    FillSourceCombos();
    FillSource();
    FillActions();
}

// Row 0 means "No replacement", and a missing selection is treated the same way. The selected rows
// are read before the list is refilled, because FillList leaves just the first row selected.
void EqpImport::OnSetCountry()
{
    const int index = Choice(this, IDC_SET_COUNTRY)->GetSelection();
    m_import.SetCountry(SelectedSourceRows(), index < 0 ? 0 : index);
    FillList(List(IDC_SOURCE_LIST), m_import.sourceList);
}

// Turns the selected source rows into actions and shows the updated list. Nothing selected passes
// an empty vector.
void EqpImport::OnAppend()
{
    m_import.AppendActions(SelectedSourceRows());
    FillActions();
}

// Serves two buttons: rule 0 comes from "Replace from current selected" and rule 1 from "Update
// items". The row of the current list is passed along in both cases and is -1 when nothing is
// selected there.
void EqpImport::OnReplace(int rule)
{
    m_import.ReplaceActions(SelectedSourceRows(), List(IDC_CURRENT_LIST)->GetSelection(), rule);
    FillActions();
}

// Reads the controls before executing, so the actions run with the values on screen. Ending with
// IDOK is what makes RunEqpImport return Imported.
void EqpImport::OnOK()
{
    UpdateData(TRUE);
    m_import.Execute();
    EndDialog(IDOK);
}

EImportEnd RunEqpImport(int viewClass, int viewCountry)
{
    EFile* f = CurrentEFile();
    if (!f)
        return EImportEnd::Nothing;
    // An empty current file is first given an entry 0, which the switches below read and the
    // dialog's title shows.
    if (f->IsEmpty()) {
        f->CreateNew(FormatStr("New EQP created on %s", TodayText().GetString()));
        f->modified = 1;
        // The imported items' dates are carried to the new file's base year (1900: its
        // description names none), never to the one of the file shown before.
        ApplyEntryZeroSwitches(f->entries[0].Denomination);
    }
    EqpImport dlg(*f);
    // Set before DoModal because the first exchange in OnInitDialog displays them and FillCurrent
    // filters by them.
    dlg.m_import.classFilter2 = viewClass;
    dlg.m_import.countryFilter2 = viewCountry;
    const BOOL ok = dlg.DoModal() == IDOK;
    // The source's texts end with the dialog; lookups name countries from the current file again.
    LookupTexts = CurrentTexts;
    // OK takes precedence: an import that also copied values in the comparison is reported as
    // Imported. After Cancel, such a copy gives ItemsUpdated, and without one the result is
    // Nothing.
    return ok ? EImportEnd::Imported : dlg.m_currentUpdated ? EImportEnd::ItemsUpdated : EImportEnd::Nothing;
}
