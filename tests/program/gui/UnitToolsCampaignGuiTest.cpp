// The unit editor's tools over the loaded campaign's scenarios, run from the Campaign menu of
// the program's frame with the services and editors of its start-up: equipment codes replaced
// in every scenario file of the campaign, each backed up first, and the unit checker's run over
// every scenario; and the units view's search by name.
#include "tests/scenario/SideFilesFixture.h"

#include "tests/support/FakeBatchWriter.h"
#include "tests/support/gui/WindowShots.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "data/CScenFile.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "platform/base/FileSys.h"
#include "tests/support/gui/FrameFixture.h"
#include "units/CUnitCheckerData.h"
#include "units/ui/CGlobalCodes.h"
#include "units/ui/CUnitChecker.h"
#include "units/ui/CUnitsFormView.h"
#include "campaign/CCampViewData.h"
#include "campaign/ui/CCampFormView.h"
#include "scenario/ui/CPrestigeWnd.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using tktest::Pump;

// Drives each modal dialog instead of showing it and answers with its result; the text viewer
// that shows a log is closed at once.
class DriveModal : public wxModalDialogHook {
public:
    std::function<int(wxDialog*)> drive;
    std::vector<wxString> titles;
    int Enter(wxDialog* dlg) override
    {
        titles.push_back(dlg->GetTitle());
        if (drive && (dynamic_cast<CGlobalCodes*>(dlg) || dynamic_cast<CUnitChecker*>(dlg)))
            return drive(dlg);
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

void Click(wxDialog* d, int id)
{
    wxWindow* w = d->FindWindow(id);
    ASSERT_NE(w, nullptr) << id;
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

// Runs what opens a modal dialog of class D and shows it; answer gets the dialog once it shows.
template <class D> bool RunAndAnswer(const std::function<void()>& open, const std::function<void(D*)>& answer)
{
    bool seen = false;
    wxTheApp->CallAfter([&] {
        D* dlg = nullptr;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<D*>(w); d && d->IsModal())
                dlg = d;
        seen = dlg != nullptr;
        if (!dlg)
            return;
        answer(dlg);
        if (dlg->IsModal())
            dlg->EndModal(wxID_CANCEL);
    });
    open();
    Pump();
    return seen;
}

// No two shown controls overlap and none is cut; the dialog as it shows is kept as a picture
// under TK_ARTIFACT_DIR when that is set.
void ExpectLaidOut(wxWindow* dlg, const char* shot)
{
    std::vector<wxWindow*> controls;
    std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
        for (wxWindow* c : parent->GetChildren()) {
            if (!c->IsShown() || c->IsTopLevel())
                continue;
            // A framed group is looked into: its controls are what must not overlap.
            if (!dynamic_cast<wxStaticBox*>(c) && (dynamic_cast<wxControl*>(c) || c->GetChildren().empty()))
                controls.push_back(c);
            else
                collect(c);
        }
    };
    collect(dlg);
    std::vector<wxRect> rects;
    for (wxWindow* c : controls) {
        const wxRect r = c->GetScreenRect();
        if (!dynamic_cast<wxTextCtrl*>(c) && !dynamic_cast<wxListBox*>(c)) {
            EXPECT_GE(c->GetSize().x, c->GetBestSize().x) << c->GetLabel() << " is cut";
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_FALSE(rects[i].Intersects(r)) << controls[i]->GetLabel() << " overlaps " << c->GetLabel();
        }
        rects.push_back(r);
    }
    tktest::SaveScreenShot(dlg, shot);
}

class CampaignUnitTools : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallProgramServices();
        theSettings.GameFolder = theSettings.EFileFolder;
        theSettings.Options2 |= kOpt2SkipOKs;
        ResetCampaign();
        ASSERT_TRUE(theFileEQP.SetSize(4));
        const char* names[] = {"None", "Rifles", "Mortars", "Guns"};
        for (int code = 0; code < 4; ++code) {
            SEqp& e = theFileEQP.entries[code];
            e = SEqp();
            e.ECode = uint16_t(code);
            e.Class = 1;
            e.YearExpired = 99;
            e.SetName(names[code]);
        }
        OpenFrame();
    }
    void TearDown() override
    {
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
        theCampaign.loaded = theCampaign.modified = 0;
    }
    // A scenario whose units have the codes given, in the SCENARIO folder.
    CString WriteScenario(const char* name, const char* title, std::vector<int> codes)
    {
        WriteSmallScenario(name);
        CScenFile s;
        const CString path = ScenarioFile(name);
        EXPECT_TRUE(s.BatchLoad(path));
        s.title = title;
        int n = 0;
        for (int code : codes) {
            CUnit& u = s.units[++n];
            u = s.units[1];
            u.unitNumber = uint16_t(n);
            u.eqpCode = uint16_t(code);
            u.appearanceCode = uint16_t(code);
            u.nameIndex = 0;
            u.x = int16_t(n);
        }
        s.unitCount = uint16_t(n);
        s.Renumber();
        tktest::FakeBatchWriter writer({path});
        EXPECT_TRUE(s.BatchSave(writer, path));
        return path;
    }
    // The campaign of alpha, a choice entry and bravo, saved and opened through the document.
    void OpenCampaign()
    {
        FileCAM c;
        c.scenarioCount = 3;
        std::strcpy(c.scenario[0].name, "alpha");
        std::strcpy(c.scenario[1].name, "pick.xsch");
        c.scenario[1].options = kCamOptChoice;
        std::strcpy(c.scenario[2].name, "bravo");
        campaign = ScenarioFile("camp.xcam");
        ASSERT_TRUE(c.Save(campaign, TRUE));
        ASSERT_TRUE(doc->OpenFile(campaign));
        Pump();
        ASSERT_EQ(theViewKind, 2);
    }

    CString campaign;
};

} // namespace

