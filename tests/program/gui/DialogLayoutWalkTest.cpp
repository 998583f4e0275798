// Every dialog and window the menu and tool bar commands open, in each of the seven views with
// the sample game's scenario, its equipment file and a campaign of it loaded (each view with its
// own file), as a user on a 1024 x 768 screen sees it: it fits the screen, no two visible
// controls overlap, each lies inside its parent and its group's frame and none is cut. A picture
// of each is kept under TK_ARTIFACT_DIR/dialogs-1024x768. Runs on a display of at most
// 1024 x 768 (its own CTest entry starts one); on a larger one it is skipped.
#include "tests/program/gui/FrameCommands.h"
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/ViewKinds.h"
#include "app/ui/CMainFrame.h"
#include "core/CSet.h"
#include "data/FileCAM.h"
#include "platform/base/UiHost.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "platform/ui/CToolBar.h"
#include "platform/ui/CmdIds.h"
#include "tests/support/gui/FrameFixture.h"
#include "tests/support/gui/SampleGameFrame.h"
#include "tests/support/gui/LayoutCheck.h"
#include "tests/support/gui/WindowShots.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using tktest::Pump;


// A picture's file name from a window's title.
std::string ShotName(const wxString& title, const std::string& cls)
{
    std::string name = "dialog-";
    for (char ch : std::string((title.empty() ? wxString(cls) : title).utf8_str()))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name.substr(0, 80) + ".png";
}

// Lets each of the program's own dialogs show, then, once it has been on screen for a few ticks,
// looks at its layout, keeps its picture and closes it with Cancel. A dialog seen before, and
// the desktop's own (message boxes, file and folder choosers), are cancelled without showing.
class CheckEveryModal : public wxModalDialogHook, public wxTimer {
public:
    std::string where; // the view and command, for the messages
    std::map<std::string, std::vector<std::string>> faults; // by dialog
    std::set<std::string> seen;
    std::string folder; // the test's temporary folder, which dialog titles may name

    int Enter(wxDialog* dlg) override
    {
        const std::string key = Key(dlg);
        if (dynamic_cast<wxMessageDialogBase*>(dlg) || dynamic_cast<wxFileDialogBase*>(dlg)
            || dynamic_cast<wxDirDialogBase*>(dlg) || seen.count(key))
            return wxID_CANCEL;
        seen.insert(key);
        m_open.push_back({dlg, 0});
        if (!IsRunning())
            Start(40);
        return wxID_NONE;
    }
    void Exit(wxDialog* dlg) override
    {
        for (size_t i = 0; i < m_open.size(); ++i)
            if (m_open[i].dlg == dlg)
                m_open.erase(m_open.begin() + static_cast<long>(i));
        if (m_open.empty())
            Stop();
    }
    void Notify() override
    {
        if (m_open.empty())
            return;
        Open& top = m_open.back();
        // A few ticks on screen for GTK to lay it out (a dialog never mapped is looked at anyway
        // after two seconds, so the walk cannot hang on it).
        ++top.ticks;
        if (top.ticks < 50 && (!top.dlg->IsShownOnScreen() || top.ticks < 3))
            return;
        wxDialog* dlg = top.dlg;
        Look(dlg);
        if (dlg->IsModal())
            dlg->EndModal(wxID_CANCEL);
    }
    // A window's layout, looked at once, and its picture.
    void Look(wxWindow* w)
    {
        const std::string key = Key(w);
        for (const std::string& f : tktest::LayoutFaults(w))
            faults[key + " (" + where + ")"].push_back(f);
        // The test's own folder left out of the title, so that each run keeps one picture of a dialog.
        wxString title = w->GetLabel();
        if (!folder.empty())
            title.Replace(wxString::FromUTF8(folder), "");
        tktest::SaveScreenShot(w, ("dialogs-1024x768/" + ShotName(title, ClassOf(w))).c_str());
    }
    static std::string ClassOf(wxWindow* w) { return w->GetClassInfo() ? std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str()) : "?"; }
    static std::string Key(wxWindow* w) { return ClassOf(w) + " \"" + std::string(w->GetLabel().utf8_str()) + "\""; }

private:
    struct Open {
        wxDialog* dlg;
        int ticks;
    };
    std::vector<Open> m_open;
};

class DialogLayoutWalk : public tktest::SampleGameFrame {};

} // namespace

TEST_F(DialogLayoutWalk, EveryDialogTheCommandsOpenFitsA1024x768ScreenWithoutOverlapsOrCuts)
{
    const wxSize screen = wxGetDisplaySize();
    if (screen.x > 1024 || screen.y > 768)
        GTEST_SKIP() << "needs a display of 1024 x 768 (its own CTest entry starts one)";
    // The pictures' folder (SaveScreenShot makes only the artifact folder itself).
    wxFileName::Mkdir(tktest::ArtifactPath("dialogs-1024x768"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    frame->Maximize(false);
    UseGameFolderPicks();
    CheckEveryModal checker;
    checker.folder = dir.Path().GetString();
    checker.Register();
    checker.where = "opening the scenario";
    ASSERT_TRUE(doc->OpenFile(scenario));
    Pump();
    ASSERT_TRUE(doc->OpenFile(campaign));
    Pump();
    ASSERT_TRUE(doc->OpenFile(efile));
    Pump();
    std::set<int> walked;
    size_t looked = 0;
    for (int kind = 1; kind <= 7; ++kind) {
        // Each view has its own menus: its commands are gathered once it shows.
        EnsureFilesOf(kind);
        frame->SwitchView(kind);
        Pump();
        const std::set<UINT> ids = FrameCommands(frame);
        for (UINT id : ids) {
            EnsureFilesOf(kind);
            if (theViewKind != kind) {
                frame->SwitchView(kind);
                Pump();
            }
            if (theViewKind != kind)
                break;
            walked.insert(kind);
            // A window an open left behind (the log viewer) would cover the dialogs' pictures.
            for (wxWindow* w : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
                if (w != frame && w->IsShown())
                    w->Destroy();
            Pump();
            if (!frame->RouteUpdate(id).m_enabled)
                continue;
            checker.where = "view " + std::to_string(kind) + ", command " + std::to_string(id);
            const std::set<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
            frame->RouteCommand(id);
            Pump();
            // Windows a command leaves open (modeless) are looked at once and closed.
            for (wxWindow* w : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
                if (!before.count(w) && w != frame) {
                    if (w->IsShown() && !checker.seen.count(CheckEveryModal::Key(w))) {
                        checker.seen.insert(CheckEveryModal::Key(w));
                        Pump();
                        checker.Look(w);
                    }
                    w->Destroy();
                }
            Pump();
        }
    }
    checker.Unregister();
    looked = checker.seen.size();
    EXPECT_EQ(walked, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_GT(looked, 0u) << "the walk reached no dialog";
    for (const auto& [dialog, list] : checker.faults) {
        std::string all;
        for (const std::string& f : list)
            all += "\n  " + f;
        ADD_FAILURE() << dialog << ":" << all;
    }
    std::string names;
    for (const std::string& s : checker.seen)
        names += "\n  " + s;
    RecordProperty("dialogs", names);
    std::printf("dialogs looked at (%zu):%s\n", looked, names.c_str());
}
