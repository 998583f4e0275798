/*
 * Asks which parts of a scenario template to import, one check box for each part. The table kBoxes
 * ties each box to a field of DlgScnTemplateOptions and drives both the building of the boxes and
 * the data exchange. InstallScnTemplateDialog registers AskTemplate, which shows the caller's
 * message and returns the ticked options after OK.
 */
#include "scenario/ui/DlgScnTemplate.h"

#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The member pointer names a field without naming an object: for id 3029, m_opt.*b.member is
// m_opt.date. A new option needs only a new row here and its int field.
struct SBox {
    int id;
    const char* text;
    int DlgScnTemplateOptions::*member;
};
const SBox kBoxes[] = {
    {3028, "Import Music files for the scenario", &DlgScnTemplateOptions::music},
    {3029, "Import scenario date (y/m/d)", &DlgScnTemplateOptions::date},
    {3030, "Import Player's countries", &DlgScnTemplateOptions::countries},
    {3031, "Import 4 players (else only P1 and P2)", &DlgScnTemplateOptions::fourPlayers},
    {3032, "Import Victory conditions", &DlgScnTemplateOptions::victory},
    {2101, "Import turn prestige", &DlgScnTemplateOptions::turnPrestige},
};

BOOL AskTemplate(DlgScnTemplateOptions& opt, const CString& message)
{
    DlgScnTemplate dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    // Set before DoModal, since OnInitDialog copies it into the label.
    dlg.m_message = message;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // The options are copied out only after OK; on cancel opt keeps its values.
    opt = dlg.m_opt;
    return TRUE;
}

} // namespace

DlgScnTemplate::DlgScnTemplate(wxWindow* parent) : plat::CDialog(IDD, parent, "Import Scenario Template")
{
}

void DlgScnTemplate::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, 3026, ""), 0, wxALL | wxEXPAND, 6);
    // Hidden, disabled and absent from both the sizer and kBoxes, so its state reaches no option.
    auto* picture = new wxCheckBox(this, 3027, "Import MapPicture ");
    picture->Hide();
    picture->Disable();
    for (const SBox& b : kBoxes)
        top->Add(new wxCheckBox(this, b.id, b.text), 0, wxLEFT | wxRIGHT | wxTOP, 6);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 6);
    SetSizerAndFit(top);
}

BOOL DlgScnTemplate::OnInitDialog()
{
    if (wxWindow* w = FindWindow(3026))
        w->SetLabel(plat::ToWx(m_message));
    UpdateData(FALSE);
    return TRUE;
}

void DlgScnTemplate::DoDataExchange(plat::CDataExchange* pDX)
{
    for (const SBox& b : kBoxes)
        plat::DDX_Check(pDX, b.id, m_opt.*b.member);
}

void DlgScnTemplate::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void InstallScnTemplateDialog()
{
    // AskTemplate is local to this file, so this pointer is how the import code reaches the
    // dialog.
    InstallScnTemplateAsk(&AskTemplate);
}
