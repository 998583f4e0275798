// The program's frame with a scenario whose map has a picture, shown in view 5: the map
// settings view loads the picture, indexes the unit, draws the map area, moves the current
// hex by its keys and saves the whole map as a picture of the map's size.
#include "tests/scenario/SideFilesFixture.h"

#include "analysis/MapSizeTools.h"
#include "analysis/MoveGrid.h"
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/EditorLinks.h"
#include "app/LoadState.h"
#include "app/program/ProgramEditors.h"
#include "app/LoadedObjects.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "data/SUnitFilter.h"
#include "data/UnitSelection.h"
#include "mapview/MapUnitTools.h"
#include "mapview/ui/CAskData2.h"
#include "mapview/ui/CDeploy.h"
#include "mapview/ui/CGlobalMap.h"
#include "mapview/ui/CGlobalNacs.h"
#include "mapview/ui/CMapEditForm.h"
#include "mapview/ui/CHexTerr.h"
#include "mapview/ui/CMapFormView.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Clipboard.h"
#include "mapview/ui/DlgMapFull.h"
#include "platform/base/FileSys.h"
#include "platform/ui/CPickChoice.h"
#include "platform/ui/CmdIds.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/WxText.h"
#include "scenario/ui/CScenSummaryView.h"
#include "tests/support/IconArchive.h"
#include "tests/support/gui/FrameFixture.h"
#include "units/ui/CGlobal.h"
#include "units/ui/CGlobalCodes.h"
#include "units/ui/CUnitChecker.h"
#include "units/ui/CUnitsFormView.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/tooltip.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/statbmp.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

namespace {

using tktest::Pump;

class MapSettingsView : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The map's unit filter is the program's own global: a test that turned it to other
        // units must not hide this test's units.
        MapViewFilter.Reset();
        InstallLoaders();
        InstallScenarioViews();
        InstallMapSettingsView();
        InstallEditorLinks();
        theSettings.Options2 |= kOpt2DisableInternet;
        theSettings.RunFlags |= kRunNoTimerScroll;

        // The map's picture: 6 columns and 6 rows are 240 x 300 pixels.
        std::vector<uint8_t> rgb(240 * 300 * 3);
        for (size_t i = 0; i < rgb.size(); i += 3) {
            rgb[i] = 40;
            rgb[i + 1] = static_cast<uint8_t>(100 + (i / 3) % 100);
            rgb[i + 2] = 60;
        }
        const auto png = tktest::MakePngRgb(240, 300, rgb);
        dir.Write("MAP/testmap.png", std::string(png.begin(), png.end()));

        ASSERT_TRUE(theFileEQP.SetSize(2));
        for (int code = 0; code < 2; ++code) {
            SEqp e;
            e.ECode = uint16_t(code);
            e.Class = 1;
            theFileEQP.entries[code] = e;
        }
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
        g.SetPictureName("testmap");
        g.m_Rows = 6;
        g.m_Cols = 6;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                g.GetCellRC(r, c).terrain = 1;
        g.GetCellRC(2, 3).victory = 0x0001;
        // An escape hex that is also a supply hex, in a scenario with escape hexes.
        g.victoryFlags |= kVictRetreat;
        g.GetCellRC(1, 1).hexFlags = 0x0010;
        g.GetCellRC(1, 1).victory = 0x0100;
        CUnit& u = g.units[1];
        u.Clear();
        u.eqpCode = 1;
        u.appearanceCode = 1;
        u.flagsB = kUnitB_Valid;
        u.deploy = kDeployDeployed;
        u.x = 2;
        u.y = 3;
        u.strength = 10;
        g.unitCount = 1;
        g.Renumber();
        g.loaded = 1;
        file = ScenarioFile("overlord.xscn");
        EXPECT_TRUE(g.SaveXscn(file, FALSE));
        g.Reset();

        OpenFrame(wxSize(1100, 800));
    }
    void TearDown() override
    {
        CloseFrame();
        InstallViewCreator(3, nullptr);
        InstallViewCreator(5, nullptr);
        theFileEQP.FreeEqps();
        FrameTest::TearDown();
    }
    CMapFormView* View() const { return dynamic_cast<CMapFormView*>(theMapView); }
    wxString Label(int id) const { return View()->FindWindow(id)->GetLabel(); }
    void OpenInViewFive()
    {
        ASSERT_TRUE(doc->OpenFile(file));
        Pump();
        frame->SwitchView(5);
        Pump();
        ASSERT_EQ(theViewKind, 5);
        ASSERT_NE(View(), nullptr) << "view 5 is not the map settings view";
    }

    CString file;
};

} // namespace

TEST_F(MapSettingsView, APictureMapOpensInViewFiveAndItsShotIsAPictureOfTheMapsSize)
{
    OpenInViewFive();
    CMapFormView* v = View();
    EXPECT_TRUE(v->IsShown());
    EXPECT_NE(frame->GetTitle().Find("MAP"), wxNOT_FOUND) << frame->GetTitle();
    ASSERT_TRUE(v->Data().IsMapUsable());
    EXPECT_EQ(v->Data().tiled, 0);
    EXPECT_NE(Label(1178).Find("testmap.png  ( 6 x 6 )  ( 240 x 300 )"), wxNOT_FOUND) << Label(1178);
    EXPECT_EQ(Label(2928), " 1/1 units");
    EXPECT_EQ(v->Data().HexUnitsAt(3, 2).shownUnit, 1);
    EXPECT_EQ(v->Data().strategic, 1);

    // The normal view: the composed map area holds the picture's pixels.
    v->Data().strategic = 0;
    v->LayoutMapArea(FALSE);
    ASSERT_TRUE(v->ComposeMapArea());
    const wxImage area = v->Composed().ConvertToImage();
    ASSERT_TRUE(area.IsOk());
    EXPECT_EQ(area.GetRed(100, 150), 40) << "the picture under the marks";
    v->Data().strategic = 1;
    v->LayoutMapArea(FALSE);
    Pump();

    // A picture of the view as it is shown, kept beside the test's build.
    {
        wxScreenDC screen;
        const wxRect r = frame->GetScreenRect();
        wxBitmap shot(r.width, r.height);
        wxMemoryDC mdc(shot);
        mdc.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
        mdc.SelectObject(wxNullBitmap);
        shot.SaveFile("map_settings_view.png", wxBITMAP_TYPE_PNG);
    }

    // The whole map saved: the picture's size, at real size, and the strategic view back. A file
    // beside it that only shares its name's start is the user's and stays as it is.
    dir.Write("shot.png.tmp", "the user's own file");
    const size_t picks = ui.filePicks.size();
    ui.pickAnswers.push_back(dir / "shot.png");
    ASSERT_TRUE(frame->RouteUpdate(33316).m_enabled);
    frame->RouteCommand(33316);
    Pump();
    ASSERT_EQ(ui.filePicks.size(), picks + 1);
    EXPECT_EQ(ui.filePicks.back().title, CString("Select output file"));
    wxImage saved;
    ASSERT_TRUE(saved.LoadFile(plat::ToWx(dir / "shot.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(saved.GetWidth(), 240);
    EXPECT_EQ(saved.GetHeight(), 300);
    EXPECT_EQ(v->Data().strategic, 1) << "the strategic view comes back";
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(std::string(ui.boxes.back().text.GetString()).find("shot.png saved!"), std::string::npos);
    EXPECT_EQ(dir.Read("shot.png.tmp"), "the user's own file");

    // A save that cannot be written says so and leaves the earlier picture as it was.
    const std::string earlier = dir.Read("shot.png");
    ui.pickAnswers.push_back(dir / "shot.png");
    const plat::AtomicCommitFailHook previous = plat::SetAtomicCommitFailHook([](const CString&) { return true; });
    frame->RouteCommand(33316);
    Pump();
    plat::SetAtomicCommitFailHook(previous);
    EXPECT_EQ(ui.boxes.back().text, "Error on creating [" + (dir / "shot.png") + "]");
    EXPECT_EQ(dir.Read("shot.png"), earlier);
    EXPECT_EQ(dir.Read("shot.png.tmp"), "the user's own file");

    // A cancelled file question saves nothing and says nothing.
    const size_t boxes = ui.boxes.size();
    frame->RouteCommand(33316);
    Pump();
    EXPECT_EQ(ui.boxes.size(), boxes);
}

// The position label above the map takes a unit's long text without running under the row and
// column fields beside it, and the unit count keeps its room.
TEST_F(MapSettingsView, TheTopRowsLabelsKeepTheirPlaceWhenTheirTextsGrow)
{
    OpenInViewFive();
    CMapFormView* v = View();
    // What the view writes there for a hex with a unit, and for a large scenario.
    v->FindWindow(2790)->SetLabel(" Sel (2,3)  Clear  *  U:1 (P1:001) +L  E1 INF Westland  -  Ent:0  - INF Westland -  [E1]");
    v->FindWindow(2928)->SetLabel(" 1200/1200 units");
    Pump();
    std::vector<wxWindow*> row;
    for (int id : {2790, 2928})
        if (wxWindow* w = v->FindWindow(id))
            row.push_back(w);
    std::vector<wxWindow*> all(row);
    for (wxWindow* c : row[0]->GetParent()->GetChildren())
        if (c->IsShown() && c->GetPosition().y < row[0]->GetPosition().y + row[0]->GetSize().y
            && c->GetPosition().y + c->GetSize().y > row[0]->GetPosition().y)
            all.push_back(c);
    for (wxWindow* a : row)
        for (wxWindow* b : all)
            if (a != b)
                EXPECT_FALSE(a->GetRect().Intersects(b->GetRect()))
                    << a->GetId() << " \"" << a->GetLabel() << "\" overlaps " << b->GetId() << " \"" << b->GetLabel() << "\"";
    EXPECT_GE(v->FindWindow(2928)->GetSize().x, v->FindWindow(2928)->GetTextExtent(" 1200/1200 units").x);
}

// The terrain-types dialog's side picture is an interface picture: a damaged file gives the
// built-in picture without an error box, and a file is found whatever the case of its folder.
TEST_F(MapSettingsView, TheTerrainTypesSidePictureIsReadAsAnInterfacePicture)
{
    struct CountErrors : wxLog {
        int errors = 0;
        void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
        {
            errors += level <= wxLOG_Warning;
        }
    };
    theSettings.Options2 |= kOpt2CustomRes;
    uint8_t filter[19] = {};
    int labels = 0;
    auto sideSize = [&] {
        auto* dlg = new CHexTerr(filter, &labels, frame);
        EXPECT_TRUE(dlg->CreateModeless(frame));
        auto* side = dynamic_cast<wxStaticBitmap*>(dlg->FindWindow(3152));
        const wxSize size = side ? side->GetBitmap().GetSize() : wxSize();
        dlg->Destroy();
        Pump();
        return size;
    };
    const wxSize builtIn = sideSize();
    ASSERT_GT(builtIn.x, 0);

    dir.Write("TESSELKIT_UI/imaTerrMenu.png", std::string("\x89PNG\r\n\x1a\n damaged", 17));
    auto* count = new CountErrors;
    wxLog* old = wxLog::SetActiveTarget(count);
    EXPECT_EQ(sideSize(), builtIn);
    wxLog::SetActiveTarget(old);
    EXPECT_EQ(count->errors, 0) << "no error box for a damaged picture";
    delete count;

    std::filesystem::remove((dir / "TESSELKIT_UI/imaTerrMenu.png").GetString());
    std::filesystem::remove((dir / "TESSELKIT_UI").GetString());
    const auto png = tktest::MakePngRgb(20, 30, std::vector<uint8_t>(20 * 30 * 3, 90));
    dir.Write("tesselkit_ui/imaTerrMenu.png", std::string(png.begin(), png.end()));
    EXPECT_EQ(sideSize(), wxSize(20, 30));
}

// The view made before a file was opened: the two tips that name the map's size speak of the
// map opened since when the pointer comes over them.
TEST_F(MapSettingsView, SizeTipsNameTheMapShownNow)
{
    frame->SwitchView(5);
    Pump();
    ASSERT_NE(View(), nullptr);
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(5);
    Pump();
    for (const auto& [id, text] : {std::pair<int, const char*>{2009, "Size stored is: 6 cols / 6 rows"},
                                   {2994, "- Internal stored size: 6 cols / 6 rows"}}) {
        wxWindow* w = View()->FindWindow(id);
        ASSERT_NE(w, nullptr) << id;
        wxMouseEvent over(wxEVT_ENTER_WINDOW);
        over.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(over);
        EXPECT_NE(w->GetToolTipText().Find(text), wxNOT_FOUND) << id << ": " << w->GetToolTipText();
    }
}

// A trigger type read from a file that the type combo has no item for stays when the trigger
// parameter is typed and taken: the combo without a selection writes nothing.
TEST_F(MapSettingsView, ATriggerTypeTheComboCannotShowIsKept)
{
    OpenInViewFive();
    CMapFormView* v = View();
    ASSERT_TRUE(frame->RouteCommand(ID_MV_END));
    SHex& hex = theGame.GetCellRC(v->Data().curRow, v->Data().curCol);
    hex.trigType = 12;
    hex.trigParam = 3;
    frame->RouteCommand(ID_MV_ROW_UP);
    frame->RouteCommand(ID_MV_ROW_DOWN);
    Pump();
    auto* type = dynamic_cast<wxControlWithItems*>(v->FindWindow(2498));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetSelection(), wxNOT_FOUND);
    auto* param = dynamic_cast<wxTextCtrl*>(v->FindWindow(2514));
    ASSERT_NE(param, nullptr);
    param->SetValue("7");
    plat::TakePendingValues();
    Pump();
    EXPECT_EQ(hex.trigType, 12);
    EXPECT_EQ(hex.trigParam, 7);
}

TEST_F(MapSettingsView, KeysMoveTheCurrentHexAndMenuSwitchesShowTheirState)
{
    OpenInViewFive();
    CMapFormView* v = View();
    ASSERT_TRUE(frame->RouteCommand(ID_MV_END));
    EXPECT_EQ(v->Data().curRow, 5);
    EXPECT_EQ(v->Data().curCol, 5);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(v->FindWindow(1180))->GetValue(), "5");
    frame->RouteCommand(ID_MV_ROW_UP);
    EXPECT_EQ(v->Data().curRow, 4);

    ASSERT_TRUE(frame->RouteUpdate(ID_SHOW_REINFORCE).m_enabled);
    EXPECT_EQ(frame->RouteUpdate(ID_SHOW_REINFORCE).m_checked, 0);
    frame->RouteCommand(ID_SHOW_REINFORCE);
    EXPECT_EQ(frame->RouteUpdate(ID_SHOW_REINFORCE).m_checked, 1);
    frame->RouteCommand(ID_MV_HIDE_STRATEGIC_PICTURE);
    EXPECT_EQ(frame->RouteUpdate(ID_MV_HIDE_STRATEGIC_PICTURE).m_checked, 1);

    // Player switch 2 hides nothing of player 1; switch 1 hides the unit and lowers the count.
    auto* p1 = dynamic_cast<wxCheckBox*>(v->FindWindow(2295));
    ASSERT_NE(p1, nullptr);
    p1->SetValue(false);
    v->OnFieldChanged(2295);
    EXPECT_EQ(Label(2928), " 0/1 units");

    // Leaving the view for the summary and coming back keeps the map.
    frame->SwitchView(3);
    Pump();
    frame->SwitchView(5);
    Pump();
    EXPECT_TRUE(View()->Data().IsMapUsable());
}

// Alt+"-" is the frame's lock of the edge scrolling; in this view it is also the fortress key
// of the extended rules, which are off here: pressed in the view, it reaches the frame.
TEST_F(MapSettingsView, AltMinusLocksTheEdgeScrollingFromTheView)
{
    OpenInViewFive();
    ASSERT_FALSE(SModeActive);
    const WORD before = theSettings.RunFlags & kRunNoTimerScroll;
    wxUIActionSimulator sim;
    const wxRect r = frame->GetScreenRect();
    sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    frame->Raise();
    View()->MapWindow()->SetFocus();
    Pump();
    ASSERT_TRUE(wxWindow::FindFocus() && View()->IsDescendant(wxWindow::FindFocus()));
    sim.Char('-', wxMOD_ALT);
    for (int i = 0; i < 200 && (theSettings.RunFlags & kRunNoTimerScroll) == before; ++i) {
        Pump();
        wxMilliSleep(25);
    }
    EXPECT_NE(theSettings.RunFlags & kRunNoTimerScroll, before) << "Alt+- did not reach the frame";
}

TEST_F(MapSettingsView, AMouseDragInTheViewMovesAUnitAndTheTitleShowsTheChange)
{
    OpenInViewFive();
    CMapFormView* v = View();
    auto* strategic = dynamic_cast<wxCheckBox*>(v->FindWindow(1666));
    ASSERT_NE(strategic, nullptr);
    strategic->SetValue(false);
    v->OnFieldChanged(1666);
    Pump();
    ASSERT_EQ(v->Data().strategic, 0);
    EXPECT_EQ(frame->GetTitle().Find("<Modif:"), wxNOT_FOUND);

    auto centre = [v](int row, int col) {
        CPos p;
        theGame.HexToPos(p, row, col, 1);
        return v->MapWindow()->ClientToScreen(wxPoint(p.sx + 30, p.sy + 25));
    };
    const wxPoint from = centre(3, 2), to = centre(1, 4);
    wxUIActionSimulator sim;
    sim.MouseMove(from);
    Pump();
    sim.MouseDown();
    Pump();
    sim.MouseMove((from + to) / 2);
    Pump();
    sim.MouseMove(to);
    Pump();
    sim.MouseUp();
    for (int i = 0; i < 40 && theGame.units[1].x != 4; ++i) {
        Pump();
        wxMilliSleep(25);
    }
    EXPECT_EQ(theGame.units[1].x, 4);
    EXPECT_EQ(theGame.units[1].y, 1);
    EXPECT_EQ(v->Data().HexUnitsAt(1, 4).shownUnit, 1);
    EXPECT_EQ(v->Data().capture, 0) << "the drag ended";
    EXPECT_NE(frame->GetTitle().Find(" <Modif:"), wxNOT_FOUND) << frame->GetTitle();
}

TEST_F(MapSettingsView, HexPanelEditsAreSavedAndReadBack)
{
    OpenInViewFive();
    CMapFormView* v = View();
    auto go = [v](int row, int col) {
        dynamic_cast<wxTextCtrl*>(v->FindWindow(1180))->ChangeValue(wxString::Format("%d", row));
        v->OnFieldChanged(1180);
        dynamic_cast<wxTextCtrl*>(v->FindWindow(1182))->ChangeValue(wxString::Format("%d", col));
        v->OnFieldChanged(1182);
    };
    auto check = [v](int id, bool on) {
        auto* c = dynamic_cast<wxCheckBox*>(v->FindWindow(id));
        ASSERT_NE(c, nullptr) << id;
        c->SetValue(on);
        v->OnFieldChanged(id);
    };
    auto choose = [v](int id, int index) {
        auto* c = dynamic_cast<wxChoice*>(v->FindWindow(id));
        ASSERT_NE(c, nullptr) << id;
        c->SetSelection(index);
        v->OnFieldChanged(id);
    };

    // Looking at an escape hex the rules do not allow changes nothing.
    const SHex escBefore = theGame.GetCellRC(1, 1);
    go(1, 1);
    EXPECT_EQ(std::memcmp(&escBefore, &theGame.GetCellRC(1, 1), sizeof escBefore), 0);
    EXPECT_FALSE(theGame.modified);
    EXPECT_FALSE(v->FindWindow(1196)->IsEnabled()) << "supply boxes locked on an escape hex";

    go(4, 4);
    choose(1300, 0); // Clear
    choose(1168, 1); // owner player 1
    check(2468, true);
    check(2277, true);
    check(2278, true);
    check(2277, false);
    check(1200, true);
    dynamic_cast<wxTextCtrl*>(v->FindWindow(2532))->ChangeValue("3");
    v->OnFieldChanged(2532);
    choose(2498, 5); // "Raise Prototype"
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(v->FindWindow(2514))->GetValue(), "9");
    EXPECT_TRUE(theGame.modified);
    EXPECT_NE(frame->GetTitle().Find(" <Modif:"), wxNOT_FOUND) << frame->GetTitle();
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(v->FindWindow(2148))->GetValue()) << "BV shows in all three boxes";

    ASSERT_TRUE(theGame.SaveXscn(file, FALSE));
    theGame.Reset();
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    const SHex& h = theGame.GetCellRC(4, 4);
    EXPECT_EQ(h.terrain, 2) << "dirt on an owned Clear hex makes an Airfield";
    EXPECT_EQ(h.hexState & 0x4100, 0x4100);
    EXPECT_EQ(h.owner, 1);
    EXPECT_EQ(h.flag, 3);
    EXPECT_EQ(h.victory & 0x0077, 0x0007);
    EXPECT_EQ(h.hexFlags & 0x1000, 0x1000) << "the other side's mines keep the hex mined";
    EXPECT_EQ(h.mineBits & 0x06, 0x04);
    EXPECT_EQ((h.hexFlags >> 9) & 3, 2) << "modifier 3";
    EXPECT_EQ(h.trigType, 5);
    EXPECT_EQ(h.trigParam, 9);
    EXPECT_EQ(theGame.GetCellRC(1, 1).hexFlags, 0x0010);
}

