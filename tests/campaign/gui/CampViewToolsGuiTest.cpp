// The campaign view's slot tools through the program's own frame: the prestige report of the
// Campaign menu, the "T" buttons playing a slot's music and movie on the program's player,
// "Show Protos" converting an older .proto list and opening the prototype list, and "RenScen"
// renaming the slot's scenario.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "campaign/ui/CProtosWnd.h"
#include "core/MediaPlayback.h"
#include "core/ui/CWxMediaPlayer.h"
#include "core/ui/DShow.h"
#include "data/FileCAM.h"
#include "platform/base/FileSys.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/weakref.h>

#include <cstring>
#include <memory>

using namespace tktest;

namespace {

using tktest::Pump;

class CampViewToolsGui : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallProgramServices();
        theSettings.GameFolder = theSettings.EFileFolder;
        ResetCampaign();
    }
    void TearDown() override
    {
        CloseFrame();
        DShow::SetObserver(nullptr);
        CloseMciSound();
        ResetCampaign();
        FrameTest::TearDown();
    }
    static void ResetCampaign()
    {
        theCampaign.Reset();
        theCampaign.path.Empty();
        theCampaign.loaded = theCampaign.modified = 0;
    }
    // A click on one of the view's buttons, as the button sends it.
    static void Click(wxWindow* frame, int id)
    {
        auto* b = dynamic_cast<wxButton*>(frame->FindWindow(id));
        ASSERT_NE(b, nullptr) << id;
        ASSERT_TRUE(b->IsEnabled()) << id;
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
        Pump();
    }
};

} // namespace

TEST_F(CampViewToolsGui, PrestigeReportPreviewsProtosAndRenameFromTheCampaignView)
{
    WriteSmallScenario("alpha.xscn");
    WriteSmallScenario("beta.xscn");
    dir.Write("SCENARIO/alpha.proto", "3\n");
    dir.Write("SOUND/march.mus", MusSamples(200));
    ASSERT_TRUE(ConvertMusToWav(dir / "SOUND/march.mus", dir / "SOUND/march.wav", TRUE));
    dir.Write("SMACK/dawn.avi", MakeAvi(64, 48, 2, 100));
    FileCAM c;
    c.scenarioCount = 2;
    std::strcpy(c.scenario[0].name, "alpha");
    std::strcpy(c.scenario[0].music, "march");
    std::strcpy(c.scenario[0].video, "dawn");
    c.scenario[0].branch[0].next = 1;
    std::strcpy(c.scenario[1].name, "beta");
    c.scenario[1].branch[0].next = 254;
    const CString campaign = ScenarioFile("camp.xcam");
    ASSERT_TRUE(c.Save(campaign, TRUE));

    ASSERT_NO_FATAL_FAILURE(CreateFrame());
    for (UINT id : {ID_CAMPAIGN_PRESTIGE_REPORT, ID_CAMPAIGN_SHOW_PROTOS})
        EXPECT_FALSE(frame->RouteUpdate(id).m_enabled) << id;
    ASSERT_TRUE(doc->OpenFile(campaign));
    Pump();
    ASSERT_EQ(theViewKind, 2);

    // The prestige report: written where the user says and shown.
    ASSERT_TRUE(frame->RouteUpdate(ID_CAMPAIGN_PRESTIGE_REPORT).m_enabled);
    const CString report = dir / "logs/camp_prestige.txt";
    ui.pickAnswers.push_back(report);
    frame->RouteCommand(ID_CAMPAIGN_PRESTIGE_REPORT);
    Pump();
    const std::string text = ReadFileBytes(report.GetString());
    EXPECT_NE(text.find("Scen #0                alpha *  Overlord  ( 6 Jun 1944)\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Turn prestige.........: 0         0         0         0         \r\n"),
              std::string::npos);
    ASSERT_FALSE(ui.opened.empty());
    EXPECT_EQ(ui.opened.back(), report);

    // The slot's music plays on the program's player; its movie plays to its end.
    CWxMediaPlayer* player = GetWxMediaPlayer();
    ASSERT_NE(player, nullptr);
    const size_t sounds = player->History().size();
    Click(frame, 1479);
    ASSERT_EQ(player->History().size(), sounds + 1);
    EXPECT_NE(player->History().back().path.Find("march.wav"), -1);
    EXPECT_GT(player->History().back().length, 0);
    CloseMciSound();
    DShow::EEnd end = DShow::EEnd::None;
    DShow::SetObserver([&](DShow& p, DShow::EStep step) {
        if (step == DShow::EStep::Ended)
            end = p.m_end;
    });
    Click(frame, 1884);
    EXPECT_EQ(end, DShow::EEnd::Completion);

    // "Show Protos" on the first slot converts its .proto into beta's .xproto and lists nothing.
    ASSERT_TRUE(frame->RouteUpdate(ID_CAMPAIGN_SHOW_PROTOS).m_enabled);
    const size_t boxes = ui.boxes.size();
    Click(frame, 1862);
    EXPECT_EQ(ReadScenarioFile("beta.xproto"), "3\n");
    EXPECT_EQ(ReadScenarioFile("alpha.proto.back"), "3\n");
    EXPECT_GE(ui.boxes.size(), boxes + 1); // what was kept and moved aside is told
    // On the second slot the prototype list opens, and "Custom Protos" is offered afterwards.
    auto* list = dynamic_cast<wxListBox*>(frame->FindWindow(1376));
    ASSERT_NE(list, nullptr);
    list->SetSelection(1);
    wxCommandEvent pick(wxEVT_LISTBOX, 1376);
    pick.SetInt(1);
    pick.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(pick);
    Pump();
    bool listed = false;
    wxTheApp->CallAfter([&] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<CProtosWnd*>(w); d && d->IsModal()) {
                listed = d->Data().mode == 1 && d->Data().caption2.Find("(beta.xscn)") != -1;
                d->EndModal(wxID_CANCEL);
            }
    });
    frame->RouteCommand(ID_CAMPAIGN_SHOW_PROTOS);
    Pump();
    EXPECT_TRUE(listed);
    wxWindow* custom = frame->FindWindow(1924);
    ASSERT_NE(custom, nullptr);
    EXPECT_TRUE(custom->IsShown());

    // "RenScen": the second slot's scenario takes the new name and the list shows it.
    ui.promptAnswers.push_back("gamma");
    ui.boxAnswers = {IDYES, IDOK, IDYES};
    Click(frame, 3099);
    EXPECT_TRUE(plat::FileExists(ScenarioFile("gamma.xscn").GetString()));
    EXPECT_FALSE(plat::FileExists(ScenarioFile("beta.xscn").GetString()));
    EXPECT_EQ(list->GetString(1), "01  gamma.xscn");
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_TRUE(theCampaign.modified);
}
