// The document's open router, save questions, saving and title, with recording loaders in
// place of the real ones.
#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "core/CAppState.h"
#include "core/CFileLog.h"
#include "core/Paths.h"
#include "core/CSet.h"
#include "data/EFile.h"
#include "data/FileGAM.h"
#include "platform/base/UiHost.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

// Copies the text out of a CString, so that gtest compares and prints the contents and the call
// records can be built by joining plain strings.
std::string S(const CString& s)
{
    return std::string(s.GetString());
}

// Loaders, savers and questions that record what reaches them. A successful load makes the
// object loaded and unmodified under the path it was given (or under finalPath when set).
class FakeObjects final : public CDocObjects {
public:
    // What the document is told about the loaded objects. State() hands out a copy, so a test
    // steers the document by writing fields here before the call under test.
    SDocState state;
    // Calls in the order they arrive, written as the name, a space and the path. Tests compare the
    // whole list where order matters, and search it where one entry is enough.
    std::vector<std::string> calls;
    // Handed back unchanged by the three game loaders. Zero or more counts as loaded; the failure
    // tests set -1.
    int gameResult = 0;
    BOOL otherResult = TRUE;
    // Stands for a loader that ended up with another file than the one asked for. Empty means the
    // path that was passed in. Game and equipment loads use it; campaign and map loads keep their
    // argument.
    CString finalPath;
    // Taken from the front, one for each question. When the queue has run out the answer is an
    // empty path, which is also how a test plays a cancelled picker.
    std::deque<CString> asks; // answers of the Ask* questions

    SDocState State() override { return state; }

    // Shared body of the game loaders. The call is recorded before the result is looked at, so a
    // refused load still shows in the list. On a negative result the state stays as it was, which
    // lets a test repeat a failing open against the same loaded objects.
    int LoadGame(const char* name, const CString& p)
    {
        calls.push_back(std::string(name) + " " + S(p));
        if (gameResult >= 0) {
            state.gameLoaded = true;
            state.gameModified = false;
            // The kept path goes into the state, not back to the caller, so the document can learn
            // of a changed path by asking State() again after the load.
            state.gamePath = finalPath.IsEmpty() ? p : finalPath;
        }
        return gameResult;
    }
    int LoadXscn(const CString& p) override { return LoadGame("LoadXscn", p); }
    int LoadPg2Save(const CString& p) override { return LoadGame("LoadPg2Save", p); }
    int LoadXsav(const CString& p) override { return LoadGame("LoadXsav", p); }
    BOOL LoadEquipment(const CString& p) override
    {
        calls.push_back("LoadEquipment " + S(p));
        if (otherResult) {
            state.efileLoaded = true;
            state.efilePath = finalPath.IsEmpty() ? p : finalPath;
        }
        return otherResult;
    }
    BOOL LoadCampaign(const CString& p) override
    {
        calls.push_back("LoadCampaign " + S(p));
        if (otherResult) {
            state.campaignLoaded = true;
            state.campaignPath = p;
        }
        return otherResult;
    }
    BOOL LoadMap(const CString& p) override
    {
        calls.push_back("LoadMap " + S(p));
        if (otherResult) {
            state.mapDefined = true;
            state.mapPath = p;
        }
        return otherResult;
    }
    void AfterGameLoad(BOOL scenario) override
    {
        calls.push_back(scenario ? "AfterGameLoad scn" : "AfterGameLoad sav");
    }
    void MarkEquipmentOpened() override { calls.push_back("MarkEquipmentOpened"); }
    void ResetTileSet() override { calls.push_back("ResetTileSet"); }
    void ShowEditorMap() override { calls.push_back("ShowEditorMap"); }
    void ClearViewFilled(int kind) override { calls.push_back("ClearViewFilled " + std::to_string(kind)); }
    void ResetMapPictureList() override { calls.push_back("ResetMapPictureList"); }
    void RefreshChecker() override { calls.push_back("RefreshChecker"); }
    // Shared body of the savers that can fail. It records the path and returns saveResult, but
    // leaves the modified flags and the paths in state alone, so a test can ask the same save
    // question again without setting the object up anew.
    BOOL Saved(const char* name, const CString& p)
    {
        calls.push_back(std::string(name) + " " + S(p));
        return saveResult;
    }
    BOOL SaveXscn(const CString& p) override { return Saved("SaveXscn", p); }
    BOOL SaveXsav(const CString& p) override { return Saved("SaveXsav", p); }
    void SaveConex(const CString& p) override { calls.push_back("SaveConex " + S(p)); }
    BOOL SaveGameFile(const CString& p) override { return Saved("SaveGameFile", p); }
    BOOL SaveEquipment(const CString& p) override { return Saved("SaveEquipment", p); }
    BOOL SaveCampaign(const CString& p) override { return Saved("SaveCampaign", p); }
    BOOL SaveMapx(const CString& p) override { return Saved("SaveMapx", p); }
    BOOL saveResult = TRUE;
    // Written into state rather than into calls: the tests that expect no such mark look at
    // state.mapModified afterwards.
    void SetMapModified() override { state.mapModified = true; }
    // The kinds' own names, as the program's objects decide them (the game's by its kind, else
    // by the extension it was read from).
    CString SaveNameFor(int kind, const CString& chosen) override
    {
        // An empty name is a cancelled picker and has to stay empty; given an extension, it would
        // look like a real answer.
        if (chosen.IsEmpty())
            return chosen;
        // The game is judged by the file it was read from, not by the name typed, because the
        // picked name may carry any extension. The other kinds have one new format each, so for
        // them this value goes unused.
        const CString ext = GetExtUpper(kind == kSaveDocGame ? state.gamePath : chosen);
        switch (kind) {
        case kSaveDocGame:
            // The scenario test comes first, then CSV, and what is left becomes .xsav. With
            // gameSaveKind at kSaveNone the extension decides: a game read from b.csv fails the
            // first test, passes the second, and is named b.xcsv.
            if (state.gameSaveKind == kSaveScenario || ext == ".SCN" || ext == ".XSCN")
                return plat::WithKindExtension(chosen, "xscn");
            if (state.gameSaveKind == kSaveCsv || ext == ".CSV" || ext == ".XCSV")
                return plat::WithKindExtension(chosen, "xcsv");
            return plat::WithKindExtension(chosen, "xsav");
        // Uses the program's own naming rule instead of a copy of it, because this rule can change
        // the base name too: EQUIP97.eqp comes out as EQUIP.xeqp.
        case kSaveDocEFile: return EFile::SaveTarget(chosen);
        case kSaveDocCampaign: return plat::WithKindExtension(chosen, "xcam");
        case kSaveDocMap: return plat::WithKindExtension(chosen, "mapx");
        default: return CString();
        }
    }
    // Records the question as name, open or save, proposed path, a bar and the title, then takes
    // the next prepared answer. With an empty path and title the record reads "AskScenario open  |
    // ", with two spaces before the bar.
    CString Ask(const char* name, BOOL open, const CString& p, const CString& t)
    {
        calls.push_back(std::string(name) + (open ? " open " : " save ") + S(p) + " | " + S(t));
        CString a;
        if (!asks.empty()) {
            a = asks.front();
            asks.pop_front();
        }
        return a;
    }
    CString AskScenarioFile(BOOL o, const CString& p, const CString& t) override
    {
        return Ask("AskScenario", o, p, t);
    }
    CString AskSavedGameFile(BOOL o, const CString& p, const CString& t) override
    {
        return Ask("AskSaved", o, p, t);
    }
    CString AskEFilePath(BOOL o, const CString& p, const CString& t) override
    {
        return Ask("AskEFile", o, p, t);
    }
    CString AskCampaignPath(BOOL o, const CString& p, const CString& t) override
    {
        return Ask("AskCampaign", o, p, t);
    }
    // This question has no title parameter, so an empty one is recorded and the entry ends in the
    // bar and a space. Expected lists must keep that trailing space.
    CString AskMapxFile(BOOL o, const CString& p) override { return Ask("AskMapx", o, p, CString()); }
    int CheckPlayerSides() override
    {
        calls.push_back("CheckPlayerSides");
        return sidesAnswer;
    }
    // 1 lets the close go on to its save questions. 2 is the Cancel that makes SaveModified return
    // FALSE before any of them.
    int sidesAnswer = 1;
};

