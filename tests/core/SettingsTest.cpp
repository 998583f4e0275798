#include "core/CAppState.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/RepoState.h"
#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

int g_settingsShown = 0;
void CountSettingsDialog()
{
    ++g_settingsShown;
}

// Runs each test in a temporary current folder with its own per-user store, and gives the
// global settings and application state back afterwards.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedSet = theSettings;
        m_savedCwd = plat::GetCurrentFolder();
        ASSERT_TRUE(plat::SetCurrentFolder(m_dir.Path()));
        plat::SetProfileStorePath(m_dir / "config/Zrv_Tools/TesselkitHalv.ini");
        m_prevShow = InstallShowSettings(CountSettingsDialog);
        g_settingsShown = 0;
        RepoInternetState = -1;
        theSettings = CSet();
        theAppState.m_recentListSize = 4;
        theAppState.m_previewPages = 0;
        theAppState.m_storeRecentFiles = 1;
        theAppState.m_version = "1.0";
        theAppState.DeleteRecentLists();
    }
    void TearDown() override
    {
        theAppState.DeleteRecentLists();
        InstallShowSettings(m_prevShow);
        plat::SetProfileStorePath(nullptr);
        plat::SetCurrentFolder(m_savedCwd);
        theSettings = m_savedSet;
        RepoInternetState = -1;
    }
    CString Folder() const { return m_dir.Path() + "/"; }
    std::string StoreText() const
    {
        return tktest::ReadFileBytes(m_dir / "config/Zrv_Tools/TesselkitHalv.ini");
    }
    // Lists without reading the store: what LoadStdProfileSettings creates.
    void MakeLists()
    {
        const char* formats[] = {"File CAM %d", "File SCN %d", "File CSV %d", "File EQP %d", "File MAP %d"};
        for (int k = 0; k < kRecentListCount; ++k)
            theAppState.m_recentLists[k] =
                std::make_unique<CRecentFiles>(0, "Recent File List", formats[k], 4, 30);
    }

    tktest::ScriptedUiHost m_ui;
    tktest::TempDir m_dir;
    CSet m_savedSet;
    CString m_savedCwd;
    ShowSettingsFn m_prevShow = nullptr;
};

TEST(CSet, FreshObject)
{
    CSet s;
    EXPECT_EQ(s.BaseYear, 1900);
    EXPECT_EQ(s.GetScrollStep(), 7);
    EXPECT_EQ(s.OptionsLow, 0x0007);
    EXPECT_EQ(s.OptionsHigh, kOptHiScrollTaskBar | kOptHiLockEquip | kOptHiHideStrength0);
    EXPECT_EQ(s.Options2, kOpt2CustomRes);
    EXPECT_EQ(s.NameErrorCount, 0);
    EXPECT_EQ(s.RunFlags, 0);
    EXPECT_EQ(s.IniMode, 0);

    s.RunFlags = 0xFFFF;
    s.SetDefaults();
    EXPECT_EQ(s.OptionsLow, kOptSelFilter | 7 | kOptMaxiMap);
    EXPECT_EQ(s.OptionsHigh, kOptHiLastSavegameType | kOptHiLockEquip);
    EXPECT_EQ(s.Options2, kOpt2SyncMapUnitsFilter);
    EXPECT_EQ(s.RunFlags, 0xFFFF & ~kRunNoTimerScroll);
}

