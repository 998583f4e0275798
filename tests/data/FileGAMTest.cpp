/*
 * Checks how FileGAM picks a reader or writer from a path's extension, what a failed load and a
 * reset leave behind, and how leader names are read. A recording fake stands in for the format
 * code, so the dispatch tests need no game files. The leader name tests use real files in a
 * temporary folder that theSettings.EFileFolder points to. That setting, the installed formats and
 * CurrentTexts are shared by the whole process, so the tests put back or uninstall what they
 * change.
 */
#include "data/FileGAM.h"

#include "core/CSet.h"
#include "data/CGameFileFormats.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Records each call as "method path" in order. The comma operator logs first and then yields the
// result: loadResult for the loaders, TRUE for the savers.
struct FakeFormats : IGameFileFormats {
    std::vector<std::string> calls;
    int loadResult = 0;
    int LoadXscn(FileGAM&, const CString& p, BOOL) override { return Log("LoadXscn", p), loadResult; }
    int LoadXsav(FileGAM&, const CString& p, BOOL) override { return Log("LoadXsav", p), loadResult; }
    int LoadPg2Save(FileGAM&, const CString& p, BOOL) override { return Log("LoadPg2Save", p), loadResult; }
    BOOL SaveXscn(FileGAM&, const CString& p, BOOL) override { return Log("SaveXscn", p), TRUE; }
    BOOL SaveXsav(FileGAM&, const CString& p) override { return Log("SaveXsav", p), TRUE; }
    void Log(const char* what, const CString& p) { calls.push_back(std::string(what) + " " + p.GetString()); }
};

// The member order matters: fake must exist before the initializer of prev installs its address.
// The destructor body runs before the members go, so the earlier formats are back before fake is
// destroyed.
struct Installed {
    FakeFormats fake;
    IGameFileFormats* prev = InstallGameFileFormats(&fake);
    ~Installed() { InstallGameFileFormats(prev); }
};

} // namespace

TEST(FileGAM, OpenAndSaveDispatchByExtension)
{
    Installed io;
    FileGAM g;
    // An empty name gives -1 before any reader is called, as the still empty call list shows.
    EXPECT_EQ(g.LoadGameFile("", TRUE), -1);
    EXPECT_TRUE(io.fake.calls.empty());
    // The flag is set before the loads to tell the formats apart: a successful scenario load
    // clears it, an .xsav load keeps it.
    g.player[0].aiPlayer = 1;
    g.LoadGameFile("/x/a.XScn", TRUE);
    EXPECT_EQ(g.player[0].aiPlayer, 0);
    g.player[0].aiPlayer = 1;
    g.LoadGameFile("/x/b.xsav", TRUE);
    EXPECT_EQ(g.player[0].aiPlayer, 1);
    g.LoadGameFile("/x/c.sav", TRUE);
    g.LoadGameFile("/x/d.xcsv", TRUE);
    EXPECT_EQ(g.player[0].aiPlayer, 0);
    // An empty name saves to the game's own path, so own.xscn appears in the call list.
    g.path = "/x/own.xscn";
    EXPECT_TRUE(g.SaveGameFile(""));
    // An unknown extension is refused without a call, so nothing for e.txt stands in the list.
    EXPECT_FALSE(g.SaveGameFile("/x/e.txt"));
    EXPECT_TRUE(g.SaveGameFile("/x/f.XCSV"));
    // The extension is matched without regard to case, yet the path is handed on as written. Files
    // ending in .xcsv share the reader and writer of .xsav.
    EXPECT_EQ(io.fake.calls,
              (std::vector<std::string>{"LoadXscn /x/a.XScn", "LoadXsav /x/b.xsav", "LoadPg2Save /x/c.sav",
                                        "LoadXsav /x/d.xcsv", "SaveXscn /x/own.xscn", "SaveXsav /x/f.XCSV"}));
}

// A file that does not open leaves the game loaded before exactly as it was: a saved game whose
// first player is the computer's stays so, and nothing is marked modified.
TEST(FileGAM, FailedOpenKeepsTheFirstPlayersComputerFlag)
{
    Installed io;
    io.fake.loadResult = -1;
    FileGAM g;
    for (const char* file : {"/x/a.xscn", "/x/b.scn", "/x/c.xcsv", "/x/d.xsav", "/x/e.sav"}) {
        SCOPED_TRACE(file);
        // Both values are set again for each extension, so a change made by one load can't carry
        // over into the next check.
        g.player[0].aiPlayer = 1;
        g.modified = 0;
        EXPECT_EQ(g.LoadGameFile(file, TRUE), -1);
        EXPECT_EQ(g.player[0].aiPlayer, 1);
        EXPECT_EQ(g.modified, 0);
    }
}

