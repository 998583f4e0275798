// The map editor's imports in the program's frame: a Panzer General map through the picker,
// a tiled map from a template picture, a tacmap tile sheet; and the frame's map picture viewer
// and batch converter, each driven as a user would through menus, dialogs and pickers.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/FrameServices.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/ui/CApp.h"
#include "app/ui/CButtonEx.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "core/BatchProgress.h"
#include "core/CAppState.h"
#include "data/CGameFileFormats.h"
#include "graphics/CDibPic.h"
#include "map/CTileSpriteImport.h"
#include "mapview/OldMapImport.h"
#include "mapview/ui/CDlgImportMapTemplate.h"
#include "mapview/ui/CMapConvert.h"
#include "mapview/ui/CMapEditForm.h"
#include "mapview/ui/CMapFormView.h"
#include "mapview/ui/CMapPG1.h"
#include "mapview/ui/CMapa.h"
#include "platform/base/FileSys.h"
#include "platform/ui/WxText.h"
#include "scenario/ui/CScenSummaryView.h"
#include "tests/mapview/gui/PicturedScenario.h"
#include "tests/support/IconArchive.h"
#include "tests/support/OldGameMapFixtures.h"
#include "tests/support/TileSpriteFixtures.h"
#include "tests/support/gui/FrameFixture.h"
#include "tests/support/gui/WindowShots.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using tktest::Pump;

void Shot(wxWindow* w, const char* name)
{
    tktest::SaveClientShot(w, name);
}

// Runs a function on the first dialog of type D shown, then ends it with the answer it gives.
template <class D> class DialogUser : public wxModalDialogHook {
public:
    std::function<int(D&)> act;
    int shown = 0;
    int Enter(wxDialog* d) override
    {
        auto* dlg = dynamic_cast<D*>(d);
        if (!dlg)
            return wxID_CANCEL;
        ++shown;
        return act(*dlg);
    }
    void Exit(wxDialog*) override {}
};

// An uncompressed 8-bit (or 4-bit) bottom-up BMP with a grey palette.
std::string Bmp(int w, int h, int bpp, const std::function<int(int, int)>& px)
{
    const int colours = 1 << bpp;
    const size_t stride = (static_cast<size_t>(w) * bpp + 31) / 32 * 4;
    const size_t bitsAt = 54 + 4 * static_cast<size_t>(colours);
    std::string s(bitsAt + stride * h, '\0');
    auto put32 = [&s](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    s[0] = 'B', s[1] = 'M';
    put32(2, static_cast<uint32_t>(s.size()));
    put32(10, static_cast<uint32_t>(bitsAt));
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    s[26] = 1;
    s[28] = static_cast<char>(bpp);
    put32(46, static_cast<uint32_t>(colours));
    for (int i = 0; i < colours; ++i)
        s[54 + 4 * i] = s[55 + 4 * i] = s[56 + 4 * i] = static_cast<char>(i * 255 / (colours - 1));
    for (int y = 0; y < h; ++y) {
        char* row = &s[bitsAt + stride * static_cast<size_t>(h - 1 - y)];
        for (int x = 0; x < w; ++x) {
            const int v = px(x, y);
            if (bpp == 8)
                row[x] = static_cast<char>(v);
            else
                row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? v : v << 4));
        }
    }
    return s;
}

