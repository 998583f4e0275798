/*
 * Lets the user fill in a new scenario's names, map source and size, with the rules kept in m_new
 * and only the wx controls handled here. DoDataExchange copies between the boxes and m_new in both
 * directions. Each event handler brings typed text into m_new, calls the m_new method that
 * decides, then shows the outcome in the controls. RunNewScenarioDialog runs the dialog modally
 * and hands the choice out after OK.
 */
#include "scenario/ui/DlgScnNewWnd.h"

#include "platform/base/NumberText.h"
#include "platform/ui/WxText.h"
#include "platform/ui/FormBinding.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <climits>

DlgScnNewWnd::DlgScnNewWnd(wxWindow* parent) : plat::CDialog(IDD, parent, "Create New Scenario")
{
}

void DlgScnNewWnd::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    const int cv = wxALIGN_CENTER_VERTICAL;
    // The width is in dialog units, so the boxes scale with the dialog font; the height of -1
    // leaves the control its default height.
    auto edit = [this](int id, int dlu) {
        return new wxTextCtrl(this, id, "", wxDefaultPosition, ConvertDialogToPixels(wxSize(dlu, -1)));
    };
    auto pick = [this](int id) {
        auto* b = new wxButton(this, id, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnPick(id); });
        return b;
    };
    auto* files = new wxFlexGridSizer(3, 4, 6);
    files->Add(new wxStaticText(this, wxID_ANY, "Scenario File"), 0, cv);
    auto* scenario = edit(IDC_SCENARIO, 120);
    // Skip lets the control finish its own focus handling. A box can also lose focus while the
    // dialog is being destroyed, when the other controls the handler looks up may already be gone,
    // hence the test.
    scenario->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        if (!IsBeingDeleted())
            OnScenarioLeft();
    });
    files->Add(scenario);
    files->Add(pick(IDC_PICK_SCENARIO));
    files->Add(new wxStaticText(this, wxID_ANY, "Scenario title"), 0, cv);
    files->Add(edit(IDC_TITLE, 120));
    // Fills the third cell of the title row, which has no button; without it the next label would
    // move up into this row.
    files->AddSpacer(0);
    files->Add(new wxStaticText(this, wxID_ANY, "Intro text file"), 0, cv);
    files->Add(edit(IDC_INTRO, 120));
    files->Add(pick(IDC_PICK_INTRO));
    top->Add(files, 0, wxALL, 6);
    top->Add(new wxStaticText(this, IDC_EFOLDER, "Static"), 0, wxLEFT | wxRIGHT, 6);

    auto* kinds = new wxBoxSizer(wxVERTICAL);
    const char* texts[3] = {"Define only image file (empty map data)", "Import from mapfile (image and data)",
                            "Created Tlled (Cols / Rows)"};
    // The ids run on from IDC_KIND_PICTURE in step with k, so k = 2 gives 2533, IDC_KIND_TILED.
    // DoDataExchange binds the group by its first id and a count of 3, so the ids must stay
    // consecutive and in this order.
    for (int k = 0; k < 3; ++k) {
        auto* r = new wxRadioButton(this, IDC_KIND_PICTURE + k, texts[k], wxDefaultPosition, wxDefaultSize,
                                    k == 0 ? wxRB_GROUP : 0);
        r->Bind(wxEVT_RADIOBUTTON, [this, k](wxCommandEvent&) { OnMapKind(k); });
        if (k < 2) {
            kinds->Add(r, 0, wxBOTTOM, 2);
            continue;
        }
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(r, 0, cv | wxRIGHT, 6);
        for (int id : {int(IDC_COLS), int(IDC_ROWS)}) {
            auto* e = edit(id, 24);
            e->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& ev) {
                ev.Skip();
                if (IsBeingDeleted())
                    return;
                if (id == IDC_COLS)
                    OnColsLeft();
                else
                    OnRowsLeft();
            });
            row->Add(e, 0, cv | wxRIGHT, 4);
        }
        kinds->Add(row);
    }
    top->Add(kinds, 0, wxALL, 6);

    auto* map = new wxBoxSizer(wxHORIZONTAL);
    map->Add(new wxStaticText(this, wxID_ANY, "File"), 0, cv | wxRIGHT, 4);
    map->Add(edit(IDC_MAP, 110), 0, cv | wxRIGHT, 4);
    map->Add(pick(IDC_PICK_MAP), 0, cv);
    top->Add(map, 0, wxLEFT | wxRIGHT, 6);
    top->Add(
        new wxCheckBox(this, IDC_BROWSE_EFILE, "Browse efile's MAP folder (instead of game's MAP folder)"), 0,
        wxALL, 6);
    // Kept as the template has it: hidden and not used.
    auto* user = new wxCheckBox(this, IDC_USER_SCEN, "Create as User Scenario ?");
    user->Hide();
    user->Disable();

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDOK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(buttons, 0, wxALL | wxEXPAND, 6);
    SetSizerAndFit(top);
}

