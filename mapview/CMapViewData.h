#pragma once
// The state and rules of the map settings view without its windows: the switches the form
// shows, the current hex and its moves, scrolling by keys, wheel and window edge, the unit
// filter of the view and the per-hex unit index that drawing and hit tests read.
//
// The index has the shape of the map grid (111 rows of 122 cells, row * 122 + column). Per
// cell it keeps the unit drawn there, the highest unit standing there, how many stand there
// (up to 150), the selection and reinforcement marks and the player of the last unit; per unit
// whether it is drawn; and per cell the computer-played units whose objective hex it is.
#include "map/CGameMap.h"
#include "map/CPos.h"
#include "platform/base/CString.h"
#include "platform/base/Geom.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

struct SUnitMoves;

class FileGAM;
class CUnit;
struct SUnitFilter;

struct SHexUnits {
    uint16_t shownUnit; // unit drawn on the hex, 0 none
    int16_t lastUnit;   // highest unit standing on the hex, shown or not
    uint8_t count;      // units standing here, up to 150
    uint8_t selected;   // the shown unit is in the selection set
    uint8_t reinfMark;  // player + 1 of a reinforcement standing here
    uint8_t player;     // player of the last unit
};
static_assert(sizeof(SHexUnits) == 8, "the per-hex unit summary is 8 bytes");

constexpr int kIndexCells = kGridRows * kGridStride; // 13,542
constexpr int kHexUnitCountCap = 150;
constexpr int kTerrainCodes = 19;

// Command ids of the view's keys (accelerator table) and menu switches.
enum : UINT {
    ID_MV_ROW_UP = 1420,
    ID_MV_ROW_DOWN = 1421,
    ID_MV_COL_LEFT = 1422,
    ID_MV_COL_RIGHT = 1423,
    ID_MV_HOME = 32945,
    ID_MV_END = 32946,
    ID_MV_CENTRE = 33325,
    ID_MV_SCROLL_UP = 32941,
    ID_MV_SCROLL_DOWN = 32942,
    ID_MV_SCROLL_LEFT = 32943,
    ID_MV_SCROLL_RIGHT = 32944,
    ID_MV_SCROLL_HOME = 32947,
    ID_MV_SCROLL_END = 32948,
    ID_MV_FIT_FILTER = 33002,
    ID_MV_HIDE_STRATEGIC_PICTURE = 33083,
    ID_MV_MAP_SHOT = 33316,
    ID_MV_TOGGLE_NAMES = 33315,
    ID_MV_TOGGLE_OVERLAY = 33313,
    ID_MV_NEXT_UNIT = 1325,
    ID_MV_PREV_UNIT = 1323,
    ID_MV_SPLIT_UNIT = 33229,
    ID_MV_JOIN_UNITS = 33230,
};

class CMapViewData {
public:
    explicit CMapViewData(FileGAM& game);

    // --- state the form shows (defaults are the constructor's) ---
    int curRow = 0, curCol = 0;
    int showUnits = 1, roads = 0, rails = 0, deploy = 1, supply = 1, victory = 1;
    int owned = 0, ownedTouched = 0, namedHex = 0, drawGrid = 0, terrFilterShown = 0;
    int strategic = 1, select = 0, stacksAllowed = 0;
    int playersShown[4] = {1, 1, 1, 1};
    int unitRange = 0, spotted = 0, reinfTurnFilter = 0;
    int showTriggers = 0, drawOHs = 0, seeSize = 0;
    int embarkOnDrag = 1, reinfHexes = 0, hideStrategicPicture = 0;
    int nameFilter = 0; // 0 off, else the map-name index + 1 whose hexes are marked
    int showNames = 0, showOverlay = 0;
    int selectedUnit = -1, buttonUnit = -1, capture = 0;
    int built = 0, tiled = 0, stretch = 0;
    int browseCursor = 0;
    int keyStep = 0;
    std::array<uint8_t, kTerrainCodes> terrainFilter{};
    int terrainLabels = 0;
    std::map<int, int> selection; // unit number -> 1
    CPos hoverPos, prevPos, curPos, drawPos;
    CPos objLine[2];