class MapImportCommands : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallLoaders();
        InstallScenarioViews();
        InstallMapSettingsView();
        InstallMapEditorView();
        InstallMapPictureTools();
        theSettings.Options2 |= kOpt2DisableInternet;
        theSettings.RunFlags |= kRunNoTimerScroll;
        theSettings.GameFolder = dir / "game/";
        theSettings.MapFolder = dir / "game/MAP/";
        dir.Write("game/MAP/.keep", "");
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        {
            auto m = std::make_unique<CGameMap>();
            m->m_Rows = 6;
            m->m_Cols = 8;
            m->SetTiledMarker();
            m->GetCellRC(2, 3).terrain = 5;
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
        FrameServices().showMapPicture = nullptr;
        FrameServices().convertMapPictures = nullptr;
        FrameServices().viewMapPictureFile = nullptr;
        plat::ForgetFolderListings();
        FrameTest::TearDown();
    }
    CMapEditForm* View() const { return dynamic_cast<CMapEditForm*>(theMapEdit); }
    void OpenEditor()
    {
        ASSERT_TRUE(doc->OpenFile(dir / "tiled.mapx"));
        Pump();
        ASSERT_EQ(theViewKind, 7);
        ASSERT_NE(View(), nullptr);
    }
    // A command of the main menu's "Map Editor" popup, enabled as the frame shows it.
    void Menu(UINT command)
    {
        ASSERT_TRUE(frame->RouteUpdate(command).m_enabled) << command;
        frame->RouteCommand(command);
        Pump();
    }
    void Put(const char* rel, const std::string& bytes)
    {
        dir.Write(rel, bytes);
        plat::ForgetFolderListings();
    }
    // The older game's data beside the program's: PG/DAT in the game folder's parent, with the
    // maps MAP03.SET (4 x 4) and MAP12.SET (12 x 10, scenario "Sample") and a tile sheet.
    void PutPanzerGeneralData()
    {
        // The picker opens in the folder it last took (an earlier test's, maybe).
        theAppState.WriteProfileString("Settings", "PG1 Folder", (dir / "PG/DAT/").GetString());
        const auto name = [](int r, int c) { return r == 0 && c < 2 ? 23 + c : 0; };
        const auto road = [](int r, int) { return r == 2 ? 0x11 : 0; };
        const auto tile = [](int r, int c) { return (r + c) % 12; };
        Put("PG/DAT/MAP12.SET", tktest::OldMapSetBlock(12, 10, name, road, tile));
        Put("PG/DAT/MAP03.SET", tktest::OldMapSetBlock(4, 4, name, road, tile));
        Put("PG/DAT/MAP12.stm", tktest::OldMapTerrainLayer(12, 10, [](int r, int) { return r == 3 ? 38 : 23; }));
        Put("PG/DAT/MAPNAMES.STR", tktest::OldMapNamesFile(30, {{23, "Berlin"}, {24, "Paris"}}));
        Put("PG/DAT/SCENSTAT.BIN", tktest::OldMapScenStat(11, "Sample", "A sample scenario"));
        const std::vector<uint8_t> shp = tktest::TacmapShpFile(13);
        Put("PG/DAT/tacmap.shp", std::string(shp.begin(), shp.end()));
        tktest::ScriptedUiHost quiet;
        ASSERT_TRUE(ConvertTacmapShp(dir / "PG/DAT/tacmap.shp"));
    }
    // Imports MAP12.SET through the picker, answering Yes to discarding the map shown.
    void ImportMap12()
    {
        DialogUser<CMapPG1> user;
        user.act = [](CMapPG1& dlg) {
            // MAP03.SET is first; the user clicks MAP12.SET.
            auto* list = dynamic_cast<wxListCtrl*>(dlg.FindWindow(1986));
            list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            Pump();
            if (dlg.m_index != 1)
                dlg.SelectSource(1);
            return dlg.Accept() ? IDOK : IDCANCEL;
        };
        user.Register();
        ui.boxAnswers.push_back(IDYES);
        Menu(ID_ME_IMPORT_PG);
        user.Unregister();
        ASSERT_EQ(user.shown, 1);
    }
};

