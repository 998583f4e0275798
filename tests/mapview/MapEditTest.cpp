// The map editor's rules without its windows: painting, the selection, road, railway and
// river conversions saved to a map file and read back, the edited map's owner, zoom steps and
// what is drawn over each hex.
#include "core/CRandom.h"
#include "core/CSet.h"
#include "data/FileGAM.h"
#include "map/CGameMap.h"
#include "map/CTileFileSet.h"
#include "map/TiledMapPicture.h"
#include "mapview/CMapEditData.h"
#include "platform/base/ByteIO.h"
#include "tests/support/FakeDocHost.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/TileSheets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

enum { kClear = 0, kCity = 1, kHill = 5, kRiver = 10, kPort = 12, kStream = 13 };

class MapEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = theSettings;
        theSettings.SetScrollStep(7);
        theSettings.RunFlags = 0;
        own->m_Rows = 10;
        own->m_Cols = 12;
        own->m_MapDefined = 1;
        own->SetTiledMarker();
        // The picture of a 12 x 10 map: (12 - 1) * 45 + 15 by 10 * 50.
        const CSize pic(510, 500);
        own->SetPictureSize(&pic, 0, 0);
        ed.tiled = 1;
        ed.LayoutGeometry(kArea);
        ed.AfterRefill();
    }
    void TearDown() override { theSettings = saved; }

    SHex& Hex(int r, int c) { return own->GetCellRC(r, c); }
    // A click in the middle of a hex at the current zoom.
    CPoint Centre(int r, int c)
    {
        CPos p;
        own->HexToPos(p, r, c, 1);
        return CPoint(p.sx + own->hexWidth / 2, p.sy + own->hexHeight / 2);
    }
    void Click(int r, int c, BOOL ctrl = FALSE, BOOL shift = FALSE)
    {
        const CPoint p = Centre(r, c);
        ed.OnLButtonDown(p.x, p.y, ctrl, shift);
        ed.OnLButtonUp();
    }
    void RightClick(int r, int c, BOOL ctrl = FALSE, BOOL shift = FALSE)
    {
        const CPoint p = Centre(r, c);
        ed.OnRButtonDown(p.x, p.y, ctrl, shift);
    }
    int CountSelected() const
    {
        int n = 0;
        for (int r = 0; r < kGridRows; ++r)
            for (int c = 0; c < kGridStride; ++c)
                n += ed.IsSelected(r, c) ? 1 : 0;
        return n;
    }

    const CRect kArea{0, 0, 600, 540};
    CSet saved;
    tktest::FakeDocHost doc;
    std::unique_ptr<CGameMap> own = std::make_unique<CGameMap>();
    CGameMap* ptr = own.get();
    CMapEditData ed{ptr, *own, theGame};
};

TEST_F(MapEditTest, ScriptedEditsSurviveSaveAndReadBack)
{
    // Road AutoMarks: one alone, one on row 0 of an even column with N, NE and NW set, one
    // on row 0 of an odd column with N and NE set, one below a City.
    Hex(5, 5).roadSides = 0x40;
    Hex(0, 4).roadSides = 0x40 | 0x01 | 0x02 | 0x80;
    Hex(0, 7).roadSides = 0x40 | 0x01 | 0x02;
    Hex(3, 9).terrain = kCity;
    Hex(4, 9).roadSides = 0x40;
    // Two ports side by side (column 2 is even: its SE neighbour is (7, 3)).
    Hex(7, 2).terrain = kPort;
    Hex(7, 3).terrain = kPort;
    // A road pair with a stray side, and a lone road: R>A then A>R rebuilds them.
    Hex(1, 1).roadSides = 0x10 | 0x02;
    Hex(2, 1).roadSides = 0x01;
    Hex(8, 10).roadSides = 0x11;
    // Two streams with a gap between them.
    Hex(4, 8).terrain = kStream;
    Hex(6, 8).terrain = kStream;

    ed.linkCities = 1;
    ed.AutoMarksToRoads();
    ed.PortsToRails();
    ed.RoadsToAutoMarks();
    ed.AutoMarksToRoads();

    // River connections on, then a River painted into the gap with the terrain tool.
    ed.UseRiverConnections();
    ed.curRow = 5, ed.curCol = 8;
    Click(5, 8);
    ed.terrain = kRiver;
    ASSERT_TRUE(ed.PickTool(IDB_ME_TER));
    Click(5, 8, TRUE);
    // A river end into the sea on the southern stream.
    Click(6, 8);
    ASSERT_TRUE(ed.OnSeaEnd(kRiverShallowEnd));

    // Hills and their name over a three-hex selection.
    Click(9, 5);
    RightClick(9, 6);
    RightClick(9, 7);
    ed.terrain = kHill;
    ASSERT_TRUE(ed.SetTerrainInSelection());
    ed.nameIndex = own->AddName("Heights");
    ASSERT_TRUE(ed.SetNameInSelection());
    EXPECT_TRUE(own->m_Modified);

    tktest::TempDir tmp;
    ASSERT_TRUE(own->SaveMapx(tmp / "edited.mapx"));
    auto back = std::make_unique<CGameMap>();
    ASSERT_EQ(back->LoadMapx(tmp / "edited.mapx", TRUE, FALSE), 1);

    const struct {
        int row, col, terrain, road, rail, river, name;
    } kExpected[] = {
        {5, 5, kClear, 0x00, 0, 0, 0},    // marked without road neighbours
        {0, 4, kClear, 0x83, 0, 0, 0},    // row 0, even column: N, NE, NW kept
        {0, 7, kClear, 0x01, 0, 0, 0},    // row 0, odd column: N kept, NE cleared
        {4, 9, kClear, 0x01, 0, 0, 0},    // toward the City
        {3, 9, kCity, 0x00, 0, 0, 0},     // the City takes no side
        {7, 2, kClear, 0x00, 0x08, 0, 0}, // former port: rail toward its twin
        {7, 3, kClear, 0x00, 0x80, 0, 0}, // and back
        {1, 1, kClear, 0x10, 0, 0, 0},    // stray side gone
        {2, 1, kClear, 0x01, 0, 0, 0},     {8, 10, kClear, 0x00, 0, 0, 0}, // lone road removed
        {4, 8, kStream, 0x00, 0, 0x10, 0},                                 // joined to the River below
        {5, 8, kRiver, 0x00, 0, 0x11, 0},                                  // N and S
        {6, 8, kStream, 0x00, 0, 254, 0},                                  // made a river end
        {9, 5, kHill, 0, 0, 0, 1},         {9, 6, kHill, 0, 0, 0, 1},      {9, 7, kHill, 0, 0, 0, 1},
    };
    for (const auto& e : kExpected) {
        SCOPED_TRACE(testing::Message() << "hex " << e.row << "," << e.col);
        const SHex& h = back->GetCellRC(e.row, e.col);
        EXPECT_EQ(h.terrain, e.terrain);
        EXPECT_EQ(h.roadSides, e.road);
        EXPECT_EQ(h.railSides, e.rail);
        EXPECT_EQ(h.riverConex, e.river);
        EXPECT_EQ(h.nameIndex, e.name);
    }
    EXPECT_EQ(back->m_HasConex, 1);
    EXPECT_STREQ(back->GetName(1).GetString(), "Heights");
}

