/*
 * Lets the user pick items from the current equipment file and write them to a new one. The window
 * holds no data of its own: m_export keeps the filters, both lists and the options, and
 * DoDataExchange copies between it and the controls. Handlers that depend on typed or chosen
 * values read the controls first, let m_export do the work, then refill the list concerned. List
 * rows are used directly as indexes into m_export's vectors, so a list must be refilled whenever
 * its vector changes. RunEqpExport sets the starting filters before the dialog opens, and OnOK
 * writes the file.
 */
#include "equipment/ui/EqpExport.h"
#include "platform/ui/FormBinding.h"

#include "app/AppGlobals.h"
#include "app/FileSelect.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/GameTexts.h"
#include "data/SUnitFilter.h"
#include "equipment/EqpFilters.h"
#include "equipment/EqpShown.h"
#include "equipment/ui/CDlgEqp.h"
#include "platform/base/UiHost.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using plat::Choice;


namespace {

// "Trans: " with the ways the item can be carried.
CString TransportText(const SEqp& e)
{
    // Each part brings its own trailing space. An item that isn't ground transportable but has
    // kTrAir and kTrNaval gives "Trans: ATP NTP ".
    CString t = "Trans: ";
    if (e.IsGroundTransportable())
        t += "GTP ";
    if (e.TransportFlags & kTrAir) {
        t += "ATP";
        // The airborne flag counts only together with kTrAir, where it turns "ATP " into "ATP-P ";
        // on its own it adds nothing.
        if (e.TransportFlags & kTrAirborne)
            t += "-P";
        t += " ";
    }
    if (e.TransportFlags & kTrNaval)
        t += "NTP ";
    if (e.TransportFlags & kTrRail)
        t += "RTP ";
    if (e.TransportFlags & kTrHelo)
        t += "HTP ";
    return t;
}

} // namespace

EqpExport::EqpExport(EFile& efile, CGame* game, int kind, wxWindow* parent)
    : plat::CDialog(IDD, parent, "Create new Equipment file (Export)"), m_export(efile, game, kind)
{
}

wxListBox* EqpExport::SourceList() const
{
    return dynamic_cast<wxListBox*>(FindWindow(IDC_SOURCE_LIST));
}

wxListBox* EqpExport::ExportList() const
{
    return dynamic_cast<wxListBox*>(FindWindow(IDC_EXPORT_LIST));
}

