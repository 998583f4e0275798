/*
 * Asks for a number of copies and a naming mode, working on a copy of the caller's SCloneAsk.
 * RunCloneDialog copies the request in, runs the dialog and copies it back on OK, so Cancel leaves
 * the caller's values as they were. Texts go from m_ask to the labels once at opening, while the
 * count and the name mode pass both ways through DoDataExchange. FitCloneCount corrects the count
 * when the edit loses focus and once more after OK.
 */
#include "units/ui/CUnitClone.h"

#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CUnitClone::CUnitClone() : plat::CDialog(IDD, nullptr, "Clone unit")
{
}

void CUnitClone::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* warning = new wxStaticBoxSizer(wxVERTICAL, this, "Warning");
    for (const char* line :
         {"the new units will be created without name",
          "and in the same position than original, but not deployed", "so remember to configure properly"})
        warning->Add(new wxStaticText(warning->GetStaticBox(), wxID_ANY, line));
    top->Add(warning, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, IDC_UNIT, "Cloning unit:"), 0, wxLEFT | wxRIGHT, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "How many clones you want ?"), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    auto* edit = new wxTextCtrl(this, IDC_CLONES, "1", wxDefaultPosition, wxSize(60, -1));
    edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        // Skip lets the control's own focus handling run as well; the native edit depends on it.
        e.Skip();
        OnClonesLeft();
    });
    row->Add(edit);
    row->Add(new wxStaticText(this, IDC_MAX, "Max Units"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    top->Add(row, 0, wxALL, 8);
    auto* names = new wxStaticBoxSizer(wxVERTICAL, this, "Clone Name");
    names->GetStaticBox()->SetId(IDC_NAME_GROUP);
    names->Add(new wxRadioButton(names->GetStaticBox(), IDC_SAME_NAME, "Clone w/ Same Name",
                                 wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
    names->Add(new wxRadioButton(names->GetStaticBox(), IDC_NEW_NAME, "Clone w/ New Name"));
    top->Add(names, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDOK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

BOOL CUnitClone::OnInitDialog()
{
    FindWindow(IDC_UNIT)->SetLabel(plat::ToWx(m_ask.unitText));
    FindWindow(IDC_MAX)->SetLabel(plat::ToWx(m_ask.maxText));
    FindWindow(IDC_NAME_GROUP)->SetLabel(plat::ToWx(m_ask.nameGroup));
    FindWindow(IDC_SAME_NAME)->Enable(m_ask.namesEnabled != 0);
    FindWindow(IDC_NEW_NAME)->Enable(m_ask.namesEnabled != 0);
    // The texts just set can be longer than those the window was sized for, so it is fitted again.
    GetSizer()->Fit(this);
    return plat::CDialog::OnInitDialog();
}

void CUnitClone::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Text(pDX, IDC_CLONES, m_ask.clones);
    int same = m_ask.nameMode == kCloneSameName, fresh = m_ask.nameMode == kCloneNewName;
    auto* s = dynamic_cast<wxRadioButton*>(FindWindow(IDC_SAME_NAME));
    auto* n = dynamic_cast<wxRadioButton*>(FindWindow(IDC_NEW_NAME));
    if (pDX->m_bSaveAndValidate) {
        // The mode is taken from the new-name button alone: unless that one is set, the result is
        // the same name.
        m_ask.nameMode = n && n->GetValue() ? kCloneNewName : kCloneSameName;
    } else {
        if (s)
            s->SetValue(same != 0);
        if (n)
            n->SetValue(fresh != 0);
    }
}

void CUnitClone::OnClonesLeft()
{
    // A count that cannot be read stops here, so the refresh below does not overwrite the typed
    // text.
    if (!UpdateData(TRUE))
        return;
    FitCloneCount(m_ask);
    UpdateData(FALSE);
}

BOOL RunCloneDialog(SCloneAsk& ask, void*)
{
    CUnitClone dlg;
    dlg.m_ask = ask;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // Enter can close the dialog while the edit still has the focus, so the count is fitted here
    // without relying on OnClonesLeft.
    FitCloneCount(dlg.m_ask);
    ask = dlg.m_ask;
    return TRUE;
}