TEST_F(CampaignUnitTools, CodeChangesRewriteEveryScenarioOfTheCampaignAndTheCheckerRunsOverThem)
{
    const CString alpha = WriteScenario("alpha.xscn", "Alpha", {1, 2});
    const CString bravo = WriteScenario("bravo.xscn", "Bravo", {1, 3});
    const std::string alphaBefore = ReadScenarioFile("alpha.xscn");
    const std::string bravoBefore = ReadScenarioFile("bravo.xscn");
    for (UINT id : {ID_CAMPAIGN_UNIT_CODES, ID_CHECK_CAMPAIGN_UNITS})
        EXPECT_FALSE(frame->RouteUpdate(id).m_enabled) << id;
    OpenCampaign();
    for (UINT id : {ID_CAMPAIGN_UNIT_CODES, ID_CHECK_CAMPAIGN_UNITS})
        ASSERT_TRUE(frame->RouteUpdate(id).m_enabled) << id;

    DriveModal hook;
    std::vector<int> used;
    hook.drive = [&](wxDialog* d) {
        auto* dlg = dynamic_cast<CGlobalCodes*>(d);
        if (!dlg)
            return int(wxID_CANCEL);
        EXPECT_EQ(dlg->GetTitle(), "Global Unit's Code Changes * All Campaign's scenarios will be checked");
        EXPECT_EQ(dlg->FindWindow(CGlobalCodes::IDC_UNITS_FROM)->GetLabel(), "Campaign Units");
        EXPECT_FALSE(dlg->FindWindow(CGlobalCodes::IDC_PURCHASABLE)->IsShown());
        EXPECT_TRUE(dlg->FindWindow(CGlobalCodes::IDC_COMPARE)->IsEnabled());
        for (const SCodeLine& l : dlg->m_lines1)
            used.push_back(l.code);
        auto select = [&](int id, const std::vector<SCodeLine>& lines, int code) {
            for (size_t i = 0; i < lines.size(); ++i)
                if (lines[i].code == code)
                    dynamic_cast<wxListBox*>(dlg->FindWindow(id))->SetSelection(int(i));
        };
        select(CGlobalCodes::IDC_LIST1, dlg->m_lines1, 1);
        select(CGlobalCodes::IDC_LIST2, dlg->m_lines2, 2);
        // "! !" shows the two selected items side by side.
        const size_t shown = hook.titles.size();
        Click(dlg, CGlobalCodes::IDC_COMPARE);
        EXPECT_EQ(hook.titles.size(), shown + 1);
        Click(dlg, CGlobalCodes::IDC_ADD_PAIR);
        EXPECT_EQ(dlg->m_data.pairs.size(), 1u);
        Click(dlg, wxID_OK);
        return int(wxID_OK);
    };
    hook.Register();
    ui.boxAnswers.push_back(IDYES); // the campaign's files are changed
    frame->RouteCommand(ID_CAMPAIGN_UNIT_CODES);
    Pump();
    EXPECT_EQ(used, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(
        ui.boxes.back().text,
        "This option will modify all scenarios from selected campaign\nYou should have backed up all files "
        "before ! \n");
    // Every scenario was backed up and differs from its backup in the replaced codes only.
    EXPECT_EQ(ReadScenarioFile("alpha.xscn.bak"), alphaBefore);
    EXPECT_EQ(ReadScenarioFile("bravo.xscn.bak"), bravoBefore);
    for (const CString& path : {alpha, bravo}) {
        CScenFile s;
        ASSERT_TRUE(s.BatchLoad(path));
        EXPECT_EQ(s.GetUnit(1).eqpCode, 2) << path.GetString();
        EXPECT_EQ(s.GetUnit(1).appearanceCode, 2) << path.GetString();
        const std::string now = tktest::ReadFileBytes(path), old = tktest::ReadFileBytes(path + ".bak");
        ASSERT_EQ(now.size(), old.size());
        int differing = 0;
        for (size_t i = 0; i < now.size(); ++i)
            differing += now[i] != old[i];
        EXPECT_GE(differing, 1);
        EXPECT_LE(differing, 4); // the equipment and appearance words of one unit
    }

    // The checker over the campaign: a scenario opened first is offered for saving and goes.
    ASSERT_TRUE(doc->OpenFile(alpha));
    Pump();
    ASSERT_TRUE(theGame.loaded);
    frame->SwitchView(2);
    Pump();
    hook.drive = [&](wxDialog* d) {
        auto* dlg = dynamic_cast<CUnitChecker*>(d);
        if (!dlg)
            return int(wxID_CANCEL);
        EXPECT_TRUE(dlg->m_campaign);
        Click(dlg, CUnitChecker::IDC_GET_REPORT);
        return int(wxID_OK);
    };
    ui.boxAnswers.push_back(IDYES); // the loaded game goes while the scenarios are checked
    ASSERT_TRUE(frame->RouteUpdate(ID_CHECK_CAMPAIGN_UNITS).m_enabled);
    frame->RouteCommand(ID_CHECK_CAMPAIGN_UNITS);
    Pump();
    hook.Unregister();
    EXPECT_FALSE(theGame.loaded);
    const std::string log =
        tktest::ReadFileBytes(CUnitCheckerData::LogPath(campaign, theFileEQP.path).GetString());
    EXPECT_EQ(log.rfind("Checking units from " + std::string(campaign.GetString()), 0), 0u) << log;
    const size_t first = log.find("* Checking Scenario: alpha - Alpha");
    const size_t second = log.find("* Checking Scenario: bravo - Bravo");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_NE(second, std::string::npos) << log;
    EXPECT_LT(first, second);
}

TEST_F(CampaignUnitTools, ByNameKeepsTheUnitsWhoseNameHoldsTheTextAndCancelClearsIt)
{
    const CString alpha = WriteScenario("alpha.xscn", "Alpha", {1, 2, 3, 2});
    ASSERT_TRUE(doc->OpenFile(alpha));
    Pump();
    frame->SwitchView(4);
    Pump();
    auto* view = dynamic_cast<CUnitsFormView*>(theUnitsView);
    ASSERT_NE(view, nullptr);
    wxWindow* button = view->FindWindow(1925);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsEnabled());
    ui.promptAnswers.push_back("MORT");
    view->OnFieldChanged(1925);
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(view->Data().nameSearch, "MORT");
    ASSERT_EQ(view->Data().lines.size(), 2u);
    for (const auto& line : view->Data().lines)
        EXPECT_EQ(theGame.units[line.index].eqpCode, 2);
    // Cancel clears the search: every unit again.
    view->OnFieldChanged(1925);
    EXPECT_TRUE(view->Data().nameSearch.IsEmpty());
    EXPECT_EQ(view->Data().lines.size(), 4u);
}

