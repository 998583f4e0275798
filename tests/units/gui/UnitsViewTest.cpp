// The program's frame with a scenario opened and view 4 shown: the units view lists the units,
// a click on a line fills the panel, and an edit of "Current strength" saved with Ctrl+S changes
// one byte of the file. The movement cost dialog steps through the methods.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "data/GameTexts.h"
#include "scenario/ui/CScenSummaryView.h"
#include "units/UnitEditorServices.h"
#include "units/ui/CShowMov.h"
#include "units/ui/CUnitsFormView.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <chrono>
#include <thread>

namespace {

void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

class UnitsView : public SideFilesTest {
protected:
    void SetUp() override
    {
        SideFilesTest::SetUp();
        prevQuery = InstallLoadStateQuery(&QueryLoadedObjects);
        InstallGameFileLoaders();
        InstallUnitEditor();
        InstallScenarioViews();
        InstallUnitsView();
        saved = theSettings;
        theSettings.Options2 |= kOpt2SkipOKs;

        // An equipment file of three entries in memory.
        ASSERT_TRUE(theFileEQP.SetSize(3));
        for (int code = 0; code < 3; ++code) {
            SEqp e;
            e.ECode = uint16_t(code);
            e.Class = 1;
            theFileEQP.entries[code] = e;
        }
        theFileEQP.entries[1].SetName("Rifles");
        theFileEQP.entries[2].SetName("Mortars");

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
        for (int i = 1; i <= 2; ++i) {
            CUnit& u = g.units[i];
            u.Clear();
            u.eqpCode = uint16_t(i);
            u.appearanceCode = uint16_t(i);
            u.flagsB = kUnitB_Valid;
            u.deploy = kDeployDeployed;
            u.x = int16_t(i);
            u.y = 3;
            u.baseStrength = 10;
            u.strength = 10;
        }
        g.unitCount = 2;
        g.Renumber();
        g.loaded = 1;
        file = ScenarioFile("overlord.xscn");
        g.SaveXscn(file, FALSE);
        g.Reset();
        original = tktest::ReadFileBytes(file);
        ASSERT_FALSE(original.empty());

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
        InstallViewCreator(3, nullptr);
        InstallViewCreator(4, nullptr);
        InstallLoadStateQuery(prevQuery);
        theFileEQP.FreeEqps();
        theSettings = saved;
        SideFilesTest::TearDown();
    }
    CUnitsFormView* View() const { return dynamic_cast<CUnitsFormView*>(theUnitsView); }
    wxWindow* Control(int id) const { return View()->FindWindow(id); }
    void PressCtrlS()
    {
        wxUIActionSimulator sim;
        const wxRect r = frame->GetScreenRect();
        sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        frame->Raise();
        frame->SetFocus();
        Pump();
        const auto before = tktest::ReadFileBytes(file);
        sim.Char('s', wxMOD_CONTROL);
        for (int i = 0; i < 400 && theGame.modified; ++i) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        Pump();
    }

    std::unique_ptr<CAppDoc> doc;
    CMainFrame* frame = nullptr;
    wxWeakRef<wxWindow> frameRef;
    LoadStateQuery prevQuery = nullptr;
    CSet saved;
    CString file;
    std::string original;
};

} // namespace

TEST_F(UnitsView, ClickFillsThePanelAndAStrengthEditSavedWithCtrlSChangesOneByte)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(4);
    Pump();
    ASSERT_EQ(theViewKind, 4);
    ASSERT_NE(View(), nullptr) << "view 4 is not the units view";
    EXPECT_TRUE(View()->IsShown());
    EXPECT_NE(frame->GetTitle().Find("UNITS"), wxNOT_FOUND) << frame->GetTitle();
    auto* list = dynamic_cast<wxListBox*>(Control(IDC_UV_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(Control(IDC_UV_SHOWN)->GetLabel(), "Shown: 2 / 2");

    // Ctrl+U sorts by global unit number; the selected unit stays selected.
    View()->OnFieldChanged(33227);
    EXPECT_EQ(View()->Data().sortMode, 14);
    EXPECT_EQ(dynamic_cast<wxChoice*>(Control(IDC_UV_SORT))->GetSelection(), 14);
    EXPECT_TRUE(list->GetString(0).StartsWith("U:001"));

    // A click on the second line: the list's selection event fills the panel.
    list->SetSelection(1);
    wxCommandEvent click(wxEVT_LISTBOX, IDC_UV_LIST);
    click.SetEventObject(list);
    click.SetInt(1);
    list->GetEventHandler()->ProcessEvent(click);
    Pump();
    ASSERT_EQ(View()->Data().currentUnit, 2);
    auto* strength = dynamic_cast<wxTextCtrl*>(Control(IDC_UV_STRENGTH));
    ASSERT_NE(strength, nullptr);
    EXPECT_EQ(strength->GetValue(), "10");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Control(IDC_UV_X))->GetValue(), "2");

    // 300 does not fit the byte: refused, nothing marked.
    ui.boxes.clear();
    strength->ChangeValue("300");
    View()->OnFieldChanged(IDC_UV_STRENGTH);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_STREQ(ui.boxes[0].text.GetString(), "Please enter an integer between 0 and 255.");
    EXPECT_FALSE(theGame.modified);
    EXPECT_EQ(strength->GetValue(), "10");

    strength->ChangeValue("7");
    View()->OnFieldChanged(IDC_UV_STRENGTH);
    EXPECT_EQ(theGame.units[2].strength, 7);
    EXPECT_TRUE(theGame.modified);
    EXPECT_NE(frame->GetTitle().Find("<Modif:"), wxNOT_FOUND) << frame->GetTitle();

    PressCtrlS();
    EXPECT_FALSE(theGame.modified);
    const std::string now = tktest::ReadFileBytes(file);
    ASSERT_EQ(now.size(), original.size());
    int differing = 0;
    for (size_t i = 0; i < now.size(); ++i)
        differing += now[i] != original[i];
    EXPECT_EQ(differing, 1);
}

TEST_F(UnitsView, MovementCostDialogStepsThroughTheMethods)
{
    theSettings.MoveCost[3][15][0] = 254;
    theSettings.MoveCost[3][15][1] = 255;
    theSettings.MoveCost[3][15][2] = 4;
    auto* dlg = new CShowMov;
    dlg->m_method = 14;
    ASSERT_TRUE(dlg->CreateModeless(frame));
    Pump();
    ASSERT_NE(dlg->m_list, nullptr);
    EXPECT_EQ(dlg->m_list->GetItemCount(), 21);
    dlg->Step(1);
    EXPECT_EQ(dlg->m_method, 15);
    EXPECT_EQ(dlg->m_name->GetLabel(), MoveMethodNames[15]);
    EXPECT_EQ(dlg->m_list->GetItemText(3, 1), "Stop mov");
    EXPECT_EQ(dlg->m_list->GetItemText(3, 2), "No enter");
    EXPECT_EQ(dlg->m_list->GetItemText(3, 3), "  4");
    dlg->Step(1);
    EXPECT_EQ(dlg->m_method, 15);
    dlg->m_method = 0;
    dlg->Step(-1);
    EXPECT_EQ(dlg->m_method, 0);
    dlg->DestroyWindow();
    Pump();
}