TEST(FileGAM, ResetEmptiesTheGame)
{
    FileGAM g;
    g.path = "p";
    g.loaded = 1;
    g.modified = 1;
    g.saveType = kSaveScenario;
    g.player[0].country = 3;
    g.unitCount = 2;
    // Setting unitCount to 0 alone would leave this code in slot 1, so the slot itself is checked
    // too.
    g.units[1].eqpCode = 5;
    g.GetCellRC(3, 3).terrain = 7;
    g.CGameMap::AddName("x");
    g.Reset();
    EXPECT_TRUE(g.path.IsEmpty());
    EXPECT_EQ(g.loaded + g.modified + g.saveType, 0);
    EXPECT_EQ(g.player[0].country, 0);
    EXPECT_EQ(g.unitCount, 0);
    EXPECT_EQ(g.units[1].eqpCode, 0);
    // An emptied unit is not all zero bytes: flagsA starts at 0x4008.
    EXPECT_EQ(g.units[1].flagsA, 0x4008);
    EXPECT_EQ(g.GetCellRC(3, 3).terrain, 0);
    EXPECT_EQ(g.GetNameCount(), 0);
}

TEST(FileGAM, LeaderNames)
{
    tktest::TempDir dir;
    const CString keep = theSettings.EFileFolder;
    theSettings.EFileFolder = dir.Path() + "/";
    dir.Write("NamesEx.txt", "Rommel\r\n*Guderian\r\nManstein");
    dir.Write("Names.txt", "ignored\n");
    FileGAM g;
    g.LoadLeaderNames("");
    // Three lines give a count of 4, because names are numbered from 1. The leading asterisk stays
    // part of the name, and index 4, just past the last name, gives an empty text.
    EXPECT_EQ(g.leaderNameCount, 4);
    EXPECT_EQ(g.GetLeaderName(2), "*Guderian");
    EXPECT_EQ(g.GetLeaderName(3), "Manstein");
    EXPECT_EQ(g.GetLeaderName(4), "");

    // A copy under another name loses the 31 lines of the old header.
    std::string text;
    for (int i = 0; i < 31; ++i)
        text += "header\n";
    text += "Zhukov\n";
    dir.Write("copy.txt", text);
    g.LoadLeaderNames(dir / "copy.txt");
    EXPECT_EQ(g.leaderNameCount, 2);
    EXPECT_EQ(g.GetLeaderName(1), "Zhukov");

    // No answer is scripted, so the file dialog that opens for the missing file counts as
    // cancelled.
    tktest::ScriptedUiHost ui;
    g.LoadLeaderNames(dir / "missing.txt");
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].title, "Select Names/NamesEx text File");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("missing.txt"), -1);
    EXPECT_TRUE(g.leaderNamesPath.IsEmpty());
    EXPECT_EQ(g.leaderNameCount, 2); // the previous names stay
    theSettings.EFileFolder = keep;
}

// An old Names.txt alone is converted with the nation names of the current text tables, which
// the game's loaders bring with them; without nations nothing is written and Names.txt is read.
TEST(FileGAM, OldLeaderNamesAreConvertedWithTheProgramsNations)
{
    tktest::TempDir dir;
    const CString keep = theSettings.EFileFolder;
    theSettings.EFileFolder = dir.Path() + "/";
    std::string text;
    for (int i = 0; i < 31; ++i)
        text += "header\n";
    for (int i = 0; i < 31; ++i)
        text += "Leader" + std::to_string(i) + "\n";
    dir.Write("Names.txt", text);

    // CurrentTexts is shared, so its count and the one name overwritten below are kept and put
    // back at the end.
    const int keepCount = CurrentTexts->countryCount;
    char keepName[sizeof CurrentTexts->countries[1]];
    std::memcpy(keepName, CurrentTexts->countries[1], sizeof keepName);
    CurrentTexts->countryCount = 0;
    InstallGameFileLoaders();
    FileGAM g;
    g.LoadLeaderNames("");
    EXPECT_FALSE(plat::FileExists(dir / "NamesEx.txt")) << "no empty conversion";
    EXPECT_EQ(g.leaderNamesPath, dir / "Names.txt");

    // With a count of 1 the nation in slot 1 is the one written, as "*** #1 .. Germany" and a line
    // end, 19 characters in all.
    CurrentTexts->countryCount = 1;
    std::strcpy(CurrentTexts->countries[1], "Germany");
    g.LoadLeaderNames("");
    EXPECT_EQ(g.leaderNamesPath, dir / "NamesEx.txt");
    EXPECT_EQ(dir.Read("NamesEx.txt").substr(0, 19), "*** #1 .. Germany\r\n");
    EXPECT_EQ(g.GetLeaderName(2), "Leader0"); // each block opens with its nation line

    CurrentTexts->countryCount = keepCount;
    std::memcpy(CurrentTexts->countries[1], keepName, sizeof keepName);
    InstallGameFileFormats(nullptr);
    InstallNationTexts(nullptr, nullptr);
    theSettings.EFileFolder = keep;
}
