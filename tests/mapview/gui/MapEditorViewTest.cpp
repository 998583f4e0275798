// The program's frame with the map editor (view 7): a map file with a picture opens there and
// is painted at each zoom; clicks, the brush, keys and the option buttons' menus edit the map
// and mark it modified; entered from the map settings view with a scenario, the editor works
// on the game's map and marks the game.
#include "tests/scenario/SideFilesFixture.h"

#include "analysis/MapSizeTools.h"
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/ui/CApp.h"
#include "app/ui/CButtonEx.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "core/CFixedStr.h"
#include "core/Paths.h"
#include "map/CTileFileSet.h"
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "graphics/CDibPic.h"
#include "mapview/OldMapImport.h"
#include "mapview/ui/CAskData2.h"
#include "mapview/ui/CDlgAppendMapx.h"
#include "mapview/ui/CDlgPasteMapx.h"
#include "mapview/ui/CGlobalMap.h"
#include "mapview/ui/CMapEditForm.h"
#include "mapview/ui/CMapFormView.h"
#include "mapview/ui/DlgMapFull.h"
#include "platform/base/FileSys.h"
#include "platform/ui/WxText.h"
#include "scenario/ui/CScenSummaryView.h"
#include "tests/mapview/gui/PicturedScenario.h"
#include "tests/support/IconArchive.h"
#include "tests/support/TileSheets.h"
#include "tests/support/gui/FrameFixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace {

using tktest::Pump;

wxString ArtifactPath(const char* name)
{
    wxString dir;
    if (!wxGetEnv("TK_ARTIFACT_DIR", &dir) || dir.empty())
        dir = wxGetCwd();
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return dir + "/" + name;
}

class MapEditorView : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallLoaders();
        InstallScenarioViews();
        InstallMapSettingsView();
        InstallMapEditorView();
        theSettings.Options2 |= kOpt2DisableInternet;
        theSettings.RunFlags |= kRunNoTimerScroll;
        theSettings.SetScrollStep(7);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);

        // A picture of 8 columns and 6 rows: (8 - 1) * 45 + 15 by 6 * 50 pixels.
        std::vector<uint8_t> rgb(330 * 300 * 3);
        for (size_t i = 0; i < rgb.size(); i += 3) {
            rgb[i] = 40;
            rgb[i + 1] = static_cast<uint8_t>(100 + (i / 3) % 100);
            rgb[i + 2] = 60;
        }
        const auto png = tktest::MakePngRgb(330, 300, rgb);
        dir.Write("MAP/edpic.png", std::string(png.begin(), png.end()));
        {
            auto m = std::make_unique<CGameMap>();
            m->m_Rows = 6;
            m->m_Cols = 8;
            m->SetPictureName("edpic");
            m->GetCellRC(2, 3).terrain = 5;
            m->GetCellRC(2, 3).nameIndex = m->AddName("Mont Blanc");
            m->GetCellRC(3, 3).roadSides = 0x11;
            ASSERT_TRUE(m->SaveMapx(dir / "pictured.mapx"));
            m->SetPictureName("");
            m->SetTiledMarker();
            m->GetCellRC(2, 3).nameIndex = 0;
            m->ClearNames();
            ASSERT_TRUE(m->SaveMapx(dir / "tiled.mapx"));
        }

        OpenFrame(wxSize(1150, 800));
    }
    void TearDown() override
    {
        CloseFrame();
        theViewMap = &theEditorMap;
        theEditorMap.Clear(TRUE, TRUE);
        theEditorMap.ResetHeader();
        InstallViewCreator(3, nullptr);
        InstallViewCreator(5, nullptr);
        InstallViewCreator(7, nullptr);
        FrameTest::TearDown();
    }
    CMapEditForm* View() const { return dynamic_cast<CMapEditForm*>(theMapEdit); }
    void Open(const char* name)
    {
        ASSERT_TRUE(doc->OpenFile(dir / name));
        Pump();
        ASSERT_EQ(theViewKind, 7);
        ASSERT_NE(View(), nullptr) << "view 7 is not the map editor";
    }
    // A click in the middle of a hex of the map window.
    wxPoint Centre(int r, int c) const
    {
        CPos p;
        View()->Data().Map().HexToPos(p, r, c, 1);
        const CGameMap& m = View()->Data().Map();
        return wxPoint(p.sx + m.hexWidth / 2, p.sy + m.hexHeight / 2);
    }
    void Menu(int button, UINT command)
    {
        auto* b = dynamic_cast<CButtonEx*>(View()->FindWindow(button));
        ASSERT_NE(b, nullptr);
        wxCommandEvent e(wxEVT_MENU, static_cast<int>(command));
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    }
};

} // namespace

TEST_F(MapEditorView, APictureMapIsPaintedAtEveryZoom)
{
    Open("pictured.mapx");
    CMapEditForm* v = View();
    EXPECT_TRUE(v->IsShown());
    ASSERT_TRUE(v->Data().IsDrawable());
    EXPECT_EQ(v->Data().tiled, 0);
    EXPECT_EQ(std::string(theStatusText0.GetText()), " Map: pictured (8 x 6)  PIC: edpic.png (330 x 300)");
    EXPECT_EQ(v->Data().Map().m_Modified, 0) << "a .mapx opens unmodified";

    for (int box : {2957, 1967}) {
        dynamic_cast<wxCheckBox*>(v->FindWindow(box))->SetValue(true);
        v->OnFieldChanged(box);
    }
    EXPECT_EQ(v->Data().grid, 1);
    EXPECT_EQ(v->Data().showRoads, 1);
    ASSERT_TRUE(frame->RouteCommand(ID_ME_SHOW_NAMES));
    EXPECT_EQ(v->Data().namesShown, 1);
    const char* const kShots[4] = {"map_editor_strategic.png", "map_editor_small.png",
                                   "map_editor_medium.png", "map_editor_real.png"};
    for (int z = 0; z < 4; ++z) {
        SCOPED_TRACE(z);
        auto* zoom = dynamic_cast<wxChoice*>(v->FindWindow(2976));
        ASSERT_NE(zoom, nullptr);
        zoom->SetSelection(z);
        v->OnFieldChanged(2976);
        EXPECT_EQ(v->Data().zoom, z);
        EXPECT_EQ(v->Data().Map().hexWidth, ZoomMetrics(z).hexWidth);
        ASSERT_TRUE(v->ComposeMapArea());
        const wxImage area = v->Composed().ConvertToImage();
        ASSERT_TRUE(area.IsOk());
        // The picture lies under the marks, reduced outside real size.
        EXPECT_EQ(area.GetRed(4, 60 * (z + 1) / 4), 40);
        EXPECT_TRUE(area.SaveFile(ArtifactPath(kShots[z]), wxBITMAP_TYPE_PNG));
    }
    // A double click on the "Selected" label flips between real size and the strategic view.
    v->OnLButtonDblClk(2571);
    EXPECT_EQ(v->Data().zoom, 0);
    v->OnLButtonDblClk(2571);
    EXPECT_EQ(v->Data().zoom, 3);
    Pump();
    {
        wxScreenDC screen;
        const wxRect r = frame->GetScreenRect();
        wxBitmap shot(r.width, r.height);
        wxMemoryDC mdc(shot);
        mdc.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
        mdc.SelectObject(wxNullBitmap);
        shot.SaveFile(ArtifactPath("map_editor_view.png"), wxBITMAP_TYPE_PNG);
    }
}

