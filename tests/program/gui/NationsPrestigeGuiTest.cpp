// The nations panel, the fronts dialog, the prestige dialogs, the dossier and the new-scenario
// dialog inside the program's frame, with the services and editors its start-up installs.
#include "tests/scenario/SideFilesFixture.h"

#include "tests/support/gui/WindowShots.h"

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
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SNacInfo.h"
#include "scenario/ui/CDossierWnd.h"
#include "scenario/ui/CPrestigeWnd.h"
#include "scenario/ui/CScenSummaryView.h"
#include "scenario/ui/DlgFrontsWnd.h"
#include "scenario/ui/DlgNacExWnd.h"
#include "scenario/ui/DlgScnNewWnd.h"
#include "tests/support/gui/FrameFixture.h"
#include "units/ui/CUnitPurchase.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <cstring>
#include <functional>

namespace {

using tktest::Pump;

// Stands in for a click. The event goes straight to the control's handler and is processed before
// Press returns, so a test can check the result on its next line. The ASSERT leaves only this
// helper: when the control is missing the test is marked failed, but its later lines still run.
void Press(wxWindow* dlg, int id)
{
    wxWindow* w = dlg->FindWindow(id);
    ASSERT_NE(w, nullptr) << id;
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

// SetSelection sends no event by itself, so the choice event is built and sent by hand, with the
// item in SetInt for a handler that reads it from the event. The dialog may put the selection back
// while handling it, which is why some tests read GetSelection again afterwards.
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

// SetValue raises the text-changed event but moves no focus. What a dialog does when a field is
// left does not happen here, so the tests call handlers such as OnColsLeft or OnSlotLeft
// themselves after typing.
void Type(wxWindow* dlg, int id, const char* text)
{
    auto* e = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(id));
    ASSERT_NE(e, nullptr) << id;
    e->SetValue(text);
}

// No two shown controls of a dialog overlap, none but an edit or list is smaller than its
// natural size, and the dialog fits the screen; the dialog as it shows is kept as a picture
// under TK_ARTIFACT_DIR when that is set.
void CollectControls(wxWindow* parent, std::vector<wxWindow*>& out)
{
    for (wxWindow* c : parent->GetChildren()) {
        // Hidden controls may share a place with shown ones, and an owned top-level window has a
        // layout of its own, so neither counts.
        if (!c->IsShown() || c->IsTopLevel())
            continue;
        // A control is taken whole and not searched further: the inner windows of a composite
        // control lie inside it and would be reported as overlapping it. Only plain containers
        // such as panels are walked through.
        if (dynamic_cast<wxControl*>(c))
            out.push_back(c);
        else
            CollectControls(c, out);
    }
}

// The screen size, the widths and the overlaps are checked with EXPECT, so one run reports all the
// bad controls and still reaches the screenshot at the end.
void ExpectLaidOut(wxWindow* dlg, const char* shot)
{
    const wxSize screen = wxGetDisplaySize();
    EXPECT_LE(dlg->GetSize().x, screen.x);
    EXPECT_LE(dlg->GetSize().y, screen.y);
    std::vector<wxWindow*> controls;
    CollectControls(dlg, controls);
    std::vector<wxRect> rects;
    // Each control is compared with those before it, so each pair is tested once. One rectangle is
    // added per control, in the same order, which keeps rects[i] the rectangle of controls[i] for
    // the message below. Screen coordinates are used because the controls may have different
    // parents.
    for (wxWindow* c : controls) {
        const wxRect r = c->GetScreenRect();
        // Only the width is compared with the best size. Text fields and list controls scroll
        // their content, so they may be narrower than it.
        if (!dynamic_cast<wxTextCtrl*>(c) && !dynamic_cast<wxListCtrl*>(c)) {
            EXPECT_GE(c->GetSize().x, c->GetBestSize().x) << c->GetLabel() << " is cut";
        }
        // Rectangles that merely touch at an edge do not intersect, so controls set side by side
        // without a gap pass.
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_FALSE(rects[i].Intersects(r)) << controls[i]->GetLabel() << " overlaps " << c->GetLabel();
        }
        rects.push_back(r);
    }
    tktest::SaveScreenShot(dlg, shot);
}

// The open modal dialog of a class.
template <class D> D* OpenDialog()
{
    // The IsModal test passes over a dialog of the same class that exists but is not running its
    // modal loop, such as one already ended and not yet destroyed. The first match is returned,
    // null if there is none.
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<D*>(w); d && d->IsModal())
            return d;
    return nullptr;
}

