/*
 * Runs the dialog that gathers one set of changes for the scenarios of a campaign. BuildControls
 * creates the controls, and DoDataExchange moves values between them and m_data in either
 * direction, finding each control by its id. The handlers therefore pull the controls into m_data
 * before acting on it, and OnFronts pushes the result back. OnOK leaves the final decision to
 * m_data, whose negative answer keeps the dialog open.
 */
#include "campaign/ui/CCamGlobalScn.h"

#include "data/EqpPicker.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "platform/ui/FormWheel.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The edits of the per-player rows: default experience, default strength, the four pools.
const int kDefExpIds[4] = {1722, 1723, 1724, 1725};
const int kDefStrengthIds[4] = {1043, 1044, 1045, 1046};
// The pool ids run player by player, four to each: the air edit of player index p is 2405 + 4 * p,
// so the third player's is 2413. Each array is indexed by player, both when the grid is built and
// when values are exchanged.
const int kAirIds[4] = {2405, 2409, 2413, 2417};
const int kNavalIds[4] = {2406, 2410, 2414, 2418};
const int kRailIds[4] = {2407, 2411, 2415, 2419};
const int kTrainIds[4] = {2408, 2412, 2416, 2420};
// The position of a text is the mode number stored in the data, so reordering these changes what a
// choice means.
const char* const kModeTexts[3] = {"Disable if scen enabled", "Enable if scen disabled",
                                   "No change in scenarios"};

// The second group's boxes in the order the dialog shows them.
const int kSecondShown[kGlobalScnSecondCount] = {2249, 2250, 2251, 1118, 1119, 1120, 1121, 1122,
                                                 2331, 2333, 2389, 2334, 2335, 1077, 2464, 2580,
                                                 2573, 2897, 2579, 2607, 2608, 2643, 2663, 2898};

// Finds a box's place in kGlobalScnSecond, which is also its place in m_data.second. The callers
// index with the result directly, so each id they pass must be in that table; -1 is not tested
// for.
int SecondIndex(int id)
{
    for (int i = 0; i < kGlobalScnSecondCount; ++i)
        if (kGlobalScnSecond[i].id == id)
            return i;
    return -1;
}

} // namespace

CCamGlobalScn::CCamGlobalScn(wxWindow* parent)
    : plat::CDialog(IDD, parent, "Global changes to scenarios of a campaign"), m_data(theCampaign)
{
}

