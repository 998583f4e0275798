// The unit tools through the program's frame with a scenario open in the units view: units
// exported to a .xud file and imported back, equipment codes replaced by a pair, the unit
// checker's log, and the code replacement over a folder of scenario files.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "data/CGameFileFormats.h"
#include "data/CScenFile.h"
#include "data/FileEQP.h"
#include "platform/base/FileSys.h"
#include "platform/ui/WxText.h"
#include "tests/support/gui/FrameFixture.h"
#include "units/UnitEditorServices.h"
#include "units/ui/CGlobalCodes.h"
#include "units/ui/CUnitChecker.h"
#include "units/ui/CUnitImport.h"
#include "units/ui/CUnitsFormView.h"

#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <cstdio>
#include <functional>

namespace {

using tktest::Pump;

// Runs a check on each modal dialog instead of showing it, and answers with its result.
class DriveModal : public wxModalDialogHook {
public:
    // Gets the dialog that was about to open; its result becomes the return value of ShowModal.
    std::function<int(wxDialog*)> drive;
    // Checks made inside drive never run if no dialog opens, so the tests compare this count to
    // notice that.
    int opened = 0;
    // In wxWidgets, a result other than wxID_NONE from this hook ends ShowModal at once without
    // showing the dialog. Without a drive function the dialog counts as cancelled.
    int Enter(wxDialog* dlg) override
    {
        ++opened;
        return drive ? drive(dlg) : wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

void Click(wxDialog* d, int id)
{
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(d->FindWindow(id));
    d->FindWindow(id)->GetEventHandler()->ProcessEvent(e);
}

// Runs the unit tools through the program's frame. SetUp builds a four-item equipment file, writes
// a scenario to disk and opens the frame. Tests then load that file with OpenInUnitsView, fire
// menu commands with RouteCommand, and answer file and message boxes from queued answers or
// dialogs through DriveModal.
class UnitTools : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallLoaders();
        InstallUnitEditor();
        InstallUnitsView();
        // Sized for codes 0 to 3; the codes the tests put into units lie within that range.
        ASSERT_TRUE(theFileEQP.SetSize(4));
        for (int code = 0; code < 4; ++code) {
            SEqp e;
            e.ECode = uint16_t(code);
            e.Class = 1;
            e.YearExpired = 99;
            theFileEQP.entries[code] = e;
        }
        theFileEQP.entries[1].SetName("Rifles");
        theFileEQP.entries[2].SetName("Mortars");
        theFileEQP.entries[3].SetName("Guns");
        file = WriteScenario("overlord.xscn", {1, 2});
        OpenFrame();
    }
    void TearDown() override
    {
        // The frame goes first, so no view of it is still open when the view creator is removed
        // and the equipment is freed.
        CloseFrame();
        InstallViewCreator(4, nullptr);
        theFileEQP.FreeEqps();
        FrameTest::TearDown();
    }
    // A scenario of one player with a unit of each code, written by the game's own writer.
    CString WriteScenario(const char* name, std::vector<int> codes)
    {
        // Uses the global game as the workspace for building the file, so a scenario must not be
        // open when this is called.
        FileGAM& g = theGame;
        g.units = theUnitArray;
        g.saveType = kSaveScenario;
        g.version = 27;
        g.kind = 2;
        for (auto& p : g.player)
            p.defaultStrength = 10;
        g.player[0].country = 3;
        g.player[1].country = 4;
        g.player[1].side = 1;
        g.CountPlayers();
        g.title = "Overlord";
        g.SetTiledMarker();
        g.m_Rows = 6;
        g.m_Cols = 6;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                g.GetCellRC(r, c).terrain = 1;
        int n = 0;
        for (int code : codes) {
            // Units are numbered from 1, so the counter is raised before it is used. It also
            // serves as x, which puts each unit on its own hex; on this six-column map that works
            // for up to five units.
            CUnit& u = g.units[++n];
            u.Clear();
            u.eqpCode = uint16_t(code);
            u.appearanceCode = uint16_t(code);
            u.flagsB = kUnitB_Valid;
            u.deploy = kDeployDeployed;
            u.x = int16_t(n);
            u.y = 3;
            u.baseStrength = 10;
            u.strength = 10;
        }
        g.unitCount = uint16_t(n);
        g.Renumber();
        g.loaded = 1;
        const CString path = ScenarioFile(name);
        // EXPECT and not ASSERT, as ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(g.SaveXscn(path, FALSE));
        // Empties the game again, so what a test finds later must have been read from the file.
        g.Reset();
        return path;
    }
    // Events are pumped after each step, so that loading has settled before the switch to view 4,
    // the units view.
    void OpenInUnitsView()
    {
        ASSERT_TRUE(doc->OpenFile(file));
        Pump();
        frame->SwitchView(4);
        Pump();
    }
    // Gives null when no units view is open, so call it after OpenInUnitsView.
    CUnitsFormView* View() const { return dynamic_cast<CUnitsFormView*>(theUnitsView); }