TEST(MoveCost, SpotValuesAndPatterns)
{
    CSet s;
    EXPECT_EQ(s.MoveCost[0][0][2], 2);    // Clear, Tracked, mud
    EXPECT_EQ(s.MoveCost[0][2][2], 4);    // Clear, Wheeled, mud
    EXPECT_EQ(s.MoveCost[10][0][0], 254); // River, Tracked, dry
    EXPECT_EQ(s.MoveCost[10][0][2], 255); // ... in mud
    EXPECT_EQ(s.MoveCost[9][9][0], 254);  // Ocean, Amphibious
    EXPECT_EQ(s.MoveCost[9][6][0], 1);    // Ocean, Deep Naval
    EXPECT_EQ(s.MoveCost[8][4][1], 1);    // Swamp, Towed, frozen
    EXPECT_EQ(s.MoveCost[8][4][2], 255);
    EXPECT_EQ(s.MoveCost[4][11][2], 3); // Bocage, Mountain (Leg), mud
    const int32_t* flat = &s.MoveCost[0][0][0];
    EXPECT_EQ(flat[10 * 48 + 0 * 3 + 2], 255) << "flat index terrain*48 + method*3 + ground";
    for (int t = 0; t < kTerrainTypes; ++t)
        for (int m = 0; m < kMoveMethods; ++m)
            for (int g = 0; g < kGroundConditions; ++g) {
                int v = s.MoveCost[t][m][g];
                EXPECT_TRUE(v == 1 || v == 2 || v == 3 || v == 4 || v == 254 || v == 255)
                    << t << "," << m << "," << g;
                bool rails = t == 20;
                EXPECT_EQ(s.MoveCost[t][5][g], rails ? 255 : 1) << "Air on " << t;
                EXPECT_EQ(s.MoveCost[t][13][g], rails ? 255 : (t == 0 && g == 2 ? 2 : 1))
                    << "Helicopter on " << t;
                EXPECT_EQ(s.MoveCost[t][12][g], rails ? 1 : 255) << "Rail on " << t;
                EXPECT_EQ(s.MoveCost[t][14][g], 255) << "Custom method on " << t;
                if (rails && m != 12) {
                    EXPECT_EQ(v, 255);
                }
                if (t == 14 && m != 5 && m != 13) {
                    EXPECT_EQ(v, 255) << "Escarpment";
                }
                if (t == 15 && m != 5 && m != 13 && m != 15) {
                    EXPECT_EQ(v, 255) << "Impassable River";
                }
            }
}

TEST_F(SettingsTest, FolderGetters)
{
    theSettings.GameFolder = "/g/";
    theSettings.EFileFolder = "/g/efiles/Mod/";
    EXPECT_EQ(theSettings.GetScenarioFolder(FALSE), "SCENARIO/");
    EXPECT_EQ(theSettings.GetScenarioFolder(TRUE), "/g/efiles/Mod/SCENARIO/");
    EXPECT_EQ(theSettings.GetSaveFolder(TRUE), "/g/efiles/Mod/SAVE/");
    EXPECT_EQ(theSettings.GetUserScenFolder(FALSE), "USERSCEN/");
    EXPECT_EQ(theSettings.GetPanzer2DatPath(FALSE), "PANZER2.DAT");
    EXPECT_EQ(theSettings.GetEquipXeqpPath(TRUE), "/g/efiles/Mod/EQUIP.xeqp");
    EXPECT_EQ(theSettings.GetEquip97Path(FALSE), "EQUIP97.eqp");
    EXPECT_EQ(theSettings.GetGui97Path(FALSE), "GUI97.txt");
    EXPECT_EQ(theSettings.GetMiscTxtPath(FALSE), "MISC.txt");
    EXPECT_EQ(theSettings.GetFrontsTxtPath(FALSE), "Fronts.txt");
    EXPECT_EQ(theSettings.GetNationsTxtPath(TRUE), "/g/efiles/Mod/Nations.txt");
    EXPECT_EQ(theSettings.GetMapFolder(), "/g/MAP/");
    EXPECT_EQ(theSettings.GetMapxFolder(), "/g/MAP/");
    theSettings.SetMapxFolder("/maps/work/Kursk.mapx");
    EXPECT_EQ(theSettings.GetMapxFolder(), "/maps/work/");
    EXPECT_EQ(PathWithTxtExt("/g/SCENARIO/Kursk.xscn"), "/g/SCENARIO/Kursk.TXT");
    EXPECT_FALSE(theSettings.HasMapFilesFolder());
}

