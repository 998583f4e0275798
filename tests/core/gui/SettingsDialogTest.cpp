// "Settings, Folders and Files" under a virtual display, driven through its controls while it
// runs modally: a refused scroll step keeps it open, OK commits, "Make it" makes the folders,
// and the local INI chosen before Cancel stays.
#include "core/CRegConfigData.h"
#include "core/CSet.h"
#include "core/ui/CRegConfig.h"
#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"
#include "platform/ui/WxText.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

namespace {

// Keeps the dialog away from real settings: theSettings is saved and restored around each test,
// and the folders it names lie in a temporary directory. Message boxes go to the scripted host,
// which records them in ui.boxes and replies from ui.boxAnswers.
class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = theSettings;
        // Set before a test opens the dialog, so that profile data is kept in the temporary
        // folder.
        plat::SetProfileStorePath(dir / "config/TesselkitHalv.ini");
        theSettings = CSet();
        theSettings.GameFolder = Game();
        theSettings.EFileFolder = Game();
        theSettings.LogFolder = Game() + "TSLKIT_Logs/";
        theSettings.Options2 |= kOpt2SkipOKs;
        dir.Write("game/HalvIcons.dat", "icons");
        // The links are shared by the whole program, so each test starts from an empty set.
        SettingsDialogLinks() = SSettingsDialogLinks{};
    }
    void TearDown() override
    {
        plat::SetProfileStorePath(nullptr);
        theSettings = saved;
    }
    CString Game() const { return dir.Path() + "/game/"; }

    // Runs the dialog modally; script runs once it is up, and must end it.
    int Run(CRegConfig& dlg, std::function<void()> script)
    {
        // Queued before DoModal because DoModal blocks until the dialog ends; its event loop then
        // runs the script. A failing ASSERT inside the script returns from the script alone, which
        // is how the dialog can still be open afterwards.
        wxTheApp->CallAfter([&dlg, script] {
            script();
            if (dlg.IsModal()) { // a script that failed half-way must not hang the run
                ADD_FAILURE() << "the dialog is still open";
                dlg.EndModal(IDCANCEL);
            }
        });
        return dlg.DoModal();
    }
    static void Click(wxWindow* dlg, int id)
    {
        wxWindow* w = dlg->FindWindow(id);
        ASSERT_NE(w, nullptr) << id;
        if (auto* radio = dynamic_cast<wxRadioButton*>(w)) {
            radio->SetValue(true);
            // SetValue on a radio button sends no event, so the one a user's click would cause is
            // made by hand.
            wxCommandEvent e(wxEVT_RADIOBUTTON, id);
            e.SetEventObject(radio);
            radio->ProcessWindowEvent(e);
            return;
        }
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(w);
        // The event is handled before this returns, so a script can check the outcome in its next
        // statement.
        w->ProcessWindowEvent(e);
    }
    static void Type(wxWindow* dlg, int id, const char* text)
    {
        auto* edit = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(id));
        ASSERT_NE(edit, nullptr) << id;
        // ChangeValue sends no text event, so the dialog sees the new text when a button handler
        // reads the field.
        edit->ChangeValue(text);
    }

    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
    CSet saved;
};

