/*
 * Asks for what is needed to replace unit codes across the scenarios of the current campaign: a
 * replacement file and a prefix for the back-up copies. The mode given to the constructor goes to
 * m_data and decides whether the user may pick the file. m_data also supplies the explanation, the
 * status line and whether OK is allowed, and each load of the form shows the latest status and OK
 * state. The replacement itself is left to m_data.OnOK.
 */
#include "campaign/ui/CCamReorder.h"

#include "core/CSet.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CCamReorder::CCamReorder(wxWindow* parent, int mode)
    : plat::CDialog(IDD, parent, "Set units to match equipment file"), m_data(theCampaign, mode)
{
}

void CCamReorder::BuildControls()
{
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    const int wrap = ConvertDialogToPixels(wxSize(260, 0)).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Empty until OnInitDialog sets the explanation, which is why the dialog is fitted again
    // there.
    auto* text = new wxStaticText(this, IDC_CR_TEXT, "");
    top->Add(text, 0, wxALL, gap);
    auto* info =
        new wxStaticText(this, wxID_ANY,
                         "This option will check and replace unit's codes defined by the table, in each "
                         "scenario of campaign.\nAny scenario modified will be saved to disk, but a back-up "
                         "copy will be created using the prefix you must define to proceed.");
    info->Wrap(wrap);
    top->Add(info, 0, wxALL, gap);
    auto* file = new wxBoxSizer(wxHORIZONTAL);
    auto* path = new wxTextCtrl(this, IDC_CR_FILE, "", wxDefaultPosition,
                                wxSize(ConvertDialogToPixels(wxSize(220, 0)).x, -1));
    // The path is for display only; a table is chosen with the button beside it, through
    // OnSelectTable.
    path->Disable();
    file->Add(path, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    auto* pick = new wxButton(this, IDC_CR_PICK, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    pick->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectTable(); });
    file->Add(pick, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(file, 0, wxEXPAND | wxALL, gap);
    // The width is fixed because the label starts empty and would otherwise be laid out with no
    // room for a later status.
    top->Add(new wxStaticText(this, IDC_CR_STATUS, "", wxDefaultPosition,
                              wxSize(ConvertDialogToPixels(wxSize(80, 0)).x, -1)),
             0, wxLEFT | wxRIGHT, gap);
    auto* prefix = new wxBoxSizer(wxHORIZONTAL);
    prefix->Add(new wxStaticText(this, wxID_ANY, "Prefix so save scenarios to be modified"), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    prefix->Add(new wxTextCtrl(this, IDC_CR_PREFIX, "", wxDefaultPosition,
                               wxSize(ConvertDialogToPixels(wxSize(40, 0)).x, -1)),
                0, wxALIGN_CENTER_VERTICAL);
    top->Add(prefix, 0, wxALL, gap);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, gap);
    SetSizerAndFit(top);
}

BOOL CCamReorder::OnInitDialog()
{
    // Must come before the labels and the exchange below, which show what it works out from the
    // equipment file's path and the folder setting.
    m_data.OnInitDialog(theFileEQP.path, theSettings.EFileFolder);
    auto* text = dynamic_cast<wxStaticText*>(FindWindow(IDC_CR_TEXT));
    text->SetLabel(plat::ToWx(m_data.explanation));
    // In log mode the file is the equipment file's own log: nothing to pick.
    FindWindow(IDC_CR_PICK)->Enable(m_data.mode == kReorderByTable);
    UpdateData(FALSE);
    Fit();
    return TRUE;
}

void CCamReorder::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Text(pDX, IDC_CR_PREFIX, m_data.prefix);
    plat::DDX_Text(pDX, IDC_CR_FILE, m_data.file);
    // The status and the OK button only go from m_data to the form, so there is nothing to read
    // back when saving.
    if (!pDX->m_bSaveAndValidate) {
        dynamic_cast<wxStaticText*>(FindWindow(IDC_CR_STATUS))->SetLabel(plat::ToWx(m_data.status));
        FindWindow(wxID_OK)->Enable(m_data.okEnabled != 0);
    }
}

void CCamReorder::OnSelectTable()
{
    // Stores the typed prefix first, because the UpdateData(FALSE) below would otherwise replace
    // it with the older value in m_data.
    if (!UpdateData(TRUE))
        return;
    if (m_data.OnSelectTable())
        UpdateData(FALSE);
}

void CCamReorder::OnOK()
{
    // okEnabled is tested here as well, so the run does not depend on the button's state alone. If
    // any of the three conditions fails, the dialog stays open.
    if (!UpdateData(TRUE) || !m_data.okEnabled || !m_data.OnOK())
        return;
    EndDialog(IDOK);
}