// The INI file of default settings, line for line.
std::string DefaultIni(const CString& folder)
{
    std::string f = folder.GetString();
    std::string s =
        "rem > DO NOT EDIT this file, it is case sensitive and cannot change sequence of lines\r\n"
        "rem > GameFolder=" +
        f +
        " (just to check this file is properly placed)\r\n"
        "EFileFolder=" +
        f +
        "\r\n"
        "TxtSound=" +
        f +
        "SFX/Halv_SFX.txt\r\n"
        "AltTxtIcons=\r\n"
        "Options=67380231\r\n"
        "Options2=32\r\n"
        "LogFolder=" +
        f +
        "TSLKIT_Logs/\r\n"
        "TerFilt=0\r\n"
        "Last Open=\r\n"
        "[recent]\r\n";
    for (const char* k : {"CAM", "SCN", "SAV", "EQP", "MAP"})
        for (int i = 0; i < 4; ++i)
            s += std::string(k) + std::to_string(i) + "=\r\n";
    return s;
}

TEST_F(SettingsTest, IniDefaultsWrittenLineForLineAndReadBack)
{
    MakeLists();
    theSettings.IniMode = 1;
    theSettings.GameFolder = Folder();
    theSettings.SetDefaults();
    theSettings.EFileFolder = Folder();
    theSettings.TxtSound = Folder() + "SFX/Halv_SFX.txt";
    theSettings.LogFolder = Folder() + "TSLKIT_Logs/";
    ASSERT_TRUE(theAppState.WriteIniSettings());
    std::string first = m_dir.Read("TesselkitHalv.INI");
    EXPECT_EQ(first, DefaultIni(Folder()));

    CSet written = theSettings;
    theSettings = CSet();
    ASSERT_TRUE(theAppState.ReadIniSettings(m_dir.Path()));
    EXPECT_EQ(theSettings.GameFolder, written.GameFolder);
    EXPECT_EQ(theSettings.EFileFolder, written.EFileFolder);
    EXPECT_EQ(theSettings.TxtSound, written.TxtSound);
    EXPECT_EQ(theSettings.AltTxtIcons, written.AltTxtIcons);
    EXPECT_EQ(theSettings.LogFolder, written.LogFolder);
    EXPECT_EQ(theSettings.GetOptions(), written.GetOptions());
    EXPECT_EQ(theSettings.Options2, written.Options2);
    EXPECT_EQ(theSettings.TerFilt, written.TerFilt);
    EXPECT_EQ(theSettings.LastOpen, written.LastOpen);

    theSettings.IniMode = 1;
    ASSERT_TRUE(theAppState.WriteIniSettings());
    EXPECT_EQ(m_dir.Read("TesselkitHalv.INI"), first) << "write, read, write again";
    EXPECT_FALSE(plat::PathExists(m_dir / "config")) << "INI mode leaves the per-user store alone";
}

TEST_F(SettingsTest, IniRoundTripOfEveryStoredValue)
{
    MakeLists();
    theSettings.IniMode = 1;
    theSettings.GameFolder = Folder();
    theSettings.EFileFolder = "/data/efiles/Mod A/";
    theSettings.TxtSound = "/g/SFX/snd.txt";
    theSettings.AltTxtIcons = "/g/icons.csv";
    theSettings.LogFolder = "/logs/";
    theSettings.SetOptions(0x80001234); // negative as a signed number
    theSettings.Options2 = 0x00050641;
    theSettings.TerFilt = 0x7FFFF;
    theSettings.LastOpen = "/g/SCENARIO/Kursk=1943.xscn";
    theAppState.GetRecentList(kRecentScn)->SetEntry(0, "/g/SCENARIO/a.xscn");
    theAppState.GetRecentList(kRecentScn)->SetEntry(3, "/g/SCENARIO/d.xscn");
    theAppState.GetRecentList(kRecentMap)->SetEntry(1, "/g/MAP/m.mapx");
    ASSERT_TRUE(theAppState.WriteIniSettings());
    std::string first = m_dir.Read("TesselkitHalv.INI");
    EXPECT_NE(first.find("Options=-2147478988\r\n"), std::string::npos);

    CSet written = theSettings;
    theSettings = CSet();
    theAppState.ClearRecentLists();
    ASSERT_TRUE(theAppState.ReadIniSettings(Folder()));
    EXPECT_EQ(theSettings.EFileFolder, written.EFileFolder);
    EXPECT_EQ(theSettings.GetOptions(), written.GetOptions());
    EXPECT_EQ(theSettings.Options2, written.Options2);
    EXPECT_EQ(theSettings.TerFilt, written.TerFilt);
    EXPECT_EQ(theSettings.LastOpen, written.LastOpen);
    EXPECT_EQ(theAppState.GetRecentList(kRecentScn)->GetEntry(3), "/g/SCENARIO/d.xscn");
    EXPECT_EQ(theAppState.GetRecentList(kRecentMap)->GetEntry(1), "/g/MAP/m.mapx");
    theSettings.IniMode = 1;
    ASSERT_TRUE(theAppState.WriteIniSettings());
    EXPECT_EQ(m_dir.Read("TesselkitHalv.INI"), first);
}

