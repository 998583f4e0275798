// The Campaign menu's reports in the program's frame with its own services and editors: the
// detailed report and the table of scenarios of the loaded campaign, disabled without one.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "data/FileCAM.h"

#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <cstring>
#include <memory>

namespace {

void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

// The log viewer a campaign's open may show is closed at once.
class CancelEveryModal : public wxModalDialogHook {
public:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

class CampaignReportsMenu : public SideFilesTest {
protected:
    void SetUp() override
    {
        SideFilesTest::SetUp();
        CApp::InstallServices();
        InstallProgramEditors();
        saved = theSettings;
        theSettings.Options2 |= kOpt2SkipOKs;
        theSettings.GameFolder = theSettings.EFileFolder;
        ResetCampaign();
        WriteSmallScenario("alpha.xscn");
        dir.Write("Fronts.txt", "");

        theViewKind = 1;
        thePrevViewKind = 1;
        frame = CApp::CreateDocFrameView(doc);
        ASSERT_NE(frame, nullptr);
        frameRef = frame;
        wxTheApp->SetTopWindow(frame);
        frame->Show(true);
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
        ResetCampaign();
        theSettings = saved;
        SideFilesTest::TearDown();
    }
    static void ResetCampaign()
    {
        theCampaign.Reset();
        theCampaign.path.Empty();
        theCampaign.loaded = theCampaign.modified = 0;
    }

    std::unique_ptr<CAppDoc> doc;
    CMainFrame* frame = nullptr;
    wxWeakRef<wxWindow> frameRef;
    CSet saved;
};

} // namespace

TEST_F(CampaignReportsMenu, ReportAndScenarioTableOfTheLoadedCampaign)
{
    frame->SwitchView(2);
    Pump();
    ASSERT_EQ(theViewKind, 2);
    EXPECT_FALSE(frame->RouteUpdate(ID_FULL_CAMPAIGN_REPORT).m_enabled);
    EXPECT_FALSE(frame->RouteUpdate(ID_SCENARIO_CSV_TABLE).m_enabled);

    FileCAM c;
    c.scenarioCount = 2;
    std::strcpy(c.introName, "intro");
    std::strcpy(c.scenario[0].name, "alpha");
    std::strcpy(c.scenario[1].name, "gone");
    const CString path = ScenarioFile("camp.xcam");
    ASSERT_TRUE(c.Save(path, TRUE));
    CancelEveryModal closer;
    closer.Register();
    ASSERT_TRUE(doc->OpenFile(path));
    Pump();
    ASSERT_EQ(theViewKind, 2);

    ASSERT_TRUE(frame->RouteUpdate(ID_FULL_CAMPAIGN_REPORT).m_enabled);
    frame->RouteCommand(ID_FULL_CAMPAIGN_REPORT);
    Pump();
    const std::string report = tktest::ReadFileBytes(dir / "logs/camp_REPORT.log");
    EXPECT_NE(report.find("#00 alpha *  "), std::string::npos) << report;
    EXPECT_NE(report.find("  Scen #1 [missing] gone.scn\r\n"), std::string::npos) << report;
    ASSERT_FALSE(ui.opened.empty());
    EXPECT_EQ(ui.opened.back(), dir / "logs/camp_REPORT.log");

    ASSERT_TRUE(frame->RouteUpdate(ID_SCENARIO_CSV_TABLE).m_enabled);
    frame->RouteCommand(ID_SCENARIO_CSV_TABLE);
    Pump();
    const std::string table = tktest::ReadFileBytes(dir / "HALVLOG/_camp_ScenTable.csv");
    EXPECT_EQ(table.rfind("Slot;ScenFile;ScenTitle;", 0), 0u) << table;
    EXPECT_NE(table.find("\r\n0;alpha.xscn;"), std::string::npos) << table;
    EXPECT_NE(table.find("\r\n1;gone; Not found\r\n"), std::string::npos) << table;
    EXPECT_EQ(ui.opened.back(), dir / "HALVLOG/_camp_ScenTable.csv");
    EXPECT_EQ(theCampaign.modified, 0);
}
