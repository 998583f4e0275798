// The campaign view in the program's frame: a campaign opened through the document shows in
// view 2, an edit and Save change only its bytes of the file, a number beyond its field is
// refused, a double click opens the slot's scenario in view 3; the Campaign menu builds a new
// campaign, adds a slot, runs the global changes and clears the campaign.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "campaign/ui/CCamGlobalWnd.h"
#include "campaign/ui/CCamNewWnd.h"
#include "campaign/ui/CCampFormView.h"
#include "campaign/ui/CShowCam.h"
#include "core/Paths.h"
#include "data/FileCAM.h"
#include "platform/ui/WxText.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <functional>
#include <set>

namespace {

using tktest::Pump;

// The log viewer a scenario's open may show is closed at once.
class CancelEveryModal : public wxModalDialogHook {
public:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

template <class D> D* OpenDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<D*>(w); d && d->IsModal())
            return d;
    return nullptr;
}

void Press(wxWindow* dlg, int id)
{
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(dlg->FindWindow(id));
    dlg->FindWindow(id)->GetEventHandler()->ProcessEvent(e);
}

void Type(wxWindow* parent, int id, const char* text)
{
    auto* e = dynamic_cast<wxTextCtrl*>(parent->FindWindow(id));
    ASSERT_NE(e, nullptr) << id;
    e->ChangeValue(text);
}

// Runs a command of the frame; the modal dialog it opens is answered by answer.
template <class D> bool RunAndAnswer(CMainFrame* frame, UINT command, std::function<void(D*)> answer)
{
    bool seen = false;
    wxTheApp->CallAfter([&] {
        D* dlg = OpenDialog<D>();
        seen = dlg != nullptr;
        if (!dlg)
            return;
        answer(dlg);
        if (dlg->IsModal())
            dlg->EndModal(wxID_CANCEL);
    });
    frame->RouteCommand(command);
    Pump();
    return seen;
}

std::set<size_t> Differences(const std::string& a, const std::string& b)
{
    std::set<size_t> out;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            out.insert(i);
    if (a.size() != b.size())
        out.insert(std::min(a.size(), b.size()));
    return out;
}

void CheckLayout(wxWindow* w)
{
    std::vector<wxRect> rects;
    std::vector<wxWindow*> seen;
    for (wxWindow* c : w->GetChildren()) {
        if (!c->IsShown() || c->IsTopLevel())
            continue;
        const wxRect r(c->GetPosition(), c->GetSize());
        if (!dynamic_cast<wxTextCtrl*>(c) && !dynamic_cast<wxListBox*>(c) && !c->GetChildren().GetCount())
            EXPECT_GE(c->GetSize().x, c->GetBestSize().x) << c->GetLabel() << " is cut";
        for (size_t i = 0; i < rects.size(); ++i)
            EXPECT_FALSE(rects[i].Intersects(r)) << seen[i]->GetLabel() << " overlaps " << c->GetLabel();
        rects.push_back(r);
        seen.push_back(c);
        CheckLayout(c);
    }
}

void Screenshot(const char* name)
{
    Pump();
    wxString dir;
    if (!wxGetEnv("TK_ARTIFACT_DIR", &dir) || dir.empty())
        dir = wxGetCwd();
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxScreenDC screen;
    const wxSize size = wxGetDisplaySize();
    wxBitmap bmp(size.x, size.y);
    {
        wxMemoryDC mem(bmp);
        mem.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    EXPECT_TRUE(bmp.SaveFile(dir + "/" + name, wxBITMAP_TYPE_PNG));
}

class CampaignViewGui : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallProgramServices();
        theSettings.Options2 |= kOpt2SkipOKs;
        theSettings.GameFolder = theSettings.EFileFolder;
        ResetCampaign();
        scenario = WriteSmallScenario("alpha.xscn");

        OpenFrame();
    }
    void TearDown() override
    {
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
    CCampFormView* View() const { return dynamic_cast<CCampFormView*>(theCampView); }

    CString scenario;
};

} // namespace