TEST_F(SettingsTest, IniOptionsWordAndLooseLines)
{
    MakeLists();
    m_dir.Write("TesselkitHalv.INI", "rem GameFolder=C:\\elsewhere\\\n"
                                     "Options=2228224\n"
                                     "junk line\n"
                                     "[recent]\n"
                                     "CAM7=/ignored/index\n"
                                     "CAM1=/c/one.xcam\n"
                                     "SCNx=/s/zero.xscn\n"
                                     "LogFolder=/in/recent/\n"
                                     "MAP2=/m/two.mapx\n"
                                     "other\n"
                                     "EQP0=/after/section/end\n"
                                     "Last Open=/no/line/end.xscn");
    ASSERT_TRUE(theAppState.ReadIniSettings(Folder()));
    EXPECT_EQ(theSettings.OptionsHigh, 0x0022);
    EXPECT_EQ(theSettings.OptionsLow, 0);
    EXPECT_EQ(theSettings.Options2, kOpt2SyncMapUnitsFilter) << "keeps its defaults";
    EXPECT_EQ(theSettings.GameFolder, Folder()) << "the file's folder, whatever the comment says";
    EXPECT_EQ(theAppState.GetRecentList(kRecentCam)->GetEntry(1), "/c/one.xcam");
    EXPECT_EQ(theAppState.GetRecentList(kRecentScn)->GetEntry(0), "/s/zero.xscn");
    EXPECT_EQ(theAppState.GetRecentList(kRecentMap)->GetEntry(2), "/m/two.mapx")
        << "key lines keep the section";
    EXPECT_EQ(theSettings.LogFolder, "/in/recent/");
    EXPECT_EQ(theAppState.GetRecentList(kRecentEqp)->GetEntry(0), "");
    EXPECT_EQ(theSettings.LastOpen, "/no/line/end.xscn") << "a last line without a line end is read whole";
}

TEST_F(SettingsTest, IniFileMissingGivesFalse)
{
    EXPECT_FALSE(theAppState.ReadIniSettings(Folder()));
}

TEST_F(SettingsTest, LoadSettingsInIniModeFromTheCurrentFolder)
{
    m_dir.Write("TesselkitHalv.INI", "TxtSound=/elsewhere/MySounds.txt\r\nOptions2=12\r\n");
    theAppState.LoadStdProfileSettings(0);
    EXPECT_EQ(theSettings.IniMode, 1);
    EXPECT_EQ(theSettings.GameFolder, Folder());
    EXPECT_EQ(theSettings.EFileFolder, Folder());
    EXPECT_EQ(theSettings.MapFolder, Folder() + "MAP/");
    EXPECT_EQ(theSettings.MapFilesFolder, Folder() + "MAPFILES/");
    EXPECT_EQ(theSettings.MapWorkFolder, Folder() + "MAP/");
    EXPECT_EQ(theSettings.LogFolder, Folder() + "TSLKIT_Logs/");
    EXPECT_TRUE(plat::FolderExists(theSettings.LogFolder)) << "the log folder is created";
    EXPECT_EQ(theSettings.TxtSound, "/elsewhere/MySounds.txt") << "the user's choice is kept";
    EXPECT_TRUE(theSettings.OptionsHigh & kOptHiIconsTable);
    EXPECT_EQ(theSettings.Options2, kOpt2DisableInternet) << "PngFormat forced off";
    EXPECT_EQ(RepoInternetState, 0);
    EXPECT_EQ(theAppState.m_recentListSize, 4);
    EXPECT_TRUE(m_ui.boxes.empty());
    EXPECT_EQ(g_settingsShown, 0);
}