TEST_F(MapEditTest, LinkOptionDecidesSidesTowardCitiesAndBack)
{
    for (int link : {0, 1}) {
        SCOPED_TRACE(link);
        own->ZeroCells(0, 9, 0, 11);
        Hex(4, 4).roadSides = 0x40;
        Hex(3, 4).roadSides = 0x01; // an existing road to the north, leading away north
        Hex(5, 4).terrain = kCity;
        ed.linkCities = link;
        ed.AutoMarksToRoads();
        EXPECT_EQ(Hex(4, 4).roadSides, link ? 0x11 : 0x01);
        EXPECT_EQ(Hex(3, 4).roadSides, link ? 0x11 : 0x01);
        EXPECT_EQ(Hex(5, 4).roadSides, 0);
    }
}

TEST_F(MapEditTest, SelectionCountFollowsEveryKindOfSelection)
{
    std::mt19937 rng(41);
    std::uniform_int_distribution<int> row(0, 9), col(0, 11), kind(0, 3);
    for (int step = 0; step < 200; ++step) {
        const int r = row(rng), c = col(rng);
        switch (kind(rng)) {
        case 0: Click(r, c, FALSE, rng() & 1); break;
        case 1: RightClick(r, c); break;
        case 2: RightClick(r, c, FALSE, TRUE); break;
        default: {
            const CPoint a = Centre(ed.curRow, ed.curCol), b = Centre(r, c);
            ed.OnMouseMove(a.x, a.y, TRUE);
            ed.OnMouseMove(b.x, b.y, TRUE);
            ed.OnLButtonUp();
            break;
        }
        }
        ASSERT_EQ(ed.SelectionCount(), CountSelected()) << "step " << step;
        ASSERT_EQ(ed.CanSetInSelection(), CountSelected() >= 2);
    }
}

// The editor keeps its terrain filter in the same setting as the map settings view: a filter
// with nothing marked must come back empty at the next start, while a word that was never set
// still gives the default terrains.
TEST_F(MapEditTest, ATerrainFilterWithNothingMarkedComesBackEmpty)
{
    ed.terrainFilter.fill(0);
    ed.terrainLabels = 0;
    CMapEditData next{ptr, *own, theGame};
    next.TakeTerFilt(ed.GetTerFilt());
    for (int t = 0; t < 19; ++t)
        EXPECT_EQ(next.terrainFilter[t], 0) << "terrain " << t;
    EXPECT_EQ(next.terrainLabels, 0);

    next.TakeTerFilt(0);
    EXPECT_EQ(next.terrainFilter[1], 1) << "a word never set still starts with City marked";
}

TEST_F(MapEditTest, ClicksKeysAndRangesSelectAsTheyShould)
{
    // Before the first left click the anchor is hex (0, 0).
    RightClick(2, 3, FALSE, TRUE);
    EXPECT_EQ(ed.SelectionCount(), 3 * 4);
    Click(4, 4);
    RightClick(4, 4);
    EXPECT_EQ(ed.SelectionCount(), 0);
    // With nothing selected single-hex edits do nothing.
    ed.OnTerrainCombo(kHill);
    EXPECT_EQ(Hex(4, 4).terrain, kClear);
    RightClick(4, 5);
    RightClick(4, 6);
    EXPECT_TRUE(ed.CanSetInSelection());

    const struct {
        UINT id;
        int row, col;
    } kMoves[] = {{ID_ME_HOME, 0, 1}, {ID_ME_END, 8, 11}, {ID_ME_ROW_DOWN, 9, 11}, {ID_ME_COL_LEFT, 9, 10}};
    for (const auto& m : kMoves) {
        ASSERT_TRUE(ed.MoveByCommand(m.id));
        EXPECT_EQ(ed.curRow, m.row);
        EXPECT_EQ(ed.curCol, m.col);
        EXPECT_EQ(ed.SelectionCount(), 1);
        EXPECT_TRUE(ed.IsSelected(m.row, m.col));
    }
    EXPECT_FALSE(ed.MoveByCommand(ID_ME_ROW_DOWN)); // the last row
    EXPECT_STREQ(ed.SelectedLabel().GetString(), "Selected: 10,9");

    // Quick select with Clear also takes the cells past the map's own size.
    ed.terrain = kClear;
    ed.QuickSelect();
    EXPECT_EQ(ed.SelectionCount(), kMapMaxRows * kMapMaxCols);
}

TEST_F(MapEditTest, CurrentHexEditsKeepTheSurfaceAndStationRules)
{
    Click(3, 3);
    Hex(3, 3).terrain = kPort;
    Hex(3, 3).hexState = kStatePaint | kStateDirt;
    ed.RefreshHexControls();
    ed.OnTerrainCombo(11); // Fortification keeps Paint, loses Dirt
    EXPECT_EQ(Hex(3, 3).hexState, kStatePaint);
    ed.OnTerrainCombo(kClear);
    EXPECT_EQ(Hex(3, 3).hexState, 0);

    ed.OnRailBoxes(0x11);
    ed.OnStationBox(1);
    EXPECT_EQ(Hex(3, 3).hexFlags & kHexRailStation, kHexRailStation);
    ed.OnRailBoxes(0);
    EXPECT_EQ(Hex(3, 3).hexFlags & kHexRailStation, 0);

    // Ctrl+numpad toggles sides of roads, or of railways after Ctrl+NumPad5.
    ed.OnNumpadSide(0);
    ed.OnNumpadSide(3);
    EXPECT_EQ(Hex(3, 3).roadSides, 0x11);
    ed.OnNumpadTarget();
    ed.OnNumpadSide(1);
    EXPECT_EQ(Hex(3, 3).railSides, 0x02);

    // The road Auto button toggles the AutoMark alone.
    ed.OnRoadAuto();
    EXPECT_EQ(Hex(3, 3).roadSides, 0x40);
    ed.OnRoadAuto();
    EXPECT_EQ(Hex(3, 3).roadSides, 0);
}

