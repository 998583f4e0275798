/*
 * Converts a People's General scenario into the current game through a dialog over m_import.
 * Choosing a scenario reads it, which fills the country lists and labels and enables CONVERT. OnOK
 * then takes the boxes into m_import, runs the optional m_beforeConvert hook and converts into
 * theGame. RunImportPeoplesScenario wraps this with a notice before and a refresh of the
 * document's views after.
 */
#include "scenario/ui/ImportScn3Wnd.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/FileSelect.h"
#include "app/FolderSelect.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "platform/base/FileSys.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

ImportScn3Wnd::ImportScn3Wnd(wxWindow* parent) : plat::CDialog(IDD, parent, "Import Peoples's scenario")
{
}

void ImportScn3Wnd::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    const int cv = wxALIGN_CENTER_VERTICAL;
    auto edit = [this](int id, int dlu) {
        return new wxTextCtrl(this, id, "", wxDefaultPosition, ConvertDialogToPixels(wxSize(dlu, -1)));
    };
    // Takes the handler as a member function pointer, so one helper wires every small button; fn
    // must be a method without arguments.
    auto button = [this](int id, const char* text, void (ImportScn3Wnd::*fn)()) {
        auto* b = new wxButton(this, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        b->Bind(wxEVT_BUTTON, [this, fn](wxCommandEvent&) { (this->*fn)(); });
        return b;
    };
    // Three columns: label, box, then a button or a status text. Each row must add exactly three
    // items or the later rows shift; the spare width goes to the boxes in column 1.
    auto* files = new wxFlexGridSizer(3, 4, 6);
    files->AddGrowableCol(1);
    files->Add(new wxStaticText(this, wxID_ANY, "Peoples scenario"), 0, cv);
    files->Add(edit(IDC_SCENARIO, 200), 1, wxEXPAND);
    files->Add(button(IDC_PICK_SCENARIO, "...", &ImportScn3Wnd::OnPickScenario));
    files->Add(new wxStaticText(this, wxID_ANY, "Intro file"), 0, cv);
    files->Add(edit(IDC_INTRO, 200), 1, wxEXPAND);
    auto* viewIntro = button(IDC_VIEW_INTRO, "E", &ImportScn3Wnd::OnViewIntro);
    viewIntro->SetToolTip("Show the intro file");
    files->Add(viewIntro);
    files->Add(new wxStaticText(this, wxID_ANY, "Target efolder"), 0, cv);
    files->Add(edit(IDC_EFOLDER, 200), 1, wxEXPAND);
    files->Add(button(IDC_PICK_EFOLDER, "...", &ImportScn3Wnd::OnPickEFolder));
    files->Add(new wxStaticText(this, wxID_ANY, "New xscn"), 0, cv);
    files->Add(edit(IDC_TARGET_SCENARIO, 120));
    files->Add(new wxStaticText(this, IDC_SCENARIO_STATUS, ""), 0, cv);
    files->Add(new wxStaticText(this, wxID_ANY, "New intro"), 0, cv);
    files->Add(edit(IDC_TARGET_INTRO, 120));
    files->Add(new wxStaticText(this, IDC_INTRO_STATUS, ""), 0, cv);
    top->Add(files, 0, wxALL | wxEXPAND, 6);

    auto* info = new wxBoxSizer(wxHORIZONTAL);
    info->Add(new wxStaticText(this, IDC_TITLE, "No title"), 1, cv | wxRIGHT, 12);
    info->Add(new wxStaticText(this, IDC_UNIT_NAMES, "0 unit names"), 0, cv | wxRIGHT, 12);
    info->Add(new wxStaticText(this, IDC_MAP_NAMES, "0 map names"), 0, cv);
    top->Add(info, 0, wxLEFT | wxRIGHT | wxEXPAND, 6);

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    options->Add(new wxCheckBox(this, IDC_VISIBLE, "Set visible / selectable ?"), 0, cv | wxRIGHT, 12);
    options->Add(new wxCheckBox(this, IDC_COPY_INTRO, "Copy Peg intro file"), 0, cv | wxRIGHT, 12);
    options->Add(new wxStaticText(this, wxID_ANY, "Efile's Base year"), 0, cv | wxRIGHT, 4);
    options->Add(edit(IDC_BASE_YEAR, 30), 0, cv);
    top->Add(options, 0, wxALL, 6);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    const wxSize listSize = ConvertDialogToPixels(wxSize(110, 100));
    lists->Add(new wxListBox(this, IDC_PEG_NAMES, wxDefaultPosition, listSize), 1, wxEXPAND | wxRIGHT, 6);
    lists->Add(new wxListBox(this, IDC_CONVERTED, wxDefaultPosition, listSize), 1, wxEXPAND);
    top->Add(lists, 1, wxLEFT | wxRIGHT | wxEXPAND, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDOK, "CONVERT"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(buttons, 0, wxALL | wxEXPAND, 6);
    SetSizerAndFit(top);
}

BOOL ImportScn3Wnd::OnInitDialog()
{
    // Texts that already hold countries are left alone; loading happens only at a count of 0, and
    // before FillLists asks for the entries. CurrentTexts may be null, and then nothing is loaded.
    if (CurrentTexts && CurrentTexts->countryCount == 0)
        CurrentTexts->LoadTexts(CString());
    // Nothing has been read yet, so there is nothing to convert; ChooseScenario enables the
    // button.
    FindWindow(IDOK)->Disable();
    FillLists();
    UpdateData(FALSE);
    return TRUE;
}

// Both lists are filled in one loop so that a row shows the same country on each side. Index 0 is
// left out, so row 0 stands for country 1 and the last row for kPegCountries - 1. The lists are
// cleared first because this runs again after each scenario read.
void ImportScn3Wnd::FillLists()
{
    auto* peg = static_cast<wxListBox*>(FindWindow(IDC_PEG_NAMES));
    auto* conv = static_cast<wxListBox*>(FindWindow(IDC_CONVERTED));
    peg->Clear();
    conv->Clear();
    for (int i = 1; i < kPegCountries; ++i) {
        peg->Append(plat::ToWx(m_import.PegListEntry(i)));
        conv->Append(plat::ToWx(m_import.ConvertedListEntry(i)));
    }
}

void ImportScn3Wnd::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Text(pDX, IDC_SCENARIO, m_import.scenarioPath);
    plat::DDX_Text(pDX, IDC_INTRO, m_import.introPath);
    plat::DDX_Text(pDX, IDC_EFOLDER, m_import.targetEFolder);
    plat::DDX_Text(pDX, IDC_TARGET_SCENARIO, m_import.targetScenarioName);
    plat::DDX_Text(pDX, IDC_TARGET_INTRO, m_import.targetIntroName);
    plat::DDX_Check(pDX, IDC_VISIBLE, m_import.setVisible);
    plat::DDX_Check(pDX, IDC_COPY_INTRO, m_import.copyIntro);
    // The base year is added into the game's 16-bit start year: a year beyond 16 bits is refused
    // rather than cut.
    plat::DDX_IntRange(pDX, IDC_BASE_YEAR, m_import.baseYear, 0, 65535);
    // Saving ends here: the labels below are outputs of m_import and are written only on loading.
    if (pDX->m_bSaveAndValidate) {
        // The typed names are joined to the target folder: only their bare names are taken.
        m_import.targetScenarioName = SplitPath(m_import.targetScenarioName, 3);
        m_import.targetIntroName = SplitPath(m_import.targetIntroName, 3);
        return;
    }
    FindWindow(IDC_TITLE)->SetLabel(plat::ToWx(m_import.title));
    FindWindow(IDC_UNIT_NAMES)->SetLabel(wxString::Format("%d unit names", m_import.unitNameCount));
    FindWindow(IDC_MAP_NAMES)->SetLabel(wxString::Format("%d map names", m_import.mapNameCount));
    // Before a scenario is read there is nothing to report on, so both status texts stay blank.
    if (m_import.scenarioRead) {
        FindWindow(IDC_INTRO_STATUS)->SetLabel(plat::ToWx(m_import.IntroStatus()));
        FindWindow(IDC_SCENARIO_STATUS)->SetLabel(plat::ToWx(m_import.ScenarioStatus()));
    }
    if (m_import.scenarioRead && m_import.introPath.IsEmpty())
        static_cast<wxTextCtrl*>(FindWindow(IDC_INTRO))->ChangeValue("(not found)");
    Layout();
}