// Runs what opens a modal dialog of class D; answer gets the dialog once it shows.
template <class D> bool RunAndAnswer(const std::function<void()>& open, const std::function<void(D*)>& answer)
{
    // open blocks inside the modal loop until the dialog closes, so the answer has to be queued
    // before it; the dialog's own event loop then runs it. D must be the class that open really
    // shows, since a modal dialog of another class is neither answered nor ended here.
    bool seen = false;
    wxTheApp->CallAfter([&] {
        D* dlg = OpenDialog<D>();
        seen = dlg != nullptr;
        if (!dlg)
            return;
        answer(dlg);
        // The answer may have closed the dialog already, for instance by pressing OK, and a dialog
        // that is no longer modal must not be ended again. One left open, also after a refused OK,
        // is ended with Cancel, so a test that wants Esc simply returns.
        if (dlg->IsModal())
            dlg->EndModal(wxID_CANCEL);
    });
    open();
    // The queued call refers to seen and answer, which live only as long as this function. If no
    // dialog opened, the call may still be waiting, and it has to run before they go.
    Pump();
    return seen;
}

// The text viewer that shows a load's log is answered with Cancel before it shows.
class CancelTextViewer : public wxModalDialogHook {
public:
    // wxID_NONE lets a dialog show as usual, while another value becomes the result of ShowModal
    // at once. Only the text viewer may be cut off in this way: the dialogs under test have to run
    // their modal loop, or RunAndAnswer would find nothing to answer.
    int Enter(wxDialog* dlg) override { return dynamic_cast<CEditTxt*>(dlg) ? wxID_CANCEL : wxID_NONE; }
    void Exit(wxDialog*) override {}
};

// Fixture for the dialogs opened from the frame. The texts, the nation lists and NationsLoaded are
// globals that outlive a test, so TearDown puts the texts back and empties the rest; a test that
// changes another global has to undo it itself, as the dossier tests do with theGameCampaign.
class ProgramDialogs : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // Registered ahead of OpenFrame and the tests' own OpenFile calls, so a log shown by
        // either cannot stop the run in a modal loop.
        m_viewer.Register();
        InstallProgramServices();
        theSettings.Options2 |= kOpt2SkipOKs;
        // Taken before a test can call SetTexts, which writes its country and side names over
        // these same global texts.
        m_texts.CopyFrom(theFileEQP.texts);
        file = WriteSmallScenario("overlord.xscn");
        OpenFrame();
    }
    void TearDown() override
    {
        // The frame goes first, so its views and the nations panel are closed before the texts and
        // lists they show are changed under them.
        CloseFrame();
        theFileEQP.texts.CopyFrom(m_texts);
        for (auto& list : NationPlayerLists)
            list.clear();
        // Cleared together with the lists: the flag left set over empty lists would carry this
        // test's state into the next one.
        NationsLoaded = FALSE;
        m_viewer.Unregister();
        FrameTest::TearDown();
    }
    // Countries 0..7 and two sides in the current texts.
    static void SetTexts()
    {
        // The tests that call this before OpenFile call it again after it, so the names hold
        // whatever the open did to the texts. The number in a country's name is its index: "Land3"
        // in a list means country 3.
        FileGUI& t = theFileEQP.texts;
        t.countryCount = 8;
        for (int i = 0; i < 8; ++i)
            CopyTextField(t.countries[i], sizeof t.countries[i], FormatStr("Land%d", i), 29);
        CopyTextField(t.sides[0], sizeof t.sides[0], "Axis", 19);
        CopyTextField(t.sides[1], sizeof t.sides[1], "Allies", 19);
    }
    // Null when there is no scenario view or it is of another class, so a test should check it
    // before use when the view is not certain.
    CScenSummaryView* View() const { return dynamic_cast<CScenSummaryView*>(theScenView); }

    // Path of the small scenario that SetUp writes. Some tests save the game back to it, which is
    // harmless to the others because each SetUp writes it again.
    CString file;
    FileGUI m_texts;
    // The toolkit keeps a pointer to a registered hook, so this must be unregistered while the
    // fixture still exists; TearDown does so once the frame is closed.
    CancelTextViewer m_viewer;
};

} // namespace