// Creates every control that DoDataExchange and the handlers later look up by id, so a control
// dropped here must be dropped there too. The controls of a group are children of its static box,
// not of the dialog; FindWindow still reaches them because it searches descendants.
void CCamGlobalScn::BuildControls()
{
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    const int narrow = ConvertDialogToPixels(wxSize(28, 0)).x;
    const int wide = ConvertDialogToPixels(wxSize(44, 0)).x;
    auto edit = [this](wxWindow* parent, int id, int width) {
        return new wxTextCtrl(parent, id, "", wxDefaultPosition, wxSize(width, -1));
    };

    // Left: the values.
    auto* values = new wxStaticBoxSizer(wxVERTICAL, this, "Values (empty: no change; +n, -n relative)");
    wxWindow* vb = values->GetStaticBox();
    auto* single = new wxFlexGridSizer(2, gap / 2, gap);
    const struct {
        int id;
        const char* text;
    } singles[] = {{IDC_GS_YEAR, "Scenario's year"},
                   {IDC_GS_PROTO_FRAME, "Proto Time Frame"},
                   {IDC_GS_PROTO_STRENGTH, "Def. Proto Strength"},
                   {IDC_GS_AIR_RANGE, "Increase Air Missions range"}};
    for (const auto& s : singles) {
        single->Add(new wxStaticText(vb, wxID_ANY, s.text), 0, wxALIGN_CENTER_VERTICAL);
        single->Add(edit(vb, s.id, wide), 0);
    }
    values->Add(single, 0, wxALL, gap / 2);
    auto* grid = new wxFlexGridSizer(5, gap / 2, gap);
    // The empty cell fills the label column, so that P1 to P4 stand above their edits in the
    // five-column grid.
    grid->Add(new wxStaticText(vb, wxID_ANY, ""));
    for (const char* p : {"P1", "P2", "P3", "P4"})
        grid->Add(new wxStaticText(vb, wxID_ANY, p), 0, wxALIGN_CENTER_HORIZONTAL);
    const struct {
        const char* text;
        const int* ids;
    } rows[] = {{"Default Exp.", kDefExpIds}, {"Default Strength", kDefStrengthIds},
                {"ATP (Air)", kAirIds},       {"NTP (naval)", kNavalIds},
                {"RTP (rail)", kRailIds},     {"HTP (train)", kTrainIds}};
    for (const auto& r : rows) {
        grid->Add(new wxStaticText(vb, wxID_ANY, r.text), 0, wxALIGN_CENTER_VERTICAL);
        for (int p = 0; p < 4; ++p)
            grid->Add(edit(vb, r.ids[p], narrow), 0);
    }
    values->Add(grid, 0, wxALL, gap / 2);
    auto* pool = new wxCheckBox(vb, IDC_GS_TRANSPORT_POOL, "Modify Transport Pool");
    pool->Hide();
    pool->Disable();
    values->Add(pool, 0);

    auto* fronts = new wxStaticBoxSizer(wxVERTICAL, this, "Fronts and factions");
    wxWindow* fb = fronts->GetStaticBox();
    fronts->Add(new wxCheckBox(fb, IDC_GS_MODIFY_FRONTS, "Modify Fronts/Factions"), 0, wxALL, gap / 2);
    // Five columns hold one player per row: two label and edit pairs, then the picker button.
    auto* fgrid = new wxFlexGridSizer(5, gap / 2, gap);
    const struct {
        const char* fronts;
        int frontsId;
        const char* factions;
        int factionsId;
        int pick;
    } players[] = {{"Fronts P1", IDC_GS_FRONTS_P1, "Factions P1", IDC_GS_FACTIONS_P1, IDC_GS_PICK_P1},
                   {"Fronts P2", IDC_GS_FRONTS_P2, "Factions P2", IDC_GS_FACTIONS_P2, IDC_GS_PICK_P2}};
    for (const auto& p : players) {
        fgrid->Add(new wxStaticText(fb, wxID_ANY, p.fronts), 0, wxALIGN_CENTER_VERTICAL);
        fgrid->Add(edit(fb, p.frontsId, wide), 0);
        fgrid->Add(new wxStaticText(fb, wxID_ANY, p.factions), 0, wxALIGN_CENTER_VERTICAL);
        fgrid->Add(edit(fb, p.factionsId, wide), 0);
        auto* b = new wxButton(fb, p.pick, "F...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        // The player number is worked out now and captured by value, because the loop's p no
        // longer exists when the button is clicked.
        const int player = p.pick == IDC_GS_PICK_P1 ? 1 : 2;
        b->Bind(wxEVT_BUTTON, [this, player](wxCommandEvent&) { OnFronts(player); });
        // The fronts picker comes with the scenario editor; without it the values are typed.
        b->Enable(GetEqpFrontsDialog() != nullptr);
        fgrid->Add(b, 0);
    }
    fronts->Add(fgrid, 0, wxALL, gap / 2);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(values, 0, wxEXPAND | wxBOTTOM, gap);
    left->Add(fronts, 0, wxEXPAND | wxBOTTOM, gap);

    // Middle: the first group; right: the second.
    auto modes = [this, gap](wxWindow* parent, int first) {
        auto* s = new wxBoxSizer(wxVERTICAL);
        // The three buttons take consecutive ids from first, which is how DoDataExchange finds
        // them again. wxRB_GROUP on the first one starts a new group, so the two sets of modes are
        // chosen independently.
        for (int m = 0; m < 3; ++m)
            s->Add(new wxRadioButton(parent, first + m, kModeTexts[m], wxDefaultPosition, wxDefaultSize,
                                     m == 0 ? wxRB_GROUP : 0),
                   0, wxALL, gap / 4);
        return s;
    };
    auto* firstBox =
        new wxStaticBoxSizer(wxVERTICAL, this, "Set/Reset PG2 mode compatible options for all its scenarios");
    wxWindow* b1 = firstBox->GetStaticBox();
    for (const SScnOptionBit& b : kGlobalScnFirst)
        firstBox->Add(new wxCheckBox(b1, b.id, plat::ToWx(CString(b.text))), 0, wxALL, gap / 4);
    firstBox->Add(modes(b1, IDC_GS_FIRST_MODE0), 0, wxTOP, gap);

    auto* secondBox =
        new wxStaticBoxSizer(wxVERTICAL, this, "Set/Reset HV specific options for all its scenarios");
    wxWindow* b2 = secondBox->GetStaticBox();
    for (int id : kSecondShown) {
        // The display order comes from kSecondShown, while the text is looked up by id. Boxes can
        // thus be moved on screen without changing their index in m_data.second.
        auto* c = new wxCheckBox(b2, id, plat::ToWx(CString(kGlobalScnSecond[SecondIndex(id)].text)));
        secondBox->Add(c, 0, wxALL, gap / 4);
    }
    secondBox->Add(new wxCheckBox(b2, IDC_GS_RESET_VICTORY, "Reset all extended victory conditions"), 0,
                   wxTOP | wxALL, gap / 2);
    secondBox->Add(modes(b2, IDC_GS_SECOND_MODE0), 0, wxTOP, gap);
    // This must follow the loop above, since FindWindow can only return a box that already exists.
    FindWindow(IDC_GS_NAVAL_RULES)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableSubsBox(); });

    left->Add(firstBox, 0, wxEXPAND);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(left, 0, wxALL, gap);
    body->Add(secondBox, 0, wxTOP | wxBOTTOM | wxRIGHT, gap);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 0);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, gap);
    SetSizerAndFit(top);
    plat::KeepWheelForFocusedControls(this);
}

