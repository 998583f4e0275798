// The one save path of every document, on the program's own objects and writers: whichever way
// a save starts (Ctrl+S, Save As, the close or open question's Yes, a batch tool's offer), the
// name the document will be written under is decided first, the question is about exactly that
// name, and No leaves a file of that name byte for byte as it was.
#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/ViewKinds.h"
#include "core/CAppState.h"
#include "core/CSet.h"
#include "data/CGameFileFormats.h"
#include "data/FileCAM.h"
#include "data/FileChoice.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "map/CGameMap.h"
#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string S(const CString& s)
{
    return std::string(s.GetString());
}

std::string BaseName(const CString& path)
{
    const std::string p = S(path);
    return p.substr(p.find_last_of("/\\") + 1);
}

void MakeGame(const CString& path, int saveType, uint8_t kind, bool neverWritten)
{
    theGame.Reset();
    theGame.saveType = saveType;
    theGame.version = 27;
    theGame.kind = kind;
    theGame.player[1].side = 1;
    theGame.CountPlayers();
    theGame.m_Rows = theGame.m_Cols = 4;
    theGame.loaded = theGame.modified = 1;
    theGame.neverWritten = neverWritten ? 1 : 0;
    theGame.path = path;
}

void MakeMap(const CString& path, bool neverWritten)
{
    theEditorMap.Clear(TRUE, TRUE);
    theEditorMap.m_MapDefined = 1;
    theEditorMap.m_Rows = theEditorMap.m_Cols = 4;
    theEditorMap.m_FilePath = path;
    theEditorMap.m_NeverWritten = neverWritten ? 1 : 0;
    theEditorMap.m_Modified = 1;
}

void MakeCampaign(const CString& path, bool neverWritten)
{
    theCampaign.loaded = 1;
    theCampaign.modified = 1;
    theCampaign.neverWritten = neverWritten ? 1 : 0;
    theCampaign.path = path;
}

void MakeEFile(const CString& path)
{
    theFileEQP.SetSize(1);
    theFileEQP.loaded = theFileEQP.modified = 1;
    theFileEQP.path = path;
}

// One document as a load, a New command, an import or a conversion leaves it.
struct SDocCase {
    const char* what;
    int view;         // the view that shows it (Ctrl+S and Save As act on that view's object)
    const char* path; // the path it holds, under the temporary folder
    const char* typed;     // what the user types in the save picker
    const char* finalName; // the one name it may be written under; a file of it is on disk
    const char* otherFile; // a file whose open asks about this document
    std::function<void(const CString& path)> make;
    bool saveAsOnly = false; // written under its own name already: only Save As meets another
};

enum EWay { kCtrlS, kSaveAs, kCloseYes, kOpenYes, kBatchOffer };
const char* const kWayNames[] = {"Ctrl+S", "Save As", "close question Yes", "open question Yes",
                                 "batch tool's offer"};

class DocSavePathTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved = theSettings;
        theSettings.LogFolder = tmp.Path() + "/";
        theSettings.GameFolder = tmp.Path() + "/";
        theSettings.EFileFolder = tmp.Path() + "/";
        theSettings.Options2 |= kOpt2SkipOKs;
        previousQuery = InstallLoadStateQuery(&QueryLoadedObjects);
        InstallGameFileLoaders();
        ui.askReplace = true;
    }
    void TearDown() override
    {
        ResetObjects();
        InstallGameFileFormats(nullptr);
        InstallLoadStateQuery(previousQuery);
        theSettings = saved;
        theViewKind = 1;
    }
    static void ResetObjects()
    {
        theGame.Reset();
        theEditorMap.Clear(TRUE, TRUE);
        theEditorMap.m_MapDefined = theEditorMap.m_Modified = 0;
        theCampaign.loaded = theCampaign.modified = theCampaign.neverWritten = 0;
        theCampaign.path.Empty();
        theFileEQP.loaded = theFileEQP.modified = 0;
    }

    // Starts a save the way given; answers Yes to the "IS modified" question where there is one.
    void StartSave(EWay way, const SDocCase& c)
    {
        theViewKind = c.view;
        switch (way) {
        case kCtrlS: doc.OnFileSave(); break;
        case kSaveAs: doc.OnFileSaveAs(); break;
        case kCloseYes:
            ui.boxAnswers.push_front(IDYES);
            static_cast<void>(doc.SaveModified());
            break;
        case kOpenYes:
            ui.boxAnswers.push_front(IDYES);
            static_cast<void>(doc.OpenFile(tmp / c.otherFile));
            break;
        case kBatchOffer: {
            ui.boxAnswers.push_front(IDYES);
            CBatchRewriteScope scope({tmp / c.path});
            break;
        }
        }
    }

    tktest::TempDir tmp;
    tktest::ScriptedUiHost ui;
    CSet saved;
    LoadStateQuery previousQuery = nullptr;
    CAppDoc doc;
};

