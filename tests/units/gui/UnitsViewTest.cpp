// The program's frame with a scenario opened and view 4 shown: the units view lists the units,
// a click on a line fills the panel, and an edit of "Current strength" saved with Ctrl+S changes
// one byte of the file. The movement cost dialog steps through the methods.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "core/TextFormat.h"
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "data/GameTexts.h"
#include "data/SUnitXud.h"
#include "data/UnitSelection.h"
#include "platform/clipboard/CWxClipboard.h"
#include "platform/ui/CPickChoice.h"
#include "platform/ui/CSearchPickDlg.h"
#include "platform/ui/CVirtualList.h"
#include "platform/ui/FormBinding.h"
#include "scenario/ui/CScenSummaryView.h"
#include "tests/support/gui/FrameFixture.h"
#include "units/CStackData.h"
#include "units/UnitEditorServices.h"
#include "units/ui/CDlgUnit.h"
#include "units/ui/CGlobal.h"
#include "units/ui/CMedals.h"
#include "units/ui/CShowMov.h"
#include "units/ui/CStack.h"
#include "units/ui/CUnitPurchase.h"
#include "units/ui/CUnitsFormView.h"
#include "units/ui/UnitTabPages.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <string>
#include <vector>

namespace {

using tktest::Pump;

class UnitsView : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallLoaders();
        InstallUnitEditor();
        InstallScenarioViews();
        InstallUnitsView();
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
        EXPECT_TRUE(g.SaveXscn(file, FALSE));
        g.Reset();
        original = tktest::ReadFileBytes(file);
        ASSERT_FALSE(original.empty());

        OpenFrame();
    }
    void TearDown() override
    {
        CloseFrame();
        InstallViewCreator(3, nullptr);
        InstallViewCreator(4, nullptr);
        theFileEQP.FreeEqps();
        FrameTest::TearDown();
    }
    CUnitsFormView* View() const { return dynamic_cast<CUnitsFormView*>(theUnitsView); }
    wxWindow* Control(int id) const { return View()->FindWindow(id); }
    // Ctrl+S on the frame, until the game is saved.
    void PressCtrlS()
    {
        PressKey('s', wxMOD_CONTROL, [] { return !theGame.modified; });
    }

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
    auto* list = dynamic_cast<plat::CVirtualList*>(Control(IDC_UV_LIST));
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
    // The unit keeps its 10; the typed text stays in the field, selected, to be corrected.
    EXPECT_EQ(theGame.units[2].strength, 10);
    EXPECT_EQ(strength->GetValue(), "300");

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

// The reinforcement turn takes 0..255 only, so its tip promises no negative turn: the turn a
// unit is removed is the Disband field's.
TEST_F(UnitsView, TheReinforcementTipPromisesOnlyWhatTheFieldTakes)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(4);
    Pump();
    ASSERT_NE(View(), nullptr);
    auto* list = dynamic_cast<plat::CVirtualList*>(Control(IDC_UV_LIST));
    list->SetSelection(1);
    wxCommandEvent click(wxEVT_LISTBOX, IDC_UV_LIST);
    click.SetEventObject(list);
    click.SetInt(1);
    list->GetEventHandler()->ProcessEvent(click);
    Pump();
    auto* reinf = dynamic_cast<wxTextCtrl*>(Control(IDC_UV_REINFORCE));
    ASSERT_NE(reinf, nullptr);
    ASSERT_NE(reinf->GetToolTip(), nullptr);
    const wxString tip = reinf->GetToolTip()->GetTip();
    EXPECT_EQ(tip.Find("less than 0"), wxNOT_FOUND) << tip;
    EXPECT_NE(tip.Find("Disband"), wxNOT_FOUND) << tip;
    ui.boxes.clear();
    reinf->ChangeValue("-1");
    View()->OnFieldChanged(IDC_UV_REINFORCE);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_STREQ(ui.boxes[0].text.GetString(), "Please enter an integer between 0 and 255.");
    EXPECT_FALSE(theGame.modified);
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

