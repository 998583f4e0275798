// The campaign backup and remover and the campaigns.csv editor, run from the Tools menu of the
// program's own frame: a campaign chosen, its lists filled and the run made; an entry edited
// and saved, the editor's folder kept in the settings.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FileSelect.h"
#include "app/FolderSelect.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CListCtrlEx.h"
#include "app/ui/CMainFrame.h"
#include "campaign/ui/CCamRemover.h"
#include "campaign/ui/CDlgCamsCsv.h"
#include "core/CAppState.h"
#include "data/FileCAM.h"
#include "platform/base/FileSys.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace tktest;

namespace {

using tktest::Pump;

// Walks wxWidgets' list of top-level windows and returns the first one of type D that is running
// modally, or null. It only finds something while the dialog's modal loop is running, so the tests
// call it from a function queued with CallAfter.
template <class D> D* OpenDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<D*>(w); d && d->IsModal())
            return d;
    return nullptr;
}

// Builds the button event by hand and has the control's handler process it at once, so the
// dialog's reaction is finished when this returns. No mouse is involved and the enabled state is
// not looked at, which is why the tests check IsEnabled separately. The id must belong to a
// control of the dialog.
void Click(wxWindow* dlg, int id)
{
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(dlg->FindWindow(id));
    dlg->FindWindow(id)->GetEventHandler()->ProcessEvent(e);
}

// The answer both pickers below give. It is a global because the pickers are installed as plain
// function pointers, and it must be set before the click that opens a picker.
CString g_pick;
CString AnswerPick(const SPreviewPick&)
{
    return g_pick;
}
CString AnswerFolder(const CString&, const CString&)
{
    return g_pick;
}

class HousekeepingGui : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallProgramServices();
        theSettings.Options2 |= kOpt2SkipOKs;
        // Both folders are the same here, so it does not matter which one a command starts from.
        // The country replacement test sets them apart again.
        theSettings.GameFolder = theSettings.EFileFolder;
        // theCampaign is global, so what an earlier test loaded is cleared before the frame is
        // created.
        theCampaign.loaded = 0;
        theCampaign.path.Empty();
        CreateFrame();
    }
    // camp.xcam with one slot "Solo" (Solo.xscn and its brief) and the intro text camp.txt.
    CString WriteCampaign()
    {
        FileCAM c;
        c.scenarioCount = 1;
        std::strcpy(c.introName, "camp");
        std::strcpy(c.scenario[0].name, "Solo");
        std::strcpy(c.scenario[0].text, "brief");
        // The slot and the intro name files without extension: "camp" stands for camp.txt, "brief"
        // for brief.txt and "Solo" for Solo.xscn. The tests look for this intro text again in the
        // remover's title and in the editor's intro box.
        dir.Write("SCENARIO/camp.txt", "Long road\n");
        dir.Write("SCENARIO/brief.txt", "Brief\n");
        dir.Write("SCENARIO/Solo.xscn", std::string(200, '\0'));
        const CString path = ScenarioFile("camp.xcam");
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // be used in a function that returns one.
        EXPECT_TRUE(c.Save(path, TRUE));
        return path;
    }
};

} // namespace

