/*
 * Lets the user choose a campaign, see its files sorted into lists and start a copy or removal run
 * with the chosen options. The decisions and the work lie in m_data; this class mirrors its flags
 * and texts on the controls. Handlers that change the state follow one cycle: read the form into
 * m_data, let m_data act, then call ShowState to write everything back. Progress comes the other
 * way, through two callbacks that BuildControls installs in m_data.
 */
#include "campaign/ui/CCamRemover.h"

#include "app/FrameServices.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CCamRemover::CCamRemover(wxWindow* parent) : plat::CDialog(IDD, parent, "Campaign backup / remover tool")
{
}

CCamRemover::~CCamRemover()
{
    m_data.fileSet.Clear();
}

void CCamRemover::BuildControls()
{
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    // The handler keeps its own copy of run, which is called long after BuildControls has
    // returned. The functions passed in must therefore capture this and not references to local
    // variables.
    auto button = [this](int id, const char* text, std::function<void()> run) {
        auto* b = new wxButton(this, id, text);
        b->Bind(wxEVT_BUTTON, [run](wxCommandEvent&) { run(); });
        return b;
    };
    auto readOnly = [this](int id) {
        return new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition,
                              wxSize(ConvertDialogToPixels(wxSize(200, 0)).x, -1), wxTE_READONLY);
    };
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* pick = new wxFlexGridSizer(2, gap, gap);
    pick->AddGrowableCol(1);
    pick->Add(button(IDC_SELECT_CAMPAIGN, "Select Campaign",
                     [this] {
                         // The form is read before acting because ShowState ends by writing all of
                         // m_data to the controls: without this, rename strings and ticks entered
                         // since the last exchange would be lost.
                         UpdateData(TRUE);
                         // The lists are refilled only when the selection reports success, but the
                         // state is shown in either case.
                         if (m_data.OnSelectCampaign())
                             FillLists();
                         ShowState();
                     }),
              0, wxEXPAND);
    pick->Add(readOnly(IDC_CAMPAIGN_PATH), 1, wxEXPAND);
    pick->Add(button(IDC_SELECT_FOLDER, "Select Folder to copy",
                     [this] {
                         UpdateData(TRUE);
                         m_data.OnSelectBackupFolder();
                         ShowState();
                     }),
              0, wxEXPAND);
    pick->Add(readOnly(IDC_FOLDER), 1, wxEXPAND);
    top->Add(pick, 0, wxEXPAND | wxALL, gap);

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    auto* copy = new wxCheckBox(this, IDC_COPY, "Copy to another folder");
    // This box needs a handler because m_data reacts to the change at once. The boxes after it are
    // simply read at the next exchange.
    copy->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        UpdateData(TRUE);
        m_data.OnCopyToggle();
        ShowState();
    });
    options->Add(copy, 0, wxRIGHT, gap);
    for (auto [id, text] : {std::pair{IDC_REMOVE, "Remove files"}, std::pair{IDC_LOG, "Log to file"},
                            std::pair{IDC_MUSIC, "Music"}, std::pair{IDC_VIDEO, "Video"},
                            std::pair{IDC_MAP, ".MAP"}, std::pair{IDC_PICTURES, "Copy Picture files too"}})
        options->Add(new wxCheckBox(this, id, text), 0, wxRIGHT, gap);
    top->Add(options, 0, wxLEFT | wxRIGHT | wxBOTTOM, gap);

    auto* rename = new wxBoxSizer(wxHORIZONTAL);
    rename->Add(new wxStaticText(this, wxID_ANY, "1. String to Replace"), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    rename->Add(new wxTextCtrl(this, IDC_STRING1), 1, wxRIGHT, gap);
    rename->Add(new wxStaticText(this, wxID_ANY, "2.- Replacement or Prefix "), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    rename->Add(new wxTextCtrl(this, IDC_STRING2), 1);
    top->Add(rename, 0, wxEXPAND | wxLEFT | wxRIGHT, gap);
    auto* note =
        new wxStaticText(this, wxID_ANY,
                         "CAN RENAME FILES in copy , either addding as prefix second string (leave the first "
                         "empty) , or replacing first with second string");
    note->Wrap(ConvertDialogToPixels(wxSize(420, 0)).x);
    top->Add(note, 0, wxALL, gap);
    top->Add(new wxStaticText(this, wxID_ANY, "Resultant filename will be LowerCase"), 0, wxLEFT | wxRIGHT,
             gap);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    const wxSize listSize = ConvertDialogToPixels(wxSize(90, 120));
    // Each entry gives the list id, the id of its count label and the caption. FillLists finds the
    // controls again by these ids, so both places must agree.
    for (auto [id, count, caption] :
         {std::tuple{IDC_LIST_FILES, IDC_COUNT_FILES, "Campaign files (cam, scn,...)"},
          std::tuple{IDC_LIST_REMOVABLE, IDC_COUNT_REMOVABLE, "Removeable files"},
          std::tuple{IDC_LIST_SHARED, IDC_COUNT_SHARED, "Cannot remove this files"},
          std::tuple{IDC_LIST_OTHER, IDC_COUNT_OTHER, "Copy also:"},
          std::tuple{IDC_LIST_PICTURES, IDC_COUNT_PICTURES, "Map picture files"}}) {
        auto* col = new wxBoxSizer(wxVERTICAL);
        col->Add(new wxStaticText(this, wxID_ANY, caption), 0, wxBOTTOM, gap / 2);
        col->Add(new wxListBox(this, id, wxDefaultPosition, listSize, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL),
                 1, wxEXPAND);
        col->Add(new wxStaticText(this, count, "0"), 0, wxTOP, gap / 2);
        lists->Add(col, 1, wxEXPAND | wxRIGHT, gap);
    }
    top->Add(lists, 1, wxEXPAND | wxALL, gap);

    m_progress = new wxGauge(this, IDC_PROGRESS, 1);
    top->Add(m_progress, 0, wxEXPAND | wxLEFT | wxRIGHT, gap);
    // m_data reports its progress through these two callbacks. They capture this, which holds
    // because m_data is a member of the dialog.
    m_data.onProgressRange = [this](int range) {
        // The range is kept at 1 or more, so a run with nothing to count, reported as 0, still
        // gives the gauge a usable range.
        m_progress->SetRange(std::max(range, 1));
        m_progress->SetValue(0);
        m_progress->Show();
        // The gauge was hidden and had no place in the layout, so the sizers must run again once
        // it is shown.
        Layout();
    };
    m_data.onProgressStep = [this] {
        // Extra steps stop at the end of the range: with a range of 5, a sixth step leaves the
        // value at 5.
        m_progress->SetValue(std::min(m_progress->GetValue() + 1, m_progress->GetRange()));
        // Repaints at once, since the gauge would otherwise wait for the event loop to get its
        // turn.
        m_progress->Update();
    };

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(button(IDC_HELP, "?",
                        [this] {
                            UpdateData(TRUE);
                            m_data.OnHelp();
                        }),
                 0, wxRIGHT, gap);
    buttons->Add(button(IDC_EVAL, "Eval report",
                        [this] {
                            UpdateData(TRUE);
                            m_data.OnEvalReport();
                        }),
                 0, wxRIGHT, gap);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0);
    top->Add(buttons, 0, wxEXPAND | wxALL, gap);
    SetSizerAndFit(top);
}