// Creates the controls without their data and connects their events. The choices and lists are
// filled later by OnInitDialog, which needs the controls to exist already.
void EqpExport::BuildControls()
{
    auto label = [this](const char* text) { return new wxStaticText(this, wxID_ANY, text); };
    auto button = [this](int id, const char* text) { return new wxButton(this, id, text); };
    auto* top = new wxBoxSizer(wxVERTICAL);

    // The new file: its first entry and its name.
    auto* names = new wxFlexGridSizer(3, 4, 6);
    names->AddGrowableCol(1);
    names->Add(label("Item0  Name"), 0, wxALIGN_CENTER_VERTICAL);
    names->Add(new wxTextCtrl(this, IDC_DESCRIPTION), 1, wxEXPAND);
    names->AddSpacer(0);
    names->Add(label("FileName"), 0, wxALIGN_CENTER_VERTICAL);
    names->Add(new wxTextCtrl(this, IDC_PATH), 1, wxEXPAND);
    names->Add(button(IDC_BROWSE, "..."));
    top->Add(names, 0, wxEXPAND | wxALL, 6);

    // Filters.
    auto* filters = new wxFlexGridSizer(6, 4, 6);
    filters->Add(label("Class"), 0, wxALIGN_CENTER_VERTICAL);
    filters->Add(new wxChoice(this, IDC_CLASS));
    filters->Add(label("Country"), 0, wxALIGN_CENTER_VERTICAL);
    filters->Add(new wxChoice(this, IDC_COUNTRY));
    filters->Add(label("Movement"), 0, wxALIGN_CENTER_VERTICAL);
    filters->Add(new wxChoice(this, IDC_MOVEMENT));
    filters->Add(label("Side"), 0, wxALIGN_CENTER_VERTICAL);
    filters->Add(new wxChoice(this, IDC_SIDE));
    filters->Add(label("Player"), 0, wxALIGN_CENTER_VERTICAL);
    filters->Add(new wxChoice(this, IDC_PLAYER));
    filters->Add(label("Sort"), 0, wxALIGN_CENTER_VERTICAL);
    filters->Add(new wxChoice(this, IDC_SORT));
    filters->Add(label("Valid  >= "), 0, wxALIGN_CENTER_VERTICAL);
    filters->Add(new wxTextCtrl(this, IDC_VALID, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER));
    filters->Add(label("End <= "), 0, wxALIGN_CENTER_VERTICAL);
    filters->Add(new wxTextCtrl(this, IDC_END, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER));
    filters->Add(button(IDC_BY_NAME, "by Name"));
    filters->Add(button(IDC_CLEAR_FILTER, "Clear Filter"));
    top->Add(filters, 0, wxALL, 6);

    // Source list, item panel, the add buttons and the export list side by side.
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxListBox(this, IDC_SOURCE_LIST, wxDefaultPosition, wxSize(FromDIP(380), FromDIP(240)), 0,
                            nullptr, wxLB_EXTENDED | wxLB_HSCROLL),
              1, wxEXPAND);
    left->Add(new wxStaticText(this, IDC_SOURCE_COUNT, ""), 0, wxTOP, 4);
    lists->Add(left, 1, wxEXPAND | wxRIGHT, 6);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->Add(button(IDC_ADD_FILTER, "Add items\nin FILTER\nto export list"), 0, wxEXPAND | wxBOTTOM, 6);
    middle->Add(button(IDC_ADD_SELECTED, "Add items\nSELECTED\n to export list "), 0, wxEXPAND | wxBOTTOM, 6);
    middle->Add(button(IDC_LOAD, "Load..."), 0, wxEXPAND | wxBOTTOM, 6);
    middle->Add(button(IDC_REMOVE, "&Remove Item"), 0, wxEXPAND | wxBOTTOM, 6);
    middle->Add(button(IDC_CLEAR_ALL, "&Clear All Items"), 0, wxEXPAND);
    lists->Add(middle, 0, wxRIGHT, 6);
    auto* right = new wxBoxSizer(wxVERTICAL);
    // Single selection here, unlike the source list, is what allows OnRemove to ask for the row
    // with GetSelection.
    right->Add(new wxListBox(this, IDC_EXPORT_LIST, wxDefaultPosition, wxSize(FromDIP(380), FromDIP(240)), 0,
                             nullptr, wxLB_SINGLE | wxLB_HSCROLL),
               1, wxEXPAND);
    right->Add(new wxStaticText(this, IDC_EXPORT_COUNT, ""), 0, wxTOP, 4);
    lists->Add(right, 1, wxEXPAND);
    top->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);

    // The item panel of the selected source line.
    auto* panel = new wxBoxSizer(wxHORIZONTAL);
    panel->Add(m_stats.Build(this, false), 0, wxRIGHT, 8);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    for (int id :
         {IDC_ICON, IDC_VALIDITY, IDC_CLASS_TARGET, IDC_MOVE_TEXT, IDC_TRANSPORTS, IDC_HANGARS, IDC_SPECIALS})
        texts->Add(new wxStaticText(this, id, "", wxDefaultPosition, wxSize(FromDIP(260), -1)), 0, wxBOTTOM,
                   2);
    panel->Add(texts, 1, wxRIGHT, 8);
    // The dialog is the parent window and deletes the icon box with itself, so m_icon must not be
    // deleted separately.
    m_icon = new CEqpIconBox(this, IDC_ICON_BOX);
    panel->Add(m_icon);
    top->Add(panel, 0, wxALL, 6);

    // Code rule, log and units.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "");
    auto* rules = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts a new group and the two radio buttons that follow join it, so picking one
    // rule releases the others. Another radio button created between them would become part of the
    // same group.
    rules->Add(
        new wxRadioButton(this, IDC_RULE_KEEP, "Keep current", wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
        0, wxRIGHT, 8);
    rules->Add(new wxRadioButton(this, IDC_RULE_ORDER, "Set Equip.Code same as  Order"), 0, wxRIGHT, 8);
    rules->Add(new wxRadioButton(this, IDC_RULE_FROM, "Set Equip.Code from:"), 0, wxRIGHT, 4);
    rules->Add(new wxTextCtrl(this, IDC_FIRST_CODE, "0"));
    box->Add(rules, 0, wxBOTTOM, 4);
    auto* logRow = new wxBoxSizer(wxHORIZONTAL);
    logRow->Add(new wxCheckBox(this, IDC_LOG, "LOG to file"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    logRow->Add(new wxTextCtrl(this, IDC_LOG_PATH), 1, wxEXPAND);
    box->Add(logRow, 0, wxEXPAND | wxBOTTOM, 4);
    box->Add(new wxCheckBox(this, IDC_UNITS, "Set SCN Unit's codes  to match new E-File codes"));
    top->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(button(IDOK, "OK, Export"), 0, wxRIGHT, 6);
    buttons->Add(button(IDCANCEL, "Cancel"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    // The controls must be read before the list is refilled, otherwise m_export would filter with
    // the previous choice. The exchange covers the whole dialog, so text typed elsewhere is taken
    // over as well.
    for (int id : {IDC_CLASS, IDC_COUNTRY, IDC_MOVEMENT, IDC_SORT, IDC_SIDE, IDC_PLAYER})
        Bind(
            wxEVT_CHOICE,
            [this](wxCommandEvent&) {
                UpdateData(TRUE);
                FillSource();
            },
            id);
    for (int id : {IDC_VALID, IDC_END}) {
        // Runs when a date box loses the focus or Enter is pressed in it. The typed date is read,
        // normalized in m_export and written back, so the box shows the form the filter really
        // uses before the list is rebuilt. The handlers copy this lambda because it goes out of
        // scope at the end of the loop pass.
        auto leave = [this]() {
            UpdateData(TRUE);
            m_export.NormalizeDates();
            UpdateData(FALSE);
            FillSource();
        };
        FindWindow(id)->Bind(wxEVT_KILL_FOCUS, [leave](wxFocusEvent& e) {
            // Focus events must be passed on, or the native text control doesn't finish its own
            // handling of the focus change.
            e.Skip();
            leave();
        });
        Bind(
            wxEVT_TEXT_ENTER, [leave](wxCommandEvent&) { leave(); }, id);
    }
    Bind(
        wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowItem(); }, IDC_SOURCE_LIST);
    Bind(
        wxEVT_LISTBOX_DCLICK,
        [this](wxCommandEvent& event) {
            // The line double-clicked (the list takes several lines: it has no one selection).
            const int row = event.GetInt();
            // The row is checked against the vector before it is used as an index; the dialog is
            // opened with the item's code, not with the row.
            if (row >= 0 && row < static_cast<int>(m_export.source.size()))
                ShowEqpDialog(m_export.efile, m_export.source[static_cast<size_t>(row)].code, FALSE);
        },
        IDC_SOURCE_LIST);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddFilter(); }, IDC_ADD_FILTER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddSelected(); }, IDC_ADD_SELECTED);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoad(); }, IDC_LOAD);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, IDC_REMOVE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnClearAll(); }, IDC_CLEAR_ALL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, IDC_BROWSE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnByName(); }, IDC_BY_NAME);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnClearFilter(); }, IDC_CLEAR_FILTER);
    // EnableFirstCode looks at m_export.codeRule and not at the buttons, so the new rule has to be
    // read in first.
    for (int id : {IDC_RULE_KEEP, IDC_RULE_ORDER, IDC_RULE_FROM})
        Bind(
            wxEVT_RADIOBUTTON,
            [this](wxCommandEvent&) {
                UpdateData(TRUE);
                EnableFirstCode();
            },
            id);
}

