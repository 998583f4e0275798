// The Campaign menu's reports in the program's frame with its own services and editors: the
// detailed report, the table of scenarios, the flow report and the scenario options report of
// the loaded campaign, disabled without one.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "data/FileCAM.h"
#include "platform/ui/WxText.h"
#include "scenario/ui/DlgReportScnOptionsWnd.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using tktest::Pump;

// The log viewer a campaign's open may show is closed at once.
class CancelEveryModal : public wxModalDialogHook {
public:
    // Any result other than wxID_NONE makes ShowModal return it at once, without the dialog being
    // shown.
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

// Sends the button event straight to the control, so the handler has run when this returns. An
// unknown id is recorded as a failure instead of being dereferenced, but the assertion leaves only
// this function; the caller goes on.
void Press(wxWindow* dlg, int id)
{
    wxWindow* w = dlg->FindWindow(id);
    ASSERT_NE(w, nullptr) << id;
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

// Returns the first modal top-level window of type D, or null. It has to be called from inside the
// dialog's event loop, as the queued function of the options report does.
template <class D> D* OpenDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<D*>(w); d && d->IsModal())
            return d;
    return nullptr;
}

// The labels of the items of the menu bar's menu titled title.
std::vector<wxString> MenuLabels(wxMenuBar* bar, const wxString& title)
{
    std::vector<wxString> out;
    const int at = bar->FindMenu(title);
    // A missing menu gives an empty list, so the caller reports it as missing labels.
    if (at == wxNOT_FOUND)
        return out;
    // GetItemLabel returns the full label, with any mnemonic and accelerator, so expected texts
    // must match exactly, down to a trailing space.
    for (wxMenuItem* item : bar->GetMenu(static_cast<size_t>(at))->GetMenuItems())
        out.push_back(item->GetItemLabel());
    return out;
}

// Gives each test a frame, one real scenario, alpha.xscn, and no loaded campaign. theCampaign is
// global and outlives the frame, so it is cleared both before and after a test.
class CampaignReportsMenu : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallProgramServices();
        theSettings.Options2 |= kOpt2SkipOKs;
        theSettings.GameFolder = theSettings.EFileFolder;
        ResetCampaign();
        WriteSmallScenario("alpha.xscn");
        dir.Write("Fronts.txt", "");

        OpenFrame();
    }
    void TearDown() override
    {
        // The frame goes first, so that no view is left on the campaign when it is cleared.
        CloseFrame();
        ResetCampaign();
        FrameTest::TearDown();
    }
    static void ResetCampaign()
    {
        theCampaign.Reset();
        theCampaign.path.Empty();
        theCampaign.loaded = theCampaign.modified = 0;
    }

    // The small campaign of a scenario and a slot without file, opened in the campaign view.
    void OpenCampaign()
    {
        FileCAM c;
        c.scenarioCount = 2;
        std::strcpy(c.introName, "intro");
        std::strcpy(c.scenario[0].name, "alpha");
        std::strcpy(c.scenario[1].name, "gone");
        const CString path = ScenarioFile("camp.xcam");
        ASSERT_TRUE(c.Save(path, TRUE));
        // The hook ends with this function, since its destructor unregisters it. That matters to
        // the caller: were it still registered, the options report's dialog would be cancelled
        // before it could be shown.
        CancelEveryModal closer;
        closer.Register();
        ASSERT_TRUE(doc->OpenFile(path));
        Pump();
        // View 2 is the campaign view, which opening a campaign has to bring up by itself.
        ASSERT_EQ(theViewKind, 2);
    }
};

} // namespace

TEST_F(CampaignReportsMenu, ReportAndScenarioTableOfTheLoadedCampaign)
{
    // The campaign view is shown while nothing is loaded, so the disabled commands below are due
    // to the missing campaign and not to another view.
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
    // Stays registered to the end of the test, so a modal dialog raised by the reports would be
    // cancelled as well.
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
    // Slot 1 names a scenario that was never written; the report must list it as missing rather
    // than stop or leave it out.
    EXPECT_NE(report.find("  Scen #1 [missing] gone.scn\r\n"), std::string::npos) << report;
    // Asserted before back() is called, which is undefined on an empty vector.
    ASSERT_FALSE(ui.opened.empty());
    EXPECT_EQ(ui.opened.back(), dir / "logs/camp_REPORT.log");

    ASSERT_TRUE(frame->RouteUpdate(ID_SCENARIO_CSV_TABLE).m_enabled);
    frame->RouteCommand(ID_SCENARIO_CSV_TABLE);
    Pump();
    const std::string table = tktest::ReadFileBytes(dir / "HALVLOG/_camp_ScenTable.csv");
    // rfind with position 0 can match only at the start, so this checks that the table begins with
    // its heading.
    EXPECT_EQ(table.rfind("Slot;ScenFile;ScenTitle;", 0), 0u) << table;
    // The leading \r\n ties the match to the start of a line, so the 0 is the slot number and not
    // the end of another field.
    EXPECT_NE(table.find("\r\n0;alpha.xscn;"), std::string::npos) << table;
    EXPECT_NE(table.find("\r\n1;gone; Not found\r\n"), std::string::npos) << table;
    EXPECT_EQ(ui.opened.back(), dir / "HALVLOG/_camp_ScenTable.csv");
    // Making reports must not mark the campaign as changed.
    EXPECT_EQ(theCampaign.modified, 0);
}