TEST_F(SettingsTest, UnreadableIniRunsTheFirstStartPath)
{
    // The name is there but nothing can be opened through it (this holds for root too).
    ASSERT_EQ(::symlink((m_dir / "gone.ini").GetString(), (m_dir / "TesselkitHalv.INI").GetString()), 0);
    theAppState.LoadStdProfileSettings(4);
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text.Left(43), "It seems to be the first time you run Tesse");
    EXPECT_EQ(g_settingsShown, 1);
}

TEST_F(SettingsTest, FirstStartBesideAnInstalledGame)
{
    // No store yet, and the base folder (here the current folder) holds the icon library.
    m_dir.Write("HalvIcons.dat", "x");
    theAppState.LoadStdProfileSettings(4);
    EXPECT_EQ(theSettings.IniMode, 0);
    EXPECT_EQ(theSettings.GameFolder, Folder());
    EXPECT_EQ(theSettings.EFileFolder, Folder());
    EXPECT_EQ(theSettings.LogFolder, Folder() + "TSLKIT_Logs/");
    EXPECT_TRUE(plat::FolderExists(Folder() + "TSLKIT_Logs"));
    EXPECT_EQ(theSettings.TxtSound, Folder() + "SFX/Halv_SFX.txt");
    EXPECT_EQ(theSettings.AltTxtIcons, Folder() + "HalvIcons.csv");
    EXPECT_TRUE(m_ui.boxes.empty());
    EXPECT_EQ(theSettings.OptionsLow & (kOptSelFilter | kOptMaxiMap), kOptSelFilter | kOptMaxiMap);
    EXPECT_TRUE(theSettings.OptionsHigh & kOptHiCheckWrongDates);
    EXPECT_EQ(theAppState.m_storeRecentFiles, 1);
}

// Started from a folder that holds no game: that folder is not taken for the game folder, no
// log folder is made in it, and a log named before the settings dialog writes nothing there.
TEST_F(SettingsTest, FirstStartWithoutAGameLeavesTheFoldersUnset)
{
    theAppState.LoadStdProfileSettings(4);
    EXPECT_EQ(theSettings.GameFolder, CString());
    EXPECT_EQ(theSettings.LogFolder, CString());
    EXPECT_EQ(theSettings.MapFolder, CString());
    EXPECT_FALSE(plat::FolderExists(Folder() + "TSLKIT_Logs"));

    CFileLog log;
    log.SetName("early");
    log.Log("a line");
    log.Close(FALSE);
    EXPECT_FALSE(plat::FileExists(Folder() + "early.log"));
}