// Stands in for the main window. SwitchView has to write theViewKind as well as record the kind,
// because the tests read the global after an open to see which view is current.
class FakeFrame final : public IDocFrame {
public:
    std::vector<int> shown;
    void SwitchView(int kind) override
    {
        shown.push_back(kind);
        theViewKind = kind;
    }
    // Counts the calls, so that a test can tell a single clearing from a repeated one. It has to
    // be set back by hand between the rows of a table.
    int cleared = 0;
    void ClearGameViews() override { ++cleared; }
};

// A view that keeps the hint of each update the document sends. In these tests 1 arrives after a
// successful open and 0 after a game load that failed.
class HintView final : public plat::CDocView {
public:
    std::vector<long> hints;
    void OnUpdate(plat::CDocView*, long hint) override { hints.push_back(hint); }
};

// RecordText is a free function with no fixture to write to, so the list stands at namespace
// scope. It outlives a test, which is why SetUp empties it.
std::vector<CString> g_shownTexts;
void RecordText(const CString& path)
{
    g_shownTexts.push_back(path);
}

// Indexed by list number, the same number that GetRecentList takes. The order of the strings
// therefore has to follow the kRecent constants.
const char* const kEntryFormats[kRecentListCount] = {"File CAM %d", "File SCN %d", "File CSV %d",
                                                     "File EQP %d", "File MAP %d"};

// Puts the recording objects, frame, view and text viewer around a real CAppDoc. The settings, the
// view kind, the recent lists and the installed objects are globals, so SetUp gives them known
// values and TearDown puts the settings and the installed hooks back.
class DocRouterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the assignments below, since TearDown copies this back over the
        // global settings.
        saved = theSettings;
        // The install calls return what was installed before. A test may install something else
        // halfway through; TearDown still restores what was there before the test began.
        previousObjects = InstallDocObjects(&objects);
        previousViewer = InstallTextViewer(&RecordText);
        g_shownTexts.clear();
        // The main log is written during an open, so it is sent to the temporary folder. The slash
        // is added because the folder settings here end in a separator.
        theSettings.LogFolder = tmp.Path() + "/";
        // Recognisable values that no opened file in the tables would produce. A check for
        // "unchanged" compares with these, so the tests repeat them literally.
        theSettings.EFileFolder = "C:\\Old\\";
        theSettings.LastOpen = "C:\\Old\\last.xscn";
        // The complement of the flag is computed as an int, hence the cast back to WORD. The log
        // test expects its text at the installed viewer with this option off.
        theSettings.OptionsLow &= static_cast<WORD>(~kOptExternalEditor);
        theSettings.OptionsHigh &= static_cast<WORD>(~kOptHiDebugTitle);
        // Fresh lists for each test, so that an empty first entry really means nothing was
        // recorded. They belong to the global theAppState, and TearDown deletes them again.
        for (int i = 0; i < kRecentListCount; ++i)
            theAppState.m_recentLists[i] =
                std::make_unique<CRecentFiles>(32611 + 4 * i, "Recent File List", kEntryFormats[i], 4, 30);
        theAppState.m_storeRecentFiles = 1;
        theViewKind = 1;
        doc.SetFrame(&frame);
        doc.AddView(&view);
    }
    void TearDown() override
    {
        // Taken out while both the document and the view still exist, and before the real objects
        // are back in place, so this view sees nothing of the restoring below.
        doc.RemoveView(&view);
        InstallDocObjects(previousObjects);
        InstallTextViewer(previousViewer);
        theAppState.DeleteRecentLists();
        theSettings = saved;
        theViewKind = 1;
    }
    // Index 0 is the file opened last. A list without entries gives an empty string, which the
    // failure tests rely on.
    CString Recent(int list, int index = 0) { return theAppState.GetRecentList(list)->GetEntry(index); }

    tktest::TempDir tmp;
    // Answers the message boxes from boxAnswers and keeps the shown ones in boxes. A test that
    // runs several rounds clears boxes between them, so that the counts belong to one round.
    tktest::ScriptedUiHost ui;
    CSet saved;
    FakeObjects objects;
    CDocObjects* previousObjects = nullptr;
    TextViewerFn previousViewer = nullptr;
    FakeFrame frame;
    HintView view;
    // Declared last on purpose: members are destroyed in reverse order, so the document goes
    // before the objects, frame and view that it was given pointers to.
    CAppDoc doc;
};

struct OpenRow {
    const char* path;
    const char* loader; // the call that reaches the loaders
    int viewKind;       // the view shown last
    // The e-file folder expected after the open, with its trailing separator.
    const char* efileFolder;
    int recentList;
};