// Follows the panel through its life in one run: absent after the open, built by a click, rebuilt
// when the frame moves, edited, saved to the side file and closed by a change of view. Each step
// relies on the state the one before left, so their order matters.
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
    // Set before the click because the panel counts when it is built: this one unit gives country
    // 3 its unit count of 1 and the panel its "Leaders: 1".
    theGame.units[1].country = 3;
    theGame.units[1].leader = 1;
    // A click on "Main Country" opens the panel.
    wxWindow* caption = View()->FindWindow(3131);
    ASSERT_NE(caption, nullptr);
    // The caption is clicked as a plain window, so a mouse event is sent to it; Press would send a
    // button event instead.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(caption);
    caption->GetEventHandler()->ProcessEvent(click);
    Pump();
    DlgNacExWnd* panel = TheNationsPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShown());
    // The global lists count players from 0 and the panel's lists from 1: NationPlayerLists[0] is
    // what List(1) shows, player 1's nations. The same shift holds for player 2 below.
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
    // The pointer from before the move belongs to the closed panel, so it has to be fetched again
    // before any further use.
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
    // A row of the side file starts with the nation and then the player. "3 ,1 ," is nation 3
    // still with player 1, and "4 ,4 ," is nation 4, taken from player 2 and now written under
    // player 4.
    EXPECT_NE(nax.find("3 ,1 ,"), std::string::npos) << nax;
    EXPECT_NE(nax.find("4 ,4 ,"), std::string::npos) << nax;

    // Another view closes the panel.
    frame->SwitchView(4);
    Pump();
    EXPECT_EQ(TheNationsPanel(), nullptr);
}

// The mask has one bit for each front, in the order of the names in Fronts.txt: North is 1, South
// 2 and East 4. Typing 5, which is 1 + 4, must therefore list North and East but not South, and OK
// must store 5 in the first slot.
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
                                               // A missing list leaves lines empty, so the
                                               // comparison after the dialog fails instead of the
                                               // test crashing inside the modal loop.
                                               for (unsigned i = 0; list && i < list->GetCount(); ++i)
                                                   lines.push_back(list->GetString(i));
                                               Press(d, IDOK);
                                           }));
    EXPECT_EQ(lines, (std::vector<wxString>{"Bit01> North (1)", "Bit03> East (4)"}));
    EXPECT_EQ(theGame.frontsMask[0], 5u);
    EXPECT_TRUE(theGame.modified);

    // Saved, then only looked at and closed with OK: nothing changed, nothing marked.
    ASSERT_TRUE(theGame.SaveXscn(file, FALSE));
    // Clears the mark through FileZrv's own SetModified, named explicitly, so that the last check
    // can only be failed by the second OK.
    theGame.FileZrv::SetModified(0);
    ASSERT_TRUE(RunAndAnswer<DlgFrontsWnd>([&] { Press(View(), 2324); }, [&](DlgFrontsWnd* d) { Press(d, IDOK); }));
    EXPECT_EQ(theGame.frontsMask[0], 5u);
    EXPECT_FALSE(theGame.modified);
}

// The units view offers "Turn &Prestige ..." too, on the current unit's player.
TEST_F(ProgramDialogs, TurnPrestigeFromTheUnitsViewOpensOnTheCurrentUnitsPlayer)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(4);
    Pump();
    ASSERT_EQ(theViewKind, 4);
    ASSERT_TRUE(frame->RouteUpdate(ID_TURN_PRESTIGE).m_enabled);
    int shownPlayer = -1;
    ASSERT_TRUE(RunAndAnswer<CPrestigeWnd>([&] { frame->RouteCommand(ID_TURN_PRESTIGE); },
                                           [&](CPrestigeWnd* d) {
                                               // Read while the dialog is open, since it is gone
                                               // when RunAndAnswer returns; the checks after it
                                               // compare the copy. The first edit field stands for
                                               // entry 0 of the player's turnPrestige.
                                               shownPlayer = d->m_prestige.player;
                                               Type(d, kTurnPrestigeIds[0], "33");
                                               Press(d, IDOK);
                                           }));
    EXPECT_EQ(shownPlayer, theGame.units[1].player);
    EXPECT_EQ(theGame.player[theGame.units[1].player].turnPrestige[0], 33);
    EXPECT_TRUE(theGame.modified);
}

