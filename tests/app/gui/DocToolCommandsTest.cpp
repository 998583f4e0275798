// Tool commands of the frame on the e-file folder and the loaded game: the e-file folder dialog
// with its tree, information and campaigns; the campaigns report of a folder; saving the
// settings; a saved game exported as a new scenario without its killed units.
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FolderSelect.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/DlgEFolder.h"
#include "core/CAppState.h"
#include "core/CSet.h"
#include "data/CGame.h"
#include "data/FileGAM.h"
#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <filesystem>
#include <memory>

namespace {

void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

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

class DocToolCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = theSettings;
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
        theViewKind = 1;
        thePrevViewKind = 1;
        frame = CApp::CreateDocFrameView(doc);
        ASSERT_NE(frame, nullptr);
        frameRef = frame;
        wxTheApp->SetTopWindow(frame);
        Pump();
    }
    void TearDown() override
    {
        if (frameRef) {
            frame->Destroy();
            Pump();
        }
        wxTheApp->SetTopWindow(nullptr);
        doc.reset();
        theGame.Reset();
        InstallFolderPicker(prevPicker);
        plat::SetProfileStorePath(nullptr);
        theSettings = saved;
    }

    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
    CSet saved;
    FolderPickerFn prevPicker = nullptr;
    CString game;
    std::unique_ptr<CAppDoc> doc;
    CMainFrame* frame = nullptr;
    wxWeakRef<wxWindow> frameRef;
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