TEST_F(MapEditorView, ClicksBrushKeysAndMenusEditTheMap)
{
    Open("tiled.mapx");
    CMapEditForm* v = View();
    ASSERT_TRUE(v->Data().IsDrawable());
    EXPECT_EQ(v->Data().tiled, 1);
    CGameMap& m = theEditorMap;
    ASSERT_EQ(&v->Data().Map(), &m);

    // Keys through the frame: Ctrl+Home is row 0, column 1.
    ASSERT_TRUE(frame->RouteUpdate(ID_ME_HOME).m_enabled);
    ASSERT_TRUE(frame->RouteCommand(ID_ME_HOME));
    EXPECT_EQ(v->Data().curRow, 0);
    EXPECT_EQ(v->Data().curCol, 1);
    EXPECT_EQ(v->FindWindow(2571)->GetLabel(), "Selected: 1,0");

    // One selected hex: the set-in-selection items stay grey; two make them usable.
    wxPoint p = Centre(4, 4);
    v->OnLButtonDown(p.x, p.y, FALSE, FALSE);
    v->OnLButtonUp();
    EXPECT_FALSE(frame->RouteUpdate(ID_ME_TERRAIN_IN_SEL).m_enabled);
    p = Centre(4, 5);
    v->OnRButtonDown(p.x, p.y, FALSE, FALSE);
    EXPECT_TRUE(frame->RouteUpdate(ID_ME_TERRAIN_IN_SEL).m_enabled);
    EXPECT_EQ(v->Data().SelectionCount(), 2);

    // Forest on both through the Terrain button's menu.
    auto* terrain = dynamic_cast<wxChoice*>(v->FindWindow(1300));
    terrain->SetSelection(3);
    Menu(2035, ID_ME_TERRAIN_IN_SEL);
    EXPECT_EQ(m.GetCellRC(4, 4).terrain, 3);
    EXPECT_EQ(m.GetCellRC(4, 5).terrain, 3);
    EXPECT_EQ(m.m_Modified, 1);
    EXPECT_NE(frame->GetTitle().Find("<Modif"), wxNOT_FOUND) << frame->GetTitle();

    // The road tool with N and S, put down by Ctrl+click; then AutoMarks joined from the menu.
    p = Centre(1, 2);
    v->OnLButtonDown(p.x, p.y, FALSE, FALSE);
    v->OnLButtonUp();
    ASSERT_TRUE(frame->RouteCommand(ID_ME_ROAD_AUTO));
    EXPECT_EQ(m.GetCellRC(1, 2).roadSides, 0x40);
    p = Centre(2, 2);
    v->OnLButtonDown(p.x, p.y, FALSE, FALSE);
    v->OnLButtonUp();
    frame->RouteCommand(ID_ME_ROAD_AUTO);
    Menu(2041, ID_ME_A2R_ROADS);
    EXPECT_EQ(m.GetCellRC(1, 2).roadSides, 0x10);
    EXPECT_EQ(m.GetCellRC(2, 2).roadSides, 0x01);
    // The S box of the current hex, then the road tool takes the boxes' value.
    dynamic_cast<wxCheckBox*>(v->FindWindow(1304))->SetValue(true);
    v->OnFieldChanged(1304);
    EXPECT_EQ(m.GetCellRC(2, 2).roadSides, 0x10);
    wxCommandEvent click(wxEVT_BUTTON, 1388);
    v->FindWindow(1388)->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(v->Data().brush.mode, 2);
    p = Centre(5, 6);
    v->OnLButtonDown(p.x, p.y, TRUE, FALSE);
    EXPECT_EQ(m.GetCellRC(5, 6).roadSides, 0x10);
    EXPECT_NE(std::string(theStatusText1.GetText()).find("Set Road=16"), std::string::npos)
        << theStatusText1.GetText();

    // The river switch from the Rivers menu; Alt+NumPad5 on a River hex makes a sea end.
    p = Centre(3, 3);
    v->OnLButtonDown(p.x, p.y, FALSE, FALSE);
    v->OnLButtonUp();
    terrain->SetSelection(10);
    v->OnFieldChanged(1300);
    EXPECT_EQ(m.GetCellRC(3, 3).terrain, 10);
    EXPECT_FALSE(frame->RouteUpdate(ID_ME_FIGURE_RIVERS).m_enabled);
    Menu(2988, ID_ME_USE_RIVERS);
    EXPECT_EQ(m.m_HasConex, 1);
    EXPECT_TRUE(v->FindWindow(2979)->IsEnabled()) << "river boxes usable on a river hex";
    ASSERT_TRUE(frame->RouteCommand(ID_ME_RIVER_NUMPAD_END));
    EXPECT_EQ(m.GetCellRC(3, 3).riverConex, 254);

    // The composed area paints the tiled picture.
    ASSERT_TRUE(v->ComposeMapArea());
}

TEST_F(MapEditorView, EnteredFromTheMapSettingsViewItEditsTheGame)
{
    // A scenario whose map has a picture, in view 5.
    FileGAM& g = theGame;
    const CString scn = ScenarioFile("edit.xscn");
    ASSERT_TRUE(tktest::WritePicturedScenario(scn, "edpic"));
    ASSERT_TRUE(doc->OpenFile(scn));
    Pump();
    frame->SwitchView(5);
    Pump();
    ASSERT_EQ(theViewKind, 5);
    auto* mv = dynamic_cast<CMapFormView*>(theMapView);
    ASSERT_NE(mv, nullptr);
    mv->Data().curRow = 2;
    mv->Data().curCol = 4;
    ASSERT_EQ(frame->SendMessage(WM_TK_ENTER_MAP_EDITOR), 1);
    Pump();
    ASSERT_EQ(theViewKind, 7);
    CMapEditForm* v = View();
    ASSERT_TRUE(v->Data().IsGameMap());
    EXPECT_EQ(v->Data().curRow, 2);
    EXPECT_EQ(v->Data().curCol, 4);
    EXPECT_TRUE(v->Data().IsSelected(2, 4));
    EXPECT_EQ(g.modified, 0);

    auto* terrain = dynamic_cast<wxChoice*>(v->FindWindow(1300));
    terrain->SetSelection(6);
    v->OnFieldChanged(1300);
    EXPECT_EQ(g.GetCellRC(2, 4).terrain, 6);
    EXPECT_EQ(g.modified, 1);
    EXPECT_EQ(theEditorMap.m_Modified, 0);

    // Another hex in the editor, then back to view 5: that view shows the editor's hex.
    v->Data().curRow = 4;
    v->Data().curCol = 6;
    frame->SwitchView(5);
    Pump();
    ASSERT_EQ(theViewKind, 5);
    EXPECT_EQ(mv->Data().curRow, 4);
    EXPECT_EQ(mv->Data().curCol, 6);
    frame->SwitchView(7);
    Pump();
    ASSERT_EQ(theViewKind, 7);

    // Unloading the game's map hands the editor its own (empty) map back and returns to the
    // map settings view; the game stays.
    ASSERT_TRUE(frame->RouteUpdate(ID_ME_UNLOAD).m_enabled);
    Menu(2035, ID_ME_UNLOAD);
    Pump();
    EXPECT_EQ(theViewKind, 5);
    EXPECT_EQ(theViewMap, &theEditorMap);
    EXPECT_EQ(g.loaded, 1);
    EXPECT_EQ(g.GetCellRC(2, 4).terrain, 6);
    theFileEQP.FreeEqps();
}

// Coming back to the editor from the map settings view (by the view bar, not the "MapEditor"
// button) it takes that view's current hex: its controls must show that hex, since a side box
// ticked next writes the boxes into it.
TEST_F(MapEditorView, BackFromTheMapSettingsViewTheControlsShowTheHexTakenOver)
{
    FileGAM& g = theGame;
    const CString scn = ScenarioFile("edit.xscn");
    ASSERT_TRUE(tktest::WritePicturedScenario(scn, "edpic"));
    ASSERT_TRUE(doc->OpenFile(scn));
    Pump();
    g.GetCellRC(2, 4).roadSides = 0x11;
    g.GetCellRC(4, 6).roadSides = 0x08;
    frame->SwitchView(5);
    Pump();
    auto* mv = dynamic_cast<CMapFormView*>(theMapView);
    ASSERT_NE(mv, nullptr);
    mv->Data().curRow = 2;
    mv->Data().curCol = 4;
    ASSERT_EQ(frame->SendMessage(WM_TK_ENTER_MAP_EDITOR), 1);
    Pump();
    ASSERT_EQ(theViewKind, 7);
    CMapEditForm* v = View();
    ASSERT_TRUE(v->Data().IsGameMap());

    frame->SwitchView(5);
    Pump();
    ASSERT_EQ(theViewKind, 5);
    mv->Data().curRow = 4;
    mv->Data().curCol = 6;
    frame->SwitchView(7);
    Pump();
    ASSERT_EQ(theViewKind, 7);
    ASSERT_EQ(v->Data().curRow, 4);
    ASSERT_EQ(v->Data().curCol, 6);
    ASSERT_TRUE(v->Data().IsSelected(4, 6));

    EXPECT_EQ(v->FindWindow(2571)->GetLabel(), "Selected: 6,4");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(v->FindWindow(2570))->GetValue(), "8");
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(v->FindWindow(1301))->GetValue()) << "N of the old hex shown";

    // Ticking NE adds NE to the hex's own sides.
    auto* ne = dynamic_cast<wxCheckBox*>(v->FindWindow(1302));
    ne->SetValue(true);
    v->OnFieldChanged(1302);
    EXPECT_EQ(g.GetCellRC(4, 6).roadSides, 0x08 | 0x02);
    theFileEQP.FreeEqps();
}