// Choosing another player stores what was typed for the one before, so the 55 survives although
// the dialog is then ended with Cancel. The later parts go on with the same game: first a refused
// value, then the calculator.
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
                                               // 70000 does not fit 16 bits, and cutting it would
                                               // give 70000 - 65536 = 4464. The entry must stay 0
                                               // instead, with one box naming the range. The
                                               // refused OK leaves the dialog open, and
                                               // RunAndAnswer ends it.
                                               Type(d, kTurnPrestigeIds[1], "70000");
                                               Press(d, IDOK);
                                           }));
    EXPECT_EQ(theGame.player[1].turnPrestige[1], 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Please enter an integer between 0 and 65535.");

    // Numbers chosen to make the calculator's results easy to follow: ten turns at 100 each give
    // the 1000 expected below, and the port's 160 is four times the base of 40.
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

// Plays a user's way through the dialog: a name, a map kind, a column count that is too large,
// then OK. The fields are read inside the answer, while the dialog still exists, and compared
// after it has closed.
TEST_F(ProgramDialogs, NewScenarioFromTheMenuProposesTheIntroRefusesWideMapsAndShowsTheScenario)
{
    ASSERT_TRUE(frame->RouteUpdate(ID_NEW_SCENARIO).m_enabled);
    wxString intro;
    size_t boxesAfterCols = 0;
    wxString colsAfter;
    ASSERT_TRUE(RunAndAnswer<DlgScnNewWnd>(
        [&] { frame->RouteCommand(ID_NEW_SCENARIO); },
        [&](DlgScnNewWnd* d) {
            ExpectLaidOut(d, "new-scenario.png");
            Type(d, DlgScnNewWnd::IDC_SCENARIO, "Kursk");
            // Leaving the name field is what proposes the intro, "Kursk_i" for "Kursk". Type does
            // not move the focus, so the handler is called directly.
            d->OnScenarioLeft();
            intro = dynamic_cast<wxTextCtrl*>(d->FindWindow(DlgScnNewWnd::IDC_INTRO))->GetValue();
            dynamic_cast<wxRadioButton*>(d->FindWindow(DlgScnNewWnd::IDC_KIND_TILED))->SetValue(true);
            // Setting a radio button from code sends no event, so the dialog has to be told of the
            // new map kind by this call.
            d->OnMapKind(2);
            Type(d, DlgScnNewWnd::IDC_COLS, "121");
            d->OnColsLeft();
            // Counted here because OK may bring further boxes; entry boxesAfterCols - 1 is then
            // surely the last one shown by the time the column field was left. The refused 121 is
            // replaced by 60, and the new scenario is created with that width.
            boxesAfterCols = ui.boxes.size();
            colsAfter = dynamic_cast<wxTextCtrl*>(d->FindWindow(DlgScnNewWnd::IDC_COLS))->GetValue();
            Press(d, IDOK);
        }));
    EXPECT_EQ(intro, "Kursk_i");
    ASSERT_GE(boxesAfterCols, 1u);
    EXPECT_EQ(ui.boxes[boxesAfterCols - 1].text, "Define columns between 1 and 120");
    EXPECT_EQ(colsAfter, "60");
    EXPECT_EQ(theViewKind, 3);
    ASSERT_TRUE(theGame.loaded);
    EXPECT_EQ(SplitPath(theGame.path, 3), "Kursk.xscn");
    EXPECT_EQ(theGame.m_Cols, 60);
    EXPECT_EQ(theGame.m_Rows, 71);
    auto* title = dynamic_cast<wxTextCtrl*>(View()->FindWindow(IDC_SV_TITLE));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetValue(), "Scenario created by Tesselkit");
}

// The loaded scenario made a saved game of a campaign: three scenarios played out of slot order
// with scores 10, 20 and 30.
void MakeCampaignSavedGame(bool campaignFound)
{
    // Changes the loaded game in memory only, without a file being read or written, so a scenario
    // must be open first. A caller that shows a view again afterwards lets it see the changed
    // game, and theGameCampaign has to be reset when the test is done.
    theGame.saveType = kSaveCsv;
    theGame.campaign = 1;
    theGame.campaignFile.path = "/nowhere/Barbarossa.xcam";
    theGame.campaignFile.title = "Barbarossa";
    // Decides whether the dossier treats the campaign as found. When it does not, the title gets
    // "[not found]" and the played list stays empty in spite of the three records below.
    theGame.campaignFile.loaded = campaignFound ? 1 : 0;
    theGameCampaign.Reset();
    theGameCampaign.scenarioCount = 3;
    for (int s = 0; s < 3; ++s)
        CopyTextField(theGameCampaign.scenario[s].name, 20, FormatStr("scen%d", s).GetString(), 19);
    theGame.campaignIndex = 2;
    theGame.dossierCount = 3;
    const int scores[3] = {10, 20, 30};
    // Record n is the nth scenario played: byte 0 holds its campaign slot, byte 1 its result and
    // byte 4 its score. For n = 0 that is slot 2, result 0 and score 10; for n = 2 it is slot 0,
    // result 2 and score 30. The flags are indexed by slot, not by order of play.
    for (int n = 0; n < 3; ++n) {
        uint8_t* rec = theGame.dossierRecord[n];
        std::memset(rec, 0, 8);
        rec[0] = static_cast<uint8_t>(2 - n);
        rec[1] = static_cast<uint8_t>(n);
        rec[4] = static_cast<uint8_t>(scores[n]);
        theGame.dossierFlag[2 - n] = 1;
    }
    // The sum of the three scores, 10 + 20 + 30; over three scenarios it gives the average of 20
    // that the dossier shows.
    theGame.dossierScore = 60;
}

