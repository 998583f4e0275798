/*
 * Edits one hex's fortress values through a copy: OnInitDialog reads the hex into m_values,
 * DoDataExchange moves them to and from the controls, and OnOK writes them back. SetHex has to
 * come before the dialog is shown.
 */
#include "mapview/ui/DlgFortress.h"

#include "core/MsgBox.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

DlgFortress::DlgFortress(wxWindow* parent) : plat::CDialog(617, parent, "Fortress settings")
{
}

void DlgFortress::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    grid->Add(new wxStaticText(this, wxID_ANY, "Fortress Def"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, 3011, "", wxDefaultPosition, wxSize(60, -1)));
    grid->Add(new wxStaticText(this, wxID_ANY, "Fortress Gar"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, 3012, "", wxDefaultPosition, wxSize(60, -1)));
    top->Add(grid, 0, wxALL, 8);
    top->Add(new wxCheckBox(this, 3013, "Sieged"), 0, wxLEFT | wxRIGHT, 8);
    auto* ok = new wxBoxSizer(wxHORIZONTAL);
    ok->Add(new wxButton(this, wxID_OK, "OK"));
    ok->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 4);
    top->Add(ok, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
}

BOOL DlgFortress::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    if (!m_hex)
        return TRUE;
    m_values = ReadFortress(*m_hex);
    UpdateData(FALSE);
    return TRUE;
}

void DlgFortress::DoDataExchange(plat::CDataExchange* pDX)
{
    // One list serves both directions: UpdateData(FALSE) fills the controls and UpdateData(TRUE)
    // reads them. The ids must match those in BuildControls.
    plat::DDX_Text(pDX, 3011, m_values.defence);
    plat::DDX_Text(pDX, 3012, m_values.garrison);
    plat::DDX_Check(pDX, 3013, m_values.sieged);
}

void DlgFortress::OnOK()
{
    // An entry that cannot be read keeps the dialog open.
    if (!UpdateData(TRUE))
        return;
    // Without a hex, OK just closes and leaves the entries in m_values. A refused change shows its
    // reason and keeps the dialog open for correction.
    if (m_hex) {
        CString error;
        if (!ApplyFortress(*m_hex, m_values, error)) {
            MsgErrorStr(error);
            return;
        }
    }
    EndDialog(IDOK);
}