// The dependent box starts disabled, after the base class has done its own initialising. From then
// on a click on the naval rules box decides its state through EnableSubsBox.
BOOL CCamGlobalScn::OnInitDialog()
{
    const BOOL ok = plat::CDialog::OnInitDialog();
    FindWindow(IDC_GS_SUBS_DLOF)->Disable();
    return ok;
}

// Reads the whole dialog to learn the state of one box, so a field that fails the exchange leaves
// the dependent box as it was. Disabling that box does not clear its tick, and its value is still
// exchanged.
void CCamGlobalScn::EnableSubsBox()
{
    if (!UpdateData(TRUE))
        return;
    const int naval = m_data.second[SecondIndex(IDC_GS_NAVAL_RULES)];
    FindWindow(IDC_GS_SUBS_DLOF)->Enable(naval != 0);
}

// Serves both directions: m_bSaveAndValidate is true when the controls are read into m_data and
// false when they are filled from it.
void CCamGlobalScn::DoDataExchange(plat::CDataExchange* pDX)
{
    CCamGlobalScnData& d = m_data;
    plat::DDX_Text(pDX, IDC_GS_YEAR, d.year);
    plat::DDX_Text(pDX, IDC_GS_PROTO_FRAME, d.protoFrame);
    plat::DDX_Text(pDX, IDC_GS_PROTO_STRENGTH, d.protoStrength);
    plat::DDX_Text(pDX, IDC_GS_AIR_RANGE, d.airRange);
    for (int p = 0; p < 4; ++p) {
        plat::DDX_Text(pDX, kDefExpIds[p], d.defExp[p]);
        plat::DDX_Text(pDX, kDefStrengthIds[p], d.defStrength[p]);
        plat::DDX_Text(pDX, kAirIds[p], d.airTp[p]);
        plat::DDX_Text(pDX, kNavalIds[p], d.navalTp[p]);
        plat::DDX_Text(pDX, kRailIds[p], d.railTp[p]);
        plat::DDX_Text(pDX, kTrainIds[p], d.trainTp[p]);
    }
    for (int i = 0; i < kGlobalScnFirstCount; ++i)
        plat::DDX_Check(pDX, kGlobalScnFirst[i].id, d.first[i]);
    for (int i = 0; i < kGlobalScnSecondCount; ++i)
        plat::DDX_Check(pDX, kGlobalScnSecond[i].id, d.second[i]);
    plat::DDX_Check(pDX, IDC_GS_RESET_VICTORY, d.resetVictory);
    plat::DDX_Check(pDX, IDC_GS_MODIFY_FRONTS, d.modifyFronts);
    // The unsigned masks pass through int copies for the exchange. A mask with the top bit set
    // becomes negative and returns unchanged: 0xFFFFFFFF goes out as -1 and is cast back to
    // 0xFFFFFFFF. The order here must match maskIds and the assignments at the end.
    int masks[4] = {static_cast<int>(d.frontsP1), static_cast<int>(d.factionsP1),
                    static_cast<int>(d.frontsP2), static_cast<int>(d.factionsP2)};
    const int maskIds[4] = {IDC_GS_FRONTS_P1, IDC_GS_FACTIONS_P1, IDC_GS_FRONTS_P2, IDC_GS_FACTIONS_P2};
    for (int i = 0; i < 4; ++i)
        plat::DDX_Text(pDX, maskIds[i], masks[i]);
    // The mode groups: the radio button that is on.
    for (auto [first, mode] : {std::pair<int, int*>{IDC_GS_FIRST_MODE0, &d.firstMode},
                               std::pair<int, int*>{IDC_GS_SECOND_MODE0, &d.secondMode}}) {
        // When reading, the button that is on gives the mode, and with none on the old mode stays.
        // When filling, only the matching button is set, as wxWidgets switches off the others in
        // its group; a mode outside 0 to 2 sets none.
        for (int m = 0; m < 3; ++m) {
            auto* r = dynamic_cast<wxRadioButton*>(FindWindow(first + m));
            if (pDX->m_bSaveAndValidate) {
                if (r->GetValue())
                    *mode = m;
            } else if (m == *mode) {
                r->SetValue(true);
            }
        }
    }
    // The masks go back to the data only when reading the controls; when filling them, the copies
    // are simply dropped.
    if (pDX->m_bSaveAndValidate) {
        d.frontsP1 = static_cast<uint32_t>(masks[0]);
        d.factionsP1 = static_cast<uint32_t>(masks[1]);
        d.frontsP2 = static_cast<uint32_t>(masks[2]);
        d.factionsP2 = static_cast<uint32_t>(masks[3]);
    }
}