TEST_F(MapImportCommands, PanzerGeneralMapThroughThePicker)
{
    PutPanzerGeneralData();
    OpenEditor();
    ASSERT_TRUE(frame->RouteUpdate(ID_ME_IMPORT_PG).m_enabled);

    DialogUser<CMapPG1> user;
    wxString firstInfo, info, outName;
    int sources = 0;
    user.act = [&](CMapPG1& dlg) {
        auto* list = dynamic_cast<wxListCtrl*>(dlg.FindWindow(1986));
        sources = list ? list->GetItemCount() : 0;
        firstInfo = dlg.FindWindow(1998)->GetLabel();
        Shot(&dlg, "map_import_picker.png");
        // MAP03.SET is first; the user clicks MAP12.SET.
        list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        Pump();
        if (dlg.m_index != 1)
            dlg.SelectSource(1); // as the list's click event does
        info = dlg.FindWindow(1998)->GetLabel();
        outName = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(1973))->GetValue();
        return dlg.Accept() ? IDOK : IDCANCEL;
    };
    user.Register();
    ui.boxAnswers.push_back(IDYES); // discard the map shown
    Menu(ID_ME_IMPORT_PG);
    user.Unregister();
    ASSERT_EQ(user.shown, 1);
    EXPECT_EQ(sources, 2);
    EXPECT_TRUE(firstInfo.StartsWith("Map size is 4,4\n")) << firstInfo;
    EXPECT_EQ(info, "Map size is 12,10\nTACMAP.shp found\nSample\nA sample scenario\n");
    EXPECT_EQ(outName, "PG_Sample.map");

    CGameMap& m = View()->Data().Map();
    EXPECT_EQ(m.m_Cols, 12);
    EXPECT_EQ(m.m_Rows, 10);
    EXPECT_EQ(m.m_MapNumber, 2012);
    EXPECT_NE(m.m_Modified, 0);
    EXPECT_STREQ(m.m_FilePath.GetString(), (theSettings.GameFolder + "MAP/pg_sample.mapx").GetString());
    EXPECT_EQ(View()->Data().picture.GetWidth(), 495);
    EXPECT_EQ(View()->Data().picture.GetHeight(), 475);
    EXPECT_EQ(View()->Data().tiled, 0) << "drawn from the stamped picture, not from tiles";
    EXPECT_EQ(m.GetCellRC(3, 5).terrain, 7);
    EXPECT_EQ(m.GetCellRC(2, 5).roadSides, 0x11);
    EXPECT_STREQ(m.GetName(m.GetCellRC(0, 1).nameIndex).GetString(), "Paris");
    EXPECT_STREQ(theAppState.GetProfileString("Settings", "PG1 Folder", "").GetString(),
                 (dir / "PG/DAT/").GetString());
    EXPECT_TRUE(View()->ComposeMapArea());
    Shot(View()->MapWindow(), "map_import_pg.png");

    // A refused source: the map stays as imported, its names and its modified flag too.
    const std::vector<SHex> cells(m.m_Grid.begin(), m.m_Grid.end());
    const int names = m.GetNameListSize();
    const int modified = m.m_Modified;
    Put("PG/DAT/MAP12.SET", std::string(110, '\0')); // the size, but no layers
    DialogUser<CMapPG1> again;
    again.act = [](CMapPG1& dlg) {
        dlg.SelectSource(1);
        dlg.m_data.sourcePath = dlg.m_data.dataFolder + "MAP12.SET";
        return IDOK;
    };
    again.Register();
    ui.boxAnswers.push_back(IDYES);
    ui.boxAnswers.push_back(IDNO); // do not save the imported map
    const size_t boxes = ui.boxes.size();
    Menu(ID_ME_IMPORT_PG);
    again.Unregister();
    ASSERT_GT(ui.boxes.size(), boxes);
    EXPECT_GE(ui.boxes.back().text.Find("Imposible to create map"), 0) << ui.boxes.back().text.GetString();
    EXPECT_EQ(m.m_Cols, 12);
    EXPECT_EQ(m.GetCellRC(3, 5).terrain, 7);
    EXPECT_EQ(std::memcmp(cells.data(), m.m_Grid.data(), cells.size() * sizeof(SHex)), 0);
    EXPECT_EQ(m.GetNameListSize(), names);
    EXPECT_STREQ(m.GetName(m.GetCellRC(0, 1).nameIndex).GetString(), "Paris");
    EXPECT_EQ(m.m_Modified, modified);
}

namespace {

// The colour of every pixel, whatever the picture's depth (8 bits through its palette).
std::vector<uint32_t> Colours(const CDibPic& pic)
{
    std::vector<uint32_t> out;
    for (int y = 0; y < pic.GetHeight(); ++y)
        for (int x = 0; x < pic.GetWidth(); ++x) {
            const BYTE* p = pic.PixelAddress(x, y);
            if (pic.GetBpp() == 8) {
                const RGBQUAD& q = pic.GetPalette()[*p];
                out.push_back(q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue);
            } else {
                out.push_back(p[2] << 16 | p[1] << 8 | p[0]);
            }
        }
    return out;
}

} // namespace