namespace {

// Fills the map-size dialog as a user would and confirms it.
class MapSizeUser : public wxModalDialogHook {
public:
    int lastCol = 0, lastRow = 0;
    int shown = 0;
    bool firstEditable = true;
    int Enter(wxDialog* d) override
    {
        auto* dlg = dynamic_cast<CAskData2*>(d);
        if (!dlg)
            return wxID_CANCEL;
        ++shown;
        firstEditable = d->FindWindow(2903)->IsEnabled();
        dynamic_cast<wxTextCtrl*>(d->FindWindow(2904))->SetValue(wxString::Format("%d", lastCol));
        dynamic_cast<wxTextCtrl*>(d->FindWindow(2905))->SetValue(wxString::Format("%d", lastRow));
        dlg->UpdateData(TRUE);
        return IDOK; // as the dialog's own OK button ends it
    }
    void Exit(wxDialog*) override {}
};

} // namespace

TEST_F(MapEditorView, ATiledMapMadeThroughTheMenusIsSavedAndReadBack)
{
    Open("tiled.mapx");
    CMapEditForm* v = View();
    MapSizeUser user;
    user.lastCol = 19;
    user.lastRow = 14;
    user.Register();
    ui.boxAnswers.push_back(IDNO); // no need to save the map data first
    Menu(2035, ID_ME_CREATE_TILED);
    user.Unregister();
    ASSERT_EQ(user.shown, 1);
    EXPECT_FALSE(user.firstEditable) << "a new map starts at column 0 and row 0";
    CGameMap& m = theEditorMap;
    EXPECT_EQ(m.m_Cols, 20);
    EXPECT_EQ(m.m_Rows, 15);
    EXPECT_EQ(m.m_Modified, 1);
    EXPECT_TRUE(v->Data().IsDrawable());
    EXPECT_EQ(m.GetCellRC(2, 3).terrain, 0) << "the old cells are gone";

    // Some painting, then "Save as MAPX file" under a new name.
    wxPoint p = Centre(4, 4);
    v->OnLButtonDown(p.x, p.y, FALSE, FALSE);
    v->OnLButtonUp();
    auto* terrain = dynamic_cast<wxChoice*>(v->FindWindow(1300));
    terrain->SetSelection(6);
    v->OnFieldChanged(1300);
    ui.pickAnswers.push_back(dir / "made.mapx");
    ASSERT_TRUE(frame->RouteUpdate(ID_ME_SAVE_MAPX).m_enabled);
    Menu(2035, ID_ME_SAVE_MAPX);
    ASSERT_FALSE(ui.filePicks.empty());
    EXPECT_EQ(ui.filePicks.back().title, CString("Select MAPX file"));
    EXPECT_EQ(m.m_Modified, 0);

    auto back = std::make_unique<CGameMap>();
    ASSERT_EQ(back->LoadMapx(dir / "made.mapx", TRUE, FALSE), 1);
    EXPECT_EQ(back->m_Cols, 20);
    EXPECT_EQ(back->m_Rows, 15);
    EXPECT_TRUE(back->HasNoPicture());
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c)
            ASSERT_EQ(back->GetCellRC(r, c).terrain, m.GetCellRC(r, c).terrain) << r << "," << c;
    EXPECT_EQ(back->GetCellRC(4, 4).terrain, 6);

    // Removing the roads of the new map tells there were none.
    const size_t boxes = ui.boxes.size();
    ui.boxAnswers.push_back(IDNO);
    Menu(2041, ID_ME_REMOVE_ROADS);
    ASSERT_EQ(ui.boxes.size(), boxes + 2);
    EXPECT_STREQ(ui.boxes.back().text.GetString(), "No road removed ... ");
}

TEST_F(MapEditorView, NamesAreAddedToOneSelectedHexAndMarkedByTheSwitches)
{
    Open("pictured.mapx");
    CMapEditForm* v = View();
    CGameMap& m = theEditorMap;
    ASSERT_EQ(m.GetNameCount(), 2);
    EXPECT_TRUE(frame->RouteUpdate(ID_ME_EDIT_NAME).m_enabled);

    // One selected hex takes the new name.
    wxPoint p = Centre(1, 1);
    v->OnLButtonDown(p.x, p.y, FALSE, FALSE);
    v->OnLButtonUp();
    ui.promptAnswers.push_back("Verdun");
    ASSERT_TRUE(frame->RouteCommand(ID_ME_ADD_NAME));
    EXPECT_EQ(m.GetCellRC(1, 1).nameIndex, 2);
    EXPECT_EQ(dynamic_cast<wxControlWithItems*>(v->FindWindow(1125))->GetSelection(), 2);
    EXPECT_EQ(m.m_Modified, 1);
    // Two selected hexes: the name is added, no hex takes it.
    p = Centre(1, 2);
    v->OnRButtonDown(p.x, p.y, FALSE, FALSE);
    ui.promptAnswers.push_back("Reims");
    frame->RouteCommand(ID_ME_ADD_NAME);
    EXPECT_EQ(m.GetNameCount(), 4);
    EXPECT_EQ(m.GetCellRC(1, 1).nameIndex, 2);
    EXPECT_EQ(m.GetCellRC(1, 2).nameIndex, 0);
    // A cancelled prompt changes nothing.
    frame->RouteCommand(ID_ME_ADD_NAME);
    EXPECT_EQ(m.GetNameCount(), 4);

    // "Show all Named hexes" twice is off again; the same-name marks take the combo's name.
    Menu(2034, ID_ME_NAME_MARKS_ALL);
    EXPECT_EQ(v->Data().nameMarks, 1);
    Menu(2034, ID_ME_NAME_MARKS_ALL);
    EXPECT_EQ(v->Data().nameMarks, 0);
    Menu(2034, ID_ME_NAME_MARKS_COMBO);
    EXPECT_EQ(v->Data().nameMarks, 2);
    EXPECT_EQ(v->Data().nameMarkIndex, 3);
    EXPECT_TRUE(frame->RouteUpdate(ID_ME_NAME_MARKS_COMBO).m_checked);

    // A map without names of its own: export, edit and clear are disabled.
    ui.boxAnswers.push_back(IDNO); // do not save the changed map
    Open("tiled.mapx");
    for (UINT id : {UINT(ID_ME_EXPORT_NAMES), UINT(ID_ME_EDIT_NAME), UINT(ID_ME_CLEAR_NAMES)})
        EXPECT_FALSE(frame->RouteUpdate(id).m_enabled) << id;
    EXPECT_TRUE(frame->RouteUpdate(ID_ME_IMPORT_NAMES).m_enabled);
    // An import whose file dialog is cancelled changes nothing and marks nothing.
    ASSERT_EQ(View()->Data().Map().m_Modified, 0);
    ui.pickAnswers.clear();
    frame->RouteCommand(ID_ME_IMPORT_NAMES);
    Pump();
    EXPECT_EQ(View()->Data().Map().m_Modified, 0);
}