TEST_F(CampaignReportsMenu, FlowAndOptionsReportsOfTheLoadedCampaign)
{
    const std::vector<wxString> items = MenuLabels(frame->GetMenuBar(), "Campaign");
    for (const char* label :
         {"Campaign report (Scenarios, Maps and Dates)", "Report options used by campaign's scenarios "})
        EXPECT_NE(std::find(items.begin(), items.end(), wxString(label)), items.end()) << label;

    frame->SwitchView(2);
    Pump();
    ASSERT_EQ(theViewKind, 2);
    // Without a campaign the view's own handlers disable both, the folder report of the same id
    // included.
    EXPECT_FALSE(frame->RouteUpdate(ID_CAMPAIGN_FLOW_REPORT).m_enabled);
    EXPECT_FALSE(frame->RouteUpdate(ID_CAMPAIGN_OPTIONS_REPORT).m_enabled);
    OpenCampaign();

    ASSERT_TRUE(frame->RouteUpdate(ID_CAMPAIGN_FLOW_REPORT).m_enabled);
    const CString flow = dir / "logs/camp_flow.csv";
    // This report asks where to save, so the answer is queued before the command runs; the later
    // checks read the file from that path.
    ui.pickAnswers.push_back(flow);
    frame->RouteCommand(ID_CAMPAIGN_FLOW_REPORT);
    Pump();
    const std::string csv = tktest::ReadFileBytes(flow);
    EXPECT_EQ(csv.rfind("Campaign: camp * \r\n#;File;Scenario;Date;", 0), 0u) << csv;
    // Title and date come from the scenario file, not from the campaign, which was saved with
    // names only. The day is padded to two places: "Jun  6".
    EXPECT_NE(csv.find("\r\n 0;alpha.xscn;Overlord;Jun  6, 1944;"), std::string::npos) << csv;
    ASSERT_FALSE(ui.opened.empty());
    EXPECT_EQ(ui.opened.back(), flow);

    // The options report opens on the campaign: its folder choice is not offered.
    ASSERT_TRUE(frame->RouteUpdate(ID_CAMPAIGN_OPTIONS_REPORT).m_enabled);
    bool seen = false;
    // Queued before the command, because RouteCommand is held up by the modal dialog until this
    // function has pressed OK.
    wxTheApp->CallAfter([&] {
        auto* d = OpenDialog<DlgReportScnOptionsWnd>();
        seen = d != nullptr;
        if (!d)
            return;
        EXPECT_EQ(d->FindWindow(DlgReportScnOptionsWnd::IDC_FOLDER_LABEL)->GetLabel(), "Cam.");
        EXPECT_EQ(d->FindWindow(DlgReportScnOptionsWnd::IDC_FOLDER)->GetLabel(),
                  plat::ToWx(theCampaign.path));
        EXPECT_FALSE(d->FindWindow(DlgReportScnOptionsWnd::IDC_PICK_FOLDER)->IsEnabled());
        Press(d, DlgReportScnOptionsWnd::IDC_TICK_ALL);
        Press(d, IDOK);
        // If OK leaves the dialog open, it is ended here; otherwise RouteCommand would not return.
        if (d->IsModal())
            d->EndModal(wxID_CANCEL);
    });
    frame->RouteCommand(ID_CAMPAIGN_OPTIONS_REPORT);
    Pump();
    ASSERT_TRUE(seen);
    const CString out = dir / "logs/ScenOptionsUsed.csv";
    const std::string report = tktest::ReadFileBytes(out);
    EXPECT_EQ(report.rfind("*Scen ;", 0), 0u) << report;
    // The total counts slots, not files found: alpha and the missing gone make 2.
    EXPECT_NE(report.find(" / 2 scenarios in campaign"), std::string::npos) << report;
    EXPECT_EQ(ui.opened.back(), out);

    // In another view the same command is the folder report again.
    frame->SwitchView(1);
    Pump();
    // The campaign is still loaded, so it is the change of view alone that disables the flow
    // report.
    EXPECT_FALSE(frame->RouteUpdate(ID_CAMPAIGN_FLOW_REPORT).m_enabled);
    EXPECT_TRUE(frame->RouteUpdate(ID_REPORT_SCENARIO_OPTIONS).m_enabled);
    EXPECT_EQ(theCampaign.modified, 0);
}