TEST_F(MapImportCommands, AnOlderGameMapImportedSavedAndReopenedShowsTheSamePicture)
{
    PutPanzerGeneralData();
    // A scenario whose map has a picture of its own.
    std::vector<uint8_t> rgb(330 * 300 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgb[i] = 200;
    const auto png = tktest::MakePngRgb(330, 300, rgb);
    Put("game/MAP/scnpic.png", std::string(png.begin(), png.end()));

    OpenEditor();
    ImportMap12();
    CMapEditForm* v = View();
    CGameMap& m = theEditorMap;
    ASSERT_EQ(v->Data().picture.GetWidth(), 495);
    ASSERT_EQ(m.m_Picture.assembled, 1);
    const std::vector<uint32_t> imported = Colours(v->Data().picture);
    ASSERT_TRUE(std::any_of(imported.begin(), imported.end(), [&](uint32_t c) { return c != imported[0]; }))
        << "the tiles stamped something";

    // Into the game's map from the map settings view and back: the assembled picture, which
    // exists nowhere but in the editor, is still the own map's.
    const CString scn = ScenarioFile("pictured.xscn");
    ASSERT_TRUE(tktest::WritePicturedScenario(scn, "scnpic"));
    ui.boxAnswers.push_back(IDNO); // no save of the imported map before the scenario opens
    ASSERT_TRUE(doc->OpenFile(scn));
    Pump();
    frame->SwitchView(5);
    Pump();
    ASSERT_EQ(frame->SendMessage(WM_TK_ENTER_MAP_EDITOR), 1);
    Pump();
    ASSERT_TRUE(v->Data().IsGameMap());
    EXPECT_EQ(v->Data().picture.GetWidth(), 330);
    frame->RouteCommand(ID_ME_UNLOAD);
    Pump();
    ASSERT_EQ(theViewMap, &theEditorMap);
    if (theViewKind != 7) {
        frame->SwitchView(7);
        Pump();
    }
    EXPECT_EQ(m.m_Picture.assembled, 1);
    EXPECT_TRUE(Colours(v->Data().picture) == imported) << "re-entering lost the picture";

    // Saved: an imported map was never written, so its name is asked for first (the proposal
    // taken); then the picture is offered under the map's name and written beside it.
    const CString mapx = m.m_FilePath;
    EXPECT_EQ(m.m_NeverWritten, 1);
    ui.pickAnswers.push_back(mapx);
    ui.pickAnswers.push_back(theSettings.GameFolder + "MAP/pg_sample.png");
    frame->RouteCommand(ID_FILE_SAVE);
    Pump();
    ASSERT_TRUE(plat::FileExists(mapx));
    ASSERT_FALSE(ui.filePicks.empty());
    EXPECT_STREQ(ui.filePicks.back().title.GetString(), "Select map number and type to create map");
    EXPECT_TRUE(plat::FileExists(theSettings.GameFolder + "MAP/pg_sample.png"));
    EXPECT_EQ(m.m_Picture.assembled, 0);
    EXPECT_EQ(m.m_Modified, 0);

    // Reopened after another map: the same picture.
    ASSERT_TRUE(doc->OpenFile(dir / "tiled.mapx"));
    Pump();
    ASSERT_TRUE(doc->OpenFile(mapx));
    Pump();
    ASSERT_EQ(theViewKind, 7);
    ASSERT_NE(v->Data().picture.GetBits(), nullptr);
    EXPECT_EQ(v->Data().tiled, 0);
    EXPECT_TRUE(Colours(v->Data().picture) == imported) << "the reopened map shows another picture";
    theFileEQP.FreeEqps();
}

TEST_F(MapImportCommands, TiledMapFromATemplatePicture)
{
    // Forest ground with a road line on row 4 and a City at (1, 1).
    const auto px = [](int x, int y) { return y == 4 && x >= 2 && x <= 9 ? 0 : (x == 1 && y == 1 ? 14 : 2); };
    Put("templates/sketch.bmp", Bmp(30, 20, 8, px));
    Put("templates/four.bmp", Bmp(30, 20, 4, [](int x, int) { return x % 16; }));
    OpenEditor();
    std::vector<uint8_t> opened;
    ASSERT_TRUE(plat::ReadWholeFile(dir / "tiled.mapx", opened));

    DialogUser<CDlgImportMapTemplate> user;
    wxString label;
    size_t refusals = 0;
    user.act = [&](CDlgImportMapTemplate& dlg) {
        dynamic_cast<wxCheckBox*>(dlg.FindWindow(1664 + 1))->SetValue(true); // no City
        ui.pickAnswers.push_back(dir / "templates/four.bmp");
        const size_t before = ui.boxes.size();
        dlg.OnGetFile();
        refusals = ui.boxes.size() - before;
        ui.pickAnswers.push_back(dir / "templates/sketch.bmp");
        dlg.OnGetFile();
        label = dlg.FindWindow(2953)->GetLabel();
        Shot(&dlg, "map_import_template.png");
        return dlg.Accept() ? IDOK : IDCANCEL;
    };
    user.Register();
    ui.boxAnswers.push_back(IDNO); // no need to save the map shown first
    Menu(ID_ME_TEMPLATE_BITMAP);
    user.Unregister();
    ASSERT_EQ(user.shown, 1);
    EXPECT_EQ(refusals, 1u);
    EXPECT_STREQ(ui.boxes.back().text.GetString(),
                 "Template must have a palette of colors matching HV terrain codes");
    EXPECT_EQ(label, "File: sketch.bmp  (30 x 20)");
    EXPECT_STREQ(theAppState.GetProfileString("Settings", "MapTemplate", "").GetString(),
                 (dir / "templates/sketch.bmp").GetString());

    const CGameMap& m = View()->Data().Map();
    EXPECT_EQ(m.m_Cols, 30);
    EXPECT_EQ(m.m_Rows, 20);
    EXPECT_TRUE(m.HasNoPicture());
    EXPECT_NE(m.m_Modified, 0);
    EXPECT_EQ(View()->Data().tiled, 1);
    EXPECT_EQ(m.GetCellRC(0, 0).terrain, 3);
    EXPECT_EQ(m.GetCellRC(1, 1).terrain, 0) << "City was excluded";
    for (int c = 2; c <= 9; ++c) {
        EXPECT_EQ(m.GetCellRC(4, c).roadSides & 0x40, 0) << c;
        EXPECT_NE(m.GetCellRC(4, c).roadSides & 0xBB, 0) << c;
    }
    EXPECT_TRUE(View()->ComposeMapArea());

    // The template made a new map, never written: Ctrl+S asks for its name (cancelled here)
    // and never goes over tiled.mapx, the file of the map it replaced.
    const size_t picks = ui.filePicks.size();
    ui.pickAnswers.push_back(CString());
    frame->RouteCommand(ID_FILE_SAVE);
    Pump();
    ui.pickAnswers.clear();
    EXPECT_GT(ui.filePicks.size(), picks) << "the new map's first save asked for no name";
    std::vector<uint8_t> after;
    ASSERT_TRUE(plat::ReadWholeFile(dir / "tiled.mapx", after));
    EXPECT_TRUE(after == opened) << "the map from the template replaced tiled.mapx";
}

// A first column or row outside the picture (at or beyond its edge, or negative) names no
// pixel: OK is refused with the range of the picture's pixels, and the map shown keeps its
// cells and size, in both directions.
TEST_F(MapImportCommands, ATemplateRangeOutsideThePictureIsRefusedAndTheMapKept)
{
    Put("templates/small.bmp", Bmp(20, 10, 8, [](int, int) { return 7; }));
    OpenEditor();
    const struct {
        const char *col, *row, *message;
    } kCases[] = {{"25", "0", "Please enter an integer between 0 and 19."},
                  {"20", "0", "Please enter an integer between 0 and 19."},
                  {"0", "10", "Please enter an integer between 0 and 9."},
                  {"-5", "0", "Please enter an integer between 0 and 19."},
                  {"0", "-1", "Please enter an integer between 0 and 9."}};
    for (const auto& c : kCases) {
        DialogUser<CDlgImportMapTemplate> user;
        BOOL accepted = TRUE;
        CString message;
        user.act = [&](CDlgImportMapTemplate& dlg) {
            ui.pickAnswers.push_back(dir / "templates/small.bmp");
            dlg.OnGetFile();
            dynamic_cast<wxTextCtrl*>(dlg.FindWindow(2903))->ChangeValue(c.col);
            dynamic_cast<wxTextCtrl*>(dlg.FindWindow(2902))->ChangeValue(c.row);
            const size_t before = ui.boxes.size();
            accepted = dlg.Accept();
            if (ui.boxes.size() > before)
                message = ui.boxes.back().text;
            return accepted ? IDOK : IDCANCEL;
        };
        user.Register();
        ui.boxAnswers.push_back(IDNO); // no need to save the map shown first
        Menu(ID_ME_TEMPLATE_BITMAP);
        user.Unregister();
        ASSERT_EQ(user.shown, 1) << c.col << "," << c.row;
        EXPECT_FALSE(accepted) << c.col << "," << c.row;
        EXPECT_STREQ(message.GetString(), c.message) << c.col << "," << c.row;
        const CGameMap& m = View()->Data().Map();
        EXPECT_EQ(m.m_Cols, 8) << c.col << "," << c.row;
        EXPECT_EQ(m.m_Rows, 6) << c.col << "," << c.row;
        EXPECT_EQ(m.GetCellRC(2, 3).terrain, 5) << c.col << "," << c.row;
    }
}

TEST_F(MapImportCommands, TacmapTileSheetFromTheMenu)
{
    // Outside the map editor its commands are off.
    for (UINT id :
         {ID_ME_IMPORT_PG, ID_ME_IMPORT_AG, ID_ME_PACGEN_TILES, ID_ME_TACMAP_TILES, ID_ME_TEMPLATE_BITMAP})
        EXPECT_FALSE(frame->RouteUpdate(id).m_enabled) << id;
    OpenEditor();
    const std::vector<uint8_t> shp = tktest::TacmapShpFile(30);
    Put("sprites/TACMAP.shp", std::string(shp.begin(), shp.end()));
    ui.pickAnswers.push_back(dir / "sprites/TACMAP.shp");
    Menu(ID_ME_TACMAP_TILES);
    ASSERT_FALSE(ui.filePicks.empty());
    EXPECT_STREQ(ui.filePicks.back().title.GetString(), "Select PG TACMAP.shp");
    EXPECT_TRUE(plat::FileExists(dir / "sprites/TACMAP.bmp"));
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_GE(ui.boxes.back().text.Find("Created bitmap"), 0);
    // Cancelled picks do nothing.
    const size_t boxes = ui.boxes.size();
    Menu(ID_ME_PACGEN_TILES);
    EXPECT_STREQ(ui.filePicks.back().title.GetString(), "Select PacGen's TIL.pfp");
    EXPECT_EQ(ui.boxes.size(), boxes);
}

TEST_F(MapImportCommands, MapPictureViewerFromTheToolsMenu)
{
    CDibPic pic;
    ASSERT_TRUE(pic.Create(1000, 500, 8, TRUE, 1));
    for (int y = 0; y < 500; ++y)
        std::memset(pic.PixelAddress(0, y), y / 20, 1000);
    ASSERT_TRUE(pic.Save(dir / "game/MAP/12.png"));
    plat::ForgetFolderListings();
    ASSERT_TRUE(frame->RouteUpdate(ID_SHOW_MAP_PICTURE).m_enabled);

    DialogUser<CMapa> user;
    wxString caption;
    SMapaLayout fit, real;
    int xAfter = -1;
    user.act = [&](CMapa& dlg) {
        caption = dlg.GetTitle();
        fit = dlg.Layout_();
        Shot(&dlg, "map_viewer_fit.png");
        dlg.OnZoom();
        real = dlg.Layout_();
        dlg.OnScroll(true, EMapaScroll::PageDown, 0);
        dlg.OnScroll(true, EMapaScroll::LineUp, 0);
        xAfter = dlg.m_xOff;
        dlg.OnScroll(true, EMapaScroll::Bottom, 0);
        dlg.OnScroll(true, EMapaScroll::LineDown, 0);
        EXPECT_EQ(dlg.m_xOff, dlg.Layout_().limitX);
        return IDCANCEL;
    };
    user.Register();
    ui.pickAnswers.push_back(dir / "game/MAP/12.png");
    frame->RouteCommand(ID_SHOW_MAP_PICTURE);
    user.Unregister();
    ASSERT_EQ(user.shown, 1);
    ASSERT_FALSE(ui.filePicks.empty());
    EXPECT_STREQ(ui.filePicks.back().title.GetString(), "Select file to load");
    EXPECT_TRUE(caption.StartsWith(" 12.png  (1000 x 500)")) << caption;
    EXPECT_GT(fit.dstW, 0);
    EXPECT_EQ(fit.dstW * 500 / 1000, fit.dstH);
    EXPECT_GT(real.limitX, 0);
    EXPECT_EQ(xAfter, 20);

    // A picture that cannot be loaded: told, and the viewer is never shown.
    Put("game/MAP/bad.png", "not a picture");
    DialogUser<CMapa> none;
    none.act = [](CMapa&) { return IDCANCEL; };
    none.Register();
    ui.pickAnswers.push_back(dir / "game/MAP/bad.png");
    frame->RouteCommand(ID_SHOW_MAP_PICTURE);
    none.Unregister();
    EXPECT_EQ(none.shown, 0);
    EXPECT_STREQ(ui.boxes.back().text.GetString(),
                 ("Error loading " + (dir / "game/MAP/bad.png")).GetString());

    // The same file given to the viewer to show (the file checker's "View Map"): told the same.
    none.Register();
    const size_t boxes = ui.boxes.size();
    ShowMapPictureFile(dir / "game/MAP/bad.png", 640, 480);
    none.Unregister();
    EXPECT_EQ(none.shown, 0) << "an empty viewer was opened";
    ASSERT_EQ(ui.boxes.size(), boxes + 1);
    EXPECT_STREQ(ui.boxes.back().text.GetString(),
                 ("Error loading " + (dir / "game/MAP/bad.png")).GetString());
}

TEST_F(MapImportCommands, BatchConverterFromTheToolsMenu)
{
    CDibPic pic;
    ASSERT_TRUE(pic.Create(64, 32, 8, TRUE, 1));
    std::memset(pic.GetBits(), 9, static_cast<size_t>(pic.GetImageSize()));
    plat::CreateFolderTree(dir / "pics/in");
    plat::CreateFolderTree(dir / "pics/out");
    ASSERT_TRUE(pic.Save(dir / "pics/in/12.png"));
    ASSERT_TRUE(pic.Save(dir / "pics/in/7.png"));
    Put("pics/in/abc.png", "x");
    theAppState.WriteProfileString("Settings", "ConvertShp", dir / "pics/in/");
    theAppState.WriteProfileString("Settings", "ConvertBmp", dir / "pics/out/");
    theAppState.WriteProfileInt("Settings", "ConvertFromType", 0);
    theAppState.WriteProfileInt("Settings", "ConvertToType", 3);
    theAppState.WriteProfileString("Settings", "ConvertPrefix", "map_");
    ASSERT_TRUE(frame->RouteUpdate(ID_CONVERT_MAP_IMAGES).m_enabled);

    DialogUser<CMapConvert> user;
    int listed = 0, outputs = 0;
    wxString status, previewInfo;
    bool previewShown = false, listsBack = false;
    user.act = [&](CMapConvert& dlg) {
        dlg.m_pauseScale = 0;
        listed = static_cast<int>(dynamic_cast<wxListBox*>(dlg.FindWindow(1932))->GetCount());
        dlg.OnConvertAll();
        status = dlg.FindWindow(1636)->GetLabel();
        outputs = static_cast<int>(dynamic_cast<wxListBox*>(dlg.FindWindow(1934))->GetCount());
        dlg.PreviewItem(1934, 0);
        previewShown = dlg.m_previewOn && dlg.FindWindow(2839)->IsShown() && !dlg.FindWindow(1932)->IsShown();
        previewInfo = dlg.FindWindow(2835)->GetLabel();
        Shot(&dlg, "map_convert_preview.png");
        dlg.ClosePreview();
        listsBack = dlg.FindWindow(1932)->IsShown() && !dlg.FindWindow(2839)->IsShown();
        return IDCANCEL;
    };
    user.Register();
    frame->RouteCommand(ID_CONVERT_MAP_IMAGES);
    user.Unregister();
    ASSERT_EQ(user.shown, 1);
    EXPECT_EQ(listed, 2) << "abc.png carries no map number";
    EXPECT_EQ(status, "2 maps found");
    EXPECT_EQ(outputs, 2);
    EXPECT_TRUE(plat::FileExists(dir / "pics/out/map_12.bmp"));
    EXPECT_TRUE(plat::FileExists(dir / "pics/out/map_7.bmp"));
    EXPECT_FALSE(plat::FileExists(dir / "pics/out/map_0.bmp"));
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(previewInfo.Contains("64 x 32")) << previewInfo;
    EXPECT_TRUE(listsBack);
}

} // namespace