// The game's own name file of a map (MAP/MAP_nnn.txt) is what the game and the map import read:
// exporting the editor's names asks where to write them, and a cancelled dialog leaves it.
TEST_F(MapEditorView, ExportNamesAsksForTheFileAndNeverReplacesTheGamesNameFileUnasked)
{
    Open("pictured.mapx");
    CGameMap& m = theEditorMap;
    m.m_MapNumber = 12;
    theSettings.GameFolder = dir.Path() + "/";
    const CString gameNames = dir / "MAP/MAP_012.txt";
    {
        FILE* f = plat::FOpen(gameNames, "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("(01,01) #Original game name\n", f);
        std::fclose(f);
    }
    const size_t picks = ui.filePicks.size();
    ASSERT_TRUE(frame->RouteCommand(ID_ME_EXPORT_NAMES));
    ASSERT_EQ(ui.filePicks.size(), picks + 1);
    EXPECT_EQ(ui.filePicks.back().path, gameNames);
    EXPECT_FALSE(ui.filePicks.back().open);
    EXPECT_EQ(tktest::ReadFileBytes(gameNames), "(01,01) #Original game name\n");

    ui.pickAnswers.push_back(dir / "mine.txt");
    ASSERT_TRUE(frame->RouteCommand(ID_ME_EXPORT_NAMES));
    EXPECT_NE(tktest::ReadFileBytes(dir / "mine.txt").find("#Mont Blanc"), std::string::npos);
    EXPECT_EQ(tktest::ReadFileBytes(gameNames), "(01,01) #Original game name\n");
}

namespace {

// Records the full-map window and closes it.
class FullViewWatcher : public wxModalDialogHook {
public:
    wxString title;
    wxSize picture;
    int Enter(wxDialog* d) override
    {
        if (auto* dlg = dynamic_cast<DlgMapFull*>(d)) {
            title = d->GetTitle();
            picture = dlg->m_picture.GetSize();
        }
        return IDCANCEL;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

TEST_F(MapEditorView, FullMapViewOnlyFromTheStrategicZoom)
{
    Open("pictured.mapx");
    CMapEditForm* v = View();
    FullViewWatcher watch;
    watch.Register();
    const size_t boxes = ui.boxes.size();
    v->OnFieldChanged(ID_ME_FULL_VIEW);
    ASSERT_EQ(ui.boxes.size(), boxes + 1);
    EXPECT_STREQ(ui.boxes.back().text.GetString(), "Only available for if showing strategic view");
    EXPECT_TRUE(watch.title.empty());

    auto* zoom = dynamic_cast<wxChoice*>(v->FindWindow(2976));
    zoom->SetSelection(0);
    v->OnFieldChanged(2976);
    v->OnFieldChanged(ID_ME_FULL_VIEW);
    watch.Unregister();
    EXPECT_EQ(watch.title, "Strategic view of Map 330 x 300");
    // 330 x 300 at the strategic scale (45 / 12, 50 / 10).
    EXPECT_EQ(watch.picture, wxSize(88, 60));
}

namespace {

// Answers the paste dialog with OK once it has read its second map.
class PasteUser : public wxModalDialogHook {
public:
    int shown = 0;
    wxString copyFrom;
    int Enter(wxDialog* d) override
    {
        auto* dlg = dynamic_cast<CDlgPasteMapx*>(d);
        if (!dlg)
            return wxID_CANCEL;
        ++shown;
        copyFrom = d->FindWindow(1400)->GetLabel();
        return dlg->HasSecondMap() ? IDOK : IDCANCEL;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

// Leaving a field of the map size or paste position dialog with text that is no number, for
// the next field, says nothing (each field left refused it: two boxes); OK refuses it once,
// with the focus in the field and the dialog open. Mended, the field is taken and OK ends it.
TEST_F(MapEditorView, TheSizeAndPasteDialogsRefuseABadNumberOnceAtOK)
{
    auto edit = [](wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); };
    auto leave = [](wxWindow* w) {
        wxFocusEvent e(wxEVT_KILL_FOCUS, w->GetId());
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    };
    auto pressOk = [](wxWindow* d) {
        wxCommandEvent e(wxEVT_BUTTON, wxID_OK);
        e.SetEventObject(d->FindWindow(wxID_OK));
        d->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(e);
    };
    const struct {
        const char* what;
        bool paste;
        int bad, next;
        const char* refusal; // the paste position names the grid's range
    } kCases[] = {{"size, last column", false, 2904, 2905, "Please enter an integer."},
                  {"size, first column", false, 2903, 2902, "Please enter an integer."},
                  {"paste, column", true, 2903, 2902, "Please enter an integer between 0 and 120."},
                  {"paste, row", true, 2902, 2903, "Please enter an integer between 0 and 109."}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        plat::CDialog* dlg = nullptr;
        if (c.paste) {
            dlg = new CDlgPasteMapx(frame);
        } else {
            auto* size = new CAskData2(frame);
            size->m_data.lastCol = 9;
            size->m_data.lastRow = 7;
            dlg = size;
        }
        ASSERT_TRUE(dlg->CreateModeless(frame));
        Pump();
        wxTextCtrl* bad = edit(dlg, c.bad);
        wxTextCtrl* next = edit(dlg, c.next);
        ASSERT_TRUE(bad && next);
        bad->SetValue("1o0");
        ui.boxes.clear();
        leave(bad); // for the next field
        leave(next);
        Pump();
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.size() << " boxes on leaving the fields";
        EXPECT_EQ(bad->GetValue(), "1o0");
        dlg->FindWindow(wxID_OK)->SetFocus();
        Pump();
        ui.boxes.clear();
        pressOk(dlg);
        Pump();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, c.refusal);
        EXPECT_EQ(wxWindow::FindFocus(), bad) << "the cursor is not in the refused field";
        EXPECT_EQ(bad->GetValue(), "1o0");
        EXPECT_TRUE(dlg->IsShown());
        bad->SetValue("2");
        leave(bad);
        ui.boxes.clear();
        pressOk(dlg);
        Pump();
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_FALSE(dlg->IsShown());
        if (!c.paste)
            EXPECT_EQ(c.bad == 2904 ? static_cast<CAskData2*>(dlg)->m_data.lastCol
                                    : static_cast<CAskData2*>(dlg)->m_data.firstCol,
                      2);
        else
            EXPECT_EQ(c.bad == 2903 ? static_cast<CDlgPasteMapx*>(dlg)->m_startCol
                                    : static_cast<CDlgPasteMapx*>(dlg)->m_startRow,
                      2);
        dlg->DestroyWindow();
        Pump();
    }
}

TEST_F(MapEditorView, PicturesShapeToolsAndOverlayThroughTheMapEditorMenu)
{
    Open("pictured.mapx");
    CMapEditForm* v = View();
    CGameMap& m = theEditorMap;
    ASSERT_EQ(m.GetNameCount(), 2);

    // A picture that cannot be read changes nothing, not even after a question.
    const std::string broken = std::string("\x89PNG\r\n\x1a\n", 8) + "not a picture";
    dir.Write("MAP/broken.png", broken);
    ui.pickAnswers.push_back(dir / "MAP/broken.png");
    const size_t boxes = ui.boxes.size();
    ASSERT_TRUE(frame->RouteUpdate(ID_ME_LOAD_PICTURE).m_enabled);
    frame->RouteCommand(ID_ME_LOAD_PICTURE);
    ASSERT_EQ(ui.boxes.size(), boxes + 1);
    EXPECT_NE(std::string(ui.boxes.back().text.GetString()).find("Could not load the picture"),
              std::string::npos);
    EXPECT_EQ(v->Data().picture.GetWidth(), 330);
    EXPECT_EQ(m.GetPictureName(), CString("edpic"));

    // A picture whose name does not fit the map's 19 characters is refused before any question.
    std::vector<uint8_t> rgb(420 * 300 * 3, 90);
    const auto png = tktest::MakePngRgb(420, 300, rgb);
    dir.Write("MAP/Second_picture_with_a_long_name.png", std::string(png.begin(), png.end()));
    ui.pickAnswers.push_back(dir / "MAP/Second_picture_with_a_long_name.png");
    frame->RouteCommand(ID_ME_LOAD_PICTURE);
    EXPECT_EQ(v->Data().picture.GetWidth(), 330);
    EXPECT_EQ(m.GetPictureName(), CString("edpic"));
    // Another picture for the same map (No): cells and names stay.
    dir.Write("MAP/Second_picture.png", std::string(png.begin(), png.end()));
    ui.pickAnswers.push_back(dir / "MAP/Second_picture.png");
    ui.boxAnswers.push_back(IDNO);
    frame->RouteCommand(ID_ME_LOAD_PICTURE);
    EXPECT_EQ(v->Data().picture.GetWidth(), 420);
    EXPECT_EQ(m.GetPictureName(), CString("Second_picture"));
    EXPECT_EQ(m.GetCellRC(2, 3).terrain, 5);
    EXPECT_EQ(m.GetNameCount(), 2);
    EXPECT_EQ(m.m_Modified, 1);

    // Converted to tiles, the shape tools work.
    ASSERT_TRUE(frame->RouteUpdate(ID_ME_CONVERT_TILED).m_enabled);
    frame->RouteCommand(ID_ME_CONVERT_TILED);
    EXPECT_TRUE(m.HasNoPicture());
    EXPECT_FALSE(frame->RouteUpdate(ID_ME_CONVERT_TILED).m_enabled);
    EXPECT_EQ(v->Data().tiled, 1);

    // Paste tiled.mapx (8 x 6) at the selected hex, column 5: it needs 12 columns.
    wxPoint p = Centre(0, 5);
    v->OnLButtonDown(p.x, p.y, FALSE, FALSE);
    v->OnLButtonUp();
    ASSERT_EQ(v->Data().curCol, 5);
    PasteUser paste;
    paste.Register();
    ui.pickAnswers.push_back(dir / "tiled.mapx");
    frame->RouteCommand(ID_ME_PASTE);
    paste.Unregister();
    ASSERT_EQ(paste.shown, 1);
    EXPECT_EQ(paste.copyFrom, "Will copy from (1,0) not (0,0)");
    EXPECT_EQ(m.m_Cols, 12);
    EXPECT_EQ(m.m_Rows, 6);
    EXPECT_STREQ(ui.boxes.back().text.GetString(), "Done ... tiled.mapx pasted sucesfully");

    // Grow at the top-left from column 4, row 2: 4 columns and 2 rows after the question.
    p = Centre(2, 4);
    v->OnLButtonDown(p.x, p.y, FALSE, FALSE);
    v->OnLButtonUp();
    ui.boxAnswers.push_back(IDYES);
    const size_t asked = ui.boxes.size();
    frame->RouteCommand(ID_ME_GROW_TOP_LEFT);
    ASSERT_GT(ui.boxes.size(), asked);
    EXPECT_NE(std::string(ui.boxes[asked].text.GetString()).find("Map will add 4 Cols and 2 Rows"),
              std::string::npos);
    EXPECT_EQ(m.m_Cols, 16);
    EXPECT_EQ(m.m_Rows, 8);
    EXPECT_EQ(m.GetCellRC(2 + 2, 3 + 4).terrain, 5) << "the old cells moved down-right";

    // Alt+M: an overlay drawn over the tiles.
    const auto red = tktest::MakePngMarked(800, 500, 0xFF0000, 0x000000, 3, 3, 0xFF0000);
    dir.Write("MAP/over.png", std::string(red.begin(), red.end()));
    ui.pickAnswers.push_back(dir / "MAP/over.png");
    ASSERT_TRUE(frame->RouteUpdate(ID_ME_TOGGLE_OVERLAY).m_enabled);
    frame->RouteCommand(ID_ME_TOGGLE_OVERLAY);
    EXPECT_STREQ(m.m_OverlayName, "over");
    ASSERT_TRUE(v->ComposeMapArea());
    const wxImage shown = v->Composed().ConvertToImage();
    const wxPoint c = Centre(1, 1);
    EXPECT_EQ(shown.GetRed(c.x, c.y), 255);
    EXPECT_EQ(shown.GetGreen(c.x, c.y), 0);

    // The tiled image saved under a name of the map's.
    ui.pickAnswers.push_back(dir / "MAP/edited_tiled.png");
    ASSERT_TRUE(frame->RouteUpdate(ID_ME_SAVE_IMAGE).m_enabled);
    frame->RouteCommand(ID_ME_SAVE_IMAGE);
    EXPECT_EQ(ui.filePicks.back().title, CString("Select file to save image"));
    wxImage saved;
    ASSERT_TRUE(saved.LoadFile(plat::ToWx(dir / "MAP/edited_tiled.png")));
    EXPECT_EQ(saved.GetWidth(), (16 - 1) * 45 + 15);
    EXPECT_EQ(saved.GetHeight(), 8 * 50);
}

namespace {

// Answers the append dialog with OK once it has read its second map.
class AppendUser : public wxModalDialogHook {
public:
    int shown = 0;
    wxString merged;
    int Enter(wxDialog* d) override
    {
        auto* dlg = dynamic_cast<CDlgAppendMapx*>(d);
        if (!dlg)
            return wxID_CANCEL;
        ++shown;
        merged = d->FindWindow(2906)->GetLabel();
        return dlg->HasSecondMap() ? IDOK : IDCANCEL;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

TEST_F(MapEditorView, AppendingASecondMapThenANewMapFromAPictureAsksToSaveFirst)
{
    Open("tiled.mapx");
    CMapEditForm* v = View();
    CGameMap& m = theEditorMap;
    ASSERT_EQ(m.m_Cols, 8);

    // At the right of 8 columns (last column 7, odd) the second map keeps its column 0.
    AppendUser append;
    append.Register();
    ui.pickAnswers.push_back(dir / "tiled.mapx");
    ASSERT_TRUE(frame->RouteUpdate(ID_ME_APPEND).m_enabled);
    frame->RouteCommand(ID_ME_APPEND);
    append.Unregister();
    ASSERT_EQ(append.shown, 1);
    EXPECT_EQ(append.merged, "16");
    EXPECT_EQ(m.m_Cols, 16);
    EXPECT_EQ(m.m_Rows, 6);
    EXPECT_EQ(m.m_Modified, 1);
    EXPECT_STREQ(ui.boxes.back().text.GetString(), "Done ... tiled.mapx appended sucesfully");

    // A new map from a picture on the modified map: the save question comes first, and
    // Cancel there leaves the map as it is.
    ui.pickAnswers.push_back(dir / "MAP/edpic.png");
    ui.boxAnswers.push_back(IDYES);
    ui.boxAnswers.push_back(IDCANCEL);
    frame->RouteCommand(ID_ME_LOAD_PICTURE);
    EXPECT_NE(std::string(ui.boxes.back().text.GetString()).find("IS modified"), std::string::npos)
        << ui.boxes.back().text.GetString();
    EXPECT_EQ(m.m_Cols, 16);
    EXPECT_TRUE(m.HasNoPicture());
    // Not saved: the map starts anew from the picture, named after it.
    ui.pickAnswers.push_back(dir / "MAP/edpic.png");
    ui.boxAnswers.push_back(IDYES);
    ui.boxAnswers.push_back(IDNO);
    frame->RouteCommand(ID_ME_LOAD_PICTURE);
    EXPECT_EQ(m.GetPictureName(), CString("edpic"));
    EXPECT_EQ(m.m_Cols, 8) << "the size comes from the picture";
    EXPECT_EQ(m.m_Rows, 6);
    EXPECT_EQ(v->Data().picture.GetWidth(), 330);
    EXPECT_EQ(m.m_MapDefined, 1);
}

namespace {

// Changes every Hill hex of the map into Forest in "Map Globals" (unless told to change
// nothing) and closes it (with Cancel unless told otherwise).
class GlobalMapUser : public wxModalDialogHook {
public:
    int shown = 0;
    bool change = true;
    int answer = wxID_CANCEL;
    int Enter(wxDialog* d) override
    {
        auto* dlg = dynamic_cast<CGlobalMap*>(d);
        if (!dlg)
            return wxID_CANCEL;
        ++shown;
        if (change) {
            dynamic_cast<wxChoice*>(dlg->FindWindow(CGlobalMap::IDC_FROM))->SetSelection(5 + 1);
            dynamic_cast<wxChoice*>(dlg->FindWindow(CGlobalMap::IDC_TO))->SetSelection(3 + 1);
            dlg->OnControl(CGlobalMap::IDC_CHANGE_TERRAIN);
        }
        return answer;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

TEST_F(MapEditorView, MapGlobalsOnTheEditedMapMarkItModified)
{
    Open("tiled.mapx");
    CGameMap& m = theEditorMap;
    ASSERT_EQ(m.GetCellRC(2, 3).terrain, 5);
    ASSERT_EQ(m.m_Modified, 0);
    GlobalMapUser user;
    user.Register();
    ASSERT_TRUE(frame->RouteUpdate(ID_ME_GLOBAL_MAP).m_enabled);
    frame->RouteCommand(ID_ME_GLOBAL_MAP);
    user.Unregister();
    ASSERT_EQ(user.shown, 1);
    EXPECT_EQ(m.GetCellRC(2, 3).terrain, 3);
    EXPECT_EQ(m.m_Modified, 1);
}

TEST_F(MapEditorView, MapWideCommandsPaintAgainOnlyTheTilesOfTheHexesTheyChanged)
{
    Open("tiled.mapx");
    CMapEditForm* v = View();
    CMapEditData& d = v->Data();
    CGameMap& m = theEditorMap;
    // The synthetic sheets in the program's tile set, random variants on: a whole painting
    // draws other variants than the one before, a painting of the changed hexes does not
    // reach the hexes three columns away from them.
    struct SheetsUnloaded {
        ~SheetsUnloaded()
        {
            theTileSet.m_rendered.Destroy();
            theTileSet.Reset(0);
            theTileSet.m_loaded = 0;
        }
    } unload;
    tktest::tiles::LoadV2Sheets(theTileSet);
    theTileSet.m_neighborFactor = 0;
    d.tilesChanged = 1;
    ASSERT_TRUE(v->ComposeMapArea());
    ASSERT_EQ(d.tilesChanged, 0);

    auto globals = [&](bool change, int answer) {
        GlobalMapUser user;
        user.change = change;
        user.answer = answer;
        user.Register();
        frame->RouteCommand(ID_ME_GLOBAL_MAP);
        user.Unregister();
        ASSERT_EQ(user.shown, 1);
    };
    const struct {
        const char* what;
        std::function<void()> run;
        int changedCol; // the column of the changed hexes; -1: none changed
    } cases[] = {
        {"Map Globals closed with OK and no change", [&] { globals(false, IDOK); }, -1},
        {"Map Globals turning the Hill into Forest",
         [&] {
             globals(true, wxID_CANCEL);
             EXPECT_EQ(m.GetCellRC(2, 3).terrain, 3);
             EXPECT_EQ(m.m_Modified, 1);
         },
         3},
        {"Remove roads",
         [&] {
             ui.boxAnswers.push_back(IDNO); // every road, not only the marks
             Menu(2041, ID_ME_REMOVE_ROADS);
             EXPECT_EQ(m.GetCellRC(3, 3).roadSides, 0);
             ASSERT_FALSE(ui.boxes.empty());
             EXPECT_STREQ(ui.boxes.back().text.GetString(), "Done!, removed roads from 1 hexes ... ");
         },
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> before(d.picture.GetBits(), d.picture.GetBits() + d.picture.GetImageSize());
        c.run();
        EXPECT_EQ(d.tilesChanged, 0) << "the whole map is painted again";
        ASSERT_TRUE(v->ComposeMapArea());
        Pump();
        int moved = 0;
        for (int r = 0; r < m.m_Rows; ++r)
            for (int col = 0; col < m.m_Cols; ++col) {
                if (c.changedCol >= 0 && std::abs(col - c.changedCol) < 3)
                    continue;
                CPos at;
                CHexMap::HexToPosWithSteps(at, r, col, 45, 50);
                for (int y = std::max(0, at.y); y < std::min(d.picture.GetHeight(), at.y + 50); ++y)
                    for (int x = std::max(0, at.x); x < std::min(d.picture.GetWidth(), at.x + 60); ++x) {
                        const int64_t o = d.picture.PixelOffset(x, y);
                        moved += std::memcmp(before.data() + o, d.picture.PixelAddress(x, y), 3) != 0;
                    }
            }
        EXPECT_EQ(moved, 0) << "pixels changed in hexes the command left alone";
    }
}

TEST_F(MapEditorView, ShapeCommandsKeepTheSecondMapsNamesAndLeaveNoSelectionOnOldCells)
{
    {
        auto named = std::make_unique<CGameMap>();
        named->m_Rows = 6;
        named->m_Cols = 8;
        named->SetTiledMarker();
        named->GetCellRC(2, 3).terrain = 5;
        named->GetCellRC(2, 3).nameIndex = named->AddName("Mont Blanc");
        ASSERT_TRUE(named->SaveMapx(dir / "named.mapx"));
    }
    const struct {
        const char* what;
        const char* file; // the map edited
        UINT command;
        int row, col;         // the hex selected first
        int nameRow, nameCol; // where the second map's "Mont Blanc" lands (-1: none brought)
        int markRow, markCol; // where the edited map's named hex with its trigger lands
        int lastCol, lastRow; // the size dialog's answer (resize only)
        int cols, rows;       // the size afterwards
    } cases[] = {
        {"append at the right", "tiled.mapx", ID_ME_APPEND, 3, 3, 2, 3 + 8, 2, 3, 0, 0, 16, 6},
        {"paste at column 5", "tiled.mapx", ID_ME_PASTE, 0, 5, 2, 3 + 4, 2, 3, 0, 0, 12, 6},
        {"grow at the top-left", "tiled.mapx", ID_ME_GROW_TOP_LEFT, 2, 3, -1, -1, 4, 5, 0, 0, 10, 8},
        {"resize smaller", "tiled.mapx", ID_ME_RESIZE, 5, 7, -1, -1, 2, 3, 4, 3, 5, 4},
        {"resize larger", "tiled.mapx", ID_ME_RESIZE, 5, 7, -1, -1, 2, 3, 11, 9, 12, 10},
        {"convert to tiled", "pictured.mapx", ID_ME_CONVERT_TILED, 5, 7, -1, -1, 2, 3, 0, 0, 8, 6},
    };
    // The size dialog, as the program installs it.
    const MapSizeAskFn ask = InstallMapSizeAsk(AskMapSizeByDialog);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.file);
        CMapEditForm* v = View();
        CGameMap& m = theEditorMap;
        // A named hex with a trigger: both go where the cell goes.
        SHex& mark = m.GetCellRC(2, 3);
        mark.nameIndex = m.AddName("Lyon");
        mark.trigType = 3;
        mark.trigParam = 9;
        // A road on the selected hex: its boxes must not write onto the cell that takes its place.
        m.GetCellRC(c.row, c.col).roadSides = 0x11;
        const wxPoint p = Centre(c.row, c.col);
        v->OnLButtonDown(p.x, p.y, FALSE, FALSE);
        v->OnLButtonUp();
        ASSERT_EQ(v->Data().SelectionCount(), 1);
        ASSERT_EQ(v->Data().roadValue, 0x11);

        AppendUser append;
        PasteUser paste;
        MapSizeUser size;
        size.lastCol = c.lastCol;
        size.lastRow = c.lastRow;
        // One hook at a time: each cancels the other's dialog.
        if (c.command == ID_ME_APPEND)
            append.Register();
        if (c.command == ID_ME_PASTE)
            paste.Register();
        if (c.command == ID_ME_RESIZE)
            size.Register();
        ui.pickAnswers.push_back(dir / "named.mapx");
        ui.boxAnswers.push_back(IDYES);
        ASSERT_TRUE(frame->RouteUpdate(c.command).m_enabled);
        frame->RouteCommand(c.command);
        Pump();
        if (c.command == ID_ME_APPEND)
            append.Unregister();
        if (c.command == ID_ME_PASTE)
            paste.Unregister();
        if (c.command == ID_ME_RESIZE)
            size.Unregister();
        ASSERT_EQ(m.m_Cols, c.cols);
        ASSERT_EQ(m.m_Rows, c.rows);
        EXPECT_EQ(m.m_Modified, 1);

        if (c.nameRow >= 0) {
            EXPECT_STREQ(m.GetName(m.GetCellRC(c.nameRow, c.nameCol).nameIndex).GetString(), "Mont Blanc");
            auto* names = dynamic_cast<wxControlWithItems*>(v->FindWindow(1125)); // the name combo
            ASSERT_NE(names, nullptr);
            const int index = m.GetCellRC(c.nameRow, c.nameCol).nameIndex;
            EXPECT_NE(names->FindString(wxString::Format("[%d]  Mont Blanc", index)), wxNOT_FOUND);
        }
        const SHex& moved = m.GetCellRC(c.markRow, c.markCol);
        EXPECT_STREQ(m.GetName(moved.nameIndex).GetString(), "Lyon");
        EXPECT_EQ(moved.trigType, 3);
        EXPECT_EQ(moved.trigParam, 9);
        // Nothing selected is left on the old coordinates, and the panel shows the current hex.
        EXPECT_EQ(v->Data().SelectionCount(), 0);
        EXPECT_LT(v->Data().curRow, m.m_Rows);
        EXPECT_LT(v->Data().curCol, m.m_Cols);
        const SHex& cur = m.GetCellRC(v->Data().curRow, v->Data().curCol);
        EXPECT_EQ(v->Data().roadValue, cur.roadSides);
        const SHex before = cur;
        v->Data().OnRoadBoxes(0x13);
        v->Data().OnTerrainCombo(6);
        EXPECT_EQ(std::memcmp(&before, &cur, sizeof(SHex)), 0) << "no hex is selected to take an edit";
        ui.boxAnswers.clear();
        ui.boxAnswers.push_back(IDNO); // the next open: do not save the changed map
    }
    InstallMapSizeAsk(ask);
}

TEST_F(MapEditorView, UnloadingTheGamesMapGivesTheOwnMapItsOwnPictureBack)
{
    // The scenario's picture differs from the own map's (edpic.png, red 40): red 200.
    std::vector<uint8_t> rgb(330 * 300 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgb[i] = 200;
    const auto png = tktest::MakePngRgb(330, 300, rgb);
    dir.Write("MAP/scnpic.png", std::string(png.begin(), png.end()));
    const CString scn = ScenarioFile("pictured.xscn");
    ASSERT_TRUE(tktest::WritePicturedScenario(scn, "scnpic"));

    Open("pictured.mapx");
    CMapEditForm* v = View();
    ASSERT_TRUE(v->Data().picture.GetBits());
    ASSERT_TRUE(v->Data().picture.m_fileName.Right(9) == "edpic.png") << v->Data().picture.m_fileName.GetString();
    ASSERT_TRUE(doc->OpenFile(scn)) << (ui.boxes.empty() ? "" : ui.boxes.back().text.GetString());
    Pump();
    frame->SwitchView(5);
    Pump();
    ASSERT_EQ(frame->SendMessage(WM_TK_ENTER_MAP_EDITOR), 1);
    Pump();
    ASSERT_EQ(theViewKind, 7);
    ASSERT_TRUE(v->Data().IsGameMap());
    ASSERT_TRUE(v->Data().picture.m_fileName.Right(10) == "scnpic.png") << v->Data().picture.m_fileName.GetString();

    Menu(2035, ID_ME_UNLOAD);
    Pump();
    EXPECT_EQ(theViewMap, &theEditorMap);
    if (theViewKind != 7) {
        frame->SwitchView(7);
        Pump();
    }
    EXPECT_TRUE(v->Data().picture.m_fileName.Right(9) == "edpic.png") << v->Data().picture.m_fileName.GetString();
    const BYTE* bits = v->Data().picture.GetBits();
    ASSERT_NE(bits, nullptr);
    EXPECT_NE(bits[0] == 200 || bits[2] == 200, true) << "the game's red 200 is not the own map's picture";
    theFileEQP.FreeEqps();
}

TEST_F(MapEditorView, SaveImageOfAnAssembledPictureClearsItsMark)
{
    Open("pictured.mapx");
    CMapEditForm* v = View();
    CGameMap& m = theEditorMap;
    ASSERT_EQ(v->Data().tiled, 0);
    ASSERT_TRUE(v->Data().picture.GetBits());
    v->Data().picture.m_assembled = 1;
    m.m_Picture.assembled = 1;
    // Cancelled: still unsaved.
    ASSERT_TRUE(frame->RouteUpdate(ID_ME_SAVE_IMAGE).m_enabled);
    frame->RouteCommand(ID_ME_SAVE_IMAGE);
    EXPECT_EQ(m.m_Picture.assembled, 1);
    ui.pickAnswers.push_back(dir / "MAP/assembled.png");
    frame->RouteCommand(ID_ME_SAVE_IMAGE);
    EXPECT_TRUE(plat::FileExists(dir / "MAP/assembled.png"));
    EXPECT_EQ(m.m_Picture.assembled, 0);
    EXPECT_EQ(v->Data().picture.m_assembled, 0);
}

TEST_F(MapEditorView, ABadFileGivenToAnyMapLoadOrImportLeavesTheMapAsItWasWithAMessage)
{
    dir.Write("broken.mapx", "HV-XMap 0010 but nothing a map holds");
    dir.Write("broken.map", std::string(300, '\x07')); // not the size of an old game's map
    dir.Write("nonames.txt", "no name line here\n");
    const struct {
        const char* what;
        UINT command; // 0: the document's File Open
        const char* file;
    } cases[] = {
        {"Load MAPX file, a .mapx", ID_ME_LOAD_MAP, "broken.mapx"},
        {"Load MAPX file, an old game's .map", ID_ME_LOAD_MAP, "broken.map"},
        {"File Open of a .mapx", 0, "broken.mapx"},
        {"Import Names to Map", ID_ME_IMPORT_NAMES, "nonames.txt"},
        {"Append a second MAPX", ID_ME_APPEND, "broken.mapx"},
        {"Paste a second MAPX", ID_ME_PASTE, "broken.mapx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Append and paste work on tiled maps; the others on the map with a picture and names.
        const bool tiled = c.command == ID_ME_APPEND || c.command == ID_ME_PASTE;
        Open(tiled ? "tiled.mapx" : "pictured.mapx");
        CGameMap& m = theEditorMap;
        if (tiled)
            m.GetCellRC(2, 3).nameIndex = m.AddName("Lyon");
        m.m_Modified = 0;
        const std::vector<SHex> cells(m.m_Grid.begin(), m.m_Grid.end());
        const int names = m.GetNameListSize();
        const CString name1 = m.GetName(1);
        const CString path = m.m_FilePath;
        const int rows = m.m_Rows, cols = m.m_Cols;

        AppendUser append;
        PasteUser paste;
        if (c.command == ID_ME_APPEND)
            append.Register();
        if (c.command == ID_ME_PASTE)
            paste.Register();
        const size_t boxes = ui.boxes.size();
        if (c.command == 0) {
            EXPECT_FALSE(doc->OpenFile(dir / c.file));
        } else {
            ui.pickAnswers.push_back(dir / c.file);
            ASSERT_TRUE(frame->RouteUpdate(c.command).m_enabled);
            frame->RouteCommand(c.command);
        }
        Pump();
        if (c.command == ID_ME_APPEND)
            append.Unregister();
        if (c.command == ID_ME_PASTE)
            paste.Unregister();

        EXPECT_GT(ui.boxes.size(), boxes) << "a message says why";
        EXPECT_EQ(std::memcmp(cells.data(), m.m_Grid.data(), cells.size() * sizeof(SHex)), 0) << "the cells";
        EXPECT_EQ(m.GetNameListSize(), names);
        EXPECT_EQ(m.GetName(1), name1);
        EXPECT_EQ(m.m_Modified, 0);
        EXPECT_EQ(m.m_FilePath, path);
        EXPECT_EQ(m.m_Rows, rows);
        EXPECT_EQ(m.m_Cols, cols);
        ui.pickAnswers.clear();
        ui.boxAnswers.clear();
    }
}

// A new map made from a picture starts with no names: no hex keeps an index into the name list
// of the map it replaced, so a name given to one hex of the new map names that hex alone.
TEST_F(MapEditorView, ANewMapFromAPictureKeepsNoHexNamesOfTheMapItReplaced)
{
    Open("pictured.mapx");
    CMapEditForm* v = View();
    CGameMap& m = theEditorMap;
    ASSERT_EQ(m.GetCellRC(2, 3).nameIndex, 1);
    ui.pickAnswers.push_back(dir / "MAP/edpic.png");
    ui.boxAnswers.push_back(IDYES); // a new map with the picture picked
    frame->RouteCommand(ID_ME_LOAD_PICTURE);
    Pump();
    ASSERT_EQ(m.m_MapDefined, 1);
    ASSERT_LE(m.GetNameCount(), 1) << "the new map has names of the old one";
    EXPECT_EQ(m.GetCellRC(2, 3).nameIndex, 0) << "a hex of the new map names an entry of the old list";

    const wxPoint p = Centre(1, 1);
    v->OnLButtonDown(p.x, p.y, FALSE, FALSE);
    v->OnLButtonUp();
    ui.promptAnswers.push_back("Verdun");
    ASSERT_TRUE(frame->RouteCommand(ID_ME_ADD_NAME));
    EXPECT_EQ(m.GetCellRC(1, 1).nameIndex, 1);
    EXPECT_EQ(m.GetCellRC(2, 3).nameIndex, 0) << "the old Mont Blanc hex is called Verdun now";
}

// "Create map with no picture (tiled-map)" makes a new map: the map it replaces (answered No to
// "save your map data now ?") keeps its file. The new map was never written, so its first save
// asks for a name; it never goes silently over the file the old map was read from.
TEST_F(MapEditorView, ANewTiledMapIsNeverSavedOverTheFileOfTheMapItReplaced)
{
    Open("pictured.mapx");
    std::vector<uint8_t> before;
    ASSERT_TRUE(plat::ReadWholeFile(dir / "pictured.mapx", before));
    MapSizeUser user;
    user.lastCol = 9;
    user.lastRow = 7;
    user.Register();
    ui.boxAnswers.push_back(IDNO); // the old map is not to be saved
    Menu(2035, ID_ME_CREATE_TILED);
    user.Unregister();
    ASSERT_EQ(user.shown, 1);
    CGameMap& m = theEditorMap;
    ASSERT_EQ(m.m_Cols, 10);
    ASSERT_EQ(m.m_Modified, 1);

    // Ctrl+S, the name question cancelled.
    const size_t picks = ui.filePicks.size();
    ui.pickAnswers.push_back(CString());
    frame->RouteCommand(ID_FILE_SAVE);
    Pump();
    ui.pickAnswers.clear();
    EXPECT_GT(ui.filePicks.size(), picks) << "the new map's first save asked for no name";
    std::vector<uint8_t> after;
    ASSERT_TRUE(plat::ReadWholeFile(dir / "pictured.mapx", after));
    EXPECT_TRUE(after == before) << "the new empty map replaced pictured.mapx";
}

// The paste position is where the second map's first hex lands: a row or column outside the
// grid (0..109, 0..120) is refused in its field, with the range, before OK ends the dialog.
// Taken as it is, the paste does nothing and says nothing after the dialog closed.
TEST_F(MapEditorView, APastePositionOutsideTheGridIsRefusedAtOK)
{
    auto leave = [](wxWindow* w) {
        wxFocusEvent e(wxEVT_KILL_FOCUS, w->GetId());
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    };
    const struct {
        int field; // 2902 row, 2903 column
        const char* text;
    } kCases[] = {{2902, "110"}, {2902, "200"}, {2902, "-1"}, {2903, "121"}, {2903, "-3"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.field << " = " << c.text);
        auto* dlg = new CDlgPasteMapx(frame);
        ASSERT_TRUE(dlg->CreateModeless(frame));
        Pump();
        auto* edit = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(c.field));
        ASSERT_NE(edit, nullptr);
        edit->SetValue(c.text);
        leave(edit);
        ui.boxes.clear();
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dlg->FindWindow(wxID_OK));
        dlg->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
        Pump();
        EXPECT_TRUE(dlg->IsShown()) << "OK took a position outside the grid";
        EXPECT_EQ(ui.boxes.size(), 1u);
        dlg->DestroyWindow();
        Pump();
    }
}

// The second-map picker offers old-game .map files beside .mapx. The file picked is the file
// read: a picked "second.map" must not bring in a "second.mapx" found in another folder.
TEST_F(MapEditorView, TheSecondMapAppendedIsTheFilePicked)
{
    Open("tiled.mapx");
    CGameMap& m = theEditorMap;
    ASSERT_EQ(m.m_Cols, 8);
    std::vector<uint8_t> other;
    ASSERT_TRUE(plat::ReadWholeFile(dir / "tiled.mapx", other));
    dir.Write("SCENARIO/second.mapx", std::string(other.begin(), other.end()));
    dir.Write("elsewhere/second.map", std::string(300, '\x07')); // no map a reader takes
    plat::ForgetFolderListings();

    AppendUser append;
    append.Register();
    ui.pickAnswers.push_back(dir / "elsewhere/second.map");
    const size_t boxes = ui.boxes.size();
    frame->RouteCommand(ID_ME_APPEND);
    Pump();
    append.Unregister();
    ui.pickAnswers.clear();
    EXPECT_EQ(m.m_Cols, 8) << "SCENARIO/second.mapx was appended for the picked elsewhere/second.map";
    EXPECT_GT(ui.boxes.size(), boxes) << "the picked file was not taken, without a word";
    if (ui.boxes.size() > boxes) {
        EXPECT_EQ(std::string(ui.boxes.back().text.GetString()).find("appended sucesfully"), std::string::npos)
            << ui.boxes.back().text.GetString();
    }
}

// "Create map with no picture" and the template ask before they clear the scenario's map under
// its deployed units. A new map from a picture (Yes to "create a new mapx") clears the same
// hexes on the game's map: it asks the same, and No leaves the hexes as they were.
TEST_F(MapEditorView, ANewMapFromAPictureOnTheGamesMapAsksAboutItsUnitsFirst)
{
    FileGAM& g = theGame;
    const CString scn = ScenarioFile("units.xscn");
    ASSERT_TRUE(tktest::WritePicturedScenario(scn, "edpic")); // unit 1 deployed at (1,1)
    ASSERT_TRUE(doc->OpenFile(scn));
    Pump();
    frame->SwitchView(5);
    Pump();
    ASSERT_EQ(frame->SendMessage(WM_TK_ENTER_MAP_EDITOR), 1);
    Pump();
    ASSERT_TRUE(View()->Data().IsGameMap());
    g.GetCellRC(1, 1).terrain = 5;
    g.GetCellRC(1, 1).roadSides = 0x11;

    const size_t boxes = ui.boxes.size();
    ui.pickAnswers.push_back(dir / "MAP/edpic.png");
    ui.boxAnswers.push_back(IDYES); // a new map from the picture
    ui.boxAnswers.push_back(IDNO);  // not over the units
    ASSERT_TRUE(frame->RouteUpdate(ID_ME_LOAD_PICTURE).m_enabled);
    frame->RouteCommand(ID_ME_LOAD_PICTURE);
    Pump();
    ui.boxAnswers.clear();
    ui.pickAnswers.clear();
    bool askedAboutUnits = false;
    for (size_t i = boxes; i < ui.boxes.size(); ++i)
        askedAboutUnits |= std::string(ui.boxes[i].text.GetString()).find("deployed") != std::string::npos;
    EXPECT_TRUE(askedAboutUnits) << "the scenario's map was cleared under its units without a word";
    EXPECT_EQ(g.GetCellRC(1, 1).terrain, 5) << "the hex under unit 1 lost its terrain";
    EXPECT_EQ(g.GetCellRC(1, 1).roadSides, 0x11);
    theFileEQP.FreeEqps();
}

// The other commands that make a new map on the scenario's map ask the same before they clear
// it: a picture from a tile set (Yes to "create a new MAPX") and the imports from the older
// games. No leaves the hexes under the units as they were.
TEST_F(MapEditorView, EveryNewMapOnTheGamesMapAsksAboutItsUnitsFirst)
{
    FileGAM& g = theGame;
    {
        CDibPic tiles;
        ASSERT_TRUE(tiles.Create(90, 100, 8, TRUE, 1));
        std::memset(tiles.GetBits(), 3, static_cast<size_t>(tiles.GetImageSize()));
        ASSERT_TRUE(tiles.Save(dir / "MAP/12.shp")); // written as the tile set map1200.shp ...
        plat::ForgetFolderListings();
    }
    CString firstTile;
    for (const char* name : {"MAP/map1200.shp", "MAP/MAP1200.shp"})
        if (plat::FileExists(dir / name))
            firstTile = dir / name;
    ASSERT_FALSE(firstTile.IsEmpty());

    const CString scn = ScenarioFile("units.xscn");
    ASSERT_TRUE(tktest::WritePicturedScenario(scn, "edpic")); // unit 1 deployed at (1,1)
    ASSERT_TRUE(doc->OpenFile(scn));
    Pump();
    frame->SwitchView(5);
    Pump();
    ASSERT_EQ(frame->SendMessage(WM_TK_ENTER_MAP_EDITOR), 1);
    Pump();
    ASSERT_TRUE(View()->Data().IsGameMap());

    const struct {
        UINT command;
        std::vector<int> answers;
    } kCases[] = {
        {ID_ME_LOAD_SHP, {IDYES, IDNO}}, // a new map from the tiles; not over the units
        {ID_ME_IMPORT_PG, {IDNO}},       // not over the units
        {ID_ME_IMPORT_AG, {IDNO}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.command);
        g.GetCellRC(1, 1).terrain = 5;
        g.GetCellRC(1, 1).roadSides = 0x11;
        const size_t boxes = ui.boxes.size();
        if (c.command == ID_ME_LOAD_SHP)
            ui.pickAnswers.push_back(firstTile);
        ui.boxAnswers.assign(c.answers.begin(), c.answers.end());
        ASSERT_TRUE(frame->RouteUpdate(c.command).m_enabled);
        frame->RouteCommand(c.command);
        Pump();
        ui.boxAnswers.clear();
        ui.pickAnswers.clear();
        bool askedAboutUnits = false;
        for (size_t i = boxes; i < ui.boxes.size(); ++i)
            askedAboutUnits |= std::string(ui.boxes[i].text.GetString()).find("deployed") != std::string::npos;
        EXPECT_TRUE(askedAboutUnits) << "the scenario's map would be cleared under its units without a word";
        EXPECT_EQ(g.GetCellRC(1, 1).terrain, 5) << "the hex under unit 1 lost its terrain";
        EXPECT_EQ(g.GetCellRC(1, 1).roadSides, 0x11);
    }
    theFileEQP.FreeEqps();
}

// A right click moves the drawn current position but not the hex the controls show. With one
// hex selected, the new name goes to that hex, as every other single-hex edit does, and never
// to a hex that was right-clicked into the selection and out again.
TEST_F(MapEditorView, ANewNameGoesToTheOneSelectedHexNotTheLastRightClickedOne)
{
    Open("pictured.mapx");
    CMapEditForm* v = View();
    CGameMap& m = theEditorMap;
    wxPoint p = Centre(1, 1);
    v->OnLButtonDown(p.x, p.y, FALSE, FALSE);
    v->OnLButtonUp();
    p = Centre(4, 5);
    v->OnRButtonDown(p.x, p.y, FALSE, FALSE);
    v->OnRButtonDown(p.x, p.y, FALSE, FALSE);
    ASSERT_EQ(v->Data().SelectionCount(), 1);
    ASSERT_TRUE(v->Data().IsSelected(1, 1));
    ui.promptAnswers.push_back("Verdun");
    ASSERT_TRUE(frame->RouteCommand(ID_ME_ADD_NAME));
    ASSERT_EQ(m.GetNameCount(), 3);
    EXPECT_EQ(m.GetCellRC(1, 1).nameIndex, 2) << "the selected hex the controls show";
    EXPECT_EQ(m.GetCellRC(4, 5).nameIndex, 0) << "a hex neither selected nor shown";
}