wxString Text(wxWindow* dlg, int id)
{
    // "(none)" keeps a missing field apart from an empty one, which matters where a test expects
    // an empty text.
    auto* e = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(id));
    return e ? e->GetValue() : wxString("(none)");
}

// The masks typed for one country slot are kept when another slot is chosen and shown again
// when it comes back; OK stores every slot's, Cancel none. A text that is no mask keeps the slot.
TEST_F(ProgramDialogs, FrontsDialogKeepsTheMasksTypedForEachSlotUntilOK)
{
    SetTexts();
    dir.Write("Fronts.txt", "3\n#North\n");
    ASSERT_TRUE(doc->OpenFile(file));
    SetTexts();
    Pump();
    ASSERT_NE(View(), nullptr);
    // Slot 0 is the player's own country and slot 1 the first ally set below. Both need a country
    // for the dialog to offer two slots to switch between.
    ASSERT_NE(theGame.player[0].country, 0);
    theGame.player[0].allies[0] = 5; // slot 1
    theGame.frontsMask[0] = theGame.frontsMask[1] = 0;
    theGame.FileZrv::SetModified(0);
    // Player 1's first slot, as the summary view's first "Set F/F .." opens it.
    auto open = [&] {
        // The dialog is made here directly, so player and slot are fixed by the test. Each run
        // builds a new one, and nothing typed in the cancelled run can reach the second.
        DlgFrontsWnd dlg(frame);
        dlg.m_fronts.Mode = DlgFronts::ModeScenario;
        dlg.m_fronts.PlayerIndex = 0;
        dlg.m_fronts.SlotIndex = 0;
        dlg.DoModal();
    };
    // Leaves slot 1 chosen with 6 typed but not yet followed by another choice, so the OK or
    // Cancel that comes next also has to deal with the field as it stands.
    auto typeBoth = [](DlgFrontsWnd* d) {
        Type(d, DlgFrontsWnd::IDC_FRONTS_MASK, "5");
        Choose(d, DlgFrontsWnd::IDC_COUNTRY, 1);
        Type(d, DlgFrontsWnd::IDC_FRONTS_MASK, "6");
    };
    ASSERT_TRUE(RunAndAnswer<DlgFrontsWnd>(open,
                                           [&](DlgFrontsWnd* d) {
                                               typeBoth(d);
                                               Press(d, IDCANCEL);
                                           }));
    EXPECT_EQ(theGame.frontsMask[0], 0u);
    EXPECT_EQ(theGame.frontsMask[1], 0u);
    EXPECT_FALSE(theGame.modified);

    wxString shownAgain, refusedText;
    int refusedSel = -1;
    ASSERT_TRUE(RunAndAnswer<DlgFrontsWnd>(open,
                                           [&](DlgFrontsWnd* d) {
                                               typeBoth(d);
                                               Choose(d, DlgFrontsWnd::IDC_COUNTRY, 0);
                                               shownAgain = Text(d, DlgFrontsWnd::IDC_FRONTS_MASK);
                                               ui.boxes.clear();
                                               Type(d, DlgFrontsWnd::IDC_FRONTS_MASK, "abc");
                                               Choose(d, DlgFrontsWnd::IDC_COUNTRY, 1);
                                               // Choose has already set the selection to 1, so
                                               // reading 0 here shows that the dialog put it back
                                               // when it refused "abc". The 7 typed next therefore
                                               // belongs to slot 0 and replaces the earlier 5,
                                               // while slot 1 keeps its 6.
                                               refusedSel = dynamic_cast<wxChoice*>(
                                                                d->FindWindow(DlgFrontsWnd::IDC_COUNTRY))
                                                                ->GetSelection();
                                               refusedText = Text(d, DlgFrontsWnd::IDC_FRONTS_MASK);
                                               Type(d, DlgFrontsWnd::IDC_FRONTS_MASK, "7");
                                               Press(d, IDOK);
                                           }));
    EXPECT_EQ(shownAgain, "5");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Please enter a positive integer.");
    EXPECT_EQ(refusedSel, 0) << "the slot the text was typed for stays chosen";
    EXPECT_EQ(refusedText, "abc");
    EXPECT_EQ(theGame.frontsMask[0], 7u);
    EXPECT_EQ(theGame.frontsMask[1], 6u);
    EXPECT_TRUE(theGame.modified);
}

