#pragma once
// The map editor without its windows: the edited map (the editor's own, or the loaded game's
// while the editor works on it), the state its form shows, the painting tool, the selection,
// the edits of the current hex and of the selection, the road, railway and river conversions,
// the status texts, zoom and scrolling, and what is drawn over each hex. The form moves values
// between its controls and these members and repaints after each call.
//
// Hex side bits are the same in road, railway and river bytes: 0x01 N, 0x02 NE, 0x08 SE,
// 0x10 S, 0x20 SW, 0x80 NW. In road and railway bytes 0x40 is the AutoMark (a hex the next
// A>R joins to its neighbours); river bytes 254 and 255 are river ends into shallow sea and
// into ocean.
#include "graphics/CDibPic.h"
#include "map/CGameMap.h"
#include "map/CPos.h"
#include "platform/base/CString.h"
#include "platform/base/Geom.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class FileGAM;

// The painting tool: what Ctrl+left click puts on a hex.
struct SMapBrush {
    uint16_t mode;     // 0 none, 1 terrain, 2 roads, 3 railways, 4 river, 5 map name
    uint16_t value;    // terrain code (1, 4), side bits (2, 3) or name index (5)
    uint8_t riverBits; // river byte of mode 4, and of mode 1 on a river terrain
    SMapBrush() { Clear(); }
    void Clear() { mode = 0, value = 0, riverBits = 0; }
};

constexpr uint8_t kAutoMark = 0x40;
constexpr uint8_t kAllSidesMarked = 0xFB;
constexpr uint8_t kRiverShallowEnd = 254;
constexpr uint8_t kRiverOceanEnd = 255;

// Command ids of the editor's keys, menus and buttons.
enum : UINT {
    ID_ME_ROW_UP = 1420,
    ID_ME_ROW_DOWN = 1421,
    ID_ME_COL_LEFT = 1422,
    ID_ME_COL_RIGHT = 1423,
    ID_ME_HOME = 32945,
    ID_ME_END = 32946,
    ID_ME_SCROLL_UP = 32941,
    ID_ME_SCROLL_DOWN = 32942,
    ID_ME_SCROLL_LEFT = 32943,
    ID_ME_SCROLL_RIGHT = 32944,
    ID_ME_SCROLL_HOME = 32947,
    ID_ME_SCROLL_END = 32948,
    ID_ME_CENTRE = 33325,
    ID_ME_SHOW_NAMES = 33315,
    ID_ME_QUICK_SELECT = 32995,
    ID_ME_LOAD_MAP = 32982,
    ID_ME_TERRAIN_IN_SEL = 33133,
    ID_ME_NAME_IN_SEL = 33137,
    ID_ME_ROAD_IN_SEL = 33139,
    ID_ME_RAIL_IN_SEL = 33141,
    ID_ME_FILTER_MARKS = 33023,
    ID_ME_FILTER_MARKS_KEY = 33240,
    ID_ME_COMBO_MARKS = 33024,
    ID_ME_DEFINE_FILTER = 33022,
    ID_ME_NAME_MARKS_ALL = 33018,
    ID_ME_NAME_MARKS_COMBO = 33019,
    ID_ME_A2R_ROADS = 1970,
    ID_ME_A2R_ROADS_BTN = 2910,
    ID_ME_R2A_ROADS = 1969,
    ID_ME_A2R_RAILS = 33143,
    ID_ME_A2R_RAILS_BTN = 2911,
    ID_ME_R2A_RAILS = 33142,
    ID_ME_PORTS_TO_RAILS = 33129,
    ID_ME_MOVE_ROADS_TO_RAILS = 33108,
    ID_ME_COPY_ROADS_TO_RAILS = 33109,
    ID_ME_LINK_CITIES = 1979,
    ID_ME_ROAD_AUTO = 1710,
    ID_ME_RAIL_AUTO = 1711,
    ID_ME_NUMPAD_TARGET = 33296,
    ID_ME_NUMPAD_N = 33297, // .. 33302: N, NE, SE, S, SW, NW
    ID_ME_USE_RIVERS = 33277,
    ID_ME_FIGURE_RIVERS = 33278,
    ID_ME_RIVER_IN_SEL = 2978,
    ID_ME_REMOVE_RIVERS = 33279,
    ID_ME_RIVER_NUMPAD_N = 33303, // .. 33308: N, NE, SE, S, SW, NW
    ID_ME_RIVER_NUMPAD_END = 33309,
    ID_ME_SAVE_MAPX = 33119,
    ID_ME_UNLOAD = 32990,
    ID_ME_CREATE_TILED = 33181,
    ID_ME_REMOVE_ROADS = 33264,
    ID_ME_REMOVE_RAILS = 33262,
    ID_ME_SIZE_FILE = 33286,
    ID_ME_EXPORT_NAMES = 33113,
    ID_ME_IMPORT_NAMES = 33114,
    ID_ME_ADD_NAME = 32823,
    ID_ME_ADD_NAME_KEY = 32972,
    ID_ME_EDIT_NAME = 33115,
    ID_ME_CLEAR_NAMES = 33116,
    ID_ME_CLEAN_NAMES = 33156,
    ID_ME_FULL_VIEW = 2972,
    ID_ME_LOAD_PICTURE = 33117,
    ID_ME_LOAD_SHP = 33118,
    ID_ME_SAVE_IMAGE = 33120,
    ID_ME_SAVE_GAME = 33282,
    ID_ME_EXPORT_PG2 = 33149,
    ID_ME_GLOBAL_MAP = 33049,
    ID_ME_RESIZE = 33187,
    ID_ME_GROW_TOP_LEFT = 33269,
    ID_ME_APPEND = 33273,
    ID_ME_PASTE = 33275,
    ID_ME_CLEAN_OUTSIDE = 33196,
    ID_ME_CONVERT_TILED = 33236,
    ID_ME_TOGGLE_OVERLAY = 33313,
};

