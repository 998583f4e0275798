// The settings dialog's decisions, without its window: the e-file folder list, "Make it", the
// storage switches and what OK commits and says.
#include "core/CAppState.h"
#include "core/CRegConfigData.h"
#include "core/CSet.h"
#include "core/RepoState.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RegConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = theSettings;
        savedStore = theAppState.m_storeRecentFiles;
        plat::SetProfileStorePath(dir / "config/TesselkitHalv.ini");
        theSettings = CSet();
        theSettings.GameFolder = Game();
        theSettings.EFileFolder = Game();
        theSettings.LogFolder = Game() + "TSLKIT_Logs/";
        theSettings.Options2 |= kOpt2SkipOKs;
        dir.Write("game/HalvIcons.dat", "icons");
        SettingsDialogLinks() = SSettingsDialogLinks{};
        data.LoadFromSettings();
        data.FillEFileFolders();
        RepoInternetState = -1;
    }
    void TearDown() override
    {
        SettingsDialogLinks() = SSettingsDialogLinks{};
        plat::SetProfileStorePath(nullptr);
        theSettings = saved;
        theAppState.m_storeRecentFiles = savedStore;
        RepoInternetState = -1;
    }
    CString Game() const { return dir.Path() + "/game/"; }
    std::string BoxText(size_t i) const
    {
        return i < ui.boxes.size() ? ui.boxes[i].text.GetString() : "<none>";
    }

    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
    CRegConfigData data;
    CSet saved;
    int savedStore = 1;
};

TEST_F(RegConfigTest, TheEFileListIsTheGameFolderThenItsScenarioFolders)
{
    dir.Write("game/modB/SCENARIO/a.xscn", "x");
    dir.Write("game/modA/scenario/b.xscn", "x"); // found in any case
    dir.Write("game/MAP/m.png", "x");            // no SCENARIO folder
    dir.Write("game/note.txt", "x");
    theSettings.EFileFolder = Game() + "MODB/";
    data.LoadFromSettings();
    data.FillEFileFolders();
    ASSERT_EQ(data.m_efileFolders.size(), 3u);
    EXPECT_EQ(data.m_efileFolders[0], Game());
    EXPECT_EQ(data.m_efileFolders[1], Game() + "modA/");
    EXPECT_EQ(data.m_efileFolders[2], Game() + "modB/");
    EXPECT_EQ(data.m_efileSel, 2) << "chosen without regard to case";
    theSettings.EFileFolder = Game() + "elsewhere/";
    data.LoadFromSettings();
    data.FillEFileFolders();
    EXPECT_EQ(data.m_efileSel, -1);
}

