// The Campaign menu's dialogs over the campaign's scenario files, run through the program's own
// frame: global changes to the scenarios' data, equipment code remapping by a table, and the
// campaign-specific equipment file with Calculate and Convert.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "campaign/ui/CCamGlobalScn.h"
#include "campaign/ui/CCamReorder.h"
#include "campaign/ui/CCampExport.h"
#include "data/CScenFile.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "platform/base/FileSys.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <cstring>
#include <functional>
#include <memory>

using namespace tktest;

namespace {

using tktest::Pump;

// Walks the program's top-level windows and returns the first D that is in its modal loop, or
// null. A D that has ended its loop but is not yet destroyed is passed over, so two dialogs of one
// type shown in a row are not mixed up.
template <class D> D* OpenDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<D*>(w); d && d->IsModal())
            return d;
    return nullptr;
}

// The event goes straight to the button's handler, which wxWidgets does even for a disabled
// button. A click therefore proves nothing about whether OK was available, and the tests check
// IsEnabled separately. A missing button ends only this helper; the calling test runs on.
void Click(wxWindow* dlg, int id)
{
    wxWindow* b = dlg->FindWindow(id);
    ASSERT_NE(b, nullptr) << id;
    wxCommandEvent ev(wxEVT_BUTTON, id);
    ev.SetEventObject(b);
    b->GetEventHandler()->ProcessEvent(ev);
}

void Toggle(wxWindow* dlg, int id)
{
    auto* c = dynamic_cast<wxCheckBox*>(dlg->FindWindow(id));
    ASSERT_NE(c, nullptr) << id;
    // SetValue changes the box without sending an event, so the checkbox event is built and sent
    // by hand below, carrying the new state.
    c->SetValue(!c->GetValue());
    wxCommandEvent ev(wxEVT_CHECKBOX, id);
    ev.SetEventObject(c);
    ev.SetInt(c->GetValue());
    c->GetEventHandler()->ProcessEvent(ev);
}

// The dialog fits on the screen and no control is narrower than its text needs.
void CheckFits(wxWindow* dlg)
{
    const wxRect screen = wxDisplay(0u).GetClientArea();
    EXPECT_LE(dlg->GetSize().x, screen.width);
    EXPECT_LE(dlg->GetSize().y, screen.height);
    // A std::function, because the lambda has to call itself by name to go down through nested
    // panels.
    std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
        for (wxWindow* c : w->GetChildren()) {
            if (!c->IsShown() || c->IsTopLevel())
                continue;
            // Only controls without children are measured; a container is judged through what it
            // holds. Text fields are exempt, as their contents can scroll.
            if (!dynamic_cast<wxTextCtrl*>(c) && c->GetChildren().GetCount() == 0)
                EXPECT_GE(c->GetSize().x, c->GetBestSize().x) << c->GetLabel() << " is cut";
            walk(c);
        }
    };
    walk(dlg);
}

// Runs command id with handle called on the modal dialog it opens; FALSE when none opened.
template <class D> bool RunDialog(CMainFrame* frame, UINT id, std::function<void(D*)> handle)
{
    bool seen = false;
    // Queued before the command is routed, because a modal dialog holds RouteCommand until it
    // closes. The dialog's own event loop then runs this lambda while the dialog is up.
    wxTheApp->CallAfter([&] {
        D* dlg = OpenDialog<D>();
        seen = dlg != nullptr;
        if (dlg)
            handle(dlg);
        // If handle left the dialog open, it is cancelled here; otherwise RouteCommand would not
        // return and the test would hang.
        if (dlg && dlg->IsModal())
            dlg->EndModal(wxID_CANCEL);
    });
    frame->RouteCommand(id);
    // When the command opened no dialog, the lambda is still queued. It must run before this
    // function returns, since it refers to the locals seen and handle.
    Pump();
    return seen;
}