void ImportScn3Wnd::OnPickScenario()
{
    // Brings the typed path in as the selector's starting point, and keeps the other typed fields
    // from being lost in the reload that ChooseScenario does.
    UpdateData(TRUE);
    const CString path = SelectFile(m_import.scenarioPath, "Select Peoples scenario",
                                    "Peg scenario files(.scn)|*.scn|", ".scn", TRUE);
    ChooseScenario(path);
}

void ImportScn3Wnd::ChooseScenario(const CString& path)
{
    // An empty path is a cancelled selection: the scenario read earlier, the lists and the button
    // stay as they are.
    if (path.IsEmpty())
        return;
    // The button follows scenarioRead, while the lists are rebuilt only when this call succeeded.
    // The boxes and labels are reloaded in both cases.
    const BOOL read = m_import.ChooseScenario(path);
    // A file that could not be read leaves nothing to convert.
    FindWindow(IDOK)->Enable(m_import.scenarioRead != 0);
    if (read)
        FillLists();
    UpdateData(FALSE);
}

void ImportScn3Wnd::OnViewIntro()
{
    // Uses the path held in m_import and does nothing when it is empty or the file does not exist.
    if (!m_import.introPath.IsEmpty() && plat::FileExists(m_import.introPath))
        ShowTextFile(m_import.introPath, FALSE);
}

