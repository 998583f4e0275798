// The scenario tools in the program's frame, with the services and editors its start-up
// installs: "Reverse Scenario", "Game data Report...", "List SCN files (check and open) ...",
// "Report options used by scenarios in folder" and "Import Peoples scenario", each run from its
// menu command with its dialog answered through its own controls.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FileSelect.h"
#include "app/FrameServices.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CStaticPic.h"
#include "core/Paths.h"
#include "platform/base/FileSys.h"
#include "platform/ui/WxText.h"
#include "scenario/ui/CListaWnd.h"
#include "scenario/ui/CReportWnd.h"
#include "scenario/ui/DlgReportScnOptionsWnd.h"
#include "scenario/ui/ImportScn3Wnd.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <functional>

namespace {

using tktest::Pump;

// The event goes straight to the button's own handler chain, so the dialog's answer to it has run
// when Press returns. An id the dialog lacks fails the test, but the ASSERT leaves only Press; the
// caller goes on.
void Press(wxWindow* dlg, int id)
{
    wxWindow* w = dlg->FindWindow(id);
    ASSERT_NE(w, nullptr) << id;
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

// SetValue changes the box without sending an event, so the checkbox event is sent by hand
// afterwards; without it, controls that depend on the box would not follow. The int of 1 is what
// IsChecked() reads from the event.
void Tick(wxWindow* dlg, int id)
{
    auto* box = dynamic_cast<wxCheckBox*>(dlg->FindWindow(id));
    ASSERT_NE(box, nullptr) << id;
    box->SetValue(true);
    wxCommandEvent e(wxEVT_CHECKBOX, id);
    e.SetEventObject(box);
    e.SetInt(1);
    box->GetEventHandler()->ProcessEvent(e);
}

// Walks the top-level windows and takes the first one of type D that is running modally. A D that
// exists but is not shown modally is passed over, and null means that none is open.
template <class D> D* OpenDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<D*>(w); d && d->IsModal())
            return d;
    return nullptr;
}

// The visible leaf controls under w.
void Controls(wxWindow* w, std::vector<wxWindow*>& out)
{
    // A hidden child is skipped together with everything under it, so the pages or groups a dialog
    // hides do not count as overlapping.
    for (wxWindow* c : w->GetChildren()) {
        if (!c->IsShown())
            continue;
        // A static box is a wxControl too, but it frames other controls and would overlap all of
        // them; it is walked through like a panel. Any other control is a leaf, and its own
        // children are not visited.
        if (dynamic_cast<wxControl*>(c) && !dynamic_cast<wxStaticBox*>(c))
            out.push_back(c);
        else
            Controls(c, out);
    }
}

// No two visible controls overlap, none is cut below its natural size, the window fits the screen.
void ExpectLaidOut(wxWindow* dlg)
{
    const wxSize screen = wxGetDisplaySize();
    EXPECT_LE(dlg->GetSize().x, screen.x);
    EXPECT_LE(dlg->GetSize().y, screen.y);
    std::vector<wxWindow*> controls;
    Controls(dlg, controls);
    std::vector<wxRect> rects;
    for (wxWindow* c : controls) {
        // Screen coordinates, because the controls may have different parents and their own
        // positions would not compare.
        const wxRect r = c->GetScreenRect();
        const bool ellipsized = dynamic_cast<wxStaticText*>(c) != nullptr;
        // Static texts, text fields and list boxes are exempt from the width check: a text may be
        // shortened and the other two scroll. They still take part in the overlap check below.
        if (!ellipsized && !dynamic_cast<wxTextCtrl*>(c) && !dynamic_cast<wxListBox*>(c)) {
            EXPECT_GE(c->GetSize().x, c->GetBestSize().x) << c->GetLabel() << " is cut";
        }
        // Each rectangle is tested against those before it, so each pair is tested once. controls
        // and rects grow in the same order, which lets index i name the earlier control in the
        // message.
        for (size_t i = 0; i < rects.size(); ++i)
            EXPECT_FALSE(rects[i].Intersects(r)) << controls[i]->GetLabel() << " overlaps " << c->GetLabel();
        rects.push_back(r);
    }
}

