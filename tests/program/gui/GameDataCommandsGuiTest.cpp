// Commands on the loaded game's data in the program's frame, with the services and editors its
// start-up installs: "Reload SCENARIO Data" of a campaign saved game, and a scenario of the
// older game shown in every view without a change of the user's.
#include "tests/scenario/SideFilesFixture.h"
#include "tests/support/Pg2Fixtures.h"
#include "tests/support/gui/FrameFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/ViewKinds.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "core/CSet.h"
#include "data/FileCAM.h"
#include "data/FileGAM.h"
#include "scenario/ui/CScenSummaryView.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <cstring>
#include <memory>

namespace {

namespace pg2 = tktest::pg2;

using tktest::Pump;

// A view may open a modal dialog on its first show: it is answered with Cancel at once.
class CancelEveryModal : public wxModalDialogHook {
public:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

class GameDataCommands : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallProgramServices();
        theSettings.Options2 |= kOpt2SkipOKs;
        OpenFrame();
        // The open's log of units that do not match the (absent) equipment file would show in
        // a modal window: every modal is answered at once.
        cancel.Register();
    }
    void TearDown() override
    {
        cancel.Unregister();
        FrameTest::TearDown();
    }
    bool Enabled(UINT id) { return frame->RouteUpdate(id).m_enabled != FALSE; }

    CancelEveryModal cancel;
};

} // namespace

// A campaign saved game whose scenario was edited since: the command asks for the scenario file
// (there is no .scn beside the campaign), takes its scenario part, marks the game and refills
// the views. Without a game, or with a saved game of the other kind, it stays disabled.
TEST_F(GameDataCommands, ReloadScenarioDataTakesTheEditedScenarioIntoTheSavedGame)
{
    const CString scenario = WriteSmallScenario("overlord.xscn");
    FileCAM campaign;
    campaign.scenarioCount = 1;
    std::strcpy(campaign.scenario[0].name, "overlord");
    ASSERT_TRUE(campaign.Save(ScenarioFile("camp.xcam"), TRUE));
    dir.Write("SAVE/.keep", "");

    // The campaign's saved game of the scenario as it was (June 1944).
    ASSERT_TRUE(doc->OpenFile(scenario));
    theGame.campaign = 1; // the status block then holds the campaign's name and dossier
    std::strcpy(theGame.campaignName, "camp");
    theGame.campaignIndex = 0;
    theGame.saveType = kSaveCsv;
    theGame.kind = 1;
    const CString save = dir / "SAVE/war.xcsv";
    ASSERT_TRUE(theGame.SaveXsav(save));
    dir.Write("SAVE/other.xsav", tktest::ReadFileBytes(save));
    // The scenario is edited afterwards: it now starts in 1941.
    ASSERT_TRUE(doc->OpenFile(scenario));
    theGame.startYear = 41;
    ASSERT_TRUE(theGame.SaveXscn(scenario, FALSE));
    theGame.Reset();
    frame->ClearGameViews();
    Pump();
    EXPECT_FALSE(Enabled(ID_RELOAD_SCEN_DATA));

    ASSERT_TRUE(doc->OpenFile(save));
    Pump();
    ASSERT_EQ(theGame.startYear, 44);
    ASSERT_FALSE(doc->IsModified());
    ASSERT_TRUE(Enabled(ID_RELOAD_SCEN_DATA));
    ASSERT_EQ(theViewKind, kViewScenario);
    auto* view = dynamic_cast<CScenSummaryView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Data().year, 44 + theSettings.BaseYear);

    ui.filePicks.clear();
    ui.pickAnswers = {scenario};
    frame->RouteCommand(ID_RELOAD_SCEN_DATA);
    Pump();
    ASSERT_EQ(ui.filePicks.size(), 1u); // the scenario file's question
    EXPECT_EQ(theGame.startYear, 41);
    EXPECT_EQ(theGame.unitCount, 1); // the saved game's units stay
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view->Data().year, 41 + theSettings.BaseYear);

    // A saved game of the .xsav kind has no campaign to reload from.
    ui.boxAnswers = {IDNO}; // not saved
    ASSERT_TRUE(doc->OpenFile(dir / "SAVE/other.xsav"));
    EXPECT_FALSE(Enabled(ID_RELOAD_SCEN_DATA));
}

// An older game's scenario whose default strengths are 0 (the game's 10): opened and shown in
// every view, it is not modified, and exit asks nothing.
TEST_F(GameDataCommands, OlderScenarioShownInEveryViewStaysUnmodified)
{
    pg2::Bytes bytes = pg2::ScnBytes(pg2::ThreeUnits());
    for (size_t p = 0; p < 4; ++p)
        bytes[11251 + 40 + p] = 0;
    WriteScenarioFile("old.scn", pg2::AsString(bytes));
    ASSERT_TRUE(doc->OpenFile(ScenarioFile("old.scn")));
    Pump();
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(theGame.player[p].defaultStrength, 10) << p;
    for (int kind : {kViewScenario, kViewUnits, kViewMapSettings, kViewEquipment, kViewCampaign, kViewCheckFiles,
                     kViewMapEditor, kViewScenario}) {
        frame->SwitchView(kind);
        Pump();
        EXPECT_FALSE(doc->IsModified()) << "after view " << kind;
        EXPECT_EQ(theGame.modified, 0) << "after view " << kind;
    }
    ui.boxes.clear();
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(ui.boxes.empty());
}