// The combo and the side boxes keep two rules of a hex: Paint and Dirt only on the terrains
// that carry them, a station only on a hex with a railway. Every other way of painting the
// same bytes keeps them too: otherwise the map draws a station on a hex without rails whose
// disabled "Rail Station" box shows it off, or a hex painted back to a port gets a Paint flag
// nobody ticked.
TEST_F(MapEditTest, EveryWayOfPaintingKeepsTheSurfaceAndStationRules)
{
    struct Case {
        const char* what;
        std::function<void()> run;
    } stationCases[] = {
        {"rail tool, Ctrl+right click",
         [this] {
             Click(3, 3);
             ed.railValue = 0x11;
             ASSERT_TRUE(ed.PickTool(IDB_ME_RAIL));
             RightClick(3, 3, TRUE);
         }},
        {"rail tool holding no sides, Ctrl+click",
         [this] {
             Click(3, 3);
             ed.railValue = 0;
             ASSERT_TRUE(ed.PickTool(IDB_ME_RAIL));
             Click(3, 3, TRUE);
         }},
        {"rail value 0 set on the selection",
         [this] {
             Click(3, 3);
             RightClick(3, 4);
             ed.railValue = 0;
             ASSERT_TRUE(ed.SetRailInSelection());
         }},
    };
    for (const Case& k : stationCases) {
        SCOPED_TRACE(k.what);
        ed.brush.Clear();
        Hex(3, 3).railSides = 0x11;
        Hex(3, 3).hexFlags = kHexRailStation;
        k.run();
        ASSERT_EQ(Hex(3, 3).railSides, 0);
        EXPECT_EQ(Hex(3, 3).hexFlags & kHexRailStation, 0) << "a station is left on a hex without rails";
    }

    Case surfaceCases[] = {
        {"terrain tool, Ctrl+click",
         [this] {
             Click(3, 3);
             ed.terrain = kHill;
             ASSERT_TRUE(ed.PickTool(IDB_ME_TER));
             Click(3, 3, TRUE);
         }},
        {"terrain tool, Ctrl+right click (Clear)",
         [this] {
             Click(3, 3);
             ed.terrain = kHill;
             ASSERT_TRUE(ed.PickTool(IDB_ME_TER));
             RightClick(3, 3, TRUE);
         }},
    };
    for (const Case& k : surfaceCases) {
        SCOPED_TRACE(k.what);
        ed.brush.Clear();
        Hex(3, 3).terrain = kPort;
        Hex(3, 3).hexState = kStatePaint | kStateDirt;
        k.run();
        ASSERT_NE(Hex(3, 3).terrain, kPort);
        EXPECT_EQ(Hex(3, 3).hexState & (kStatePaint | kStateDirt), 0) << "Paint or Dirt kept on terrain "
                                                                       << int(Hex(3, 3).terrain);
    }
}

TEST_F(MapEditTest, BrushPaintsAndClears)
{
    Click(2, 2);
    ed.roadValue = 0x09;
    ASSERT_TRUE(ed.PickTool(IDB_ME_ROAD));
    Click(2, 3, TRUE);
    EXPECT_EQ(Hex(2, 3).roadSides, 0x09);
    RightClick(2, 3, TRUE);
    EXPECT_EQ(Hex(2, 3).roadSides, 0);

    // The terrain tool with a non-river terrain paints river bits 0: the river byte goes.
    Hex(2, 4).riverConex = 0x11;
    ed.terrain = kHill;
    ed.riverValue = 0x11;
    ASSERT_TRUE(ed.PickTool(IDB_ME_TER));
    EXPECT_EQ(ed.brush.riverBits, 0);
    Click(2, 4, TRUE);
    EXPECT_EQ(Hex(2, 4).terrain, kHill);
    EXPECT_EQ(Hex(2, 4).riverConex, 0);
    EXPECT_NE(ed.ModeHelp().Find("Set Terrain=5"), -1);

    // Ctrl+right click with the river tool changes nothing.
    Hex(2, 5).terrain = kRiver;
    ASSERT_TRUE(ed.PickTool(IDB_ME_RIVER));
    own->m_Modified = 0;
    EXPECT_FALSE(ed.ClearWithBrush(2, 5));
    EXPECT_EQ(Hex(2, 5).terrain, kRiver);
    EXPECT_EQ(own->m_Modified, 0);
}

// The controls show the current row and column and the label names them: an edit of one hex
// changes that hex, the one selected, never a hex a right click passed over.
TEST_F(MapEditTest, SingleHexEditsChangeTheHexTheControlsShow)
{
    const struct {
        const char* what;
        std::function<void()> clicks;
    } kCases[] = {
        {"a hex right-clicked into the selection and out again",
         [this] {
             RightClick(5, 7);
             RightClick(5, 7);
         }},
        {"a Ctrl+right click without a tool", [this] { RightClick(5, 7, TRUE); }},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.what);
        Hex(2, 2) = SHex{};
        Hex(5, 7) = SHex{};
        ed.brush.Clear();
        Click(2, 2);
        k.clicks();
        ASSERT_EQ(ed.SelectionCount(), 1);
        ASSERT_TRUE(ed.IsSelected(2, 2));
        ASSERT_STREQ(ed.SelectedLabel().GetString(), "Selected: 2,2");
        ed.OnTerrainCombo(kHill);
        ed.OnRoadBoxes(0x11);
        EXPECT_EQ(Hex(2, 2).terrain, kHill) << "the hex selected and shown";
        EXPECT_EQ(Hex(2, 2).roadSides, 0x11);
        EXPECT_EQ(Hex(5, 7).terrain, kClear) << "a hex neither selected nor shown";
        EXPECT_EQ(Hex(5, 7).roadSides, 0);
    }
}

// A rail station stands on a railway: every way the editor takes a hex's railway away takes
// its station too, as the side boxes do (a station left behind is drawn, and its box is then
// greyed, so it could not be removed).
TEST_F(MapEditTest, ARailwayTakenAwayTakesItsStation)
{
    const struct {
        const char* what;
        std::function<void()> act;
    } kCases[] = {
        {"Ctrl+right click with the rail tool",
         [this] {
             Click(3, 3);
             ed.railValue = 0x09;
             ASSERT_TRUE(ed.PickTool(IDB_ME_RAIL));
             RightClick(3, 3, TRUE);
         }},
        {"rail value 0 set to every hex in selection",
         [this] {
             Click(3, 3);
             RightClick(3, 4);
             ed.railValue = 0;
             ASSERT_TRUE(ed.SetRailInSelection());
         }},
        {"A>R on a marked hex with no railway beside it",
         [this] {
             Hex(3, 3).railSides = 0x40;
             ed.AutoMarksToRails();
         }},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.what);
        Hex(3, 3) = SHex{};
        Hex(3, 3).railSides = 0x11;
        Hex(3, 3).hexFlags = kHexRailStation;
        k.act();
        ASSERT_EQ(Hex(3, 3).railSides, 0);
        EXPECT_EQ(Hex(3, 3).hexFlags & kHexRailStation, 0) << "a station on a hex without railway";
    }
}

TEST_F(MapEditTest, RiverKeysAndSeaEnds)
{
    Hex(3, 3).terrain = kRiver;
    Click(3, 3);
    const struct {
        uint8_t before;
        UINT key; // 0: the shallow-sea button
        int side;
        uint8_t after;
    } kCases[] = {
        {254, ID_ME_RIVER_NUMPAD_N, 0, 0x01},      // Alt+NumPad8 on a sea end: N alone
        {0x01, ID_ME_RIVER_NUMPAD_N + 3, 3, 0x11}, // Alt+NumPad2 adds S
        {0x11, ID_ME_RIVER_NUMPAD_N, 0, 0x10},     // and Alt+NumPad8 takes N away
        {254, ID_ME_RIVER_NUMPAD_END, 0, 255},     // Alt+NumPad5 toggles the two ends
        {255, ID_ME_RIVER_NUMPAD_END, 0, 254},
        {0x11, ID_ME_RIVER_NUMPAD_END, 0, 254}, // from sides: shallow
        {0, 0, 0, 0},                           // a sea end on 0 does nothing
        {254, 0, 0, 254},                       // nor twice
        {0x08, 0, 0, 254},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(int(k.before));
        Hex(3, 3).riverConex = k.before;
        ed.RefreshHexControls();
        if (k.key == ID_ME_RIVER_NUMPAD_END)
            ed.OnRiverNumpadEnd();
        else if (k.key)
            ed.OnRiverNumpadSide(k.side);
        else
            ed.OnSeaEnd(kRiverShallowEnd);
        EXPECT_EQ(Hex(3, 3).riverConex, k.after);
    }
    EXPECT_EQ(own->m_HasConex, 1); // the keys turned the switch on
}