TEST_F(MapSettingsView, RangesAreWorkedOutAgainAfterTheSpottedSwitchAndAHexEdit)
{
    theFileEQP.entries[1].MovRange = 3;
    theFileEQP.entries[1].MovMethod = 3; // leg
    theFileEQP.entries[1].Spot = 2;
    OpenInViewFive();
    CMapFormView* v = View();
    auto set = [v](int id, const wxString& text) {
        dynamic_cast<wxTextCtrl*>(v->FindWindow(id))->ChangeValue(text);
        v->OnFieldChanged(id);
    };
    auto check = [v](int id, bool on) {
        auto* c = dynamic_cast<wxCheckBox*>(v->FindWindow(id));
        ASSERT_NE(c, nullptr) << id;
        c->SetValue(on);
        v->OnFieldChanged(id);
    };
    const uint16_t spotted = kMoveSpotted0 | kMoveSpotted1;
    set(1180, "3"); // the unit's hex
    set(1182, "2");
    check(2315, true); // UnitRange
    ASSERT_NE(theMoveUnit, nullptr);
    EXPECT_EQ(GetHexMoveRC(2, 2).flags & spotted, 0) << "no spotting asked yet";

    // Switching "Spotted hexes" on shows what the selected unit sees at once.
    check(1235, true);
    EXPECT_NE(GetHexMoveRC(2, 2).flags & spotted, 0);
    check(1235, false);
    EXPECT_EQ(GetHexMoveRC(2, 2).flags & spotted, 0);

    // A terrain edit of the unit's hex through the panel: the ranges are worked out again on
    // the changed map, none of the old grid stays.
    GetHexMoveRC(5, 5).flags = 0x7FFF;
    auto* terrain = dynamic_cast<wxChoice*>(v->FindWindow(1300));
    ASSERT_NE(terrain, nullptr);
    terrain->SetSelection(0);
    v->OnFieldChanged(1300);
    ASSERT_EQ(theGame.GetCellRC(3, 2).terrain, 0);
    EXPECT_NE(GetHexMoveRC(5, 5).flags, 0x7FFF);
    EXPECT_NE(theMoveUnit, nullptr);
}

TEST_F(MapSettingsView, UnitToolsOfTheSelectedUnit)
{
    OpenInViewFive();
    CMapFormView* v = View();
    dynamic_cast<wxTextCtrl*>(v->FindWindow(1180))->ChangeValue("3");
    v->OnFieldChanged(1180);
    dynamic_cast<wxTextCtrl*>(v->FindWindow(1182))->ChangeValue("2");
    v->OnFieldChanged(1182);
    ASSERT_EQ(v->Data().selectedUnit, 1);
    EXPECT_EQ(Label(1793), "Deployed");
    auto* facing = dynamic_cast<wxTextCtrl*>(v->FindWindow(1069));
    // A facing beyond 0..15, or text that is no number, is refused and changes nothing.
    const int faceBefore = theGame.units[1].face;
    for (const char* bad : {"20", "?", "1o"}) {
        ui.boxes.clear();
        facing->ChangeValue(bad);
        v->OnFieldChanged(1069);
        EXPECT_EQ(theGame.units[1].face, faceBefore) << bad;
        ASSERT_EQ(ui.boxes.size(), 1u) << bad;
        EXPECT_EQ(ui.boxes[0].text, "Please enter an integer between 0 and 15.");
    }
    facing->ChangeValue("15");
    v->OnFieldChanged(1069);
    EXPECT_EQ(theGame.units[1].face, 15);
    v->OnFieldChanged(2792);
    EXPECT_EQ(theGame.units[1].face, 0);
    EXPECT_EQ(facing->GetValue(), "0");
    EXPECT_NE(frame->GetTitle().Find(" <Modif:"), wxNOT_FOUND) << frame->GetTitle();

    // Cut after the question: the unit leaves the map and is on the clipboard.
    ui.boxAnswers.push_back(IDYES);
    v->OnFieldChanged(1750);
    EXPECT_EQ(theGame.unitCount, 0);
    EXPECT_EQ(Label(2928), " 0/0 units");
    EXPECT_TRUE(v->FindWindow(1749)->IsEnabled()) << "paste offered";
    v->OnFieldChanged(1749);
    EXPECT_EQ(theGame.unitCount, 1);
    EXPECT_EQ(v->Data().HexUnitsAt(3, 2).shownUnit, 1);
}