TEST_F(SettingsTest, RegistryConversions)
{
    struct Case {
        const char* name;
        int stored;
        WORD CSet::*word16;
        DWORD mask;
        bool set;
    };
    const Case cases[] = {
        {"LockEquip", 2, &CSet::OptionsHigh, kOptHiLockEquip, false}, // lowest bit
        {"LockEquip", 3, &CSet::OptionsHigh, kOptHiLockEquip, true},
        {"CheckWrongDates", 2, &CSet::OptionsHigh, kOptHiCheckWrongDates, true}, // non-zero
        {"CheckWrongDates", 0, &CSet::OptionsHigh, kOptHiCheckWrongDates, false},
        {"Use Allways External Editor", 4, &CSet::OptionsLow, kOptExternalEditor, true},
        {"SelFilter", 2, &CSet::OptionsLow, kOptSelFilter, false},
        {"MaxiMap", 5, &CSet::OptionsLow, kOptMaxiMap, true},
        {"Local E-File", -1, &CSet::OptionsLow, kOptLocalEFile, true},
    };
    for (const auto& c : cases) {
        plat::ProfileWriteInt("Settings", c.name, c.stored);
        theSettings = CSet();
        ASSERT_TRUE(theAppState.ReadRegistrySettings());
        EXPECT_EQ((theSettings.*c.word16 & c.mask) != 0, c.set) << c.name << "=" << c.stored;
    }
    plat::ProfileWriteInt("Settings", "Scroll", 40);
    plat::ProfileWriteInt("Settings", "SkipOKs", 3);
    plat::ProfileWriteInt("Settings", "CustomRes", 0);
    plat::ProfileWriteInt("Settings", "TerFilt", 0x1234);
    theSettings = CSet();
    theSettings.OptionsHigh |= kOptHiUnitsButtonsOff; // no registry value: untouched
    ASSERT_TRUE(theAppState.ReadRegistrySettings());
    EXPECT_EQ(theSettings.GetScrollStep(), 8);
    EXPECT_TRUE(theSettings.Options2 & kOpt2SkipOKs);
    EXPECT_FALSE(theSettings.Options2 & kOpt2CustomRes);
    EXPECT_EQ(theSettings.TerFilt, 0x1234);
    EXPECT_TRUE(theSettings.OptionsHigh & kOptHiUnitsButtonsOff);
}

TEST_F(SettingsTest, RegistryRoundTrip)
{
    MakeLists();
    theSettings.GameFolder = "/games/Halvard/";
    theSettings.EFileFolder = "/games/Halvard/Mod/";
    theSettings.LogFolder = "/logs/";
    theSettings.AltTxtIcons = "/games/Halvard/Icons2.csv";
    theSettings.TxtSound = "/games/Halvard/SFX/s.txt";
    theSettings.LastOpen = "/games/Halvard/SCENARIO/Kursk.xscn";
    theSettings.SetScrollStep(21);
    theSettings.OptionsLow |= kOptAutoRefresh | kOptAP | kOptLocalEFile;
    theSettings.OptionsHigh = kOptHiStackNoSwaps | kOptHiMapDefNoFilter | kOptHiIconsTable;
    theSettings.Options2 = kOpt2UseHistory | kOpt2HalvguiTiles;
    theSettings.TerFilt = 0x4005;
    theAppState.GetRecentList(kRecentCam)->SetEntry(0, "/games/Halvard/SCENARIO/c.xcam");
    theAppState.GetRecentList(kRecentSav)->SetEntry(1, "/games/Halvard/SAVE/g.xsav");
    theAppState.m_previewPages = 2;
    plat::ProfileWriteString("Settings", "Game file", "old");
    plat::ProfileWriteString("Recent File List", "File CAM 4", "/stale.xcam");

    ASSERT_TRUE(theAppState.WriteRegistrySettings());
    std::string store = StoreText();
    EXPECT_EQ(store.find("Game file"), std::string::npos);
    EXPECT_EQ(store.find("stale"), std::string::npos) << "the first list clears the section";
    EXPECT_NE(store.find("Release=1.0\n"), std::string::npos);
    EXPECT_NE(store.find("MapDefNoFilter=1\nSyncMapUnitsFilter=0\n"), std::string::npos);
    EXPECT_NE(store.find("File CSV 2=/games/Halvard/SAVE/g.xsav\n"), std::string::npos);
    EXPECT_NE(store.find("PreviewPages=2\n"), std::string::npos);
    EXPECT_NE(store.find("Scroll=21\n"), std::string::npos);

    CSet written = theSettings;
    theSettings = CSet();
    theAppState.ClearRecentLists();
    ASSERT_TRUE(theAppState.ReadRegistrySettings());
    EXPECT_EQ(theSettings.GameFolder, written.GameFolder);
    EXPECT_EQ(theSettings.EFileFolder, written.EFileFolder);
    EXPECT_EQ(theSettings.LogFolder, written.LogFolder);
    EXPECT_EQ(theSettings.AltTxtIcons, written.AltTxtIcons);
    EXPECT_EQ(theSettings.TxtSound, written.TxtSound);
    EXPECT_EQ(theSettings.LastOpen, written.LastOpen);
    EXPECT_EQ(theSettings.OptionsLow, written.OptionsLow);
    // MapDefNoFilter is written but never read back.
    EXPECT_EQ(theSettings.OptionsHigh, (written.OptionsHigh & ~kOptHiMapDefNoFilter) | kOptHiHideStrength0);
    EXPECT_EQ(theSettings.Options2, written.Options2);
    EXPECT_EQ(theSettings.TerFilt, written.TerFilt);
    EXPECT_EQ(theSettings.MapFilesFolder, "/games/Halvard/MAPFILES/");
    EXPECT_EQ(theSettings.MapWorkFolder, "/games/Halvard/MAP/");
    EXPECT_EQ(theAppState.GetRecentList(kRecentCam)->GetEntry(0), "/games/Halvard/SCENARIO/c.xcam");
    EXPECT_EQ(theAppState.GetRecentList(kRecentSav)->GetEntry(1), "/games/Halvard/SAVE/g.xsav");
    EXPECT_EQ(theAppState.GetRecentList(kRecentCam)->GetEntry(3), "");

    theSettings.OptionsHigh |= kOptHiMapDefNoFilter;
    ASSERT_TRUE(theAppState.WriteRegistrySettings());
    EXPECT_EQ(StoreText(), store) << "write, read, write again";
}