// Edits are held for each player while the dialog is open and stored by OK. The test moves from
// player 1 to 2 and back, so a value lost or put under the wrong player would show in the checks
// at the end.
TEST_F(ProgramDialogs, CampaignDossierFromTheSummaryViewKeepsEachPlayersEditsAndStoresThem)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    EXPECT_FALSE(frame->RouteUpdate(ID_CAMPAIGN_DOSSIER).m_enabled) << "a scenario has no dossier";
    MakeCampaignSavedGame(false);
    // The game was changed behind the views' backs; going to another view and back shows the
    // summary view anew on the saved game before the command is tried.
    frame->SwitchView(4);
    frame->SwitchView(3);
    Pump();
    ASSERT_TRUE(frame->RouteUpdate(ID_CAMPAIGN_DOSSIER).m_enabled);
    wxString camTitle, average, kept, typed, refusedText;
    int refusedSel = -1;
    int rows = -1;
    ASSERT_TRUE(RunAndAnswer<CDossierWnd>([&] { frame->RouteCommand(ID_CAMPAIGN_DOSSIER); },
                                          [&](CDossierWnd* d) {
                                              ExpectLaidOut(d, "campaign-dossier.png");
                                              camTitle =
                                                  d->FindWindow(CDossierWnd::IDC_CAM_TITLE)->GetLabel();
                                              average = d->FindWindow(CDossierWnd::IDC_AVERAGE)->GetLabel();
                                              rows = d->Played()->GetItemCount();
                                              Choose(d, CDossierWnd::IDC_PLAYER, 1);
                                              Type(d, kDossierKillIds[0], "7");
                                              typed = Text(d, kDossierKillIds[0]);
                                              Choose(d, CDossierWnd::IDC_PLAYER, 2);
                                              Type(d, kDossierLossIds[1], "4");
                                              Choose(d, CDossierWnd::IDC_PLAYER, 1);
                                              kept = Text(d, kDossierKillIds[0]);
                                              // Longer than the field on purpose: of the 60
                                              // letters, 49 are expected in the stored name.
                                              Type(d, CDossierWnd::IDC_GENERAL, std::string(60, 'g').c_str());
                                              // A text that is no number keeps the player shown.
                                              ui.boxes.clear();
                                              Type(d, kDossierKillIds[1], "x");
                                              // Refused because of the "x", so the selection is
                                              // expected back at 1. The 2 typed afterwards then
                                              // counts for player 1 and lets OK go through.
                                              Choose(d, CDossierWnd::IDC_PLAYER, 3);
                                              refusedSel = dynamic_cast<wxChoice*>(
                                                               d->FindWindow(CDossierWnd::IDC_PLAYER))
                                                               ->GetSelection();
                                              refusedText = Text(d, kDossierKillIds[1]);
                                              Type(d, kDossierKillIds[1], "2");
                                              Press(d, IDOK);
                                          }));
    EXPECT_EQ(camTitle, "CAM: /nowhere/Barbarossa.xcam [not found]");
    EXPECT_EQ(rows, 0) << "without its campaign the played list stays empty";
    EXPECT_EQ(average, "0");
    EXPECT_EQ(typed, "7");
    EXPECT_EQ(kept, "7") << "a value typed for a player is kept when another is chosen";
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Please enter an integer between 0 and 65535.");
    EXPECT_EQ(refusedSel, 1);
    EXPECT_EQ(refusedText, "x");
    EXPECT_EQ(theGame.playerStatus[1].killed[0], 7);
    EXPECT_EQ(theGame.playerStatus[1].killed[1], 2);
    EXPECT_EQ(theGame.playerStatus[2].losses[1], 4);
    EXPECT_EQ(std::string(theGame.playerStatus[1].generalName), std::string(49, 'g'));
    EXPECT_TRUE(theGame.modified);
    // The campaign is a global that the fixture's TearDown does not touch, so its three scenarios
    // would otherwise be there for the next test.
    theGameCampaign.Reset();
}