// Tool buttons.
enum : int {
    IDB_ME_TER = 1386,
    IDB_ME_NAM = 1387,
    IDB_ME_ROAD = 1388,
    IDB_ME_RAIL = 1389,
    IDB_ME_RIVER = 2977,
};

// The editor's picture strips.
enum EMapEditStrip {
    kEdRoads0 = 0, // road sides at zoom 0..3: 345, 590, 591, 339
    kEdRails0 = 4, // railway sides at zoom 0..3: 525, 589, 588, 524
    kEdMarks0 = 8, // hex marks at zoom 0..3: 399, 400, 401, 398
    kEdRoadPreview = 12,
    kEdRailPreview = 13,
    kEdTerrainLabels = 14,
    kMapEditStripCount = 15
};
struct SMapEditStripDef {
    UINT resourceId;
    int cellWidth;
    COLORREF mask;
};
const SMapEditStripDef& MapEditStripDef(int strip);

// Where the editor's drawing puts its pictures: the window's memory bitmap, or a recorder.
class IMapEditPainter {
public:
    virtual ~IMapEditPainter() = default;
    virtual void Strip(int strip, int cell, int x, int y) = 0;
    // A cell of the shared terrain-mark strip.
    virtual void TerrainMark(int cell, int x, int y) = 0;
    // A map name in RGB(10, 10, 10); opaque gives it a background.
    virtual void Text(int x, int y, const CString& text, BOOL opaque) = 0;
    // What follows until the next call belongs to this hex; pass 0 is the hexes' marks, pass 1
    // the names drawn over all of them.
    // inView: FALSE for a hex a drawing of the window alone leaves out (allHexes only).
    virtual void BeginHex(int pass, int row, int col, BOOL inView) {}
};

// Metrics of a zoom: column step, hex height, hex width, view mode.
struct SZoomMetrics {
    int colStep, hexHeight, hexWidth, viewMode;
};
const SZoomMetrics& ZoomMetrics(int zoom);
// The key scroll step of a zoom for the settings' edge-scroll step s.
int KeyScrollStep(int zoom, int s);
// The edge-scroll step of a map (more than 70 columns or rows scroll faster), Ctrl tripling it.
int EdgeScrollStep(int s, int cols, int rows, BOOL ctrl);