// Lets the picker edit one player's fronts and factions together. The controls are read first, so
// that the picker starts from what is typed and the later UpdateData(FALSE) does not overwrite
// unsaved edits in other fields.
void CCamGlobalScn::OnFronts(int player)
{
    EqpFrontsDialogFn fn = GetEqpFrontsDialog();
    if (!fn || !UpdateData(TRUE))
        return;
    uint32_t& fronts = player == 1 ? m_data.frontsP1 : m_data.frontsP2;
    uint32_t& factions = player == 1 ? m_data.factionsP1 : m_data.factionsP2;
    // The picker works on copies, so a cancelled pick leaves the data untouched.
    uint32_t f = fronts, g = factions;
    // The campaign's country is passed for player 1 only; player 2 gets 0. The data and controls
    // are refreshed only if the picker succeeded and at least one mask differs.
    if (fn(3, &theFileEQP, 0, player == 1 ? m_data.country : 0, f, g) && (f != fronts || g != factions)) {
        fronts = f;
        factions = g;
        UpdateData(FALSE);
    }
}

// The dialog closes only after both steps succeed: the exchange of the controls, then the data's
// own OnOK. A failure in either returns before EndDialog, so the typed values stay on screen to be
// corrected.
void CCamGlobalScn::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_data.OnOK() < 0)
        return; // a refused field: the dialog stays open
    EndDialog(IDOK);
}