TEST_F(ProgramDialogs, CampaignDossierFromTheUnitsViewListsThePlayedScenariosAndStoresTheBattles)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    MakeCampaignSavedGame(true);
    // Cleared after the game was set up, so that the mark checked at the end can come only from
    // what the dialog stored.
    theGame.modified = 0;
    frame->SwitchView(4);
    Pump();
    ASSERT_EQ(theViewKind, 4);
    ASSERT_TRUE(frame->RouteUpdate(ID_CAMPAIGN_DOSSIER).m_enabled);
    wxString average, result0, score2, scenario0;
    int rows = -1;
    ASSERT_TRUE(RunAndAnswer<CDossierWnd>([&] { frame->RouteCommand(ID_CAMPAIGN_DOSSIER); },
                                          [&](CDossierWnd* d) {
                                              average = d->FindWindow(CDossierWnd::IDC_AVERAGE)->GetLabel();
                                              CListCtrlEx* list = d->Played();
                                              rows = list->GetItemCount();
                                              // The cells are read only when the rows are there;
                                              // with a wrong count the test fails on the count
                                              // below instead of reading rows that do not exist.
                                              if (rows == 3) {
                                                  scenario0 = list->GetItemText(0, 1);
                                                  result0 = list->GetItemText(0, 2);
                                                  score2 = list->GetItemText(2, 3);
                                              }
                                              Type(d, 1133, "3");
                                              Press(d, IDOK);
                                          }));
    EXPECT_EQ(rows, 3);
    // The rows follow the order of play, not the slots: row 0 is the first record, which was
    // played in slot 2. Its result byte 0 shows as " VB ", and row 2 carries the third score, 30.
    EXPECT_EQ(scenario0, "#2: scen2");
    EXPECT_EQ(result0, " VB ");
    EXPECT_EQ(score2, "30");
    EXPECT_EQ(average, "20");
    EXPECT_EQ(theGame.playerStatus[0].battles[0], 3);
    EXPECT_TRUE(theGame.modified);
    theGameCampaign.Reset();
}

// A saved game that holds no campaign slot (0xFFFF) shows an empty "SCN#" box; leaving it and
// OK keep the word and change nothing. A slot typed over it is written at once.
TEST_F(ProgramDialogs, CampaignDossierKeepsAGameWithoutASlotUntilOneIsTyped)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    MakeCampaignSavedGame(true);
    theGame.campaignIndex = 0xFFFF;
    theGame.modified = 0;
    frame->SwitchView(4);
    Pump();
    wxString shown;
    bool closedByOK = false;
    const size_t boxes = ui.boxes.size();
    ASSERT_TRUE(RunAndAnswer<CDossierWnd>([&] { frame->RouteCommand(ID_CAMPAIGN_DOSSIER); },
                                          [&](CDossierWnd* d) {
                                              shown = Text(d, CDossierWnd::IDC_SLOT);
                                              // Leaving the empty field must not be taken as
                                              // typing a slot: neither a box nor a changed word
                                              // may come of it.
                                              d->OnSlotLeft();
                                              Press(d, IDOK);
                                              // Asked here because RunAndAnswer ends a dialog that
                                              // is still open; after it returns, a refused OK
                                              // would look the same as an accepted one.
                                              closedByOK = !d->IsModal();
                                          }));
    EXPECT_EQ(shown, "");
    EXPECT_TRUE(closedByOK) << "OK is not refused for a slot the user never typed";
    EXPECT_EQ(ui.boxes.size(), boxes) << (ui.boxes.size() > boxes ? ui.boxes.back().text.GetString() : "");
    EXPECT_EQ(theGame.campaignIndex, 0xFFFF);
    EXPECT_FALSE(theGame.modified);

    ASSERT_TRUE(RunAndAnswer<CDossierWnd>([&] { frame->RouteCommand(ID_CAMPAIGN_DOSSIER); },
                                          [&](CDossierWnd* d) {
                                              Type(d, CDossierWnd::IDC_SLOT, "1");
                                              // Leaving the field after typing is the step that
                                              // takes the slot over into the game, here 1 in place
                                              // of 0xFFFF.
                                              d->OnSlotLeft();
                                              Press(d, IDOK);
                                          }));
    EXPECT_EQ(theGame.campaignIndex, 1);
    EXPECT_TRUE(theGame.modified);
    theGameCampaign.Reset();
}

