/*
 * Lets the user choose how units that do not fit the current e-file or scenario are found and
 * replaced, then runs the check over the loaded game or over a whole campaign. The choices live in
 * m_data: OnInitDialog fills the lists and loads the profile, ShowControls puts m_data on screen,
 * and ReadControls takes it back after validating the numbers. OnGetReport reads the controls,
 * insists on saved files, and runs the check with theUnitLog as its report. With m_campaign set it
 * hands over to OnCampaignReport, which uses the current game as working space. Both paths save
 * the profile and close the dialog when the check is done.
 */
#include "units/ui/CUnitChecker.h"
#include "platform/ui/FormBinding.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "core/CFileLog.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "core/ValueExpr.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using plat::Choice;


namespace {

// The option check boxes: control, bit, text.
const struct {
    int id;
    // Bit position in m_data.options, independent of the row: 2297 stands sixth in the table but
    // has bit 15.
    int bit;
    const char* text;
} kOptions[] = {
    {2080, 0, "Change units with code out of e-file range"},
    {2081, 1, "Change units with country not defined on the scenario,"},
    {2082, 2, "Change naval units found at land."},
    {2083, 3, "Change unit if it is a transport alone"},
    {2073, 4, "Change unit if not available yet at scenario date"},
    {2297, 15, "Change unit if not available (expired) at scenario date"},
    {2078, 5, "Remove transport if it is not a ground transport"},
    {2068, 6, "Remove transport from units which should not have any"},
    {2059, 7, "Embark ground units if found on sea hexes"},
    {2058, 8, "Un-Embark ground units found  embarked on land hexes"},
    {2088, 11, "If ground unit is on ocean hex, change with a naval unit"},
    {2139, 14, "Change transport if doesn't match unit's weight"},
    {3021, 16, "Check if valid attachments"},
    {1448, 12, "Match  available unit date  closest to scenario date,  instead of cost"},
    {1532, 13, "Do not search for \"All Countries\" units"},
    {2076, 9, "If towed/Leg set first compatible transport"},
    {2077, 10, "If towed/Leg set first compatible transport"},
};

// Per-side controls: axis, allied.
const int kCountry[2] = {1046, 1534};
const int kClass[2] = {1129, 1884};
const int kMethod[2] = {1132, 1133};
const int kCost[2] = {2087, 1955};

// The index is the movement method number; ShowEnabling relies on 3 being "Leg" and 4 "Towed".
const char* const kMethods[16] = {"Tracked ",    "Half Tracked", "Wheeled ",   "Leg ",
                                  "Towed",       "Air",          "Deep Naval", "Coastal",
                                  "All Terrain", "Amphibious",   "Naval",      "Mountain (Leg)",
                                  "Rail",        "Helicopter",   "Custom",     "Hovercraft"};

// Null when the window has no such control or it is of another type.
wxCheckBox* CheckBox(wxWindow* w, int id)
{
    return dynamic_cast<wxCheckBox*>(w->FindWindow(id));
}

wxTextCtrl* Edit(wxWindow* w, int id)
{
    return dynamic_cast<wxTextCtrl*>(w->FindWindow(id));
}

} // namespace

CUnitChecker::CUnitChecker()
    : plat::CDialog(
          IDD, nullptr,
          "Wrong units checker * Just in case your scen uses a different e-file and some doesn't match")
{
}