const SDocCase kCases[] = {
    {"a scenario read from the older game's .scn", kViewScenario, "SCENARIO/Kursk.scn", "SCENARIO/Kursk.txt",
     "SCENARIO/Kursk.xscn", "SCENARIO/other.xscn",
     [](const CString& p) { MakeGame(p, kSaveScenario, 2, false); }},
    {"a new scenario", kViewScenario, "SCENARIO/new_xscn.xscn", "SCENARIO/Mine.txt", "SCENARIO/Mine.xscn",
     "SCENARIO/other.xscn", [](const CString& p) { MakeGame(p, kSaveScenario, 2, true); }},
    {"a converted scenario", kViewScenario, "SCENARIO/Battle.xscn", "SCENARIO/Battle.scn",
     "SCENARIO/Battle.xscn", "SCENARIO/other.xscn",
     [](const CString& p) { MakeGame(p, kSaveScenario, 2, true); }},
    {"a campaign saved game typed as .xsav", kViewUnits, "SAVE/game.xcsv", "SAVE/mine.xsav", "SAVE/mine.xcsv",
     "SAVE/other.xsav", [](const CString& p) { MakeGame(p, kSaveCsv, 1, false); }, true},
    {"an older game's saved game", kViewUnits, "SAVE/game.sav", "SAVE/game.txt", "SAVE/game.xsav",
     "SAVE/other.xsav", [](const CString& p) { MakeGame(p, kSaveSav, 2, false); }},
    {"a campaign read from .cam", kViewCampaign, "SCENARIO/Camp.cam", "SCENARIO/Camp.cam", "SCENARIO/Camp.xcam",
     "SCENARIO/other.xcam", [](const CString& p) { MakeCampaign(p, false); }},
    {"a new campaign", kViewCampaign, "SCENARIO/New.xcam", "SCENARIO/Mine.txt", "SCENARIO/Mine.xcam",
     "SCENARIO/other.xcam", [](const CString& p) { MakeCampaign(p, true); }},
    {"an e-file of the older format", kViewEquipment, "EQUIP97.eqp", "EQUIP97.txt", "EQUIP.xeqp", "other.xeqp",
     [](const CString& p) { MakeEFile(p); }},
    {"a map read from the older game's .map", kViewMapEditor, "MAP/Normandy.map", "MAP/Normandy.txt",
     "MAP/Normandy.mapx", "MAP/other.mapx", [](const CString& p) { MakeMap(p, false); }},
    {"a new map from a picture", kViewMapEditor, "MAP/NewMap.mapx", "MAP/NewMap.txt", "MAP/NewMap.mapx",
     "MAP/other.mapx", [](const CString& p) { MakeMap(p, true); }},
    {"a map imported from the older game", kViewMapEditor, "MAP/pg_kursk.mapx", "MAP/pg_kursk.mapx",
     "MAP/pg_kursk.mapx", "MAP/other.mapx", [](const CString& p) { MakeMap(p, true); }},
};

TEST_F(DocSavePathTest, EveryWayToSaveAsksAboutTheFinalNameAndNoLeavesItUntouched)
{
    for (const SDocCase& c : kCases)
        for (EWay way : {kCtrlS, kSaveAs, kCloseYes, kOpenYes, kBatchOffer}) {
            if (c.saveAsOnly && way != kSaveAs)
                continue;
            SCOPED_TRACE(std::string(c.what) + ", " + kWayNames[way]);
            ResetObjects();
            tmp.Write(c.finalName, "the user's own file");
            c.make(tmp / c.path);
            ui.boxes.clear();
            ui.boxAnswers = {IDNO}; // do not replace it
            ui.pickAnswers = {tmp / c.typed};
            StartSave(way, c);

            EXPECT_EQ(tktest::ReadFileBytes(tmp / c.finalName), "the user's own file");
            bool asked = false;
            for (const tktest::ShownBox& b : ui.boxes)
                asked = asked || S(b.text) == BaseName(tmp / c.finalName) + " already exists.\nDo you want to "
                                                                           "replace it?";
            EXPECT_TRUE(asked) << "no question about " << c.finalName;
            EXPECT_FALSE(plat::PathExists(tmp / c.typed) && std::string(c.typed) != c.finalName &&
                         std::string(c.typed) != c.path)
                << "the name typed was written";
            EXPECT_TRUE(doc.RefreshModified()) << "the edits are still unsaved";
        }
}

