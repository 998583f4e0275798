// The nations panel, the fronts dialog, the prestige dialogs, the dossier and the new-scenario
// dialog inside the program's frame, with the services and editors its start-up installs.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/SwitchView.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CEditTxt.h"
#include "app/ui/CListCtrlEx.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/SharedWindows.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SNacInfo.h"
#include "scenario/ui/CPrestigeWnd.h"
#include "scenario/ui/CScenSummaryView.h"
#include "scenario/ui/DlgFrontsWnd.h"
#include "scenario/ui/DlgNacExWnd.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <functional>

namespace {

void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

void Press(wxWindow* dlg, int id)
{
    wxWindow* w = dlg->FindWindow(id);
    ASSERT_NE(w, nullptr) << id;
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

void Choose(wxWindow* dlg, int id, int item)
{
    auto* c = dynamic_cast<wxChoice*>(dlg->FindWindow(id));
    ASSERT_NE(c, nullptr) << id;
    c->SetSelection(item);
    wxCommandEvent e(wxEVT_CHOICE, id);
    e.SetEventObject(c);
    e.SetInt(item);
    c->GetEventHandler()->ProcessEvent(e);
}

void Type(wxWindow* dlg, int id, const char* text)
{
    auto* e = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(id));
    ASSERT_NE(e, nullptr) << id;
    e->SetValue(text);
}

// The open modal dialog of a class.
template <class D> D* OpenDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<D*>(w); d && d->IsModal())
            return d;
    return nullptr;
}

// Runs what opens a modal dialog of class D; answer gets the dialog once it shows.
template <class D> bool RunAndAnswer(const std::function<void()>& open, const std::function<void(D*)>& answer)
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
    open();
    Pump();
    return seen;
}

// The text viewer that shows a load's log is answered with Cancel before it shows.
class CancelTextViewer : public wxModalDialogHook {
public:
    int Enter(wxDialog* dlg) override { return dynamic_cast<CEditTxt*>(dlg) ? wxID_CANCEL : wxID_NONE; }
    void Exit(wxDialog*) override {}
};

class ProgramDialogs : public SideFilesTest {
protected:
    void SetUp() override
    {
        SideFilesTest::SetUp();
        m_viewer.Register();
        CApp::InstallServices();
        InstallProgramEditors();
        saved = theSettings;
        theSettings.Options2 |= kOpt2SkipOKs;
        m_texts.CopyFrom(theFileEQP.texts);
        file = WriteSmallScenario("overlord.xscn");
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
        theSettings = saved;
        theFileEQP.texts.CopyFrom(m_texts);
        for (auto& list : NationPlayerLists)
            list.clear();
        NationsLoaded = FALSE;
        m_viewer.Unregister();
        SideFilesTest::TearDown();
    }
    // Countries 0..7 and two sides in the current texts.
    static void SetTexts()
    {
        FileGUI& t = theFileEQP.texts;
        t.countryCount = 8;
        for (int i = 0; i < 8; ++i)
            CopyTextField(t.countries[i], sizeof t.countries[i], FormatStr("Land%d", i), 29);
        CopyTextField(t.sides[0], sizeof t.sides[0], "Axis", 19);
        CopyTextField(t.sides[1], sizeof t.sides[1], "Allies", 19);
    }
    CScenSummaryView* View() const { return dynamic_cast<CScenSummaryView*>(theScenView); }

    std::unique_ptr<CAppDoc> doc;
    CMainFrame* frame = nullptr;
    wxWeakRef<wxWindow> frameRef;
    CSet saved;
    CString file;
    FileGUI m_texts;
    CancelTextViewer m_viewer;
};

} // namespace

TEST_F(ProgramDialogs, NationsPanelBuildsFromThePlayersMovesWithTheFrameAndSavesRemovedNationsAsPlayerFour)
{
    SetTexts();
    // A side file that gives player 1 no nation: not nations mode, the lists stay empty.
    dir.Write("SCENARIO/overlord.nax", "*IdNac, Player, pp, buy, ldrs, Nation\n5 ,2 ,0, 0, 0, Land5\n");
    ASSERT_TRUE(doc->OpenFile(file));
    SetTexts();
    Pump();
    ASSERT_EQ(theViewKind, 3);
    EXPECT_EQ(TheNationsPanel(), nullptr);
    theGame.units[1].country = 3;
    theGame.units[1].leader = 1;
    // A click on "Main Country" opens the panel.
    wxWindow* caption = View()->FindWindow(3131);
    ASSERT_NE(caption, nullptr);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(caption);
    caption->GetEventHandler()->ProcessEvent(click);
    Pump();
    DlgNacExWnd* panel = TheNationsPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(NationPlayerLists[0], (std::vector<int>{3}));
    EXPECT_EQ(NationPlayerLists[1], (std::vector<int>{4}));
    EXPECT_EQ(panel->List(1)->GetItemText(0, 1), "Land3");
    EXPECT_EQ(NacInfo[3].units, 1) << "the scenario's one unit is of player 1's country";
    EXPECT_EQ(panel->FindWindow(DlgNacExWnd::IDC_LEADERS)->GetLabel(), "Leaders: 1");
    EXPECT_EQ(panel->FindWindow(DlgNacExWnd::IDC_SELECTED)->GetLabel(), "Selected: P1 - Land3");
    const wxPoint at = panel->GetPosition();
    EXPECT_EQ(at.x, frame->m_rcWindow.left + 1);

    // The frame moves: the panel closes and opens again with the same lists.
    frame->OnMove();
    Pump();
    ASSERT_NE(TheNationsPanel(), nullptr);
    panel = TheNationsPanel();
    EXPECT_EQ(panel->List(2)->GetItemText(0, 1), "Land4");

    // Player 4's nations cannot be removed.
    Choose(panel, DlgNacExWnd::IDC_OTHER, 2);
    EXPECT_EQ(panel->List(2)->GetItemCount(), 5);
    ui.boxes.clear();
    panel->OnRightClick(2, 0);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Cannot remove neutral"}));

    // Player 2's nation goes to the pool and is saved with no player.
    Choose(panel, DlgNacExWnd::IDC_OTHER, 0);
    panel->OnRightClick(2, 0);
    EXPECT_TRUE(NationPlayerLists[1].empty());
    EXPECT_TRUE(theGame.modified);
    ASSERT_TRUE(theGame.SaveXscn(file, FALSE));
    const std::string nax = ReadScenarioFile("overlord.nax");
    EXPECT_NE(nax.find("3 ,1 ,"), std::string::npos) << nax;
    EXPECT_NE(nax.find("4 ,4 ,"), std::string::npos) << nax;

    // Another view closes the panel.
    frame->SwitchView(4);
    Pump();
    EXPECT_EQ(TheNationsPanel(), nullptr);
}

