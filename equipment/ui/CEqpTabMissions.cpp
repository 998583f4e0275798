#include "equipment/ui/CEqpTabMissions.h"
#include "platform/ui/FormBinding.h"

#include "app/ui/CLabel.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"
#include "equipment/ui/CDlgEqpMatch.h"
#include "equipment/ui/EqpUi.h"
#include "platform/base/FileSys.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using plat::Checked;
using plat::SetCheck;


const int CEqpTabMissions::kWeightIds[16] = {2454, 2455, 2456, 2457, 2458, 2459, 2460, 2461,
                                             2462, 2463, 2464, 2465, 2466, 2467, 2468, 2470};

namespace {

// The number typed into an edit of the page; false after the refusal (value unchanged).
bool EditNumber(wxWindow* page, int id, int low, int high, int& value)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(page->FindWindow(id));
    return !edit || !edit->IsShown() || plat::ReadIntField(edit, low, high, value);
}
const char* const kWeightTip = "Weight required to match Container/Hosted units on board. 0 match any unit";

} // namespace

CEqpTabMissions::CEqpTabMissions(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* missions = new wxGridSizer(2, 2, 2, 8);
    auto check = [this](int id, const char* text, const char* tip) {
        auto* c = new wxCheckBox(this, id, text);
        c->SetToolTip(tip);
        c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Apply(); });
        return c;
    };
    missions->Add(check(IDC_RECON, "Air Recon", "Fly to spot hexes and return to base"));
    missions->Add(check(IDC_WEASEL, "Wild Weasel", "Fly to attack enemy AD/Flak and return to base"));
    missions->Add(check(IDC_SUPPLY, "Supply Gound units",
                        "Fly to supply friend ground/naval unit, then return to base"));
    missions->Add(check(IDC_NO_MISSIONS, "No use A.Mission", "Disable this unit to use Air Missions."));
    top->Add(missions, 0, wxALL, 4);
    auto* fields = new wxFlexGridSizer(2, 2, 8);
    auto edit = [this, fields](int labelId, const char* label, int id, const char* tip) {
        fields->Add(new wxStaticText(this, labelId, label), 0, wxALIGN_CENTER_VERTICAL);
        auto* e = new wxTextCtrl(this, id, "0", wxDefaultPosition, wxSize(GetTextExtent("00000").x + 16, -1),
                                 wxTE_PROCESS_ENTER);
        e->SetToolTip(tip);
        // Taken when left, on Enter or before a command or list click, only when typed into.
        plat::BindPendingValue(e, [this] { return Apply(); });
        e->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) { plat::TakePendingValues(); });
        fields->Add(e);
    };
    edit(wxID_ANY, "Number of hangars (0..6)", IDC_HANGARS,
         "For Carriers (containers), number of hangars this unit can transport (0..6)");
    edit(wxID_ANY, "FaceOffset (255 no change)", IDC_FACE,
         "Define how many steps the unit will turn to fire.\r\nNormally set for ships firing its guns toward "
         "any of "
         "the sides.\r\n 0 or 255 disables turning to fire");
    edit(IDC_BASE_LABEL, "Base strength", IDC_BASE, "Unit's base strength. Default is 10");
    edit(IDC_MAX_LABEL, "Max Units in game", IDC_MAX,
         "Max number of this unit in game. This unit will be disable for purchase if there are already this "
         "number "
         "of units in game (deployed or reinforces scheduled)");
    edit(wxID_ANY, "Intercept range", IDC_INTERCEPT,
         "If unit cannot intercept, it is set to zero when the scenario starts regardless what you "
         "type\r\nIf unit "
         "can intercept, it is set to 1 when the scenario starts, except if you set bigger then 1. The value "
         "you set, "
         "will be adjusted if bigger than 3 or if bigger than unit's range");
    top->Add(fields, 0, wxALL, 4);
    auto* weightRow = new wxBoxSizer(wxHORIZONTAL);
    auto* carrier = new CLabel(this, IDC_CARRIER, "Carrier Weight");
    carrier->SetLinkLook(FALSE, FALSE);
    carrier->SetToolTip(
        "Click to get units that can use this container to to get all comtainers that selected unit "
        "can use");
    BindClick(carrier, [this] { OnCarrierWeight(); });
    weightRow->Add(carrier, 0, wxRIGHT, 8);
    auto* hw = new wxStaticText(this, IDC_HANG_WT, "HangWt");
    hw->SetToolTip(kWeightTip);
    weightRow->Add(hw);
    top->Add(weightRow, 0, wxLEFT | wxRIGHT, 4);
    auto* bits = new wxGridSizer(2, 8, 0, 0);
    for (int id : kWeightIds) {
        auto* b = new wxCheckBox(this, id, "");
        b->SetToolTip(kWeightTip);
        b->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Apply(); });
        bits->Add(b, 0, wxALL, 1);
    }
    top->Add(bits, 0, wxALL, 4);
    auto* pedia = new wxBoxSizer(wxHORIZONTAL);
    pedia->Add(new wxStaticText(this, IDC_PEDIA_JPG, "Unitpedia\\####.jpg"), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    pedia->Add(new wxStaticText(this, IDC_PEDIA_TXT, "Unitpedia\\####.txt"), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    auto* e = new wxButton(this, IDC_PEDIA_EDIT, "E", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    e->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        const CString path = FormatStr("%sUnitPedia/%d.txt", theSettings.EFileFolder.GetString(), m_item);
        ShowTextFile(path, FALSE);
    });
    pedia->Add(e);
    top->Add(pedia, 0, wxALL, 4);
    SetSizer(top);
    m_init = TRUE;
}