TEST_F(MapSettingsView, DeployListTakesBackAndDeploysByClicksAndNamesMenuWorks)
{
    OpenInViewFive();
    CMapFormView* v = View();
    auto* strategic = dynamic_cast<wxCheckBox*>(v->FindWindow(1666));
    ASSERT_NE(strategic, nullptr);
    strategic->SetValue(false);
    v->OnFieldChanged(1666);
    Pump();
    auto click = [v](int row, int col) {
        CPos p;
        theGame.HexToPos(p, row, col, 1);
        v->OnLButtonDown(p.sx + 30, p.sy + 25, FALSE, FALSE);
        v->OnLButtonUp(p.sx + 30, p.sy + 25);
        Pump();
    };

    // Button 1739 opens the list beside the view; the only unit is deployed, so it is empty.
    ASSERT_TRUE(v->FindWindow(1739)->IsEnabled());
    v->OnFieldChanged(1739);
    Pump();
    CDeploy* list = TheDeployList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->FindWindow(CDeploy::IDC_COUNT)->GetLabel(), "0 Units to deploy");

    // A click on the deployed unit takes it back to the HQ; a click elsewhere deploys it there.
    click(3, 2);
    EXPECT_EQ(theGame.units[1].deploy, kDeployHQ);
    EXPECT_EQ(list->FindWindow(CDeploy::IDC_COUNT)->GetLabel(), "1 Units to deploy");
    click(1, 4);
    EXPECT_EQ(theGame.units[1].deploy, kDeployDeployed);
    EXPECT_EQ(theGame.units[1].x, 4);
    EXPECT_EQ(theGame.units[1].y, 1);
    EXPECT_EQ(v->Data().HexUnitsAt(1, 4).shownUnit, 1);
    EXPECT_NE(frame->GetTitle().Find(" <Modif:"), wxNOT_FOUND) << frame->GetTitle();

    // "Close" ends the list.
    list->OnControl(CDeploy::IDC_CLOSE);
    Pump();
    EXPECT_EQ(TheDeployList(), nullptr);

    // "Pres": an owned victory hex is worth twice the base.
    theGame.GetCellRC(2, 3).owner = 1;
    click(2, 3);
    EXPECT_EQ(Label(1584), wxString::Format("%d", 2 * theGame.baseHexPrestige));

    // Map Names: export needs a name; "Add new Name" names the current hex.
    EXPECT_FALSE(frame->RouteUpdate(32880).m_enabled);
    ui.promptAnswers.push_back("Carentan");
    ASSERT_TRUE(frame->RouteUpdate(32876).m_enabled);
    frame->RouteCommand(32876);
    Pump();
    const uint16_t name = theGame.GetCellRC(2, 3).nameIndex;
    ASSERT_GT(name, 0);
    EXPECT_EQ(theGame.CGameMap::GetName(name), CString("Carentan"));
    EXPECT_TRUE(frame->RouteUpdate(32880).m_enabled);

    // Leaving the view closes a deploy list that is open again.
    v->OnFieldChanged(1739);
    Pump();
    ASSERT_NE(TheDeployList(), nullptr);
    frame->SwitchView(3);
    Pump();
    EXPECT_EQ(TheDeployList(), nullptr);
}

namespace {

// Answers the global-change dialogs the way a user would, before they are shown.
class AnswerGlobalDialogs : public wxModalDialogHook {
public:
    std::function<void(wxDialog*)> answer;
    int Enter(wxDialog* dlg) override
    {
        if (answer)
            answer(dlg);
        return dynamic_cast<CGlobalMap*>(dlg) ? IDCANCEL : IDOK;
    }
    void Exit(wxDialog*) override {}
};

void Choose(wxWindow* dlg, int id, int index)
{
    auto* c = dynamic_cast<wxChoice*>(dlg->FindWindow(id));
    ASSERT_NE(c, nullptr) << id;
    c->SetSelection(index);
}

} // namespace

TEST_F(MapSettingsView, GlobalChangesAndHexKeysThroughTheFrame)
{
    OpenInViewFive();
    CMapFormView* v = View();
    theGame.GetCellRC(4, 4).owner = 2;
    theGame.GetCellRC(4, 4).victory = 0x0200 | 0x0100; // supply for players 1 and 2
    theGame.units[1].player = 1;

    // Command 32927 of the frame: player 2's data moved to player 1.
    AnswerGlobalDialogs hook;
    hook.Register();
    hook.answer = [](wxDialog* d) {
        auto* dlg = dynamic_cast<CGlobalNacs*>(d);
        ASSERT_NE(dlg, nullptr);
        // The map's names, thousands on the largest maps, are chosen with a search picker.
        EXPECT_NE(dynamic_cast<plat::CPickChoice*>(dlg->FindWindow(CGlobalNacs::IDC_SET_NAME)), nullptr);
        Choose(dlg, CGlobalNacs::IDC_MOVE_FROM, 2);
        Choose(dlg, CGlobalNacs::IDC_MOVE_TO, 1);
        dlg->OnControl(IDOK);
    };
    ASSERT_TRUE(frame->RouteUpdate(ID_GLOBAL_MAP_SETTINGS).m_enabled);
    frame->RouteCommand(ID_GLOBAL_MAP_SETTINGS);
    Pump();
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(std::string(ui.boxes.back().text.GetString()).find("data for player 2 has changed to player 1"),
              std::string::npos);
    EXPECT_EQ(theGame.player[1].country, 0);
    EXPECT_NE(frame->GetTitle().Find(" <Modif:"), wxNOT_FOUND) << frame->GetTitle();

    // Menu 33049: every City hex of the grid made Forest; the dialog closes.
    hook.answer = [](wxDialog* d) {
        auto* dlg = dynamic_cast<CGlobalMap*>(d);
        ASSERT_NE(dlg, nullptr);
        Choose(dlg, CGlobalMap::IDC_FROM, 1 + 1); // City
        Choose(dlg, CGlobalMap::IDC_TO, 3 + 1);   // Forest
        dlg->OnControl(CGlobalMap::IDC_CHANGE_TERRAIN);
    };
    ASSERT_TRUE(frame->RouteUpdate(33049).m_enabled);
    frame->RouteCommand(33049);
    Pump();
    hook.Unregister();

    // Alt+NumPad 5 three times on the current hex, then Ctrl+NumPad 8 on its roads.
    frame->RouteCommand(ID_MV_END);
    const int row = v->Data().curRow, col = v->Data().curCol;
    for (int i = 0; i < 3; ++i)
        frame->RouteCommand(33309);
    frame->RouteCommand(33297);
    Pump();
    EXPECT_EQ(theGame.GetCellRC(row, col).riverConex, 254);
    EXPECT_EQ(theGame.GetCellRC(row, col).roadSides, 0x01);

    ASSERT_TRUE(theGame.SaveXscn(file, FALSE));
    theGame.Reset();
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    EXPECT_EQ(theGame.GetCellRC(4, 4).owner, 1);
    EXPECT_EQ(theGame.GetCellRC(4, 4).victory & 0x0F00, 0x0100);
    EXPECT_EQ(theGame.units[1].player, 0);
    EXPECT_EQ(theGame.player[1].country, 0);
    EXPECT_EQ(theGame.GetCellRC(0, 0).terrain, 3);
    EXPECT_EQ(theGame.GetCellRC(row, col).roadSides, 0x01);
}

namespace {

// Records the hints the document sends to its views while it is alive.
class HintRecorder : public plat::CDocView {
public:
    explicit HintRecorder(CAppDoc& doc) : m_doc(doc) { m_doc.AddView(this); }
    ~HintRecorder() override { m_doc.RemoveView(this); }
    void OnUpdate(plat::CDocView*, long hint) override { hints.push_back(hint); }
    std::vector<long> hints;

private:
    CAppDoc& m_doc;
};

} // namespace

TEST_F(MapSettingsView, GlobalChangesThatChangeNothingSayZeroAndLeaveTheViewsAlone)
{
    OpenInViewFive();
    HintRecorder views(*doc);

    // Command 32927 with every choice at "No change": the message counts zeros, the game stays
    // unmodified and the views are not refilled.
    AnswerGlobalDialogs hook;
    hook.Register();
    hook.answer = [](wxDialog* d) {
        auto* dlg = dynamic_cast<CGlobalNacs*>(d);
        ASSERT_NE(dlg, nullptr);
        dlg->OnControl(IDOK);
    };
    const size_t boxes = ui.boxes.size();
    frame->RouteCommand(ID_GLOBAL_MAP_SETTINGS);
    Pump();
    hook.Unregister();
    ASSERT_EQ(ui.boxes.size(), boxes + 1);
    EXPECT_EQ(ui.boxes.back().text,
              CString("\n0 data for player 0 has changed to player 0\n0 Hexes have modified "
                      "owner\n0 Hexes have modified player\n0 Hexes have been named\n0 "
                      "Hexes have chenged terrain type\n"));
    EXPECT_FALSE(theGame.modified);
    EXPECT_EQ(std::count(views.hints.begin(), views.hints.end(), 1L), 0);
    EXPECT_EQ(frame->GetTitle().Find(" <Modif:"), wxNOT_FOUND) << frame->GetTitle();

    // The same command moving player 2's hex to player 1 does refill them.
    theGame.GetCellRC(0, 0).owner = 2;
    hook.Register();
    hook.answer = [](wxDialog* d) {
        auto* dlg = dynamic_cast<CGlobalNacs*>(d);
        ASSERT_NE(dlg, nullptr);
        Choose(dlg, CGlobalNacs::IDC_MOVE_FROM, 2);
        Choose(dlg, CGlobalNacs::IDC_MOVE_TO, 1);
        dlg->OnControl(IDOK);
    };
    frame->RouteCommand(ID_GLOBAL_MAP_SETTINGS);
    Pump();
    hook.Unregister();
    EXPECT_EQ(theGame.GetCellRC(0, 0).owner, 1);
    EXPECT_EQ(std::count(views.hints.begin(), views.hints.end(), 1L), 1);
    EXPECT_NE(frame->GetTitle().Find(" <Modif:"), wxNOT_FOUND) << frame->GetTitle();
}

// "Map Globals" with a source terrain and "No change" as the target changes no hex and still
// ends with OK.
TEST_F(MapSettingsView, MapGlobalsWithNoTargetTerrainEndsWithOk)
{
    OpenInViewFive();
    bool seen = false;
    int result = -1;
    wxTheApp->CallAfter([&] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* dlg = dynamic_cast<CGlobalMap*>(w); dlg && dlg->IsModal()) {
                seen = true;
                Choose(dlg, CGlobalMap::IDC_FROM, 1 + 1); // City, every hex of the map
                Choose(dlg, CGlobalMap::IDC_TO, 0);       // No change
                dlg->OnControl(CGlobalMap::IDC_CHANGE_TERRAIN);
                result = dlg->GetReturnCode();
                if (dlg->IsModal())
                    dlg->EndDialog(IDCANCEL);
            }
    });
    ASSERT_TRUE(frame->RouteUpdate(33049).m_enabled);
    frame->RouteCommand(33049);
    Pump();
    ASSERT_TRUE(seen);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(theGame.GetCellRC(2, 2).terrain, 1);
    EXPECT_FALSE(theGame.modified);
    EXPECT_EQ(frame->GetTitle().Find(" <Modif:"), wxNOT_FOUND) << frame->GetTitle();
}

// "Clear selection" empties the selection and leaves "Select" off and disabled.
TEST_F(MapSettingsView, ClearSelectionLeavesSelectOffAndDisabled)
{
    OpenInViewFive();
    CMapFormView* v = View();
    auto* select = dynamic_cast<wxCheckBox*>(v->FindWindow(2661));
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(select->IsEnabled()) << "nothing selected yet";

    // The unit at column 2, row 3 selected by the "Sel" button, then "Select" switched on.
    dynamic_cast<wxTextCtrl*>(v->FindWindow(1180))->ChangeValue("3");
    v->OnFieldChanged(1180);
    dynamic_cast<wxTextCtrl*>(v->FindWindow(1182))->ChangeValue("2");
    v->OnFieldChanged(1182);
    v->OnFieldChanged(1393);
    ASSERT_EQ(v->Data().selection.size(), 1u);
    ASSERT_TRUE(select->IsEnabled());
    select->SetValue(true);
    v->OnFieldChanged(2661);
    ASSERT_EQ(v->Data().select, 1);

    Choose(v, 2960, 1); // "Clear selection"
    v->OnFieldChanged(2960);
    EXPECT_TRUE(v->Data().selection.empty());
    EXPECT_EQ(v->Data().select, 0);
    EXPECT_FALSE(select->GetValue());
    EXPECT_FALSE(select->IsEnabled());
}

TEST_F(MapSettingsView, MapPictureAndShapeCommandsThroughTheFrame)
{
    OpenInViewFive();
    CMapFormView* v = View();

    // A damaged PNG keeps the old picture and the map's size, with a message.
    const std::string broken = std::string("\x89PNG\r\n\x1a\n", 8) + "this is not a picture";
    dir.Write("MAP/broken.png", broken);
    const int width = theGame.m_PicWidth, height = theGame.m_PicHeight;
    const CString picture = theGame.m_Picture.fileName;
    ui.pickAnswers.push_back(dir / "MAP/broken.png");
    ASSERT_TRUE(frame->RouteUpdate(32897).m_enabled);
    frame->RouteCommand(32897);
    Pump();
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(std::string(ui.boxes.back().text.GetString()).find("Could not load the picture"),
              std::string::npos);
    EXPECT_EQ(theGame.m_PicWidth, width);
    EXPECT_EQ(theGame.m_PicHeight, height);
    EXPECT_EQ(theGame.m_Picture.fileName, picture);
    EXPECT_EQ(v->Picture().GetWidth(), 240);

    // A picture map is not resized by rows and columns; rotated, it is tiled and modified.
    EXPECT_FALSE(frame->RouteUpdate(33269).m_enabled);
    EXPECT_EQ(frame->GetTitle().Find(" <Modif:"), wxNOT_FOUND);
    frame->RouteCommand(33246);
    Pump();
    EXPECT_TRUE(theGame.HasNoPicture());
    EXPECT_TRUE(theGame.m_Picture.fileName.IsEmpty());
    EXPECT_NE(frame->GetTitle().Find(" <Modif:"), wxNOT_FOUND) << frame->GetTitle();

    // "Add rows/cols" at column 7, row 3 adds 6 columns and 3 rows after its question.
    dynamic_cast<wxTextCtrl*>(v->FindWindow(1180))->ChangeValue("3");
    v->OnFieldChanged(1180);
    dynamic_cast<wxTextCtrl*>(v->FindWindow(1182))->ChangeValue("7");
    v->OnFieldChanged(1182);
    const int rows = theGame.m_Rows, cols = theGame.m_Cols;
    ASSERT_TRUE(frame->RouteUpdate(33269).m_enabled);
    ui.boxAnswers.push_back(IDYES);
    const size_t boxes = ui.boxes.size();
    frame->RouteCommand(33269);
    Pump();
    ASSERT_GT(ui.boxes.size(), boxes);
    EXPECT_NE(std::string(ui.boxes[boxes].text.GetString()).find("Map will add 6 Cols and 3 Rows"),
              std::string::npos);
    EXPECT_EQ(theGame.m_Rows, rows + 3);
    EXPECT_EQ(theGame.m_Cols, cols + 6);
}