TEST_F(CampaignViewGui, OpensEditsSavesOnlyItsBytesAndOpensASlotsScenario)
{
    FileCAM c;
    c.scenarioCount = 3;
    std::strcpy(c.introName, "intro");
    std::strcpy(c.scenario[0].name, "alpha");
    c.scenario[0].prestigeCap = 500;
    std::strcpy(c.scenario[1].name, "missing");
    c.scenario[1].options = kCamOptXscnMissing;
    std::strcpy(c.scenario[2].name, "pick.xsch");
    c.scenario[2].options = kCamOptChoice;
    const CString path = ScenarioFile("camp.xcam");
    ASSERT_TRUE(c.Save(path, TRUE));
    const std::string original = tktest::ReadFileBytes(path);

    CancelEveryModal closer;
    closer.Register();
    ASSERT_TRUE(doc->OpenFile(path));
    Pump();
    ASSERT_EQ(theViewKind, 2);
    CCampFormView* view = View();
    ASSERT_NE(view, nullptr);
    auto* list = dynamic_cast<wxListBox*>(view->Control(IDC_CV_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetString(0), "00  alpha.xscn");
    EXPECT_EQ(list->GetString(1), "01  missing");
    EXPECT_EQ(list->GetString(2), "02  pick.xsch");
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(view->Control(IDC_CV_SCENARIOS_CAP)->GetLabel(), "3 scenarios");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(view->Control(IDC_CV_CAP))->GetValue(), "500");

    // Laid out from the controls' natural sizes: no two visible controls of one parent meet, and
    // none is narrower than its text needs. A screenshot is kept for a look.
    CheckLayout(view);
    Screenshot("campaign-view.png");

    // A number beyond its 16 bits is refused with a message; nothing is stored.
    Type(view, IDC_CV_CAP, "70000");
    view->OnFieldChanged(IDC_CV_CAP);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, "Please enter an integer between 0 and 65535.");
    EXPECT_EQ(theCampaign.scenario[0].prestigeCap, 500);

    // The edit, the focus leaving it, then the save command (Ctrl+S).
    Type(view, IDC_CV_CAP, "4660");
    view->OnFieldChanged(IDC_CV_CAP);
    EXPECT_EQ(theCampaign.modified, 1);
    frame->RouteCommand(ID_FILE_SAVE);
    Pump();
    EXPECT_EQ(theCampaign.modified, 0);
    const size_t cap = 46; // slot 0, byte 0
    EXPECT_EQ(Differences(original, tktest::ReadFileBytes(path)), (std::set<size_t>{cap, cap + 1}));

    // Another slot shows its own fields; the choice slot its file caption.
    list->SetSelection(2);
    view->OnSlotSelected(2);
    EXPECT_EQ(view->Control(IDC_CV_FILE_CAP)->GetLabel(), "Choice File");
    EXPECT_FALSE(view->Control(IDC_CV_CAP)->IsShown());

    // A double click on the first slot opens its scenario in the scenario view.
    list->SetSelection(0);
    view->OnSlotSelected(0);
    view->OnSlotDoubleClick();
    Pump();
    closer.Unregister();
    EXPECT_EQ(theViewKind, 3);
    EXPECT_EQ(theGame.loaded, 1);
    EXPECT_EQ(SplitPath(theGame.path, 3), "alpha.xscn");
}