void ImportScn3Wnd::OnPickEFolder()
{
    UpdateData(TRUE);
    const CString folder = SelectFolder(m_import.targetEFolder, "Pick new efolder ...");
    if (folder.IsEmpty())
        return;
    // Goes through the setter rather than assigning the field, and the reload shows everything it
    // changed.
    m_import.SetTargetEFolder(folder);
    UpdateData(FALSE);
}

void ImportScn3Wnd::OnOK()
{
    // The order matters: a refused box or an unread scenario stops here, before the hook runs, so
    // room is made only for a conversion that can be tried.
    if (!UpdateData(TRUE) || !m_import.scenarioRead)
        return;
    // An empty hook counts as consent, so the dialog also works when no makeRoom is given.
    if (m_beforeConvert && !m_beforeConvert())
        return;
    // A failed conversion keeps the dialog open, so the user can change the input or cancel.
    if (m_import.Convert(theGame))
        EndDialog(IDOK);
}

void RunImportPeoplesScenario(std::function<bool()> makeRoom)
{
    // The notice is left out when the kOpt2SkipOKs bit is set. The text goes in as an argument to
    // "%s", so it is not itself read as a format.
    if (!(theSettings.Options2 & kOpt2SkipOKs))
        MsgNotice(
            "%s",
            "\n   Conversion is done in memory (new xscn is not saved)      \n\n   so you can freely discard "
            "after revising or save to disk  \n");
    ImportScn3Wnd dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    dlg.m_beforeConvert = std::move(makeRoom);
    // Leaves without refreshing when the dialog was cancelled or the target scenario has no name.
    if (dlg.DoModal() != IDOK || dlg.m_import.targetScenarioName.IsEmpty())
        return;
    if (theDoc) {
        theDoc->UpdateTitle();
        // A null sender means that no view is left out of the update.
        theDoc->UpdateAllViews(nullptr, 1);
    }
}