// The river-sides switch is saved with the map: a side key or Alt+NumPad5 that turns it on marks
// the map, with several hexes selected too. Roads or rails made AutoMarks are marked as well;
// a second conversion with nothing left to change marks nothing.
TEST_F(MapEditTest, SideKeysAndAutoMarkConversionsMarkTheMap)
{
    Hex(3, 3).terrain = kRiver;
    Hex(3, 4).terrain = kRiver;
    Click(3, 3);
    RightClick(3, 4);
    ASSERT_EQ(CountSelected(), 2);
    for (int key : {0, 1}) {
        SCOPED_TRACE(key);
        own->m_HasConex = 0;
        own->m_Modified = 0;
        if (key)
            ed.OnRiverNumpadEnd();
        else
            ed.OnRiverNumpadSide(0);
        EXPECT_EQ(own->m_HasConex, 1);
        EXPECT_EQ(own->m_Modified, 1);
    }

    Hex(1, 1).roadSides = 0x12;
    Hex(2, 2).railSides = 0x09;
    for (BOOL rails : {FALSE, TRUE}) {
        SCOPED_TRACE(rails);
        own->m_Modified = 0;
        rails ? ed.RailsToAutoMarks() : ed.RoadsToAutoMarks();
        EXPECT_EQ(rails ? Hex(2, 2).railSides : Hex(1, 1).roadSides, kAllSidesMarked);
        EXPECT_EQ(own->m_Modified, 1);
        own->m_Modified = 0;
        rails ? ed.RailsToAutoMarks() : ed.RoadsToAutoMarks();
        EXPECT_EQ(own->m_Modified, 0);
    }
}

TEST_F(MapEditTest, RiverConnectionsFigureRemoveAndMarkModified)
{
    // Stream - River - Stream down column 6; the river painted last joins all three.
    Hex(2, 6).terrain = kStream;
    Hex(4, 6).terrain = kStream;
    ed.UseRiverConnections();
    EXPECT_EQ(own->m_HasConex, 1);
    EXPECT_EQ(own->m_Modified, 1);
    Click(3, 6);
    ed.terrain = kRiver;
    ed.PickTool(IDB_ME_TER);
    Click(3, 6, TRUE);
    EXPECT_EQ(Hex(3, 6).riverConex, 0x11);
    EXPECT_EQ(Hex(2, 6).riverConex, 0x10);
    EXPECT_EQ(Hex(4, 6).riverConex, 0x01);

    // Painted on row 0 the missing northern neighbours are passed over.
    Hex(1, 2).terrain = kStream;
    Click(0, 2);
    Click(0, 2, TRUE);
    EXPECT_EQ(Hex(0, 2).riverConex, 0x10);

    own->m_Modified = 0;
    EXPECT_FALSE(ed.RemoveRiverConnections(FALSE)); // answered No
    EXPECT_TRUE(ed.RemoveRiverConnections(TRUE));
    EXPECT_EQ(own->m_HasConex, 0);
    EXPECT_EQ(Hex(3, 6).riverConex, 0);
    EXPECT_EQ(own->m_Modified, 1);
    // With the switch off there is nothing to remove.
    own->m_Modified = 0;
    EXPECT_FALSE(ed.RemoveRiverConnections(TRUE));
    EXPECT_EQ(own->m_Modified, 0);
}

TEST_F(MapEditTest, EditsFromTheMapSettingsViewMarkTheGame)
{
    theGame.Clear(TRUE, TRUE);
    theGame.m_Rows = 10;
    theGame.m_Cols = 12;
    theGame.m_MapDefined = 1;
    theGame.loaded = 1;
    theGame.FileZrv::SetModified(0);
    own->m_Modified = 0;
    ptr = &theGame;
    ed.tiled = 1;
    const CSize pic(510, 500);
    theGame.SetPictureSize(&pic, 0, 0);
    ed.LayoutGeometry(kArea);
    ed.AfterRefill();
    Click(2, 2);
    ed.OnTerrainCombo(kHill);
    EXPECT_EQ(theGame.GetCellRC(2, 2).terrain, kHill);
    EXPECT_EQ(theGame.modified, 1);
    EXPECT_EQ(theGame.m_Modified, 0);
    EXPECT_EQ(own->m_Modified, 0);
    theGame.Clear(TRUE, TRUE);
    theGame.ResetHeader();
    theGame.loaded = 0;
    theGame.FileZrv::SetModified(0);
    ptr = own.get();
}

TEST_F(MapEditTest, OldGameMapsLoadModifiedNewOnesDoNot)
{
    tktest::TempDir tmp;
    tktest::ScriptedUiHost ui;
    own->GetCellRC(1, 1).terrain = kHill;
    ASSERT_TRUE(own->SaveMapx(tmp / "map07.mapx"));
    CByteWriter old;
    own->WritePg2Map(old, 7);
    tmp.Write("map07.map", std::string(old.Data().begin(), old.Data().end()));

    for (const char* file : {"map07.map", "map07.mapx"}) {
        SCOPED_TRACE(file);
        auto fresh = std::make_unique<CGameMap>();
        CGameMap* p = fresh.get();
        CMapEditData e{p, *fresh, theGame};
        ASSERT_TRUE(e.LoadMapFile(tmp / file));
        const bool old = CString(file).Right(1) == "p";
        if (!old) {
            EXPECT_EQ(fresh->GetCellRC(1, 1).terrain, kHill);
        }
        EXPECT_EQ(fresh->m_Modified, old ? 1 : 0);
    }
}