    // --- the index ---
    std::vector<SHexUnits> hexUnits;
    std::vector<uint8_t> unitShown; // per unit 1..1600
    std::vector<std::vector<uint16_t>> objectives;
    int shownCount = 0;
    int highestShown = -1;
    int totalUnits = 0;

    FileGAM& Game() const { return m_game; }
    CGameMap& Map() const;
    SUnitFilter& Filter() const;

    // A game is loaded and its map is tiled or has its picture loaded.
    BOOL IsMapUsable() const;
    // The defaults, as after the game was cleared (some switches survive, see the source).
    void ClearScenario();
    // The 19-terrain filter from the "TerFilt" setting (its default set when 0), and back.
    void TakeTerFilt(int32_t terFilt);
    int32_t GetTerFilt() const;

    // --- the index ---
    void RebuildUnitIndex();
    // After records moved (moves.to[old] = new number, 0 when gone): the selection set
    // follows its units, and "Select" goes off when nothing is left in it.
    void FollowMovedUnits(const SUnitMoves& moves);
    // The same after the record gone was removed (the later ones a number down).
    void FollowRemovedUnit(int gone);
    // A unit number after the record gone was removed: 0 for gone itself.
    static int NumberAfterRemoval(int unit, int gone);
    BOOL IsUnitShown(int unit) const;
    // A unit that stands on a hex of the map: a record in use, neither retreated nor killed, at a
    // place of the grid. The index and the spotting display take only these.
    static BOOL StandsOnMap(const CUnit& u);
    const SHexUnits& HexUnitsAt(int row, int col) const { return hexUnits[row * kGridStride + col]; }
    const std::vector<uint16_t>& ObjectivesAt(int row, int col) const
    {
        return objectives[row * kGridStride + col];
    }
    // " %d/%d units": shown and total.
    CString UnitsLabel() const;
    BOOL IsCsvHideStrength0(int unit) const;

    // --- filter ---
    // Stores the four combos' values and reports whether the turn edit is usable.
    void StoreFilter(int country, int unitClass, int deployState, int kind);
    BOOL IsTurnFilterEnabled() const;
    // Ctrl+F: class and country of the selected unit's equipment.
    BOOL FitFilterToSelected();
    // "=UF": the units view's filter; a "No Filter" deploy value becomes "Deployed & Reinforces".
    void CopyUnitsViewFilter();
    // "CF": clears country, class, deploy state and kind.
    void ClearFilter();

    // --- the current hex ---
    // Each returns TRUE when the current hex moved (the caller repaints and refreshes).
    BOOL MoveByCommand(UINT id);
    // The spin's step; refused (FALSE) when the result would leave the map.
    BOOL SpinRow(int delta);
    BOOL SpinCol(int delta);
    void SetRowFromEdit(int value);
    void SetColFromEdit(int value);
    // Recomputes the previous and current positions from the rows and columns.
    void UpdateCurrentPositions();
    // Unit browser: first, next, previous, last shown unit; FALSE when none is shown.
    BOOL BrowseUnit(int which); // 0 first, 1 next, -1 previous, 2 last

    // --- layout and scrolling ---
    // The map's geometry for a map rectangle (origin and size in the view's client coordinates)
    // in the strategic or the normal view.
    void LayoutGeometry(const CRect& mapRect);
    // Alt+arrow keys, Alt+Home, Alt+End; FALSE when nothing moved (always in the strategic view).
    BOOL ScrollByKey(UINT id);
    // TRUE when the offsets changed; the cursor must lie in the map rectangle.
    BOOL ScrollByWheel(int delta, int x, int y, const CRect& mapRect);
    // One tick of the edge timer: the cursor against the frame's window rectangle.
    BOOL EdgeScroll(int cursorX, int cursorY, CRect frame, BOOL ctrlDown);

    // Screen-relative drawing test of a hex (the whole-map passes place every hex).
    BOOL IsHexDrawable(const CPos& pos) const;

private:
    FileGAM& m_game;
};
