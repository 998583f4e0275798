#include "checker/ui/DlgFixMap.h"

#include "app/FileSelect.h"
#include "app/FolderSelect.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

namespace {

constexpr int kIntroText = 2967;
constexpr int kLogText = 3000;
constexpr int kLogButton = 2174;
constexpr int kInputText = 3005;
constexpr int kInputButton = 3004;
constexpr int kBackupText = 2841;
constexpr int kBackupButton = 2178;
constexpr int kProgressText = 2998;

constexpr int kBakBox = 2997;
constexpr int kReportAllBox = 2999;
constexpr int kReportOnlyBox = 3002;
constexpr int kSkipTiledBox = 3003;
constexpr int kSkipSizeBox = 3006;
constexpr int kSkipHexesBox = 3007;
constexpr int kSkipUnitsBox = 3008;
constexpr int kSizeFilesBox = 3009;

const char* const kIntro =
    "Only .XSCN using picture maps are checked and eventually fixed by setting size according to the picture "
    "size.###_sizeCR.txt file can be created or updated. Deployed units found out of map boundaries, can be "
    "moved "
    "to the HQ (undeployed)and VH/SH/EH/DH hexes found out of map boundaries can be moved to positions "
    "within map";

struct STip {
    int id;
    const char* text;
};
const STip kTips[] = {
    {kLogButton,
     "Log file to report issues. I'd suggest to use this same default folder if you prefer rename the "
     "log-file"},
    {kBackupButton,
     "Folder to backup .xscn files before saving changes. If ticked option to backup as .BAK, this "
     "folder won't be used. Tesselkit will create if needed"},
    {kBakBox,
     "When ticket, backups will be renamed as .BAK in the same (input) folder, instead of copied to 'Backup "
     "folder'"},
    {kReportAllBox,
     "Set ticked to report every xscn in the input folder. If option to skip scenarios using tiled-map "
     "is ticked, no scenarios using tile-map will be reported"},
    {kReportOnlyBox, "Set ticked to check and report only\r\n No files will be changed"},
    {kSkipTiledBox,
     "Set ticked to exclude scenarios using tiled-maps in the report (even if set to report all "
     "scenarios)"},
    {kInputButton,
     "Folder to check xscn files. If defined to backup as .BAK the copies will be saved in this same "
     "(input) folder"},
    {kSkipSizeBox,
     "If ticked the report won't include any issue related to map size. Untick to report map size "
     "issues\r\n No ###_sizeCR.txt is created"},
    {kSkipHexesBox,
     "Set ticked to only report meaningful hexes out of boundaries, but without changing "
     "anything.\r\nIf un-ticked, the Tesselkit will try to move hexes located out of map within the "
     "map boundaries, but be aware that sometimes it won't be possible"},
    {kSkipUnitsBox, "Set ticked to only report units located out of map boundaries, but without changing "
                    "any.\r\nIf un-ticked, the Tesselkit will move unit to the HQ if deployed and regardless "
                    "deployment will set unit position on bottom-right corner."},
    {kSizeFilesBox,
     "Ticking this option, will force the tool to create, in main MAP folder, the ###_sizeCR.txt file "
     "for every map storing wrong Cols/Rows"},
};

// GTK shows "\r\n" as two line breaks.
wxString TipText(const char* text)
{
    wxString s = plat::ToWx(CString(text));
    s.Replace("\r\n", "\n");
    return s;
}

} // namespace

DlgFixMap::DlgFixMap(wxWindow* parent)
    : plat::CDialog(IDD, parent, "Check & Fix mapsize issues to scenarios in a folder")
{
}

DlgFixMap::~DlgFixMap() = default;

void DlgFixMap::BuildControls()
{
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    const int wrap = ConvertDialogToPixels(wxSize(300, 0)).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* intro = new wxStaticText(this, kIntroText, "");
    top->Add(intro, 0, wxALL | wxEXPAND, gap);

    auto* folders = new wxFlexGridSizer(2, gap / 2, gap);
    folders->AddGrowableCol(1);
    folders->Add(new wxButton(this, kLogButton, "LOG File"), 0, wxEXPAND);
    folders->Add(new wxStaticText(this, kLogText, ""), 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    folders->Add(new wxButton(this, kInputButton, "Input folder"), 0, wxEXPAND);
    folders->Add(new wxStaticText(this, kInputText, ""), 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    folders->Add(new wxButton(this, kBackupButton, "Backup folder"), 0, wxEXPAND);
    folders->Add(new wxStaticText(this, kBackupText, ""), 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    top->Add(folders, 0, wxALL | wxEXPAND, gap);

    const STip boxes[] = {
        {kBakBox, "Backup as .BAK in the input folder"},
        {kReportAllBox, "Report all scenarios"},
        {kReportOnlyBox, "Report only"},
        {kSkipTiledBox, "Skip scenarios using tiled maps"},
        {kSkipSizeBox, "Skip map size report"},
        {kSkipHexesBox, "Skip moving hexes"},
        {kSkipUnitsBox, "Skip moving units"},
        {kSizeFilesBox, "Only create ###_sizeCR.txt files"},
    };
    auto* grid = new wxFlexGridSizer(2, gap / 2, gap * 2);
    for (const STip& b : boxes)
        grid->Add(new wxCheckBox(this, b.id, b.text));
    top->Add(grid, 0, wxALL, gap);
    top->Add(new wxStaticText(this, kProgressText, ""), 0, wxALL | wxEXPAND, gap);

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, gap);

    intro->SetLabel(plat::ToWx(CString(kIntro)));
    intro->Wrap(wrap);
    // GTK keeps one tip timing for the whole program and sizes tips itself.
    wxToolTip::SetAutoPop(21000);
    for (const STip& t : kTips)
        if (wxWindow* w = FindWindow(t.id))
            w->SetToolTip(TipText(t.text));

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLogFile(); }, kLogButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnInputFolder(); }, kInputButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnBackupFolder(); }, kBackupButton);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnBakInInputFolder(); }, kBakBox);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnReportOnly(); }, kReportOnlyBox);
    for (int id : {kSkipHexesBox, kSkipUnitsBox, kSizeFilesBox})
        Bind(
            wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSkipOption(); }, id);
    SetSizerAndFit(top);
}