TEST_F(MapEditTest, ZoomAndEdgeSteps)
{
    const int kKeySteps[4] = {21, 14, 7, 3};
    for (int z = 0; z < 4; ++z)
        EXPECT_EQ(KeyScrollStep(z, 7), kKeySteps[z]) << z;
    EXPECT_EQ(EdgeScrollStep(7, 71, 50, FALSE), 9);
    EXPECT_EQ(EdgeScrollStep(7, 71, 50, TRUE), 27);
    EXPECT_EQ(EdgeScrollStep(7, 70, 70, FALSE), 7);

    // A key step never carries the offsets past 0 or the maximum.
    ed.zoom = 3;
    ed.LayoutGeometry(CRect(0, 0, 200, 150));
    CViewScale& s = own->m_Scale;
    ASSERT_GT(s.maxScrollX, 0);
    s.area.x = s.maxScrollX - 1;
    s.area.y = 1;
    EXPECT_TRUE(ed.ScrollByKey(ID_ME_SCROLL_LEFT));
    EXPECT_TRUE(ed.ScrollByKey(ID_ME_SCROLL_DOWN));
    EXPECT_EQ(s.area.x, s.maxScrollX);
    EXPECT_EQ(s.area.y, 0);
    EXPECT_FALSE(ed.ScrollByKey(ID_ME_SCROLL_DOWN));

    // The edge of the main window scrolls left only while the offset is above 0; the pause
    // stops it.
    const CRect frame(0, 0, 800, 600);
    s.area.x = 0;
    EXPECT_FALSE(ed.EdgeScroll(5, 300, frame, FALSE));
    s.area.x = 30;
    EXPECT_TRUE(ed.EdgeScroll(5, 300, frame, FALSE));
    EXPECT_EQ(s.area.x, 30 - 7);
    theSettings.RunFlags = kRunNoTimerScroll;
    EXPECT_FALSE(ed.EdgeScroll(5, 300, frame, FALSE));
    theSettings.RunFlags = 0;
    // A wheel turn outside the map area does nothing.
    EXPECT_FALSE(ed.ScrollByWheel(-120, 500, 500));
}

// Records what the drawing puts down.
class Recorder final : public IMapEditPainter {
public:
    std::vector<std::tuple<int, int, int, int>> strips; // strip, cell, x, y
    std::vector<int> marks;
    std::vector<CString> texts;
    void Strip(int strip, int cell, int x, int y) override { strips.emplace_back(strip, cell, x, y); }
    void TerrainMark(int cell, int, int) override { marks.push_back(cell); }
    void Text(int, int, const CString& text, BOOL) override { texts.push_back(text); }
    int Count(int strip, int cell = -1) const
    {
        int n = 0;
        for (const auto& s : strips)
            n += std::get<0>(s) == strip && (cell < 0 || std::get<1>(s) == cell);
        return n;
    }
};

TEST_F(MapEditTest, DrawingLeavesColumnZeroUngriddedAndLabelsOutOfStrategicView)
{
    ed.grid = 1;
    ed.gridColour = 2; // black
    ed.filterMarks = 1;
    ed.terrainLabels = 1;
    Hex(2, 2).terrain = kCity; // in the default filter
    for (int z = 0; z < 4; ++z) {
        SCOPED_TRACE(z);
        ed.zoom = z;
        ed.LayoutGeometry(kArea);
        Recorder rec;
        ed.DrawHexOverlays(rec);
        EXPECT_EQ(rec.Count(kEdMarks0 + z, 4), 10 * 11); // every hex but those of column 0
        for (const auto& s : rec.strips) {
            if (std::get<0>(s) == kEdMarks0 + z && std::get<1>(s) == 4) {
                EXPECT_GE(std::get<2>(s), 0);
            }
        }
        EXPECT_EQ(rec.Count(kEdTerrainLabels), z >= 2 ? 1 : 0);
        EXPECT_EQ(rec.marks.size(), z >= 2 ? 0u : 1u);
    }
}

TEST_F(MapEditTest, NamesShowByTerrainAndZoom)
{
    const uint16_t n = own->AddName("Sedan");
    Hex(1, 1).terrain = kHill;
    Hex(1, 1).nameIndex = n;
    Hex(1, 2).terrain = kCity;
    Hex(1, 2).nameIndex = n;
    Hex(1, 3).terrain = kClear;
    Hex(1, 3).nameIndex = n;
    ed.namesShown = 1;
    const size_t kShown[4] = {1, 1, 2, 2};
    for (int z = 0; z < 4; ++z) {
        ed.zoom = z;
        ed.LayoutGeometry(kArea);
        Recorder rec;
        ed.DrawHexOverlays(rec);
        EXPECT_EQ(rec.texts.size(), kShown[z]) << z;
    }
    // A single name entry shows nothing.
    own->ClearNames();
    own->AddName("");
    Recorder rec;
    ed.DrawHexOverlays(rec);
    EXPECT_TRUE(rec.texts.empty());
}

} // namespace