// Fills the choices before the first UpdateData(FALSE), because DoDataExchange can't select a row
// in an empty choice. The source list comes after that and uses the filters RunEqpExport has
// already set through Start.
BOOL EqpExport::OnInitDialog()
{
    EFile& f = m_export.efile;
    ChoiceList country(Choice(this, IDC_COUNTRY));
    f.FillCountryCombo(&country, "No Filter");
    ChoiceList cls(Choice(this, IDC_CLASS));
    f.FillClassCombo(&cls, "No class filter", 1);
    wxChoice* movement = Choice(this, IDC_MOVEMENT);
    movement->Append("No Filter");
    // Row 0 is "No Filter", so movement method m sits in row m + 1: method 3 is row 4.
    for (int m = 0; m < kMoveMethodNameCount; ++m)
        movement->Append(plat::ToWx(FormatStr("%-2d %s", m, MoveMethodNames[m])));
    wxChoice* sort = Choice(this, IDC_SORT);
    for (const char* mode : CEqpExport::kDisplayModes)
        sort->Append(mode);
    wxChoice* side = Choice(this, IDC_SIDE);
    wxChoice* player = Choice(this, IDC_PLAYER);
    // Player rows equal the player number, as row 0 is "No Filter" and the loop starts at 1. Sides
    // start at 0, so side 1 is in row 2. For the other kind both choices stay empty and disabled,
    // and reading them gives 0.
    if (m_export.kind == CEqpExport::kUsedByUnits) {
        SetTitle("Creating exported E-File, based on scenario units");
        player->Append("No Filter");
        for (int p = 1; p <= 4; ++p)
            player->Append(plat::ToWx(FormatStr("Player %d", p)));
        side->Append("No Filter");
        for (int s = 0; s < 2; ++s)
            side->Append(plat::ToWx(f.texts.GetSideName(s, 0)));
    } else {
        side->Disable();
        player->Disable();
    }
    FindWindow(IDC_UNITS)->Enable(m_export.GameIsScenario());
    UpdateData(FALSE);
    EnableFirstCode();
    FillSource();
    FillExport();
    return TRUE;
}

