/*
 * Builds one check box for each entry of kScenOptionBoxes and ties it to the member that
 * m_opt.Member returns for its id, so the table drives creation, data exchange and enabling alike.
 * The window holds no switch values itself; it works on the caller's CDlgScenOptions through a
 * reference, which must outlive it. Opening lets m_opt prepare its values first and then shows
 * them.
 */
#include "scenario/ui/CDlgScenOptionsWnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace {

// "&&" in the switch texts stands for one ampersand on the box.
wxString BoxText(const char* text)
{
    wxString s(text);
    s.Replace("&&", "&&");
    return s;
}

} // namespace

CDlgScenOptionsWnd::CDlgScenOptionsWnd(CDlgScenOptions& opt, wxWindow* parent)
    : plat::CDialog(IDD, parent, "Scenario Options"), m_opt(opt)
{
}

void CDlgScenOptionsWnd::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* groupA = new wxStaticBoxSizer(wxVERTICAL, this, "Units, prototypes, music and victory hexes");
    auto* groupB = new wxStaticBoxSizer(wxVERTICAL, this, "Extended rules");
    for (const SScenOptionBox& b : kScenOptionBoxes) {
        wxStaticBoxSizer* group = b.word == 0 ? groupA : groupB;
        auto* box = new wxCheckBox(group->GetStaticBox(), b.id, BoxText(b.text));
        group->Add(box, 0, wxALL, 2);
        if (b.id == IDC_SO_SET_PG2 || b.id == IDC_SO_EXT_NAVAL)
            box->Bind(wxEVT_CHECKBOX, [this, id = b.id](wxCommandEvent&) {
                // All boxes are read before m_opt decides, so it sees this click and earlier
                // clicks on boxes without a handler. Showing the result afterwards then loses none
                // of them.
                UpdateData(TRUE);
                if (id == IDC_SO_SET_PG2)
                    m_opt.OnSetModePg2();
                else
                    m_opt.OnExtendedNaval();
                UpdateData(FALSE);
            });
    }
    // Two boxes of the template that nothing reads: kept, hidden and disabled.
    for (auto [id, text] : {std::pair<int, const char*>{2844, "Allow hangars for ground units"},
                            {2322, "Roads Extended (checked when entering hex, not when leaving it)"}}) {
        auto* box = new wxCheckBox(groupB->GetStaticBox(), id, text);
        box->Hide();
        box->Disable();
    }
    columns->Add(groupA, 0, wxALL | wxEXPAND, 6);
    columns->Add(groupB, 0, wxALL | wxEXPAND, 6);
    top->Add(columns, 0, wxEXPAND);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 6);
    SetSizerAndFit(top);
}

BOOL CDlgScenOptionsWnd::OnInitDialog()
{
    m_opt.OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

void CDlgScenOptionsWnd::DoDataExchange(plat::CDataExchange* pDX)
{
    for (const SScenOptionBox& b : kScenOptionBoxes)
        plat::DDX_Check(pDX, b.id, m_opt.Member(b.id));
    // Enabling follows the values, so it is redone each time they are shown; a read from the boxes
    // leaves it alone.
    if (!pDX->m_bSaveAndValidate)
        ShowEnabling();
}

void CDlgScenOptionsWnd::ShowEnabling()
{
    // An id with no window is skipped.
    for (const SScenOptionBox& b : kScenOptionBoxes)
        if (wxWindow* w = FindWindow(b.id))
            w->Enable(m_opt.IsEnabled(b.id) != 0);
}