namespace {

// Runs a check on each modal dialog instead of showing it, and answers with its result.
class DriveModal : public wxModalDialogHook {
public:
    std::function<int(wxDialog*)> drive;
    int opened = 0;
    int Enter(wxDialog* dlg) override
    {
        ++opened;
        return drive ? drive(dlg) : wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

TEST_F(UnitsView, DoubleClickOpensTheUnitDialogWhoseSaveStoresTheEdits)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(4);
    Pump();
    auto* list = dynamic_cast<plat::CVirtualList*>(Control(IDC_UV_LIST));
    ASSERT_NE(list, nullptr);
    list->SetSelection(1);
    View()->OnListSelect(1);
    ASSERT_EQ(View()->Data().currentUnit, 2);
    // The pages in the view show the current unit.
    ASSERT_NE(View()->Sheet(), nullptr);
    EXPECT_EQ(View()->Sheet()->GetPageCount(), 4u);
    EXPECT_EQ(View()->Sheet()->ActiveTab()->m_unit, 2);

    DriveModal hook;
    wxString title;
    hook.drive = [&](wxDialog* d) {
        auto* dlg = dynamic_cast<CDlgUnit*>(d);
        if (!dlg)
            return int(wxID_CANCEL);
        title = dlg->GetTitle();
        EXPECT_EQ(dlg->Sheet()->GetPageCount(), 5u);
        auto* strength = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(IDC_DU_STRENGTH));
        EXPECT_NE(strength, nullptr);
        if (!strength)
            return int(wxID_CANCEL);
        EXPECT_EQ(strength->GetValue(), "10");
        strength->ChangeValue("6");
        wxCommandEvent save(wxEVT_BUTTON, IDOK);
        save.SetEventObject(dlg->FindWindow(IDOK));
        dlg->FindWindow(IDOK)->GetEventHandler()->ProcessEvent(save);
        return IDOK;
    };
    hook.Register();
    wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, IDC_UV_LIST);
    dclick.SetEventObject(list);
    dclick.SetInt(1);
    list->GetEventHandler()->ProcessEvent(dclick);
    hook.Unregister();
    Pump();
    EXPECT_EQ(hook.opened, 1);
    EXPECT_EQ(title, wxString::Format("Unit:%3d * P:%d-%02d", 2, 1, 2));
    EXPECT_EQ(theGame.units[2].strength, 6);
    EXPECT_TRUE(theGame.modified);
    EXPECT_NE(frame->GetTitle().Find("<Modif:"), wxNOT_FOUND) << frame->GetTitle();
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Control(IDC_UV_STRENGTH))->GetValue(), "6");
}

TEST_F(UnitsView, LeavingAPageShowsTheUnitAgainAfterTheNewPageFilled)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    theGame.units[2].turnPrestige = 9;
    theUnitDialogPage = 1; // Status
    auto* dlg = new CDlgUnit(frame);
    dlg->m_nUnit = 2;
    ASSERT_TRUE(dlg->CreateModeless(frame));
    Pump();
    EXPECT_EQ(dlg->GetTitle(), wxString::Format("Unit:%3d * P:%d-%02d", 2, 1, 2));
    CUnitTabSheet* sheet = dlg->Sheet();
    ASSERT_EQ(sheet->GetSelection(), 1);
    auto* misc = dynamic_cast<CUnitTabMiscPage*>(sheet->Panel(4));
    ASSERT_NE(misc, nullptr);
    auto* prestige = dynamic_cast<wxTextCtrl*>(misc->FindWindow(IDC_MI_TURN_PRESTIGE));
    ASSERT_NE(prestige, nullptr);
    EXPECT_EQ(prestige->GetValue(), "");
    // The user picks the Misc. tab: the page fills with what it has (no unit yet); the dialog,
    // told by the Status page it left, shows its unit once the new page is up.
    sheet->SetSelection(4);
    EXPECT_EQ(theUnitDialogPage, 4);
    EXPECT_EQ(prestige->GetValue(), "");
    Pump();
    EXPECT_EQ(misc->m_unit, 2);
    EXPECT_EQ(prestige->GetValue(), "9");
    // An edit on the page writes the unit at once.
    prestige->ChangeValue("11");
    misc->OnUsed(IDC_MI_TURN_PRESTIGE);
    EXPECT_EQ(theGame.units[2].turnPrestige, 11);
    EXPECT_TRUE(theGame.modified);
    dlg->DestroyWindow();
    Pump();
    theUnitDialogPage = 0;
}

TEST_F(UnitsView, TwoExchangedCarriersKeepTheirHangarUnitsInTheSavedFile)
{
    // Entry 2 becomes a carrier with two hangars, entry 1 an air unit that may land on it.
    theFileEQP.entries[2].Class = 19;
    theFileEQP.entries[2].HangarCap = 2;
    theFileEQP.entries[1].Class = 11;
    theFileEQP.entries[1].Air = 1;
    theFileEQP.entries[1].SetSpecial(kSpCarrierDeploy, TRUE);
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    FileGAM& g = theGame;
    // Units 1 and 2 are carriers on one hex; 3 sits in carrier 1, 4 and 5 in carrier 2.
    for (int i = 1; i <= 5; ++i) {
        CUnit& u = g.units[i];
        u.Clear();
        u.eqpCode = u.appearanceCode = uint16_t(i <= 2 ? 2 : 1);
        u.flagsB = kUnitB_Valid;
        u.deploy = kDeployDeployed;
        u.x = 2;
        u.y = 3;
        u.baseStrength = u.strength = 10;
        u.carrierLink = uint16_t(i == 3 ? 1 : i >= 4 ? 2 : 0);
        if (i >= 3)
            u.flagsB |= kUnitB_InHangar;
        u.CacheEqp();
    }
    g.unitCount = 5;
    g.Renumber();
    RunUnitChecksAfterLoad();
    ASSERT_EQ(g.units[2].hangarCount, 2);

    auto* stack = new CStack;
    stack->m_currentUnit = 1;
    stack->m_list = {1, 2};
    stack->m_hasList = TRUE;
    ASSERT_TRUE(stack->CreateModeless(frame));
    Pump();
    EXPECT_EQ(stack->GetTitle(), "2 units stacked at Hex(2,3)");
    auto* list = dynamic_cast<wxListBox*>(stack->FindWindow(IDC_SK_LIST));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetSelection(), 1);
    stack->OnUsed(IDC_SK_UP);
    EXPECT_EQ(list->GetSelection(), 0);
    stack->DestroyWindow();
    Pump();

    ASSERT_TRUE(doc->SaveDocument(kSaveDocGame, false));
    ASSERT_FALSE(g.modified);
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    EXPECT_EQ(g.unitCount, 5);
    EXPECT_EQ(g.units[3].carrierLink, 2);
    EXPECT_EQ(g.units[4].carrierLink, 1);
    EXPECT_EQ(g.units[5].carrierLink, 1);
    EXPECT_EQ(g.units[1].hangarCount, 2);
    EXPECT_EQ(g.units[2].hangarCount, 1);
}