class CMapEditData {
public:
    // mapPtr is the map views' shared pointer; own is the editor's own map; game the loaded game.
    CMapEditData(CGameMap*& mapPtr, CGameMap& own, FileGAM& game);

    CGameMap& Map() const { return *m_mapPtr; }
    CGameMap& OwnMap() const { return m_own; }
    BOOL IsGameMap() const;
    // The game's map counts as defined while the game is loaded with a map size.
    BOOL IsDefined() const;
    // Drawn from tiles, or its picture is loaded.
    BOOL IsDrawable() const;
    // The edited map is the game's: its edits mark the game; else the map itself. Retitles.
    void SetMapModified();

    // --- state the form shows ---
    int curRow = 0, curCol = 0;
    int nameIndex = 0;
    int terrain = 0;
    uint8_t roadValue = 0, railValue = 0, riverValue = 0;
    int zoom = 3;
    int grid = 0, gridColour = 0;
    int filterMarks = 0, comboMarks = 0;
    int nameMarks = 0;     // 0 none, 1 every named hex, 2 hexes named like the name combo
    int nameMarkIndex = 0; // the name of mode 2
    int showRoads = 0, showRails = 0;
    int railStation = 0, paint = 0, dirt = 0;
    int paintEnabled = 0, dirtEnabled = 0, stationEnabled = 0;
    int linkCities = 1;
    int tiled = 0;
    int overlayShown = 0;
    int namesShown = 0;
    int dragging = 0;
    int numpadRails = 0; // Ctrl+numpad keys toggle railway sides, else road sides
    int ready = 0;
    int initialised = 0;
    std::array<uint8_t, 19> terrainFilter{};
    int terrainLabels = 0; // "Show Labels when possible"
    int keyStep = 0;
    SMapBrush brush;
    CPos mousePos, curPos, prevPos;
    int anchorRow = 0, anchorCol = 0; // -1 when none
    int lastDragRow = -1, lastDragCol = -1;
    int lookRow = 0, lookCol = 0; // the hex last looked at (the top bar's previews)
    // The picture the map is drawn from (loaded, or rendered from tiles).
    CDibPic picture;
    // A picture the editor assembled (it has no file yet) for a map it does not show now: the
    // own map's while the editor shows the game's, or the other way round. It comes back when
    // its map is shown again, so the picture is not lost before it was ever saved.
    CDibPic keptPicture;
    // Set when an edit changed what tiles draw; the next paint renders them again.
    int tilesChanged = 0;
    // Raised whenever the picture was made or loaded anew; a drawing that keeps a converted
    // copy of it makes the copy again.
    int pictureGeneration = 0;
    // Parts of the picture (in its own pixels) that tiles painted again since the last paint.
    std::vector<CRect> changedPictureRects;

    // The settings' terrain filter word (0: City, Airfield, Ocean, River, Impassable River,
    // Custom) and back.
    void TakeTerFilt(int32_t word);
    int32_t GetTerFilt() const;

    // --- selection (111 x 122 cells) ---
    void ClearSelection();
    void AddToSelection(int row, int col);
    void ToggleSelection(int row, int col);
    BOOL IsSelected(int row, int col) const;
    int SelectionCount() const { return m_selCount; }
    // The four set-in-selection items are usable from two selected hexes on.
    BOOL CanSetInSelection() const { return m_selCount >= 2; }

    // --- the current hex ---
    // Clamps the current row and column and reads the hex into the state.
    void RefreshHexControls();
    // "Selected: %d,%d" (column, row).
    CString SelectedLabel() const;
    // Ctrl+arrows, Ctrl+Home (row 0, column 1), Ctrl+End; FALSE when the move is not allowed.
    BOOL MoveByCommand(UINT id);
    void RecalcPositions();