TEST_F(RegConfigTest, OkCommitsTheCopiesAndRefusesWhatCannotStand)
{
    // A scroll step above 30 is refused with the range message; the settings stay.
    data.m_scrollStep = 31;
    EXPECT_FALSE(data.OnOK());
    EXPECT_EQ(BoxText(0), "Please enter an integer between 0 and 30.");
    // An empty game folder, then one without either game file.
    ui.boxes.clear();
    data.m_scrollStep = 12;
    data.m_gameFolder.Empty();
    EXPECT_FALSE(data.OnOK());
    EXPECT_EQ(BoxText(0), "You cannot left empty\nGame folder\n");
    dir.Write("other/readme.txt", "x");
    data.m_gameFolder = dir.Path() + "/other/";
    EXPECT_FALSE(data.OnOK());
    EXPECT_EQ(BoxText(1), "No Panzer2.dat neither HalvIcons.dat found\nNot a valid game folder");
    EXPECT_EQ(theSettings.GameFolder, Game());

    // A folder holding only HalvIcons.dat is a game folder.
    ui.boxes.clear();
    data.m_gameFolder = Game();
    data.Check(2279) = 1;
    data.Check(2613) = 1;
    data.Check(2612) = 1;
    data.Check(1408) = 1;
    ASSERT_TRUE(data.OnOK());
    const CSet& s = theSettings;
    EXPECT_EQ(s.MapFilesFolder, Game() + "MAPFILES/");
    EXPECT_EQ(s.MapFolder, Game() + "MAP/");
    EXPECT_EQ(s.GetScrollStep(), 12);
    EXPECT_TRUE(s.OptionsHigh & kOptHiStackNoSwaps);
    EXPECT_TRUE(s.OptionsLow & kOptAutoOpenLast);
    EXPECT_TRUE(s.Options2 & kOpt2DisableInternet);
    EXPECT_EQ(RepoInternetState, 0);
    EXPECT_EQ(theAppState.m_storeRecentFiles, 0);
    // Registry mode with "skip OK pop-ups": saved without a notice, into the per-user file.
    EXPECT_TRUE(ui.boxes.empty()) << BoxText(0);
    EXPECT_NE(tktest::ReadFileBytes(dir / "config/TesselkitHalv.ini").find("PG2 Folder="), std::string::npos);
    EXPECT_TRUE(plat::FolderExists(Game() + "TSLKIT_Logs")) << "the log folder is made";

    // Without the skip option the notice names the file; switching internet back on probes again.
    data.Check(2959) = 0;
    data.Check(2613) = 0;
    ASSERT_TRUE(data.OnOK());
    EXPECT_EQ(RepoInternetState, -1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(BoxText(0).find("Settings saved to the per-user settings file"), std::string::npos)
        << BoxText(0);
    EXPECT_NE(BoxText(0).find("config/TesselkitHalv.ini"), std::string::npos);

    // In INI mode the notice comes whatever the option says, and only after a good write.
    ui.boxes.clear();
    data.Check(2959) = 1;
    theSettings.IniMode = 1;
    ASSERT_TRUE(data.OnOK());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(BoxText(0), "\n   Settings saved to local TesselkitHalv.INI file... \n");
    EXPECT_TRUE(plat::FileExists(Game() + "TesselkitHalv.INI"));
    // A write that fails says so, says nothing about saving, and keeps the dialog open.
    ui.boxes.clear();
    plat::DeleteFile(Game() + "TesselkitHalv.INI");
    plat::CreateFolder(Game() + "TesselkitHalv.INI");
    EXPECT_FALSE(data.OnOK());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(BoxText(0).find("Error on creating"), std::string::npos) << BoxText(0);
}

// A write that fails leaves the settings as they were before OK, so that Cancel after it closes
// without changes; the icon library follows a new game folder only after a good write.
TEST_F(RegConfigTest, FailedWriteKeepsTheSettingsAndTheIconLibrary)
{
    std::vector<CString> moved;
    SettingsDialogLinks().iconLibraryFile = [&] { return Game() + "HalvIcons.dat"; };
    SettingsDialogLinks().setIconLibraryFile = [&](const CString& path) { moved.push_back(path); };
    theSettings.IniMode = 1;
    const CSet before = theSettings;
    dir.Write("other/HalvIcons.dat", "icons");
    plat::CreateFolder(dir / "other/TesselkitHalv.INI"); // the INI cannot be written there
    data.m_gameFolder = dir.Path() + "/other/";
    data.m_efileFolder = dir.Path() + "/other/";
    data.Check(1408) = 1; // "Auto Open Last file"
    data.Check(2612) = 1;
    data.Check(2613) = 1;
    EXPECT_FALSE(data.OnOK());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(BoxText(0).find("Error on creating"), std::string::npos) << BoxText(0);
    EXPECT_EQ(theSettings.GameFolder, before.GameFolder);
    EXPECT_EQ(theSettings.EFileFolder, before.EFileFolder);
    EXPECT_EQ(theSettings.MapFolder, before.MapFolder);
    EXPECT_EQ(theSettings.OptionsLow, before.OptionsLow);
    EXPECT_EQ(theSettings.Options2, before.Options2);
    EXPECT_EQ(theAppState.m_storeRecentFiles, savedStore);
    EXPECT_EQ(RepoInternetState, -1);
    EXPECT_TRUE(moved.empty());

    // Written: the library moves to the new game folder.
    plat::RemoveFolder(dir / "other/TesselkitHalv.INI");
    ASSERT_TRUE(data.OnOK());
    EXPECT_EQ(theSettings.GameFolder, dir.Path() + "/other/");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], dir.Path() + "/other/HalvIcons.dat");
}

TEST_F(RegConfigTest, MakeItCreatesTheNamedFolderWithItsThreeSubFolders)
{
    data.m_newEFileName = "new.folder";
    data.OnMakeEFileFolder();
    EXPECT_TRUE(ui.boxes.empty()) << BoxText(0);
    for (const char* sub : {"SCENARIO", "SAVE", "HALVDAT"})
        EXPECT_TRUE(plat::FolderExists(Game() + "new/" + sub)) << sub;
    EXPECT_FALSE(plat::FolderExists(Game() + "new.folder"));
    EXPECT_EQ(data.m_efileFolder, Game() + "new/");
    ASSERT_EQ(data.m_efileSel, 1);
    EXPECT_EQ(data.m_efileFolders[1], Game() + "new/");
    EXPECT_TRUE(data.m_newEFileName.IsEmpty());
    // Again: it exists already, nothing is made.
    data.m_newEFileName = "NEW";
    data.OnMakeEFileFolder();
    EXPECT_EQ(BoxText(0), std::string("") + (Game() + "NEW/").GetString() + " already exist !");
    EXPECT_EQ(data.m_efileFolders.size(), 2u);
    // A folder that cannot be made is reported.
    ui.boxes.clear();
    dir.Write("game/blocked", "a file where the folder would go");
    data.m_newEFileName = "blocked";
    data.OnMakeEFileFolder();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(BoxText(0).find("Error on creating ["), std::string::npos) << BoxText(0);
    EXPECT_EQ(data.m_efileFolders.size(), 2u);
}

