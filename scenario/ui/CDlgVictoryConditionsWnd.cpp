/*
 * Lays out the victory switches and counts and exchanges them with a CDlgVictoryConditionsEx that
 * the caller owns. Opening fills that object from the game and then shows it. A click on a switch
 * goes through Respond, which reads the switches, lets the object react and shows the outcome. The
 * counts stay out of that round trip and are exchanged only when m_switchesOnly is off. The
 * summary figures and the enabled state are refreshed at each showing.
 */
#include "scenario/ui/CDlgVictoryConditionsWnd.h"
#include "platform/ui/FormBinding.h"

#include "platform/base/UiHost.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Texts that are only written, from m_vc.Text; an id added here also needs its static text in
// BuildControls, or it is skipped.
const int kSummaryIds[] = {IDC_VC_TOTAL, IDC_VC_MSU0, IDC_VC_MSU1,     IDC_VC_UNITS0, IDC_VC_UNITS1,
                           IDC_VC_VH0,   IDC_VC_VH1,  IDC_VC_VH_TOTAL, IDC_VC_HOLD0,  IDC_VC_HOLD1};

} // namespace

CDlgVictoryConditionsWnd::CDlgVictoryConditionsWnd(CDlgVictoryConditionsEx& vc, const CGame& game,
                                                   wxWindow* parent)
    : plat::CDialog(IDD, parent, "Victory Conditions"), m_vc(vc), m_game(game)
{
}