void CEqpTabMissions::OnSetActive()
{
    FillPage(-1);
}

void CEqpTabMissions::FillPage(int code)
{
    if (!m_init || m_mode == 1 || !theFileEQP.HasEntries() || theFileEQP.count == 0)
        return;
    FindWindow(IDC_BASE_LABEL)->Show(BaseValuesMode != FALSE);
    FindWindow(IDC_BASE)->Show(BaseValuesMode != FALSE);
    FindWindow(IDC_MAX_LABEL)->Show(SModeActive != FALSE);
    FindWindow(IDC_MAX)->Show(SModeActive != FALSE);
    if (code == -1 && m_view)
        code = m_view->CurrentCode();
    if (code < 0 || code >= theFileEQP.count)
        return;
    m_item = code;
    const SEqp& e = theFileEQP.entries[code];
    m_values.Load(e);
    SetCheck(this, IDC_RECON, m_values.recon);
    SetCheck(this, IDC_WEASEL, m_values.wildWeasel);
    SetCheck(this, IDC_SUPPLY, m_values.supply);
    SetCheck(this, IDC_NO_MISSIONS, m_values.noMissions);
    SetCtrlText(this, IDC_HANGARS, CString(std::to_string(m_values.hangars)));
    SetCtrlText(this, IDC_FACE, CString(std::to_string(m_values.faceOffset)));
    SetCtrlText(this, IDC_BASE, CString(std::to_string(m_values.baseStrength)));
    SetCtrlText(this, IDC_MAX, CString(std::to_string(m_values.maxUnits)));
    SetCtrlText(this, IDC_INTERCEPT, CString(std::to_string(m_values.interceptRange)));
    m_shownIntercept = m_values.interceptRange;
    SetCtrlText(this, IDC_HANG_WT, CString(std::to_string(m_values.hangarWeight)));
    for (int b = 0; b < 16; ++b)
        SetCheck(this, kWeightIds[b], (m_values.hangarWeight >> b) & 1);
    const CString folder = theSettings.EFileFolder + "UnitPedia/";
    SetCtrlText(this, IDC_PEDIA_JPG, FormatStr(".\\%s%d.jpg", "UnitPedia\\", code));
    SetCtrlText(this, IDC_PEDIA_TXT, FormatStr(".\\%s%d.txt", "UnitPedia\\", code));
    FindWindow(IDC_PEDIA_JPG)->Enable(plat::FileExists(FormatStr("%s%d.jpg", folder.GetString(), code)));
    FindWindow(IDC_PEDIA_TXT)->Enable(plat::FileExists(FormatStr("%s%d.txt", folder.GetString(), code)));
    BOOL noMissionsOn = FALSE, missionsOn = FALSE;
    EqpMissionBoxes(e, theFileEQP.CanEdit(), &noMissionsOn, &missionsOn);
    FindWindow(IDC_NO_MISSIONS)->Enable(noMissionsOn != FALSE);
    for (int id : {IDC_RECON, IDC_WEASEL, IDC_SUPPLY})
        FindWindow(id)->Enable(missionsOn != FALSE);
    // The other fields follow the same protection as the view's.
    const bool editable = theFileEQP.CanEdit() != FALSE;
    for (int id : {IDC_HANGARS, IDC_FACE, IDC_BASE, IDC_MAX, IDC_INTERCEPT})
        FindWindow(id)->Enable(editable);
    for (int id : kWeightIds)
        FindWindow(id)->Enable(editable);
    Layout();
}