// Runs a frame command whose modal dialog of class D is answered by answer (then cancelled when
// still open). TRUE when the dialog was seen.
template <class D> bool RunAndAnswer(CMainFrame* frame, UINT command, std::function<void(D*)> answer)
{
    bool seen = false;
    // Queued before the command is routed, because RouteCommand does not return while the modal
    // dialog stands: the dialog's own event loop runs this call. It captures seen and answer by
    // reference, so it has to run before RunAndAnswer returns.
    wxTheApp->CallAfter([&] {
        D* dlg = OpenDialog<D>();
        seen = dlg != nullptr;
        if (!dlg)
            return;
        answer(dlg);
        // Skipped when the answer already ended the dialog, as a successful OK does. A failed
        // ASSERT inside answer leaves only answer, so the dialog is still closed here and
        // RouteCommand can return.
        if (dlg->IsModal())
            dlg->EndModal(wxID_CANCEL);
    });
    frame->RouteCommand(command);
    Pump();
    return seen;
}

// While registered, it makes ShowModal return Cancel at once without showing the dialog, since
// Enter returns something other than wxID_NONE.
class CancelEveryModal : public wxModalDialogHook {
public:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

// Each test starts with a small scenario on disk and an open frame, but with no scenario loaded; a
// test that needs one calls Open() first. The global settings and game are shared with the program
// code, so tests read their results from theGame directly.
class ScenarioToolsCommand : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The hooks found here are kept before InstallProgramServices runs, so that TearDown can
        // put back what was there before the test and not what the program's services installed.
        prevViewer = InstallTextViewer(nullptr);
        prevPicker = InstallPreviewPicker(nullptr);
        InstallProgramServices();
        theSettings.Options2 |= kOpt2SkipOKs;
        file = WriteSmallScenario("overlord.xscn");

        OpenFrame();
    }
    void TearDown() override
    {
        CloseFrame();
        InstallTextViewer(prevViewer);
        InstallPreviewPicker(prevPicker);
        // theGame is a global that outlives the test, so the picture name and map size are zeroed
        // by hand and the next test does not start with this scenario's.
        std::memset(theGame.m_PictureName, 0, sizeof theGame.m_PictureName);
        theGame.m_Rows = 0;
        theGame.m_Cols = 0;
        FrameTest::TearDown();
    }
    void Open()
    {
        // The hook covers just the opening. Left registered, it would also cancel the dialog that
        // a test wants to answer. The boxes shown so far are dropped too, so a test counts only
        // those of its own command.
        CancelEveryModal closer;
        closer.Register();
        ASSERT_TRUE(doc->OpenFile(file));
        Pump();
        closer.Unregister();
        ui.boxes.clear();
    }

    CString file;
    TextViewerFn prevViewer = nullptr;
    PreviewPickerFn prevPicker = nullptr;
};

} // namespace

TEST_F(ScenarioToolsCommand, ReverseScenarioShowsTheSummaryAndExchangesThePlayers)
{
    EXPECT_FALSE(frame->RouteUpdate(ID_REVERSE_SCENARIO).m_enabled);
    Open();
    ASSERT_TRUE(frame->RouteUpdate(ID_REVERSE_SCENARIO).m_enabled);
    // Starting from view 4 gives the later check for view 3 its meaning: the command itself has to
    // switch there.
    frame->SwitchView(4);
    // SetUp turned this option on; it is cleared here because the closing "Done !" box is part of
    // what the test expects.
    theSettings.Options2 &= ~static_cast<DWORD>(kOpt2SkipOKs);
    // Mid from behind the last slash leaves the bare file name, so the question ends in "of
    // overlord.xscn?".
    const std::string question =
        "Exchange players 1 and 2 of " + std::string(file.Mid(file.ReverseFind('/') + 1).GetString()) + "?";

    // No to the question: nothing is exchanged and the game is not marked.
    ui.boxAnswers = {IDNO};
    frame->RouteCommand(ID_REVERSE_SCENARIO);
    Pump();
    EXPECT_EQ(theGame.player[0].country, 3);
    EXPECT_EQ(theGame.player[1].country, 4);
    EXPECT_FALSE(theGame.modified);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{question});
    ui.boxes.clear();

    ui.boxAnswers = {IDYES};
    frame->RouteCommand(ID_REVERSE_SCENARIO);
    Pump();
    EXPECT_EQ(theViewKind, 3);
    // Countries 3 and 4 have become 4 and 3. Player numbers in the game count from 0, so the
    // unit's player 1 below is the one the box calls player 2.
    EXPECT_EQ(theGame.player[0].country, 4);
    EXPECT_EQ(theGame.player[1].country, 3);
    EXPECT_EQ(theGame.units[1].player, 1);
    EXPECT_TRUE(theGame.modified);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              question, "Done !\nSides have been exchanged\nPlayer 1 is now: 4 - 1"}));
}

