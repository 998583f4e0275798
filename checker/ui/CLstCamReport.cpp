#include "checker/ui/CLstCamReport.h"

#include "core/MsgBox.h"
#include "map/MapId.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kTitleEdit = 2232;
constexpr int kFileText = 1025;
constexpr int kFirstRadio = 2235;
constexpr int kBoxes[] = {1045, 1043, 1046, 2955};

} // namespace

CLstCamReport::CLstCamReport(wxWindow* parent, const CString& checkFolder, const CString& logFolder)
    : plat::CDialog(IDD, parent, "Campaign Report"), m_checkFolder(checkFolder), m_logFolder(logFolder)
{
}

void CLstCamReport::BuildControls()
{
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    const int dlu200 = ConvertDialogToPixels(wxSize(200, 0)).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, gap / 2, gap);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Report title"), 0, wxALIGN_CENTER_VERTICAL);
    auto* title = new wxTextCtrl(this, kTitleEdit, "", wxDefaultPosition, wxSize(dlu200, -1));
    title->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        OnKillfocusTitle();
    });
    grid->Add(title, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Report file"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, kFileText, ""), 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    top->Add(grid, 0, wxALL | wxEXPAND, gap);

    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Report Type");
    wxWindow* box = group->GetStaticBox();
    const char* types[] = {
        "Missing files for campaigns in a folder  (.HTML)", "All scenarios' data table (CSV)",
        "All scenarios table for selected Campaign (.CSV)", "Full report for selected Campaign (.LOG)",
        "Maps needed for selected campaign (.LOG)",         "Text file report for campaigns including:"};
    for (int i = 0; i < 6; ++i) {
        auto* r = new wxRadioButton(box, kFirstRadio + i, types[i], wxDefaultPosition, wxDefaultSize,
                                    i == 0 ? wxRB_GROUP : 0);
        r->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnReportType(); });
        group->Add(r, 0, wxALL, gap / 2);
    }
    const char* boxTexts[] = {"Header data, with folders", "List with all maps needed", "Cams and scens list",
                              "Detailed missing files list"};
    for (int i = 0; i < 4; ++i)
        group->Add(new wxCheckBox(box, kBoxes[i], boxTexts[i]), 0, wxLEFT | wxBOTTOM, gap * 4);
    group->Add(new wxStaticText(box, wxID_ANY, " X  Missing files summary"), 0, wxLEFT | wxBOTTOM, gap * 4);
    top->Add(group, 0, wxALL | wxEXPAND, gap);

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, gap);
    SetSizerAndFit(top);
}

BOOL CLstCamReport::OnInitDialog()
{
    m_options.Init(m_checkFolder, m_logFolder);
    return plat::CDialog::OnInitDialog();
}

void CLstCamReport::DoDataExchange(plat::CDataExchange* pDX)
{
    if (!pDX->m_bSaveAndValidate)
        if (wxWindow* file = FindWindow(kFileText))
            file->SetLabel(plat::ToWx(m_options.file));
    plat::DDX_Text(pDX, kTitleEdit, m_options.title);
    for (int i = 0; i < 6; ++i) {
        auto* r = dynamic_cast<wxRadioButton*>(FindWindow(kFirstRadio + i));
        if (!r)
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (r->GetValue())
                m_options.type = i;
        } else {
            r->SetValue(m_options.type == i);
        }
    }
    plat::DDX_Check(pDX, 1045, m_options.header);
    plat::DDX_Check(pDX, 1043, m_options.allMaps);
    plat::DDX_Check(pDX, 1046, m_options.campaigns);
    plat::DDX_Check(pDX, 2955, m_options.detailed);
    if (pDX->m_bSaveAndValidate && !m_options.SetTitle(m_options.title, m_logFolder)) {
        MsgNoticeStr(NotPlainNameText(m_options.title));
        pDX->Fail();
    }
}

void CLstCamReport::OnKillfocusTitle()
{
    UpdateData(TRUE);
    UpdateData(FALSE);
}

void CLstCamReport::OnReportType()
{
    UpdateData(TRUE);
    for (int id : kBoxes)
        if (wxWindow* w = FindWindow(id))
            w->Enable(SCamReportOptions::BoxesEnabled(m_options.type));
    UpdateData(FALSE);
}