// The choice editor's Save: the picker decides the .xsch name before its question.
TEST_F(DocSavePathTest, AChoiceFileIsAskedAboutUnderItsXschName)
{
    tmp.Write("SCENARIO/Camp.xsch", "the user's own file");
    FileChoice choice;
    choice.path = tmp / "SCENARIO/new.xsch";
    ui.boxAnswers = {IDNO};
    ui.pickAnswers = {tmp / "SCENARIO/Camp.txt"};
    EXPECT_FALSE(choice.Save(CString(), TRUE));
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(S(ui.boxes[0].text), "Camp.xsch already exists.\nDo you want to replace it?");
    EXPECT_EQ(tktest::ReadFileBytes(tmp / "SCENARIO/Camp.xsch"), "the user's own file");
    EXPECT_FALSE(plat::PathExists(tmp / "SCENARIO/Camp.txt"));

    ui.boxes.clear();
    ui.boxAnswers = {IDYES};
    ui.pickAnswers = {tmp / "SCENARIO/Camp.txt"};
    EXPECT_TRUE(choice.Save(CString(), TRUE));
    EXPECT_NE(tktest::ReadFileBytes(tmp / "SCENARIO/Camp.xsch"), "the user's own file");
    EXPECT_FALSE(plat::PathExists(tmp / "SCENARIO/Camp.txt"));
}

// Yes to the question writes exactly the name asked about, never the name typed.
TEST_F(DocSavePathTest, YesWritesTheNameAskedAbout)
{
    for (const SDocCase& c : kCases) {
        SCOPED_TRACE(c.what);
        ResetObjects();
        tmp.Write(c.finalName, "the user's own file");
        c.make(tmp / c.path);
        ui.boxes.clear();
        ui.boxAnswers = {IDYES, IDYES}; // replace it; a scenario without units is saved all the same
        ui.pickAnswers = {tmp / c.typed};
        theViewKind = c.view;
        doc.OnFileSaveAs();
        EXPECT_NE(tktest::ReadFileBytes(tmp / c.finalName), "the user's own file");
        if (std::string(c.typed) != c.finalName && std::string(c.typed) != c.path)
            EXPECT_FALSE(plat::PathExists(tmp / c.typed));
        EXPECT_FALSE(doc.RefreshModified());
    }
}

// The writers take the name they are given or refuse it: none writes another name than the one
// the question was about.
TEST_F(DocSavePathTest, WritersRefuseANameOfAnotherKind)
{
    struct Row {
        const char* given;
        const char* wouldBe;
        std::function<BOOL(const CString&)> write;
    };
    const Row rows[] = {
        {"SCENARIO/Kursk.scn", "SCENARIO/Kursk.xscn",
         [](const CString& p) {
             MakeGame(p, kSaveScenario, 2, false);
             return theGame.SaveXscn(p, FALSE);
         }},
        {"SAVE/mine.xsav", "SAVE/mine.xcsv",
         [](const CString& p) {
             MakeGame(p, kSaveCsv, 1, false);
             return theGame.SaveXsav(p);
         }},
        {"MAP/Normandy.map", "MAP/Normandy.mapx",
         [](const CString& p) {
             MakeMap(p, false);
             return theEditorMap.SaveMapx(p);
         }},
        {"SCENARIO/Camp.cam", "SCENARIO/Camp.xcam",
         [](const CString& p) {
             MakeCampaign(p, false);
             return theCampaign.Save(p, TRUE);
         }},
        {"EQUIP97.eqp", "EQUIP.xeqp",
         [](const CString& p) {
             MakeEFile(p);
             return theFileEQP.Save(p);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.given);
        ResetObjects();
        tmp.Write(r.wouldBe, "the user's own file");
        ui.boxes.clear();
        ui.boxAnswers = {IDYES};
        EXPECT_FALSE(r.write(tmp / r.given));
        EXPECT_EQ(tktest::ReadFileBytes(tmp / r.wouldBe), "the user's own file");
        EXPECT_FALSE(plat::PathExists(tmp / r.given));
        EXPECT_FALSE(ui.boxes.empty()) << "a refusal says why";
    }
}

} // namespace