void EqpExport::DoDataExchange(plat::CDataExchange* pDX)
{
    CEqpExport& x = m_export;
    // Moves a row number between a choice and its field. On saving, no selection (-1) becomes 0,
    // the first row. On loading, a value outside the rows selects row 0: with 40 rows, 39 is shown
    // as it is but 40 falls back to the first. An empty choice is left alone.
    auto choice = [this, pDX](int id, int& value) {
        wxChoice* c = Choice(this, id);
        if (!c)
            return;
        if (pDX->m_bSaveAndValidate)
            value = c->GetSelection() < 0 ? 0 : c->GetSelection();
        else if (c->GetCount() > 0)
            c->SetSelection(value >= 0 && value < static_cast<int>(c->GetCount()) ? value : 0);
    };
    plat::DDX_Text(pDX, IDC_DESCRIPTION, x.description);
    plat::DDX_Text(pDX, IDC_PATH, x.path);
    choice(IDC_CLASS, x.classFilter);
    choice(IDC_COUNTRY, x.countryFilter);
    choice(IDC_MOVEMENT, x.movementFilter);
    choice(IDC_SORT, x.displayMode);
    choice(IDC_SIDE, x.sideFilter);
    choice(IDC_PLAYER, x.playerFilter);
    plat::DDX_Text(pDX, IDC_VALID, x.validFrom);
    plat::DDX_Text(pDX, IDC_END, x.endTo);
    auto* keep = dynamic_cast<wxRadioButton*>(FindWindow(IDC_RULE_KEEP));
    auto* order = dynamic_cast<wxRadioButton*>(FindWindow(IDC_RULE_ORDER));
    auto* from = dynamic_cast<wxRadioButton*>(FindWindow(IDC_RULE_FROM));
    if (pDX->m_bSaveAndValidate) {
        // "Keep current" is tested first, then "from"; if neither is set the rule is codes in
        // order, so the middle button needs no test of its own when saving.
        x.codeRule = keep->GetValue()
                         ? CEqpExport::kKeepCodes
                         : (from->GetValue() ? CEqpExport::kCodesFrom : CEqpExport::kCodesInOrder);
    } else {
        keep->SetValue(x.codeRule == CEqpExport::kKeepCodes);
        order->SetValue(x.codeRule == CEqpExport::kCodesInOrder);
        from->SetValue(x.codeRule == CEqpExport::kCodesFrom);
    }
    plat::DDX_Text(pDX, IDC_FIRST_CODE, x.firstCode);
    // The two check boxes are exchanged through local ints, which are written back after the
    // exchange in both directions.
    int log = x.writeLog, units = x.changeUnits;
    plat::DDX_Check(pDX, IDC_LOG, log);
    plat::DDX_Text(pDX, IDC_LOG_PATH, x.logPath);
    plat::DDX_Check(pDX, IDC_UNITS, units);
    x.writeLog = log;
    x.changeUnits = units;
}

void EqpExport::EnableFirstCode()
{
    FindWindow(IDC_FIRST_CODE)->Enable(m_export.codeRule == CEqpExport::kCodesFrom);
}

// Rebuilds the source rows from the current filters and shows them in the same order as
// m_export.source, which lets other methods use a row as an index. A refill drops the earlier
// selection and picks the first row. Selecting from code raises no event, so the item panel is
// updated by calling ShowItem.
void EqpExport::FillSource()
{
    m_export.FillSource();
    wxListBox* list = SourceList();
    list->Clear();
    wxArrayString items;
    for (const SEqpLine& l : m_export.source)
        items.Add(plat::ToWx(l.text));
    // One Append with the whole array spares a separate call for each line, which matters for a
    // long equipment list.
    list->Append(items);
    if (!m_export.source.empty())
        list->SetSelection(0);
    SetCtrlText(this, IDC_SOURCE_COUNT, m_export.SourceCountText());
    ShowItem();
}