// "Change Cam file..." with a campaign whose file name does not fit the saved game's field
// (19 characters): refused with a box naming the limit; the game keeps its campaign. A name
// of 19 characters is taken whole.
TEST_F(ProgramDialogs, CampaignDossierRefusesACampaignFileNameLongerThanTheGameHolds)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    MakeCampaignSavedGame(false);
    CopyTextField(theGame.campaignName, sizeof theGame.campaignName, "Barbarossa.xcam", 19);
    FileCAM cam;
    cam.scenarioCount = 1;
    std::strcpy(cam.scenario[0].name, "overlord");
    const CString longName = dir / "Operation_Barbarossa.xcam"; // 25 characters
    const CString fits = dir / "Operation_Blau.xcam";           // 19 characters
    ASSERT_TRUE(cam.Save(longName, TRUE));
    ASSERT_TRUE(cam.Save(fits, TRUE));
    frame->SwitchView(3);
    Pump();
    wxString boxAfterLong, shownAfterLong, shownAfterFit;
    // Answers for the two file questions, used in this order: the first press of the button gets
    // the name that is too long, the second the one that fits.
    ui.pickAnswers = {longName, fits};
    const size_t boxes = ui.boxes.size();
    ASSERT_TRUE(RunAndAnswer<CDossierWnd>([&] { frame->RouteCommand(ID_CAMPAIGN_DOSSIER); },
                                          [&](CDossierWnd* d) {
                                              Press(d, CDossierWnd::IDC_CHANGE_CAM);
                                              // Without a new box the text stays empty and the
                                              // checks below fail, rather than an older box being
                                              // read or back() being called on an empty list.
                                              if (ui.boxes.size() > boxes)
                                                  boxAfterLong = ui.boxes.back().text.GetString();
                                              shownAfterLong = Text(d, CDossierWnd::IDC_CAM_FILE);
                                              Press(d, CDossierWnd::IDC_CHANGE_CAM);
                                              // The answer ends without OK, so the dialog is
                                              // cancelled. The game still has the new name
                                              // afterwards: changing the campaign file takes
                                              // effect at once and is not undone by Cancel.
                                              shownAfterFit = Text(d, CDossierWnd::IDC_CAM_FILE);
                                          }));
    EXPECT_TRUE(boxAfterLong.Contains("Operation_Barbarossa.xcam")) << boxAfterLong;
    EXPECT_TRUE(boxAfterLong.Contains("19")) << boxAfterLong;
    EXPECT_EQ(shownAfterLong, "Barbarossa.xcam");
    EXPECT_EQ(shownAfterFit, "Operation_Blau.xcam");
    EXPECT_EQ(std::string(theGame.campaignName), "Operation_Blau.xcam");
    EXPECT_EQ(ui.boxes.size(), boxes + 1) << "one box, for the name that does not fit";
    theGameCampaign.Reset();
}

namespace {

// Counts the unit purchase dialogs that open and closes each with Cancel.
class CancelPurchase : public wxModalDialogHook {
public:
    int Enter(wxDialog* dlg) override
    {
        // Other dialogs are let through and not counted, so the count speaks for the purchase
        // dialog alone.
        if (!dynamic_cast<CUnitPurchase*>(dlg))
            return wxID_NONE;
        ++opened;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
    int opened = 0;
};

} // namespace

TEST_F(ProgramDialogs, PurchaseUnitsFromTheMenuOpensThePurchaseDialogInTheMapSettingsView)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(5);
    Pump();
    ASSERT_TRUE(frame->RouteUpdate(ID_PURCHASE_UNITS).m_enabled);
    CancelPurchase hook;
    // Registered only around the command. The hook ends the dialog before its modal loop starts,
    // so RouteCommand returns by itself and RunAndAnswer is not needed; what the dialog contains
    // is not tested here. It is a local object and must be unregistered before the test ends.
    hook.Register();
    frame->RouteCommand(ID_PURCHASE_UNITS);
    hook.Unregister();
    EXPECT_EQ(hook.opened, 1);
}
