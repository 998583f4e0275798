// The map-size fixer in the program's frame: the Tools command opens its dialog, whose boxes
// hold each other as the user clicks them; OK checks the scenario folder and shows the log. With
// a game loaded the dialog refuses to open.
#include "tests/checker/CheckerFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "checker/ui/DlgFixMap.h"
#include "data/FileGAM.h"
#include "platform/image/CImage.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

namespace {

using tktest::Pump;

void Click(wxDialog* d, int id, bool value)
{
    auto* box = dynamic_cast<wxCheckBox*>(d->FindWindow(id));
    ASSERT_NE(box, nullptr) << id;
    box->SetValue(value);
    wxCommandEvent e(wxEVT_CHECKBOX, id);
    e.SetEventObject(box);
    e.SetInt(value ? 1 : 0);
    box->ProcessWindowEvent(e);
}

// Works the dialog as a user would before it is shown, then runs it as OK does.
class FixMapUser : public wxModalDialogHook {
public:
    int shown = 0;
    bool backupShownReportOnly = true;
    bool backupShownFixing = false;
    bool reportOnlyAfterSizeFiles = true;
    bool reportBoxEnabledAfterSizeFiles = true;
    SFixMapRun run;
    int Enter(wxDialog* d) override
    {
        ++shown;
        auto* dlg = dynamic_cast<DlgFixMap*>(d);
        if (!dlg)
            return wxID_CANCEL;
        backupShownReportOnly = dlg->FindWindow(2841)->IsShown();
        Click(d, 3002, false); // report only off: moving is on, the backup folder shows
        backupShownFixing = dlg->FindWindow(2841)->IsShown();
        Click(d, 3009, true); // only the size files
        reportOnlyAfterSizeFiles = dynamic_cast<wxCheckBox*>(d->FindWindow(3002))->GetValue();
        reportBoxEnabledAfterSizeFiles = d->FindWindow(2999)->IsEnabled();
        run = dlg->Run();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

class FixMapCommand : public tktest::FrameTest<checkertest::CheckerTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallProgramServices();
        theGame.loaded = 0; // a suite before may leave its game behind
        OpenFrame();
    }
    void TearDown() override
    {
        CloseFrame();
        theGame.loaded = 0;
        FrameTest::TearDown();
    }
};

} // namespace

TEST_F(FixMapCommand, ToolsCommandWritesSizeFilesThroughTheDialog)
{
    // A 500 x 400 picture gives 12 columns and 8 rows; the scenario stores none.
    CImage img;
    ASSERT_TRUE(img.Create(500, 400, 24));
    ASSERT_TRUE(img.Save(game + "MAP/small.png"));
    Put("SCENARIO/a.xscn", checkertest::XscnBytes("small", "", "A"));
    const std::string before = tmp.Read("game/SCENARIO/a.xscn");

    ASSERT_TRUE(frame->RouteUpdate(ID_FIX_MAP_SIZES).m_enabled);
    FixMapUser user;
    user.Register();
    frame->RouteCommand(ID_FIX_MAP_SIZES);
    user.Unregister();
    Pump();
    ASSERT_EQ(user.shown, 1);
    EXPECT_FALSE(user.backupShownReportOnly);
    EXPECT_TRUE(user.backupShownFixing);
    EXPECT_FALSE(user.reportOnlyAfterSizeFiles);
    EXPECT_FALSE(user.reportBoxEnabledAfterSizeFiles);
    EXPECT_EQ(user.run.counts.checked, 1);
    EXPECT_EQ(tmp.Read("game/MAP/small_sizeCR.txt"), "12;8\n");
    EXPECT_EQ(tmp.Read("game/SCENARIO/a.xscn"), before);
    ASSERT_FALSE(ui.opened.empty());
    EXPECT_EQ(ui.opened.back(), game + "HALVLOG/FixMaps_game.log");

    // A loaded game: a notice, and no dialog.
    theGame.loaded = 1;
    FixMapUser again;
    again.Register();
    frame->RouteCommand(ID_FIX_MAP_SIZES);
    again.Unregister();
    EXPECT_EQ(again.shown, 0);
    EXPECT_NE(std::string(ui.boxes.back().text).find("Need to unload current scenario/savegame"),
              std::string::npos);
}

namespace {

// Presses "LOG File" and cancels the dialog.
class LogFileUser : public wxModalDialogHook {
public:
    int shown = 0;
    CString logFile;
    int Enter(wxDialog* d) override
    {
        ++shown;
        auto* dlg = dynamic_cast<DlgFixMap*>(d);
        if (!dlg)
            return wxID_CANCEL;
        wxCommandEvent press(wxEVT_BUTTON, 2174);
        press.SetEventObject(dlg->FindWindow(2174));
        dlg->FindWindow(2174)->ProcessWindowEvent(press);
        logFile = dlg->Options().logFile;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

// "LOG File" asks with a save dialog, so that the log can be given a new name.
TEST_F(FixMapCommand, TheLogFileCanBeGivenANewName)
{
    const CString fresh = tmp.Path() + "/logs/renamed.log";
    ui.pickAnswers = {fresh};
    LogFileUser user;
    user.Register();
    frame->RouteCommand(ID_FIX_MAP_SIZES);
    user.Unregister();
    Pump();
    ASSERT_EQ(user.shown, 1);
    ASSERT_FALSE(ui.filePicks.empty());
    EXPECT_FALSE(ui.filePicks.back().open);
    EXPECT_EQ(user.logFile, fresh);
}