// Keeps the rows in the order of m_export.exportList, as OnRemove hands the row number straight to
// m_export. No row is selected after the refill; the two add handlers select one themselves.
void EqpExport::FillExport()
{
    wxListBox* list = ExportList();
    list->Clear();
    wxArrayString items;
    for (const SEqpLine& l : m_export.exportList)
        items.Add(plat::ToWx(l.text));
    list->Append(items);
    SetCtrlText(this, IDC_EXPORT_COUNT, m_export.ExportCountText());
}

void EqpExport::ShowItem()
{
    EFile& f = m_export.efile;
    wxArrayInt rows;
    // GetSelections serves both kinds of list (GetSelection asserts on a multi-selection one).
    SourceList()->GetSelections(rows);
    // With several rows selected the panel describes the first one; -1 stands for none and leads
    // into the clearing branch below.
    const int row = rows.empty() ? -1 : rows[0];
    if (row < 0 || row >= static_cast<int>(m_export.source.size())) {
        m_stats.Clear(this);
        m_icon->SetEmpty();
        return;
    }
    const int code = m_export.source[static_cast<size_t>(row)].code;
    if (code >= f.count)
        return;
    const SEqp& e = *f.GetEqpAt(code);
    auto values = EqpStatValues(e);
    m_stats.Show(this, values.data());
    SetCtrlText(this, IDC_ICON, e.GetIcon(0));
    SetCtrlText(this, IDC_SPECIALS, EqpSpecialsText(e));
    // The CStrings returned here are temporaries. They live until the end of the whole statement,
    // so the pointers from GetString stay valid while FormatStr reads them; storing such a pointer
    // in a variable first would leave it dangling.
    SetCtrlText(this, IDC_VALIDITY,
                FormatStr("Valid: %s to %s", e.GetAvailDate().GetString(), e.GetExpireDate().GetString()));
    SetCtrlText(this, IDC_CLASS_TARGET,
                FormatStr("%s - %s", e.GetClassAbbrev().GetString(), EqpTargetName(e.Target).GetString()));
    SetCtrlText(this, IDC_MOVE_TEXT, FormatStr("Mov: %s", EqpMoveMethodName(e.MovMethod).GetString()));
    SetCtrlText(this, IDC_TRANSPORTS, TransportText(e));
    // The base strength is added only while BaseValuesMode is on; otherwise the line ends after
    // the hangar capacity.
    SetCtrlText(this, IDC_HANGARS,
                BaseValuesMode ? FormatStr("Hangar Cap: %d  - Base SP: %d", e.HangarCap, e.BaseStrength)
                               : FormatStr("Hangar Cap: %d", e.HangarCap));
    // Entry 0 gets the empty box; icons are shown from code 1 upwards.
    if (code >= 1)
        m_icon->SetIcon(e.GetIcon(0), e.Country, 0);
    else
        m_icon->SetEmpty();
}

// Adds what the filters let through, so typed filter values are read first. Afterwards the last
// line of the export list is selected: with 12 lines that is row 11, and with an empty list
// nothing is selected.
void EqpExport::OnAddFilter()
{
    UpdateData(TRUE);
    m_export.AddAllInFilter();
    FillExport();
    if (!m_export.exportList.empty())
        ExportList()->SetSelection(static_cast<int>(m_export.exportList.size()) - 1);
}

void EqpExport::OnAddSelected()
{
    UpdateData(TRUE);
    wxArrayInt selected;
    SourceList()->GetSelections(selected);
    // These are rows of the source list, not item codes. They fit m_export.source only as long as
    // it isn't refilled between reading the selection and AddSelected.
    const std::vector<int> rows(selected.begin(), selected.end());
    m_export.AddSelected(rows);
    FillExport();
    if (!m_export.exportList.empty())
        ExportList()->SetSelection(static_cast<int>(m_export.exportList.size()) - 1);
}