// The tests work on the program's global settings, equipment, game and campaign, so the campaign
// is emptied before and after each test and the equipment and game after it.
class CampaignScenarioToolsGui : public tktest::FrameTest<SideFilesTest> {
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
        // The frame goes first, so that no view is left showing data that the next lines free.
        CloseFrame();
        theFileEQP.FreeEqps();
        theFileEQP.OpenedAsDocument = 0;
        theGame.Reset();
        ResetCampaign();
        FrameTest::TearDown();
    }
    static void ResetCampaign()
    {
        theCampaign.Reset();
        theCampaign.path.Empty();
        // A modified mark left over could bring up the save question in the next test.
        theCampaign.loaded = theCampaign.modified = 0;
    }
};

} // namespace

TEST_F(CampaignScenarioToolsGui, CampaignMenuChangesRemapsAndExportsTheCampaignsScenarios)
{
    const CString alpha = WriteSmallScenario("alpha.xscn");
    ASSERT_TRUE(theFileEQP.SetSize(3));
    // Codes 0, 1 and 2: only code 1 is "Rifles" of class 1, the other two are "Panzer" of class 2.
    for (int i = 0; i < 3; ++i) {
        theFileEQP.GetEqpAt(i)->ECode = static_cast<uint16_t>(i);
        std::strcpy(theFileEQP.GetEqpAt(i)->Denomination, i == 1 ? "Rifles" : "Panzer");
        theFileEQP.GetEqpAt(i)->Class = static_cast<uint8_t>(i == 1 ? 1 : 2);
    }
    FileCAM c;
    c.scenarioCount = 2;
    std::strcpy(c.scenario[0].name, "alpha");
    std::strcpy(c.scenario[1].name, "pick.xsch");
    // The second slot is a choice, not a scenario, which is why the messages below count one
    // scenario for a campaign of two slots.
    c.scenario[1].options = kCamOptChoice;
    const CString campaign = ScenarioFile("camp.xcam");
    ASSERT_TRUE(c.Save(campaign, TRUE));

    ASSERT_NO_FATAL_FAILURE(CreateFrame());
    const UINT ids[] = {ID_CAMPAIGN_GLOBAL_SCN, ID_CAMPAIGN_UNITS_PLAYABLE, ID_CAMPAIGN_EQUIP_BY_TABLE,
                        ID_CAMPAIGN_EFILE};
    for (UINT id : ids)
        EXPECT_FALSE(frame->RouteUpdate(id).m_enabled) << id;
    ASSERT_TRUE(doc->OpenFile(campaign));
    Pump();
    ASSERT_EQ(theViewKind, 2);
    for (UINT id : ids)
        ASSERT_TRUE(frame->RouteUpdate(id).m_enabled) << id;

    // Global changes: the air missions range of every scenario.
    ASSERT_TRUE(RunDialog<CCamGlobalScn>(frame, ID_CAMPAIGN_GLOBAL_SCN, [](CCamGlobalScn* dlg) {
        CheckFits(dlg);
        EXPECT_FALSE(dlg->FindWindow(IDC_GS_SUBS_DLOF)->IsEnabled());
        Toggle(dlg, IDC_GS_NAVAL_RULES);
        EXPECT_TRUE(dlg->FindWindow(IDC_GS_SUBS_DLOF)->IsEnabled());
        // The second toggle puts the naval rules back, leaving the air range as the only change
        // made through this dialog.
        Toggle(dlg, IDC_GS_NAVAL_RULES);
        dynamic_cast<wxTextCtrl*>(dlg->FindWindow(IDC_GS_AIR_RANGE))->ChangeValue("4");
        Click(dlg, wxID_OK);
        EXPECT_FALSE(dlg->IsModal());
    }));
    EXPECT_EQ(ui.boxes.back().text,
              "  Done ...                             \n  Made changes to  1 scenario files   \n");
    {
        // Loaded afresh from disk, so the check covers what was written to the file.
        CScenFile s;
        ASSERT_TRUE(s.BatchLoad(alpha));
        EXPECT_EQ(s.planeMoveBonus, 4);
    }

    // Remapping by the table found in the equipment folder: the old file kept under the prefix.
    const std::string before = ReadScenarioFile("alpha.xscn");
    // One line of the table: old code 1 becomes 2. It must exist before the dialog opens, whose
    // status already reports it.
    dir.Write("conv.tbl", "1 2\n");
    ASSERT_TRUE(RunDialog<CCamReorder>(frame, ID_CAMPAIGN_EQUIP_BY_TABLE, [](CCamReorder* dlg) {
        CheckFits(dlg);
        EXPECT_TRUE(dlg->FindWindow(wxID_OK)->IsEnabled());
        EXPECT_EQ(dlg->Data().status, "TBL found");
        Click(dlg, wxID_OK);
        EXPECT_FALSE(dlg->IsModal());
    }));
    EXPECT_EQ(ui.boxes.back().text, "Changed 1 units in 1 scenarios\n");
    // The kept copy equals the bytes read after the global changes, so it holds the new air range
    // but the old equipment code.
    EXPECT_EQ(ReadScenarioFile("#_alpha.xscn"), before);
    {
        CScenFile s;
        ASSERT_TRUE(s.BatchLoad(alpha));
        EXPECT_EQ(s.GetUnit(1).eqpCode, 2);
    }
    // Log mode without the equipment file's log: OK stays disabled.
    ASSERT_TRUE(RunDialog<CCamReorder>(frame, ID_CAMPAIGN_UNITS_PLAYABLE, [](CCamReorder* dlg) {
        EXPECT_EQ(dlg->Data().status, "LOG not found");
        EXPECT_FALSE(dlg->FindWindow(wxID_OK)->IsEnabled());
    }));

    // The campaign-specific e-file: a changed box asks for a new Calculate before Convert.
    // The global changes marked the campaign changed: it is not saved here.
    ui.boxAnswers.push_back(IDNO);
    ASSERT_TRUE(RunDialog<CCampExport>(frame, ID_CAMPAIGN_EFILE, [](CCampExport* dlg) {
        CheckFits(dlg);
        EXPECT_FALSE(dlg->FindWindow(wxID_OK)->IsEnabled());
        Click(dlg, IDC_CE_CALCULATE);
        EXPECT_TRUE(dlg->FindWindow(wxID_OK)->IsEnabled());
        EXPECT_EQ(dlg->Data().itemLines.size(), 1u);
        Toggle(dlg, 1653); // "Fighter"
        EXPECT_FALSE(dlg->FindWindow(wxID_OK)->IsEnabled());
        Click(dlg, IDC_CE_CALCULATE);
        // Loading the new file shows its load log: closed when it comes.
        wxTheApp->CallAfter([dlg] {
            // This runs while the log is up, inside the OK click below. The export dialog is modal
            // too, so it is left out by the d != dlg test; ending it here would cancel the
            // conversion's own dialog.
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<wxDialog*>(w); d && d != dlg && d->IsModal())
                    d->EndModal(wxID_CANCEL);
        });
        Click(dlg, wxID_OK);
        EXPECT_FALSE(dlg->IsModal());
    }));
    EXPECT_NE(ui.boxes.back().text.Find(" Done!"), -1);
    EXPECT_TRUE(plat::FileExists(ScenarioFile("ex_alpha.xscn").GetString()));
    EXPECT_TRUE(plat::FileExists((dir / "EQUIP_camp.xeqp").GetString()));
    // After Convert the open campaign is the converted copy, with the ex_ prefix on its file and
    // on its scenario, and it counts as unmodified.
    EXPECT_EQ(theCampaign.path, ScenarioFile("ex_camp.xcam"));
    EXPECT_STREQ(theCampaign.scenario[0].name, "ex_alpha");
    EXPECT_EQ(theCampaign.modified, 0);
    {
        CScenFile s;
        ASSERT_TRUE(s.BatchLoad(ScenarioFile("ex_alpha.xscn")));
        // The remapping had given this unit code 2; in the converted scenario it has code 1, so
        // the units are renumbered along with the new equipment file.
        EXPECT_EQ(s.GetUnit(1).eqpCode, 1);
    }
}
