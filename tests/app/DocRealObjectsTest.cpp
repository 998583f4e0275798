// The open router on the program's own objects: a map file written by the map code, opened
// into the map editor's map through the document, and a file that cannot be read.
#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "core/CAppState.h"
#include "core/CSet.h"
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "map/CGameMap.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Turns a CString into a std::string, so comparisons print readable text and find() is available.
std::string S(const CString& s)
{
    return std::string(s.GetString());
}

// The tests work on the program's global objects, so SetUp brings the settings, recent list and
// editor map to a known state and TearDown does so again, even after a failed ASSERT. theGame and
// theFileEQP are not reset here; tests that change them clean up themselves.
class DocRealObjectsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The whole settings object is copied, so a test may change any field without restoring it
        // singly.
        saved = theSettings;
        theSettings.LogFolder = tmp.Path() + "/";
        // Marker paths: a test can tell from them whether an open rewrote the setting or left it
        // alone.
        theSettings.EFileFolder = "/old/";
        theSettings.LastOpen = "/old/last.xscn";
        theSettings.GameFolder = tmp.Path() + "/";
        theAppState.m_recentLists[kRecentMap] =
            std::make_unique<CRecentFiles>(32627, "Recent File List", "File MAP %d", 4, 30);
        theAppState.m_storeRecentFiles = 1;
        theEditorMap.Clear(TRUE, TRUE);
        theEditorMap.m_MapDefined = 0;
        theEditorMap.m_FilePath.Empty();
        theEditorMap.m_Modified = 0;
        // Starts on the game's map, so the switch to theEditorMap is visible after a map is
        // opened.
        theViewMap = &theGame;
    }
    void TearDown() override
    {
        theAppState.DeleteRecentLists();
        theEditorMap.Clear(TRUE, TRUE);
        theEditorMap.m_MapDefined = 0;
        theEditorMap.m_FilePath.Empty();
        theEditorMap.m_Modified = 0;
        theViewMap = &theGame;
        theSettings = saved;
        theViewKind = 1;
    }
    tktest::TempDir tmp;
    // Answers message boxes from boxAnswers and records each in boxes. Declared before doc, it
    // exists when the document is built and is destroyed after it.
    tktest::ScriptedUiHost ui;
    CSet saved;
    CAppDoc doc;
};

TEST_F(DocRealObjectsTest, AMapFileOpensIntoTheEditorsMap)
{
    {
        // The inner scope ends before the open, so the 12 columns and the terrain value 7 can only
        // come from the file.
        CGameMap source;
        source.m_Rows = 10;
        source.m_Cols = 12;
        source.GetCellRC(2, 3).terrain = 7;
        EXPECT_TRUE(source.SaveMapx(tmp / "front.mapx"));
    }
    ASSERT_TRUE(doc.OpenFile(tmp / "front.mapx"));
    EXPECT_TRUE(theEditorMap.m_MapDefined);
    EXPECT_EQ(theEditorMap.m_Cols, 12);
    EXPECT_EQ(theEditorMap.GetCellRC(2, 3).terrain, 7);
    EXPECT_EQ(theViewMap, &theEditorMap);
    EXPECT_EQ(theViewKind, 7);
    EXPECT_EQ(S(theSettings.LastOpen), S(tmp / "front.mapx"));
    EXPECT_EQ(S(theAppState.GetRecentList(kRecentMap)->GetEntry(0)), S(tmp / "front.mapx"));
    EXPECT_EQ(S(theSettings.EFileFolder), "/old/"); // a map leaves the e-file folder alone
    EXPECT_NE(S(doc.GetTitle()).find(" - MAPEDIT - File: "), std::string::npos);

    // A map file that cannot be read: no recent entry, no "Last Open".
    tmp.Write("broken.mapx", "not a map");
    // The earlier successful open left front.mapx in both places, so a failed open that recorded
    // its path would show up here.
    EXPECT_FALSE(doc.OpenFile(tmp / "broken.mapx"));
    EXPECT_EQ(S(theSettings.LastOpen), S(tmp / "front.mapx"));
    EXPECT_EQ(S(theAppState.GetRecentList(kRecentMap)->GetEntry(0)), S(tmp / "front.mapx"));
}

