// Tool commands of the frame on the e-file folder and the loaded game: the e-file folder dialog
// with its tree, information and campaigns; the campaigns report of a folder; saving the
// settings; a saved game exported as a new scenario without its killed units; the check of the
// units' equipment codes in a folder of saved games.
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FolderSelect.h"
#include "app/FrameServices.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/DlgEFolder.h"
#include "core/CAppState.h"
#include "core/CSet.h"
#include "data/CGame.h"
#include "data/CGameUnits.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"
#include "tests/support/Pg2Fixtures.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/FrameFixture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

using tktest::Pump;

CString g_folder;
CString AnswerFolder(const CString&, const CString&)
{
    return g_folder;
}

// A campaign file of two scenarios whose title text file is "t".
std::string Xcam()
{
    std::string b = {'\x01', '\0', '\x02'};
    b.resize(3 + 31843 + 20 + 10, '\0');
    b[3 + 31843] = 't';
    return b;
}

class DocToolCommands : public tktest::FrameTest<> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        plat::SetProfileStorePath(dir / "config/TesselkitHalv.ini");
        prevPicker = InstallFolderPicker(&AnswerFolder);
        game = dir.Path() + "/game/";
        theSettings.GameFolder = game;
        theSettings.EFileFolder = game;
        theSettings.Options2 |= kOpt2SkipOKs;
        dir.Write("game/SCENARIO/.keep", "");
        dir.Write("game/A/SCENARIO/old.xcam", Xcam());
        dir.Write("game/A/SCENARIO/t.txt", "  Winter War\nSnow.\n");
        dir.Write("game/A/efile.txt", "1\n2\n<n>Finnish set</n>\n<d>North</d>\n<v>3</v>\n<a>Aino</a>\n");
        dir.Write("game/B/C/USERSCEN/.keep", "");
        plat::ForgetFolderListings();
        CApp::InstallServices();
        CreateFrame();
        Pump();
    }
    void TearDown() override
    {
        CloseFrame();
        theGame.Reset();
        InstallFolderPicker(prevPicker);
        plat::SetProfileStorePath(nullptr);
        FrameTest::TearDown();
    }

    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
    FolderPickerFn prevPicker = nullptr;
    CString game;
};

