/*
 * Lets the user tick scenario options and runs a report over a folder or the loaded campaign.
 * kBoxes drives both the building of the boxes and their exchange with m_report, so a row added
 * there gets a box and a tick without further code. The handlers save the controls into m_report
 * before using it, and load them back when m_report itself changes the ticks. OnOK runs the report
 * and closes the dialog only when there is a result to show.
 */
#include "scenario/ui/DlgReportScnOptionsWnd.h"

#include "app/FolderSelect.h"
#include "platform/ui/ScrolledForm.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "data/FileCAM.h"
#include "platform/ui/WxText.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/ScrollBars.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {

// The option boxes in the order of the template's two columns.
struct SBox {
    // Serves both as the control's id and as the key of the tick in m_report, so it must be unique
    // within the dialog.
    UINT id;
    const char* text;
};
// The order here is the order on screen, filled row by row into two columns. A doubled && shows as
// one ampersand, because wxWidgets takes a single & as the mark of a shortcut letter.
const SBox kBoxes[] = {
    {1709, "Default experience for new units && prototypes"},
    {1716, "Allow setting default unit's strenght for each player (also when getting prototypes)"},
    {1710, "Use current / basic strenght as defined (so no reset current to basic)"},
    {1711, "Use Fuel as defined (so no reset when load)"},
    {1712, "Use Ammo as defined (so no reset when load)"},
    {1713, "Avoid paratroop deployment on ocean hexes using air transport"},
    {1714, "No prototypes "},
    {1715, "Play custom music during Scenario File"},
    {1717, "Allow custom time frame in range between 1 and 12 months for valid prototypes"},
    {1718, "Allow Typed VH"},
    {IDC_SCNOPT_PG2MODE, "Mode PG2"},
    {2249, "Allow to BLOW Bridges, Ports, Airfields && Cities "},
    {2250, "Allow to REPAIR blown hexes"},
    {2251, "Allow to BUILD Pontoons, Ports, Airfields && Forts"},
    {1118, "Allow barrage fire (indirect fire)"},
    {1119, "DD, CV, Cr  && LC can fire as FlaKs"},
    {1120, "True range 0 (cannot fire to surrounding hexes)"},
    {1121, "True spotting 0 (cannot spot surrounding hexes)"},
    {1122, "Line of fire is blocked also at range >2 by Mountains, Forest and Cities"},
    {2331, "Friend Units ALSO block LOF (line of fire) -unles light attribute"},
    {2333, "Extended LOS rules (Forest,.. blocks LOS, limited Air LOS"},
    {2389, "Allow roads on any terrain ( impassable rivers or even ocean)"},
    {2335, "Air Units can be fired when entering AD range"},
    {2334, "Air units extend ZOC (as ground units)"},
    {1077, "Reinforces arrives when player is active (either same as PG2- at turn start)"},
    {2464, "Added Core behave as prototypes (ON). Default as purchased (OFF)"},
    {2580, "Enable Air missions"},
    {2573, "Enable random misdropping for airborne units"},
    {2897, "Ports dont behave as Supply Hexes"},
    {2898, "Ports dont allow deploying naval units"},
    {2579, "Weather can change ground condition"},
    {IDC_SCNOPT_EXTNAVAL, "Extended naval rules"},
    {IDC_SCNOPT_SUBS, "Subs don't require DLOF "},
    {2643, "Purchase units cap"},
    {2663, "Skip first player turn"},
};

} // namespace

DlgReportScnOptionsWnd::DlgReportScnOptionsWnd(wxWindow* parent)
    : plat::CDialog(IDD, parent, "Report Scenarios having  selected options")
{
    // The resize border lets the user enlarge the dialog; the scrolled list, added with proportion
    // 1, takes up the extra height.
    SetCreateStyle(wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
}

void DlgReportScnOptionsWnd::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    const int cv = wxALIGN_CENTER_VERTICAL;
    auto* folder = new wxBoxSizer(wxHORIZONTAL);
    folder->Add(new wxStaticText(this, IDC_FOLDER_LABEL, "Folder"), 0, cv | wxRIGHT, 6);
    // Shortening in the middle keeps both the start and the end of a long path readable.
    folder->Add(new wxStaticText(this, IDC_FOLDER, "folder...", wxDefaultPosition, wxDefaultSize,
                                 wxST_ELLIPSIZE_MIDDLE),
                1, cv | wxRIGHT, 6);
    auto* pick = new wxButton(this, IDC_PICK_FOLDER, "..", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    pick->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPickFolder(); });
    folder->Add(pick, 0, cv);
    top->Add(folder, 0, wxALL | wxEXPAND, 6);

    auto* kinds = new wxBoxSizer(wxHORIZONTAL);
    kinds->Add(
        new wxRadioButton(this, IDC_TYPE_SCN, "Include .SCN ", wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
        0, wxRIGHT, 12);
    kinds->Add(new wxRadioButton(this, IDC_TYPE_XSCN, "Include .XSCN "), 0, wxRIGHT, 12);
    kinds->Add(new wxCheckBox(this, IDC_CSV, "Report as CSV  (scn/option)"), 0, wxRIGHT, 12);
    auto* all = new wxButton(this, IDC_TICK_ALL, "Tic ALL");
    all->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTickAll(); });
    kinds->Add(all);
    top->Add(kinds, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);

    // Thirty-five long texts: they scroll when the screen is smaller than the list.
    auto* scroll = new plat::CScrolledForm(this, wxID_ANY);
    auto* grid = new wxFlexGridSizer(2, 2, 12);
    for (const SBox& b : kBoxes) {
        // The parent is the scrolled form and not the dialog. FindWindow called on the dialog
        // still reaches the boxes, as it searches children recursively.
        auto* box = new wxCheckBox(scroll, static_cast<int>(b.id), b.text);
        if (b.id == IDC_SCNOPT_EXTNAVAL)
            box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnExtNaval(); });
        grid->Add(box);
    }
    scroll->SetSizer(grid);
    // No horizontal scrolling, and steps of 10 pixels vertically.
    scroll->SetScrollRate(0, 10);
    plat::ShowScrollBarsAlways(scroll);
    scroll->FitInside();
    const wxSize need = grid->GetMinSize();
    // The extra 20 pixels leave room for the vertical bar, so it does not cover the texts. The
    // height is capped: a grid 700 high asks for 420 and scrolls, one 300 high asks for 300.
    scroll->SetMinSize(wxSize(need.x + 20, std::min(need.y, 420)));
    top->Add(scroll, 1, wxLEFT | wxRIGHT | wxEXPAND, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDOK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(buttons, 0, wxALL | wxEXPAND, 6);
    SetSizerAndFit(top);
}