namespace {

// River painted over a selection leaves the map as painting the same hexes one by one with the
// terrain tool does: terrain, the designer's connections and the figured river and water sides,
// for a selection of three hexes and for a block of 80.
TEST_F(MapEditTest, RiverOverASelectionEqualsPaintingEachHex)
{
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> cells;
    } cases[] = {
        {"three hexes", {{4, 4}, {4, 5}, {5, 5}}},
        {"a block of 80", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<int, int>> cells = c.cells;
        if (cells.empty())
            for (int r = 0; r < 10; ++r)
                for (int col = 2; col < 10; ++col)
                    cells.push_back({r, col});
        auto start = [&](CGameMap& m) {
            for (int r = 0; r < 10; ++r)
                for (int col = 0; col < 12; ++col) {
                    SHex& h = m.GetCellRC(r, col);
                    h = SHex{};
                    h.terrain = static_cast<uint8_t>((r * 3 + col) % 4 == 0 ? kPort : (r + col) % 7 == 0 ? kStream : kClear);
                }
        };
        // The reference: each hex painted with the terrain tool, in the order of the selection.
        start(*own);
        ed.UseRiverConnections();
        ASSERT_TRUE(own->m_HasConex);
        Click(0, 0);
        ed.terrain = kRiver; // a click shows the clicked hex's terrain
        ASSERT_TRUE(ed.PickTool(IDB_ME_TER));
        for (auto [r, col] : cells)
            Click(r, col, TRUE);
        std::vector<SHex> want;
        for (int r = 0; r < 10; ++r)
            for (int col = 0; col < 12; ++col)
                want.push_back(own->GetCellRC(r, col));

        start(*own);
        ed.UseRiverConnections(); // off, then on: the connections figured from the same start
        ed.UseRiverConnections();
        ASSERT_TRUE(own->m_HasConex);
        Click(cells[0].first, cells[0].second);
        for (size_t i = 1; i < cells.size(); ++i)
            RightClick(cells[i].first, cells[i].second);
        ASSERT_EQ(CountSelected(), int(cells.size()));
        ed.tilesChanged = 0;
        ed.terrain = kRiver;
        ASSERT_TRUE(ed.SetTerrainInSelection());
        int wrong = 0;
        for (int r = 0; r < 10; ++r)
            for (int col = 0; col < 12; ++col) {
                const SHex& h = own->GetCellRC(r, col);
                const SHex& w = want[size_t(r * 12 + col)];
                if (h.terrain != w.terrain || h.riverConex != w.riverConex || h.riverSides != w.riverSides ||
                    h.waterSides != w.waterSides || h.hexState != w.hexState) {
                    ++wrong;
                    ADD_FAILURE() << "hex " << r << "," << col << " terrain " << int(h.terrain) << "/"
                                  << int(w.terrain) << " conex " << int(h.riverConex) << "/" << int(w.riverConex)
                                  << " sides " << int(h.riverSides) << "/" << int(w.riverSides) << " water "
                                  << int(h.waterSides) << "/" << int(w.waterSides);
                }
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(ed.tilesChanged, 1) << "no tile set is loaded: the whole picture is rendered again";
        ed.UseRiverConnections();
    }
}

} // namespace

namespace {

class MapEditLoadTest : public MapEditTest {};

} // namespace

TEST_F(MapEditLoadTest, AFileThatIsNotAMapLeavesTheMapItsNamesAndFlagAsTheyWere)
{
    tktest::TempDir tmp;
    tktest::ScriptedUiHost ui;
    own->ClearNames();
    own->AddName("Lyon");
    own->AddName("Nice");
    Hex(3, 4).nameIndex = own->AddName("Paris");
    Hex(3, 4).terrain = kHill;
    own->m_FilePath = tmp / "mine.mapx";
    own->m_Modified = 0;
    tmp.Write("broken.mapx", "HV-YMap \x0a\x00\x00\x00 and then nothing a map has");
    tmp.Write("short.mapx", std::string(10, 'x'));
    tmp.Write("short.map", std::string(100, '\0'));
    for (const char* file : {"broken.mapx", "short.mapx", "short.map", "missing.mapx"}) {
        SCOPED_TRACE(file);
        ui.boxes.clear();
        EXPECT_FALSE(ed.LoadMapFile(tmp / file));
        EXPECT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(own->GetNameListSize(), 4);
        EXPECT_EQ(own->GetName(Hex(3, 4).nameIndex), "Paris");
        EXPECT_EQ(Hex(3, 4).terrain, kHill);
        EXPECT_EQ(own->m_MapDefined, 1);
        EXPECT_EQ(own->m_Modified, 0);
        EXPECT_EQ(own->m_FilePath, tmp / "mine.mapx");
    }
}

TEST_F(MapEditLoadTest, ATiledMapReadAfterAPicturedOneKeepsNothingOfItsPicture)
{
    tktest::TempDir tmp;
    tktest::ScriptedUiHost ui;
    CSet keep = theSettings;
    theSettings.GameFolder = tmp.Path() + "/";
    tmp.Write("MAP/12.png", "not looked into");
    {
        auto pictured = std::make_unique<CGameMap>();
        pictured->m_Rows = 5;
        pictured->m_Cols = 6;
        pictured->SetPictureName("12");
        ASSERT_TRUE(pictured->SaveMapx(tmp / "pictured.mapx"));
        auto tiled = std::make_unique<CGameMap>();
        tiled->m_Rows = 5;
        tiled->m_Cols = 6;
        tiled->SetTiledMarker();
        ASSERT_TRUE(tiled->SaveMapx(tmp / "tiled.mapx"));
    }
    for (BOOL mapOnly : {FALSE, TRUE}) {
        SCOPED_TRACE(mapOnly);
        auto m = std::make_unique<CGameMap>();
        ASSERT_EQ(m->LoadMapx(tmp / "pictured.mapx", TRUE, mapOnly), 1);
        ASSERT_FALSE(m->m_Picture.fileName.IsEmpty());
        ASSERT_EQ(m->LoadMapx(tmp / "tiled.mapx", TRUE, mapOnly), 1);
        EXPECT_TRUE(m->m_Picture.fileName.IsEmpty());
        EXPECT_EQ(m->m_MapNumber, kNoMapNumber);
        ASSERT_TRUE(m->SaveMapx(tmp / "again.mapx"));
        EXPECT_EQ(m->m_MapNumber, kNoMapNumber);
        EXPECT_EQ(m->DefaultNamesPath().Find("MAP_012"), -1) << m->DefaultNamesPath().GetString();
    }
    // The header reset forgets the picture too.
    auto m = std::make_unique<CGameMap>();
    ASSERT_EQ(m->LoadMapx(tmp / "pictured.mapx", TRUE, FALSE), 1);
    m->ResetHeader();
    EXPECT_TRUE(m->m_Picture.fileName.IsEmpty());
    theSettings = keep;
}

TEST_F(MapEditLoadTest, AMapOnlyReadLeavesNothingOfThePreviousMapLayer)
{
    tktest::TempDir tmp;
    tktest::ScriptedUiHost ui;
    {
        auto next = std::make_unique<CGameMap>();
        next->m_Rows = 10;
        next->m_Cols = 12;
        next->SetTiledMarker();
        next->GetCellRC(1, 1).terrain = kRiver;
        next->GetCellRC(1, 1).riverConex = 0x11;
        next->m_HasConex = 1;
        ASSERT_TRUE(next->SaveMapx(tmp / "next.mapx"));
        CByteWriter old;
        next->WritePg2Map(old, 7);
        tmp.Write("next.map", std::string(old.Data().begin(), old.Data().end()));
    }
    for (const char* file : {"next.mapx", "next.map"}) {
        SCOPED_TRACE(file);
        SHex& h = Hex(5, 5);
        h.terrain = kRiver;
        h.riverConex = kRiverOceanEnd;
        h.waterSides = 0x11;
        h.hexState = kStateDirt | 0x0100;
        h.owner = 2;
        own->LoadMap(tmp / file, FALSE, TRUE);
        ASSERT_EQ(Hex(1, 1).terrain, kRiver) << "the file was read";
        EXPECT_EQ(h.terrain, 0);
        EXPECT_EQ(h.riverConex, 0);
        EXPECT_EQ(h.waterSides, 0);
        EXPECT_EQ(h.hexState, 0x0100) << "the scenario's airfield state stays";
        EXPECT_EQ(h.owner, 2) << "the scenario layer stays";
        CByteWriter out;
        own->WriteMapx(out);
        CString error;
        auto back = std::make_unique<CGameMap>();
        ASSERT_EQ(back->ReadMapx(out.Data(), "back.mapx", FALSE, FALSE, error), 1) << error.GetString();
        EXPECT_EQ(back->GetCellRC(5, 5).riverConex, 0);
    }
}

TEST_F(MapEditTest, RiverSwitchAndAutoMarkEditsMarkTheMapAndLastThroughASave)
{
    tktest::TempDir tmp;
    tktest::ScriptedUiHost ui;
    // The numpad keys turn the switch on with two hexes selected (no river byte written).
    for (UINT key : {ID_ME_RIVER_NUMPAD_N, ID_ME_RIVER_NUMPAD_END}) {
        SCOPED_TRACE(key);
        own->m_HasConex = 0;
        own->m_Modified = 0;
        Hex(3, 3).terrain = kRiver;
        Click(3, 3);
        RightClick(3, 4);
        ASSERT_EQ(ed.SelectionCount(), 2);
        if (key == ID_ME_RIVER_NUMPAD_END)
            ed.OnRiverNumpadEnd();
        else
            ed.OnRiverNumpadSide(0);
        EXPECT_EQ(own->m_HasConex, 1);
        EXPECT_EQ(own->m_Modified, 1);
    }

    // Switched on, then off: the file read back has it off.
    own->m_HasConex = 0;
    Hex(3, 3).terrain = kRiver;
    Hex(4, 3).terrain = kRiver;
    ed.UseRiverConnections();
    ASSERT_EQ(own->m_HasConex, 1);
    ed.UseRiverConnections();
    ASSERT_EQ(own->m_HasConex, 0);
    ASSERT_TRUE(own->SaveMapx(tmp / "rivers.mapx"));
    auto back = std::make_unique<CGameMap>();
    ASSERT_EQ(back->LoadMapx(tmp / "rivers.mapx", TRUE, FALSE), 1);
    EXPECT_EQ(back->m_HasConex, 0);
    EXPECT_EQ(back->GetCellRC(3, 3).riverConex, 0);

    // R>A rewrites the road bytes: the map is modified; a second R>A changes nothing.
    Hex(5, 5).roadSides = 0x11;
    own->m_Modified = 0;
    ed.RoadsToAutoMarks();
    EXPECT_EQ(Hex(5, 5).roadSides, kAllSidesMarked);
    EXPECT_EQ(own->m_Modified, 1);
    own->m_Modified = 0;
    ed.RoadsToAutoMarks();
    EXPECT_EQ(own->m_Modified, 0);
    Hex(6, 6).railSides = 0x09;
    ed.RailsToAutoMarks();
    EXPECT_EQ(own->m_Modified, 1);

    // Removing roads or railways modifies the map only when some hex had one to remove.
    own->m_Modified = 0;
    EXPECT_EQ(ed.RemoveRoadsOrRails(FALSE, TRUE), 1);
    EXPECT_EQ(Hex(5, 5).roadSides, 0);
    EXPECT_EQ(own->m_Modified, 1);
    own->m_Modified = 0;
    EXPECT_EQ(ed.RemoveRoadsOrRails(FALSE, FALSE), 0);
    EXPECT_EQ(own->m_Modified, 0);
    EXPECT_EQ(ed.RemoveRoadsOrRails(TRUE, FALSE), 1);
    EXPECT_EQ(Hex(6, 6).railSides, 0);
    EXPECT_EQ(own->m_Modified, 1);
}

TEST_F(MapEditTest, AfterAShapeCommandNoSelectedHexLiesOutsideTheMap)
{
    // A 12 x 10 map with hex (8, 10) selected, cut to 6 x 5.
    Click(8, 10);
    ASSERT_EQ(ed.SelectionCount(), 1);
    own->m_Rows = 5;
    own->m_Cols = 6;
    ed.AfterReshape();
    EXPECT_EQ(ed.SelectionCount(), 0);
    EXPECT_EQ(ed.curRow, 4);
    EXPECT_EQ(ed.curCol, 5);
    own->m_Modified = 0;
    ed.OnTerrainCombo(6);
    EXPECT_EQ(Hex(8, 10).terrain, kClear);
    EXPECT_EQ(own->m_Modified, 0);
}

namespace {

// The editor's commands over many hexes on a tiled map, with the program's tile set loaded
// from the synthetic sheets: each one paints again only the tiles of the hexes it changed.
class TiledCommandTest : public MapEditTest {
protected:
    enum { kForest = 3, kOcean = 9 };
    void SetUp() override
    {
        MapEditTest::SetUp();
        tktest::tiles::LoadV2Sheets(theTileSet);
        ed.picture.SetSize(510, 500);
    }
    void TearDown() override
    {
        // The set must not paint into this test's map or picture again, and the next test
        // loads its own sheets.
        theTileSet.m_rendered.Destroy();
        theTileSet.Reset(0);
        theTileSet.m_loaded = 0;
        MapEditTest::TearDown();
    }
    // Clear land with a forest, an ocean edge, a river running into a port, a road pair, two
    // AutoMarks and a railway pair with a station.
    void Start()
    {
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 12; ++c) {
                SHex& h = Hex(r, c);
                h = SHex{};
                h.terrain = static_cast<uint8_t>(c == 11 ? int(kOcean) : (r >= 7 && c <= 2) ? int(kForest) : int(kClear));
            }
        for (int r = 2; r <= 5; ++r)
            Hex(r, 3).terrain = kRiver;
        Hex(6, 3).terrain = kPort;
        Hex(1, 1).roadSides = 0x10;
        Hex(2, 1).roadSides = 0x01;
        Hex(7, 8).roadSides = kAutoMark;
        Hex(8, 8).roadSides = kAutoMark;
        Hex(1, 9).railSides = 0x08;
        Hex(2, 9).railSides = 0x01;
        Hex(2, 9).hexFlags |= kHexRailStation;
        own->m_HasConex = 0;
    }
    void Select(const std::vector<CPos>& cells)
    {
        Click(cells[0].row, cells[0].col);
        for (size_t i = 1; i < cells.size(); ++i)
            RightClick(cells[i].row, cells[i].col);
    }
    // A whole painting, always with the same random variants.
    static BOOL PaintWhole(CDibPic& pic, CGameMap* map)
    {
        theRandom.SetSeed(31);
        return RenderTiledMap(pic, map);
    }
    // What the next paint does: the whole picture again when the command asked for it.
    void Paint()
    {
        if (ed.tilesChanged) {
            ASSERT_TRUE(PaintWhole(ed.picture, own.get()));
        }
        ed.tilesChanged = 0;
    }
    std::vector<uint8_t> Pixels() const
    {
        return std::vector<uint8_t>(ed.picture.GetBits(), ed.picture.GetBits() + ed.picture.GetImageSize());
    }
    // The picture and the cells before the command.
    void Mark()
    {
        before = Pixels();
        ed.changedPictureRects.clear();
    }
    std::vector<uint8_t> before;
};

} // namespace