TEST_F(ScenarioToolsCommand, GameDataReportWritesTheChosenSectionsAndShowsTheFile)
{
    EXPECT_FALSE(frame->RouteUpdate(ID_GAME_DATA_REPORT).m_enabled);
    Open();
    ASSERT_TRUE(frame->RouteUpdate(ID_GAME_DATA_REPORT).m_enabled);
    // The view is switched before the command, because the sections the dialog proposes depend on
    // the view it is called from.
    frame->SwitchView(5);
    const CString out = dir / "logs/report.log";
    ui.pickAnswers.push_back(out);
    ASSERT_TRUE(RunAndAnswer<CReportWnd>(frame, ID_GAME_DATA_REPORT, [](CReportWnd* d) {
        ExpectLaidOut(d);
        // From the map settings view: general data and map proposed, units and players not.
        EXPECT_TRUE(dynamic_cast<wxCheckBox*>(d->FindWindow(CReportWnd::IDC_GENERAL))->GetValue());
        EXPECT_FALSE(dynamic_cast<wxCheckBox*>(d->FindWindow(CReportWnd::IDC_UNITS))->GetValue());
        EXPECT_FALSE(dynamic_cast<wxCheckBox*>(d->FindWindow(CReportWnd::IDC_PLAYERS))->GetValue());
        EXPECT_FALSE(d->FindWindow(CReportWnd::IDC_UNKNOWN_BITS)->IsShown());
        Press(d, IDOK);
    }));
    const std::string text = tktest::ReadFileBytes(out);
    EXPECT_NE(text.find("Title   : Overlord\r\n"), std::string::npos);
    EXPECT_NE(text.find("MAP SETTINGS"), std::string::npos);
    // The search runs over the whole file, so "UNITS" in capitals may not occur even inside
    // another heading.
    EXPECT_EQ(text.find("UNITS"), std::string::npos);
    ASSERT_FALSE(ui.opened.empty());
    EXPECT_EQ(ui.opened.back(), out);
}

TEST_F(ScenarioToolsCommand, CheckScenariosListsTheFolderAndLoadsTheChosenScenario)
{
    ASSERT_TRUE(frame->RouteUpdate(ID_CHECK_SCENARIOS).m_enabled);
    WriteSmallScenario("zulu.xscn");
    const CString user = dir / "USERSCEN/user.xscn";
    dir.Write("USERSCEN/user.xscn", ReadScenarioFile("zulu.xscn"));
    // Registered only inside the answer, just before OK. Registered ahead of the command, it would
    // cancel the CListaWnd dialog itself and the test would never see it.
    CancelEveryModal closer;
    ASSERT_TRUE(RunAndAnswer<CListaWnd>(frame, ID_CHECK_SCENARIOS, [&](CListaWnd* d) {
        ExpectLaidOut(d);
        auto* list = dynamic_cast<wxListBox*>(d->FindWindow(CListaWnd::IDC_LIST));
        // Three files: overlord.xscn from SetUp, zulu.xscn, and the copy of zulu.xscn saved as
        // user.xscn in USERSCEN.
        ASSERT_EQ(list->GetCount(), 3u);
        EXPECT_EQ(d->FindWindow(CListaWnd::IDC_ITEMS)->GetLabel(), "3 items");
        // Sorted by file name the user scenario comes last.
        auto* byFile = d->FindWindow(CListaWnd::IDC_SORT_FILE);
        // Neither SetValue here nor SetSelection below sends an event, so both are followed by the
        // event a click would send; the list sorts and the detail lines fill in answer to it.
        static_cast<wxRadioButton*>(byFile)->SetValue(true);
        wxCommandEvent e(wxEVT_RADIOBUTTON, CListaWnd::IDC_SORT_FILE);
        e.SetEventObject(byFile);
        byFile->GetEventHandler()->ProcessEvent(e);
        // By file name the rows are overlord.xscn, user.xscn and zulu.xscn, at indexes 0, 1 and 2;
        // row 1 is the one selected and opened below.
        EXPECT_TRUE(list->GetString(2).StartsWith("zulu.xscn"));
        EXPECT_TRUE(list->GetString(1).StartsWith("user.xscn"));
        list->SetSelection(1);
        wxCommandEvent sel(wxEVT_LISTBOX, CListaWnd::IDC_LIST);
        sel.SetEventObject(list);
        sel.SetInt(1);
        list->GetEventHandler()->ProcessEvent(sel);
        EXPECT_EQ(d->FindWindow(CListaWnd::IDC_FOLDER_LINE)->GetLabel(), "Visible in USERSCEN folder");
        EXPECT_EQ(d->FindWindow(CListaWnd::IDC_MAP)->GetLabel(), "Tiled map");
        // The open that follows shows its log in the text viewer: answered at once.
        closer.Register();
        Press(d, IDOK);
    }));
    closer.Unregister();
    Pump();
    EXPECT_TRUE(theGame.loaded);
    EXPECT_EQ(SplitPath(theGame.path, 3), "user.xscn");
}