// "Convert All" over a folder is long work: it shows each map in the program's progress window,
// and Cancel ends the whole batch (the maps after it are not converted). Two inputs that would
// make one output ("012.png" and "12.png", both map 12) refuse the batch before the first write.
TEST_F(MapImportCommands, ConvertAllStopsAtCancelAndRefusesTwoInputsOfOneMap)
{
    struct CancelAt final : IBatchProgress {
        int cancelAt = 1;
        std::vector<std::string> seen;
        void Begin(const CString&, int) override {}
        bool Step(int done, const CString& text) override
        {
            seen.emplace_back(text.GetString());
            return done != cancelAt;
        }
        void End() override {}
    } progress;
    CDibPic pic;
    ASSERT_TRUE(pic.Create(64, 32, 8, TRUE, 1));
    std::memset(pic.GetBits(), 9, static_cast<size_t>(pic.GetImageSize()));
    plat::CreateFolderTree(dir / "pics/in");
    plat::CreateFolderTree(dir / "pics/out");
    for (const char* name : {"pics/in/12.png", "pics/in/7.png", "pics/in/9.png"})
        ASSERT_TRUE(pic.Save(dir / name));
    plat::ForgetFolderListings();
    theAppState.WriteProfileString("Settings", "ConvertShp", dir / "pics/in/");
    theAppState.WriteProfileString("Settings", "ConvertBmp", dir / "pics/out/");
    theAppState.WriteProfileInt("Settings", "ConvertFromType", 0);
    theAppState.WriteProfileInt("Settings", "ConvertToType", 3);
    theAppState.WriteProfileString("Settings", "ConvertPrefix", "map_");

    IBatchProgress* const before = InstallBatchProgress(&progress);
    DialogUser<CMapConvert> user;
    wxString status;
    size_t refusals = 0;
    user.act = [&](CMapConvert& dlg) {
        dlg.m_pauseScale = 0;
        dlg.OnConvertAll(); // 12.png, then Cancel at 7.png
        status = dlg.FindWindow(1636)->GetLabel();
        EXPECT_TRUE(pic.Save(dir / "pics/in/012.png"));
        plat::ForgetFolderListings();
        dlg.ScanInput();
        const size_t boxes = ui.boxes.size();
        progress.seen.clear();
        dlg.OnConvertAll();
        refusals = ui.boxes.size() - boxes;
        if (refusals) {
            EXPECT_NE(std::string(ui.boxes.back().text.GetString()).find("012.png and 12.png"), std::string::npos)
                << ui.boxes.back().text.GetString();
        }
        return IDCANCEL;
    };
    user.Register();
    frame->RouteCommand(ID_CONVERT_MAP_IMAGES);
    user.Unregister();
    InstallBatchProgress(before);
    ASSERT_EQ(user.shown, 1);
    EXPECT_TRUE(plat::FileExists(dir / "pics/out/map_12.bmp"));
    EXPECT_FALSE(plat::FileExists(dir / "pics/out/map_7.bmp")) << "converted after Cancel";
    EXPECT_FALSE(plat::FileExists(dir / "pics/out/map_9.bmp")) << "converted after Cancel";
    EXPECT_NE(status, "Done !!!");
    EXPECT_EQ(refusals, 1u);
    EXPECT_TRUE(progress.seen.empty()) << "the refused batch began converting";
}