TEST_F(RegConfigTest, StorageSwitchesWriteOrRemoveTheLocalIni)
{
    // A folder without the game files cannot hold the local INI.
    data.m_gameFolder = dir.Path() + "/nogame/";
    data.m_storage = 1;
    data.OnUseLocalIni();
    EXPECT_NE(BoxText(0).find("Not a valid local/game folder"), std::string::npos);
    EXPECT_EQ(data.m_storage, 0);
    EXPECT_EQ(theSettings.IniMode, 0);

    // Yes: the INI is written into the game folder and used from now on.
    ui.boxes.clear();
    data.m_gameFolder = Game();
    data.m_storage = 1;
    ui.boxAnswers = {IDYES};
    data.OnUseLocalIni();
    EXPECT_EQ(theSettings.IniMode, 1);
    EXPECT_EQ(data.m_storage, 1);
    const std::string ini = tktest::ReadFileBytes(Game() + "TesselkitHalv.INI");
    EXPECT_NE(ini.find("EFileFolder="), std::string::npos);

    // Back to the per-user file, answering No: nothing changes.
    ui.boxes.clear();
    data.m_storage = 0;
    ui.boxAnswers = {IDNO};
    data.OnUseRegistry();
    EXPECT_EQ(theSettings.IniMode, 1);
    EXPECT_EQ(data.m_storage, 1);
    EXPECT_NE(BoxText(0).find("per-user settings file"), std::string::npos) << BoxText(0);
    // Yes, but the copy cannot be written (a full disk): the INI stays.
    ui.boxes.clear();
    const plat::AtomicCommitFailHook previous = plat::SetAtomicCommitFailHook([](const CString&) { return true; });
    ui.boxAnswers = {IDYES};
    data.OnUseRegistry();
    plat::SetAtomicCommitFailHook(previous);
    EXPECT_TRUE(plat::FileExists(Game() + "TesselkitHalv.INI"));
    EXPECT_EQ(theSettings.IniMode, 1);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_NE(BoxText(1).find("Error on creating"), std::string::npos);
    // Yes with the copy made: the INI goes, its copy stays beside the copy an earlier switch
    // kept, and the per-user file is used.
    ui.boxes.clear();
    dir.Write("game/TesselkitHalv.INI.back", "settings kept by an earlier switch");
    ui.boxAnswers = {IDYES, IDNO};
    data.OnUseRegistry();
    EXPECT_FALSE(plat::FileExists(Game() + "TesselkitHalv.INI"));
    EXPECT_EQ(tktest::ReadFileBytes(Game() + "TesselkitHalv.INI.back"), "settings kept by an earlier switch");
    EXPECT_EQ(tktest::ReadFileBytes(Game() + "TesselkitHalv.INI_1.back"), ini);
    EXPECT_EQ(theSettings.IniMode, 0);
    EXPECT_EQ(data.m_storage, 0);
}

TEST_F(RegConfigTest, ANewGameFolderMovesTheTextFilesOnlyWhenAsked)
{
    theSettings.TxtSound = Game() + "SFX/Halv_SFX.txt";
    theSettings.AltTxtIcons = Game() + "HalvIcons.csv";
    data.LoadFromSettings();
    SettingsDialogLinks().selectFolder = [this](const CString& start, const CString& title) {
        EXPECT_EQ(start, data.m_gameFolder);
        EXPECT_EQ(title, "Main Panzer2 Folder");
        return CString(dir.Path() + "/other/");
    };
    ui.boxAnswers = {IDNO};
    data.OnSelectGameFolder();
    EXPECT_EQ(data.m_gameFolder, dir.Path() + "/other/");
    EXPECT_EQ(data.m_efileFolder, dir.Path() + "/other/");
    EXPECT_EQ(data.m_txtSound, Game() + "SFX/Halv_SFX.txt");
    EXPECT_EQ(data.m_altTxtIcons, Game() + "HalvIcons.csv");
    EXPECT_EQ(BoxText(0), "Do you want to set text files pointing this new folder ?");
    ui.boxAnswers = {IDYES};
    data.OnSelectGameFolder();
    EXPECT_EQ(data.m_txtSound, dir.Path() + "/other/SFX/Halv_SFX.txt");
    EXPECT_EQ(data.m_altTxtIcons, dir.Path() + "/other/HalvIcons.csv");
    // The log folder shows its last part.
    SettingsDialogLinks().selectFolder = [this](const CString&, const CString&) {
        return CString(dir.Path() + "/logs/Mine/");
    };
    data.OnSelectLogFolder();
    EXPECT_EQ(data.m_logFolder, dir.Path() + "/logs/Mine/");
    EXPECT_EQ(data.m_logShown, "./Mine/");
    // The links open only the program's own addresses.
    data.OnHomePage();
    data.OnContactMail();
    ASSERT_EQ(ui.opened.size(), 2u);
    EXPECT_EQ(ui.opened[0], HomePageLink());
    EXPECT_EQ(ui.opened[1], ContactMailLink());
}

} // namespace