    // --- mouse, at a point of the view's client area (x, y) ---
    // Left click; FALSE when nothing happened.
    BOOL OnLButtonDown(int x, int y, BOOL ctrl, BOOL shift);
    BOOL OnRButtonDown(int x, int y, BOOL ctrl, BOOL shift);
    // Returns TRUE when the drag started with this move (the form captures the mouse).
    BOOL OnMouseMove(int x, int y, BOOL leftDown);
    void OnLButtonUp();
    // The top-bar texts of the last mouse move: road, railway, hex text.
    CString hoverRoad, hoverRail, hoverText;
    // Within the map's rows and columns, drawable and on screen.
    BOOL IsHexShown(const CPos& pos) const;

    // --- edits of the current hex (exactly one selected hex) ---
    void OnNameCombo(int index);
    void OnTerrainCombo(int code);
    void OnPaintBox(int on);
    void OnDirtBox(int on);
    void OnStationBox(int on);
    void OnRoadBoxes(uint8_t bits);
    void OnRailBoxes(uint8_t bits);
    void OnNumpadTarget() { numpadRails = !numpadRails; }
    // Ctrl+numpad: toggles direction d of the target kind's boxes, then acts as the box click.
    void OnNumpadSide(int d);

    // --- the painting tool ---
    BOOL PickTool(int button);
    BOOL ApplyBrush();
    // Ctrl+right click on a hex: clears what the brush paints.
    BOOL ClearWithBrush(int row, int col);

    // --- the selection ---
    BOOL SetTerrainInSelection();
    BOOL SetNameInSelection();
    BOOL SetRoadInSelection();
    BOOL SetRailInSelection();
    void QuickSelect();

    // --- roads and railways ---
    void OnRoadAuto();
    void OnRailAuto();
    // Joins one side of a road (railway) hex to its neighbour; the caller marks the map modified.
    void ConnectRoadSide(int d, int row, int col, BOOL rails);
    void AutoMarksToRoads() { AutoMarksTo(FALSE); }
    void AutoMarksToRails() { AutoMarksTo(TRUE); }
    void RoadsToAutoMarks() { ToAutoMarks(FALSE); }
    void RailsToAutoMarks() { ToAutoMarks(TRUE); }
    void PortsToRails();
    void MoveRoadsToRails() { RoadsToRails(TRUE); }
    void CopyRoadsToRails() { RoadsToRails(FALSE); }
    // "Remove roads" / "Remove rails" over the whole grid: every road (railway, with its
    // station) or only the AutoMarks. The map is marked modified when a hex changed, and only
    // the changed hexes' tiles are painted again. The number of hexes changed.
    int RemoveRoadsOrRails(BOOL rails, BOOL onlyMarks);

    // --- rivers ---
    BOOL RiverSwitch() const { return IsDefined() && Map().m_HasConex ? TRUE : FALSE; }
    // Whether the river edit, boxes and buttons are usable.
    BOOL RiverControlsEnabled() const;
    void ConnectRiverHex(int row, int col);
    void UseRiverConnections();
    void FigureRiverConnections();
    // answeredYes: the answer to the question the form asked; nothing without the switch.
    BOOL RemoveRiverConnections(BOOL answeredYes);
    void ApplyRiverSides(BOOL fromBoxes, uint8_t boxes);
    void OnRiverSideBox(uint8_t boxes);
    void OnRiverNumpadSide(int d);
    void OnRiverNumpadEnd();
    // 254 shallow, 255 ocean.
    BOOL OnSeaEnd(uint8_t end);
    BOOL SetRiverInSelection(uint8_t boxes);

    // --- tiles ---
    // What the tiles of the map are painted from: every cell of the grid and the river-sides
    // switch. Empty when the map is not tiled (nothing to compare then).
    struct STileState {
        std::vector<SHex> cells;
        int hasConex = 0;
    };
    STileState TileState() const;
    // After a command that may change many cells: the river and water sides are figured again,
    // and the tiles are painted again where what they are painted from differs from before,
    // in blocks of nearby changed hexes (with the ring around each), one changed rectangle per
    // block. Hexes no block reaches keep their tiles (and their random variants).
    void RefreshTilesSince(const STileState& before);

