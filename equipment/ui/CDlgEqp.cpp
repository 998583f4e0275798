/*
 * Lets the user view and edit one equipment record in a modal form. OnInitDialog loads the record
 * into m_state, DoDataExchange moves the values between m_state.now and the controls, and OnOK
 * checks them and has m_state store them. Until that store the edits live in the copy, so Cancel
 * leaves the record as it was. The icon and front tools also change the copy only, and read the
 * controls first so that typed text survives their redraw. Callers enter through ShowEqpDialog,
 * which turns m_changed into a result code.
 */
#include "equipment/ui/CDlgEqp.h"
#include "platform/ui/FormBinding.h"

#include "app/EditorLinks.h"
#include "app/ui/CLabel.h"
#include "core/AppServices.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/EqpGameLink.h"
#include "data/EqpPicker.h"
#include "data/FileEQP.h"
#include "data/GameTexts.h"
#include "data/SEqp.h"
#include "equipment/EqpEntryZero.h"
#include "equipment/EqpShown.h"
#include "icons/ui/IconTool.h"
#include "platform/base/UiHost.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <cstdlib>

namespace {

// These follow a "not set" row in both month lists, so January is row 1 and December row 12.
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

struct STip {
    int id;
    const char* text;
};
// BuildControls looks these ids up once the controls exist; an id without a window is passed over.
const STip kTips[] = {{1096, "Ground defense"},
                      {1097, "Air Defense"},
                      {1098, "Close defense"},
                      {1099, "Range defense modifier"},
                      {1100, "Fuel"},
                      {1101, "Ammunition"},
                      {1102, "Range"},
                      {1103, "Initiative"},
                      {1104, "Spotting range"},
                      {1105, "Movement"},
                      {1106, "Hard attack"},
                      {1107, "Soft attack"},
                      {1108, "Air attack"},
                      {1109, "Naval attack"},
                      {1110, "Cost = Number*12"},
                      {1130, "How much fuel,Ammo for supression/destroyed a levelbomber takes"}};

} // namespace

// m_eqp points at the record the e-file hands out, so item must already be a valid index;
// ShowEqpDialog checks it before constructing. m_editable is settled here once and does not follow
// a lock that changes while the dialog is open.
CDlgEqp::CDlgEqp(EFile& efile, int item, BOOL editable, wxWindow* parent)
    : plat::CDialog(275, parent, "E-File Unit type data"), m_efile(efile), m_item(item),
      // The e-file lock guards the current e-file (the one a scenario shares); another file loaded
      // on its own, such as the comparer's e-file #2, stays editable.
      m_eqp(efile.GetEqpAt(item)), m_editable(editable && (&efile != &theFileEQP || theFileEQP.CanEdit()))
{
}