TEST_F(UnitsView, CopyAndPasteGoThroughTheDesktopClipboard)
{
    plat::InstallWxClipboard();
    UnitClipFormat = 0; // registered afresh with the desktop clipboard
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(4);
    Pump();
    theGame.units[1].experience = 321;
    View()->Data().listPos = 0;
    View()->OnListSelect(0);
    ASSERT_EQ(View()->Data().currentUnit, 1);
    View()->OnArrayCommand(1748); // Copy
    // The record is on the desktop clipboard under the program's own format, 205 bytes.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxCustomDataObject raw(wxDataFormat("TClip_Ud"));
    EXPECT_TRUE(wxTheClipboard->GetData(raw));
    wxTheClipboard->Close();
    EXPECT_EQ(raw.GetSize(), size_t(kUnitXudSize));
    EXPECT_TRUE(Control(1749)->IsEnabled()) << "Paste knows the clipboard holds a unit";

    // In a scenario the unit is appended, not deployed.
    View()->OnArrayCommand(1749);
    ASSERT_EQ(theGame.unitCount, 3);
    EXPECT_EQ(theGame.units[3].experience, 321);
    EXPECT_EQ(theGame.units[3].deploy, kDeployHQ);
    EXPECT_EQ(View()->Data().currentUnit, 3);

    // Over a saved-game unit: the record is replaced, its two numbers stay.
    theGame.saveType = kSaveSav;
    const int line = 1;
    View()->Data().listPos = line;
    View()->OnListSelect(line);
    const int target = View()->Data().currentUnit;
    const uint16_t number = theGame.units[target].unitNumber;
    const uint16_t playerNumber = theGame.units[target].playerNumber;
    View()->OnArrayCommand(1749);
    EXPECT_EQ(theGame.units[target].experience, 321);
    EXPECT_EQ(theGame.units[target].unitNumber, number);
    EXPECT_EQ(theGame.units[target].playerNumber, playerNumber);
    EXPECT_EQ(theGame.unitCount, 3);
    theGame.saveType = kSaveScenario;
    EXPECT_TRUE(theGame.modified);
}

TEST_F(UnitsView, RemovingTwoSelectedLinesAndCloningThroughTheDialog)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(4);
    Pump();
    theGame.unitsPerPlayer = 100;
    auto* list = dynamic_cast<plat::CVirtualList*>(Control(IDC_UV_LIST));
    ASSERT_NE(list, nullptr);
    // Clone unit 1 twice through the dialog.
    DriveModal hook;
    hook.drive = [](wxDialog* d) {
        EXPECT_EQ(d->GetTitle(), "Clone unit");
        auto* edit = dynamic_cast<wxTextCtrl*>(d->FindWindow(1341));
        EXPECT_NE(edit, nullptr);
        if (!edit)
            return int(wxID_CANCEL);
        edit->ChangeValue("2");
        wxCommandEvent ok(wxEVT_BUTTON, IDOK);
        ok.SetEventObject(d->FindWindow(IDOK));
        d->FindWindow(IDOK)->GetEventHandler()->ProcessEvent(ok);
        return IDOK;
    };
    hook.Register();
    View()->Data().listPos = 0;
    View()->OnListSelect(0);
    frame->RouteCommand(ID_CLONE_UNIT);
    hook.Unregister();
    EXPECT_EQ(hook.opened, 1);
    ASSERT_EQ(theGame.unitCount, 4);
    EXPECT_EQ(theGame.units[2].eqpCode, theGame.units[1].eqpCode);
    EXPECT_EQ(theGame.units[2].deploy, kDeployHQ);
    EXPECT_EQ(View()->Data().currentUnit, 2);
    EXPECT_EQ(list->GetCount(), 4u);

    // Two lines selected: both go, after the question.
    list->DeselectAll();
    list->SetSelection(1);
    list->SetSelection(3);
    ui.boxAnswers = {IDYES};
    View()->OnArrayCommand(1146);
    EXPECT_EQ(theGame.unitCount, 2);
    EXPECT_EQ(list->GetCount(), 2u);
}

namespace {

void Click(wxDialog* d, int id)
{
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(d->FindWindow(id));
    d->FindWindow(id)->GetEventHandler()->ProcessEvent(e);
}

} // namespace