    CString file;
};

} // namespace

TEST_F(UnitTools, UnitsExportedToXudComeBackThroughTheImportDialog)
{
    OpenInUnitsView();
    ASSERT_TRUE(frame->RouteUpdate(ID_EXPORT_UNITS_XUD).m_enabled);
    const CString xud = dir / "out.xud";
    // The file pick and the answer to the question are queued first, because the command consumes
    // them while it runs.
    ui.pickAnswers = {xud};
    ui.boxAnswers = {IDYES};
    frame->RouteCommand(ID_EXPORT_UNITS_XUD);
    ASSERT_TRUE(plat::FileExists(xud.GetString()));
    EXPECT_EQ(ui.filePicks.back().title, CString("Export units to a XUD file"));
    EXPECT_EQ(ui.boxes.back().text, CString(" Done \n Exported 2 units to file: \n ") + xud + " \n  ");

    DriveModal hook;
    hook.drive = [&](wxDialog* d) {
        auto* dlg = dynamic_cast<CUnitImport*>(d);
        EXPECT_NE(dlg, nullptr);
        // Both returns are cast to int, since the lambda's return type is deduced and the bare
        // enum value would not match.
        if (!dlg)
            return int(wxID_CANCEL);
        // Nothing can be added until a file has been read.
        EXPECT_FALSE(dlg->FindWindow(CUnitImport::IDC_APPEND)->IsEnabled());
        // ChangeValue sends no text event, so the path is read by an explicit call.
        dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CUnitImport::IDC_PATH))->ChangeValue(plat::ToWx(xud));
        EXPECT_TRUE(dlg->ReadPath());
        auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(CUnitImport::IDC_LIST));
        EXPECT_EQ(list->GetCount(), 2u);
        EXPECT_EQ(dlg->FindWindow(CUnitImport::IDC_HEADER)->GetLabel(), "overlord (Overlord)");
        list->SetSelection(0);
        // This adds to the selection and does not replace it: the import below brings in both
        // units.
        list->SetSelection(1);
        Click(dlg, CUnitImport::IDC_APPEND);
        EXPECT_EQ(list->GetString(0)[0], '>');
        return int(wxID_CANCEL);
    };
    // The hook catches each modal dialog while registered, so it is active only around the command
    // under test.
    hook.Register();
    frame->RouteCommand(ID_IMPORT_UNITS_XUD);
    hook.Unregister();
    ASSERT_EQ(hook.opened, 1);
    // The two units of the scenario plus two copies, which are appended as numbers 3 and 4.
    ASSERT_EQ(theGame.unitCount, 4);
    EXPECT_EQ(theGame.units[3].eqpCode, 1);
    EXPECT_EQ(theGame.units[4].eqpCode, 2);
    // The unit was exported as deployed, but an import puts it at the HQ.
    EXPECT_EQ(theGame.units[4].deploy, kDeployHQ);
    EXPECT_TRUE(theGame.modified);
    // The view moves on to the last unit added.
    EXPECT_EQ(View()->Data().currentUnit, 4);
    EXPECT_EQ(ui.boxes.back().text, " 2 units added\n  Total imported 2  ");
}