TEST_F(SettingsDialogTest, ARefusedScrollStepKeepsItOpenAndOkCommits)
{
    // The scenario makes "mod" a second e-file folder, so the combo box lists two: the game
    // folder, then this one.
    dir.Write("game/mod/SCENARIO/a.xscn", "x");
    CRegConfig dlg;
    bool openAfterRefusal = false;
    size_t boxesAfterRefusal = 0;
    wxString caption, comboFirst;
    int comboCount = 0;
    const int result = Run(dlg, [&] {
        caption = dlg.GetTitle();
        auto* combo = dynamic_cast<wxComboBox*>(dlg.FindWindow(CRegConfig::IDC_EFILE_FOLDER));
        ASSERT_NE(combo, nullptr);
        comboCount = static_cast<int>(combo->GetCount());
        comboFirst = combo->GetString(0);
        EXPECT_FALSE(dlg.FindWindow(CRegConfig::IDC_SELECT_ICON_TEXT)->IsEnabled());
        EXPECT_FALSE(dlg.FindWindow(3156)->IsShown()) << "no customRes.ini";
        // One above the largest step allowed, so OK must show one box and leave the dialog modal.
        Type(&dlg, CRegConfig::IDC_SCROLL_STEP, "31");
        Click(&dlg, IDOK);
        // Taken inside the script, because the second OK ends the modal state and more boxes could
        // follow.
        openAfterRefusal = dlg.IsModal();
        boxesAfterRefusal = ui.boxes.size();
        Type(&dlg, CRegConfig::IDC_SCROLL_STEP, "9");
        dynamic_cast<wxCheckBox*>(dlg.FindWindow(2314))->SetValue(true);
        combo->SetValue(plat::ToWx(Game() + "mod/"));
        Click(&dlg, IDOK);
    });
    EXPECT_TRUE(openAfterRefusal);
    ASSERT_EQ(boxesAfterRefusal, 1u);
    EXPECT_EQ(ui.boxes[0].text, "Please enter an integer between 0 and 30.");
    EXPECT_EQ(result, IDOK);
    EXPECT_NE(caption.Find("Settings, Folders and Files *  Settings file: "), wxNOT_FOUND) << caption;
    EXPECT_EQ(comboCount, 2);
    EXPECT_EQ(comboFirst, plat::ToWx(Game()));
    // The folder holds only HalvIcons.dat, and that is enough.
    EXPECT_EQ(theSettings.MapFilesFolder, Game() + "MAPFILES/");
    EXPECT_EQ(theSettings.EFileFolder, Game() + "mod/");
    EXPECT_EQ(theSettings.GetScrollStep(), 9);
    EXPECT_TRUE(theSettings.OptionsHigh & kOptHiBothStrength);
}

TEST_F(SettingsDialogTest, MakeItAndTheLocalIniStayAfterCancel)
{
    CRegConfig dlg;
    wxString comboValue;
    const int result = Run(dlg, [&] {
        // The part from the dot on is dropped: the folder made is "new".
        Type(&dlg, CRegConfig::IDC_NEW_EFILE, "new.folder");
        Click(&dlg, CRegConfig::IDC_MAKE_EFILE);
        comboValue = dynamic_cast<wxComboBox*>(dlg.FindWindow(CRegConfig::IDC_EFILE_FOLDER))->GetValue();
        // Queued before the click, since the box is shown and answered while Click is still
        // running.
        ui.boxAnswers.push_back(IDYES); // "... will be created with current settings"
        Click(&dlg, CRegConfig::IDC_USE_LOCAL_INI);
        Click(&dlg, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    for (const char* sub : {"SCENARIO", "SAVE", "HALVDAT"})
        EXPECT_TRUE(plat::FolderExists(Game() + "new/" + sub)) << sub;
    EXPECT_EQ(comboValue, plat::ToWx(Game() + "new/"));
    EXPECT_TRUE(plat::FileExists(Game() + "TesselkitHalv.INI"));
    EXPECT_EQ(theSettings.IniMode, 1);
    // Cancel dropped the dialog's copy of the e-file folder.
    EXPECT_EQ(theSettings.EFileFolder, Game());
}

TEST_F(SettingsDialogTest, TheFormFitsTheScreenAndScrollsWhenItMustNot)
{
    CRegConfig dlg;
    wxSize dialog, form, virt;
    Run(dlg, [&] {
        dialog = dlg.GetSize();
        // The scrolled form is reached as the parent of one of its controls; the assertion below
        // stops the script if the control is moved to another kind of parent.
        auto* scrolled =
            dynamic_cast<wxScrolledWindow*>(dlg.FindWindow(CRegConfig::IDC_USE_REGISTRY)->GetParent());
        ASSERT_NE(scrolled, nullptr);
        form = scrolled->GetClientSize();
        virt = scrolled->GetVirtualSize();
        // Every control keeps at least its natural size.
        for (int id : {1408, 2612, 2959, (int)CRegConfig::IDC_MAKE_EFILE, (int)CRegConfig::IDC_TEST_VIDEOS}) {
            wxWindow* w = dlg.FindWindow(id);
            EXPECT_GE(w->GetSize().x, w->GetBestSize().x) << id;
            EXPECT_GE(w->GetSize().y, w->GetBestSize().y) << id;
        }
        Click(&dlg, IDCANCEL);
    });
    // These bounds are fixed numbers, not read from the display.
    EXPECT_LE(dialog.x, 1280);
    EXPECT_LE(dialog.y, 1024);
    EXPECT_GT(virt.x, 0);
    // The form must show its full width unless the content itself is wider than 1200; height is
    // not judged, so scrolling down is fine.
    EXPECT_TRUE(form.x >= virt.x || virt.x > 1200) << "cut without a reason";
}

} // namespace