TEST_F(UnitsView, PurchaseThroughTheMenuAppendsTheUnitsAndSelectsTheLast)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(4);
    Pump();
    ASSERT_TRUE(frame->RouteUpdate(ID_PURCHASE_UNITS).m_enabled);
    DriveModal hook;
    hook.drive = [](wxDialog* d) {
        auto* dlg = dynamic_cast<CUnitPurchase*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(wxID_CANCEL);
        // The items have no country: "All Countries" admits them; no date filter.
        dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CUnitPurchase::IDC_DATE))->ChangeValue("");
        dlg->OnControl(CUnitPurchase::IDC_DATE);
        dynamic_cast<wxChoice*>(dlg->FindWindow(CUnitPurchase::IDC_COUNTRY_FILTER))->SetSelection(1);
        dlg->OnControl(CUnitPurchase::IDC_COUNTRY_FILTER);
        EXPECT_EQ(dlg->m_data.items.size(), 2u);
        dlg->SelectItemCode(2);
        dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CUnitPurchase::IDC_UNIT_NAME))
            ->ChangeValue("Heavy Mortars");
        Click(dlg, CUnitPurchase::IDC_BUY);
        Click(dlg, CUnitPurchase::IDC_BUY);
        EXPECT_EQ(dynamic_cast<wxListBox*>(dlg->FindWindow(CUnitPurchase::IDC_ADDED))->GetCount(), 2u);
        EXPECT_EQ(dlg->FindWindow(CUnitPurchase::IDC_UNITS_COUNT)->GetLabel(),
                  "UNITS FOR PLAYER 1 = 4 / 800");
        return int(wxID_CANCEL);
    };
    hook.Register();
    frame->RouteCommand(ID_PURCHASE_UNITS);
    hook.Unregister();
    ASSERT_EQ(hook.opened, 1);
    ASSERT_EQ(theGame.unitCount, 4);
    EXPECT_EQ(theGame.units[3].eqpCode, 2);
    CString name;
    theGame.units[3].GetName(name, TRUE);
    EXPECT_EQ(name, "Heavy Mortars");
    EXPECT_EQ(View()->Data().currentUnit, 4);
    EXPECT_TRUE(theGame.modified);
    EXPECT_TRUE(theDeployRequest);
    theDeployRequest = FALSE;
    EXPECT_EQ(dynamic_cast<plat::CVirtualList*>(Control(IDC_UV_LIST))->GetCount(), 4u);
}

TEST_F(UnitsView, GlobalChangesAndRemoveAllFromTheMenus)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(4);
    Pump();
    ASSERT_TRUE(frame->RouteUpdate(ID_GLOBAL_UNIT_DATA).m_enabled);
    ASSERT_TRUE(frame->RouteUpdate(ID_GLOBAL_EDITING).m_enabled);
    DriveModal hook;
    hook.drive = [](wxDialog* d) {
        auto* dlg = dynamic_cast<CGlobal*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(wxID_CANCEL);
        EXPECT_EQ(dlg->m_data.matches.size(), 2u);
        dynamic_cast<wxTextCtrl*>(dlg->FindWindow(1287))->ChangeValue("+5");
        Click(dlg, IDOK); // "Make changes" keeps the dialog open
        EXPECT_EQ(dlg->FindWindow(CGlobal::IDC_MATCH_COUNT)->GetLabel(), "2 / 2 units match filter");
        return int(wxID_CANCEL);
    };
    hook.Register();
    // The frame's "Global editing" reaches the units view's dialog.
    frame->RouteCommand(ID_GLOBAL_EDITING);
    hook.Unregister();
    ASSERT_EQ(hook.opened, 1);
    EXPECT_EQ(theGame.units[1].baseStrength, 15);
    EXPECT_EQ(theGame.units[2].baseStrength, 15);
    EXPECT_EQ(ui.boxes.back().text, "2 Units Checked \n2 Units Changed some data\n\n");
    EXPECT_TRUE(theGame.modified);

    ASSERT_TRUE(frame->RouteUpdate(ID_REMOVE_ALL_UNITS).m_enabled);
    ui.boxAnswers = {IDYES};
    frame->RouteCommand(ID_REMOVE_ALL_UNITS);
    EXPECT_EQ(theGame.unitCount, 0);
    EXPECT_FALSE(frame->RouteUpdate(ID_REMOVE_ALL_UNITS).m_enabled);
    EXPECT_FALSE(frame->RouteUpdate(ID_GLOBAL_UNIT_DATA).m_enabled);
}