void EqpExport::OnLoad()
{
    UpdateData(TRUE);
    CString file = SelectFile(m_export.logPath, "Select LOG File",
                              "LOG Files |*.log;*.txt;*.csv;*.html;*.htm|", ".log", TRUE);
    // An empty name means no file was chosen, and the list stays as it is.
    if (file.IsEmpty())
        return;
    // The question comes up only when there is something to lose; an empty export list is loaded
    // straight away.
    if (!m_export.exportList.empty() && !MsgYesNo("Importing list form LOG file\nwill reset the current list "
                                                  "(right panel\nAre you sure to continue ?"))
        return;
    m_export.LoadList(file);
    FillExport();
    // Shows fields that loading may have set. Because the controls were read at the start, text
    // the user had typed isn't lost by this.
    UpdateData(FALSE);
}

// Passes the row as it is, which is -1 when no line is selected. The refill leaves nothing
// selected, so a line has to be picked again before the next removal.
void EqpExport::OnRemove()
{
    m_export.Remove(ExportList()->GetSelection());
    FillExport();
}

void EqpExport::OnClearAll()
{
    m_export.Clear();
    FillExport();
}

void EqpExport::OnBrowse()
{
    UpdateData(TRUE);
    // A save dialog: the export names a new file (the dialog asks about one that is there).
    CString chosen = m_export.efile.AskEFilePath(FALSE, m_export.path, CString());
    // The path box is rewritten only if m_export accepts the chosen name; otherwise the earlier
    // path stays in m_export and on screen.
    if (m_export.SetPathFrom(chosen, TRUE))
        UpdateData(FALSE);
}

// Asks for a name to search for and narrows the source list by it. The prompt offers the last
// search, or the name of the first selected item when there is none. The text is stored in lower
// case: "Tiger I" becomes "tiger i". Cancelling the prompt empties the search, so the refill that
// follows then runs without one.
void EqpExport::OnByName()
{
    UpdateData(TRUE);
    wxArrayInt rows;
    // GetSelections serves both kinds of list (GetSelection asserts on a multi-selection one).
    SourceList()->GetSelections(rows);
    const int row = rows.empty() ? -1 : rows[0];
    CString value = m_export.search;
    if (value.IsEmpty() && row >= 0 && row < static_cast<int>(m_export.source.size()))
        value = m_export.efile.GetEqpAt(m_export.source[static_cast<size_t>(row)].code)->Denomination;
    if (plat::UiHost().PromptText("Enter data", "Equipment name to search within current filtered list",
                                  value)) {
        value.MakeLower();
        m_export.search = value;
    } else {
        m_export.search.Empty();
    }
    FillSource();
}

void EqpExport::OnClearFilter()
{
    // Reading first keeps the name, path and options typed so far; UpdateData(FALSE) below would
    // otherwise put older values back into their boxes.
    UpdateData(TRUE);
    m_export.ClearFilter();
    UpdateData(FALSE);
    FillSource();
}

void EqpExport::OnOK()
{
    // A refused value (a first code like "1o0") was shown with the focus in its box: the export
    // waits for it, never goes on with the number the box held before.
    if (!UpdateData(TRUE))
        return;
    // With nothing to export no file is written. Yes closes the dialog, with IDOK all the same,
    // and No returns to it.
    if (m_export.exportList.empty()) {
        if (MsgYesNo("No file will be created,\nas there are no items on the list\nAre you sure you want to "
                     "exit ?"))
            EndDialog(IDOK);
        return;
    }
    // If writing fails the dialog stays open with its lists and settings, so the user can change
    // something and try again.
    if (m_export.Write())
        EndDialog(IDOK);
}

// Opens the export on the current file. An empty file, or kind kUsedByUnits without a loaded game,
// ends it silently.
void RunEqpExport(int kind)
{
    EFile* f = CurrentEFile();
    if (!f || f->count == 0 || !f->entries)
        return;
    // A game that isn't loaded is passed as null, so the dialog can tell that there are no units
    // to work with.
    CGame* game = theGame.loaded ? &theGame : nullptr;
    if (kind == CEqpExport::kUsedByUnits && !game)
        return;
    EqpExport dlg(*f, game, kind);
    if (kind == CEqpExport::kUsedByUnits) {
        // The starting filter follows the view the user comes from: theViewKind 5 takes the map's
        // filter, other values the unit list's. Start must run before DoModal, since OnInitDialog
        // shows these values and builds the source list from them.
        const SUnitFilter& uf = theViewKind == 5 ? MapViewFilter : UnitsViewFilter;
        dlg.m_export.Start(TodayText(), uf.unitClass, uf.country);
    } else {
        dlg.m_export.Start(TodayText(), theEqpFilter.cls, theEqpFilter.country);
    }
    dlg.DoModal();
}