// The units view's fuel and ammo resets say how many units changed and mark the scenario only
// when one did; the Campaign menu's resets of the same names are not theirs, and stay off with
// no campaign loaded.
TEST_F(UnitTools, FuelAndAmmoResetsCountTheirUnitsAndTheCampaignItemsStayOff)
{
    OpenInUnitsView();
    // Cleared so that the closing message of a reset appears and its count can be read.
    theSettings.Options2 &= ~static_cast<DWORD>(kOpt2SkipOKs);
    EXPECT_FALSE(frame->RouteUpdate(ID_CAMPAIGN_RESET_FUEL).m_enabled);
    EXPECT_FALSE(frame->RouteUpdate(ID_CAMPAIGN_RESET_AMMO).m_enabled);
    ASSERT_TRUE(frame->RouteUpdate(ID_RESET_UNITS_FUEL).m_enabled);
    ASSERT_FALSE(theGame.modified);

    // Units and equipment entries still agree on fuel here, so the first reset has nothing to
    // change.
    frame->RouteCommand(ID_RESET_UNITS_FUEL);
    Pump();
    EXPECT_FALSE(theGame.modified) << "nothing changed, yet the scenario was marked";
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, "0 units changed by resetting fuel to efile defaults !\n");

    // Only unit 1 uses code 1, so raising this entry makes exactly one of the two units differ.
    theFileEQP.entries[1].Fuel = 40;
    frame->RouteCommand(ID_RESET_UNITS_FUEL);
    Pump();
    EXPECT_TRUE(theGame.modified);
    EXPECT_EQ(theGame.units[1].fuel, 40);
    EXPECT_EQ(ui.boxes.back().text, "1 units changed by resetting fuel to efile defaults !\n");
}

TEST_F(UnitTools, CheckerLogThenCodePairsReplaceTheGamesCodes)
{
    OpenInUnitsView();
    DriveModal hook;
    hook.drive = [&](wxDialog* d) {
        // One hook serves both commands and tells them apart by the dialog's type.
        if (auto* dlg = dynamic_cast<CUnitChecker*>(d)) {
            Click(dlg, CUnitChecker::IDC_GET_REPORT);
            return int(wxID_OK);
        }
        auto* dlg = dynamic_cast<CGlobalCodes*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(wxID_CANCEL);
        // List 1 holds the two codes the units use; list 2 every item of the file.
        EXPECT_EQ(dlg->m_lines1.size(), 2u);
        EXPECT_EQ(dlg->m_lines2.size(), 4u);
        // Looks the line up by its code, so the test does not depend on how the lists are sorted.
        auto select = [&](int id, const std::vector<SCodeLine>& lines, int code) {
            for (size_t i = 0; i < lines.size(); ++i)
                if (lines[i].code == code)
                    dynamic_cast<wxListBox*>(dlg->FindWindow(id))->SetSelection(int(i));
        };
        select(CGlobalCodes::IDC_LIST1, dlg->m_lines1, 1);
        select(CGlobalCodes::IDC_LIST2, dlg->m_lines2, 3);
        Click(dlg, CGlobalCodes::IDC_ADD_PAIR);
        // List 1 is still on code 1, so this would be a second target for a code that already has
        // one.
        select(CGlobalCodes::IDC_LIST2, dlg->m_lines2, 2);
        Click(dlg, CGlobalCodes::IDC_ADD_PAIR); // a second pair for code 1 is refused
        EXPECT_EQ(dlg->m_data.pairs.size(), 1u);
        EXPECT_EQ(dlg->FindWindow(CGlobalCodes::IDC_PAIR_COUNT)->GetLabel(), " 1 items");
        dlg->OnMakeChanges();
        return int(wxID_OK);
    };
    hook.Register();
    ASSERT_TRUE(frame->RouteUpdate(ID_CHECK_UNITS).m_enabled);
    frame->RouteCommand(ID_CHECK_UNITS);
    const std::string log = tktest::ReadFileBytes(theSettings.LogFolder + "overlord+.log");
    // Finding the text at position 0 means that the log starts with it.
    EXPECT_EQ(log.rfind("Checking 2 units from ", 0), 0u) << log;
    EXPECT_FALSE(theGame.modified);

    ASSERT_TRUE(frame->RouteUpdate(ID_GLOBAL_UNIT_CODES).m_enabled);
    frame->RouteCommand(ID_GLOBAL_UNIT_CODES);
    hook.Unregister();
    ASSERT_EQ(hook.opened, 2);
    // Code 1 became 3 by the first pair, in the appearance code as well. The refused pair would
    // have given 2.
    EXPECT_EQ(theGame.units[1].eqpCode, 3);
    EXPECT_EQ(theGame.units[1].appearanceCode, 3);
    EXPECT_EQ(theGame.units[2].eqpCode, 2);
    EXPECT_TRUE(theGame.modified);
    EXPECT_EQ(ui.boxes.back().text, "Changed 1 unit's equipment codes");
}