BOOL CCamRemover::OnInitDialog()
{
    // The gauge is hidden only now, after BuildControls has fitted the window, so its room is
    // already part of the dialog's size.
    m_progress->Hide();
    m_data.campaignFolder.Empty();
    m_data.copyEnabled = TRUE;
    m_data.mapEnabled = m_data.musicEnabled = m_data.videoEnabled = FALSE;
    // No campaign has been chosen yet, so neither OK nor the folder button may be used.
    m_data.okEnabled = FALSE;
    m_data.selectFolderEnabled = FALSE;
    m_data.copyFlag = TRUE;
    m_data.renameEditsEnabled = TRUE;
    ShowState();
    return TRUE;
}

void CCamRemover::FillLists()
{
    // Stops repainting while the lists are filled entry by entry; it must be matched by the Thaw
    // below, or the dialog would stay frozen.
    Freeze();
    auto fill = [this](int id, int countId, const std::vector<CString>& names) {
        auto* list = dynamic_cast<wxListBox*>(FindWindow(id));
        // The lists are replaced and not added to, so choosing a second campaign leaves nothing of
        // the first.
        list->Clear();
        for (const CString& n : names)
            list->Append(plat::ToWx(n));
        dynamic_cast<wxStaticText*>(FindWindow(countId))
            ->SetLabel(wxString::Format("%d", static_cast<int>(names.size())));
    };
    auto names = [](const std::vector<SCamSetFile>& files) {
        std::vector<CString> out;
        for (const SCamSetFile& f : files)
            out.push_back(f.name);
        return out;
    };
    const CamFileSet& s = m_data.fileSet;
    fill(IDC_LIST_FILES, IDC_COUNT_FILES, names(s.campaignFiles));
    fill(IDC_LIST_REMOVABLE, IDC_COUNT_REMOVABLE, names(s.removable));
    fill(IDC_LIST_SHARED, IDC_COUNT_SHARED, names(s.shared));
    fill(IDC_LIST_PICTURES, IDC_COUNT_PICTURES, names(s.mapPictures));
    // These entries carry a path in key and no ready name, so the text shown is put together from
    // the folder name and a part of that path.
    std::vector<CString> others;
    for (const SCamOtherFile& f : s.otherFiles)
        others.push_back(GetFolderName(f.key) + CString(kPathSep) + SplitPath(f.key, 3));
    fill(IDC_LIST_OTHER, IDC_COUNT_OTHER, others);
    // Replaces the plain total that fill has just written, so it must come after that call. Six
    // files made up of 1 video, 2 music and 3 map files read "6 (1/2/3)".
    dynamic_cast<wxStaticText*>(FindWindow(IDC_COUNT_OTHER))
        ->SetLabel(plat::ToWx(FormatStr("%d (%d/%d/%d)", static_cast<int>(others.size()), s.videoCount,
                                        s.musicCount, s.mapCount)));
    Thaw();
    Layout();
}