// Picks tree items as a user would: the group B, then the folder A (double click).
class EFolderUser : public wxModalDialogHook {
public:
    int shown = 0;
    size_t rootItems = 0;
    std::string info;
    std::vector<std::string> campaigns;
    bool pickGroup = false;
    int Enter(wxDialog* d) override
    {
        ++shown;
        auto* dlg = dynamic_cast<DlgEFolder*>(d);
        if (!dlg)
            return wxID_CANCEL;
        wxTreeCtrl* tree = dlg->Tree();
        wxTreeItemIdValue cookie;
        std::vector<wxTreeItemId> items;
        for (wxTreeItemId c = tree->GetFirstChild(tree->GetRootItem(), cookie); c.IsOk();
             c = tree->GetNextChild(tree->GetRootItem(), cookie))
            items.push_back(c);
        rootItems = items.size();
        if (items.size() != 3)
            return wxID_CANCEL;
        tree->SelectItem(items[pickGroup ? 2 : 1]);
        info = std::string(dlg->InfoText());
        for (unsigned i = 0; i < dlg->CampaignList()->GetCount(); ++i)
            campaigns.push_back(dlg->CampaignList()->GetString(i).ToStdString());
        if (pickGroup) {
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            dlg->ProcessWindowEvent(ok);
        } else {
            dlg->OnDblClk();
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

TEST_F(DocToolCommands, EFileFolderDialogAndCampaignsReport)
{
    ASSERT_TRUE(frame->RouteUpdate(ID_CHANGE_EFILE_FOLDER).m_enabled);
    EFolderUser user;
    user.Register();
    frame->RouteCommand(ID_CHANGE_EFILE_FOLDER);
    user.Unregister();
    ASSERT_EQ(user.shown, 1);
    EXPECT_EQ(user.rootItems, 3u);
    EXPECT_EQ(user.info, "Efile: Finnish set\n\rNorth\n\rVersion: 3\n\rAuthor: Aino");
    EXPECT_EQ(user.campaigns, (std::vector<std::string>{"Winter War", "   File: old.xcam   [2 scenarios]"}));
    EXPECT_EQ(std::string(theSettings.EFileFolder), std::string(game + "A/"));

    // OK on a group keeps the folder.
    EFolderUser group;
    group.pickGroup = true;
    group.Register();
    frame->RouteCommand(ID_CHANGE_EFILE_FOLDER);
    group.Unregister();
    EXPECT_EQ(group.shown, 1);
    EXPECT_EQ(std::string(theSettings.EFileFolder), std::string(game + "A/"));

    // The campaigns report of a folder, with the intros; its folder is remembered.
    g_folder = game + "A/";
    ui.boxAnswers = {IDYES};
    frame->RouteCommand(ID_REPORT_EFOLDER_CAMPAIGNS);
    const CString report = game + "A/HALVLOG/cams_for_efile.txt";
    ASSERT_TRUE(plat::FileExists(report));
    EXPECT_NE(tktest::ReadFileBytes(report).find("[*]WINTER WAR, (2 scenarios)"), std::string::npos);
    EXPECT_NE(std::string(theAppState.GetProfileString("Settings", "ReporEfolder", "")).find("/A/"),
              std::string::npos);
}

TEST_F(DocToolCommands, SaveSettingsWritesTheStore)
{
    theSettings.LogFolder = dir.Path() + "/logs-of-mine/";
    frame->RouteCommand(ID_SAVE_SETTINGS);
    const std::string store = tktest::ReadFileBytes(plat::ProfileStorePath());
    EXPECT_NE(store.find("logs-of-mine"), std::string::npos);
}

TEST_F(DocToolCommands, ExportSavedGameLeavesItsKilledUnits)
{
    EXPECT_FALSE(frame->RouteUpdate(ID_EXPORT_AS_SCENARIO).m_enabled);
    dir.Write("game/SAVE/game1.xsav", "bytes of the save");
    theGame.Reset();
    theGame.saveType = kSaveSav;
    theGame.version = 27;
    theGame.kind = 2;
    theGame.player[1].side = 1;
    theGame.CountPlayers();
    theGame.m_Rows = theGame.m_Cols = 4;
    theGame.loaded = 1;
    theGame.path = game + "SAVE/game1.xsav";
    theGame.unitCount = 3;
    for (int i = 1; i <= 3; ++i) {
        CUnit& u = theGame.units[i];
        u.Clear();
        u.unitNumber = static_cast<uint16_t>(i);
        u.eqpCode = static_cast<uint16_t>(10 + i);
        u.flagsB = kUnitB_Valid;
        u.deploy = i == 2 ? kDeployKilled : kDeployDeployed;
    }
    ASSERT_TRUE(frame->RouteUpdate(ID_EXPORT_AS_SCENARIO).m_enabled);

    ui.pickAnswers = {game + "SCENARIO/won.sav"};
    ui.boxAnswers = {IDNO}; // do not load it now
    frame->RouteCommand(ID_EXPORT_AS_SCENARIO);
    ASSERT_FALSE(ui.filePicks.empty());
    EXPECT_EQ(std::string(ui.filePicks.back().path), std::string(game + "SCENARIO/game1.xscn"));
    const CString written = game + "SCENARIO/won.xscn";
    ASSERT_TRUE(plat::FileExists(written));
    auto back = std::make_unique<CGame>();
    ASSERT_TRUE(back->ReadXscnFile(written, FALSE));
    EXPECT_EQ(back->unitCount, 2);
    EXPECT_EQ(theGame.unitCount, 3);
    EXPECT_EQ(theGame.units[2].deploy, kDeployKilled);
    EXPECT_EQ(std::string(theGame.path), std::string(game + "SAVE/game1.xsav"));
    EXPECT_EQ(tktest::ReadFileBytes(game + "SAVE/game1.xsav"), "bytes of the save");
}

// "Check Unit e-codes" over a folder of saved games: this program's own (.xsav, fixed and
// written back), the older game's (.sav, never rewritten) and a file that is no saved game,
// against the folder's equipment file of five items borrowed for the command. The own saves
// name a map picture this machine does not have: the check asks nothing, opens no picker, and
// changes nothing of a save but the show codes it fixes.
TEST_F(DocToolCommands, CheckUnitECodesLogsEverySavedGameOfTheFolder)
{
    theSettings.LogFolder = dir.Path() + "/logs/";
    theSettings.OptionsLow |= kOptExternalEditor; // the log goes to the desktop's editor
    ASSERT_TRUE(theFileEQP.SetSize(5));
    ASSERT_TRUE(theFileEQP.Save(game + "EQUIP.xeqp"));
    theFileEQP.FreeEqps();
    theFileEQP.path.Empty();

    // Own saved game: unit 1 sound, unit 2 a main code past the items but showing its
    // transport, unit 3 (player 2) a carrier past the items and a show code none of its codes.
    theGame.Reset();
    theGame.saveType = kSaveSav;
    theGame.version = 27;
    theGame.kind = 2;
    theGame.player[1].side = 1;
    theGame.CountPlayers();
    theGame.m_Rows = theGame.m_Cols = 4;
    theGame.SetPictureName("pic77");
    theGame.loaded = 1;
    theGame.unitCount = 3;
    const struct {
        uint8_t player;
        uint16_t eqp, transport, carrier, show;
    } units[3] = {{0, 1, 0, 0, 1}, {0, 7, 2, 0, 2}, {1, 3, 0, 9, 4}};
    for (int i = 1; i <= 3; ++i) {
        CUnit& u = theGame.units[i];
        u.Clear();
        u.unitNumber = static_cast<uint16_t>(i);
        u.player = units[i - 1].player;
        u.eqpCode = units[i - 1].eqp;
        u.transportCode = units[i - 1].transport;
        u.carrierCode = units[i - 1].carrier;
        u.appearanceCode = units[i - 1].show;
        u.flagsB = kUnitB_Valid;
        u.deploy = kDeployDeployed;
    }
    dir.Write("game/SAVE/.keep", "");
    ASSERT_TRUE(theGame.SaveGameFile(game + "SAVE/b.xsav"));
    // A second own save that needs no fix.
    theGame.units[3].appearanceCode = 3;
    theGame.units[3].carrierCode = 0;
    ASSERT_TRUE(theGame.SaveGameFile(game + "SAVE/d.xsav"));
    theGame.Reset();
    std::filesystem::remove_all((game + "SAVE/edited").GetString());
    const std::string ownBefore = tktest::ReadFileBytes(game + "SAVE/b.xsav");
    const std::string soundBefore = tktest::ReadFileBytes(game + "SAVE/d.xsav");
    theSettings.Options2 &= ~kOpt2SkipOKs; // a "saved" box would show
    ui.boxes.clear();
    ui.filePicks.clear();
    // The older game's: its second unit has code 6 (its reader sets show codes right itself).
    auto older = tktest::pg2::ThreeUnits();
    older[1].eqp = 6;
    const std::string sav = tktest::pg2::AsString(tktest::pg2::SavBytes(older, 2, 0, false));
    dir.Write("game/SAVE/a.sav", sav);
    dir.Write("game/SAVE/c.xsav", "not a saved game");
    plat::ForgetFolderListings();

    g_folder = game + "SAVE/";
    ASSERT_TRUE(frame->RouteUpdate(ID_CHECK_UNIT_ECODES).m_enabled);
    frame->RouteCommand(ID_CHECK_UNIT_ECODES);

    const CString log = theSettings.LogFolder + "ECodes_checking.log";
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(std::string(ui.opened[0]), std::string(log));
    const std::string g(game.GetString());
    const std::string s = g + "SAVE/";
    EXPECT_EQ(tktest::ReadFileBytes(log),
              "Checking units e-codes for savegames in folder " + s + "\r\n" + //
                  "Using EFile: " + g + "EQUIP.xeqp\r\n" +                     //
                  "Checking: " + s + "a.sav\r\n" +                             //
                  "Unit P:1-1 has a wrong Main Code = 6 (out of range : max is 4)\r\n" +
                  "All units checked OK\r\n" +      //
                  "Checking: " + s + "b.xsav\r\n" + //
                  "Unit P:1-2 has a wrong Main Code = 7 (out of range : max is 4)\r\n" +
                  "Unit P:2-1 has a wrong Appear Code = 9 (out of range : max is 4)\r\n" +
                  "Unit P:2-1 had a wrong Show Code = 4 * Changed to 3 (Main Code)\r\n" +
                  "Cannot open: " + s + "c.xsav\r\n" + //
                  "Checking: " + s + "d.xsav\r\n" +    //
                  "Unit P:1-2 has a wrong Main Code = 7 (out of range : max is 4)\r\n" +
                  "All units checked OK\r\n");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.filePicks.empty());
    // The older game's save and the sound own save are untouched; the other own save differs
    // only in the show code of its third unit (two bytes), its picture name kept.
    // Player numbers are as stored: the older save's as written, the own one's as renumbered.
    EXPECT_EQ(tktest::ReadFileBytes(game + "SAVE/a.sav"), sav);
    EXPECT_EQ(tktest::ReadFileBytes(game + "SAVE/d.xsav"), soundBefore);
    const std::string ownAfter = tktest::ReadFileBytes(game + "SAVE/b.xsav");
    ASSERT_EQ(ownAfter.size(), ownBefore.size());
    std::vector<size_t> changed;
    for (size_t i = 0; i < ownAfter.size(); ++i)
        if (ownAfter[i] != ownBefore[i])
            changed.push_back(i);
    ASSERT_EQ(changed.size(), 1u); // 4 -> 3: the low byte alone
    EXPECT_EQ(ownAfter[changed[0]], '\x03');
    EXPECT_EQ(ownBefore[changed[0]], '\x04');
    EXPECT_NE(ownAfter.find("pic77"), std::string::npos);
    EXPECT_FALSE(plat::FolderExists(game + "SAVE/edited"));
    FileGAM back;
    CUnitsInUseScope inUse(&back);
    ASSERT_EQ(back.LoadXsav(game + "SAVE/b.xsav", TRUE), 0);
    ASSERT_EQ(back.unitCount, 3);
    EXPECT_EQ(back.units[3].appearanceCode, 3);
    EXPECT_EQ(back.units[2].appearanceCode, 2);
    // The borrowed equipment file is given back.
    EXPECT_TRUE(theFileEQP.IsEmpty());
    EXPECT_TRUE(theFileEQP.path.IsEmpty());

    // A second run finds the own save sound now.
    ui.opened.clear();
    frame->RouteCommand(ID_CHECK_UNIT_ECODES);
    EXPECT_NE(tktest::ReadFileBytes(log).find(
                  "Checking: " + s + "b.xsav\r\n" +
                  "Unit P:1-2 has a wrong Main Code = 7 (out of range : max is 4)\r\n" +
                  "Unit P:2-1 has a wrong Appear Code = 9 (out of range : max is 4)\r\n" +
                  "All units checked OK\r\nCannot open"),
              std::string::npos);
}

// "Global replace of units equipment in scenarios found in a folder." rewrites scenario files
// on disk: a loaded scenario is closed first, after its questions, so that the tool never runs
// under a scenario whose views and next save still hold the codes it had.
TEST_F(DocToolCommands, FolderCodeReplacementClosesTheLoadedScenarioFirst)
{
    int runs = 0;
    int loadedAtRun = -1;
    struct SKeepService {
        std::function<void()> previous = FrameServices().globalCodesInFolder;
        ~SKeepService() { FrameServices().globalCodesInFolder = previous; }
    } keep;
    FrameServices().globalCodesInFolder = [&] {
        ++runs;
        loadedAtRun = theGame.loaded;
    };
    // The pairs are made of the items of the equipment file: the command needs one.
    ASSERT_TRUE(theFileEQP.SetSize(2));
    struct SFreeEqps {
        ~SFreeEqps() { theFileEQP.FreeEqps(); }
    } freeEqps;
    ASSERT_TRUE(frame->RouteUpdate(ID_GLOBAL_CODES_FOLDER).m_enabled);
    const CString path = game + "SCENARIO/open.xscn";
    auto load = [&] {
        theGame.Reset();
        theGame.saveType = kSaveScenario;
        theGame.version = 27;
        theGame.m_Rows = theGame.m_Cols = 4;
        theGame.loaded = 1;
        theGame.path = path;
        theGame.FileZrv::SetModified(1);
    };
    struct SCase {
        std::deque<int> answers;
        int runs;
        bool stillLoaded;
        size_t boxes;
    };
    const SCase cases[] = {
        {{IDNO}, 0, true, 1},             // no closing: the tool does not run
        {{IDYES, IDCANCEL}, 0, true, 2},  // Cancel at the save question
        {{IDYES, IDNO}, 1, false, 2},     // closed without saving, then the tool
    };
    for (const SCase& c : cases) {
        load();
        runs = 0;
        loadedAtRun = -1;
        ui.boxes.clear();
        ui.boxAnswers = c.answers;
        frame->RouteCommand(ID_GLOBAL_CODES_FOLDER);
        Pump();
        EXPECT_EQ(runs, c.runs) << c.answers.size();
        EXPECT_EQ(theGame.loaded != 0, c.stillLoaded);
        ASSERT_EQ(ui.boxes.size(), c.boxes);
        EXPECT_NE(std::string(ui.boxes[0].text).find("Must close current scenario loaded"), std::string::npos);
        if (c.runs)
            EXPECT_EQ(loadedAtRun, 0) << "the tool ran with the scenario still loaded";
        else
            EXPECT_TRUE(theGame.modified) << "a declined close keeps the edits";
    }
    EXPECT_FALSE(plat::FileExists(path)) << "No at the save question writes nothing";

    // Nothing loaded: no question.
    theGame.Reset();
    runs = 0;
    ui.boxes.clear();
    frame->RouteCommand(ID_GLOBAL_CODES_FOLDER);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(ui.boxes.empty());
}
