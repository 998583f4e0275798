/*
 * Runs the modal form that edits one set of campaign-wide changes. BuildControls creates the
 * fields, DoDataExchange moves their contents between the controls and the CCamGlobal in m_data,
 * and OnOK reads the form and passes that object the current campaign to work on. The values
 * travel as text and not as integers, because a leading plus or minus makes a change relative and
 * an empty field means no change. A refused value keeps the form open, so the user can correct it
 * and press OK again.
 */
#include "campaign/ui/CCamGlobalWnd.h"

#include "data/FileCAM.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CCamGlobalWnd::CCamGlobalWnd(wxWindow* parent)
    : plat::CDialog(IDD, parent, "Global changes to campaign options")
{
}

void CCamGlobalWnd::BuildControls()
{
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    const int width = ConvertDialogToPixels(wxSize(50, 0)).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "Can use plus/minus signs to set a value as relative  (increase/reduce "
                              "previoust value)"),
             0, wxALL, gap);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* values = new wxFlexGridSizer(2, gap / 2, gap);
    // The "T\xe1" caption is split in two because a hex escape takes in every hex digit after it:
    // unsplit, the c of "ctical" would become part of the escape.
    const struct {
        int id;
        const char* text;
    } edits[] = {{IDC_CG_BV, "Brilliant Victory award"},
                 {IDC_CG_V, "Victory award"},
                 {IDC_CG_TV, "T\xe1"
                             "ctical Victory award"},
                 {IDC_CG_LOST, "Lost award"},
                 {IDC_CG_AI_PRESTIGE, "Start AI Prestige"},
                 {IDC_CG_AI_CAP, "AI Carried Prestige Cap"},
                 {IDC_CG_PLAYER_PRESTIGE, "Start Player Prestige"},
                 {IDC_CG_CAP, "Player Prestige Cap"}};
    for (const auto& e : edits) {
        auto* label = new wxStaticText(this, wxID_ANY, plat::ToWx(CString(e.text)));
        auto* edit = new wxTextCtrl(this, e.id, "", wxDefaultPosition, wxSize(width, -1));
        if (e.id == IDC_CG_PLAYER_PRESTIGE) {
            // Kept in the form, neither shown nor read.
            label->Hide();
            // Label and edit share one grid row, which closes up only when both are hidden.
            edit->Hide();
            edit->Disable();
        }
        values->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        values->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    }
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(values, 0, wxALL, gap);
    left->Add(new wxStaticText(
                  this, wxID_ANY,
                  "+5 increase scen value by 5\n-3 decrease scen value by 3\nLeave empty to keep unchanged"),
              0, wxALL, gap);
    columns->Add(left, 0);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "For items enabled here ...");
    wxWindow* sb = box->GetStaticBox();
    // The same table drives the exchange in DoDataExchange, so a box's id and its place in the
    // table must stay together.
    for (const SCamGlobalBox& b : kCamGlobalBoxes)
        box->Add(new wxCheckBox(sb, b.id, b.text), 0, wxALL, 1);
    // wxRB_GROUP starts the group and the next two buttons join it, so choosing one clears the
    // others.
    box->Add(new wxRadioButton(sb, IDC_CG_MODE_DISABLE, "Disable if slot enabled", wxDefaultPosition,
                               wxDefaultSize, wxRB_GROUP),
             0, wxTOP, gap);
    box->Add(new wxRadioButton(sb, IDC_CG_MODE_ENABLE, "Enable if slot disabled"), 0, wxTOP, 1);
    box->Add(new wxRadioButton(sb, IDC_CG_MODE_KEEP, "No change"), 0, wxTOP, 1);
    columns->Add(box, 0, wxALL, gap);
    top->Add(columns, 0);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, gap);
    SetSizerAndFit(top);
}

void CCamGlobalWnd::DoDataExchange(plat::CDataExchange* pDX)
{
    CCamGlobal& d = m_data;
    // The order of award is fixed here: 0 brilliant victory, 1 victory, 2 tactical victory, 3
    // loss.
    plat::DDX_Text(pDX, IDC_CG_BV, d.award[0]);
    plat::DDX_Text(pDX, IDC_CG_V, d.award[1]);
    plat::DDX_Text(pDX, IDC_CG_TV, d.award[2]);
    plat::DDX_Text(pDX, IDC_CG_LOST, d.award[3]);
    plat::DDX_Text(pDX, IDC_CG_AI_PRESTIGE, d.aiPrestige);
    plat::DDX_Text(pDX, IDC_CG_AI_CAP, d.aiCap);
    plat::DDX_Text(pDX, IDC_CG_PLAYER_PRESTIGE, d.playerPrestige);
    plat::DDX_Text(pDX, IDC_CG_CAP, d.cap);
    // boxes[i] belongs to kCamGlobalBoxes[i], so reordering the table changes what each flag
    // means.
    for (int i = 0; i < 10; ++i)
        plat::DDX_Check(pDX, kCamGlobalBoxes[i].id, d.boxes[i]);
    // The position in this array is the value of mode: 0 disables, 1 enables, 2 keeps. With no
    // button set, saving leaves mode as it was; loading mode 2 selects "No change".
    const int radios[3] = {IDC_CG_MODE_DISABLE, IDC_CG_MODE_ENABLE, IDC_CG_MODE_KEEP};
    for (int i = 0; i < 3; ++i)
        if (auto* r = dynamic_cast<wxRadioButton*>(FindWindow(radios[i]))) {
            if (pDX->m_bSaveAndValidate) {
                if (r->GetValue())
                    d.mode = i;
            } else if (d.mode == i) {
                r->SetValue(true);
            }
        }
}

void CCamGlobalWnd::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // A negative result means a value was refused, and refusedId then holds the id of its control.
    if (m_data.OnOK(theCampaign) < 0) {
        // A refused field: the dialog stays open with the focus on it.
        if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(m_data.refusedId)); edit && edit->IsEnabled()) {
            edit->SetFocus();
            edit->SelectAll();
        }
        return;
    }
    EndDialog(IDOK);
}