TEST_F(TiledCommandTest, ACommandPaintsAgainOnlyTheHexesItChanged)
{
    const struct {
        const char* what;
        std::function<void()> run;
        CPos untouched; // a hex whose box no changed rectangle reaches
    } cases[] = {
        {"roads over two hexes far apart",
         [this] {
             Select({CPos(1, 1), CPos(8, 10)});
             ed.roadValue = 0x11;
             ASSERT_TRUE(ed.SetRoadInSelection());
         },
         CPos(4, 6)},
        {"railways over two hexes far apart",
         [this] {
             Select({CPos(1, 1), CPos(8, 10)});
             ed.railValue = 0x11;
             ASSERT_TRUE(ed.SetRailInSelection());
         },
         CPos(4, 6)},
        {"Auto over two hexes",
         [this] {
             Select({CPos(1, 6), CPos(2, 6)});
             ed.roadValue = 0;
             ed.OnRoadAuto();
         },
         CPos(6, 2)},
        {"AutoMarks to roads", [this] { ed.AutoMarksToRoads(); }, CPos(2, 5)},
        {"roads to AutoMarks", [this] { ed.RoadsToAutoMarks(); }, CPos(6, 6)},
        {"ports to railways", [this] { ed.PortsToRails(); }, CPos(2, 8)},
        {"roads moved to railways",
         [this] {
             Select({CPos(1, 1), CPos(2, 1)});
             ed.MoveRoadsToRails();
         },
         CPos(5, 7)},
        {"roads removed", [this] { ASSERT_EQ(ed.RemoveRoadsOrRails(FALSE, FALSE), 4); }, CPos(4, 6)},
        // The road pair stays, and its tiles with it.
        {"only the AutoMarks of roads removed", [this] { ASSERT_EQ(ed.RemoveRoadsOrRails(FALSE, TRUE), 2); },
         CPos(1, 1)},
        {"railways and their station removed", [this] { ASSERT_EQ(ed.RemoveRoadsOrRails(TRUE, FALSE), 2); },
         CPos(6, 2)},
        {"river connections switched on", [this] { ed.UseRiverConnections(); }, CPos(3, 8)},
        {"river connections removed",
         [this] {
             ed.UseRiverConnections();
             Paint();
             Mark();
             ASSERT_TRUE(ed.RemoveRiverConnections(TRUE));
         },
         CPos(3, 8)},
        {"river sides over a selection",
         [this] {
             ed.UseRiverConnections();
             Paint();
             Mark();
             Select({CPos(3, 3), CPos(4, 3)});
             ASSERT_TRUE(ed.SetRiverInSelection(0x01));
         },
         CPos(3, 8)},
        {"river terrain over two hexes far apart",
         [this] {
             Select({CPos(1, 7), CPos(8, 5)});
             ed.terrain = kRiver;
             ASSERT_TRUE(ed.SetTerrainInSelection());
         },
         CPos(4, 9)},
        // The river beside the cleared hexes loses its sides toward them.
        {"clear terrain over river hexes",
         [this] {
             Select({CPos(2, 3), CPos(3, 3)});
             ed.terrain = kClear;
             ASSERT_TRUE(ed.SetTerrainInSelection());
         },
         CPos(3, 8)},
    };
    // With fixed tiles and with random variants everywhere: the picture must be the whole map
    // painted afresh with the same variants, and no pixel outside the changed rectangles may
    // have moved.
    for (const bool random : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (random ? ", random variants" : ", fixed tiles"));
            tktest::tiles::LoadV2Sheets(theTileSet);
            theTileSet.m_neighborFactor = 0;
            if (!random)
                std::fill(std::begin(theTileSet.m_randTer), std::end(theTileSet.m_randTer), 0);
            Start();
            ed.ClearSelection();
            ASSERT_TRUE(PaintWhole(ed.picture, own.get()));
            ed.tilesChanged = 0;
            Mark();
            c.run();
            const std::vector<CRect> rects = ed.changedPictureRects;
            EXPECT_EQ(ed.tilesChanged, 0) << "the whole map is painted again";
            Paint();
            const std::vector<uint8_t> after = Pixels();
            EXPECT_FALSE(rects.empty()) << "nothing was painted again";
            auto inRects = [&](int x, int y) {
                for (const CRect& r : rects)
                    if (r.PtInRect(CPoint(x, y)))
                        return true;
                return false;
            };
            CPos u;
            CHexMap::HexToPosWithSteps(u, c.untouched.row, c.untouched.col, 45, 50);
            for (int y = u.y; y < u.y + 50; ++y)
                for (int x = u.x; x < u.x + 60; ++x)
                    ASSERT_FALSE(inRects(x, y)) << "hex " << c.untouched.row << "," << c.untouched.col;
            int moved = 0;
            for (int y = 0; y < ed.picture.GetHeight(); ++y)
                for (int x = 0; x < ed.picture.GetWidth(); ++x) {
                    const int64_t o = ed.picture.PixelOffset(x, y);
                    moved += !inRects(x, y) && std::memcmp(before.data() + o, after.data() + o, 3) != 0;
                }
            EXPECT_EQ(moved, 0) << "pixels changed outside the changed rectangles";
            CDibPic fresh;
            fresh.SetSize(510, 500);
            ASSERT_TRUE(PaintWhole(fresh, own.get()));
            int wrong = 0;
            for (int y = 0; y < 500; ++y)
                wrong += std::memcmp(fresh.PixelAddress(0, y), ed.picture.PixelAddress(0, y), 510 * 3) != 0;
            EXPECT_EQ(wrong, 0) << "rows differ from the whole map painted afresh";
        }
    }
}