TEST_F(HousekeepingGui, ToolsMenuBacksUpAndRemovesACampaign)
{
    const CString cam = WriteCampaign();
    // The command has to be available although SetUp left no campaign loaded; the campaign is
    // chosen inside the dialog.
    ASSERT_TRUE(frame->RouteUpdate(33053).m_enabled);
    const PreviewPickerFn prev = InstallPreviewPicker(&AnswerPick);
    const FolderPickerFn prevFolder = InstallFolderPicker(&AnswerFolder);
    bool seen = false;
    bool logShown = false;
    // Queued before the command is routed: RouteCommand does not return while the dialog is modal,
    // so this function has to run from the dialog's own event loop.
    wxTheApp->CallAfter([&] {
        auto* dlg = OpenDialog<CCamRemover>();
        seen = dlg != nullptr;
        if (!dlg)
            return;
        EXPECT_FALSE(dlg->FindWindow(wxID_OK)->IsEnabled());
        EXPECT_FALSE(dlg->FindWindow(CCamRemover::IDC_SELECT_FOLDER)->IsEnabled());
        g_pick = cam;
        Click(dlg, CCamRemover::IDC_SELECT_CAMPAIGN);
        EXPECT_EQ(dlg->GetTitle(), "Campaign files * Long road");
        auto* files = dynamic_cast<wxListBox*>(dlg->FindWindow(CCamRemover::IDC_LIST_FILES));
        // The campaign, its intro text, the scenario and its brief make four files. The count is
        // asserted first because the rows are then read by index. The scenario is listed in lower
        // case although the file on disk is Solo.xscn.
        ASSERT_EQ(files->GetCount(), 4u);
        EXPECT_EQ(files->GetString(0), "camp.xcam");
        EXPECT_EQ(files->GetString(2), "solo.xscn");
        EXPECT_TRUE(dlg->FindWindow(wxID_OK)->IsEnabled());
        g_pick = dir / "BACKUP/";
        Click(dlg, CCamRemover::IDC_SELECT_FOLDER);
        dynamic_cast<wxCheckBox*>(dlg->FindWindow(CCamRemover::IDC_REMOVE))->SetValue(true);
        // ChangeValue, like the check box's SetValue, sends no event, so the run has to read both
        // controls itself when it starts.
        dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CCamRemover::IDC_STRING2))->ChangeValue("k_");
        // The log is shown at the end of the run; its viewer is closed as the user would.
        wxTheApp->CallAfter([&] {
            // The remover is still modal during its run, so it is left out by d != dlg; otherwise
            // this could cancel the remover instead of the log viewer.
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<plat::CDialog*>(w); d && d != dlg && d->IsModal()) {
                    logShown = true;
                    d->EndDialog(IDCANCEL);
                }
        });
        // Returns only after the run, the log viewer included, which is why the function closing
        // the viewer had to be queued first.
        Click(dlg, wxID_OK);
        EXPECT_FALSE(dlg->IsModal());
    });
    frame->RouteCommand(33053);
    Pump();
    // Without the dialog none of the checks in the queued function would have run, and the test
    // could pass without having tested them.
    ASSERT_TRUE(seen);
    EXPECT_TRUE(logShown);
    // A copy's name is the prefix and the listed name: "k_" and "solo.xscn" give k_solo.xscn, in
    // lower case unlike the original.
    for (const char* f : {"k_camp.xcam", "k_camp.txt", "k_solo.xscn", "k_brief.txt"})
        EXPECT_TRUE(plat::FileExists((dir / "BACKUP/" + CString(f)).GetString())) << f;
    // If the campaign file is still there, the remover's own log becomes the failure message.
    EXPECT_FALSE(plat::FileExists(cam.GetString())) << tktest::ReadFileBytes(ScenarioFile("CAMFILES_camp.log"));
    EXPECT_FALSE(plat::FileExists(ScenarioFile("Solo.xscn").GetString()));
    EXPECT_TRUE(plat::FileExists(ScenarioFile("CAMFILES_camp.log").GetString()));
    InstallPreviewPicker(prev);
    InstallFolderPicker(prevFolder);
}