// In global changes, a filter or objective hex still being typed is taken before "Make changes"
// (Enter presses it): the changes run on the list the filter gives, and an objective column
// that is no number is refused, not read as its first digits.
TEST_F(UnitsView, GlobalChangesTakeTypedFiltersAndHexNumbersBeforeMakingChanges)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(4);
    Pump();
    DriveModal hook;
    int objHex = -1;
    hook.drive = [&objHex](wxDialog* d) {
        auto* dlg = dynamic_cast<CGlobal*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(wxID_CANCEL);
        EXPECT_EQ(dlg->m_data.matches.size(), 2u);
        objHex = dlg->m_data.objHex;
        // Typed, the cursor still in the fields: a column of "1o0".
        dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CGlobal::IDC_C_OBJ_ROW))->SetValue("12");
        dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CGlobal::IDC_C_OBJ_COL))->SetValue("1o0");
        Click(dlg, IDOK);
        EXPECT_EQ(dlg->m_data.objHex, objHex) << "no objective hex from \"1o0\"";
        dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CGlobal::IDC_C_OBJ_COL))->SetValue("");
        dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CGlobal::IDC_C_OBJ_ROW))->SetValue("");
        // A name filter no unit matches, typed, then "Make changes" with a strength change.
        dynamic_cast<wxTextCtrl*>(dlg->FindWindow(1287))->ChangeValue("+5");
        dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CGlobal::IDC_F_NAME))->SetValue("zzzz");
        Click(dlg, IDOK);
        EXPECT_EQ(dlg->m_data.matches.size(), 0u);
        return int(wxID_CANCEL);
    };
    hook.Register();
    frame->RouteCommand(ID_GLOBAL_UNIT_DATA);
    hook.Unregister();
    ASSERT_EQ(hook.opened, 1);
    bool refused = false;
    for (const auto& b : ui.boxes)
        refused = refused || std::string(b.text.GetString()) == "Please enter an integer between 0 and 120.";
    EXPECT_TRUE(refused) << "the column \"1o0\" was not refused";
    EXPECT_EQ(theGame.units[1].baseStrength, 10);
    EXPECT_EQ(theGame.units[2].baseStrength, 10);
}

TEST_F(UnitsView, GlobalChangesOpenOnTheCurrentUnit)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(4);
    Pump();
    // One selected line: the dialog works on all units and opens on that line's unit.
    auto* list = dynamic_cast<plat::CVirtualList*>(Control(IDC_UV_LIST));
    list->DeselectAll();
    list->SetSelection(1);
    View()->OnListSelect(1);
    ASSERT_EQ(View()->Data().currentUnit, 2);
    DriveModal hook;
    int scope = -1, player = -1, lineUnit = 0;
    hook.drive = [&](wxDialog* d) {
        if (auto* dlg = dynamic_cast<CGlobal*>(d)) {
            scope = dlg->m_data.scope;
            player = dynamic_cast<wxChoice*>(dlg->FindWindow(CGlobal::IDC_F_PLAYER))->GetSelection();
            const int sel = dynamic_cast<wxListBox*>(dlg->FindWindow(CGlobal::IDC_MATCHES))->GetSelection();
            if (sel >= 0 && sel < int(dlg->m_data.matches.size()))
                lineUnit = dlg->m_data.matches[sel].unit;
        }
        return int(wxID_CANCEL);
    };
    hook.Register();
    frame->RouteCommand(ID_GLOBAL_UNIT_DATA);
    hook.Unregister();
    ASSERT_EQ(hook.opened, 1);
    EXPECT_EQ(scope, 0);
    EXPECT_EQ(player, 0) << "any player";
    EXPECT_EQ(lineUnit, 2);
}

TEST_F(UnitsView, MedalsWindowFollowsTheUnitAndClosesWithTheView)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    theGame.saveType = kSaveSav;
    std::strcpy(theGame.dossierText[6], "Crete");
    frame->SwitchView(4);
    Pump();
    View()->Data().listPos = 0;
    View()->OnListSelect(0);
    // The unit of the first line is core, the other one auxiliary.
    const int first = View()->Data().currentUnit;
    ASSERT_TRUE(first == 1 || first == 2);
    theGame.units[first].flagsA &= uint16_t(~kUnitA_Aux);
    theGame.units[3 - first].flagsA |= kUnitA_Aux;
    ASSERT_TRUE(Control(1834)->IsEnabled());
    View()->OnFieldChanged(1834);
    CMedals* medals = TheMedalsWindow();
    ASSERT_NE(medals, nullptr);
    EXPECT_EQ(medals->m_shown.unit, View()->Data().currentUnit);
    const int unit = medals->m_shown.unit;
    ASSERT_TRUE(medals->FindWindow(CMedals::kSlotIds[0])->IsEnabled());
    dynamic_cast<wxTextCtrl*>(medals->FindWindow(CMedals::kSlotIds[0]))->ChangeValue("7");
    medals->OnEditLeft(CMedals::kSlotIds[0]);
    EXPECT_EQ(theGame.units[unit].medals[0], 7);
    EXPECT_EQ(medals->FindWindow(CMedals::kTitleIds[0])->GetLabel(), "Crete");
    EXPECT_TRUE(theGame.modified);
    // 300 is refused with the range message and nothing is written.
    ui.boxes.clear();
    dynamic_cast<wxTextCtrl*>(medals->FindWindow(CMedals::kSlotIds[1]))->ChangeValue("300");
    medals->OnEditLeft(CMedals::kSlotIds[1]);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Please enter an integer between 0 and 255.");
    EXPECT_EQ(theGame.units[unit].medals[1], 0);
    // Another line: the window shows that unit; an auxiliary unit's slots are off.
    View()->Data().listPos = 1;
    View()->OnListSelect(1);
    EXPECT_NE(medals->m_shown.unit, unit);
    EXPECT_FALSE(medals->FindWindow(CMedals::kSlotIds[0])->IsEnabled());
    EXPECT_TRUE(medals->FindWindow(CMedals::kKillIds[0])->IsEnabled());
    // Another view closes it.
    frame->SwitchView(3);
    Pump();
    EXPECT_EQ(TheMedalsWindow(), nullptr);
    theGame.saveType = kSaveScenario;
}