TEST_F(ScenarioToolsCommand, OptionsReportOfTheScenarioFolderIsWrittenAndShown)
{
    ASSERT_TRUE(frame->RouteUpdate(ID_REPORT_SCENARIO_OPTIONS).m_enabled);
    // The scenario was written within the clock tick of the folder's last listing.
    plat::ForgetFolderListings();
    ASSERT_TRUE(RunAndAnswer<DlgReportScnOptionsWnd>(frame, ID_REPORT_SCENARIO_OPTIONS,
                                                     [](DlgReportScnOptionsWnd* d) {
                                                         ExpectLaidOut(d);
                                                         // Control 2608 is enabled only once 2607 is ticked,
                                                         // which shows that the dialog reacts to the event
                                                         // and not just to the box's value.
                                                         EXPECT_FALSE(d->FindWindow(2608)->IsEnabled());
                                                         Tick(d, 2607);
                                                         EXPECT_TRUE(d->FindWindow(2608)->IsEnabled());
                                                         Press(d, DlgReportScnOptionsWnd::IDC_TICK_ALL);
                                                         Press(d, IDOK);
                                                     }));
    const CString out = dir / "logs/ScenOptionsUsed.csv";
    const std::string csv = tktest::ReadFileBytes(out);
    EXPECT_EQ(csv.substr(0, 6), "*Scen ");
    EXPECT_NE(csv.find(" / 1 scenarios in folder "), std::string::npos) << csv;
    ASSERT_FALSE(ui.opened.empty());
    EXPECT_EQ(ui.opened.back(), out);
}

TEST_F(ScenarioToolsCommand, ImportPeoplesScenarioConvertsIntoTheCurrentGame)
{
    Open();
    ASSERT_TRUE(frame->RouteUpdate(ID_IMPORT_PEOPLES_SCENARIO).m_enabled);
    // The smallest file the test needs: 11350 bytes, then one 65-byte unit record, 11415 in all.
    // The unit's byte 18 therefore lies at offset 11368, and the one record gives the unitCount of
    // 1 checked at the end.
    std::string scn(11350, '\0');
    scn[22] = 7; // player 1's country
    scn += std::string(65, '\0');
    scn[11350 + 18] = 5; // the unit's equipment code
    dir.Write("peg/SCENARIO/war.scn", scn);
    dir.Write("peg/SCENARIO/war_m.txt", CrLfLines({"The War", "Warsaw"}));
    ASSERT_TRUE(RunAndAnswer<ImportScn3Wnd>(frame, ID_IMPORT_PEOPLES_SCENARIO, [&](ImportScn3Wnd* d) {
        EXPECT_FALSE(d->FindWindow(IDOK)->IsEnabled());
        d->ChooseScenario(dir / "peg/SCENARIO/war.scn");
        EXPECT_TRUE(d->FindWindow(IDOK)->IsEnabled());
        EXPECT_EQ(d->FindWindow(ImportScn3Wnd::IDC_TITLE)->GetLabel(), "The War");
        EXPECT_EQ(d->FindWindow(ImportScn3Wnd::IDC_SCENARIO_STATUS)->GetLabel(), "New XSCN will be created");
        ExpectLaidOut(d);
        Press(d, IDOK);
    }));
    EXPECT_TRUE(theGame.loaded);
    EXPECT_EQ(theGame.title, "The War");
    // The result takes the source's base name but goes to the program's own SCENARIO folder:
    // peg/SCENARIO/war.scn becomes SCENARIO/war.xscn.
    EXPECT_EQ(theGame.path, dir / "SCENARIO/war.xscn");
    EXPECT_EQ(theGame.player[0].country, 7);
    EXPECT_EQ(theGame.unitCount, 1);
    EXPECT_TRUE(theGame.modified);
}