namespace {

class AnswerFullMap : public wxModalDialogHook {
public:
    wxString title;
    wxSize size;
    int shown = 0;
    int Enter(wxDialog* dlg) override
    {
        if (auto* full = dynamic_cast<DlgMapFull*>(dlg)) {
            ++shown;
            title = full->GetTitle();
            size = wxSize(full->m_picture.GetWidth(), full->m_picture.GetHeight());
        }
        return IDCANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Share of the composed map area in the colour (r, g, b).
double ShareOf(const wxBitmap& b, unsigned char r, unsigned char g, unsigned char bl)
{
    const wxImage img = b.ConvertToImage();
    long n = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            n += img.GetRed(x, y) == r && img.GetGreen(x, y) == g && img.GetBlue(x, y) == bl;
    return double(n) / double(img.GetWidth() * img.GetHeight());
}

} // namespace

TEST_F(MapSettingsView, OverlaySeeSizeFullMapAndTiledImageThroughTheFrame)
{
    OpenInViewFive();
    CMapFormView* v = View();

    // Alt+M: the overlay picker; the chosen picture is drawn over the map, its key colour
    // letting the map through.
    const auto png = tktest::MakePngMarked(240, 300, 0xFF0000, 0x000000, 5, 5, 0xFF0000);
    dir.Write("MAP/front.png", std::string(png.begin(), png.end()));
    ASSERT_TRUE(v->ComposeMapArea());
    EXPECT_LT(ShareOf(v->Composed(), 255, 0, 0), 0.01);
    ui.pickAnswers.push_back(dir / "MAP/front.png");
    ASSERT_TRUE(frame->RouteUpdate(33313).m_enabled);
    frame->RouteCommand(33313);
    Pump();
    EXPECT_EQ(ui.filePicks.back().title, CString("Select overlay map picture"));
    EXPECT_STREQ(theGame.m_OverlayName, "front");
    EXPECT_EQ(v->Data().showOverlay, 1);
    ASSERT_TRUE(v->ComposeMapArea());
    EXPECT_GT(ShareOf(v->Composed(), 255, 0, 0), 0.5);
    EXPECT_NE(frame->GetTitle().Find(" <Modif:"), wxNOT_FOUND) << frame->GetTitle();
    // Ctrl+M removes it.
    frame->RouteCommand(33317);
    Pump();
    EXPECT_STREQ(ui.boxes.back().text.GetString(), "Overlay removed");
    EXPECT_EQ(theGame.m_OverlayName[0], 0);
    ASSERT_TRUE(v->ComposeMapArea());
    EXPECT_LT(ShareOf(v->Composed(), 255, 0, 0), 0.01);

    // "See +Size" shows one more column and row, and goes back.
    const int cols = theGame.m_Cols, rows = theGame.m_Rows;
    auto* see = dynamic_cast<wxCheckBox*>(v->FindWindow(2994));
    ASSERT_NE(see, nullptr);
    see->SetValue(true);
    v->OnFieldChanged(2994);
    EXPECT_EQ(theGame.m_Cols, cols + 1);
    EXPECT_EQ(theGame.m_Rows, rows + 1);
    EXPECT_TRUE(see->GetValue());
    EXPECT_EQ(frame->RouteUpdate(33288).m_text, CString("Show Map according picture size"));
    frame->RouteCommand(33288);
    EXPECT_EQ(theGame.m_Cols, cols);
    EXPECT_EQ(theGame.m_Rows, rows);
    EXPECT_FALSE(see->GetValue());

    // "+": the whole map in a window titled with its full size.
    AnswerFullMap hook;
    hook.Register();
    auto* plus = v->FindWindow(2972);
    ASSERT_TRUE(plus->IsEnabled());
    wxCommandEvent click(wxEVT_BUTTON, 2972);
    click.SetEventObject(plus);
    plus->GetEventHandler()->ProcessEvent(click);
    hook.Unregister();
    ASSERT_EQ(hook.shown, 1);
    EXPECT_EQ(hook.title, "Strategic view of Map 240 x 300");
    EXPECT_GT(hook.size.x, 0);

    // A tiled map's image is proposed under the scenario's name and saved at real size.
    frame->RouteCommand(33246);
    Pump();
    ASSERT_TRUE(theGame.HasNoPicture());
    ui.pickAnswers.push_back(dir / "MAP/shot_tiled.png");
    frame->RouteCommand(32926);
    Pump();
    ASSERT_FALSE(ui.filePicks.empty());
    EXPECT_EQ(ui.filePicks.back().title, CString("Select file to save image"));
    EXPECT_NE(std::string(ui.filePicks.back().path.GetString()).find("overlord_tiled.png"), std::string::npos)
        << ui.filePicks.back().path.GetString();
    EXPECT_NE(std::string(ui.boxes.back().text.GetString()).find("saved succesfully!"), std::string::npos)
        << ui.boxes.back().text.GetString();
    wxImage shot;
    ASSERT_TRUE(shot.LoadFile(plat::ToWx(dir / "MAP/shot_tiled.png")));
    EXPECT_EQ(shot.GetWidth(), (theGame.m_Cols - 1) * 45 + 15);
    EXPECT_EQ(shot.GetHeight(), theGame.m_Rows * 50);
}

TEST_F(MapSettingsView, ShpTilesLoadAsTheMapPictureAndABrokenSetKeepsTheOld)
{
    OpenInViewFive();
    CMapFormView* v = View();
    // The map's picture cut into the old game's tiles, then read back as the map's picture.
    ASSERT_TRUE(v->Picture().Save(dir / "MAP/MAP44.shp"));
    ASSERT_TRUE(plat::FileExists(dir / "MAP/MAP4400.shp"));
    dir.Write("MAP/MAP4500.shp", "not a tile");
    ui.pickAnswers.push_back(dir / "MAP/MAP4500.shp");
    ASSERT_TRUE(frame->RouteUpdate(32983).m_enabled);
    frame->RouteCommand(32983);
    Pump();
    EXPECT_EQ(ui.filePicks.back().title, CString("Select a PG2 SHP file"));
    EXPECT_NE(std::string(ui.boxes.back().text.GetString()).find("Could not load the picture"),
              std::string::npos);
    EXPECT_EQ(v->Picture().GetWidth(), 240);
    EXPECT_NE(std::string(theGame.m_Picture.fileName.GetString()).find("testmap.png"), std::string::npos);

    ui.pickAnswers.push_back(dir / "MAP/MAP4400.shp");
    frame->RouteCommand(32983);
    Pump();
    EXPECT_EQ(v->Picture().GetWidth(), 240);
    EXPECT_EQ(v->Picture().GetHeight(), 300);
    EXPECT_NE(std::string(theGame.m_Picture.fileName.GetString()).find("MAP4400.shp"), std::string::npos)
        << theGame.m_Picture.fileName.GetString();
    EXPECT_EQ(theGame.m_Cols, 6);
    EXPECT_EQ(theGame.m_Rows, 6);
}

TEST_F(MapSettingsView, TheMapEditorSavesTheGameItsMapBelongsTo)
{
    InstallMapEditorView();
    struct Uninstall {
        ~Uninstall()
        {
            InstallViewCreator(7, nullptr);
            theViewMap = &theEditorMap;
        }
    } uninstall;
    OpenInViewFive();
    frame->SendMessage(WM_TK_ENTER_MAP_EDITOR);
    Pump();
    ASSERT_EQ(theViewKind, 7);
    ASSERT_EQ(theViewMap, static_cast<CGameMap*>(&theGame));
    // An edit of the game's map in the editor, then "Save Game file" under a new name.
    theGame.GetCellRC(1, 2).terrain = 6;
    theGame.FileZrv::SetModified(1);
    ASSERT_TRUE(frame->RouteUpdate(33282).m_enabled);
    const CString saved = ScenarioFile("saved_from_editor.xscn");
    ui.pickAnswers.push_back(saved);
    frame->RouteCommand(33282);
    Pump();
    ASSERT_TRUE(plat::FileExists(saved));
    EXPECT_EQ(theGame.modified, 0);
    EXPECT_EQ(frame->GetTitle().Find(" <Modif:"), wxNOT_FOUND) << frame->GetTitle();
    theGame.Reset();
    ASSERT_TRUE(doc->OpenFile(saved));
    Pump();
    EXPECT_EQ(theGame.GetCellRC(1, 2).terrain, 6);
}

namespace {

// Records the unit editing dialog's scope and closes it unchanged.
class GlobalUnitsUser : public wxModalDialogHook {
public:
    int shown = 0;
    int scope = -1;
    int Enter(wxDialog* d) override
    {
        if (auto* dlg = dynamic_cast<CGlobal*>(d)) {
            ++shown;
            scope = dlg->m_data.scope;
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

TEST_F(MapSettingsView, GlobalUnitChangesWorkOnTheMapsSelection)
{
    OpenInViewFive();
    CMapFormView* v = View();
    v->Data().selection[1] = 1;
    v->Data().select = 1;
    ASSERT_TRUE(frame->RouteUpdate(ID_GLOBAL_UNIT_DATA).m_enabled);
    GlobalUnitsUser user;
    user.Register();
    frame->RouteCommand(ID_GLOBAL_UNIT_DATA);
    user.Unregister();
    ASSERT_EQ(user.shown, 1);
    EXPECT_EQ(user.scope, 1) << "the selected unit";
    EXPECT_EQ(theUnitSelection[1], 1);
    EXPECT_TRUE(v->Data().selection.empty());
    EXPECT_EQ(v->Data().select, 0);
}

namespace {

// What the unit editing dialog showed when it opened: its player filter, its lines and the unit
// of the selected line.
class GlobalUnitsOpening : public wxModalDialogHook {
public:
    int shown = 0;
    wxString player;
    size_t lines = 0;
    int lineUnit = 0;
    int Enter(wxDialog* d) override
    {
        if (auto* dlg = dynamic_cast<CGlobal*>(d)) {
            ++shown;
            player = dynamic_cast<wxChoice*>(dlg->FindWindow(CGlobal::IDC_F_PLAYER))->GetStringSelection();
            auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(CGlobal::IDC_MATCHES));
            lines = list->GetCount();
            const int sel = list->GetSelection();
            lineUnit = sel >= 0 && sel < int(dlg->m_data.matches.size()) ? dlg->m_data.matches[sel].unit : 0;
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

TEST_F(MapSettingsView, GlobalUnitChangesOpenOnTheSelectedUnitsPlayerWithoutASelection)
{
    OpenInViewFive();
    CMapFormView* v = View();
    // A second unit, of player 2, at column 4, row 1.
    FileGAM& g = theGame;
    CUnit& second = g.units[2];
    second = g.units[1];
    second.player = 1;
    second.side = 1;
    second.x = 4;
    second.y = 1;
    g.unitCount = 2;
    g.Renumber();
    v->Data().RebuildUnitIndex();

    const struct {
        const char* row;
        const char* column;
        std::vector<int> selection;
        const char* player;
        size_t lines;
        int lineUnit;
    } cases[] = {
        {"1", "4", {}, "Player  2", 1, 2},       // the selected unit's player, on that unit
        {"3", "2", {}, "Player  1", 1, 1},       // the other player's unit
        {"1", "4", {1, 2}, "All Players", 2, 1}, // a selection: its first unit, every player
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        // The unit on the hex typed into the row and column fields becomes the selected unit.
        dynamic_cast<wxTextCtrl*>(v->FindWindow(1180))->ChangeValue(c.row);
        v->OnFieldChanged(1180);
        dynamic_cast<wxTextCtrl*>(v->FindWindow(1182))->ChangeValue(c.column);
        v->OnFieldChanged(1182);
        for (int unit : c.selection)
            v->Data().selection[unit] = 1;
        GlobalUnitsOpening user;
        user.Register();
        frame->RouteCommand(ID_GLOBAL_UNIT_DATA);
        user.Unregister();
        ASSERT_EQ(user.shown, 1);
        EXPECT_EQ(user.player, c.player);
        EXPECT_EQ(user.lines, c.lines);
        EXPECT_EQ(user.lineUnit, c.lineUnit);
    }

    // No selected unit: every player, the first line.
    v->Data().selectedUnit = -1;
    GlobalUnitsOpening user;
    user.Register();
    frame->RouteCommand(ID_GLOBAL_UNIT_DATA);
    user.Unregister();
    ASSERT_EQ(user.shown, 1);
    EXPECT_EQ(user.player, "All Players");
    EXPECT_EQ(user.lines, 2u);
    EXPECT_EQ(user.lineUnit, 1);
}

namespace {

// Answers the unit checker and the code-change dialog as a user would, through a callback.
class DriveDialogs : public wxModalDialogHook {
public:
    std::function<int(wxDialog*)> drive;
    int opened = 0;
    int Enter(wxDialog* d) override
    {
        ++opened;
        return drive ? drive(d) : wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

wxMenu* SubMenu(wxMenu* menu, const wxString& title)
{
    for (wxMenuItem* item : menu->GetMenuItems())
        if (item->IsSubMenu() && item->GetItemLabel() == title)
            return item->GetSubMenu();
    return nullptr;
}

std::vector<int> MenuCommands(wxMenu* menu)
{
    std::vector<int> ids;
    for (wxMenuItem* item : menu->GetMenuItems())
        if (!item->IsSeparator() && !item->IsSubMenu())
            ids.push_back(plat::CommandFromWxId(item->GetId()));
    return ids;
}

} // namespace

TEST_F(MapSettingsView, UnitCheckerAndCodeChangesRunFromTheMapView)
{
    OpenInViewFive();
    CMapFormView* v = View();
    v->Data().selectedUnit = 1;
    ASSERT_EQ(v->Data().HexUnitsAt(3, 2).shownUnit, 1);
    struct KeepFilter {
        SUnitFilter was = MapViewFilter;
        ~KeepFilter() { MapViewFilter = was; }
    } keepFilter;
    MapViewFilter.country = 3;
    MapViewFilter.unitClass = 1;

    DriveDialogs hook;
    CString checkerLog;
    int presetUnit = -1, country = -1, unitClass = -1;
    hook.drive = [&](wxDialog* d) {
        if (auto* checker = dynamic_cast<CUnitChecker*>(d)) {
            wxCommandEvent e(wxEVT_BUTTON, CUnitChecker::IDC_GET_REPORT);
            e.SetEventObject(checker->FindWindow(CUnitChecker::IDC_GET_REPORT));
            checker->FindWindow(CUnitChecker::IDC_GET_REPORT)->GetEventHandler()->ProcessEvent(e);
            return int(wxID_OK);
        }
        auto* codes = dynamic_cast<CGlobalCodes*>(d);
        EXPECT_NE(codes, nullptr);
        if (!codes)
            return int(wxID_CANCEL);
        presetUnit = codes->m_presetUnit;
        country = codes->m_country1;
        unitClass = codes->m_class1;
        codes->m_data.AddPair(1, 0);
        codes->OnMakeChanges();
        return int(wxID_OK);
    };
    hook.Register();

    // The checker writes its log and changes no unit.
    ASSERT_TRUE(frame->RouteUpdate(ID_CHECK_UNITS).m_enabled);
    frame->RouteCommand(ID_CHECK_UNITS);
    Pump();
    ASSERT_EQ(hook.opened, 1);
    const std::string log = tktest::ReadFileBytes(theSettings.LogFolder + "overlord+.log");
    EXPECT_EQ(log.rfind("Checking 1 units from ", 0), 0u) << log;
    EXPECT_EQ(theGame.modified, 0);
    EXPECT_EQ(theGame.units[1].eqpCode, 1);

    // The code changes start on the selected unit with the view's filter; OK marks the game
    // modified and the map shows the unit with its new code.
    ASSERT_TRUE(frame->RouteUpdate(ID_GLOBAL_UNIT_CODES).m_enabled);
    frame->RouteCommand(ID_GLOBAL_UNIT_CODES);
    Pump();
    hook.Unregister();
    ASSERT_EQ(hook.opened, 2);
    EXPECT_EQ(presetUnit, 1);
    EXPECT_EQ(country, 3);
    EXPECT_EQ(unitClass, 1);
    EXPECT_EQ(theGame.units[1].eqpCode, 0);
    EXPECT_NE(theGame.modified, 0);
    EXPECT_NE(frame->GetTitle().Find(" <Modif:"), wxNOT_FOUND) << frame->GetTitle();
    EXPECT_EQ(ui.boxes.back().text, "Changed 1 unit's equipment codes");
    // The index was built before the filter above changed; after the changes it is built again
    // and agrees with the filter.
    EXPECT_EQ(v->Data().HexUnitsAt(3, 2).shownUnit, v->Data().IsUnitShown(1) ? 1 : 0);
}

TEST_F(MapSettingsView, CodeChangesWaitForUnitsAndAnEquipmentFile)
{
    OpenInViewFive();
    const int units = theGame.unitCount;
    theGame.unitCount = 0;
    EXPECT_FALSE(frame->RouteUpdate(ID_GLOBAL_UNIT_CODES).m_enabled) << "no unit to change";
    EXPECT_TRUE(frame->RouteUpdate(ID_CHECK_UNITS).m_enabled);
    theGame.unitCount = units;
    theFileEQP.FreeEqps();
    EXPECT_FALSE(frame->RouteUpdate(ID_GLOBAL_UNIT_CODES).m_enabled) << "no equipment file";
    EXPECT_FALSE(frame->RouteUpdate(ID_CHECK_UNITS).m_enabled) << "no equipment file";
}

TEST_F(MapSettingsView, TheMapViewsOptionsAndGlobalChangesArePopupsOfTheScenarioMenu)
{
    OpenInViewFive();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    const int at = bar->FindMenu("&Scenario");
    ASSERT_NE(at, wxNOT_FOUND);
    wxMenu* scenario = bar->GetMenu(size_t(at));
    wxMenu* options = SubMenu(scenario, "Map View specific Options");
    wxMenu* global = SubMenu(scenario, "&Global Changes");
    ASSERT_NE(options, nullptr);
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(MenuCommands(global), (std::vector<int>{int(ID_CHECK_UNITS), 33049, int(ID_GLOBAL_UNIT_DATA),
                                                      int(ID_GLOBAL_UNIT_CODES), int(ID_PURCHASE_LISTS)}));
    const std::vector<int> opts = MenuCommands(options);
    for (int id : {int(ID_EMBARK_ON_DRAG), int(ID_SHOW_REINFORCE), 33083, 33111, 32926, 33288})
        EXPECT_NE(std::find(opts.begin(), opts.end(), id), opts.end()) << id;
    EXPECT_EQ(bar->FindMenu("&Map"), wxNOT_FOUND) << "the items moved into the popups";

    // The nested items follow the view's update handlers as the top-level ones do: the switch
    // shows its check mark, and the code changes are offered with units and an e-file loaded.
    scenario->UpdateUI(frame);
    EXPECT_TRUE(global->FindChildItem(plat::WxIdFromCommand(ID_GLOBAL_UNIT_CODES))->IsEnabled());
    EXPECT_TRUE(options->FindChildItem(plat::WxIdFromCommand(ID_EMBARK_ON_DRAG))->IsChecked());

    // Chosen from the nested popup, a command reaches the map view.
    DriveDialogs hook;
    int checkers = 0;
    hook.drive = [&](wxDialog* d) {
        checkers += dynamic_cast<CUnitChecker*>(d) != nullptr;
        return int(wxID_CANCEL);
    };
    hook.Register();
    wxCommandEvent cmd(wxEVT_MENU, plat::WxIdFromCommand(ID_CHECK_UNITS));
    cmd.SetEventObject(global);
    frame->GetEventHandler()->ProcessEvent(cmd);
    Pump();
    hook.Unregister();
    EXPECT_EQ(checkers, 1);
}

TEST_F(MapSettingsView, UnitEditsOnAnEmptyHexAndAnUnlistedTriggerTypeChangeNothing)
{
    OpenInViewFive();
    CMapFormView* v = View();
    auto go = [v](int row, int col) {
        dynamic_cast<wxTextCtrl*>(v->FindWindow(1180))->ChangeValue(wxString::Format("%d", row));
        v->OnFieldChanged(1180);
        dynamic_cast<wxTextCtrl*>(v->FindWindow(1182))->ChangeValue(wxString::Format("%d", col));
        v->OnFieldChanged(1182);
    };
    // Unit 1 on (3, 2), facing 7; then the empty hex (0, 4).
    theGame.units[1].face = 7;
    go(3, 2);
    ASSERT_EQ(v->Data().selectedUnit, 1);
    EXPECT_TRUE(v->FindWindow(1069)->IsEnabled());
    theGame.GetCellRC(0, 4).trigType = 12; // a type the combo does not list, from a file
    theGame.GetCellRC(0, 4).trigParam = 5;
    go(0, 4);
    theGame.FileZrv::SetModified(0);
    for (int id : {1069, 1138, 2793, 2792}) // Facing, Reinf., the face buttons
        EXPECT_FALSE(v->FindWindow(id)->IsEnabled()) << id;
    // Their kill-focus (or a stray event) writes nothing into the unit selected before.
    const CUnit before = theGame.units[1];
    for (int id : {1069, 1138, 2792})
        v->OnFieldChanged(id);
    EXPECT_EQ(std::memcmp(&before, &theGame.units[1], sizeof(CUnit)), 0);
    EXPECT_FALSE(theGame.modified);

    // The trigger: no type selected in the combo; leaving the parameter edit unchanged keeps
    // the whole trigger, and a parameter typed is taken while the type stays as read.
    EXPECT_EQ(dynamic_cast<wxChoice*>(v->FindWindow(2498))->GetSelection(), wxNOT_FOUND);
    v->OnFieldChanged(2514);
    EXPECT_EQ(theGame.GetCellRC(0, 4).trigType, 12);
    EXPECT_EQ(theGame.GetCellRC(0, 4).trigParam, 5);
    EXPECT_FALSE(theGame.modified);
    dynamic_cast<wxTextCtrl*>(v->FindWindow(2514))->ChangeValue("7");
    v->OnFieldChanged(2514);
    EXPECT_EQ(theGame.GetCellRC(0, 4).trigType, 12);
    EXPECT_EQ(theGame.GetCellRC(0, 4).trigParam, 7);
    EXPECT_TRUE(theGame.modified);
}

TEST_F(MapSettingsView, ARefillThatEmptiesTheSelectionSwitchesSelectOff)
{
    OpenInViewFive();
    CMapFormView* v = View();
    auto* select = dynamic_cast<wxCheckBox*>(v->FindWindow(2661));
    dynamic_cast<wxTextCtrl*>(v->FindWindow(1180))->ChangeValue("3");
    v->OnFieldChanged(1180);
    dynamic_cast<wxTextCtrl*>(v->FindWindow(1182))->ChangeValue("2");
    v->OnFieldChanged(1182);
    v->OnFieldChanged(1393);
    select->SetValue(true);
    v->OnFieldChanged(2661);
    ASSERT_EQ(v->Data().select, 1);
    v->RefillView();
    EXPECT_TRUE(v->Data().selection.empty());
    EXPECT_EQ(v->Data().select, 0);
    EXPECT_FALSE(select->GetValue());
    EXPECT_EQ(v->Data().HexUnitsAt(3, 2).shownUnit, 1) << "the unit is shown again";

    // Cut of the selected unit: the set follows (it is gone) and Select goes off with it.
    v->OnFieldChanged(1393);
    select->SetValue(true);
    v->OnFieldChanged(2661);
    ASSERT_EQ(v->Data().selection.count(1), 1u);
    ui.boxAnswers.push_back(IDYES);
    v->OnFieldChanged(1750);
    ASSERT_EQ(theGame.unitCount, 0);
    EXPECT_TRUE(v->Data().selection.empty());
    EXPECT_EQ(v->Data().select, 0);
}

TEST_F(MapSettingsView, TheSizeTipsGiveTheSizeOfTheMapLoadedAfterTheViewWasMade)
{
    frame->SwitchView(5);
    Pump();
    ASSERT_NE(View(), nullptr);
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    frame->SwitchView(5);
    Pump();
    ASSERT_EQ(theViewKind, 5);
    for (int id : {2009, 2994}) {
        wxToolTip* tip = View()->FindWindow(id)->GetToolTip();
        ASSERT_NE(tip, nullptr) << id;
        EXPECT_TRUE(tip->GetTip().Contains("6 cols / 6 rows")) << tip->GetTip();
    }
}

TEST_F(MapSettingsView, TheDeployListFollowsItsUnitsWhenACutRemovesARecord)
{
    OpenInViewFive();
    CMapFormView* v = View();
    // Units 2..4 wait in the HQ with strengths 2..4.
    for (int n = 2; n <= 4; ++n) {
        CUnit& u = theGame.units[n];
        u = theGame.units[1];
        u.deploy = kDeployHQ;
        u.strength = static_cast<uint8_t>(n);
    }
    theGame.unitCount = 4;
    theGame.Renumber();
    v->RefillView();
    auto* strategic = dynamic_cast<wxCheckBox*>(v->FindWindow(1666));
    strategic->SetValue(false);
    v->OnFieldChanged(1666);
    Pump();
    v->OnFieldChanged(1739);
    Pump();
    CDeploy* list = TheDeployList();
    ASSERT_NE(list, nullptr);
    list->m_data.SelectUnit(3);
    ASSERT_EQ(list->m_data.currentUnit, 3);

    // Unit 1 cut: the list's units are a number lower, and it stays on the strength-3 unit.
    dynamic_cast<wxTextCtrl*>(v->FindWindow(1180))->ChangeValue("3");
    v->OnFieldChanged(1180);
    dynamic_cast<wxTextCtrl*>(v->FindWindow(1182))->ChangeValue("2");
    v->OnFieldChanged(1182);
    ASSERT_EQ(v->Data().selectedUnit, 1);
    ui.boxAnswers.push_back(IDYES);
    v->OnFieldChanged(1750);
    ASSERT_EQ(theGame.unitCount, 3);
    ASSERT_EQ(TheDeployList(), list);
    for (const auto& line : list->m_data.Lines())
        EXPECT_LE(line.unit, theGame.unitCount);
    ASSERT_GE(list->m_data.currentUnit, 1);
    EXPECT_EQ(theGame.units[list->m_data.currentUnit].strength, 3);
    list->OnControl(CDeploy::IDC_CLOSE);
    Pump();
}

TEST_F(MapSettingsView, AFacingTypedIsStoredOnItsUnitBeforeTheSpinArrowsMoveTheHex)
{
    OpenInViewFive();
    CMapFormView* v = View();
    auto* row = dynamic_cast<wxTextCtrl*>(v->FindWindow(1180));
    auto* col = dynamic_cast<wxTextCtrl*>(v->FindWindow(1182));
    theGame.units[1].face = 7;
    row->ChangeValue("3");
    v->OnFieldChanged(1180);
    col->ChangeValue("2");
    v->OnFieldChanged(1182);
    ASSERT_EQ(v->Data().selectedUnit, 1);
    ASSERT_EQ(v->Data().curRow, 3);
    theGame.FileZrv::SetModified(0);

    // "4" typed into Facing (the focus stays there), then a spin arrow of the row: the unit of
    // the hex the value was typed for takes it, before the current hex moves.
    const struct {
        const char* what;
        wxEventType type;
    } arrows[] = {{"up", wxEVT_SPIN_UP}, {"down", wxEVT_SPIN_DOWN}};
    int facing = 4;
    for (const auto& a : arrows) {
        SCOPED_TRACE(a.what);
        row->ChangeValue("3");
        v->OnFieldChanged(1180);
        ASSERT_EQ(v->Data().selectedUnit, 1);
        dynamic_cast<wxTextCtrl*>(v->FindWindow(1069))->SetValue(wxString::Format("%d", facing));
        ASSERT_TRUE(plat::HasPendingValue(dynamic_cast<wxTextCtrl*>(v->FindWindow(1069))));
        wxWindow* spin = v->FindWindow(1665);
        ASSERT_NE(spin, nullptr);
        wxSpinEvent e(a.type, spin->GetId());
        e.SetEventObject(spin);
        spin->GetEventHandler()->ProcessEvent(e);
        EXPECT_NE(v->Data().curRow, 3) << "the arrow moved the current hex";
        // Whatever is left to take (the edit leaving its focus later) changes nothing more.
        plat::TakePendingValues();
        EXPECT_EQ(theGame.units[1].face, facing);
        EXPECT_TRUE(theGame.modified);
        ++facing;
    }
}

// A facing typed for the unit of the current hex, the cursor still in the field, then a real
// click on an empty hex of the map: the unit takes the value before the current hex moves, and
// the unit edits of the empty hex are off, bound to no unit.
TEST_F(MapSettingsView, AFacingTypedIsStoredOnItsUnitBeforeAClickOnTheMapMovesTheHex)
{
    OpenInViewFive();
    CMapFormView* v = View();
    auto* strategic = dynamic_cast<wxCheckBox*>(v->FindWindow(1666));
    ASSERT_NE(strategic, nullptr);
    strategic->SetValue(false);
    v->OnFieldChanged(1666);
    Pump();
    auto* row = dynamic_cast<wxTextCtrl*>(v->FindWindow(1180));
    auto* col = dynamic_cast<wxTextCtrl*>(v->FindWindow(1182));
    theGame.units[1].face = 7;
    row->ChangeValue("3");
    v->OnFieldChanged(1180);
    col->ChangeValue("2");
    v->OnFieldChanged(1182);
    ASSERT_EQ(v->Data().selectedUnit, 1);
    theGame.FileZrv::SetModified(0);

    auto* facing = dynamic_cast<wxTextCtrl*>(v->FindWindow(1069));
    ASSERT_NE(facing, nullptr);
    facing->SetFocus();
    Pump();
    facing->SetValue("4"); // typed; the cursor stays in the field

    CPos p;
    theGame.HexToPos(p, 0, 4, 1);
    const wxPoint target = v->MapWindow()->ClientToScreen(wxPoint(p.sx + 30, p.sy + 25));
    wxUIActionSimulator sim;
    sim.MouseMove(target);
    Pump();
    sim.MouseClick();
    for (int i = 0; i < 40 && v->Data().curRow != 0; ++i) {
        Pump();
        wxMilliSleep(25);
    }
    ASSERT_EQ(v->Data().curRow, 0) << "the click did not reach the hex";
    ASSERT_EQ(v->Data().curCol, 4);
    EXPECT_EQ(theGame.units[1].face, 4);
    EXPECT_TRUE(theGame.modified);
    for (int id : {1069, 1138})
        EXPECT_FALSE(v->FindWindow(id)->IsEnabled()) << id;
    // Nothing left to take writes into the unit any more.
    const CUnit before = theGame.units[1];
    plat::TakePendingValues();
    EXPECT_EQ(std::memcmp(&before, &theGame.units[1], sizeof(CUnit)), 0);
}

TEST_F(MapSettingsView, AfterTheRightClickUnitDialogTheFilterIsWhatItsCombosShow)
{
    OpenInViewFive();
    CMapFormView* v = View();
    auto* strategic = dynamic_cast<wxCheckBox*>(v->FindWindow(1666));
    strategic->SetValue(false);
    v->OnFieldChanged(1666);
    Pump();
    auto* country = dynamic_cast<wxControlWithItems*>(v->FindWindow(1137));
    ASSERT_NE(country, nullptr);
    const int shown = country->GetSelection();
    ASSERT_NE(shown, wxNOT_FOUND);
    ASSERT_EQ(MapViewFilter.country, shown);

    // The unit dialog of a right-click; meanwhile the filter was changed elsewhere.
    const auto editUnit = EditorLinks().editUnit;
    int opened = 0;
    EditorLinks().editUnit = [&](wxWindow*, int, BOOL, const std::vector<uint16_t>*) {
        ++opened;
        MapViewFilter.country = shown + 1;
        return 1;
    };
    CPos p;
    theGame.HexToPos(p, 3, 2, 1);
    v->OnRButtonDown(p.sx + 30, p.sy + 25, FALSE, FALSE);
    EditorLinks().editUnit = editUnit;
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(MapViewFilter.country, shown) << "the combos are taken into the filter";
    EXPECT_EQ(country->GetSelection(), shown);
}

namespace {

// Answers the map size dialog with a last column and row.
class MapSizeAnswer : public wxModalDialogHook {
public:
    int lastCol = 0, lastRow = 0, shown = 0;
    int Enter(wxDialog* d) override
    {
        auto* dlg = dynamic_cast<CAskData2*>(d);
        if (!dlg)
            return wxID_CANCEL;
        ++shown;
        dynamic_cast<wxTextCtrl*>(d->FindWindow(2904))->SetValue(wxString::Format("%d", lastCol));
        dynamic_cast<wxTextCtrl*>(d->FindWindow(2905))->SetValue(wxString::Format("%d", lastRow));
        dlg->UpdateData(TRUE);
        return IDOK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

TEST_F(MapSettingsView, ShapeCommandsTakeNamesTriggersAndUnitsAlongAndLeaveTheCurrentHexInTheMap)
{
    // Unit 1 stands on (3, 2), the hex named "Caen" with a trigger; 6 x 6 hexes.
    const SRotatedPlace right = CGameMap::RotatedPlace(3, 2, 5, 5, TRUE);
    const SRotatedPlace left = CGameMap::RotatedPlace(3, 2, 5, 5, FALSE);
    const struct {
        const char* what;
        UINT command;
        int row, col;         // the current hex first
        int lastCol, lastRow; // the size dialog's answer (resize only)
        int cols, rows;       // the size afterwards
        int markRow, markCol; // where the hex and its unit go (-1: gone, the unit to the HQ)
    } cases[] = {
        {"convert to tiled", 33236, 4, 4, 0, 0, 6, 6, 3, 2},
        {"grow at the top-left", 33269, 2, 3, 0, 0, 8, 8, 5, 4},
        {"resize larger", 33187, 5, 5, 9, 7, 10, 8, 3, 2},
        {"resize smaller", 33187, 5, 5, 1, 2, 2, 3, -1, -1},
        {"rotate right", 33246, 5, 5, 0, 0, 7, 5, right.row, right.col},
        {"rotate left", 33244, 5, 5, 0, 0, 7, 5, left.row, left.col},
    };
    const MapSizeAskFn ask = InstallMapSizeAsk(AskMapSizeByDialog);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenInViewFive();
        CMapFormView* v = View();
        SHex& mark = theGame.GetCellRC(3, 2);
        mark.nameIndex = theGame.CGameMap::AddName("Caen");
        mark.trigType = 3;
        mark.trigParam = 9;
        if (c.command != 33236 && c.command != 33246 && c.command != 33244) {
            frame->RouteCommand(33236); // the size tools work on tiled maps
            Pump();
        }
        auto* row = dynamic_cast<wxTextCtrl*>(v->FindWindow(1180));
        auto* col = dynamic_cast<wxTextCtrl*>(v->FindWindow(1182));
        row->ChangeValue(wxString::Format("%d", c.row));
        v->OnFieldChanged(1180);
        col->ChangeValue(wxString::Format("%d", c.col));
        v->OnFieldChanged(1182);
        ASSERT_EQ(v->Data().curRow, c.row);

        MapSizeAnswer size;
        size.lastCol = c.lastCol;
        size.lastRow = c.lastRow;
        size.Register();
        ui.boxAnswers.push_back(IDYES);
        frame->RouteCommand(c.command);
        Pump();
        size.Unregister();
        ASSERT_EQ(theGame.m_Cols, c.cols);
        ASSERT_EQ(theGame.m_Rows, c.rows);
        EXPECT_TRUE(theGame.modified);

        const CUnit& u = theGame.units[1];
        if (c.markRow >= 0) {
            const SHex& moved = theGame.GetCellRC(c.markRow, c.markCol);
            EXPECT_STREQ(theGame.CGameMap::GetName(moved.nameIndex).GetString(), "Caen");
            EXPECT_EQ(moved.trigType, 3);
            EXPECT_EQ(moved.trigParam, 9);
            EXPECT_EQ(u.y, c.markRow);
            EXPECT_EQ(u.x, c.markCol);
            EXPECT_EQ(u.deploy, kDeployDeployed);
            EXPECT_EQ(v->Data().HexUnitsAt(c.markRow, c.markCol).shownUnit, 1) << "the unit index follows";
        } else {
            EXPECT_EQ(u.deploy, kDeployHQ);
        }
        // The current hex and the panel are within the new map and show its hex.
        EXPECT_LT(v->Data().curRow, theGame.m_Rows);
        EXPECT_LT(v->Data().curCol, theGame.m_Cols);
        EXPECT_EQ(row->GetValue(), wxString::Format("%d", v->Data().curRow));
        EXPECT_EQ(col->GetValue(), wxString::Format("%d", v->Data().curCol));
        const int shown = v->Data().HexUnitsAt(v->Data().curRow, v->Data().curCol).shownUnit;
        EXPECT_EQ(v->FindWindow(1069)->IsEnabled(), shown > 0) << "Facing edits only a unit on the current hex";
        ui.boxAnswers.clear();
        ui.boxAnswers.push_back(IDNO); // the next open: do not save the changed game
    }
    InstallMapSizeAsk(ask);
}

// A facing typed for the unit of the current hex, the cursor still in the field, then one of
// the view's own keys that moves the current hex or browses the units: the unit the value was
// typed for takes it first, as it does before a click on the map or a menu command.
TEST_F(MapSettingsView, AValueTypedIsTakenBeforeTheViewsKeysMoveTheCurrentHex)
{
    OpenInViewFive();
    CMapFormView* v = View();
    auto* row = dynamic_cast<wxTextCtrl*>(v->FindWindow(1180));
    auto* col = dynamic_cast<wxTextCtrl*>(v->FindWindow(1182));
    auto* facing = dynamic_cast<wxTextCtrl*>(v->FindWindow(1069));
    ASSERT_NE(facing, nullptr);
    theGame.units[1].face = 7;
    const struct {
        const char* what;
        int key;
    } keys[] = {{"Ctrl+Down", WXK_DOWN}, {"Ctrl+PageDown", WXK_PAGEDOWN}};
    int typed = 4;
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        row->ChangeValue("3");
        v->OnFieldChanged(1180);
        col->ChangeValue("2");
        v->OnFieldChanged(1182);
        ASSERT_EQ(v->Data().selectedUnit, 1);
        facing->SetFocus();
        Pump();
        facing->SetValue(wxString::Format("%d", typed)); // typed; the cursor stays in the field
        ASSERT_TRUE(plat::HasPendingValue(facing));
        wxKeyEvent e(wxEVT_CHAR_HOOK);
        e.m_keyCode = k.key;
        e.m_controlDown = true;
        e.SetEventObject(facing);
        e.SetId(facing->GetId());
        facing->GetEventHandler()->ProcessEvent(e);
        Pump();
        plat::TakePendingValues();
        EXPECT_EQ(theGame.units[1].face, typed);
        ++typed;
    }
}

// "Set All" and "Reaset All" set the 19 terrain boxes only: a "Show Labels when possible"
// ticked before them stays ticked.
TEST_F(MapSettingsView, TerrainTypesSetAndResetAllKeepTheLabelsBoxAsTicked)
{
    uint8_t filter[19] = {};
    int labels = 0;
    auto* dlg = new CHexTerr(filter, &labels, frame);
    ASSERT_TRUE(dlg->CreateModeless(frame));
    auto* box = dynamic_cast<wxCheckBox*>(dlg->FindWindow(1997));
    ASSERT_NE(box, nullptr);
    const struct {
        const char* what;
        void (CHexTerr::*click)();
    } buttons[] = {{"Set All", &CHexTerr::OnSetAll}, {"Reaset All", &CHexTerr::OnResetAll}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.what);
        box->SetValue(true);
        (dlg->*b.click)();
        EXPECT_TRUE(box->GetValue());
    }
    dlg->Destroy();
    Pump();
}

// A unit bought with "Buy" while the deploy list is open: the list shows it and makes it the
// unit the next click on the map deploys, as the status line asks ("Click DEPLOY Selected Unit").
TEST_F(MapSettingsView, AUnitBoughtWhileTheDeployListIsOpenJoinsTheList)
{
    OpenInViewFive();
    CMapFormView* v = View();
    theGame.unitsPerPlayer = 100;
    const MapPurchaseFn old = InstallMapPurchase([](int player, int, int) -> int {
        const int n = theGame.AppendUnit(player);
        if (n < 1)
            return 0;
        CUnit& u = theGame.units[n];
        u.eqpCode = 1;
        u.appearanceCode = 1;
        u.deploy = kDeployHQ;
        u.strength = 10;
        u.CacheEqp();
        return n;
    });
    v->OnFieldChanged(1739);
    Pump();
    CDeploy* list = TheDeployList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->FindWindow(CDeploy::IDC_COUNT)->GetLabel(), "0 Units to deploy");
    v->OnFieldChanged(1924);
    Pump();
    ASSERT_EQ(theGame.unitCount, 2);
    ASSERT_EQ(TheDeployList(), list);
    EXPECT_EQ(list->FindWindow(CDeploy::IDC_COUNT)->GetLabel(), "1 Units to deploy");
    EXPECT_EQ(list->m_data.currentUnit, 2) << "the bought unit is the one the next click deploys";
    InstallMapPurchase(old);
}

// The paste tool of a drag names its unit by number. A Cut takes a record out and the later
// ones a number down: the tool goes on naming the unit it took, and a tool on the unit cut
// is put away (a Ctrl+Click must not move whatever now stands at that number).
TEST_F(MapSettingsView, ThePasteToolFollowsItsUnitWhenACutRemovesARecord)
{
    OpenInViewFive();
    CMapFormView* v = View();
    // Unit 2 at row 4 column 4, unit 3 at row 5 column 5, unit 1 at row 3 column 2.
    for (int n = 2; n <= 3; ++n) {
        CUnit& u = theGame.units[n];
        u = theGame.units[1];
        u.x = u.y = static_cast<int16_t>(n + 2);
        u.strength = static_cast<uint8_t>(n);
    }
    theGame.unitCount = 3;
    theGame.Renumber();
    v->RefillView();
    auto* row = dynamic_cast<wxTextCtrl*>(v->FindWindow(1180));
    auto* col = dynamic_cast<wxTextCtrl*>(v->FindWindow(1182));
    const struct {
        const char* what;
        int cutRow, cutCol;
        int toolStrength; // the unit the tool takes, by its strength
        int mode, unit;   // the tool after the cut
    } cases[] = {
        {"a lower record cut", 3, 2, 3, kPasteUnit, 2},
        {"the tool's own unit cut", 5, 5, 3, kPasteNone, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int toolUnit = 0;
        for (int n = 1; n <= theGame.unitCount; ++n)
            if (theGame.units[n].strength == c.toolStrength)
                toolUnit = n;
        ASSERT_GT(toolUnit, 0);
        CMapMouse& mouse = v->Mouse();
        mouse.SetPasteMode(kPasteUnit);
        mouse.tool.unit = static_cast<uint16_t>(toolUnit);
        row->ChangeValue(wxString::Format("%d", c.cutRow));
        v->OnFieldChanged(1180);
        col->ChangeValue(wxString::Format("%d", c.cutCol));
        v->OnFieldChanged(1182);
        ASSERT_GE(v->Data().selectedUnit, 1);
        const int count = theGame.unitCount;
        ui.boxAnswers.push_back(IDYES);
        v->OnFieldChanged(1750);
        ASSERT_EQ(theGame.unitCount, count - 1);
        EXPECT_EQ(mouse.tool.mode, c.mode);
        EXPECT_EQ(mouse.tool.unit, c.unit);
        if (c.unit)
            EXPECT_EQ(theGame.units[c.unit].strength, c.toolStrength);
    }
}

// Back on a built map from the units view: the unit picked there is shown whatever the map's
// deploy filter hid before, as the selected unit on the current hex, as when the map is filled
// again after an edit.
TEST_F(MapSettingsView, BackFromTheUnitsViewTheMapsFilterFollowsItsUnit)
{
    theSettings.Options2 &= static_cast<WORD>(~kOpt2SyncMapUnitsFilter);
    OpenInViewFive();
    CMapFormView* v = View();
    // Unit 2: a reinforcement of turn 3 already standing on row 1, column 4.
    CUnit& r = theGame.units[2];
    r = theGame.units[1];
    r.deploy = kDeployHQ;
    r.reinfTurn = 3;
    r.x = 4;
    r.y = 1;
    theGame.unitCount = 2;
    theGame.Renumber();
    v->RefillView();
    plat::Choice(v, 1139)->SetSelection(kFilterDeployed);
    v->OnFieldChanged(1139);
    ASSERT_EQ(MapViewFilter.deploy, kFilterDeployed);
    ASSERT_EQ(v->Data().HexUnitsAt(1, 4).shownUnit, 0) << "the map shows deployed units only";

    InstallUnitsView();
    frame->SwitchView(4);
    Pump();
    ASSERT_EQ(theViewKind, 4);
    ASSERT_NE(theUnitsView, nullptr);
    theUnitsView->m_selectedUnit = 2;
    frame->SwitchView(5);
    Pump();
    ASSERT_EQ(View(), v) << "the built view is shown again, not made anew";
    EXPECT_EQ(MapViewFilter.deploy, kFilterReinforcements);
    EXPECT_EQ(v->Data().selectedUnit, 2);
    EXPECT_EQ(v->Data().curRow, 1);
    EXPECT_EQ(v->Data().curCol, 4);
    EXPECT_EQ(v->Data().HexUnitsAt(1, 4).shownUnit, 2);
    EXPECT_EQ(plat::ChoiceIndex(v->FindWindow(1139), -1), kFilterReinforcements);
    InstallViewCreator(4, nullptr);
}

// "Shot the whole map" writes the kind of picture its name's extension names. A name of any
// other kind gets the PNG extension before the replace question: the file written is the file
// named, and no PNG bytes lie under another kind's name.
TEST_F(MapSettingsView, TheMapShotIsWrittenInTheKindItsNameNames)
{
    OpenInViewFive();
    const struct {
        const char* typed;
        const char* written;
        wxBitmapType type;
    } cases[] = {
        {"front.png", "front.png", wxBITMAP_TYPE_PNG},   {"front.JPG", "front.JPG", wxBITMAP_TYPE_JPEG},
        {"front.jpeg", "front.jpeg", wxBITMAP_TYPE_JPEG}, {"front.bmp", "front.bmp", wxBITMAP_TYPE_BMP},
        {"front.gif", "front.gif", wxBITMAP_TYPE_GIF},   {"front", "front.png", wxBITMAP_TYPE_PNG},
        {"side.txt", "side.png", wxBITMAP_TYPE_PNG},
    };
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
        wxImage::AddHandler(new wxGIFHandler);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.pickAnswers.push_back(dir / c.typed);
        frame->RouteCommand(33316);
        Pump();
        EXPECT_FALSE(std::string(c.typed) != c.written && plat::PathExists(dir / c.typed))
            << "nothing under the name typed";
        ASSERT_TRUE(plat::PathExists(dir / c.written));
        wxImage saved;
        {
            wxLogNull quiet;
            EXPECT_TRUE(saved.LoadFile(plat::ToWx(dir / c.written), c.type)) << "the kind its name names";
        }
        EXPECT_EQ(saved.GetWidth(), 240);
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_EQ(ui.boxes.back().text, (dir / c.written) + " saved!");
    }
}

namespace {

// Keeps the picture the full map window was given.
class KeepFullMapPicture : public wxModalDialogHook {
public:
    wxImage picture;
    int Enter(wxDialog* dlg) override
    {
        if (auto* full = dynamic_cast<DlgMapFull*>(dlg))
            picture = full->m_picture.ConvertToImage();
        return IDCANCEL;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

// "Spotted hexes" with "UnitRange" off: on a hex with a unit the map shows what that unit sees
// (on an empty hex, what every shown unit sees).
TEST_F(MapSettingsView, SpottedHexesOnAUnitsHexShowWhatThatUnitSees)
{
    theFileEQP.entries[1].Spot = 2;
    OpenInViewFive();
    CMapFormView* v = View();
    auto set = [v](int id, const wxString& text) {
        dynamic_cast<wxTextCtrl*>(v->FindWindow(id))->ChangeValue(text);
        v->OnFieldChanged(id);
    };
    set(1180, "3"); // the unit's hex
    set(1182, "2");
    ASSERT_EQ(v->Data().selectedUnit, 1);
    ASSERT_EQ(v->Data().unitRange, 0);
    auto* spotted = dynamic_cast<wxCheckBox*>(v->FindWindow(1235));
    ASSERT_NE(spotted, nullptr);
    spotted->SetValue(true);
    v->OnFieldChanged(1235);
    const uint16_t seen = kMoveSpotted0 | kMoveSpotted1;
    EXPECT_NE(GetHexMoveRC(3, 2).flags & seen, 0) << "the unit's own hex";
    EXPECT_NE(GetHexMoveRC(2, 2).flags & seen, 0) << "a hex next to the unit";
}

// Buy (1924) with the deploy list already open: the units bought wait in the HQ, and the list
// offers them, on the last one bought, as it does when Buy opens it.
TEST_F(MapSettingsView, UnitsBoughtWhileTheDeployListIsOpenAreListedInIt)
{
    OpenInViewFive();
    CMapFormView* v = View();
    v->OnFieldChanged(1739);
    Pump();
    CDeploy* list = TheDeployList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->FindWindow(CDeploy::IDC_COUNT)->GetLabel(), "0 Units to deploy");

    const MapPurchaseFn previous = InstallMapPurchase([](int player, int, int) {
        const int n = theGame.AppendUnit(player);
        if (n < 1)
            return 0;
        CUnit& u = theGame.units[n];
        u.eqpCode = 1;
        u.appearanceCode = 1;
        u.deploy = kDeployHQ;
        u.strength = 10;
        return n;
    });
    v->OnFieldChanged(1924);
    Pump();
    InstallMapPurchase(previous);
    ASSERT_EQ(theGame.unitCount, 2);
    ASSERT_EQ(TheDeployList(), list);
    EXPECT_EQ(list->FindWindow(CDeploy::IDC_COUNT)->GetLabel(), "1 Units to deploy");
    EXPECT_EQ(list->m_data.currentUnit, 2) << "the next click on the map deploys the unit bought";
    list->OnControl(CDeploy::IDC_CLOSE);
    Pump();
}

// "Move Reinforces to Pool" with the deploy list open on the units in HQ: the list turns to the
// reinforcements, on the first one moved, so that the next click on the map places it.
TEST_F(MapSettingsView, MovingReinforcementsToThePoolTurnsAnOpenDeployListToThem)
{
    OpenInViewFive();
    CMapFormView* v = View();
    v->OnFieldChanged(1739);
    Pump();
    CDeploy* list = TheDeployList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_data.reinforcements, 0);
    theGame.units[1].deploy = kDeployHQ;
    theGame.units[1].reinfTurn = 3;
    v->OnMoveReinforcementsToPool();
    Pump();
    ASSERT_EQ(TheDeployList(), list);
    EXPECT_EQ(list->m_data.reinforcements, 1);
    EXPECT_EQ(list->m_data.currentUnit, 1) << "the next click on the map places another unit";
    EXPECT_EQ(list->FindWindow(CDeploy::IDC_COUNT)->GetLabel(), "1 Units to deploy");
    EXPECT_EQ(MapViewFilter.deploy, kFilterReinforcements);
    list->OnControl(CDeploy::IDC_CLOSE);
    Pump();
    MapViewFilter.Reset();
}

// "+" shows the whole map reduced to the strategic size: the map picture fills the window's
// picture, it does not sit small in a corner of a grey one.
TEST_F(MapSettingsView, TheFullMapWindowShowsTheWholeMapPicture)
{
    OpenInViewFive();
    CMapFormView* v = View();
    ASSERT_EQ(v->Data().strategic, 1);
    KeepFullMapPicture hook;
    hook.Register();
    wxCommandEvent click(wxEVT_BUTTON, 2972);
    click.SetEventObject(v->FindWindow(2972));
    v->FindWindow(2972)->GetEventHandler()->ProcessEvent(click);
    hook.Unregister();
    ASSERT_TRUE(hook.picture.IsOk());
    const wxImage& img = hook.picture;
    // Every pixel of the test picture has red 40 and blue 60; the marks cover little of it.
    long mapPixels = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            mapPixels += std::abs(img.GetRed(x, y) - 40) <= 4 && std::abs(img.GetBlue(x, y) - 60) <= 4;
    EXPECT_GT(double(mapPixels) / double(img.GetWidth() * img.GetHeight()), 0.5)
        << img.GetWidth() << " x " << img.GetHeight() << "; the bottom-right pixel is (" << int(img.GetRed(img.GetWidth() - 2, img.GetHeight() - 2))
        << "," << int(img.GetGreen(img.GetWidth() - 2, img.GetHeight() - 2)) << ","
        << int(img.GetBlue(img.GetWidth() - 2, img.GetHeight() - 2)) << ")";
}

// A Ctrl+Click pastes the tool's value; a hand that moves a pixel while the button is down on a
// hex with a unit must not turn the click into a drag that swaps the tool for that unit.
TEST_F(MapSettingsView, ACtrlClickOnAUnitsHexKeepsThePasteTool)
{
    OpenInViewFive();
    CMapFormView* v = View();
    auto* strategic = dynamic_cast<wxCheckBox*>(v->FindWindow(1666));
    ASSERT_NE(strategic, nullptr);
    strategic->SetValue(false);
    v->OnFieldChanged(1666);
    Pump();
    theGame.GetCellRC(4, 4).terrain = 5;
    auto point = [](int row, int col) {
        CPos p;
        theGame.HexToPos(p, row, col, 1);
        return wxPoint(p.sx + 30, p.sy + 25);
    };
    // The terrain of (4, 4) taken by "Ter".
    wxPoint at = point(4, 4);
    v->OnLButtonDown(at.x, at.y, FALSE, FALSE);
    v->OnLButtonUp(at.x, at.y);
    v->OnFieldChanged(1386);
    ASSERT_EQ(v->Mouse().tool.mode, kPasteTerrain);

    // Ctrl+Click on the unit's hex (3, 2), the pointer one pixel further when the button comes up.
    at = point(3, 2);
    v->OnLButtonDown(at.x, at.y, TRUE, FALSE);
    v->OnMouseMove(at.x + 1, at.y, TRUE);
    v->OnLButtonUp(at.x + 1, at.y);
    Pump();
    EXPECT_EQ(theGame.GetCellRC(3, 2).terrain, 5) << "pasted";
    EXPECT_EQ(v->Mouse().tool.mode, kPasteTerrain);

    // The next Ctrl+Click pastes the terrain again; the unit stays where it is.
    at = point(1, 4);
    v->OnLButtonDown(at.x, at.y, TRUE, FALSE);
    v->OnLButtonUp(at.x, at.y);
    Pump();
    EXPECT_EQ(theGame.GetCellRC(1, 4).terrain, 5);
    EXPECT_EQ(theGame.units[1].y, 3);
    EXPECT_EQ(theGame.units[1].x, 2);
}

// The same for the other modified clicks: Shift+Click selects and Ctrl+Shift+Click centres; a
// pixel of movement with the button down starts no drag and leaves the paste tool as it was.
TEST_F(MapSettingsView, AModifiedClickOnAUnitsHexStartsNoDrag)
{
    OpenInViewFive();
    CMapFormView* v = View();
    auto* strategic = dynamic_cast<wxCheckBox*>(v->FindWindow(1666));
    ASSERT_NE(strategic, nullptr);
    strategic->SetValue(false);
    v->OnFieldChanged(1666);
    Pump();
    auto point = [](int row, int col) {
        CPos p;
        theGame.HexToPos(p, row, col, 1);
        return wxPoint(p.sx + 30, p.sy + 25);
    };
    wxPoint at = point(4, 4);
    v->OnLButtonDown(at.x, at.y, FALSE, FALSE);
    v->OnLButtonUp(at.x, at.y);
    v->OnFieldChanged(1386);
    ASSERT_EQ(v->Mouse().tool.mode, kPasteTerrain);

    const struct {
        const char* what;
        BOOL ctrl, shift;
    } cases[] = {{"Shift+Click", FALSE, TRUE}, {"Ctrl+Shift+Click", TRUE, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        at = point(3, 2);
        v->OnLButtonDown(at.x, at.y, c.ctrl, c.shift);
        v->OnMouseMove(at.x + 1, at.y, TRUE);
        EXPECT_EQ(v->Data().capture, 0) << "a drag started";
        v->OnLButtonUp(at.x + 1, at.y);
        Pump();
        EXPECT_EQ(v->Mouse().tool.mode, kPasteTerrain);
        EXPECT_EQ(theGame.units[1].y, 3);
        EXPECT_EQ(theGame.units[1].x, 2);
    }
}

// A click on the unit text opens the unit dialog on the selected unit. A dialog that made the
// unit a reinforcement leaves it off a map that shows deployed units only, as the dialog of a
// right-click does.
TEST_F(MapSettingsView, TheUnitDialogOfTheUnitTextLeavesTheMapShowingTheUnitAsItNowIs)
{
    OpenInViewFive();
    CMapFormView* v = View();
    MapViewFilter.deploy = kFilterDeployed;
    v->Data().RebuildUnitIndex();
    auto set = [v](int id, const wxString& text) {
        dynamic_cast<wxTextCtrl*>(v->FindWindow(id))->ChangeValue(text);
        v->OnFieldChanged(id);
    };
    set(1180, "3");
    set(1182, "2");
    ASSERT_EQ(v->Data().selectedUnit, 1);
    ASSERT_EQ(v->Data().HexUnitsAt(3, 2).shownUnit, 1);

    const auto editUnit = EditorLinks().editUnit;
    EditorLinks().editUnit = [](wxWindow*, int unit, BOOL, const std::vector<uint16_t>*) {
        theGame.units[unit].reinfTurn = 3;
        theGame.units[unit].deploy = kDeployHQ;
        return int(IDOK);
    };
    v->OnUnitText();
    EditorLinks().editUnit = editUnit;
    EXPECT_EQ(v->Data().HexUnitsAt(3, 2).shownUnit, 0) << "a reinforcement under the filter \"Deployed\"";
    EXPECT_EQ(Label(2928), " 0/1 units");
    MapViewFilter.Reset();
}

// "Remove killed units" (Save games menu) while the deploy list stands beside the view: the
// units after a killed one move a number down. The list must still hold the units waiting in
// the HQ (under their new numbers) and stay on the unit it was on, so that a click on the map
// deploys that unit and never moves another one.
TEST_F(MapSettingsView, TheDeployListFollowsItsUnitsWhenKilledUnitsAreRemoved)
{
    OpenInViewFive();
    CMapFormView* v = View();
    // Unit 2 was killed; unit 3 (strength 3) waits in the HQ; unit 4 (strength 4) stands at
    // row 4, column 4.
    const struct {
        int deploy;
        int row, col;
    } added[] = {{kDeployKilled, 0, 0}, {kDeployHQ, 0, 0}, {kDeployDeployed, 4, 4}};
    for (int n = 2; n <= 4; ++n) {
        CUnit& u = theGame.units[n];
        u = theGame.units[1];
        u.deploy = static_cast<uint8_t>(added[n - 2].deploy);
        u.x = static_cast<int16_t>(added[n - 2].col);
        u.y = static_cast<int16_t>(added[n - 2].row);
        u.strength = static_cast<uint8_t>(n);
    }
    theGame.unitCount = 4;
    theGame.Renumber();
    v->RefillView();
    auto* strategic = dynamic_cast<wxCheckBox*>(v->FindWindow(1666));
    strategic->SetValue(false);
    v->OnFieldChanged(1666);
    Pump();
    v->OnFieldChanged(1739);
    Pump();
    CDeploy* list = TheDeployList();
    ASSERT_NE(list, nullptr);
    list->m_data.SelectUnit(3);
    ASSERT_EQ(list->m_data.currentUnit, 3);

    ASSERT_TRUE(frame->RouteUpdate(ID_REMOVE_KILLED_UNITS).m_enabled);
    frame->RouteCommand(ID_REMOVE_KILLED_UNITS);
    Pump();
    ASSERT_EQ(theGame.unitCount, 3);

    if (CDeploy* after = TheDeployList()) {
        for (const auto& line : after->m_data.Lines()) {
            ASSERT_GE(line.unit, 1);
            ASSERT_LE(line.unit, theGame.unitCount);
            EXPECT_EQ(theGame.units[line.unit].deploy, kDeployHQ) << "line of unit " << line.unit;
        }
        if (after->m_data.currentUnit >= 1 && after->m_data.currentUnit <= theGame.unitCount)
            EXPECT_EQ(theGame.units[after->m_data.currentUnit].strength, 3);
        // A click on an empty hex deploys the list's unit; the unit standing at row 4, column 4
        // stays where it is.
        after->m_data.ClickHex(0, 5, 0);
        for (int n = 1; n <= theGame.unitCount; ++n)
            if (theGame.units[n].strength == 4) {
                EXPECT_EQ(theGame.units[n].y, 4);
                EXPECT_EQ(theGame.units[n].x, 4);
            }
        after->OnControl(CDeploy::IDC_CLOSE);
        Pump();
    }
}

// "See +Size" only shows the map one column and one row larger: when the view is filled again
// (a load, a map-wide command, coming back after an edit in another view) the switch goes off,
// and the map must be back at its own size, not saved one row and one column larger.
TEST_F(MapSettingsView, SeeSizeLeavesTheMapsSizeAsItWasWhenTheViewIsFilledAgain)
{
    OpenInViewFive();
    CMapFormView* v = View();
    const int cols = theGame.m_Cols, rows = theGame.m_Rows;
    auto* see = dynamic_cast<wxCheckBox*>(v->FindWindow(2994));
    ASSERT_NE(see, nullptr);
    see->SetValue(true);
    v->OnFieldChanged(2994);
    ASSERT_EQ(theGame.m_Cols, cols + 1);

    v->RefillView();
    EXPECT_FALSE(see->GetValue()) << "a refill clears the switch";
    EXPECT_EQ(theGame.m_Cols, cols);
    EXPECT_EQ(theGame.m_Rows, rows);

    // What the next save writes, read back.
    ASSERT_TRUE(theGame.SaveXscn(file, FALSE));
    theGame.Reset();
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    EXPECT_EQ(theGame.m_Cols, cols);
    EXPECT_EQ(theGame.m_Rows, rows);
}

// Ctrl+M on a map that has no overlay removes nothing: the game is not marked changed.
TEST_F(MapSettingsView, RemovingAnOverlayThatIsNotThereChangesNothing)
{
    OpenInViewFive();
    ASSERT_EQ(theGame.m_OverlayName[0], 0);
    ASSERT_FALSE(theGame.modified);
    frame->RouteCommand(33317);
    Pump();
    EXPECT_FALSE(theGame.modified);
    EXPECT_EQ(frame->GetTitle().Find(" <Modif:"), wxNOT_FOUND) << frame->GetTitle();
}

// Cut is a copy, then a removal: when the copy cannot be made (another program holds the
// clipboard), the unit must stay, or it is lost with nothing to paste back.
TEST_F(MapSettingsView, ACutWhoseCopyFailsKeepsTheUnit)
{
    plat::CMemClipboard clip;
    plat::IClipboard* prev = plat::SetClipboard(&clip);
    OpenInViewFive();
    CMapFormView* v = View();
    dynamic_cast<wxTextCtrl*>(v->FindWindow(1180))->ChangeValue("3");
    v->OnFieldChanged(1180);
    dynamic_cast<wxTextCtrl*>(v->FindWindow(1182))->ChangeValue("2");
    v->OnFieldChanged(1182);
    ASSERT_EQ(v->Data().selectedUnit, 1);
    ASSERT_TRUE(clip.Open()) << "another program holds the clipboard";
    ui.boxAnswers.push_back(IDYES);
    v->OnFieldChanged(1750);
    clip.Close();
    plat::SetClipboard(prev);
    EXPECT_EQ(theGame.unitCount, 1) << "the unit was removed although it was never copied";
    EXPECT_EQ(theGame.units[1].x, 2);
    EXPECT_EQ(theGame.units[1].y, 3);
}

// "Load Picture file" gives the map another picture: the game is changed, and what is saved is
// the map with that picture, so that it opens with it again.
TEST_F(MapSettingsView, APictureLoadedForTheMapIsTheOneItIsSavedWith)
{
    OpenInViewFive();
    const auto png = tktest::MakePngMarked(240, 300, 0xFF0000, 0x000000, 5, 5, 0xFF0000);
    dir.Write("MAP/newmap.png", std::string(png.begin(), png.end()));
    ASSERT_EQ(theGame.GetPictureName(), CString("testmap"));
    ui.pickAnswers.push_back(dir / "MAP/newmap.png");
    frame->RouteCommand(32897);
    Pump();
    ASSERT_NE(std::string(theGame.m_Picture.fileName.GetString()).find("newmap"), std::string::npos);
    EXPECT_TRUE(theGame.modified) << "the map has another picture";
    EXPECT_NE(frame->GetTitle().Find(" <Modif:"), wxNOT_FOUND) << frame->GetTitle();

    ASSERT_TRUE(theGame.SaveXscn(file, FALSE));
    theGame.Reset();
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    EXPECT_EQ(theGame.GetPictureName(), CString("newmap"));
    EXPECT_NE(std::string(theGame.m_Picture.fileName.GetString()).find("newmap"), std::string::npos)
        << theGame.m_Picture.fileName.GetString();
}