namespace {

// Answers the search picker (and cancels any other dialog) without showing it.
class DrivePicker : public wxModalDialogHook {
public:
    std::function<int(plat::CSearchPickDlg&)> drive;
    std::function<int(wxDialog*)> other;
    int opened = 0;
    int Enter(wxDialog* dlg) override
    {
        if (auto* pick = dynamic_cast<plat::CSearchPickDlg*>(dlg)) {
            ++opened;
            return drive(*pick);
        }
        return other ? other(dlg) : wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Every drop-down under root holds a few hundred lines at most.
void ExpectNoLongDropDown(wxWindow* root, const char* where)
{
    for (wxWindow* w : root->GetChildren()) {
        if (auto* c = dynamic_cast<wxChoice*>(w)) {
            EXPECT_LE(c->GetCount(), 300u) << where << ": drop-down " << w->GetId();
        }
        if (auto* c = dynamic_cast<wxComboBox*>(w)) {
            EXPECT_LE(c->GetCount(), 300u) << where << ": combo box " << w->GetId();
        }
        ExpectNoLongDropDown(w, where);
    }
}

} // namespace

TEST_F(UnitsView, ThePickerSetsTheCodeTheDropDownSetAndCancelChangesNothing)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(4);
    Pump();
    auto* list = dynamic_cast<plat::CVirtualList*>(Control(IDC_UV_LIST));
    list->SetSelection(0);
    View()->OnListSelect(0);
    ASSERT_EQ(View()->Data().currentUnit, 1);
    auto* eqp = dynamic_cast<plat::CPickChoice*>(Control(IDC_UV_EQUIPMENT));
    ASSERT_NE(eqp, nullptr);
    ASSERT_EQ(eqp->GetCount(), 3u);
    EXPECT_EQ(eqp->GetSelection(), 1);

    DrivePicker hook;
    hook.Register();
    // Cancel after a search: the unit, the field and the document stay as they were.
    hook.drive = [](plat::CSearchPickDlg& dlg) {
        dlg.SetQuery("mortars");
        EXPECT_EQ(dlg.Chosen(), 2);
        return int(wxID_CANCEL);
    };
    eqp->Pick();
    EXPECT_EQ(theGame.units[1].eqpCode, 1);
    EXPECT_EQ(eqp->GetSelection(), 1);
    EXPECT_FALSE(theGame.modified);
    // OK on "Mortars": line 2, as the drop-down's second line set code 2.
    hook.drive = [](plat::CSearchPickDlg& dlg) {
        dlg.SetQuery("mortars");
        return int(wxID_OK);
    };
    eqp->Pick();
    hook.Unregister();
    Pump();
    EXPECT_EQ(hook.opened, 2);
    EXPECT_EQ(theGame.units[1].eqpCode, 2);
    EXPECT_EQ(eqp->GetSelection(), 2);
    EXPECT_TRUE(theGame.modified);
}

TEST_F(UnitsView, NoDropDownHoldsThousandsOfItemsOrUnits)
{
    // A file of 4,000 items: the codes are pickers, every drop-down stays short.
    ASSERT_TRUE(theFileEQP.SetSize(4000));
    for (int code = 0; code < 4000; ++code) {
        SEqp e;
        e.ECode = uint16_t(code);
        e.Class = uint8_t(code % 2 ? 7 : 14); // transports and appearances among them
        e.SetName(wxString::Format("Item %d", code).ToStdString().c_str());
        theFileEQP.entries[code] = e;
    }
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(4);
    Pump();
    ASSERT_NE(View(), nullptr);
    ExpectNoLongDropDown(View(), "units view");
    EXPECT_EQ(dynamic_cast<plat::CPickChoice*>(Control(IDC_UV_EQUIPMENT))->GetCount(), 4000u);
    auto* list = dynamic_cast<plat::CVirtualList*>(Control(IDC_UV_LIST));
    list->SetSelection(1);
    View()->OnListSelect(1);

    DrivePicker hook;
    int seen = 0;
    hook.other = [&](wxDialog* d) {
        if (dynamic_cast<CDlgUnit*>(d) || dynamic_cast<CGlobal*>(d)) {
            ++seen;
            ExpectNoLongDropDown(d, dynamic_cast<CGlobal*>(d) ? "global unit changes" : "unit dialog");
            auto* code = dynamic_cast<plat::CPickChoice*>(d->FindWindow(dynamic_cast<CGlobal*>(d) ? int(CGlobal::IDC_C_CODE) : int(IDC_DU_EQUIPMENT)));
            EXPECT_NE(code, nullptr);
            if (code) {
                EXPECT_GE(code->GetCount(), 3999u);
            }
        }
        return int(wxID_CANCEL);
    };
    hook.Register();
    wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, IDC_UV_LIST);
    dclick.SetEventObject(list);
    dclick.SetInt(1);
    list->GetEventHandler()->ProcessEvent(dclick);
    frame->RouteCommand(ID_GLOBAL_UNIT_DATA);
    hook.Unregister();
    EXPECT_EQ(seen, 2);
}