    // --- texts ---
    CString ModeHelp() const;
    // pictureFile: the picture's file name with extension.
    CString MapStatus(const CString& pictureFile) const;

    // --- zoom and scrolling ---
    // The map's geometry for a map rectangle (origin and size in the view's client area).
    void LayoutGeometry(const CRect& area);
    // The current hex of the current row and column, centred.
    void ApplyZoom(const CRect& area);
    void CenterOnCurrentHex();
    void KeepCurrentHexVisible();
    BOOL ScrollByKey(UINT id);
    BOOL ScrollByWheel(int delta, int x, int y);
    // One tick at the cursor against the main window's rectangle (screen coordinates).
    BOOL EdgeScroll(int cursorX, int cursorY, CRect frame, BOOL ctrl);

    // --- drawing ---
    // allHexes: every hex of the map, also those out of the view (for a kept picture of the
    // whole map); else only those near the view.
    void DrawHexOverlays(IMapEditPainter& p, BOOL allHexes = FALSE);
    void DrawHexNames(IMapEditPainter& p, int rows, int cols, BOOL allHexes = FALSE);
    // The cells that stand for a side byte: the AutoMark alone, or a cell per side.
    static int SideCells(uint8_t sides, int* cells);

    // After the name list was renumbered (remap: each old index's new one, 0 when gone; empty
    // when the list was replaced): the name brush, the name marks and the name picked follow.
    void FollowRenumberedNames(const std::vector<uint16_t>& remap);

    // Before a command that clears the whole map: on the game's map with deployed units the
    // user is asked (FALSE: not to go on); elsewhere TRUE.
    BOOL ConfirmClearingUnderUnits() const;

    // After a shape command (resize, grow, append, paste, convert): selection cleared, the
    // current hex held within the map and read again.
    void AfterReshape();

    // After a load (or entering from the map settings view): selection cleared, the first
    // refill makes the editor ready at hex (0, 0).
    void AfterRefill();
    // The picture the map is drawn from: rendered from tiles, or the map's picture file when
    // not loaded yet (its size then sets the geometry at real size). TRUE when drawable.
    BOOL PreparePicture();
    // The picture the editor assembled for the map, shown or kept aside; null when it holds none.
    CDibPic* AssembledPictureOf(const CGameMap& map);
    // After the map was saved: a picture the editor assembled for it is offered to be saved
    // too (the file dialog); written, it is no longer marked assembled. TRUE when written.
    BOOL OfferAssembledPictureSave(CGameMap& map);

    // Loads a map file into the edited map (the picker and the save question are the form's):
    // a map of more than one name loses them first; a file of the old game's format leaves
    // the map modified, and a load into the game's map marks the game. TRUE when defined.
    BOOL LoadMapFile(const CString& path);

    // The hex the controls show and the "Selected" label names, the one every single-hex edit
    // changes: a right click moves curPos (for the brush and the selection) but leaves the shown
    // hex where it was.
    SHex& CurCell() const { return Map().GetCellRC(curRow, curCol); }

private:
    SHex& Cell(int row, int col) const { return Map().GetCellRC(row, col); }
    BOOL OneSelected() const { return ready && m_selCount == 1 ? TRUE : FALSE; }
    void RefreshTilesAround(int row, int col);
    // Joins the AutoMarks; the tiles are compared with tilesBefore (null: the cells as this
    // call finds them).
    void AutoMarksTo(BOOL rails, const STileState* tilesBefore = nullptr);
    void FigureRiversSince(const STileState& before);
    void ToAutoMarks(BOOL rails);
    void RoadsToRails(BOOL move);
    void SetCurrentFromRowCol();
    void TurnRiverSwitchOn();

    CGameMap*& m_mapPtr;
    CGameMap& m_own;
    FileGAM& m_game;
    std::array<uint8_t, kGridRows * kGridStride> m_sel{};
    int m_selCount = 0;
};