// Brings the whole form in line with m_data. Call it after each change of state, but only once the
// form has been read, because the final UpdateData overwrites what the controls hold.
void CCamRemover::ShowState()
{
    SetTitle(plat::ToWx(m_data.caption));
    FindWindow(wxID_OK)->Enable(m_data.okEnabled != FALSE);
    FindWindow(IDC_SELECT_FOLDER)->Enable(m_data.selectFolderEnabled != FALSE);
    FindWindow(IDC_COPY)->Enable(m_data.copyEnabled != FALSE);
    FindWindow(IDC_MAP)->Enable(m_data.mapEnabled != FALSE);
    FindWindow(IDC_MUSIC)->Enable(m_data.musicEnabled != FALSE);
    FindWindow(IDC_VIDEO)->Enable(m_data.videoEnabled != FALSE);
    FindWindow(IDC_STRING1)->Enable(m_data.renameEditsEnabled != FALSE);
    FindWindow(IDC_STRING2)->Enable(m_data.renameEditsEnabled != FALSE);
    UpdateData(FALSE);
}

void CCamRemover::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Check(pDX, IDC_COPY, m_data.copyFlag);
    plat::DDX_Check(pDX, IDC_REMOVE, m_data.removeFlag);
    plat::DDX_Check(pDX, IDC_LOG, m_data.logFlag);
    plat::DDX_Check(pDX, IDC_MUSIC, m_data.musicFlag);
    plat::DDX_Check(pDX, IDC_VIDEO, m_data.videoFlag);
    plat::DDX_Check(pDX, IDC_MAP, m_data.mapFlag);
    plat::DDX_Check(pDX, IDC_PICTURES, m_data.picturesFlag);
    // The user cannot type in the two path fields, so saving returns the text that was last
    // written to them.
    plat::DDX_Text(pDX, IDC_CAMPAIGN_PATH, m_data.campaignPath);
    plat::DDX_Text(pDX, IDC_FOLDER, m_data.backupFolder);
    plat::DDX_Text(pDX, IDC_STRING1, m_data.string1);
    plat::DDX_Text(pDX, IDC_STRING2, m_data.string2);
}

void CCamRemover::OnOK()
{
    // The run starts only if the form could be read, and a false result from m_data leaves the
    // dialog open for another try.
    if (!UpdateData(TRUE) || !m_data.OnOK())
        return;
    m_progress->Hide();
    EndDialog(IDOK);
}

void InstallCampaignRemover()
{
    // Each use of the command creates a new dialog, so no choices carry over from the previous one
    // through the dialog object. Without an application object it opens with no parent.
    FrameServices().campaignRemover = [] {
        CCamRemover dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        dlg.DoModal();
    };
}