// "Save" with a number that does not fit one of the unit dialog's twelve edits: the box names
// the range, and the cursor goes to that edit with its text selected (not left on Save).
TEST_F(UnitsView, TheUnitDialogsSaveRefusesANumberInTheEditThatHoldsIt)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    auto* dlg = new CDlgUnit(frame);
    dlg->m_nUnit = 2;
    ASSERT_TRUE(dlg->CreateModeless(frame));
    Pump();
    const uint8_t entrench = theGame.units[2].entrench;
    for (int id : {int(IDC_DU_ENTRENCH), int(IDC_DU_STRENGTH)}) {
        auto* edit = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(id));
        ASSERT_NE(edit, nullptr) << id;
        const wxString shown = edit->GetValue();
        edit->ChangeValue("1o0");
        dlg->FindWindow(IDOK)->SetFocus();
        Pump();
        ui.boxes.clear();
        Click(dlg, IDOK);
        Pump();
        ASSERT_EQ(ui.boxes.size(), 1u) << id;
        EXPECT_EQ(ui.boxes[0].text, "Please enter an integer between 0 and 255.") << id;
        EXPECT_EQ(wxWindow::FindFocus(), edit) << id << ": the cursor is not in the refused edit";
        long from = 0, to = 0;
        edit->GetSelection(&from, &to);
        EXPECT_EQ(from, 0) << id;
        EXPECT_EQ(to, 3) << id;
        EXPECT_TRUE(dlg->IsShown()) << id;
        edit->ChangeValue(shown);
    }
    EXPECT_EQ(theGame.units[2].entrench, entrench);
    EXPECT_FALSE(theGame.modified);
    dlg->DestroyWindow();
    Pump();
}

// Global changes: a condition in use that is no condition ("1o" meant 10, "abc") is refused
// in its field, with the cursor there, before the list or any unit follows it; a condition
// whose box is unchecked is not in use.
TEST_F(UnitsView, GlobalChangesRefuseAConditionThatIsNoneInItsField)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    auto* dlg = new CGlobal;
    ASSERT_TRUE(dlg->CreateModeless(frame));
    Pump();
    ASSERT_EQ(dlg->m_data.matches.size(), 2u);
    auto edit = [dlg](int id) { return dynamic_cast<wxTextCtrl*>(dlg->FindWindow(id)); };
    auto check = [dlg](int id, bool on) { dynamic_cast<wxCheckBox*>(dlg->FindWindow(id))->SetValue(on); };
    const std::string refusal = CGlobalData::ConditionRefusal().GetString();
    edit(1287)->ChangeValue("+2"); // basic strength
    const struct {
        int cond, box; // box 0: a filter, always in use
        const char* text;
    } kCases[] = {{1284, 1387, "1o"}, {1286, 1388, "abc"}, {1283, 1386, "<<3"}, {1292, 1393, "> "},
                  {1609, 1608, "=!2"}, {1280, 1384, "1 0"}, {1943, 0, "abc"}, {2323, 0, "1o"}};
    for (const auto& c : kCases) {
        const std::string what = std::to_string(c.cond) + " \"" + c.text + "\"";
        if (c.box)
            check(c.box, true);
        edit(c.cond)->SetValue(c.text); // typed, the cursor still in the field
        dlg->FindWindow(IDOK)->SetFocus();
        Pump();
        ui.boxes.clear();
        Click(dlg, IDOK); // "Make changes"
        Pump();
        std::vector<std::string> said;
        for (const auto& b : ui.boxes)
            said.emplace_back(b.text.GetString());
        EXPECT_EQ(said, std::vector<std::string>{refusal}) << what;
        EXPECT_EQ(wxWindow::FindFocus(), edit(c.cond)) << what << ": the cursor is not in the field";
        EXPECT_EQ(dlg->m_data.matches.size(), 2u) << what;
        EXPECT_EQ(theGame.units[1].baseStrength, 10) << what;
        EXPECT_EQ(theGame.units[2].baseStrength, 10) << what;
        // Unchecked, the change's condition is not in use; a filter is mended.
        if (c.box)
            check(c.box, false);
        else
            edit(c.cond)->ChangeValue("");
        plat::DropPendingValue(edit(c.cond));
    }
    EXPECT_FALSE(theGame.modified);
    // A condition that is one is taken: only units with basic strength 10 change.
    check(1387, true);
    edit(1284)->ChangeValue("= 10");
    ui.boxes.clear();
    Click(dlg, IDOK);
    Pump();
    EXPECT_EQ(theGame.units[1].baseStrength, 12);
    EXPECT_EQ(theGame.units[2].baseStrength, 12);
    dlg->DestroyWindow();
    Pump();
}

