// The frame's About command: the box shows the version and the hotkey list, and its button
// writes the list to the hotkey file in the log folder and opens it.
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/AppVersion.h"
#include "app/CAppDoc.h"
#include "app/FrameServices.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CApp.h"
#include "app/ui/CLabel.h"
#include "app/ui/CListCtrlEx.h"
#include "app/ui/CMainFrame.h"
#include "core/CSet.h"
#include "data/FileEQP.h"
#include "platform/ui/WxText.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/FrameFixture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>

namespace {

// Tests a modal box from inside its own event loop. The test queues a callback, then routes the
// command, which holds the test there until the callback ends the dialog. The callback looks
// through wxTopLevelWindows for an About box that is modal, gets null if there is none, copies
// what it shows into an SSeen and presses the button. The checks on those copies and on the
// written file run once the command has returned. Both values of SModeActive go through the same
// steps.
CAboutDlg* OpenAboutBox()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dlg = dynamic_cast<CAboutDlg*>(w))
            if (dlg->IsModal())
                return dlg;
    return nullptr;
}

// Holds copies because the dialog is read while open but most checks come after it has closed. If
// no box is found, opened stays false and the ASSERT after the command stops the test.
struct SSeen {
    bool opened = false;
    CString title;
    CString version;
    int rows = 0;
};

class AboutBox : public tktest::FrameTest<> {};

TEST_F(AboutBox, FrameCommandShowsHotkeysAndWritesTheirFile)
{
    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
    const BOOL savedMode = SModeActive;
    // The trailing slash matters: the file name is appended to this string as it stands.
    theSettings.LogFolder = dir.Path() + "/logs/";
    dir.Write("logs/Tesselkit_Hotkeys.csv", std::string(5000, 'x') + "\n"); // an old, longer file

    ASSERT_NO_FATAL_FAILURE(OpenFrame());
    EXPECT_TRUE(frame->RouteUpdate(ID_APP_ABOUT).m_enabled);

    const CString csv = theSettings.LogFolder + "Tesselkit_Hotkeys.csv";
    for (BOOL special : {FALSE, TRUE}) {
        SModeActive = special;
        SSeen seen;
        // Must be queued before RouteCommand, which blocks in the modal loop. Capturing seen by
        // reference works because the callback runs while this loop pass is still waiting.
        wxTheApp->CallAfter([&] {
            CAboutDlg* dlg = OpenAboutBox();
            seen.opened = dlg != nullptr;
            if (!dlg)
                return;
            seen.title = plat::FromWx(dlg->GetTitle());
            seen.version = plat::FromWx(dlg->FindWindow(1321)->GetLabel());
            seen.rows = dlg->HotkeyList()->GetItemCount();
            EXPECT_EQ(dlg->HotkeyList()->GetColumnCount(), 4);
            EXPECT_TRUE(dlg->WebLink()->IsLink());
            EXPECT_TRUE(dlg->MailLink()->IsLink());
            // The program's picture sits above the version line.
            ASSERT_NE(dlg->Picture(), nullptr);
            EXPECT_TRUE(dlg->Picture()->GetBitmap().IsOk());
            EXPECT_EQ(dlg->Picture()->GetBitmap().GetSize(), wxSize(76, 66));
            EXPECT_LE(dlg->Picture()->GetRect().GetBottom(), dlg->FindWindow(1321)->GetRect().GetTop());
            // Pressed twice: the file is written anew each time.
            for (int press = 0; press < 2; ++press) {
                wxCommandEvent click(wxEVT_BUTTON, 1267);
                click.SetEventObject(dlg->FindWindow(1267));
                // ProcessWindowEvent handles the click at once, so both writes are done before the
                // box closes.
                dlg->FindWindow(1267)->ProcessWindowEvent(click);
            }
            dlg->EndModal(IDOK);
        });
        frame->RouteCommand(ID_APP_ABOUT);
        ASSERT_TRUE(seen.opened);
        EXPECT_EQ(seen.title, AppAboutCaption());
        EXPECT_EQ(seen.version, AppVersionLine());
        const int expected = special ? 42 : 40;
        EXPECT_EQ(seen.rows, expected);
        const std::string text = tktest::ReadFileBytes(csv);
        // One line for the header and one for each hotkey: 41 line ends normally, 43 with
        // SModeActive set.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), expected + 1);
        EXPECT_EQ(text.rfind("HotKey ;Modifier ; Description; Scope/View\r\n", 0), 0u);
        // The seeded file held 5000 x's, so any left over would mean the old content was not cut
        // off.
        EXPECT_EQ(text.find("xxx"), std::string::npos);
        ASSERT_FALSE(ui.opened.empty());
        EXPECT_EQ(ui.opened.back(), csv);
    }
    EXPECT_EQ(OpenAboutBox(), nullptr);

    CloseFrame();
    EXPECT_FALSE(frameRef);
    SModeActive = savedMode;
}

} // namespace