void CDlgVictoryConditionsWnd::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The id is captured by value, so the handler still has it after BuildControls returns.
    auto check = [this](int id, const char* text) {
        auto* c = new wxCheckBox(this, id, text);
        c->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent&) { Respond(id); });
        return c;
    };
    // The button made with first set carries wxRB_GROUP and opens a new group; the next one joins
    // it. This keeps the Normal/Typed pair and the Axis/Allied pair independent of each other.
    auto radio = [this](int id, const char* text, bool first) {
        auto* r = new wxRadioButton(this, id, text, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
        r->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) { Respond(id); });
        return r;
    };
    auto edit = [this](int id) { return new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(50, -1)); };
    auto text = [this](int id) { return new wxStaticText(this, id, "0", wxDefaultPosition, wxSize(40, -1)); };
    auto label = [this](const char* t) { return new wxStaticText(this, wxID_ANY, t); };

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(check(IDC_VC_CAPTURE_ALL, "Capture all VH objectives"), 0, wxALL, 4);
    row->Add(radio(IDC_VC_NORMAL_VH, "Normal VH", true), 0, wxALL, 4);
    row->Add(radio(IDC_VC_TYPED_VH, "Typed VH", false), 0, wxALL, 4);
    row->Add(check(IDC_VC_KILL_ALL, "Kill ALL enemies on map"), 0, wxALL, 4);
    top->Add(row);

    top->Add(check(IDC_VC_CONTROL, "Control #VH "), 0, wxALL, 4);
    // The grid fills row by row, three cells to a row, so an empty label has to hold the corner
    // cell or the headings would shift left.
    auto* hexes = new wxFlexGridSizer(3, 4, 4);
    hexes->Add(label(""));
    hexes->Add(label("Axis"));
    hexes->Add(label("Allied"));
    const char* names[3] = {"#VH for BV", "#VH for  V", "#VH for TV"};
    for (int i = 0; i < 3; ++i) {
        hexes->Add(label(names[i]), 0, wxALIGN_CENTER_VERTICAL);
        // The first index of kVcHexIds is the side and the second is the level. For i = 1 the "#VH
        // for  V" row gets [0][1] under Axis and [1][1] under Allied, the same order
        // DoDataExchange uses for v.hexes.
        hexes->Add(edit(kVcHexIds[0][i]));
        hexes->Add(edit(kVcHexIds[1][i]));
    }
    top->Add(hexes, 0, wxLEFT, 24);

    top->Add(check(IDC_VC_RETREAT, "Retreat #Units"), 0, wxALL, 4);
    auto* retreat = new wxBoxSizer(wxHORIZONTAL);
    retreat->Add(label("#Units to retreat"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    retreat->Add(edit(IDC_VC_RETREAT_COUNT), 0, wxRIGHT, 8);
    retreat->Add(radio(IDC_VC_FOR_AXIS, "For Axis", true), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    retreat->Add(radio(IDC_VC_FOR_ALLIED, "For Allied", false), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    retreat->Add(check(IDC_VC_ONLY_MSU, "Retreat only MSU units"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    retreat->Add(label("Tot"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    retreat->Add(text(IDC_VC_TOTAL), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(retreat, 0, wxLEFT, 24);

    auto* sides = new wxFlexGridSizer(3, 4, 4);
    sides->Add(check(IDC_VC_SURVIVE, "Enable Units to Survive"));
    sides->Add(label("Axis"));
    sides->Add(label("Allied"));
    sides->Add(label("#Units to Survive"), 0, wxALIGN_CENTER_VERTICAL);
    sides->Add(edit(IDC_VC_SURVIVE0));
    sides->Add(edit(IDC_VC_SURVIVE1));
    sides->Add(label("#Units marked MSU"));
    sides->Add(text(IDC_VC_MSU0));
    sides->Add(text(IDC_VC_MSU1));
    sides->Add(check(IDC_VC_KILL, "Kill enemy units"));
    // Empty labels fill out the rows that have fewer than three cells; leaving one out would move
    // each later cell by one column.
    sides->Add(label(""));
    sides->Add(label(""));
    sides->Add(label("#Units to kill"), 0, wxALIGN_CENTER_VERTICAL);
    sides->Add(edit(IDC_VC_KILL0));
    sides->Add(edit(IDC_VC_KILL1));
    sides->Add(label("Current #Units"));
    sides->Add(text(IDC_VC_UNITS0));
    sides->Add(text(IDC_VC_UNITS1));
    sides->Add(label("#VH for Axis"));
    sides->Add(text(IDC_VC_VH0));
    sides->Add(label(""));
    sides->Add(label("#VH for Allied"));
    sides->Add(text(IDC_VC_VH1));
    sides->Add(label(""));
    sides->Add(label("#VH total"));
    sides->Add(text(IDC_VC_VH_TOTAL));
    sides->Add(label(""));
    sides->Add(label("#VH hold by Axis"));
    sides->Add(text(IDC_VC_HOLD0));
    sides->Add(label(""));
    sides->Add(label("#VH hold by Allied"));
    sides->Add(text(IDC_VC_HOLD1));
    sides->Add(label(""));
    top->Add(sides, 0, wxALL, 4);
    // Hidden and put in no sizer, so it takes up no room, yet it is still a child window that the
    // enabling loop visits.
    auto* countMsu = new wxCheckBox(this, IDC_VC_COUNT_MSU, "Count only if MSU");
    countMsu->Hide();

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 6);
    SetSizerAndFit(top);
}

BOOL CDlgVictoryConditionsWnd::OnInitDialog()
{
    // The object must be filled from the game before the first showing, which copies its fields
    // into the controls.
    m_vc.OnInitDialog(m_game);
    UpdateData(FALSE);
    return TRUE;
}

void CDlgVictoryConditionsWnd::DoDataExchange(plat::CDataExchange* pDX)
{
    CDlgVictoryConditionsEx& v = m_vc;
    plat::DDX_Check(pDX, IDC_VC_CAPTURE_ALL, v.captureAll);
    plat::DDX_Check(pDX, IDC_VC_KILL_ALL, v.killAll);
    plat::DDX_Check(pDX, IDC_VC_CONTROL, v.control);
    plat::DDX_Check(pDX, IDC_VC_RETREAT, v.retreat);
    plat::DDX_Check(pDX, IDC_VC_SURVIVE, v.survive);
    plat::DDX_Check(pDX, IDC_VC_KILL, v.kill);
    plat::DDX_Check(pDX, IDC_VC_ONLY_MSU, v.onlyMsu);
    // Two button ids share one field, so each pair is exchanged as a single choice.
    DDX_Radio2(pDX, IDC_VC_NORMAL_VH, IDC_VC_TYPED_VH, v.typedVH);
    DDX_Radio2(pDX, IDC_VC_FOR_AXIS, IDC_VC_FOR_ALLIED, v.retreatSide);
    // A switch's answer neither reads the counts (one being typed may not be a number yet) nor
    // writes the stored ones back over what is being typed.
    if (!m_switchesOnly) {
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 3; ++i)
                DDX_Byte(pDX, kVcHexIds[s][i], v.hexes[s][i]);
        DDX_Byte(pDX, IDC_VC_RETREAT_COUNT, v.retreatCount);
        DDX_Byte(pDX, IDC_VC_SURVIVE0, v.surviveCount[0]);
        DDX_Byte(pDX, IDC_VC_SURVIVE1, v.surviveCount[1]);
        DDX_Byte(pDX, IDC_VC_KILL0, v.killCount[0]);
        DDX_Byte(pDX, IDC_VC_KILL1, v.killCount[1]);
    }
    // What follows only shows results, so a read ends here.
    if (pDX->m_bSaveAndValidate)
        return;
    for (int id : kSummaryIds)
        if (wxWindow* w = FindWindow(id))
            w->SetLabel(plat::ToWx(v.Text(id)));
    // Labels are children too, so IsEnabled is also asked about ids that wxWidgets generated for
    // them and has to answer nonzero for those, or the captions turn grey. OK and Cancel are left
    // out so that the dialog can be closed whatever the switches say.
    for (wxWindow* w : GetChildren()) {
        const int id = w->GetId();
        if (id != wxID_OK && id != wxID_CANCEL)
            w->Enable(v.IsEnabled(id) != 0);
    }
}

void CDlgVictoryConditionsWnd::Respond(int id)
{
    // A count being typed may not be a number yet: the switches still answer.
    m_switchesOnly = true;
    UpdateData(TRUE);
    switch (id) {
    case IDC_VC_CONTROL: m_vc.OnControl(); break;
    case IDC_VC_RETREAT: m_vc.OnRetreat(); break;
    case IDC_VC_FOR_AXIS:
    case IDC_VC_FOR_ALLIED:
    case IDC_VC_ONLY_MSU: m_vc.OnRetreatSideOrMsu(); break;
    case IDC_VC_SURVIVE: m_vc.OnSurvive(); break;
    case IDC_VC_KILL: m_vc.OnKill(); break;
    // The other switches, such as "Capture all VH objectives", need no reaction from m_vc, but
    // they still get the refresh below, because enabling may depend on them.
    default: break;
    }
    UpdateData(FALSE);
    // Has to be cleared after the second exchange: if it stayed set, a later full read would pass
    // over the counts.
    m_switchesOnly = false;
}