// A right click moves the drawn current position without moving the hex the controls show:
// the hex a single-hex edit changes is the one whose river is joined and whose tiles are
// painted again, never the right-clicked one.
TEST_F(MapEditTest, ASingleHexEditJoinsTheRiverOfTheHexItChanged)
{
    own->m_HasConex = 1;
    Hex(1, 2).terrain = kRiver; // north of the hex edited
    Hex(4, 7).terrain = kRiver; // north of the hex right-clicked in and out
    Click(2, 2);
    RightClick(5, 7);
    RightClick(5, 7);
    ASSERT_EQ(ed.SelectionCount(), 1);
    ASSERT_TRUE(ed.IsSelected(2, 2));
    ed.OnTerrainCombo(kRiver);
    EXPECT_EQ(Hex(2, 2).terrain, kRiver);
    EXPECT_EQ(Hex(2, 2).riverConex & 0x01, 0x01) << "the new river joins the river north of it";
    EXPECT_EQ(Hex(1, 2).riverConex & 0x10, 0x10) << "and that river joins it back";
    EXPECT_EQ(Hex(5, 7).terrain, kClear);
    EXPECT_EQ(Hex(5, 7).riverConex, 0) << "a clear hex neither selected nor shown got river sides";
    EXPECT_EQ(Hex(4, 7).riverConex & 0x10, 0) << "a river joined to a clear hex";
}

TEST_F(TiledCommandTest, ASingleHexEditAfterARightClickPaintsTheHexItChanged)
{
    const struct {
        const char* what;
        std::function<void()> edit;
    } cases[] = {
        {"road side boxes", [this] { ed.OnRoadBoxes(0x11); }},
        {"rail side boxes", [this] { ed.OnRailBoxes(0x11); }},
        {"terrain combo", [this] { ed.OnTerrainCombo(kForest); }},
        {"road Auto button", [this] { ed.OnRoadAuto(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tktest::tiles::LoadV2Sheets(theTileSet);
        theTileSet.m_neighborFactor = 0;
        std::fill(std::begin(theTileSet.m_randTer), std::end(theTileSet.m_randTer), 0);
        Start();
        ed.ClearSelection();
        ASSERT_TRUE(PaintWhole(ed.picture, own.get()));
        ed.tilesChanged = 0;
        // (1,6) selected and shown; (8,10) right-clicked into the selection and out again.
        Click(1, 6);
        RightClick(8, 10);
        RightClick(8, 10);
        ASSERT_EQ(ed.SelectionCount(), 1);
        ASSERT_TRUE(ed.IsSelected(1, 6));
        const SHex was = Hex(1, 6);
        c.edit();
        ASSERT_NE(std::memcmp(&was, &Hex(1, 6), sizeof(SHex)), 0) << "the shown hex did not change";
        Paint();
        CDibPic fresh;
        fresh.SetSize(510, 500);
        ASSERT_TRUE(PaintWhole(fresh, own.get()));
        int wrong = 0;
        for (int y = 0; y < 500; ++y)
            wrong += std::memcmp(fresh.PixelAddress(0, y), ed.picture.PixelAddress(0, y), 510 * 3) != 0;
        EXPECT_EQ(wrong, 0) << "rows differ from the whole map painted afresh";
    }
}