void CUnitChecker::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* optionsBox = new wxStaticBoxSizer(wxVERTICAL, this, "Options");
    wxWindow* ob = optionsBox->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 2, 12);
    for (const auto& o : kOptions) {
        // These two belong to one side each and are added to the Axis and Allied boxes further
        // down.
        if (o.id == 2076 || o.id == 2077)
            continue;
        auto* c = new wxCheckBox(ob, o.id, o.text);
        c->Bind(wxEVT_CHECKBOX, [this, id = o.id](wxCommandEvent&) { OnControl(id); });
        grid->Add(c);
    }
    optionsBox->Add(grid, 0, wxALL, 4);
    top->Add(optionsBox, 0, wxEXPAND | wxALL, 6);

    auto* sides = new wxBoxSizer(wxHORIZONTAL);
    for (int s = 0; s < 2; ++s) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, s == 0 ? "Axis" : "Allied");
        wxWindow* b = box->GetStaticBox();
        auto* g = new wxFlexGridSizer(2, 4, 6);
        g->Add(new wxStaticText(b, wxID_ANY, "Country"), 0, wxALIGN_CENTER_VERTICAL);
        g->Add(new wxChoice(b, kCountry[s]), 0, wxEXPAND);
        g->Add(new wxStaticText(b, wxID_ANY, "Class"), 0, wxALIGN_CENTER_VERTICAL);
        g->Add(new wxChoice(b, kClass[s]), 0, wxEXPAND);
        g->Add(new wxStaticText(b, wxID_ANY, "Movement"), 0, wxALIGN_CENTER_VERTICAL);
        auto* method = new wxChoice(b, kMethod[s]);
        // The towed/Leg option depends on the chosen movement, so a new choice updates the
        // enabling at once.
        method->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ShowEnabling(); });
        g->Add(method, 0, wxEXPAND);
        g->Add(new wxStaticText(b, wxID_ANY, "Match nearest cost to"), 0, wxALIGN_CENTER_VERTICAL);
        g->Add(new wxTextCtrl(b, kCost[s], "", wxDefaultPosition, ConvertDialogToPixels(wxSize(40, -1))));
        box->Add(g, 0, wxALL, 4);
        // Rows 15 and 16 of kOptions are the Axis and Allied towed options. ShowEnabling uses the
        // same positions, so new rows must not be put before them without changing both places.
        const auto& towed = kOptions[s == 0 ? 15 : 16];
        box->Add(new wxCheckBox(b, towed.id, towed.text), 0, wxALL, 4);
        sides->Add(box, 1, wxEXPAND | wxRIGHT, 6);
    }
    top->Add(sides, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

    auto* shared = new wxFlexGridSizer(2, 4, 6);
    shared->Add(new wxStaticText(this, wxID_ANY, "Check units for"), 0, wxALIGN_CENTER_VERTICAL);
    shared->Add(new wxChoice(this, IDC_PLAYERS), 0, wxEXPAND);
    shared->Add(new wxStaticText(this, wxID_ANY, "Class for Naval units"), 0, wxALIGN_CENTER_VERTICAL);
    shared->Add(new wxChoice(this, IDC_NAVAL_CLASS), 0, wxEXPAND);
    shared->Add(new wxStaticText(this, wxID_ANY, "Set compatible transport to units wirh movement"), 0,
                wxALIGN_CENTER_VERTICAL);
    shared->Add(
        new wxTextCtrl(this, IDC_MOVE_COND, "", wxDefaultPosition, ConvertDialogToPixels(wxSize(40, -1))));
    top->Add(shared, 0, wxALL, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* report = new wxButton(this, IDC_GET_REPORT, "Get Report");
    report->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnGetReport(); });
    buttons->Add(report);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->Hide();
    buttons->Add(ok);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 4);
    top->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
}

BOOL CUnitChecker::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    // With nothing loaded the dialog still opens, but its lists stay empty; OnGetReport tests the
    // same condition and then does nothing.
    if (m_campaign ? !theCampaign.loaded : !theGame.loaded) {
        MsgError(m_campaign ? "No campaign loaded !!" : "No scenario loaded !!");
        return TRUE;
    }
    for (int s = 0; s < 2; ++s) {
        wxChoice* country = Choice(this, kCountry[s]);
        const int countries = CurrentTexts ? CurrentTexts->countryCount : 0;
        // Countries are added from 0 without gaps, so the list position is the country number and
        // can be stored directly.
        for (int c = 0; c < countries; ++c)
            country->Append(plat::ToWx(FormatStr("%-2d %s", c, CurrentTexts->GetCountryName(c).GetString())));
        wxChoice* cls = Choice(this, kClass[s]);
        for (int c = 0; c < 24; ++c)
            cls->Append(plat::ToWx(FormatStr("%-2d %s", c, EqpClassAbbrev[c])));
        // "Any" follows classes 0 to 23 and so is stored as 24; in the movement list it is 16.
        cls->Append("Any");
        wxChoice* method = Choice(this, kMethod[s]);
        for (int m = 0; m < 16; ++m)
            method->Append(plat::ToWx(FormatStr("%-2d %s", m, kMethods[m])));
        method->Append("Any");
    }
    wxChoice* players = Choice(this, IDC_PLAYERS);
    players->Append("All players");
    // Only players with a country are listed, so position and player number can differ and the
    // zero-based index travels as client data. With players 1 and 3 in use, position 2 reads
    // "Player 3" and carries 2.
    for (int p = 0; p < kPlayers; ++p)
        if (theGame.player[p].country > 0)
            players->Append(plat::ToWx(FormatStr("Player %d", p + 1)), reinterpret_cast<void*>(intptr_t(p)));
    players->SetSelection(0);
    wxChoice* naval = Choice(this, IDC_NAVAL_CLASS);
    naval->Append("Any naval unit", reinterpret_cast<void*>(intptr_t(-1)));
    for (int c = 16; c <= 23; ++c)
        if (c != 20)
            naval->Append(plat::ToWx(FormatStr("%-2d %s", c, EqpClassAbbrev[c])),
                          reinterpret_cast<void*>(intptr_t(c)));
    naval->SetSelection(0);
    // The lists must be filled before this point, since ShowControls selects entries in them by
    // position.
    m_data.ReadProfile();
    ShowControls();
    return TRUE;
}