// With a loaded campaign in campaign mode the scenarios come from the campaign, so its path is
// shown and the folder button and the two file types are disabled. Otherwise the folder stored in
// m_report is shown.
BOOL DlgReportScnOptionsWnd::OnInitDialog()
{
    const bool campaign = m_report.campaignMode && theCampaign.loaded;
    if (campaign) {
        FindWindow(IDC_FOLDER_LABEL)->SetLabel("Cam.");
        FindWindow(IDC_FOLDER)->SetLabel(plat::ToWx(theCampaign.path));
        for (int id : {int(IDC_PICK_FOLDER), int(IDC_TYPE_SCN), int(IDC_TYPE_XSCN)})
            FindWindow(id)->Disable();
    } else
        FindWindow(IDC_FOLDER)->SetLabel(plat::ToWx(m_report.scanFolder));
    SetTitle("Only scenarios having any of the options ticked will be included");
    // Depends on the extended naval rules; OnExtNaval enables it when that box is ticked.
    FindWindow(IDC_SCNOPT_SUBS)->Disable();
    UpdateData(FALSE);
    return TRUE;
}

// Runs in both directions over the whole table, with Tick supplying the value that belongs to each
// id.
void DlgReportScnOptionsWnd::DoDataExchange(plat::CDataExchange* pDX)
{
    for (const SBox& b : kBoxes)
        plat::DDX_Check(pDX, static_cast<int>(b.id), m_report.Tick(b.id));
    // The two file-type buttons are not numbered in a row: each is moved on its own.
    auto* xscn = static_cast<wxRadioButton*>(FindWindow(IDC_TYPE_XSCN));
    // File type 1 is .XSCN and 0 is .SCN. Loading sets just one button, as the radio group
    // releases the other.
    if (pDX->m_bSaveAndValidate)
        m_report.fileType = xscn->GetValue() ? 1 : 0;
    else
        static_cast<wxRadioButton*>(FindWindow(m_report.fileType ? IDC_TYPE_XSCN : IDC_TYPE_SCN))
            ->SetValue(true);
    plat::DDX_Check(pDX, IDC_CSV, m_report.csv);
}

// An empty result from SelectFolder keeps the present folder. A new one goes into m_report and
// straight to the label, which DoDataExchange does not handle.
void DlgReportScnOptionsWnd::OnPickFolder()
{
    UpdateData(TRUE);
    const CString folder = SelectFolder(m_report.scanFolder, "Select folder to scan scenarios");
    if (folder.IsEmpty())
        return;
    m_report.scanFolder = folder;
    FindWindow(IDC_FOLDER)->SetLabel(plat::ToWx(folder));
}

// The saving pass comes first, because GetTick reads m_report and would otherwise still see the
// state before the click.
void DlgReportScnOptionsWnd::OnExtNaval()
{
    UpdateData(TRUE);
    FindWindow(IDC_SCNOPT_SUBS)->Enable(m_report.GetTick(IDC_SCNOPT_EXTNAVAL) != 0);
}

// Saving first keeps the file type and the CSV choice: the loading pass after TickAll writes all
// the controls, and would set those two back to older values.
void DlgReportScnOptionsWnd::OnTickAll()
{
    UpdateData(TRUE);
    m_report.TickAll();
    UpdateData(FALSE);
}

// A negative or zero result leaves the dialog open with its ticks, so the user can change
// something and try again; a positive one shows the report and closes.
void DlgReportScnOptionsWnd::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    int result;
    {
        // The inner block ends the busy cursor before a message or the report appears.
        wxBusyCursor wait;
        // A null campaign goes with the folder scan, outside campaign mode.
        result = m_report.Run(m_report.campaignMode ? &theCampaign : nullptr);
    }
    if (result < 0)
        return; // the file could not be created: the user was told, the dialog stays
    if (result == 0) {
        MsgNotice("%s", "Something went wrong!");
        return;
    }
    ShowTextFile(m_report.ReportPath(), TRUE);
    EndDialog(IDOK);
}

// campaignMode is set before DoModal because OnInitDialog reads it to choose between campaign and
// folder.
void RunScnOptionsReportDialog(int campaignMode)
{
    DlgReportScnOptionsWnd dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    dlg.m_report.campaignMode = campaignMode;
    dlg.DoModal();
}