bool CEqpTabMissions::ReadControls()
{
    m_values.recon = Checked(this, IDC_RECON);
    m_values.wildWeasel = Checked(this, IDC_WEASEL);
    m_values.supply = Checked(this, IDC_SUPPLY);
    m_values.noMissions = Checked(this, IDC_NO_MISSIONS);
    // A base strength is written only above 0: a typed 0 is refused with the range rather than
    // put back without a word. An item that has none yet may keep its 0 while another field is
    // taken; so may the bulk-change boxes, where 0 means "no change".
    const bool hasBase = m_mode != 1 && theFileEQP.HasEntries() && m_item >= 0 && m_item < theFileEQP.count &&
                         theFileEQP.entries[m_item].BaseStrength > 0;
    if (!EditNumber(this, IDC_HANGARS, 0, 6, m_values.hangars) ||
        !EditNumber(this, IDC_FACE, 0, 255, m_values.faceOffset) ||
        !EditNumber(this, IDC_BASE, hasBase ? 1 : 0, 255, m_values.baseStrength) ||
        !EditNumber(this, IDC_MAX, 0, 255, m_values.maxUnits))
        return false;
    // The intercept range is written only from its own edit, and only when its text changed:
    // the page shows 0 for an item that cannot fire at aircraft now, whatever it stores.
    int range = m_shownIntercept;
    if (!EditNumber(this, IDC_INTERCEPT, -1, 255, range)) // -1: no change (bulk mode)
        return false;
    m_values.interceptRange = m_mode != 1 && range == m_shownIntercept ? -1 : range;
    uint16_t w = 0;
    for (int b = 0; b < 16; ++b)
        if (Checked(this, kWeightIds[b]))
            w = static_cast<uint16_t>(w | (1u << b));
    m_values.hangarWeight = w;
    return true;
}

bool CEqpTabMissions::Apply()
{
    // In bulk-change mode the boxes only record what the owner reads when it makes its
    // changes, and checks then: the edits hold its "no change" values (-1 hangars), which are
    // no item's.
    if (!m_init || m_mode == 1)
        return true;
    if (!ReadControls())
        return false;
    // An e-file that may not be edited is not written.
    if (!theFileEQP.HasEntries() || m_item < 0 || m_item >= theFileEQP.count ||
        !theFileEQP.CanEdit())
        return true;
    CString error;
    if (m_values.Store(theFileEQP.entries[m_item], m_mode, &error)) {
        SetModified();
        RefreshView();
    } else if (!error.IsEmpty()) {
        MsgErrorStr(error);
    }
    FillPage(-1);
    return true;
}

void CEqpTabMissions::OnCarrierWeight()
{
    if (m_item < 0 || m_item >= theFileEQP.count)
        return;
    const std::vector<uint16_t> codes = EqpCarrierMatches(theFileEQP, m_item);
    const SEqp& c = theFileEQP.entries[m_item];
    CDlgEqpMatch dlg(codes, static_cast<int>(codes.size()), &c, 5, this);
    dlg.m_list.fronts = c.Fronts;
    dlg.m_list.factions = c.Factions;
    dlg.DoModal();
}