void CUnitChecker::ShowControls()
{
    // Each box shows its own bit: options 20, which is bits 2 and 4, ticks 2082 and 2073.
    for (const auto& o : kOptions)
        if (wxCheckBox* c = CheckBox(this, o.id))
            c->SetValue((m_data.options >> o.bit) & 1);
    for (int s = 0; s < 2; ++s) {
        const SCheckerSide& side = m_data.sides[s];
        // A negative country means none was chosen, and the list is left without a selection.
        if (side.country >= 0)
            Choice(this, kCountry[s])->SetSelection(side.country);
        Choice(this, kClass[s])->SetSelection(side.unitClass);
        Choice(this, kMethod[s])->SetSelection(side.moveMethod);
        Edit(this, kCost[s])->ChangeValue(plat::ToWx(FormatStr("%d", side.targetCost)));
    }
    Edit(this, IDC_MOVE_COND)->ChangeValue(plat::ToWx(m_data.moveCond));
    // Comes last, because the enabling is worked out from the boxes and lists just set.
    ShowEnabling();
}

void CUnitChecker::ShowEnabling()
{
    const bool byDate = CheckBox(this, IDC_MATCH_DATE)->GetValue();
    for (int s = 0; s < 2; ++s) {
        // Matching by date replaces matching by cost, so the cost edits are closed; ReadControls
        // then keeps their stored values.
        Edit(this, kCost[s])->Enable(!byDate);
        const int method = Choice(this, kMethod[s])->GetSelection();
        // Only Leg (3) and Towed (4) units can use the option. The box is disabled but its tick is
        // not changed.
        CheckBox(this, kOptions[s == 0 ? 15 : 16].id)->Enable(method == 3 || method == 4);
    }
    Choice(this, IDC_NAVAL_CLASS)->Enable(CheckBox(this, IDC_GROUND_TO_NAVAL)->GetValue());
}

// The box just ticked wins and clears the other. SetValue sends no event, so this does not call
// itself again.
void CUnitChecker::OnControl(int id)
{
    // Embarking on sea and changing to a naval unit answer the same finding: one or the other.
    if (id == IDC_EMBARK_ON_SEA && CheckBox(this, id)->GetValue())
        CheckBox(this, IDC_GROUND_TO_NAVAL)->SetValue(false);
    else if (id == IDC_GROUND_TO_NAVAL && CheckBox(this, id)->GetValue())
        CheckBox(this, IDC_EMBARK_ON_SEA)->SetValue(false);
    ShowEnabling();
}

BOOL CUnitChecker::ReadControls()
{
    // The costs first: a refused cost leaves every member as it was.
    int costs[2] = {m_data.sides[0].targetCost, m_data.sides[1].targetCost};
    for (int s = 0; s < 2; ++s) {
        wxTextCtrl* e = Edit(this, kCost[s]);
        // A disabled cost edit is not validated, so text left in it cannot block the dialog.
        if (e->IsEnabled() && !plat::ReadIntField(e, 0, 65535, costs[s]))
            return FALSE;
    }
    // The movement condition too: text that is none ("1o0") would test a number never typed.
    if (wxTextCtrl* e = Edit(this, IDC_MOVE_COND); !IsValueCond(plat::FromWx(e->GetValue()))) {
        plat::RefuseNumber(e, ValueCondRefusal());
        return FALSE;
    }
    // Built from zero out of the boxes: 2080 and 2078 ticked give 1 + 32 = 33.
    uint32_t options = 0;
    for (const auto& o : kOptions)
        if (wxCheckBox* c = CheckBox(this, o.id); c && c->GetValue())
            options |= 1u << o.bit;
    m_data.options = options;
    for (int s = 0; s < 2; ++s) {
        SCheckerSide& side = m_data.sides[s];
        // May be -1 when nothing is selected, which ShowControls understands; class and movement
        // fall back to 0 instead.
        side.country = Choice(this, kCountry[s])->GetSelection();
        side.unitClass = std::max(0, Choice(this, kClass[s])->GetSelection());
        side.moveMethod = std::max(0, Choice(this, kMethod[s])->GetSelection());
        side.targetCost = costs[s];
    }
    wxChoice* players = Choice(this, IDC_PLAYERS);
    const int p = players->GetSelection();
    // Position 0 is "All players" and becomes -1, no filter; it was added without client data, so
    // it is told apart by position.
    m_data.playerFilter = p > 0 ? int(reinterpret_cast<intptr_t>(players->GetClientData(p))) : -1;
    wxChoice* naval = Choice(this, IDC_NAVAL_CLASS);
    const int n = naval->GetSelection();
    m_data.navalClass = n > 0 ? int(reinterpret_cast<intptr_t>(naval->GetClientData(n))) : -1;
    m_data.moveCond = plat::FromWx(Edit(this, IDC_MOVE_COND)->GetValue());
    return TRUE;
}