TEST_F(DocRouterTest, EachExtensionReachesItsLoaderViewFolderAndRecentList)
{
    // The folder rule shows in the fourth column. A game or campaign file gives the folder above
    // its own, so C:\G\SCENARIO\a.xscn leads to C:\G\. An equipment file gives the folder it lies
    // in, and a map leaves the setting as it was. Mixed-case extensions such as c.XsCn have to
    // find the same loader.
    const OpenRow rows[] = {
        {"C:\\G\\SCENARIO\\a.xscn", "LoadXscn C:\\G\\SCENARIO\\a.xscn", 3, "C:\\G\\", kRecentScn},
        {"C:\\G\\SCENARIO\\B.SCN", "LoadXscn C:\\G\\SCENARIO\\B.SCN", 3, "C:\\G\\", kRecentScn},
        {"C:\\G\\SCENARIO\\c.XsCn", "LoadXscn C:\\G\\SCENARIO\\c.XsCn", 3, "C:\\G\\", kRecentScn},
        {"C:\\G\\SAVE\\d.xsav", "LoadXsav C:\\G\\SAVE\\d.xsav", 3, "C:\\G\\", kRecentSav},
        {"C:\\G\\SAVE\\e.CSV", "LoadPg2Save C:\\G\\SAVE\\e.CSV", 3, "C:\\G\\", kRecentSav},
        {"C:\\G\\SAVE\\f.eml", "LoadPg2Save C:\\G\\SAVE\\f.eml", 3, "C:\\G\\", kRecentSav},
        {"C:\\E\\EQUIP.xeqp", "LoadEquipment C:\\E\\EQUIP.xeqp", 6, "C:\\E\\", kRecentEqp},
        {"C:\\E\\OLD.EQP", "LoadEquipment C:\\E\\OLD.EQP", 6, "C:\\E\\", kRecentEqp},
        {"C:\\G\\SCENARIO\\g.xcam", "LoadCampaign C:\\G\\SCENARIO\\g.xcam", 2, "C:\\G\\", kRecentCam},
        {"C:\\M\\MAP\\h.mapx", "LoadMap C:\\M\\MAP\\h.mapx", 7, "C:\\Old\\", kRecentMap},
        {"C:\\M\\MAP\\i.MAP", "LoadMap C:\\M\\MAP\\i.MAP", 7, "C:\\Old\\", kRecentMap},
    };
    for (const OpenRow& r : rows) {
        SCOPED_TRACE(r.path);
        // The rows share one document, so the traces of the last row are wiped. The recent lists
        // are not: several rows use the same list, and the newest path has to come out at index 0
        // in front of the older ones.
        objects.calls.clear();
        objects.state = SDocState{};
        frame.shown.clear();
        view.hints.clear();
        theSettings.EFileFolder = "C:\\Old\\";
        theSettings.LastOpen = "C:\\Old\\last.xscn";

        EXPECT_TRUE(doc.OpenFile(r.path));

        EXPECT_NE(std::find(objects.calls.begin(), objects.calls.end(), std::string(r.loader)),
                  objects.calls.end());
        ASSERT_FALSE(frame.shown.empty());
        EXPECT_EQ(frame.shown.front(), 3); // the scenario view first, whatever the kind
        EXPECT_EQ(frame.shown.back(), r.viewKind);
        EXPECT_EQ(S(theSettings.EFileFolder), r.efileFolder);
        EXPECT_EQ(S(Recent(r.recentList)), r.path);
        EXPECT_EQ(S(theSettings.LastOpen), r.path);
        EXPECT_EQ(S(theSettings.OpenedPath), r.path);
        // Exactly one update with hint 1. A second one would make the views refill twice for one
        // open.
        EXPECT_EQ(view.hints, std::vector<long>{1});
    }
}

TEST_F(DocRouterTest, AScenarioRunsTheChecksAfterItsLoadAndTakesThePathTheLoaderKept)
{
    // The path asked for and the path the loader kept differ, so the checks below can tell which
    // one the document goes on with.
    objects.finalPath = "C:\\G\\SCENARIO\\chosen.xscn";
    doc.OpenFile("C:\\G\\SCENARIO\\gone.xscn");
    // Compared as a whole because the order counts: the checks after the load need the loaded
    // game, and the map pictures are reset last.
    const std::vector<std::string> expected = {"ClearViewFilled 6", "LoadXscn C:\\G\\SCENARIO\\gone.xscn",
                                               "AfterGameLoad scn", "ResetMapPictureList"};
    EXPECT_EQ(objects.calls, expected);
    EXPECT_EQ(S(Recent(kRecentScn)), "C:\\G\\SCENARIO\\chosen.xscn");
    EXPECT_EQ(S(theSettings.LastOpen), "C:\\G\\SCENARIO\\chosen.xscn");
}

TEST_F(DocRouterTest, AMapOpensInTheEditorWithItsTilesReset)
{
    doc.OpenFile("C:\\M\\a.mapx");
    // The tile set is reset before the map is read, and the editor shows the map only after it.
    // View 7 is marked for refilling once the new map is in place.
    const std::vector<std::string> expected = {"ClearViewFilled 6",     "ResetTileSet",
                                               "LoadMap C:\\M\\a.mapx", "ShowEditorMap",
                                               "ClearViewFilled 7",     "ResetMapPictureList"};
    EXPECT_EQ(objects.calls, expected);
}

TEST_F(DocRouterTest, AFailedOrRefusedLoadLeavesNoTrace)
{
    // One failing loader per row. The result that does not belong to the row's kind is left at
    // success, so the refusal can come from nowhere else.
    struct Row {
        const char* path;
        int gameResult;
        BOOL otherResult;
        int viewKind;
        int list;
    };
    const Row rows[] = {
        {"C:\\G\\SCENARIO\\bad.xscn", -1, TRUE, 3, kRecentScn}, // the loader refused (or the user cancelled
                                                                // it)
        {"C:\\G\\SAVE\\bad.xsav", -1, TRUE, 3, kRecentSav},
        {"C:\\E\\bad.xeqp", 0, FALSE, 6, kRecentEqp},
        {"C:\\G\\SCENARIO\\bad.xcam", 0, FALSE, 2, kRecentCam},
        {"C:\\M\\bad.mapx", 0, FALSE, 7, kRecentMap},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        objects.gameResult = r.gameResult;
        objects.otherResult = r.otherResult;
        view.hints.clear();
        objects.calls.clear();
        theSettings.EFileFolder = "C:\\Old\\";
        EXPECT_FALSE(doc.OpenFile(r.path));
        EXPECT_EQ(theViewKind, r.viewKind); // the view of the kind is shown all the same
        EXPECT_TRUE(Recent(r.list).IsEmpty());
        EXPECT_EQ(S(theSettings.LastOpen), "C:\\Old\\last.xscn");
        // No "data loaded"; a game loader that failed leaves no game, and the views that
        // showed one are cleared and refill themselves (as empty).
        const bool game = r.gameResult < 0;
        // Hint 0 for a failed game load, no hint at all for the other kinds, whose objects stay as
        // they were.
        EXPECT_EQ(view.hints, game ? std::vector<long>{0} : std::vector<long>{});
        EXPECT_EQ(frame.cleared, game ? 1 : 0);
        frame.cleared = 0;
        // The objects still loaded keep the folder they came from.
        EXPECT_EQ(S(theSettings.EFileFolder), "C:\\Old\\");
        // A successful open ends with this call, so its absence shows that the open stopped at the
        // failed load.
        EXPECT_EQ(std::count(objects.calls.begin(), objects.calls.end(), "ResetMapPictureList"), 0);
    }
}

