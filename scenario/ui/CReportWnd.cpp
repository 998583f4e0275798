/*
 * Lets the user tick the sections wanted in a report. The caller's choices are copied into the
 * dialog, moved to and from the check boxes by DoDataExchange, and copied back only on OK.
 */
#include "scenario/ui/CReportWnd.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

CReportWnd::CReportWnd(wxWindow* parent) : plat::CDialog(IDD, parent, "Report Options")
{
}

void CReportWnd::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    const std::pair<int, const char*> boxes[] = {{IDC_GENERAL, "General Data   "},
                                                 {IDC_UNITS, "UNITS "},
                                                 {IDC_PLAYERS, "Players info and Prestige"},
                                                 {IDC_MAP, "Map settings"}};
    for (auto [id, text] : boxes)
        top->Add(new wxCheckBox(this, id, text), 0, wxALL, 6);
    // Stays out of the sizer, hidden and disabled, but must exist because DoDataExchange exchanges
    // a value with its id.
    auto* hidden = new wxCheckBox(this, IDC_UNKNOWN_BITS, "Unit unknow bits table");
    hidden->Hide();
    hidden->Disable();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDOK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(buttons, 0, wxALL | wxEXPAND, 6);
    SetSizerAndFit(top);
}

BOOL CReportWnd::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CReportWnd::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Check(pDX, IDC_GENERAL, m_sections.general);
    plat::DDX_Check(pDX, IDC_UNITS, m_sections.units);
    plat::DDX_Check(pDX, IDC_PLAYERS, m_sections.players);
    plat::DDX_Check(pDX, IDC_MAP, m_sections.mapSettings);
    plat::DDX_Check(pDX, IDC_UNKNOWN_BITS, m_unknownBits);
}

// The dialog works on its own copy of the sections, so Cancel leaves the caller's untouched and
// returns FALSE. The copy goes in before DoModal, as OnInitDialog shows it.
BOOL RunReportOptionsDialog(SReportSections& sections)
{
    CReportWnd dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    dlg.m_sections = sections;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    sections = dlg.m_sections;
    return TRUE;
}