TEST_F(UnitTools, FolderCommandRewritesTheScenarioFilesWithBackups)
{
    // Contains code 2 twice, and the first file has it once. That is where the 3 changed units in
    // the log come from.
    const CString other = WriteScenario("second.xscn", {2, 2, 1});
    ASSERT_TRUE(frame->RouteUpdate(ID_GLOBAL_CODES_FOLDER).m_enabled);
    const CString folder = dir / "SCENARIO/";
    ui.pickAnswers = {folder};
    ui.boxAnswers = {IDYES};
    DriveModal hook;
    hook.drive = [&](wxDialog* d) {
        auto* dlg = dynamic_cast<CGlobalCodes*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(wxID_CANCEL);
        // Codes are collected over the whole folder; both files together use just 1 and 2.
        EXPECT_EQ(dlg->m_data.codeUse.size(), 2u);
        EXPECT_FALSE(dlg->FindWindow(CGlobalCodes::IDC_PURCHASABLE)->IsShown());
        dlg->m_data.AddPair(2, 3);
        dlg->OnMakeChanges();
        return int(wxID_OK);
    };
    hook.Register();
    frame->RouteCommand(ID_GLOBAL_CODES_FOLDER);
    hook.Unregister();
    ASSERT_EQ(hook.opened, 1);
    for (const CString& path : {file, other}) {
        EXPECT_TRUE(plat::FileExists((path + ".bak").GetString()));
        // Loaded afresh from disk, so the check is on the rewritten file and not on data still in
        // memory.
        CScenFile scen;
        ASSERT_TRUE(scen.BatchLoad(path));
        for (int i = 1; i <= scen.unitCount; ++i)
            EXPECT_NE(scen.units[i].eqpCode, 2);
    }
    EXPECT_NE(MainLogText().find("Changed 3 unit's equipment codes"), std::string::npos);
}

// The checker's movement condition is a whole number, or an operator and a whole number. Text that
// is none is refused with a message naming a condition before any report is made: taken as it
// stands, "1o0" would assign transports to the units of movement 1.
TEST_F(UnitTools, CheckerMovementConditionThatIsNoConditionIsRefused)
{
    OpenInUnitsView();
    const CString log = theSettings.LogFolder + "overlord+.log";
    // A digit string broken by a letter, no number at all, an operator without a number, and a
    // number with a letter after it.
    const char* const texts[] = {"1o0", "abc", "<", "3x"};
    std::vector<std::string> firstBox;
    std::vector<bool> reported;
    DriveModal hook;
    hook.drive = [&](wxDialog* d) {
        auto* dlg = dynamic_cast<CUnitChecker*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(wxID_CANCEL);
        for (const char* text : texts) {
            // The old log and boxes are removed in each round, so a log found afterwards was
            // written for this text.
            std::remove(log.GetString());
            ui.boxes.clear();
            dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CUnitChecker::IDC_MOVE_COND))->SetValue(text);
            Click(dlg, CUnitChecker::IDC_GET_REPORT);
            // Keeps the first box, since the refusal has to come before other messages. An empty
            // string stands for no box.
            firstBox.push_back(ui.boxes.empty() ? std::string() : std::string(ui.boxes.front().text.GetString()));
            reported.push_back(plat::FileExists(log));
        }
        return int(wxID_CANCEL);
    };
    hook.Register();
    frame->RouteCommand(ID_CHECK_UNITS);
    hook.Unregister();
    // If the dialog never opened, both vectors would be empty and the loop below would read past
    // their ends.
    ASSERT_EQ(firstBox.size(), std::size(texts));
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_NE(firstBox[i].find("condition"), std::string::npos) << "first box: \"" << firstBox[i] << "\"";
        EXPECT_FALSE(reported[i]) << "a report was made with a condition never typed";
    }
}