// The command line or the shell can hand over any file: one of no kind the program reads loads
// nothing, says so, and leaves the folder, the view, "Last Open" and the recent lists alone.
TEST_F(DocRouterTest, AnUnknownExtensionLoadsNothingAndChangesNothing)
{
    EXPECT_FALSE(doc.OpenFile("C:\\G\\DATA\\notes.txt"));
    EXPECT_TRUE(objects.calls.empty());
    EXPECT_EQ(S(theSettings.EFileFolder), "C:\\Old\\");
    EXPECT_EQ(theViewKind, 1);
    EXPECT_EQ(S(theSettings.LastOpen), "C:\\Old\\last.xscn");
    EXPECT_TRUE(view.hints.empty());
    for (int i = 0; i < kRecentListCount; ++i)
        EXPECT_TRUE(Recent(i).IsEmpty());
    // One box, and it has to name the file. The rest of the wording is left open, so the message
    // can be reworded without touching this test.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(S(ui.boxes[0].text).find("C:\\G\\DATA\\notes.txt"), std::string::npos) << S(ui.boxes[0].text);
}

TEST_F(DocRouterTest, TheMainLogIsNamedAfterTheFileAndShownWhenItHoldsLines)
{
    // A loader that writes a line to the main log while it loads, as a real one does when it finds
    // something wrong. The calls it does not override fall to CDocObjects itself.
    struct LoggingObjects final : CDocObjects {
        int LoadXscn(const CString&) override
        {
            theMainLog.Log("Unit 3 has no leader");
            return 0;
        }
        void AfterGameLoad(BOOL) override {}
    } logging;
    InstallDocObjects(&logging);
    doc.OpenFile("C:\\G\\SCENARIO\\war.xscn");
    ASSERT_EQ(g_shownTexts.size(), 1u);
    // The log takes the base name of the opened file, so war.xscn gives war.log in LogFolder.
    EXPECT_EQ(g_shownTexts[0], tmp / "war.log");

    g_shownTexts.clear();
    // Also ends the use of the local object before it goes out of scope. The quiet open shows that
    // the line logged by the first one does not carry over into the next log.
    InstallDocObjects(&objects);
    doc.OpenFile("C:\\G\\SCENARIO\\quiet.xscn");
    EXPECT_TRUE(g_shownTexts.empty());
}

TEST_F(DocRouterTest, SaveQuestionsComeInTheirOrderAndCancelChangesNothing)
{
    objects.state.gameLoaded = true;
    objects.state.gameModified = true;
    objects.state.gamePath = "C:\\Old\\SCENARIO\\kept.xscn";
    objects.state.efileLoaded = true;
    objects.state.efileModified = true;
    objects.state.efilePath = "C:\\Old\\EQUIP.xeqp";
    // A view that opening a scenario would leave, so that a switch made too early would be
    // noticed.
    theViewKind = 4;

    // Cancel at the second question (the equipment file): nothing is loaded or moved.
    ui.boxAnswers = {IDNO, IDCANCEL};
    EXPECT_FALSE(doc.OpenFile("C:\\New\\SCENARIO\\other.xscn"));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(S(ui.boxes[0].text), "C:\\Old\\SCENARIO\\kept.xscn\nIS modified\nSave changes ?");
    EXPECT_EQ(S(ui.boxes[1].text), "C:\\Old\\EQUIP.xeqp\nIS modified\nSave changes ?");
    EXPECT_TRUE(objects.calls.empty());
    EXPECT_TRUE(frame.shown.empty());
    EXPECT_EQ(theViewKind, 4);
    EXPECT_EQ(S(theSettings.EFileFolder), "C:\\Old\\");
    EXPECT_TRUE(theSettings.OpenedPath != "C:\\New\\SCENARIO\\other.xscn");
    EXPECT_EQ(S(theSettings.LastOpen), "C:\\Old\\last.xscn");
    EXPECT_TRUE(view.hints.empty());
    // The test has not called UpdateTitle, so the flags got into the title through the refused
    // open itself.
    EXPECT_NE(S(doc.GetTitle()).find("<Modif: SCN EQP> "), std::string::npos);

    // Yes to both: each is saved under its own path before the load.
    ui.boxes.clear();
    ui.boxAnswers = {IDYES, IDYES};
    EXPECT_TRUE(doc.OpenFile("C:\\New\\SCENARIO\\other.xscn"));
    // Two saves and at least one call of the load after them. This is an ASSERT because the lines
    // below index into the list.
    ASSERT_GE(objects.calls.size(), 3u);
    EXPECT_EQ(objects.calls[0], "SaveGameFile C:\\Old\\SCENARIO\\kept.xscn");
    EXPECT_EQ(objects.calls[1], "SaveEquipment C:\\Old\\EQUIP.xeqp");
}