BOOL DlgScnNewWnd::OnInitDialog()
{
    // Comes before the first transfer, so the controls show the values it leaves in m_new.
    m_new.OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

void DlgScnNewWnd::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Text(pDX, IDC_SCENARIO, m_new.scenarioName);
    plat::DDX_Text(pDX, IDC_TITLE, m_new.title);
    plat::DDX_Text(pDX, IDC_INTRO, m_new.introName);
    plat::DDX_Text(pDX, IDC_MAP, m_new.mapFile);
    plat::DDX_Check(pDX, IDC_BROWSE_EFILE, m_new.browseEfile);
    DDX_Radio(pDX, IDC_KIND_PICTURE, 3, m_new.mapKind);
    // The sizes are checked by their own rules (on leaving a box, and at OK): any whole number
    // is taken here.
    plat::DDX_Text(pDX, IDC_COLS, m_new.cols);
    plat::DDX_Text(pDX, IDC_ROWS, m_new.rows);
    // Only loading touches the label and the enabling; reading the boxes leaves the look of the
    // dialog as it was.
    if (!pDX->m_bSaveAndValidate) {
        FindWindow(IDC_EFOLDER)
            ->SetLabel(m_new.efolderText.IsEmpty() ? wxString("Static") : plat::ToWx(m_new.efolderText));
        ShowEnabling();
    }
}

// Runs at the end of each load. The map file controls and the size boxes follow separate questions
// to m_new, and the browse box needs both the map file and browseEnabled. Layout makes room for a
// folder label whose length has changed.
void DlgScnNewWnd::ShowEnabling()
{
    const bool file = m_new.MapFileEnabled() != 0;
    FindWindow(IDC_MAP)->Enable(file);
    FindWindow(IDC_PICK_MAP)->Enable(file);
    FindWindow(IDC_BROWSE_EFILE)->Enable(file && m_new.browseEnabled);
    FindWindow(IDC_COLS)->Enable(m_new.SizeEnabled() != 0);
    FindWindow(IDC_ROWS)->Enable(m_new.SizeEnabled() != 0);
    Layout();
}

// Takes the whole int range, so FALSE means the text is not a usable number at all; the limits for
// columns and rows are left to m_new. The id must name a text box of this dialog.
BOOL DlgScnNewWnd::ReadNumber(int id, int& value)
{
    auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(id));
    return plat::ParseIntInRange(plat::FromWx(e->GetValue()), INT_MIN, INT_MAX, value);
}

// Moves just the scenario name in and the intro name out, so half-typed text in the other boxes is
// neither checked nor overwritten. ChangeValue sets the text without sending a text event.
void DlgScnNewWnd::OnScenarioLeft()
{
    m_new.scenarioName = plat::FromWx(static_cast<wxTextCtrl*>(FindWindow(IDC_SCENARIO))->GetValue());
    m_new.OnScenarioLeft();
    static_cast<wxTextCtrl*>(FindWindow(IDC_INTRO))->ChangeValue(plat::ToWx(m_new.introName));
}

void DlgScnNewWnd::OnColsLeft()
{
    // Kept before ReadNumber writes over the field, because the rule in m_new needs the old value.
    // With 40 columns and "abc" typed, cols becomes 0 and OnColsLeft gets 40 as previous; the box
    // then shows whatever cols holds afterwards.
    const int previous = m_new.cols;
    if (!ReadNumber(IDC_COLS, m_new.cols))
        m_new.cols = 0; // refused like any other value outside the range
    m_new.OnColsLeft(previous);
    static_cast<wxTextCtrl*>(FindWindow(IDC_COLS))->ChangeValue(wxString::Format("%d", m_new.cols));
}

void DlgScnNewWnd::OnRowsLeft()
{
    const int previous = m_new.rows;
    if (!ReadNumber(IDC_ROWS, m_new.rows))
        m_new.rows = 0;
    m_new.OnRowsLeft(previous);
    static_cast<wxTextCtrl*>(FindWindow(IDC_ROWS))->ChangeValue(wxString::Format("%d", m_new.rows));
}

void DlgScnNewWnd::OnMapKind(int kind)
{
    // A transfer that fails may already have read one of the sizes, so both are put back before
    // the kind changes. The change of kind goes ahead either way, and the reload also refreshes
    // the enabling.
    const int cols = m_new.cols, rows = m_new.rows;
    if (!UpdateData(TRUE)) {
        m_new.cols = cols;
        m_new.rows = rows;
    }
    m_new.OnMapKind(kind);
    UpdateData(FALSE);
}

void DlgScnNewWnd::OnPick(int id)
{
    // Typed text is saved first because the reload at the end rewrites every bound box. If the
    // transfer is refused, no picker opens.
    if (!UpdateData(TRUE))
        return;
    BOOL picked = FALSE;
    if (id == IDC_PICK_SCENARIO)
        picked = m_new.OnPickScenario();
    else if (id == IDC_PICK_INTRO)
        picked = m_new.OnPickIntro();
    else
        picked = m_new.OnPickMap();
    (void)picked;
    // The map picker changes the box to its pattern even when cancelled.
    UpdateData(FALSE);
}

void DlgScnNewWnd::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The dialog closes only when m_new accepts the input; otherwise it stays open and shows the
    // fields as m_new left them.
    if (m_new.OnOK())
        EndDialog(IDOK);
    else
        UpdateData(FALSE);
}

BOOL RunNewScenarioDialog(SNewScenarioChoice& choice)
{
    DlgScnNewWnd dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // Reached only after OK, so a cancelled dialog leaves the caller's choice untouched.
    choice = dlg.m_new.Choice();
    return TRUE;
}