TEST_F(MapImportCommands, ATemplateStartPastThePictureIsRefusedAndTheMapKept)
{
    Put("templates/sketch.bmp", Bmp(20, 10, 8, [](int, int) { return 2; }));
    OpenEditor();
    const CGameMap& m = View()->Data().Map();
    ASSERT_EQ(m.GetCellRC(2, 3).terrain, 5);

    DialogUser<CDlgImportMapTemplate> user;
    BOOL firstAccepted = TRUE;
    wxString refusal;
    user.act = [&](CDlgImportMapTemplate& dlg) {
        ui.pickAnswers.push_back(dir / "templates/sketch.bmp");
        dlg.OnGetFile();
        dynamic_cast<wxTextCtrl*>(dlg.FindWindow(2903))->SetValue("25"); // first column
        const size_t before = ui.boxes.size();
        firstAccepted = dlg.Accept();
        if (ui.boxes.size() > before)
            refusal = plat::ToWx(ui.boxes.back().text);
        return IDCANCEL;
    };
    user.Register();
    ui.boxAnswers.push_back(IDNO); // no need to save the map shown first
    Menu(ID_ME_TEMPLATE_BITMAP);
    user.Unregister();
    ASSERT_EQ(user.shown, 1);
    EXPECT_FALSE(firstAccepted);
    EXPECT_EQ(refusal, "Please enter an integer between 0 and 19.");
    EXPECT_EQ(m.m_Cols, 8);
    EXPECT_EQ(m.GetCellRC(2, 3).terrain, 5);
}