TEST_F(DocRouterTest, EachKindAsksOnlyAboutWhatItReplaces)
{
    // With all four objects modified, a question too many would show up as an extra entry. The
    // short paths make the questions easy to tell apart.
    objects.state = {};
    objects.state.gameLoaded = objects.state.gameModified = true;
    objects.state.gamePath = "g.xscn";
    objects.state.efileLoaded = objects.state.efileModified = true;
    objects.state.efilePath = "e.xeqp";
    objects.state.campaignLoaded = objects.state.campaignModified = true;
    objects.state.campaignPath = "c.xcam";
    objects.state.mapDefined = objects.state.mapModified = true;
    objects.state.mapPath = "m.mapx";
    struct Row {
        const char* path;
        std::vector<std::string> asked; // first line of each question
    };
    // Equipment and map files replace just themselves. A campaign or a game also asks about the
    // equipment file, and asks about its own kind first.
    const Row rows[] = {
        {"C:\\E\\x.xeqp", {"e.xeqp"}},
        {"C:\\M\\x.mapx", {"m.mapx"}},
        {"C:\\G\\S\\x.xcam", {"c.xcam", "e.xeqp"}},
        {"C:\\G\\S\\x.xsav", {"g.xscn", "e.xeqp"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        ui.boxes.clear();
        ui.boxAnswers = {IDCANCEL, IDCANCEL};
        // Cancel at the first question; then No to all to see the whole list.
        EXPECT_FALSE(doc.OpenFile(r.path));
        ASSERT_EQ(ui.boxes.size(), 1u);
        ui.boxes.clear();
        ui.boxAnswers = {IDNO, IDNO, IDNO, IDNO};
        // A load that succeeded would put the row's path into the state. After the first row the
        // e-file would then be C:\E\x.xeqp, and the later rows would no longer find e.xeqp in
        // their questions.
        objects.otherResult = FALSE; // keep the state as it is
        objects.gameResult = -1;
        doc.OpenFile(r.path);
        std::vector<std::string> asked;
        // Keeps the text before the first line break, which is the path: "e.xeqp\nIS
        // modified\nSave changes ?" gives "e.xeqp".
        for (const tktest::ShownBox& b : ui.boxes)
            asked.push_back(S(b.text).substr(0, S(b.text).find('\n')));
        EXPECT_EQ(asked, r.asked);
    }
}

TEST_F(DocRouterTest, ClosingAsksMapGameEquipmentCampaignInThatOrder)
{
    objects.state.gameLoaded = objects.state.gameModified = true;
    objects.state.gamePath = "g.xscn";
    objects.state.efileLoaded = objects.state.efileModified = true;
    objects.state.efilePath = "e.xeqp";
    objects.state.campaignLoaded = objects.state.campaignModified = true;
    objects.state.campaignPath = "c.xcam";
    objects.state.mapDefined = true;
    objects.state.mapPath = "C:\\M\\old.MAP"; // the old format always counts as modified
    objects.asks = {"C:\\M\\old.mapx"};          // its Yes asks for the .mapx name, as Ctrl+S does
    // In the order of the questions: Yes to the map, Yes to the game, No to the equipment, Cancel
    // at the campaign. The Cancel makes SaveModified return FALSE, but the two saves already made
    // stand.
    ui.boxAnswers = {IDYES, IDYES, IDNO, IDCANCEL};
    EXPECT_FALSE(doc.SaveModified());
    std::vector<std::string> asked;
    for (const tktest::ShownBox& b : ui.boxes)
        asked.push_back(S(b.text).substr(0, S(b.text).find('\n')));
    EXPECT_EQ(asked, (std::vector<std::string>{"C:\\M\\old.MAP", "g.xscn", "e.xeqp", "c.xcam"}));
    const std::vector<std::string> expected = {"CheckPlayerSides", "AskMapx save C:\\M\\old.MAP | ",
                                               "SaveMapx C:\\M\\old.mapx", "SaveGameFile g.xscn"};
    EXPECT_EQ(objects.calls, expected);

    // The player-sides question's Cancel keeps the program running before any save question.
    ui.boxes.clear();
    // The state is still as modified as before, so the lack of boxes can only come from this
    // answer.
    objects.sidesAnswer = 2;
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_TRUE(ui.boxes.empty());
}

// A Yes whose save fails stops the open or the close that asked, whichever object it was.
TEST_F(DocRouterTest, AFailedSaveAfterYesStopsTheOpenAndTheClose)
{
    struct Row {
        const char* open;  // the file whose open asks
        const char* saver; // the save that fails
    };
    // Each open is paired with the saver of its own kind, because that is the first question it
    // asks.
    const Row rows[] = {
        {"C:\\M\\x.mapx", "SaveMapx m.mapx"},
        {"C:\\G\\S\\x.xscn", "SaveGameFile g.xscn"},
        {"C:\\E\\x.xeqp", "SaveEquipment e.xeqp"},
        {"C:\\G\\S\\x.xcam", "SaveCampaign c.xcam"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.open);
        objects.state = {};
        objects.state.gameLoaded = objects.state.gameModified = true;
        objects.state.gamePath = "g.xscn";
        objects.state.efileLoaded = objects.state.efileModified = true;
        objects.state.efilePath = "e.xeqp";
        objects.state.campaignLoaded = objects.state.campaignModified = true;
        objects.state.campaignPath = "c.xcam";
        objects.state.mapDefined = objects.state.mapModified = true;
        objects.state.mapPath = "m.mapx";
        objects.saveResult = FALSE;
        objects.calls.clear();
        frame.shown.clear();
        ui.boxes.clear();
        // More answers than should be used. If the open went on after the failed save, the next
        // questions would be answered Yes and show up as further saves.
        ui.boxAnswers = {IDYES, IDYES, IDYES, IDYES};
        EXPECT_FALSE(doc.OpenFile(r.open));
        EXPECT_EQ(objects.calls, std::vector<std::string>{r.saver}) << "nothing loads after the failed save";
        EXPECT_EQ(ui.boxes.size(), 1u) << "no question after the failed save";
        EXPECT_TRUE(frame.shown.empty());
        EXPECT_TRUE(doc.IsModified());
    }
    // Closing: the first failed save keeps the program running.
    objects.calls.clear();
    ui.boxes.clear();
    ui.boxAnswers = {IDYES, IDYES, IDYES, IDYES};
    EXPECT_FALSE(doc.SaveModified());
    // The map is asked about first on closing, so its failed save keeps the game, equipment and
    // campaign savers from being reached.
    EXPECT_EQ(objects.calls, (std::vector<std::string>{"CheckPlayerSides", "SaveMapx m.mapx"}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocRouterTest, YesForAnOldSavedGameAsksForANewFormatName)
{
    objects.state.gameLoaded = objects.state.gameModified = true;
    objects.state.gamePath = "C:\\G\\SAVE\\game.csv";
    ui.boxAnswers = {IDYES};
    // The Yes is followed by a picker that returns no name. AskSave has to report FALSE then, or
    // the caller would go on and replace the unsaved game.
    objects.asks = {CString()};
    EXPECT_FALSE(doc.AskSave(1)); // no name given: nothing is lost, nothing goes on
    ui.boxAnswers = {IDYES};
    objects.asks = {"C:\\G\\SAVE\\game.xcsv"};
    EXPECT_TRUE(doc.AskSave(1));
    EXPECT_EQ(objects.calls.back(), "SaveGameFile C:\\G\\SAVE\\game.xcsv");
    // The list was not cleared between the two attempts, so entry 0 is the question of the first
    // one and the last entry is the save of the second.
    EXPECT_EQ(objects.calls[0], "AskSaved save C:\\G\\SAVE\\game.csv | Save as new format");

    // A name typed in the older format is written in the new one, never as typed.
    objects.calls.clear();
    ui.boxes.clear();
    ui.boxAnswers = {IDYES};
    objects.asks = {"C:\\G\\SAVE\\game.csv"};
    EXPECT_TRUE(doc.AskSave(1));
    EXPECT_EQ(objects.calls, (std::vector<std::string>{"AskSaved save C:\\G\\SAVE\\game.csv | Save as new format",
                                                       "SaveGameFile C:\\G\\SAVE\\game.xcsv"}));
}

TEST_F(DocRouterTest, YesForAMapWithoutAFileAsksForOne)
{
    objects.state.mapDefined = true;
    objects.state.mapModified = true;
    ui.boxAnswers = {IDYES};
    objects.asks = {"C:\\M\\new.mapx"};
    // 5 is the map's number for AskSave, as 1 is the game's and 3 the equipment file's in the
    // other tests. The map has no path here, so a Yes leads to the picker.
    EXPECT_TRUE(doc.AskSave(5));
    EXPECT_EQ(objects.calls.back(), "SaveMapx C:\\M\\new.mapx");
}

// Ctrl+S of a document read from a file of the older format asks for the name in the new one
// (the file asked about is the file written); one read from its own format is written in place.
TEST_F(DocRouterTest, CtrlSTurnsOldFormatsIntoNewOnes)
{
    struct Row {
        int view;
        const char* path;
        const char* answer;
        std::vector<std::string> calls;
    };
    // The view decides what is saved: 3 and 4 the game, 6 the equipment, 2 the campaign, 7 the
    // map. An empty answer has two uses. In the rows with a new format it is never asked for; in
    // the second a.SCN row it is a cancelled picker, after which no save may follow.
    const Row rows[] = {
        {3, "C:\\S\\a.xscn", "", {"SaveGameFile C:\\S\\a.xscn"}},
        {3,
         "C:\\S\\a.SCN",
         "C:\\S\\a.xscn",
         {"AskScenario save C:\\S\\a.SCN | Save as new format", "SaveGameFile C:\\S\\a.xscn"}},
        {3, "C:\\S\\a.SCN", "", {"AskScenario save C:\\S\\a.SCN | Save as new format"}},
        {4, "C:\\S\\b.xsav", "", {"SaveGameFile C:\\S\\b.xsav"}},
        {4, "C:\\S\\b.xcsv", "", {"SaveGameFile C:\\S\\b.xcsv"}},
        {4,
         "C:\\S\\b.csv",
         "C:\\S\\b.xcsv",
         {"AskSaved save C:\\S\\b.csv | Save as new format", "SaveGameFile C:\\S\\b.xcsv"}},
        {6, "C:\\E\\e.xeqp", "", {"SaveEquipment C:\\E\\e.xeqp"}},
        {6,
         "C:\\E\\e.EQP",
         "C:\\E\\e.xeqp",
         {"AskEFile save C:\\E\\e.EQP | Save as new format", "SaveEquipment C:\\E\\e.xeqp"}},
        {2, "C:\\C\\c.xcam", "", {"SaveCampaign C:\\C\\c.xcam"}},
        {2,
         "C:\\C\\c.cam",
         "C:\\C\\c.xcam",
         {"AskCampaign save C:\\C\\c.cam | Save as new format", "SaveCampaign C:\\C\\c.xcam"}},
        {7, "C:\\M\\m.mapx", "", {"SaveMapx C:\\M\\m.mapx"}},
        {7, "C:\\M\\MAP\\old.MAP", "C:\\M\\MAP\\old.mapx", {"AskMapx save C:\\M\\MAP\\old.MAP | ", "SaveMapx C:\\M\\MAP\\old.mapx"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        objects.state = {};
        // Just the object of the row's view is loaded and modified. The path can therefore be put
        // into all four fields without another object being saved by it.
        objects.state.gameLoaded = objects.state.gameModified = r.view == 3 || r.view == 4;
        objects.state.gamePath = r.path;
        // For view 4 the kind stays at kSaveNone, so the new name follows from the extension
        // alone, and b.csv becomes b.xcsv.
        objects.state.gameSaveKind = r.view == 3 ? kSaveScenario : kSaveNone;
        objects.state.efileLoaded = objects.state.efileModified = r.view == 6;
        objects.state.efilePath = r.path;
        objects.state.campaignLoaded = objects.state.campaignModified = r.view == 2;
        objects.state.campaignPath = r.path;
        objects.state.mapDefined = objects.state.mapModified = r.view == 7;
        objects.state.mapPath = r.path;
        theViewKind = r.view;
        objects.calls.clear();
        // Assigned rather than appended, which also drops an answer that the row before left
        // unused.
        objects.asks = {CString(r.answer)};
        doc.OnFileSave();
        EXPECT_EQ(objects.calls, r.calls);
    }
}

TEST_F(DocRouterTest, CtrlSAsksBeforeSavingWhatIsNotModified)
{
    theViewKind = 3;
    objects.state.gameLoaded = true;
    objects.state.gamePath = "C:\\S\\a.xscn";
    ui.boxAnswers = {IDNO};
    doc.OnFileSave();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(S(ui.boxes[0].text), "C:\\S\\a.xscn\nIS NOT modified\nSave anyway ?");
    EXPECT_TRUE(objects.calls.empty());

    objects.state.gameModified = true;
    doc.OnFileSave();
    // Still the one box from the first Ctrl+S: a modified game is saved without a question.
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(objects.calls, (std::vector<std::string>{"SaveGameFile C:\\S\\a.xscn"}));
}

// Ctrl+S where the view shows nothing loaded: no question, no save and no "modified" mark (the
// map editor marked its empty map, the campaign view asked about an empty name).
TEST_F(DocRouterTest, CtrlSWithNothingLoadedDoesNothing)
{
    for (int view : {2, 3, 6, 7}) {
        SCOPED_TRACE(view);
        theViewKind = view;
        objects.state = SDocState{};
        objects.calls.clear();
        ui.boxes.clear();
        // A Yes is kept ready so that a question shown by mistake would lead on to a save and be
        // recorded as well.
        ui.boxAnswers = {IDYES};
        doc.OnFileSave();
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_TRUE(objects.calls.empty());
        EXPECT_FALSE(objects.state.mapModified);
        EXPECT_FALSE(objects.state.campaignModified);
    }
}

// The map editor entered from the map settings view with no map file of its own edits the
// game's map: Ctrl+S, Save As and the title are about the game then, never about an editor map
// that holds nothing.
TEST_F(DocRouterTest, TheMapEditorOnTheGamesMapSavesAndNamesTheGame)
{
    objects.state.gameLoaded = objects.state.gameModified = true;
    objects.state.gameSaveKind = kSaveScenario;
    objects.state.gamePath = "C:\\G\\SCENARIO\\war.xscn";
    // View 7 with no map defined and this flag set is the case under test. Without the flag, view
    // 7 with nothing loaded saves nothing.
    objects.state.mapEditorOnGame = true;
    theViewKind = 7;

    doc.UpdateTitle();
    EXPECT_NE(S(doc.GetTitle()).find(" - MAPEDIT - File: C:\\G\\SCENARIO\\war.xscn <Modif: SCN> "), std::string::npos)
        << S(doc.GetTitle());

    doc.OnFileSave();
    EXPECT_EQ(objects.calls, (std::vector<std::string>{"SaveGameFile C:\\G\\SCENARIO\\war.xscn"}));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(objects.state.mapModified);

    objects.calls.clear();
    // The picker is cancelled at once, because the test is about which question comes up and not
    // about the save after it.
    objects.asks = {CString()};
    doc.OnFileSaveAs();
    ASSERT_FALSE(objects.calls.empty());
    // rfind with position 0 tests for a prefix, so the proposed path and the title are left out of
    // the comparison.
    EXPECT_EQ(objects.calls[0].rfind("AskScenario save ", 0), 0u) << objects.calls[0];
}

TEST_F(DocRouterTest, LoadByTypeAsksTheKindsQuestionAndOpensTheAnswer)
{
    objects.asks = {"C:\\G\\SCENARIO\\x.xscn"};
    theViewKind = 5;
    // With -1 the kind comes from the current view. View 5 leads to the scenario question here,
    // while the same call in view 1 asks nothing.
    doc.LoadByType(-1);
    EXPECT_EQ(objects.calls[0], "AskScenario open  | ");
    // Entry 1 is the view clearing that starts the open, so the load is the third call.
    EXPECT_EQ(objects.calls[2], "LoadXscn C:\\G\\SCENARIO\\x.xscn");

    objects.calls.clear();
    theViewKind = 1;
    doc.LoadByType(-1); // the file checker only rebuilds its lists
    EXPECT_EQ(objects.calls, std::vector<std::string>{"RefreshChecker"});
}

TEST_F(DocRouterTest, TitleNamesTheViewTheFileAndTheModifiedKinds)
{
    objects.state.gameLoaded = true;
    // Long enough to be shortened in the title to the drive, two dots and the file name. The
    // equipment and map paths are short and appear in full.
    objects.state.gamePath = "C:\\Games\\Halvard\\SCENARIO\\a_very_long_scenario_name.xsav";
    objects.state.gameSaveKind = kSaveSav;
    objects.state.efileLoaded = true;
    objects.state.efilePath = "C:\\E\\EQUIP.xeqp";
    objects.state.mapDefined = true;
    objects.state.mapPath = "C:\\M\\m.mapx";
    struct Row {
        int view;
        bool game, efile, camp, map, toFix;
        // Names the game's tag in the modified list, whatever the path says: the path ends in
        // .xsav in all rows, but the second row has kSaveCsv and expects CSV.
        int saveKind;
        const char* title;
    };
    // Stands at the start of each title, so the text has to be kept equal to what the document
    // puts there.
    const char* v = "Version 5.0.73.8 1 Jan 2024";
    // The "to FIX" mark stands between the path and the modified list. Without a modified object
    // the list is left out altogether, as in the campaign row, where no campaign is loaded and the
    // path is empty too.
    const Row rows[] = {
        {4, true, false, false, false, false, kSaveSav,
         " - UNITS - File: C:..\\a_very_long_scenario_name.xsav <Modif: SAV> "},
        {3, true, true, false, false, false, kSaveCsv,
         " - SUMMARY - File: C:..\\a_very_long_scenario_name.xsav <Modif: CSV EQP> "},
        {6, false, false, true, true, true, kSaveScenario,
         " - EQUIP - File: C:\\E\\EQUIP.xeqp to FIX <Modif: CAM MAPX> "},
        {7, true, false, false, false, false, kSaveScenario,
         " - MAPEDIT - File: C:\\M\\m.mapx <Modif: SCN> "},
        {2, false, false, false, false, false, kSaveScenario, " - CAMPAIGN - File: "},
    };
    for (const Row& r : rows) {
        theViewKind = r.view;
        objects.state.gameModified = r.game;
        objects.state.efileModified = r.efile;
        objects.state.campaignModified = r.camp;
        objects.state.mapModified = r.map;
        objects.state.efileToFix = r.toFix;
        objects.state.gameSaveKind = r.saveKind;
        doc.UpdateTitle();
        EXPECT_EQ(S(doc.GetTitle()), std::string(v) + r.title);
        EXPECT_EQ(doc.IsModified(), (r.game || r.efile || r.camp || r.map) ? TRUE : FALSE);
    }
    // The browser title shows the checker's folder instead of a file. The previous function is
    // kept and put back at the end, since TearDown knows nothing of this hook.
    CheckerFolderFn previous = InstallCheckerFolder([] { return CString("C:\\G\\SCENARIO\\"); });
    theViewKind = 1;
    InstallDocObjects(nullptr); // the program's own objects read the installed folder
    doc.UpdateTitle();
    EXPECT_EQ(S(doc.GetTitle()), std::string(v) + "  - BROWSER  C:\\G\\SCENARIO\\");
    InstallCheckerFolder(previous);
}

} // namespace

// A new game or campaign has only a proposed path: its first Save, by Ctrl+S or by the close
// question, asks for the name (the picker asks about a file of that name), never writes the
// proposal straight over a file that may be the user's.
TEST_F(DocRouterTest, TheFirstSaveOfANewDocumentGoesThroughSaveAs)
{
    // The path already has the new extension, so without gameNeverWritten Ctrl+S would write it in
    // place, as it does for a.xscn in the table further up.
    objects.state.gameLoaded = objects.state.gameModified = objects.state.gameNeverWritten = true;
    objects.state.gameSaveKind = kSaveScenario;
    objects.state.gamePath = "C:\\G\\SCENARIO\\Sample.xscn";
    theViewKind = 3;
    objects.asks = {CString()};
    doc.OnFileSave();
    EXPECT_EQ(objects.calls, (std::vector<std::string>{"AskScenario save C:\\G\\SCENARIO\\Sample.xscn | "}))
        << "cancelled: nothing written";
    objects.calls.clear();
    objects.asks = {"C:\\G\\SCENARIO\\Other.xscn"};
    doc.OnFileSave();
    EXPECT_EQ(objects.calls, (std::vector<std::string>{"AskScenario save C:\\G\\SCENARIO\\Sample.xscn | ",
                                                       "SaveGameFile C:\\G\\SCENARIO\\Other.xscn"}));

    objects.calls.clear();
    objects.state = {};
    objects.state.campaignLoaded = objects.state.campaignModified = objects.state.campaignNeverWritten = true;
    objects.state.campaignPath = "C:\\G\\New.xcam";
    ui.boxAnswers = {IDYES};
    objects.asks = {CString()};
    EXPECT_FALSE(doc.SaveModified()) << "the close question's Yes asks for the name; Cancel keeps the program";
    // The close made no player-sides check this time: the state was reset and holds a campaign but
    // no game.
    EXPECT_EQ(objects.calls, (std::vector<std::string>{"AskCampaign save C:\\G\\New.xcam | "}));
}

// A tool about to rewrite files on disk: the loaded objects among them are offered for saving
// (Cancel ends the tool with nothing written) and read again afterwards; the others are left
// alone and the view stays.
TEST_F(DocRouterTest, ABatchRewriteSavesFirstAndReloadsWhatItRewrote)
{
    tmp.Write("SCENARIO/Kursk.xscn", "scn");
    tmp.Write("EQUIP.xeqp", "eqp");
    objects.state.gameLoaded = objects.state.gameModified = true;
    objects.state.gamePath = tmp / "SCENARIO/Kursk.xscn";
    objects.state.efileLoaded = objects.state.efileModified = true;
    objects.state.efilePath = tmp / "EQUIP.xeqp";
    theViewKind = 8;
    // The first name differs from the loaded path in case alone and still has to be recognised as
    // the same file. The second belongs to nothing that is loaded.
    const std::vector<CString> files = {tmp / "scenario/KURSK.XSCN", tmp / "SCENARIO/Other.xscn"};

    ui.boxAnswers = {IDCANCEL};
    EXPECT_FALSE(doc.BeginBatchRewrite(files));
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The usual question with one more line, since a No here loses the changes if the tool goes on
    // to rewrite the file.
    EXPECT_EQ(S(ui.boxes[0].text), S(tmp / "SCENARIO/Kursk.xscn") +
                                       "\nIS modified\nSave changes ?\n"
                                       "(No: these changes are lost if the tool rewrites this file)");
    EXPECT_TRUE(objects.calls.empty());

    // No, and then the tool writes nothing: nothing is read again, the edits stay.
    ui.boxes.clear();
    ui.boxAnswers = {IDNO};
    ASSERT_TRUE(doc.BeginBatchRewrite(files));
    // EndBatchRewrite is given the files really written, not the planned ones. With an empty list
    // the unsaved game must not be read over.
    doc.EndBatchRewrite({});
    EXPECT_TRUE(objects.calls.empty());
    EXPECT_TRUE(objects.state.gameModified);
    EXPECT_TRUE(doc.IsModified());

    ui.boxes.clear();
    ui.boxAnswers = {IDYES};
    ASSERT_TRUE(doc.BeginBatchRewrite(files));
    EXPECT_EQ(ui.boxes.size(), 1u) << "the equipment file is not among the files";
    EXPECT_EQ(objects.calls, std::vector<std::string>{"SaveGameFile " + S(tmp / "SCENARIO/Kursk.xscn")});
    objects.calls.clear();
    // The game is listed second and in other case, yet it is read once, under the path it was
    // loaded from.
    doc.EndBatchRewrite({tmp / "SCENARIO/Other.xscn", tmp / "scenario/KURSK.XSCN"});
    const std::string load = "LoadXscn " + S(tmp / "SCENARIO/Kursk.xscn");
    EXPECT_EQ(std::count(objects.calls.begin(), objects.calls.end(), load), 1);
    EXPECT_EQ(std::count_if(objects.calls.begin(), objects.calls.end(),
                            [](const std::string& c) { return c.rfind("LoadEquipment", 0) == 0; }),
              0)
        << "the equipment file was not among the files";
    EXPECT_EQ(theViewKind, 8) << "the view shown stays";

    // A failed save ends the tool too; nothing loaded is among the files: no question, no reload.
    objects.calls.clear();
    // The reload above cleared this flag, so it is set again to bring the question back.
    objects.state.gameModified = true;
    objects.saveResult = FALSE;
    ui.boxes.clear();
    ui.boxAnswers = {IDYES};
    EXPECT_FALSE(doc.BeginBatchRewrite(files));
    objects.calls.clear();
    ui.boxes.clear();
    // saveResult is still FALSE, which makes no difference: with no loaded object among the files
    // there is nothing to save, and the tool may start.
    EXPECT_TRUE(doc.BeginBatchRewrite({tmp / "SCENARIO/Other.xscn"}));
    doc.EndBatchRewrite({tmp / "SCENARIO/Other.xscn"});
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(objects.calls.empty());
}

// An e-file of the old format is saved as the folder's .xeqp set (EQUIP97.eqp is written as
// EQUIP.xeqp): an e-file of that name already there is only replaced when the user says so.
TEST_F(DocRouterTest, SavingAnOldFormatEFileNeverReplacesTheFoldersEFileUnasked)
{
    // The file has to exist on disk, because the question about replacing it depends on that.
    tmp.Write("EQUIP.xeqp", "six items");
    objects.state.efileLoaded = objects.state.efileModified = true;
    objects.state.efilePath = tmp / "EQUIP97.eqp";

    // Save the changes; the picker proposes the old name and the user keeps it: the name it is
    // written under is EQUIP.xeqp, which is asked about, and No asks for another name.
    ui.boxAnswers = {IDYES, IDNO};
    objects.asks = {tmp / "EQUIP97.eqp"};
    EXPECT_FALSE(doc.AskSave(3));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(S(ui.boxes[1].text), S(tmp / "EQUIP.xeqp") + " already exists.\nDo you want to replace it?");
    // The two equal entries show that the second picker proposes the old name again, and that no
    // save came between or after them.
    EXPECT_EQ(objects.calls, (std::vector<std::string>{"AskEFile save " + S(tmp / "EQUIP97.eqp") + " | Save as new format",
                                                       "AskEFile save " + S(tmp / "EQUIP97.eqp") + " | Save as new format"}));

    objects.calls.clear();
    ui.boxes.clear();
    ui.boxAnswers = {IDYES, IDYES};
    objects.asks = {tmp / "EQUIP97.eqp"};
    EXPECT_TRUE(doc.AskSave(3));
    // The user kept EQUIP97.eqp in the picker, but the saver gets the converted name, the same one
    // that the question was about.
    EXPECT_EQ(objects.calls.back(), "SaveEquipment " + S(tmp / "EQUIP.xeqp"));
}