// A click on another line of the unit list while a field holds a number the form refuses: one
// message, and the list stays on the unit the form shows, with the refused text still there
// (the click went on: each of its events refused the text again, three messages, and the next
// unit was shown with the text dropped). Mended, the next click stores the value into the unit
// it was typed for and moves on.
TEST_F(UnitsView, AListClickOverARefusedNumberKeepsTheUnitAndWhatWasTyped)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(4);
    Pump();
    ASSERT_NE(View(), nullptr);
    auto* list = dynamic_cast<plat::CVirtualList*>(Control(IDC_UV_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 2u);
    // The click of a user: the mouse goes down on the line (the list then selects it and says so).
    auto click = [&](long row) {
        wxRect r;
        ASSERT_TRUE(list->GetItemRect(row, r));
        // The rows' own window: the list's tallest child (the other is the column header).
        wxWindow* rows = nullptr;
        for (wxWindow* w : list->GetChildren())
            if (!rows || w->GetSize().y > rows->GetSize().y)
                rows = w;
        ASSERT_NE(rows, nullptr);
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(rows);
        down.SetId(rows->GetId());
        down.SetPosition(rows->ScreenToClient(list->ClientToScreen(wxPoint(r.x + 4, r.y + r.height / 2))));
        down.m_leftDown = true;
        rows->GetEventHandler()->ProcessEvent(down);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(rows);
        up.SetId(rows->GetId());
        up.SetPosition(down.GetPosition());
        rows->GetEventHandler()->ProcessEvent(up);
        Pump();
    };
    click(0);
    ASSERT_EQ(list->GetSelection(), 0);
    const int unit = View()->Data().currentUnit;
    ASSERT_GT(unit, 0);
    const CUnit before = theGame.units[unit];
    const CUnit other = theGame.units[3 - unit];
    auto* strength = dynamic_cast<wxTextCtrl*>(Control(IDC_UV_STRENGTH));
    ASSERT_NE(strength, nullptr);
    strength->SetValue("abc"); // typed
    ui.boxes.clear();
    click(1);
    std::vector<std::string> said;
    for (const auto& b : ui.boxes)
        said.emplace_back(b.text.GetString());
    EXPECT_EQ(said, std::vector<std::string>{"Please enter an integer between 0 and 255."});
    EXPECT_EQ(View()->Data().currentUnit, unit);
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_FALSE(list->IsSelected(1));
    EXPECT_EQ(strength->GetValue(), "abc");
    EXPECT_EQ(wxWindow::FindFocus(), strength);
    EXPECT_EQ(theGame.units[unit].strength, before.strength);
    EXPECT_EQ(std::memcmp(&theGame.units[3 - unit], &other, sizeof(CUnit)), 0);

    // Mended: both go to the unit they were typed for, and the click moves on.
    strength->SetValue("7");
    ui.boxes.clear();
    click(1);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(theGame.units[unit].strength, 7);
    EXPECT_EQ(std::memcmp(&theGame.units[3 - unit], &other, sizeof(CUnit)), 0);
    EXPECT_EQ(View()->Data().currentUnit, 3 - unit);
    EXPECT_EQ(list->GetSelection(), 1);
}

// Click A, control+click B, control+click B again (deselect): the current unit goes back to A with
// the selection, and "Remove Selected Unit" asks about A, the unit it removes.
TEST_F(UnitsView, TheCurrentUnitFollowsADeselectionAndRemoveAsksAboutTheUnitItRemoves)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(4);
    Pump();
    ASSERT_NE(View(), nullptr);
    auto* list = dynamic_cast<plat::CVirtualList*>(Control(IDC_UV_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 2u);
    // A user's click on a line, with the control key held or not.
    auto click = [&](long row, bool control) {
        wxRect r;
        ASSERT_TRUE(list->GetItemRect(row, r));
        wxWindow* rows = nullptr;
        for (wxWindow* w : list->GetChildren())
            if (!rows || w->GetSize().y > rows->GetSize().y)
                rows = w;
        ASSERT_NE(rows, nullptr);
        for (wxEventType t : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent m(t);
            m.SetEventObject(rows);
            m.SetId(rows->GetId());
            m.SetPosition(rows->ScreenToClient(list->ClientToScreen(wxPoint(r.x + 4, r.y + r.height / 2))));
            m.m_leftDown = t == wxEVT_LEFT_DOWN;
            m.SetControlDown(control);
            rows->GetEventHandler()->ProcessEvent(m);
        }
        Pump();
    };
    click(0, false);
    const int a = View()->Data().currentUnit;
    click(1, true);
    const int b = View()->Data().currentUnit;
    ASSERT_NE(a, b);
    wxArrayInt sel;
    ASSERT_EQ(list->GetSelections(sel), 2);
    click(1, true);
    ASSERT_EQ(list->GetSelections(sel), 1);
    ASSERT_EQ(sel[0], 0);
    EXPECT_EQ(View()->Data().currentUnit, a) << "the panel follows the selection";

    CString lineA;
    theGame.GetUnitListLine(lineA, a, 0);
    const CUnit kept = theGame.units[b];
    ui.boxes.clear();
    ui.boxAnswers = {IDYES};
    View()->OnArrayCommand(1146);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, FormatStr("Are you sure you want to REMOVE:\nUnit: %s", lineA.GetString()));
    ASSERT_EQ(theGame.unitCount, 1);
    EXPECT_EQ(theGame.units[1].eqpCode, kept.eqpCode) << "the unit not selected stays";
    EXPECT_EQ(theGame.units[1].x, kept.x);
}
