// The Campaign menu's fuel, ammunition and leader resets, run through the program's own frame
// on the scenario files of a campaign opened in the campaign view.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "data/CScenFile.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "tests/support/FakeBatchWriter.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/weakref.h>

#include <cstring>
#include <memory>

using namespace tktest;

namespace {

using tktest::Pump;

class CampaignResetsGui : public tktest::FrameTest<SideFilesTest> {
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
        theFileEQP.FreeEqps();
        ResetCampaign();
        FrameTest::TearDown();
    }
    static void ResetCampaign()
    {
        theCampaign.Reset();
        theCampaign.path.Empty();
        theCampaign.loaded = theCampaign.modified = 0;
    }
};

} // namespace

TEST_F(CampaignResetsGui, CampaignViewShowsTipsAndResetsFuelAmmoAndLeadersInTheScenarioFiles)
{
    // The small scenario's one unit uses item 1 and stands on no deploy hex; it is given an
    // auxiliary first-player unit with leader 2.
    const CString alpha = WriteSmallScenario("alpha.xscn");
    {
        CScenFile s;
        ASSERT_TRUE(s.BatchLoad(alpha));
        CUnit& u = s.GetUnit(1);
        u.fuel = 1;
        u.ammo = 1;
        u.player = 0;
        u.leader = 2;
        u.flagsA |= kUnitA_Aux;
        tktest::FakeBatchWriter writer({alpha});
        ASSERT_TRUE(s.BatchSave(writer, alpha));
    }
    ASSERT_TRUE(theFileEQP.SetSize(2));
    theFileEQP.GetEqpAt(1)->Fuel = 60;
    theFileEQP.GetEqpAt(1)->Ammo = 9;
    FileCAM c;
    c.scenarioCount = 2;
    std::strcpy(c.scenario[0].name, "alpha");
    std::strcpy(c.scenario[1].name, "pick.xsch");
    c.scenario[1].options = kCamOptChoice;
    const CString campaign = ScenarioFile("camp.xcam");
    ASSERT_TRUE(c.Save(campaign, TRUE));

    ASSERT_NO_FATAL_FAILURE(CreateFrame());
    const UINT ids[] = {ID_CAMPAIGN_RESET_FUEL, ID_CAMPAIGN_RESET_AMMO, ID_CAMPAIGN_REMOVE_LEADERS};
    for (UINT id : ids)
        EXPECT_FALSE(frame->RouteUpdate(id).m_enabled) << id;
    ASSERT_TRUE(doc->OpenFile(campaign));
    Pump();
    ASSERT_EQ(theViewKind, 2);
    for (UINT id : ids)
        ASSERT_TRUE(frame->RouteUpdate(id).m_enabled) << id;
    // The view's controls carry their tips, line breaks as GTK draws them.
    wxWindow* file = frame->FindWindow(1398);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetToolTipText(), "Scenario file (REQUIRED)");
    wxWindow* aiCap = frame->FindWindow(1443);
    ASSERT_NE(aiCap, nullptr);
    EXPECT_EQ(aiCap->GetToolTipText(),
              "Cap of Prestigee the AI can carry to next scenario\n0 = no cap, thus AI can "
              "carry all remaining prestige to next scenario");

    const char* notices[] = {"1 scenarios changed by resetting fuel to efile defaults !\n",
                             "1 scenarios changed by resetting ammo to efile defaults !\n",
                             "1 scenarios changed because leaders were removed from all aux units !\n"};
    for (int i = 0; i < 3; ++i) {
        frame->RouteCommand(ids[i]);
        Pump();
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_EQ(ui.boxes.back().text, notices[i]);
    }
    EXPECT_TRUE(theCampaign.modified);
    CScenFile s;
    ASSERT_TRUE(s.BatchLoad(alpha));
    EXPECT_EQ(s.GetUnit(1).fuel, 60);
    EXPECT_EQ(s.GetUnit(1).ammo, 18);
    EXPECT_EQ(s.GetUnit(1).leader, 0);

    // An older prototype list of slot 0 moves to the list of its Brilliant Victory target (slot 0).
    WriteScenarioFile("alpha.proto", "5\n");
    ASSERT_TRUE(frame->RouteUpdate(ID_CAMPAIGN_CONVERT_PROTOS).m_enabled);
    frame->RouteCommand(ID_CAMPAIGN_CONVERT_PROTOS);
    Pump();
    EXPECT_EQ(ui.boxes.back().text, "  Done!  \n  1 .proto files converted  \n");
    EXPECT_EQ(ReadScenarioFile("alpha.xproto"), "5\n");
    EXPECT_EQ(ReadScenarioFile("alpha.proto.back"), "5\n");
}