TEST_F(SettingsTest, StoredFoldersGetTrailingSeparatorsAndDriveFollowsTheGame)
{
    plat::ProfileWriteString("Settings", "PG2 Folder", "C:\\Games\\Halvard");
    plat::ProfileWriteString("Settings", "TesselkitLogFolder", "D:\\Logs");
    plat::ProfileWriteString("Settings", "EFolder", "/mods/one");
    ASSERT_TRUE(theAppState.ReadRegistrySettings());
    EXPECT_EQ(theSettings.GameFolder, "C:\\Games\\Halvard\\");
    EXPECT_EQ(theSettings.LogFolder, "C:\\Logs\\");
    EXPECT_EQ(theSettings.EFileFolder, "/mods/one/");

    plat::ProfileWriteString("Settings", "PG2 Folder", "/games/h/");
    plat::ProfileWriteString("Settings", "TesselkitLogFolder", "logs/relative");
    ASSERT_TRUE(theAppState.ReadRegistrySettings());
    EXPECT_EQ(theSettings.LogFolder, "logs/relative/") << "a native path is kept";
}

TEST_F(SettingsTest, EquipmentFilePathTravelsThroughTheLink)
{
    static CString s_path;
    InstallEFilePathLink([] { return CString("/g/Mod/EQUIP.xeqp"); }, [](const CString& p) { s_path = p; });
    theSettings.GameFolder = "/g/";
    ASSERT_TRUE(theAppState.WriteRegistrySettings());
    EXPECT_NE(StoreText().find("EQP file=/g/Mod/EQUIP.xeqp\n"), std::string::npos);
    ASSERT_TRUE(theAppState.ReadRegistrySettings());
    EXPECT_EQ(s_path, "/g/Mod/EQUIP.xeqp");
    InstallEFilePathLink(nullptr, nullptr);
}

TEST_F(SettingsTest, SavedNoticeOnlyAfterASuccessfulWrite)
{
    MakeLists();
    theSettings.IniMode = 1;
    theSettings.GameFolder = Folder() + "no/such/folder/";
    EXPECT_FALSE(theAppState.SaveSettings());
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text, "Error on creating [" + Folder() + "no/such/folder/TesselkitHalv.INI]");

    theSettings.GameFolder = Folder();
    EXPECT_TRUE(theAppState.SaveSettings());
    ASSERT_EQ(m_ui.boxes.size(), 2u);
    EXPECT_EQ(m_ui.boxes[1].text, "\n   Settings saved... \n");
    EXPECT_EQ(m_ui.boxes[1].flags, MB_OK | MB_ICONQUESTION);

    theSettings.Options2 |= kOpt2SkipOKs;
    EXPECT_TRUE(theAppState.SaveSettings());
    EXPECT_EQ(m_ui.boxes.size(), 2u);

    theSettings.Options2 &= ~static_cast<DWORD>(kOpt2SkipOKs);
    theSettings.IniMode = 0;
    EXPECT_TRUE(theAppState.SaveSettings());
    EXPECT_EQ(m_ui.boxes.size(), 3u);
}