TEST_F(CampaignViewGui, CampaignMenuBuildsChangesAndClearsACampaign)
{
    // Nothing to edit yet: the slot commands are disabled, "New Campaign..." is not.
    frame->SwitchView(2);
    Pump();
    EXPECT_FALSE(frame->RouteUpdate(ID_ADD_SCENARIO).m_enabled);
    EXPECT_FALSE(frame->RouteUpdate(ID_GLOBAL_EDITING).m_enabled);
    ASSERT_TRUE(frame->RouteUpdate(ID_NEW_CAMPAIGN).m_enabled);

    const bool seen = RunAndAnswer<CCamNewWnd>(frame, ID_NEW_CAMPAIGN, [&](CCamNewWnd* dlg) {
        Type(dlg, IDC_CN_NAME, "Ops");
        Type(dlg, IDC_CN_FOLDER, (dir.Path() + "/SCENARIO").GetString());
        Type(dlg, IDC_CN_COUNT, "150");
        Press(dlg, wxID_OK);
        EXPECT_TRUE(dlg->IsModal()); // refused, still open
        Type(dlg, IDC_CN_COUNT, "3");
        Press(dlg, wxID_OK);
        EXPECT_FALSE(dlg->IsModal());
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(ui.boxes.front().text, "The number of scenarios must be between 0 and 99");
    EXPECT_EQ(theCampaign.path, dir.Path() + "/SCENARIO/Ops.xcam");
    EXPECT_EQ(theCampaign.loaded, 1);
    EXPECT_EQ(theCampaign.modified, 1);
    auto* list = dynamic_cast<wxListBox*>(View()->Control(IDC_CV_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 3u);
    // OK straight after the name (Enter, the name field never left): the slots follow the name.
    EXPECT_EQ(list->GetString(1), "01  Ops1");
    EXPECT_STREQ(theCampaign.scenario[2].name, "Ops2");

    ASSERT_TRUE(frame->RouteUpdate(ID_ADD_SCENARIO).m_enabled);
    frame->RouteCommand(ID_ADD_SCENARIO);
    Pump();
    ASSERT_EQ(list->GetCount(), 4u);
    EXPECT_EQ(list->GetString(3), "03  Ops_3");
    EXPECT_EQ(list->GetSelection(), 3);

    // The tool bar's global editing runs the campaign's global changes. A field that is no
    // expression is named in the message and gets the focus; the dialog stays open.
    ASSERT_TRUE(frame->RouteUpdate(ID_GLOBAL_EDITING).m_enabled);
    ASSERT_TRUE(RunAndAnswer<CCamGlobalWnd>(frame, ID_GLOBAL_EDITING, [&](CCamGlobalWnd* dlg) {
        Type(dlg, IDC_CG_AI_PRESTIGE, "+5");
        Type(dlg, IDC_CG_CAP, "5o");
        dlg->FindWindow(IDC_CG_AI_PRESTIGE)->SetFocus();
        Pump();
        Press(dlg, wxID_OK);
        EXPECT_TRUE(dlg->IsModal());
        EXPECT_EQ(ui.boxes.back().text, "Player Prestige Cap: \"5o\"\nPlease enter an integer between 0 and 65535.");
        Pump();
        EXPECT_EQ(wxWindow::FindFocus(), dlg->FindWindow(IDC_CG_CAP));
        Type(dlg, IDC_CG_CAP, "");
        Press(dlg, wxID_OK);
        EXPECT_FALSE(dlg->IsModal());
    }));
    EXPECT_EQ(theCampaign.scenario[0].aiPrestige, 105);
    EXPECT_EQ(theCampaign.scenario[3].aiPrestige, 5);

    // Clearing asks to save the modified campaign first; No clears it.
    ui.boxAnswers.push_back(IDNO);
    frame->RouteCommand(ID_CLEAR_CAMPAIGN);
    Pump();
    EXPECT_EQ(theCampaign.loaded, 0);
    EXPECT_EQ(list->GetCount(), 0u);
    EXPECT_EQ(View()->Control(IDC_CV_SCENARIOS_CAP)->GetLabel(), "No data");
    EXPECT_FALSE(frame->RouteUpdate(ID_CLEAR_CAMPAIGN).m_enabled);
}

// A new campaign over a modified one: the save question comes before the dialog and again at
// its OK; Cancel at that second question stops the creation, and the old campaign stays.
TEST_F(CampaignViewGui, CancelAtTheSecondSaveQuestionKeepsTheModifiedCampaign)
{
    frame->SwitchView(2);
    Pump();
    auto create = [&](const char* name, std::function<void(CCamNewWnd*)> after) {
        return RunAndAnswer<CCamNewWnd>(frame, ID_NEW_CAMPAIGN, [&](CCamNewWnd* dlg) {
            Type(dlg, IDC_CN_NAME, name);
            Type(dlg, IDC_CN_FOLDER, (dir.Path() + "/SCENARIO").GetString());
            Type(dlg, IDC_CN_COUNT, "3");
            Press(dlg, wxID_OK);
            after(dlg);
        });
    };
    ASSERT_TRUE(create("Ops", [](CCamNewWnd* dlg) { EXPECT_FALSE(dlg->IsModal()); }));
    ASSERT_EQ(theCampaign.modified, 1);
    const CString path = theCampaign.path;

    ui.boxAnswers = {IDNO, IDCANCEL}; // not saved before the dialog; Cancel at its OK
    size_t asked = 0;
    ASSERT_TRUE(create("Other", [&](CCamNewWnd* dlg) {
        asked = ui.boxes.size();
        EXPECT_TRUE(dlg->IsModal()); // stopped, still open
    }));
    EXPECT_GE(asked, 2u);
    EXPECT_EQ(theCampaign.path, path);
    EXPECT_EQ(theCampaign.modified, 1);
    EXPECT_EQ(theCampaign.scenarioCount, 3);
}

// A campaign just saved stays unmodified when its view is left and shown again without an edit.
TEST_F(CampaignViewGui, LeavingTheViewOfASavedCampaignMarksNothing)
{
    frame->SwitchView(2);
    Pump();
    ASSERT_TRUE(RunAndAnswer<CCamNewWnd>(frame, ID_NEW_CAMPAIGN, [&](CCamNewWnd* dlg) {
        Type(dlg, IDC_CN_NAME, "Ops");
        Type(dlg, IDC_CN_FOLDER, (dir.Path() + "/SCENARIO").GetString());
        Type(dlg, IDC_CN_COUNT, "2");
        Press(dlg, wxID_OK);
    }));
    frame->RouteCommand(ID_ADD_SCENARIO);
    Pump();
    ui.boxAnswers = {IDYES, IDYES, IDYES};
    // The first save of a new campaign goes through Save As.
    ui.pickAnswers.push_back(dir / "SCENARIO/Ops.xcam");
    frame->RouteCommand(ID_FILE_SAVE);
    Pump();
    ASSERT_EQ(theCampaign.modified, 0);
    for (int kind : {1, 2, 3, 2}) {
        frame->SwitchView(kind);
        Pump();
        EXPECT_EQ(theCampaign.modified, 0) << "after view " << kind;
    }
}

// A slot value typed and not yet left is in the file that Ctrl+S writes.
TEST_F(CampaignViewGui, SaveWithTheCursorStillInASlotFieldSavesTheTypedValue)
{
    frame->SwitchView(2);
    Pump();
    ASSERT_TRUE(RunAndAnswer<CCamNewWnd>(frame, ID_NEW_CAMPAIGN, [&](CCamNewWnd* dlg) {
        Type(dlg, IDC_CN_NAME, "Ops");
        Type(dlg, IDC_CN_FOLDER, (dir.Path() + "/SCENARIO").GetString());
        Type(dlg, IDC_CN_COUNT, "2");
        Press(dlg, wxID_OK);
    }));
    auto* list = dynamic_cast<wxListBox*>(View()->Control(IDC_CV_LIST));
    ASSERT_NE(list, nullptr);
    list->SetSelection(1);
    View()->OnSlotSelected(1);
    auto* ai = dynamic_cast<wxTextCtrl*>(View()->Control(IDC_CV_AI_PRESTIGE));
    ASSERT_NE(ai, nullptr);
    ASSERT_TRUE(ai->IsEnabled());
    ai->SetValue("345"); // typed: the text event as the keys send it
    ui.boxAnswers = {IDYES, IDYES, IDYES};
    // The first save of a new campaign goes through Save As.
    ui.pickAnswers.push_back(dir / "SCENARIO/Ops.xcam");
    frame->RouteCommand(ID_FILE_SAVE);
    Pump();
    EXPECT_EQ(theCampaign.scenario[1].aiPrestige, 345);
    FileCAM back;
    CString path = theCampaign.path;
    ASSERT_TRUE(back.Load(path, TRUE));
    EXPECT_EQ(back.scenario[1].aiPrestige, 345);
}

// A list click while a field holds a refused number keeps the slot shown: one message, the
// focus on the bad field, the list back on the slot, and what was typed in the other fields
// stays to be stored into this slot once the number is mended.
TEST_F(CampaignViewGui, AListClickOverARefusedNumberKeepsTheSlotAndWhatWasTyped)
{
    frame->SwitchView(2);
    Pump();
    ASSERT_TRUE(RunAndAnswer<CCamNewWnd>(frame, ID_NEW_CAMPAIGN, [&](CCamNewWnd* dlg) {
        Type(dlg, IDC_CN_NAME, "Ops");
        Type(dlg, IDC_CN_FOLDER, (dir.Path() + "/SCENARIO").GetString());
        Type(dlg, IDC_CN_COUNT, "3");
        Press(dlg, wxID_OK);
    }));
    auto* list = dynamic_cast<wxListBox*>(View()->Control(IDC_CV_LIST));
    auto* ai = dynamic_cast<wxTextCtrl*>(View()->Control(IDC_CV_AI_PRESTIGE));
    auto* cap = dynamic_cast<wxTextCtrl*>(View()->Control(IDC_CV_CAP));
    ASSERT_TRUE(list && ai && cap);
    ASSERT_EQ(list->GetSelection(), 0);
    ASSERT_TRUE(ai->IsEnabled());
    ai->SetValue("abc"); // typed
    cap->SetFocus();
    Pump();
    cap->SetValue("50"); // typed, the cursor still in it
    ui.boxes.clear();
    // The click: the list shows the new selection and sends its event.
    auto click = [&](int index) {
        list->SetSelection(index);
        wxCommandEvent e(wxEVT_LISTBOX, IDC_CV_LIST);
        e.SetEventObject(list);
        e.SetInt(index);
        list->GetEventHandler()->ProcessEvent(e);
    };
    click(2);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Please enter an integer between 0 and 65535.");
    EXPECT_EQ(View()->Data().selected, 0);
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(ai->GetValue(), "abc");
    EXPECT_EQ(cap->GetValue(), "50");
    Pump();
    EXPECT_EQ(wxWindow::FindFocus(), ai);
    EXPECT_EQ(ui.boxes.size(), 1u);

    // Mended, the next click stores both values into the slot and moves on.
    wxTheApp->ProcessIdle(); // that action is over
    ai->SetValue("7");
    click(2);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(View()->Data().selected, 2);
    EXPECT_EQ(list->GetSelection(), 2);
    EXPECT_EQ(theCampaign.scenario[0].aiPrestige, 7);
    EXPECT_EQ(theCampaign.scenario[0].prestigeCap, 50);
}

TEST_F(CampaignViewGui, DetailsDialogMovesByPageDownToTheLastSlotAndShowsItsText)
{
    FileCAM c;
    c.scenarioCount = 5;
    std::strcpy(c.introName, "intro");
    for (int i = 0; i < 5; ++i) {
        std::strcpy(c.scenario[i].name, "alpha");
        std::snprintf(c.scenario[i].text, sizeof c.scenario[i].text, "brief%d", i);
        c.scenario[i].branch[0].next = static_cast<uint16_t>(i + 1 < 5 ? i + 1 : 254);
    }
    const CString path = ScenarioFile("five.xcam");
    ASSERT_TRUE(c.Save(path, TRUE));
    dir.Write("SCENARIO/intro.txt", "Five in a row\nSecond line\n");
    dir.Write("SCENARIO/brief4.txt", "Last orders\n");
    ASSERT_TRUE(doc->OpenFile(path));
    Pump();
    ASSERT_EQ(theViewKind, 2);
    CCampFormView* view = View();
    ASSERT_NE(view, nullptr);
    wxWindow* summary = view->Control(IDC_CV_SUMMARY);
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(summary->IsEnabled());

    bool seen = false;
    wxTheApp->CallAfter([&] {
        CShowCam* dlg = OpenDialog<CShowCam>();
        seen = dlg != nullptr;
        if (!dlg)
            return;
        EXPECT_EQ(dlg->FindWindow(IDC_SC_COUNT)->GetLabel(), "5 Scenarios");
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dlg->FindWindow(IDC_SC_CAMPAIGN_TEXT))->GetValue(),
                  "Five in a row\r\nSecond line\r\n");
        dlg->OnListKey(EShowCamKey::Up); // on the first slot: nothing
        EXPECT_EQ(dlg->Data().highlighted, 0);
        dlg->OnListKey(EShowCamKey::PageDown);
        EXPECT_EQ(dlg->Data().highlighted, 4);
        EXPECT_EQ(dlg->FindWindow(IDC_SC_SLOT)->GetLabel(), "Scenario #4");
        EXPECT_EQ(dlg->FindWindow(IDC_SC_BRIEF)->GetLabel(), "brief4.txt");
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dlg->FindWindow(IDC_SC_SLOT_TEXT))->GetValue(),
                  "Last orders\r\n");
        CheckLayout(dlg);
        dlg->Raise();
        dlg->Update();
        for (int i = 0; i < 4; ++i)
            Pump();
        Screenshot("campaign-details.png");
        Press(dlg, wxID_OK);
    });
    wxCommandEvent click(wxEVT_BUTTON, summary->GetId());
    click.SetEventObject(summary);
    summary->GetEventHandler()->ProcessEvent(click);
    Pump();
    ASSERT_TRUE(seen);
    // OK takes the slot highlighted last back into the view.
    EXPECT_EQ(view->Data().selected, 4);
    EXPECT_EQ(dynamic_cast<wxListBox*>(view->Control(IDC_CV_LIST))->GetSelection(), 4);
}

TEST_F(CampaignViewGui, ToolsMenuHidesTheCampaignsScenarios)
{
    FileCAM c;
    c.scenarioCount = 2;
    std::strcpy(c.scenario[0].name, "alpha");
    std::strcpy(c.scenario[1].name, "alpha");
    const CString path = ScenarioFile("two.xcam");
    ASSERT_TRUE(c.Save(path, TRUE));
    ASSERT_TRUE(doc->OpenFile(path));
    Pump();
    std::string before = tktest::ReadFileBytes(scenario);
    ASSERT_TRUE(frame->RouteUpdate(ID_HIDE_CAMPAIGN_SCENARIOS).m_enabled);
    frame->RouteCommand(ID_HIDE_CAMPAIGN_SCENARIOS);
    Pump();
    ASSERT_FALSE(ui.boxes.empty());
    // Both slots play alpha: one file, hidden and counted once.
    EXPECT_EQ(ui.boxes.back().text, "Done, 1 scenarios changed\nAll 1 scenarios are now hidden on game\n");
    before[15] = 1;
    EXPECT_EQ(tktest::ReadFileBytes(scenario), before);
}