TEST_F(HousekeepingGui, ToolsMenuEditsCampaignsCsvAndKeepsItsFolder)
{
    WriteCampaign();
    dir.Write("campaigns.csv",
              "*Efile; Camfile; CamTitle; Scenarios; CountryID; Year; Period; Author; EFolder\r\n"
              ".;camp.xcam;Old title;  1;  8; 1944;ww2;Me;\r\n");
    dir.Write("CampaignsNations.csv", "Germany;8;Efile\nItaly;9;Efile\n");
    // The editor finds campaigns.csv through this setting, so no folder picker has to be answered.
    // The last check expects the same value after the dialog has closed.
    theAppState.WriteProfileString("Settings", "EfolderCsv", dir.Path() + "/");
    ASSERT_TRUE(frame->RouteUpdate(33210).m_enabled);
    bool seen = false;
    wxTheApp->CallAfter([&] {
        auto* dlg = OpenDialog<CDlgCamsCsv>();
        seen = dlg != nullptr;
        if (!dlg)
            return;
        ASSERT_EQ(dlg->List()->GetItemCount(), 1);
        // Column 2 is CamTitle, as in the csv heading: 0 is Efile and 1 is Camfile.
        EXPECT_EQ(dlg->List()->GetItemText(0, 2), "Old title");
        // camp.txt was written with a bare \n; the box holds the text with \r\n.
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CDlgCamsCsv::IDC_INTRO))->GetValue(),
                  "Long road\r\n");
        auto* country = dynamic_cast<wxComboBox*>(dlg->FindWindow(CDlgCamsCsv::IDC_COUNTRY_PICK));
        ASSERT_EQ(country->GetCount(), 2u);
        country->SetSelection(1);
        // SetSelection changes the combo box without sending an event, so the dialog would not
        // learn of the choice without this one.
        wxCommandEvent sel(wxEVT_COMBOBOX, CDlgCamsCsv::IDC_COUNTRY_PICK);
        sel.SetEventObject(country);
        country->GetEventHandler()->ProcessEvent(sel);
        dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CDlgCamsCsv::IDC_TITLE))->ChangeValue("New title");
        Click(dlg, wxID_OK); // saves and stays open
        EXPECT_TRUE(dlg->IsModal());
        EXPECT_EQ(dlg->List()->GetItemText(0, 2), "New title");
        Click(dlg, wxID_CANCEL);
        EXPECT_FALSE(dlg->IsModal());
    });
    frame->RouteCommand(33210);
    Pump();
    ASSERT_TRUE(seen);
    // The whole file is compared, so padding and untouched fields must survive the save. Two cells
    // differ: the title, and the country, where "  8" became the name Italy from the second line
    // of CampaignsNations.csv and not its number 9.
    EXPECT_EQ(dir.Read("campaigns.csv"),
              "*Efile; Camfile; CamTitle; Scenarios; CountryID; Year; Period; Author; EFolder\r\n"
              ".;camp.xcam;New title;  1;Italy; 1944;ww2;Me;\r\n");
    EXPECT_EQ(theAppState.GetProfileString("Settings", "EfolderCsv", ""), dir.Path() + "/");
}

// The folder question of the country replacement over a folder opens on the SCENARIO folder of
// the e-file folder in use (where the scenarios of the loaded equipment set are), not on that of
// the game folder.
CString g_folderStart;
CString RememberFolderStart(const CString& start, const CString&)
{
    g_folderStart = start;
    return CString(); // cancelled
}

TEST_F(HousekeepingGui, CountryReplacementAsksForAFolderOfTheEFileFolder)
{
    // SetUp made the two folders equal; with them apart, a picker opened on the game folder's
    // SCENARIO would give a different path and fail the comparison.
    theSettings.GameFolder = dir / "game/";
    plat::CreateFolderTree(dir / "game/SCENARIO");
    ASSERT_TRUE(frame->RouteUpdate(ID_REPLACE_COUNTRIES_FOLDER).m_enabled);
    const FolderPickerFn prev = InstallFolderPicker(&RememberFolderStart);
    // If the picker is never called this stays empty, and the comparison at the end fails.
    g_folderStart.Empty();
    frame->RouteCommand(ID_REPLACE_COUNTRIES_FOLDER);
    Pump();
    InstallFolderPicker(prev);
    EXPECT_EQ(std::string(g_folderStart.GetString()),
              std::string((theSettings.EFileFolder + "SCENARIO/").GetString()));
}

