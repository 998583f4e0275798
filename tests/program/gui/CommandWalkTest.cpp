// Every menu item and tool bar button in each of the seven views, in the program's frame with the
// services and editors its start-up installs and a scenario loaded: a command is either disabled
// by its update handler or changes something the user sees. Modal dialogs a command opens are
// closed again by a timer and count as a change; so do new windows, questions, pickers and a
// settings store written. Each modal dialog a command opens is shown and checked on the way
// (DialogChecks.h): Enter presses its default button, Esc closes it as Cancel with no change,
// and its number fields refuse text that is not a number in their range.
#include "tests/program/gui/FrameCommands.h"
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/FrameServices.h"
#include "app/LoadState.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "core/CFixedStr.h"
#include "core/CSet.h"
#include "data/FileGAM.h"
#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"
#include "platform/ui/CToolBar.h"
#include "platform/ui/CmdIds.h"
#include "tests/program/gui/DialogChecks.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using tktest::Pump;

// What a command can change that a user would see.
struct SCommandEffects {
    int view = 0;
    wxString title;
    size_t boxes = 0, prompts = 0, picks = 0, folders = 0, opened = 0, windows = 0;
    bool modified = false;
    int loaded = 0;
    DWORD options = 0, options2 = 0;
    int runFlags = 0;
    std::filesystem::file_time_type settingsWritten; // the settings store saved
    int checked = 0;
    std::string status0, status1; // the status bar's texts (a paste tool taken shows there)
    bool operator==(const SCommandEffects&) const = default;
};

// Answers every modal dialog a command opens with Cancel before it is shown, counting them, so
// the walk never waits on one; with checks, a dialog a command opens is shown and checked, and
// closed by the checks.
class CancelEveryModal : public wxModalDialogHook {
public:
    int closed = 0;
    CDialogChecks* checks = nullptr;
    int Enter(wxDialog* d) override
    {
        ++closed;
        return checks && checks->Takes(d) ? wxID_NONE : wxID_CANCEL;
    }
    void Exit(wxDialog* d) override
    {
        if (checks)
            checks->Left(d);
    }
};

// Every name a log, a report or a side file could take in the folder the program was started
// from: the walk starts there, and nothing in it may be written, replaced or deleted.
const char* const kWorkingFolderNames[] = {
    ".log", "overlord.log", "OVERLORD.LOG", "overlord.LOG", "overlord_names.log", "overlord.txt",
    "overlord.csv", "overlord.html", "overlord_LostFiles.html", "repair.log", "KURSK.LOG",
    "LostMapFiles.html", "LostShpFiles.html", "AllMapPictures.log", "MapsReport.log",
    "ECodes_checking.log", "cleaming.log", "fake_icons.log", "missing.log", "Tesselkit_Hotkeys.csv",
    "HalvIcons.csv", "EquipIcons.csv", "campaigns.csv", "CampaignsAuthors.csv", "CampaignsNations.csv",
    "Icons_not_inDat.txt", "MapSizeReport.csv", "equip.txt", "efile.txt", "cams_for_efile.txt",
    "HalvIconsLoc.csv", "IconsReplace.csv", "EcodeIconset.csv", "Strings_Efile.txt", "Terrain.txt",
    "NewMap.mapx", "new_xscn.xscn", "EQUIP.xeqp", "overlord.xscn", "overlord.nax", "overlord.tmsg",
    "overlord.xtrig", "overlord.conex", "overlord.wav", "overlord.TBL", "Tesselkit.ini"};

std::map<std::string, std::string> FolderContents(const std::filesystem::path& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        files[std::filesystem::relative(e.path(), dir).string()] =
            e.is_regular_file() ? tktest::ReadFileBytes(e.path().string().c_str()) : std::string("<folder>");
    return files;
}

class CommandWalk : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallProgramServices();
        theSettings.Options2 |= kOpt2SkipOKs;

        file = WriteSmallScenario("overlord.xscn");

        // The program is started from a folder of the user's own.
        for (const char* name : kWorkingFolderNames)
            working.Write(name, std::string("the user's own ") + name);
        workingBefore = FolderContents(working.Path().GetString());
        previousWorking = std::filesystem::current_path();
        std::filesystem::current_path(working.Path().GetString());

        OpenFrame();
    }
    void TearDown() override
    {
        std::filesystem::current_path(previousWorking);
        FrameTest::TearDown();
    }

    CString file;
    tktest::TempDir working;
    std::map<std::string, std::string> workingBefore;
    std::filesystem::path previousWorking;
};

} // namespace

TEST_F(CommandWalk, EveryEnabledMenuItemAndToolbarButtonChangesSomethingInEveryView)
{
    // The open shows its log in the text viewer, a modal dialog like the ones commands open.
    CancelEveryModal closer;
    closer.Register();
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CDialogChecks checks(ui);
    closer.checks = &checks;
    ASSERT_NE(frame->GetMenuBar(), nullptr);
    // Ending the program is shown by the program test; here it would end the walk.
    const std::set<UINT> ids = FrameCommands(frame);

    auto snap = [&](UINT id) {
        SCommandEffects s;
        s.view = theViewKind;
        s.title = frame->GetTitle();
        s.boxes = ui.boxes.size();
        s.prompts = ui.prompts.size();
        s.picks = ui.filePicks.size();
        s.folders = ui.folderPicks.size();
        s.opened = ui.opened.size();
        s.windows = wxTopLevelWindows.size() + static_cast<size_t>(closer.closed);
        s.modified = doc->IsModified();
        s.loaded = theGame.loaded;
        s.options = theSettings.GetOptions();
        s.options2 = theSettings.Options2;
        s.runFlags = theSettings.RunFlags;
        std::error_code ec;
        s.settingsWritten = std::filesystem::last_write_time(plat::ResolvePath(plat::ProfileStorePath()), ec);
        s.checked = frame->RouteUpdate(id).m_checked;
        s.status0 = theStatusText0.GetText();
        s.status1 = theStatusText1.GetText();
        return s;
    };
    std::vector<std::string> noOps;
    std::set<int> walked;
    for (int kind = 1; kind <= 7; ++kind) {
        for (UINT id : ids) {
            // Each command starts from the scenario loaded and the view of this round.
            if (!theGame.loaded) {
                ASSERT_TRUE(doc->OpenFile(file));
                Pump();
            }
            if (theViewKind != kind) {
                frame->SwitchView(kind);
                Pump();
            }
            if (theViewKind != kind)
                break; // a view that cannot be shown in this state
            walked.insert(kind);
            if (!frame->RouteUpdate(id).m_enabled)
                continue;
            const std::set<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
            const SCommandEffects was = snap(id);
            frame->RouteCommand(id);
            Pump();
            SCommandEffects now = snap(id);
            // Modeless windows a command opened are closed before the next one.
            for (wxWindow* w : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
                if (!before.count(w) && w != frame) {
                    now.windows += 1000;
                    w->Destroy();
                }
            Pump();
            if (now == was)
                noOps.push_back("view " + std::to_string(kind) + ": command " + std::to_string(id));
        }
    }
    closer.Unregister();
    EXPECT_EQ(walked, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(FolderContents(working.Path().GetString()), workingBefore)
        << "a command wrote, replaced or deleted a file in the folder the program was started from";
    for (const std::string& n : noOps)
        ADD_FAILURE() << n << " is enabled but changes nothing";
}