TEST_F(ProgramDialogs, SetFrontsButtonEditsTheMaskOfThePlayersSlot)
{
    SetTexts();
    dir.Write("Fronts.txt", "3\n#North\n#South\n#East\n");
    ASSERT_TRUE(doc->OpenFile(file));
    SetTexts();
    Pump();
    ASSERT_NE(View(), nullptr);
    wxWindow* ff = View()->FindWindow(2324);
    ASSERT_NE(ff, nullptr);
    ASSERT_TRUE(ff->IsEnabled());
    std::vector<wxString> lines;
    ASSERT_TRUE(RunAndAnswer<DlgFrontsWnd>([&] { Press(View(), 2324); },
                                           [&](DlgFrontsWnd* d) {
                                               Type(d, DlgFrontsWnd::IDC_FRONTS_MASK, "5");
                                               auto* list = dynamic_cast<wxListBox*>(
                                                   d->FindWindow(DlgFrontsWnd::IDC_FRONTS_LIST));
                                               for (unsigned i = 0; list && i < list->GetCount(); ++i)
                                                   lines.push_back(list->GetString(i));
                                               Press(d, IDOK);
                                           }));
    EXPECT_EQ(lines, (std::vector<wxString>{"Bit01> North (1)", "Bit03> East (4)"}));
    EXPECT_EQ(theGame.frontsMask[0], 5u);
    EXPECT_TRUE(theGame.modified);
}

TEST_F(ProgramDialogs, TurnPrestigeChangeThenAnotherPlayerThenEscKeepsTheChangeAndTheCalculatorEvaluates)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_TRUE(frame->RouteUpdate(ID_TURN_PRESTIGE).m_enabled);
    EXPECT_FALSE(theGame.modified);
    int shownPlayer = -1;
    ASSERT_TRUE(RunAndAnswer<CPrestigeWnd>([&] { frame->RouteCommand(ID_TURN_PRESTIGE); },
                                           [&](CPrestigeWnd* d) {
                                               shownPlayer = d->m_prestige.player;
                                               EXPECT_FALSE(
                                                   d->FindWindow(CPrestigeWnd::IDC_CURRENT)->IsShown());
                                               Type(d, kTurnPrestigeIds[0], "55");
                                               Choose(d, CPrestigeWnd::IDC_PLAYER, 0);
                                               // then Esc
                                           }));
    EXPECT_EQ(shownPlayer, 1) << "the player of the lower frame";
    EXPECT_EQ(theGame.player[1].turnPrestige[0], 55);
    EXPECT_TRUE(theGame.modified);

    // A value beyond 16 bits is refused, not cut.
    ui.boxes.clear();
    ASSERT_TRUE(RunAndAnswer<CPrestigeWnd>([&] { frame->RouteCommand(ID_TURN_PRESTIGE); },
                                           [&](CPrestigeWnd* d) {
                                               Type(d, kTurnPrestigeIds[1], "70000");
                                               Press(d, IDOK);
                                           }));
    EXPECT_EQ(theGame.player[1].turnPrestige[1], 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Please enter an integer between 0 and 65535.");

    theGame.baseHexPrestige = 40;
    theGame.victoryTurns[1] = 10;
    for (auto& t : theGame.player[0].turnPrestige)
        t = 100;
    wxString untilBV, port;
    ASSERT_TRUE(RunAndAnswer<CPresCalcWnd>([&] { Press(View(), 1581); },
                                           [&](CPresCalcWnd* d) {
                                               Choose(d, CPresCalcWnd::IDC_PLAYER, 0);
                                               untilBV = d->Shown(1133);
                                               port = d->Shown(2538);
                                           }));
    EXPECT_EQ(untilBV, "1000");
    EXPECT_EQ(port, "160");
}