BOOL CUnitChecker::OnGetReport()
{
    if (m_campaign ? !theCampaign.loaded : !theGame.loaded)
        return FALSE;
    // A refused field returns here, before any log is opened, and the dialog stays open for
    // correction.
    if (!ReadControls())
        return FALSE;
    if (m_campaign)
        return OnCampaignReport();
    // The check reads the game as it is on disk in spirit: edits of the game or of its map
    // are saved first.
    if (theGame.modified || theGame.m_Modified) {
        MsgInfo("Must save changes in current game file before proceed");
        return FALSE;
    }
    // The log needs its path before the first line is written; the path is built from the names of
    // the game and of the e-file.
    theUnitLog.SetPath(CUnitCheckerData::LogPath(theGame.path, theFileEQP.path), TRUE);
    theUnitLog.Log("Checking %d units from %s", int(theGame.unitCount), theGame.path.GetString());
    m_data.CheckGameUnits(theGame, theUnitLog);
    // Saved after the check, so a run turned down above does not write the profile.
    m_data.WriteProfile();
    theUnitLog.CloseEx(TRUE, FALSE);
    EndDialog(IDOK);
    return TRUE;
}

BOOL CUnitChecker::OnCampaignReport()
{
    if (theCampaign.modified) {
        MsgInfo("Must save changes in campaign file before proceed");
        return FALSE;
    }
    // Each scenario is loaded in turn as the current game: the loaded one must be saved and
    // the user must agree to see it go.
    if (theGame.loaded) {
        if (theGame.modified || theGame.m_Modified) {
            MsgInfo("Must save changes in current game file before proceed");
            return FALSE;
        }
        // Saying no returns before the campaign check touches the loaded game.
        if (!MsgYesNo("Current game file (%s)\nwill be clear while testing\nDo you want to continue ?",
                      theGame.path.GetString()))
            return FALSE;
    }
    theUnitLog.SetPath(CUnitCheckerData::LogPath(theCampaign.path, theFileEQP.path), TRUE);
    theUnitLog.Log("Checking units from %s", theCampaign.path.GetString());
    // Goes through the scenarios with theGame as working space, so its former content is not kept.
    m_data.CheckCampaign(theCampaign, theGame, theUnitLog);
    // Points the game's units at the global array again before the views below redraw from it.
    theGame.units = theUnitArray;
    // There may be no document; if there is one, its title and views still show the game that was
    // loaded before.
    if (theDoc) {
        theDoc->UpdateTitle();
        theDoc->UpdateAllViews(nullptr, 0);
    }
    m_data.WriteProfile();
    theUnitLog.CloseEx(TRUE, FALSE);
    EndDialog(IDOK);
    return TRUE;
}

// Keeps the settings in the profile without running a check; a refused field leaves the dialog
// open.
void CUnitChecker::OnOK()
{
    if (!ReadControls())
        return;
    m_data.WriteProfile();
    EndDialog(IDOK);
}

void RunUnitChecker()
{
    CUnitChecker dlg;
    dlg.DoModal();
}

void RunCampaignUnitChecker()
{
    // Without a campaign there is nothing to check, so the dialog is not opened at all.
    if (!theCampaign.loaded)
        return;
    // A loaded game is offered for saving first; a cancelled question stops.
    if (theGame.loaded && theDoc && !theDoc->AskSave(1))
        return;
    CUnitChecker dlg;
    // Has to be set before DoModal, since OnInitDialog already uses it to choose between testing
    // the campaign and the game.
    dlg.m_campaign = TRUE;
    dlg.DoModal();
}