TEST_F(SettingsTest, FailedStoreWriteIsReportedNotCelebrated)
{
    m_dir.Write("store-is-a-folder/x", "");
    plat::SetProfileStorePath(m_dir / "store-is-a-folder");
    theSettings.GameFolder = "/g/";
    EXPECT_FALSE(theAppState.SaveSettings());
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text, "Error on creating [" + (m_dir / "store-is-a-folder") + "]");
}

TEST_F(SettingsTest, RecentFilesNotStoredWhenDisabled)
{
    MakeLists();
    theAppState.GetRecentList(kRecentScn)->SetEntry(0, "/s.xscn");
    theAppState.m_storeRecentFiles = 0;
    ASSERT_TRUE(theAppState.WriteRegistrySettings());
    EXPECT_EQ(StoreText().find("Recent File List"), std::string::npos);
}

TEST(CRecentFiles, AddMovesToTheTop)
{
    CRecentFiles list(0, "Recent File List", "File SCN %d", 3, 30);
    list.Add("/a");
    list.Add("/b");
    list.Add("/c");
    list.Add("/A");
    EXPECT_EQ(list.GetEntry(0), "/A");
    EXPECT_EQ(list.GetEntry(1), "/c");
    EXPECT_EQ(list.GetEntry(2), "/b");
    list.Add("/d");
    EXPECT_EQ(list.GetEntry(2), "/c");
    EXPECT_EQ(list.GetEntry(5), "");
}

// ConvertNamesToNamesEx takes nation names from the current text table.
int TwoNations()
{
    return 2;
}
CString NationName(int entry)
{
    return entry == 1 ? "Germany" : entry == 2 ? "Italy" : "?";
}

std::string DataLines(int from, int count)
{
    std::string s;
    for (int i = from; i < from + count; ++i)
        s += "name" + std::to_string(i) + "\n";
    return s;
}

TEST(ConvertNamesToNamesEx, Blocks)
{
    tktest::TempDir dir;
    InstallNationTexts(TwoNations, NationName);
    dir.Write("only31.txt", "* comment\n" + DataLines(0, 31) + "* more\n");
    // Nothing to copy: no empty file, and no success.
    EXPECT_FALSE(ConvertNamesToNamesEx(dir / "only31.txt", dir / "out1.txt"));
    EXPECT_FALSE(plat::FileExists(dir / "out1.txt"));

    dir.Write("two.txt", DataLines(0, 31) + "*c\n" + DataLines(100, 62));
    ASSERT_TRUE(ConvertNamesToNamesEx(dir / "two.txt", dir / "out2.txt"));
    std::string expected = "*** #1 .. Germany\r\n";
    for (int i = 100; i < 131; ++i)
        expected += "name" + std::to_string(i) + "\r\n";
    expected += "*** #2 .. Italy\r\n";
    for (int i = 131; i < 162; ++i)
        expected += "name" + std::to_string(i) + "\r\n";
    EXPECT_EQ(dir.Read("out2.txt"), expected);

    dir.Write("three.txt", DataLines(0, 31 + 93));
    ASSERT_TRUE(ConvertNamesToNamesEx(dir / "three.txt", dir / "out3.txt"));
    EXPECT_EQ(dir.Read("out3.txt").find("name93"), std::string::npos) << "no third block";

    EXPECT_FALSE(ConvertNamesToNamesEx(dir / "missing.txt", dir / "out4.txt"));
    // Without nations nothing is copied either.
    InstallNationTexts(nullptr, nullptr);
    EXPECT_FALSE(ConvertNamesToNamesEx(dir / "two.txt", dir / "out5.txt"));
    EXPECT_FALSE(plat::FileExists(dir / "out5.txt"));
}

} // namespace