// The import's dialog comes first: Cancel there leaves the loaded scenario as it was, with no
// question about saving it.
TEST_F(ScenarioToolsCommand, ImportPeoplesScenarioCancelledKeepsTheScenario)
{
    Open();
    // Marked as modified so that a save question would be due if the command tried to clear the
    // game.
    theGame.SetModified(1);
    const CString path = theGame.path;
    const bool dialog = RunAndAnswer<ImportScn3Wnd>(frame, ID_IMPORT_PEOPLES_SCENARIO, [&](ImportScn3Wnd*) {
        // While the dialog stands, the game is still loaded.
        EXPECT_TRUE(theGame.loaded);
        EXPECT_EQ(theGame.path, path);
    });
    EXPECT_TRUE(dialog);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(theGame.loaded);
    EXPECT_TRUE(theGame.modified);
    EXPECT_EQ(theGame.path, path);
    EXPECT_EQ(theGame.unitCount, 1);
}

// OK in the dialog, No at the import's own save question, then Cancel at the clear's: the
// modified game stays loaded and nothing is converted over it; the dialog stays open.
TEST_F(ScenarioToolsCommand, ImportPeoplesScenarioStopsAtACancelOfTheSecondSaveQuestion)
{
    Open();
    theGame.SetModified(1);
    const CString path = theGame.path;
    // No unit record follows the 11350 bytes this time, so the one unit counted at the end is that
    // of the scenario loaded before.
    std::string scn(11350, '\0');
    scn[22] = 7;
    dir.Write("peg/SCENARIO/war.scn", scn);
    // Answers are used in order: No for the first box, Cancel for the second.
    ui.boxAnswers = {IDNO, IDCANCEL};
    bool stillOpen = false;
    const bool dialog = RunAndAnswer<ImportScn3Wnd>(frame, ID_IMPORT_PEOPLES_SCENARIO, [&](ImportScn3Wnd* d) {
        d->ChooseScenario(dir / "peg/SCENARIO/war.scn");
        Press(d, IDOK);
        // Read here, inside the answer, because RunAndAnswer cancels a dialog that is still open
        // as soon as the answer returns.
        stillOpen = d->IsModal();
    });
    EXPECT_TRUE(dialog);
    EXPECT_TRUE(stillOpen);
    const std::string question = std::string(path.GetString()) + "\nIS modified\nSave changes ?";
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(std::string(ui.boxes[0].text), question);
    EXPECT_EQ(std::string(ui.boxes[1].text), question);
    EXPECT_TRUE(theGame.loaded);
    EXPECT_TRUE(theGame.modified);
    EXPECT_EQ(theGame.path, path);
    EXPECT_EQ(theGame.unitCount, 1);
}

// Another folder picked in "Check scenarios" lists it and shows the dialog again: the
// "Report as .CSV" box ticked before stays ticked.
TEST_F(ScenarioToolsCommand, CheckScenariosKeepsTheReportBoxAcrossAFolderPick)
{
    WriteSmallScenario("zulu.xscn");
    const CString other = dir / "USERSCEN";
    dir.Write("USERSCEN/user.xscn", ReadScenarioFile("zulu.xscn"));
    ASSERT_TRUE(RunAndAnswer<CListaWnd>(frame, ID_CHECK_SCENARIOS, [&](CListaWnd* d) {
        auto* csv = dynamic_cast<wxCheckBox*>(d->FindWindow(CListaWnd::IDC_CSV));
        ASSERT_NE(csv, nullptr);
        // Flipped, not set to true, so the state differs from the dialog's starting one whichever
        // that is; a box reset by the folder pick would then show.
        csv->SetValue(!csv->GetValue());
        const bool ticked = csv->GetValue();
        // Queued before the button is pressed, because the folder is asked for while Press is
        // still running.
        ui.pickAnswers.push_back(other);
        Press(d, CListaWnd::IDC_PICK_FOLDER);
        EXPECT_EQ(csv->GetValue(), ticked);
        Press(d, IDCANCEL);
    }));
}