// A title typed and not yet left is kept when the user clicks another row of the list, or a
// heading to sort it: real clicks, the typed text left in the box.
TEST_F(HousekeepingGui, ATitleStillBeingTypedSurvivesARowOrHeadingClick)
{
    WriteCampaign();
    dir.Write("campaigns.csv",
              "*Efile; Camfile; CamTitle; Scenarios; CountryID; Year; Period; Author; EFolder\r\n"
              ".;camp.xcam;First;  1;  8; 1944;ww2;Me;\r\n"
              ".;zeta.xcam;Second;  1;  8; 1941;ww2;Me;\r\n");
    theAppState.WriteProfileString("Settings", "EfolderCsv", dir.Path() + "/");
    bool seen = false;
    bool rowClickKept = false;
    bool focusMoved = false;
    bool typedSeen = false;
    std::vector<CString> titles;
    wxTheApp->CallAfter([&] {
        auto* dlg = OpenDialog<CDlgCamsCsv>();
        seen = dlg != nullptr;
        if (!dlg)
            return;
        CListCtrlEx* list = dlg->List();
        auto* title = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CDlgCamsCsv::IDC_TITLE));
        wxUIActionSimulator sim;
        // Simulated input reaches the program through the display, not by a direct call, so events
        // are pumped for about half a second (20 times 25 ms) after the click.
        auto clickAt = [&](const wxPoint& p) {
            sim.MouseMove(p);
            Pump();
            sim.MouseClick();
            for (int i = 0; i < 20; ++i) {
                Pump();
                wxMilliSleep(25);
            }
        };
        auto typeIntoTitle = [&](const char* text) {
            clickAt(title->GetScreenRect().GetPosition() + wxPoint(5, 5));
            title->SetFocus();
            Pump();
            // With everything selected, the typed text replaces the old title instead of being
            // added to it.
            title->SelectAll();
            sim.Text(text); // typed, the box not yet left
            // Waits until the box shows the whole text, giving up after about one second (40 times
            // 25 ms).
            for (int i = 0; i < 40 && title->GetValue() != text; ++i) {
                Pump();
                wxMilliSleep(25);
            }
        };
        // A click on the second row: the first row's typed title is kept.
        typeIntoTitle("rowclick");
        typedSeen = title->GetValue() == "rowclick";
        wxRect item;
        list->GetItemRect(1, item);
        // The simulator takes screen coordinates while the item's rectangle is in the list's own,
        // so the point is converted.
        clickAt(list->ClientToScreen(item.GetPosition() + wxPoint(10, item.height / 2)));
        // Tells a display that does not deliver real input from a title that was lost: the test
        // stops on this flag before it judges the titles.
        focusMoved = wxWindow::FindFocus() == list && typedSeen;
        // By now the second row is the chosen one, so the title is looked for in all entries
        // rather than in the current one.
        for (const efile_camp& e : dlg->Data().entries)
            rowClickKept = rowClickKept || e.CamTitle == "rowclick";
        // A click on the heading "Campaign file".
        typeIntoTitle("headingclick");
        clickAt(list->ClientToScreen(wxPoint(130 + 40, 8)));
        // Proves that the click landed on the heading of column 1; otherwise the title check below
        // would say nothing about sorting.
        EXPECT_EQ(dlg->Data().sortColumn, 1) << "the heading click did not reach the list";
        for (const efile_camp& e : dlg->Data().entries)
            titles.push_back(e.CamTitle);
        dlg->EndDialog(IDCANCEL);
    });
    // Answers for message boxes have to be queued before the command, which does not return until
    // the dialog has closed.
    ui.boxAnswers = {IDNO, IDNO, IDNO};
    frame->RouteCommand(33210);
    Pump();
    ASSERT_TRUE(seen);
    ASSERT_TRUE(focusMoved) << "real keys and clicks do not reach the dialog on this display";
    EXPECT_TRUE(rowClickKept) << "the title typed for the first row was dropped by the click on the second";
    EXPECT_NE(std::find(titles.begin(), titles.end(), CString("headingclick")), titles.end())
        << titles[0].str() << " / " << titles[1].str();
}