BOOL DlgFixMap::OnInitDialog()
{
    if (!FixMapMayRun())
        return FALSE;
    m_options.Init(theSettings.EFileFolder);
    const BOOL ok = plat::CDialog::OnInitDialog();
    if (wxWindow* progress = FindWindow(kProgressText))
        progress->Show(false);
    ApplyInterlocks();
    return ok;
}

void DlgFixMap::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Check(pDX, kBakBox, m_options.bakInInput);
    plat::DDX_Check(pDX, kReportAllBox, m_options.reportAll);
    plat::DDX_Check(pDX, kReportOnlyBox, m_options.reportOnly);
    plat::DDX_Check(pDX, kSkipTiledBox, m_options.skipTiled);
    plat::DDX_Check(pDX, kSkipSizeBox, m_options.skipSizeReport);
    plat::DDX_Check(pDX, kSkipHexesBox, m_options.skipMoveHexes);
    plat::DDX_Check(pDX, kSkipUnitsBox, m_options.skipMoveUnits);
    plat::DDX_Check(pDX, kSizeFilesBox, m_options.onlySizeFiles);
    if (pDX->m_bSaveAndValidate)
        return;
    auto set = [this](int id, const CString& text) {
        if (wxWindow* w = FindWindow(id))
            w->SetLabel(plat::ToWx(text));
    };
    set(kLogText, FormatStr("Log-file: %s", m_options.logFile.GetString()));
    set(kInputText, m_options.inputFolder);
    set(kBackupText, m_options.backupFolder);
}

void DlgFixMap::ApplyInterlocks()
{
    auto enable = [this](int id, bool on) {
        if (wxWindow* w = FindWindow(id))
            w->Enable(on);
    };
    if (wxWindow* w = FindWindow(kBackupText))
        w->Show(m_options.BackupFolderShown());
    enable(kBakBox, m_options.BakBoxEnabled());
    enable(kBackupButton, m_options.BackupFolderShown());
    for (int id : {kReportAllBox, kReportOnlyBox, kSkipSizeBox, kSkipHexesBox, kSkipUnitsBox})
        enable(id, m_options.ReportBoxesEnabled());
}

void DlgFixMap::OnLogFile()
{
    UpdateData(TRUE);
    // A save dialog: the log may be given a name that does not exist yet.
    const CString path = SelectFile(m_options.logFile, "Select log file", "LOG Files |*.log|", ".log", FALSE);
    if (!path.IsEmpty())
        m_options.logFile = path;
    UpdateData(FALSE);
}

void DlgFixMap::OnInputFolder()
{
    UpdateData(TRUE);
    const CString folder = SelectFolder(m_options.inputFolder, "Pick folder to check/Fix XSCN");
    if (!folder.IsEmpty())
        m_options.inputFolder = WithTrailingSep(folder);
    UpdateData(FALSE);
}

void DlgFixMap::OnBackupFolder()
{
    UpdateData(TRUE);
    const CString folder = SelectFolder(m_options.backupFolder, "Pick folder to backup XSCN");
    if (!folder.IsEmpty()) {
        m_options.backupFolder = WithTrailingSep(folder);
        m_options.bakInInput = 0;
    }
    UpdateData(FALSE);
    ApplyInterlocks();
}

void DlgFixMap::OnBakInInputFolder()
{
    UpdateData(TRUE);
    UpdateData(FALSE);
    ApplyInterlocks();
}

void DlgFixMap::OnReportOnly()
{
    UpdateData(TRUE);
    m_options.OnReportOnly();
    UpdateData(FALSE);
    ApplyInterlocks();
}

void DlgFixMap::OnSkipOption()
{
    UpdateData(TRUE);
    m_options.OnSkipOption();
    UpdateData(FALSE);
    ApplyInterlocks();
}

SFixMapRun DlgFixMap::Run()
{
    UpdateData(TRUE);
    wxWindow* progress = FindWindow(kProgressText);
    if (progress) {
        progress->Show(true);
        Layout();
    }
    SFixMapRun run = RunFixMap(m_options, [progress](const SFixMapCounts& counts) {
        if (progress)
            progress->SetLabel(plat::ToWx(FixMapProgressText(counts, false)));
    });
    if (progress)
        progress->SetLabel(plat::ToWx(FixMapProgressText(run.counts, true)));
    return run;
}

void DlgFixMap::OnOK()
{
    const SFixMapRun run = Run();
    if (run.logFailed || run.refused)
        return; // told; the user may pick another log file or folder
    EndDialog(IDOK);
}
