// The settings command in the program's frame: with the dialog installed as the program does
// it, the command opens "Settings, Folders and Files" over the frame, and its OK reaches the
// settings and the window title.
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FrameServices.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/SettingsDialogSetup.h"
#include "core/CRegConfigData.h"
#include "core/CSet.h"
#include "core/ui/CRegConfig.h"
#include "platform/base/ProfileStore.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/FrameFixture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <memory>
#include <string>

namespace {

CRegConfig* OpenSettingsDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dlg = dynamic_cast<CRegConfig*>(w))
            if (dlg->IsModal())
                return dlg;
    return nullptr;
}

class SettingsCommand : public tktest::FrameTest<> {};

TEST_F(SettingsCommand, OpensTheDialogOverTheFrameAndItsOkReachesTheSettings)
{
    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
    plat::SetProfileStorePath(dir / "config/TesselkitHalv.ini");
    dir.Write("game/HalvIcons.dat", "icons");
    theSettings.GameFolder = dir.Path() + "/game/";
    theSettings.EFileFolder = theSettings.GameFolder;
    theSettings.LogFolder = theSettings.GameFolder + "TSLKIT_Logs/";
    theSettings.MapFilesFolder = "/elsewhere/";
    theSettings.Options2 |= kOpt2SkipOKs;

    ASSERT_NO_FATAL_FAILURE(CreateFrame());
    frame->Show(true);
    InstallSettingsDialog();
    ASSERT_TRUE(FrameServices().showSettingsDialog);

    bool opened = false;
    wxTheApp->CallAfter([&] {
        CRegConfig* dlg = OpenSettingsDialog();
        opened = dlg != nullptr;
        if (!dlg)
            return;
        static_cast<wxTextCtrl*>(dlg->FindWindow(CRegConfig::IDC_SCROLL_STEP))->ChangeValue("5");
        wxCommandEvent ok(wxEVT_BUTTON, IDOK);
        dlg->FindWindow(IDOK)->ProcessWindowEvent(ok);
        if (dlg->IsModal())
            dlg->EndModal(IDCANCEL);
    });
    CApp::ShowSettings(); // what the settings command runs
    EXPECT_TRUE(opened);
    EXPECT_EQ(OpenSettingsDialog(), nullptr);
    EXPECT_EQ(theSettings.MapFilesFolder, theSettings.GameFolder + "MAPFILES/");
    EXPECT_EQ(theSettings.GetScrollStep(), 5);
    // The dialog refused nothing (the icon library it loads may speak about the dummy file).
    for (const auto& box : ui.boxes) {
        const std::string text = box.text.GetString();
        EXPECT_EQ(text.find("Error on creating"), std::string::npos) << text;
        EXPECT_EQ(text.find("Not a valid game folder"), std::string::npos) << text;
    }

    // The frame goes now, not in a later test's idle time.
    CloseFrame();
    EXPECT_FALSE(frameRef);
    SettingsDialogLinks() = SSettingsDialogLinks{};
    plat::SetProfileStorePath(nullptr);
}

} // namespace