TEST_F(CampaignUnitTools, CodeDialogShowsBothPreviewsAndTheCheckerStopsOnAModifiedMap)
{
    WriteScenario("alpha.xscn", "Alpha", {1, 2});
    WriteScenario("bravo.xscn", "Bravo", {3});
    OpenCampaign();
    ASSERT_TRUE(
        RunAndAnswer<CGlobalCodes>([&] { frame->RouteCommand(ID_CAMPAIGN_UNIT_CODES); },
                                   [&](CGlobalCodes* dlg) {
                                       EXPECT_TRUE(dlg->FindWindow(CGlobalCodes::IDC_PREVIEW1)->IsShown());
                                       EXPECT_TRUE(dlg->FindWindow(CGlobalCodes::IDC_PREVIEW2)->IsShown());
                                       ExpectLaidOut(dlg, "global_codes_campaign.png");
                                   }));
    EXPECT_EQ(theGame.loaded, 0);

    // A change of the game's map stops the checker before it writes anything.
    const CString alpha = ScenarioFile("alpha.xscn");
    ASSERT_TRUE(doc->OpenFile(alpha));
    Pump();
    frame->SwitchView(4);
    Pump();
    theGame.m_Modified = 1;
    const CString log = CUnitCheckerData::LogPath(alpha, theFileEQP.path);
    ASSERT_TRUE(frame->RouteUpdate(ID_CHECK_UNITS).m_enabled);
    ASSERT_TRUE(RunAndAnswer<CUnitChecker>([&] { frame->RouteCommand(ID_CHECK_UNITS); },
                                           [&](CUnitChecker* dlg) {
                                               Click(dlg, CUnitChecker::IDC_GET_REPORT);
                                               EXPECT_TRUE(dlg->IsModal());
                                           }));
    EXPECT_EQ(ui.boxes.back().text, "Must save changes in current game file before proceed");
    EXPECT_FALSE(plat::FileExists(log.GetString()));
    theGame.m_Modified = 0;
}

