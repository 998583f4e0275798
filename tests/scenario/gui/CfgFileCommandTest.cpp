// "Edit CFG file" in the program's frame: in view 3 it opens the rules-file editor of the
// scenario level, where "<<" adds a variable and "Save file" writes the file.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FrameServices.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "core/CFixedStr.h"
#include "data/CGameFileFormats.h"
#include "platform/ui/WxText.h"
#include "scenario/ui/CCfgFileDialog.h"
#include "scenario/ui/CScenSummaryView.h"
#include "scenario/ui/ScenarioCommands.h"
#include "tests/support/gui/FrameFixture.h"
#include "units/UnitEditorServices.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/weakref.h>

#include <functional>

namespace {

using tktest::Pump;

// Opens a small scenario the way a command line does, sends the menu command for the rules-file
// editor, and checks the caption and the file written. The editor is driven by a callback queued
// before the command is sent, because the test's own code waits while the command is handled. The
// callback leaves its findings in local variables, which are checked once the command has
// returned.
void Click(wxWindow* w)
{
    wxCommandEvent e(wxEVT_BUTTON, w->GetId());
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

// Gives null until an editor is on screen, which tells the callback to try again.
CCfgFileDialog* OpenEditor()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<CCfgFileDialog*>(w); d && d->IsShown())
            return d;
    return nullptr;
}

class CfgCommand : public tktest::FrameTest<SideFilesTest> {
protected:
    // The loaders, views and commands are installed before OpenFrame, and the scenario file is
    // written by then too.
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallLoaders();
        InstallUnitEditor();
        InstallScenarioViews();
        InstallScenarioCommands();
        theSettings.Options2 |= kOpt2SkipOKs;

        file = WriteSmallScenario("overlord.xscn");
        original = tktest::ReadFileBytes(file);
        ASSERT_FALSE(original.empty());

        OpenFrame();
    }
    void TearDown() override
    {
        // The frame goes first, so it never runs with the view creator or the editCfgFile hook
        // already taken away.
        CloseFrame();
        InstallViewCreator(3, nullptr);
        FrameServices().editCfgFile = nullptr;
        FrameTest::TearDown();
    }
    CString file;
    std::string original;
};

} // namespace

TEST_F(CfgCommand, InViewThreeItOpensTheScenarioLevelEditorWhereAddingGreenAndSavingWrites)
{
    const std::string path = file.GetString();
    // The path takes the place after the program name, as in a real argument list; path has to
    // outlive argv, which only points into it.
    const char* argv[] = {"tesselkit", path.c_str()};
    ASSERT_EQ(CApp::OpenAtStartup(ParseProgramCommandLine(2, argv)), EStartupOpen::CommandLineFile);
    Pump();
    ASSERT_EQ(theViewKind, 3);

    wxString caption;
    bool driven = false;
    int tries = 0;
    std::function<void()> drive = [&] {
        CCfgFileDialog* dlg = OpenEditor();
        if (!dlg) {
            // Queues itself again while no editor is shown; the 200th miss gives up, and driven
            // stays false for the assertion below.
            if (++tries < 200)
                wxTheApp->CallAfter(drive);
            return;
        }
        driven = true;
        caption = dlg->GetTitle();
        auto* available = dynamic_cast<wxListBox*>(dlg->FindWindow(CCfgFileDialog::IDC_AVAILABLE));
        const int at = available->FindString("green");
        available->SetSelection(at);
        // SetSelection sends no event in wxWidgets, so the selection event a user's click would
        // cause is sent by hand before the add button is pressed.
        wxCommandEvent sel(wxEVT_LISTBOX, CCfgFileDialog::IDC_AVAILABLE);
        sel.SetEventObject(available);
        sel.SetInt(at);
        available->GetEventHandler()->ProcessEvent(sel);
        Click(dlg->FindWindow(CCfgFileDialog::IDC_ADD));
        Click(dlg->FindWindow(IDOK));
    };
    wxTheApp->CallAfter(drive);
    wxCommandEvent cmd(wxEVT_MENU, ID_EDIT_CFG_FILE);
    frame->GetEventHandler()->ProcessEvent(cmd);
    Pump();

    ASSERT_TRUE(driven) << "no editor was opened";
    EXPECT_EQ(caption, "CFG file settings for SCENARIO level");
    // The whole file is compared, so the heading lines, the blank line and the CR LF ends count
    // too; the added variable is written with the value 1.
    EXPECT_EQ(
        ReadScenarioFile("overlord.cfg"),
        CrLfLines(
            {"* --- CFG setting file created by Tesselkit.", "* --- only $Variables included.",
             "* --- Parameters for attachments:",
             "*     denomination,  \t\tdisable, bonus,penalty, min-cost, fact-cost, Malus-type   Bonus   "
             "Default penalty-type",
             "", "green = 1"}));
}