// The map number the picker proposes (2000 + n) may be typed over. The map keeps it in 16 bits,
// 65535 meaning no number: a typed number outside 0..65534 is refused at OK with the range,
// never taken as another number (70000 as map 4464, 65536 as map 0). The output name (1973)
// names the map's picture, kept in 19 characters: a longer one is refused at OK, never cut.
TEST_F(MapImportCommands, ATypedMapNumberOrNameTheMapCannotHoldIsRefusedAtOK)
{
    PutPanzerGeneralData();
    OpenEditor();
    const struct {
        int field;
        const char* typed;
    } kCases[] = {{2000, "70000"}, {2000, "65536"}, {1973, "A name too long for it.map"}};
    for (const auto& c : kCases) {
        const char* typed = c.typed;
        SCOPED_TRACE(typed);
        DialogUser<CMapPG1> user;
        BOOL accepted = FALSE;
        size_t boxes = 0;
        user.act = [&](CMapPG1& dlg) {
            dynamic_cast<wxTextCtrl*>(dlg.FindWindow(c.field))->SetValue(typed);
            const size_t before = ui.boxes.size();
            accepted = dlg.Accept();
            boxes = ui.boxes.size() - before;
            return accepted ? IDOK : IDCANCEL;
        };
        user.Register();
        ui.boxAnswers.push_back(IDYES); // discard the map shown
        ui.boxAnswers.push_back(IDNO);  // an earlier import is not saved
        Menu(ID_ME_IMPORT_PG);
        user.Unregister();
        ui.boxAnswers.clear();
        ASSERT_EQ(user.shown, 1);
        EXPECT_FALSE(accepted) << "taken: the imported map has number " << View()->Data().Map().m_MapNumber;
        EXPECT_EQ(boxes, 1u);
    }
}