// "Winnable pp" of a scenario slot runs the prestige calculator over that slot's scenario file
// (not the current game); a slot whose file is gone says so.
TEST_F(CampaignUnitTools, WinnablePrestigeRunsTheCalculatorOverTheSlotsScenario)
{
    WriteScenario("alpha.xscn", "Alpha", {1, 2});
    OpenCampaign();
    auto* view = dynamic_cast<CCampFormView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    wxWindow* winnable = view->Control(IDC_CV_WINNABLE);
    ASSERT_NE(winnable, nullptr);
    auto* list = dynamic_cast<wxListBox*>(view->Control(IDC_CV_LIST));
    ASSERT_NE(list, nullptr);
    list->SetSelection(0);
    view->OnSlotSelected(0);
    Pump();
    ASSERT_TRUE(winnable->IsEnabled());
    auto click = [&] {
        wxCommandEvent e(wxEVT_BUTTON, IDC_CV_WINNABLE);
        e.SetEventObject(winnable);
        winnable->GetEventHandler()->ProcessEvent(e);
    };
    CString shownTitle;
    const CGame* shownGame = nullptr;
    const bool seen = RunAndAnswer<CPresCalcWnd>(click, [&](CPresCalcWnd* dlg) {
        shownGame = dlg->m_calc.Game;
        shownTitle = dlg->m_calc.GameRef().title;
    });
    EXPECT_TRUE(seen);
    EXPECT_NE(shownGame, nullptr);
    EXPECT_NE(shownGame, static_cast<const CGame*>(&theGame));
    EXPECT_EQ(std::string(shownTitle), "Alpha");

    // The choice slot has no scenario to evaluate.
    list->SetSelection(1);
    view->OnSlotSelected(1);
    Pump();
    EXPECT_FALSE(winnable->IsEnabled());

    // bravo has no file: the path is named and no calculator opens.
    list->SetSelection(2);
    view->OnSlotSelected(2);
    Pump();
    ASSERT_TRUE(winnable->IsEnabled());
    ui.boxes.clear();
    EXPECT_FALSE(RunAndAnswer<CPresCalcWnd>(click, [](CPresCalcWnd*) {}));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(std::string(ui.boxes[0].text).find("bravo.scn"), std::string::npos) << ui.boxes[0].text;
    EXPECT_NE(std::string(ui.boxes[0].text).find("Not found"), std::string::npos) << ui.boxes[0].text;
}