TEST_F(DocRealObjectsTest, AModifiedEditorMapIsAskedAboutBeforeAnotherOpens)
{
    theEditorMap.m_MapDefined = 1;
    theEditorMap.m_FilePath = tmp / "kept.mapx";
    theEditorMap.m_Modified = 1;
    ui.boxAnswers = {IDCANCEL};
    // No other.mapx is written, so a false result would also fit a failed load; the single box and
    // its text show that the question was asked.
    EXPECT_FALSE(doc.OpenFile(tmp / "other.mapx"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(S(ui.boxes[0].text), S(tmp / "kept.mapx") + "\nIS modified\nSave changes ?");
    EXPECT_EQ(S(theEditorMap.m_FilePath), S(tmp / "kept.mapx"));
    EXPECT_NE(S(doc.GetTitle()).find("<Modif: MAPX> "), std::string::npos);
}

TEST_F(DocRealObjectsTest, AScenarioOpensIntoTheGameWithItsGameFolderAsEFileFolder)
{
    // Writing the empty file creates the SCENARIO folder that the save below needs.
    tmp.Write("SCENARIO/.keep", "");
    theGame.Reset();
    theGame.saveType = kSaveScenario;
    theGame.version = 27;
    theGame.kind = 2;
    theGame.player[1].side = 1;
    theGame.CountPlayers();
    theGame.m_Rows = 6;
    theGame.m_Cols = 6;
    theGame.loaded = 1;
    ui.boxAnswers = {IDYES}; // a scenario without units is saved all the same
    EXPECT_TRUE(theGame.SaveXscn(tmp / "SCENARIO/front.xscn", FALSE));
    // Empties the game after saving, so what it holds after the open has come from the file.
    theGame.Reset();

    InstallGameFileLoaders();
    // The result is kept and checked later, so the loaders are taken out again before any
    // expectation runs.
    const BOOL opened = doc.OpenFile(tmp / "SCENARIO/front.xscn");
    InstallGameFileFormats(nullptr);
    EXPECT_TRUE(opened);
    EXPECT_EQ(theGame.loaded, 1);
    EXPECT_EQ(S(theGame.path), S(tmp / "SCENARIO/front.xscn"));
    // The e-file folder is the parent of the scenario's folder: <tmp>/SCENARIO/front.xscn gives
    // <tmp>/.
    EXPECT_EQ(S(theSettings.EFileFolder), S(tmp.Path()) + "/");
    EXPECT_EQ(S(theSettings.LastOpen), S(tmp / "SCENARIO/front.xscn"));
    EXPECT_EQ(theViewKind, 3);
    theGame.Reset();
    theFileEQP.loaded = 0;
}

// Commit hook for the full-disk case; returning true for any path makes the commit fail.
bool FullDisk(const CString&)
{
    return true;
}

// Every save path with a target that cannot be written: the close that asked does not happen,
// the old file keeps its bytes, the message names the file and the object stays modified.
TEST_F(DocRealObjectsTest, AFailedSaveKeepsTheOldBytesNamesTheFileAndStopsTheClose)
{
    enum Failure { kReadOnly, kFolderGone, kDiskFull };
    struct Kind {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing: they touch only
        // globals and the path they are given.
        void (*modify)(const CString& path); // loads nothing: the object as a load leaves it, edited
    };
    static const Kind kinds[] = {
        {"map.mapx",
         [](const CString& p) {
             theEditorMap.m_MapDefined = 1;
             theEditorMap.m_Rows = theEditorMap.m_Cols = 4;
             theEditorMap.m_FilePath = p;
             theEditorMap.m_Modified = 1;
         }},
        {"scen.xscn",
         [](const CString& p) {
             theGame.Reset();
             theGame.saveType = kSaveScenario;
             theGame.version = 27;
             theGame.kind = 2;
             theGame.player[1].side = 1;
             theGame.CountPlayers();
             theGame.m_Rows = theGame.m_Cols = 4;
             theGame.loaded = theGame.modified = 1;
             theGame.path = p;
         }},
        {"game.xsav",
         [](const CString& p) {
             theGame.Reset();
             theGame.saveType = kSaveSav;
             theGame.version = 27;
             theGame.kind = 2;
             theGame.player[1].side = 1;
             theGame.CountPlayers();
             theGame.m_Rows = theGame.m_Cols = 4;
             theGame.loaded = theGame.modified = 1;
             theGame.path = p;
         }},
        {"equip.xeqp",
         [](const CString& p) {
             theFileEQP.SetSize(1);
             theFileEQP.loaded = theFileEQP.modified = 1;
             theFileEQP.path = p;
         }},
    };
    InstallGameFileLoaders();
    // Lets the document judge its modified state by the real globals that the modify functions
    // edit.
    LoadStateQuery prevQuery = InstallLoadStateQuery(&QueryLoadedObjects);
    int n = 0;
    for (const Kind& k : kinds)
        for (Failure f : {kReadOnly, kFolderGone, kDiskFull}) {
            // Four kinds times three failures give case1 to case12. A fresh folder for each keeps
            // a read-only file or missing folder from affecting the next case.
            const CString folder = tmp / FormatString("case%d", ++n);
            const CString file = folder + "/" + k.name;
            SCOPED_TRACE(S(file));
            // For kFolderGone nothing is written, so the folder never comes into being.
            if (f != kFolderGone)
                tmp.Write(FormatString("case%d/%s", n, k.name), "old bytes");
            // On POSIX, renaming over a file needs write permission on the folder, not on the
            // file. Mode 0444 would therefore not stop a save that writes elsewhere and renames;
            // the byte comparison below would reveal that.
            if (f == kReadOnly)
                ::chmod(file.GetString(), 0444);
            k.modify(file);
            // Installed only around the save and put back straight after it, so no later write is
            // made to fail.
            auto prev = plat::SetAtomicCommitFailHook(f == kDiskFull ? FullDisk : nullptr);
            // Boxes from the previous case must not count for this one.
            ui.boxes.clear();
            ui.boxAnswers = {IDYES, IDYES}; // save changes; a scenario without units is saved too
            EXPECT_FALSE(doc.SaveModified());
            plat::SetAtomicCommitFailHook(prev);

            // A save into a missing folder must fail without creating that folder.
            if (f == kFolderGone)
                EXPECT_FALSE(plat::PathExists(folder));
            else
                EXPECT_EQ(tktest::ReadFileBytes(file), "old bytes");
            bool named = false;
            for (const tktest::ShownBox& b : ui.boxes)
                named = named || (b.text.Find(file) >= 0 && b.text.Find("saved") < 0);
            EXPECT_TRUE(named) << "no message names " << S(file);
            // One check serves all the kinds: each edits a single object, so whichever flag
            // belongs to it must still be set.
            EXPECT_TRUE(DocObjects().State().gameModified || DocObjects().State().mapModified ||
                        DocObjects().State().efileModified);
            EXPECT_TRUE(doc.IsModified());

            // Clears all three objects, not just the one edited; a leftover modified flag would
            // make the next SaveModified ask about the wrong file.
            theEditorMap.m_MapDefined = theEditorMap.m_Modified = 0;
            theGame.Reset();
            theFileEQP.loaded = theFileEQP.modified = 0;
        }
    InstallGameFileFormats(nullptr);
    InstallLoadStateQuery(prevQuery);
}

// A saved game's river connections are those of the scenario it was played from: read from and
// written to that scenario's .conex in the SCENARIO folder, never a .conex beside the save.
TEST_F(DocRealObjectsTest, ASavedGameUsesTheRiverConnectionsOfItsScenario)
{
    theSettings.EFileFolder = tmp.Path() + "/";
    tmp.Write("SAVE/.keep", "");
    tmp.Write("SCENARIO/.keep", "");
    theGame.Reset();
    // The size is set before the cell is touched, so that (5, 9) lies inside the 10 by 10 map.
    theGame.m_Rows = theGame.m_Cols = 10;
    std::strcpy(theGame.scenarioName, "alpha");
    theGame.loaded = 1;
    theGame.GetCellRC(5, 9).riverConex = 0x12;
    theGame.m_HasConex = 1;
    CDocObjects own;
    // The path passed in is the save's, but the target comes from scenarioName: "alpha" under the
    // e-file folder set above gives SCENARIO/alpha.conex.
    own.SaveConex(tmp / "SAVE/game1.xsav");
    EXPECT_FALSE(plat::FileExists(tmp / "SAVE/game1.conex"));
    ASSERT_TRUE(plat::FileExists(tmp / "SCENARIO/alpha.conex"));

    // Wiped in memory, so the 0x12 expected after AfterGameLoad can only have been read back from
    // alpha.conex.
    theGame.GetCellRC(5, 9).riverConex = 0;
    theGame.m_HasConex = 0;
    theGame.path = tmp / "SAVE/game1.xsav";
    own.AfterGameLoad(FALSE);
    EXPECT_EQ(theGame.GetCellRC(5, 9).riverConex, 0x12);
    EXPECT_EQ(theGame.m_HasConex, 1);
    // A scenario keeps its own beside it.
    EXPECT_EQ(S(theGame.ConexScenarioFile(tmp / "SCENARIO/beta.xscn")), S(tmp / "SCENARIO/beta.xscn"));
    theGame.Reset();
}

} // namespace