// Creates the controls without any record data. OnInitDialog fills the lists and looks several
// controls up by id without a null test, so each choice it names has to be created here.
void CDlgEqp::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto label = [this](const char* t) { return new wxStaticText(this, wxID_ANY, t); };
    // The sizer fills row by row: the six captions take the first row and the six controls the
    // second. A control added out of step ends up under the wrong caption.
    auto* head = new wxFlexGridSizer(2, 6, 2, 8);
    head->Add(label("Name"));
    head->Add(label("Country"));
    head->Add(label("Class"));
    head->Add(label("Type"));
    auto* movLink = new CLabel(this, IDC_EQD_MOVE_LINK, "Movement");
    movLink->SetLinkLook(FALSE, FALSE);
    head->Add(movLink);
    head->Add(label("Target"));
    head->Add(new wxTextCtrl(this, IDC_EQD_NAME, "", wxDefaultPosition, wxSize(FromDIP(200), -1)));
    for (int id : {IDC_EQD_COUNTRY, IDC_EQD_CLASS, IDC_EQD_TYPE, IDC_EQD_MOVEMENT, IDC_EQD_TARGET})
        head->Add(new wxChoice(this, id));
    top->Add(head, 0, wxALL, 6);

    auto* mid = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(m_stats.Build(this, true));
    auto* ff = new wxBoxSizer(wxHORIZONTAL);
    ff->Add(label("Front-Factn"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    ff->Add(new wxTextCtrl(this, IDC_EQD_FRONTS, "0", wxDefaultPosition, wxSize(FromDIP(100), -1)), 0,
            wxRIGHT, 4);
    ff->Add(new wxTextCtrl(this, IDC_EQD_FACTIONS, "0", wxDefaultPosition, wxSize(FromDIP(100), -1)), 0,
            wxRIGHT, 4);
    ff->Add(new wxButton(this, IDC_EQD_EDIT_FF, "Edit"));
    left->Add(ff, 0, wxTOP, 6);
    // Two rows of three cells: caption, month, year. The Add order decides which row a control
    // lands in.
    auto* dates = new wxFlexGridSizer(2, 3, 2, 6);
    dates->Add(label("From"), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(new wxChoice(this, IDC_EQD_FROM_MONTH));
    dates->Add(new wxTextCtrl(this, IDC_EQD_FROM_YEAR, "", wxDefaultPosition, wxSize(FromDIP(70), -1)));
    dates->Add(label("Until"), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(new wxChoice(this, IDC_EQD_UNTIL_MONTH));
    dates->Add(new wxTextCtrl(this, IDC_EQD_UNTIL_YEAR, "", wxDefaultPosition, wxSize(FromDIP(70), -1)));
    left->Add(dates, 0, wxTOP, 6);
    auto* hang = new wxBoxSizer(wxHORIZONTAL);
    hang->Add(label("Number of hangars (0..6)"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    hang->Add(new wxTextCtrl(this, IDC_EQD_HANGARS, "0", wxDefaultPosition, wxSize(FromDIP(50), -1)));
    left->Add(hang, 0, wxTOP, 6);
    auto* icon = new wxBoxSizer(wxHORIZONTAL);
    auto* iconLink = new CLabel(this, IDC_EQD_ICON, "Icon");
    iconLink->SetLinkLook(FALSE, FALSE);
    icon->Add(iconLink, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_icon = new CEqpIconBox(this, IDC_EQD_PREVIEW);
    icon->Add(m_icon);
    left->Add(icon, 0, wxTOP, 6);
    left->Add(new wxTextCtrl(this, IDC_EQD_SPECIALS, "", wxDefaultPosition, wxSize(FromDIP(330), FromDIP(60)),
                             wxTE_MULTILINE | wxTE_READONLY),
              0, wxEXPAND | wxTOP, 6);
    mid->Add(left, 0, wxALL, 6);

    auto* right = new wxBoxSizer(wxVERTICAL);
    // Sixteen ids give two rows of eight boxes, eight ids give one row. The boxes are children of
    // the static box, yet FindWindow on the dialog still reaches them because it searches nested
    // children too.
    auto bitRow = [this](wxSizer* s, const char* title, const int* ids, int n) {
        auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, title);
        auto* grid = new wxGridSizer(n > 8 ? 2 : 1, 8, 0, 0);
        for (int i = 0; i < n; ++i)
            grid->Add(new wxCheckBox(box->GetStaticBox(), ids[i], ""), 0, wxALL, 1);
        box->Add(grid);
        s->Add(box, 0, wxEXPAND | wxBOTTOM, 4);
    };
    bitRow(right, "Carrier Weight", kEqdCarrierIds, 16);
    bitRow(right, "Ground", kEqdGroundIds, 16);
    bitRow(right, "Air", kEqdAirIds, 8);
    bitRow(right, "Naval", kEqdNavalIds, 8);
    bitRow(right, "Rail", kEqdRailIds, 8);
    bitRow(right, "Helo", kEqdHeloIds, 8);
    auto* pool = new wxStaticBoxSizer(wxHORIZONTAL, this, "Pool transport");
    const char* poolNames[5] = {"Naval", "Air ", "Airborne", "Rail", "Helo"};
    for (int i = 0; i < 5; ++i)
        pool->Add(new wxCheckBox(pool->GetStaticBox(), kEqdPoolIds[i], poolNames[i]), 0, wxALL, 2);
    right->Add(pool, 0, wxEXPAND);
    mid->Add(right, 0, wxALL, 6);
    top->Add(mid);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxStaticText(this, IDC_EQD_LOCKED, "To enable E-File editing go to \"Settings\" window"),
                1, wxALIGN_CENTER_VERTICAL);
    bottom->Add(new wxButton(this, IDOK, "Save"), 0, wxRIGHT, 6);
    bottom->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(bottom, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    for (const STip& t : kTips)
        if (wxWindow* w = FindWindow(t.id))
            w->SetToolTip(t.text);
    // Opens for the movement method in the stored record, so a choice not saved yet has no
    // influence. Without a registered handler the click does nothing.
    BindClick(movLink, [this] {
        if (EditorLinks().showMovementCost)
            EditorLinks().showMovementCost(m_eqp->MovMethod);
    });
    BindClick(iconLink, [this] { OnIcon(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditFronts(); }, IDC_EQD_EDIT_FF);
}

// The order matters: the lists get their rows first, then m_state is loaded, and only then does
// UpdateData(FALSE) select rows and write texts. A row cannot be selected before it exists.
BOOL CDlgEqp::OnInitDialog()
{
    m_stats.LoadHeaders(this);
    auto fill = [this](int id) { return dynamic_cast<wxChoice*>(FindWindow(id)); };
    // Rows are appended in table order, so row t shows TargetTypeNames[t]. The type and movement
    // lists below keep the same match between row and number.
    for (int t = 0; t < kTargetTypeNameCount; ++t)
        fill(IDC_EQD_TARGET)->Append(plat::ToWx(TargetTypeNames[t]));
    for (int l = 0; l < 2; ++l)
        fill(IDC_EQD_TYPE)->Append(plat::ToWx(FormatStr("%s unit", l == 0 ? "Ground" : "Air")));
    ChoiceList cls(fill(IDC_EQD_CLASS));
    m_efile.FillClassCombo(&cls, nullptr, 0);
    for (int m = 0; m < kMoveMethodNameCount; ++m)
        fill(IDC_EQD_MOVEMENT)->Append(plat::ToWx(FormatStr("%2d %s", m, MoveMethodNames[m])));
    ChoiceList country(fill(IDC_EQD_COUNTRY));
    m_efile.FillCountryCombo(&country, nullptr);
    for (int id : {IDC_EQD_FROM_MONTH, IDC_EQD_UNTIL_MONTH}) {
        // Row 0 stands for a date without a month, which puts March at row 3.
        fill(id)->Append("not set");
        for (const char* m : kMonthNames)
            fill(id)->Append(m);
    }
    IEqpGameLink* game = GetEqpGameLink();
    // Without a loaded game there is no icon set to ask for, and 0 is used.
    const int set = game && game->IsGameLoaded() ? game->IconSet() : 0;
    // Another e-file's dates count from the base year its own entry 0 names.
    m_state.Load(*m_eqp, m_efile.texts.countryCount, set, EqpBaseYearOf(m_efile));
    // Built from the record itself and written once here; the exchange does not touch this box, so
    // it does not follow edits in progress.
    SetCtrlText(this, IDC_EQD_SPECIALS, EqpSpecialsText(*m_eqp));
    for (int id : kEqdEditIds)
        if (wxWindow* w = FindWindow(id))
            w->Enable(m_editable != FALSE);
    // The button needs both an editable record and a registered fronts dialog. OnEditFronts tests
    // the same two conditions again before it acts.
    if (wxWindow* w = FindWindow(IDC_EQD_EDIT_FF))
        w->Enable(m_editable && GetEqpFrontsDialog() != nullptr);
    // The hint about the Settings window appears exactly when editing is off.
    if (wxWindow* w = FindWindow(IDC_EQD_LOCKED))
        w->Show(!m_editable);
    UpdateData(FALSE);
    // Showing or hiding the hint changes what the bottom row has to place, so the sizers run once
    // more.
    Layout();
    return TRUE;
}

// Runs in both directions. When reading, the guarded text fields are skipped once pDX->m_failed is
// set, so after one entry is refused the later ones keep their old values in the copy. Callers
// therefore test the result of UpdateData(TRUE) and stop on failure.
void CDlgEqp::DoDataExchange(plat::CDataExchange* pDX)
{
    SEqpDlgValues& v = m_state.now;
    plat::DDX_Text(pDX, IDC_EQD_NAME, v.name);
    DDX_Choice(pDX, IDC_EQD_COUNTRY, v.country);
    DDX_Choice(pDX, IDC_EQD_CLASS, v.cls);
    DDX_Choice(pDX, IDC_EQD_TYPE, v.layer);
    DDX_Choice(pDX, IDC_EQD_MOVEMENT, v.movement);
    DDX_Choice(pDX, IDC_EQD_TARGET, v.target);
    for (int i = 0; i < 16 && !pDX->m_failed; ++i)
        plat::DDX_Text(pDX, kEqpStatIds[i], v.stats[i]);
    if (!pDX->m_failed)
        DDX_Unsigned(pDX, IDC_EQD_FRONTS, v.fronts);
    if (!pDX->m_failed)
        DDX_Unsigned(pDX, IDC_EQD_FACTIONS, v.factions);
    DDX_Choice(pDX, IDC_EQD_FROM_MONTH, v.fromMonth);
    DDX_Choice(pDX, IDC_EQD_UNTIL_MONTH, v.untilMonth);
    if (!pDX->m_failed)
        plat::DDX_Text(pDX, IDC_EQD_FROM_YEAR, v.fromYear);
    if (!pDX->m_failed)
        plat::DDX_Text(pDX, IDC_EQD_UNTIL_YEAR, v.untilYear);
    if (!pDX->m_failed)
        plat::DDX_Text(pDX, IDC_EQD_HANGARS, v.hangars);
    // The icon name is only set through the icon tool; the link shows it.
    if (!pDX->m_bSaveAndValidate) {
        // An item without an icon name shows the word Icon, so the link still has a text to click.
        SetCtrlText(this, IDC_EQD_ICON, v.icon.IsEmpty() ? CString("Icon") : v.icon);
        ShowIcon();
    }
    // The id tables and counts are the ones BuildControls used to create the boxes; change both
    // places together.
    DDX_Bits(pDX, kEqdCarrierIds, 16, v.carrierWeight);
    DDX_Bits(pDX, kEqdGroundIds, 16, v.groundWeight);
    DDX_Bits(pDX, kEqdAirIds, 8, v.air);
    DDX_Bits(pDX, kEqdNavalIds, 8, v.naval);
    DDX_Bits(pDX, kEqdRailIds, 8, v.rail);
    DDX_Bits(pDX, kEqdHeloIds, 8, v.helo);
    DDX_Bits(pDX, kEqdPoolIds, 5, v.pool);
}

// Takes the icon name from the copy but the country from the record, so a newly picked icon shows
// at once while a country choice does not alter the picture before it is saved. The null test
// covers a call made before the box has been created.
void CDlgEqp::ShowIcon()
{
    if (m_icon)
        m_icon->SetIcon(m_state.now.icon, m_eqp->Country, 0);
}

// The icon table opens for a locked record too, as a viewer; its choice is then dropped.
void CDlgEqp::OnIcon()
{
    const CString chosen = PickIconFromTable(this, m_item, m_state.now.icon);
    if (chosen.IsEmpty() || !m_editable)
        return;
    // Reads the controls before the icon changes, because the UpdateData(FALSE) below rewrites
    // every field from the copy and would otherwise discard typed text. An entry that cannot be
    // read cancels the icon change.
    if (!UpdateData(TRUE))
        return;
    m_state.now.icon = SplitPath(chosen, 1);
    UpdateData(FALSE);
}

void CDlgEqp::OnEditFronts()
{
    EqpFrontsDialogFn dlg = GetEqpFrontsDialog();
    if (!dlg || !m_editable || !UpdateData(TRUE))
        return;
    // The dialog works on locals, so backing out of it leaves the copy untouched. Accepted masks
    // go into m_state.now and reach the record only through Save.
    uint32_t fronts = m_state.now.fronts;
    uint32_t factions = m_state.now.factions;
    if (!dlg(2, &m_efile, m_eqp->ECode, m_eqp->Country, fronts, factions))
        return;
    if (fronts != m_state.now.fronts || factions != m_state.now.factions) {
        m_state.now.fronts = fronts;
        m_state.now.factions = factions;
        UpdateData(FALSE);
    }
}

// Save passes four gates in order: the controls must be readable, the record editable, the values
// must pass Check, and only then is the record written. A failed read or check keeps the dialog
// open for correction.
void CDlgEqp::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // On a locked record Save merely closes the dialog, with the result of Cancel.
    if (!m_editable) {
        EndDialog(IDCANCEL);
        return;
    }
    int bad = 0;
    // An empty text means the values are accepted. Otherwise bad receives the id of the control at
    // fault, which gets the focus after the message.
    const CString problem = m_state.now.Check(&bad);
    if (!problem.IsEmpty()) {
        plat::UiHost().MessageBox(problem, CString(AppTitle()), MB_OK | MB_ICONWARNING);
        if (wxWindow* w = FindWindow(bad))
            w->SetFocus();
        return;
    }
    // Store reports whether the record really changed. Saving without a change still closes with
    // IDOK but does not mark the e-file as modified, and ShowEqpDialog then returns 0.
    m_changed = m_state.Store(*m_eqp, m_efile);
    if (m_changed)
        m_efile.SetModified(1);
    EndDialog(IDOK);
}

int ShowEqpDialog(EFile& efile, int item, BOOL editable)
{
    // The index is tested before the dialog exists because its constructor already fetches the
    // record. With a count of 500, items 0 to 499 pass and 500 returns 3.
    if (item < 0 || item >= efile.count || !efile.HasEntries())
        return 3;
    CDlgEqp dlg(efile, item, editable);
    dlg.DoModal();
    return dlg.m_changed ? 1 : 0;
}

// Having no current e-file gives the same 3 as an index out of range.
int ShowEqpDialog(int item, BOOL editable)
{
    EFile* f = CurrentEFile();
    return f ? ShowEqpDialog(*f, item, editable) : 3;
}
