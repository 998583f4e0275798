/*
 * Holds the state behind the map editor's controls and turns clicks, keys and box changes into
 * edits of map cells. The map edited is either the open game's or the editor's own, and the
 * difference matters for the modified flag and the assembled pictures. Single-hex edits write the
 * cell, repaint the tiles around it, mark the map modified and refill the controls. Bulk edits
 * first copy the grid with TileState, then change cells, then hand the copy to RefreshTilesSince,
 * which repaints only what differs. Most commands need a defined map, and many also wait for
 * AfterRefill to set ready.
 */
#include "mapview/CMapEditData.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/FileGAM.h"
#include "data/GameTexts.h"
#include "map/CTileFileSet.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "map/TiledMapPicture.h"
#include "mapview/MapEditCommands.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kLastGridRow = kMapMaxRows - 1; // 109
constexpr int kLastGridCol = kMapMaxCols - 1; // 120
constexpr int kTerCity = 1;
constexpr int kTerFortification = 11;

// Narrower than CarriesPaintMark: a fortification (11) can be painted but has no Dirt state.
bool HasDirtFlag(int t)
{
    return t == kTerAirfield || t == kTerPort;
}

// Used only for names: these terrains show theirs at every zoom, and the result is also passed on
// to the painter's Text call.
bool IsHilly(int t)
{
    return t == 3 || t == 4 || t == 5 || t == 6 || t == 16;
}

// Tests the fixed 110 by 121 grid, not the map's own size, so a neighbour beyond a small map's
// edge still passes. It keeps Cell from being asked for a row or column outside the storage.
bool InGrid(const CPos& p)
{
    return p.row >= 0 && p.row <= kLastGridRow && p.col >= 0 && p.col <= kLastGridCol;
}

// Paint is kept only on a surface terrain, Dirt only on an airfield or a port.
void KeepSurfaceFlags(SHex& h)
{
    DropPaintTheTerrainCannotCarry(h);
    if (!HasDirtFlag(h.terrain))
        h.hexState &= static_cast<uint16_t>(~kStateDirt);
}

// One row per zoom, smallest first: column step, hex height, hex width, view mode. The last row
// has the same 45, 50, 60 that PreparePicture sets for a picture at real size.
const SZoomMetrics kZooms[4] = {
    {12, 10, 17, kViewScaled},
    {18, 20, 24, kViewScaled},
    {27, 30, 36, kViewScaled},
    {45, 50, 60, kViewReal},
};

// Entries are found by position, so reordering them changes what every strip index means.
// DrawHexOverlays forms its road, rail and mark indexes as a base plus the zoom, so the four sizes
// of such a set must stay together, smallest first.
const SMapEditStripDef kStrips[kMapEditStripCount] = {
    {345, 18, RGB(255, 0, 255)},   {590, 24, RGB(255, 0, 255)},   {591, 36, RGB(255, 0, 255)},
    {339, 60, RGB(255, 0, 255)},   {525, 18, RGB(255, 0, 255)},   {589, 24, RGB(255, 0, 255)},
    {588, 36, RGB(255, 0, 255)},   {524, 60, RGB(255, 0, 255)},   {399, 18, RGB(192, 192, 192)},
    {400, 24, RGB(192, 192, 192)}, {401, 36, RGB(192, 192, 192)}, {398, 60, RGB(192, 192, 192)},
    {393, 24, RGB(255, 255, 255)}, {523, 24, RGB(255, 255, 255)}, {415, 58, RGB(255, 0, 255)},
};

} // namespace

const SMapEditStripDef& MapEditStripDef(int strip)
{
    // An index out of range gives the nearest entry rather than reading past the table: -1 gives
    // the first one.
    return kStrips[std::clamp(strip, 0, kMapEditStripCount - 1)];
}

const SZoomMetrics& ZoomMetrics(int zoom)
{
    return kZooms[std::clamp(zoom, 0, 3)];
}

// The key step shrinks as the hexes grow: a setting of 30 gives 90, 60, 30 and 15 for zooms 0 to
// 3. Any other zoom counts as the largest.
int KeyScrollStep(int zoom, int s)
{
    switch (zoom) {
    case 0: return 3 * s;
    case 1: return 2 * s;
    case 2: return s;
    default: return s / 2;
    }
}

int EdgeScrollStep(int s, int cols, int rows, BOOL ctrl)
{
    // A map with more than 70 columns or rows scrolls a little faster, and Ctrl triples the
    // result: a setting of 10 on an 80-column map gives 12, or 36 with Ctrl.
    int step = s;
    if (cols > 70 || rows > 70)
        step += 2;
    return ctrl ? step * 3 : step;
}

CMapEditData::CMapEditData(CGameMap*& mapPtr, CGameMap& own, FileGAM& game)
    : m_mapPtr(mapPtr), m_own(own), m_game(game)
{
    // Word 0 selects the default terrain marks, so the filter is filled before any setting has
    // been read.
    TakeTerFilt(0);
}

BOOL CMapEditData::IsGameMap() const
{
    // The cast yields the address of the game's CGameMap part, which can differ from the address
    // of the game object itself.
    return m_mapPtr == static_cast<CGameMap*>(&m_game) ? TRUE : FALSE;
}

// The game's map counts as defined when a game is loaded and has a size; the editor's own map has
// a flag for it. A null map pointer gives FALSE, so callers may use Map() after this test.
BOOL CMapEditData::IsDefined() const
{
    if (!m_mapPtr)
        return FALSE;
    if (IsGameMap())
        return m_game.loaded && m_game.m_Rows > 0 && m_game.m_Cols > 0 ? TRUE : FALSE;
    return Map().m_MapDefined ? TRUE : FALSE;
}

BOOL CMapEditData::IsDrawable() const
{
    // A tiled view needs no valid picture beforehand, because PreparePicture paints one from the
    // cells.
    return IsDefined() && (tiled || Map().m_Picture.valid) ? TRUE : FALSE;
}

void CMapEditData::SetMapModified()
{
    if (!IsDefined())
        return;
    // An edit of the game's map has to be saved with the game, so the game file's flag is set. The
    // qualified name picks that base's SetModified and not the map's. MapStatus reads the flags by
    // the same split.
    if (IsGameMap())
        m_game.FileZrv::SetModified(1);
    else
        Map().SetModified();
}

// Unpacks a settings word: bits 0..18 mark one terrain each and bit 19 turns the labels on.
// 0x80006 marks terrains 1 and 2 with labels. Word 0 does not mean "nothing marked" but the
// default set.
void CMapEditData::TakeTerFilt(int32_t word)
{
    terrainFilter.fill(0);
    if (word == 0) {
        for (int t : {1, 2, 9, 10, 15, 17})
            terrainFilter[t] = 1;
        terrainLabels = 0;
        return;
    }
    for (int t = 0; t < 19; ++t)
        terrainFilter[t] = (word >> t) & 1;
    terrainLabels = (word >> 19) & 1;
}

int32_t CMapEditData::GetTerFilt() const
{
    int32_t w = 0;
    for (int t = 0; t < 19; ++t)
        if (terrainFilter[t])
            w |= 1 << t;
    if (terrainLabels)
        w |= 1 << 19;
    // An empty filter without labels would give 0, which TakeTerFilt reads as the default set, so
    // it is returned as a value of its own.
    return w ? w : kTerFiltNoneMarked;
}

// --- selection ---

void CMapEditData::ClearSelection()
{
    // The array and m_selCount must change together: the count decides whether an edit goes to one
    // hex or to the selection, and nothing counts the cells again.
    m_sel.fill(0);
    m_selCount = 0;
}

void CMapEditData::AddToSelection(int row, int col)
{
    if (row < 0 || row >= kGridRows || col < 0 || col >= kGridStride)
        return;
    // A hex already selected is not counted twice, so overlapping drags and rectangles keep the
    // count right. Positions off the grid are ignored before the index is formed, else a column
    // past the stride would land in the next row.
    uint8_t& s = m_sel[row * kGridStride + col];
    if (!s)
        ++m_selCount;
    s = 1;
}

void CMapEditData::ToggleSelection(int row, int col)
{
    // The same bounds rule as in AddToSelection: off the grid, neither the array nor the count
    // changes.
    if (row < 0 || row >= kGridRows || col < 0 || col >= kGridStride)
        return;
    uint8_t& s = m_sel[row * kGridStride + col];
    if (s) {
        s = 0;
        m_selCount = std::max(0, m_selCount - 1);
    } else {
        s = 1;
        ++m_selCount;
    }
}

BOOL CMapEditData::IsSelected(int row, int col) const
{
    // Off the grid nothing is selected, so callers may ask about any position.
    if (row < 0 || row >= kGridRows || col < 0 || col >= kGridStride)
        return FALSE;
    return m_sel[row * kGridStride + col] ? TRUE : FALSE;
}

// --- the current hex ---

void CMapEditData::RefreshHexControls()
{
    // Copies the current cell into the fields the controls show. Edits call it last, since one
    // change can alter several fields: a new terrain can take away Paint and Dirt, and removed
    // rails take the station along.
    if (!ready || !(tiled || IsDefined()) || !m_mapPtr)
        return;
    // Clamped to the whole grid, which keeps the cell read in range; AfterReshape is what brings
    // the current hex back within the map's own size.
    curRow = std::clamp(curRow, 0, kLastGridRow);
    curCol = std::clamp(curCol, 0, kLastGridCol);
    lookRow = curRow;
    lookCol = curCol;
    const SHex& h = Cell(curRow, curCol);
    terrain = h.terrain;
    if (CarriesPaintMark(h.terrain)) {
        paintEnabled = dirtEnabled = 1;
        dirt = (h.hexState & kStateDirt) ? 1 : 0;
        paint = (h.hexState & kStatePaint) ? 1 : 0;
    } else {
        paintEnabled = dirtEnabled = 0;
        dirt = paint = 0;
    }
    roadValue = h.roadSides;
    railValue = h.railSides;
    // The river boxes show the designer's connections, not the computed riverSides.
    riverValue = h.riverConex;
    // Any non-zero value opens the station box, the auto mark alone included, which matches
    // SetRails: it drops the station only at 0.
    if (h.railSides) {
        stationEnabled = 1;
        railStation = (h.hexFlags & kHexRailStation) ? 1 : 0;
    } else {
        stationEnabled = 0;
        railStation = 0;
    }
    nameIndex = h.nameIndex;
    // In mode 2 only hexes with one chosen name are marked, and that name follows the current hex.
    if (nameMarks == 2)
        nameMarkIndex = nameIndex;
}

void CMapEditData::FollowRenumberedNames(const std::vector<uint16_t>& remap)
{
    // Maps an old name index to its new one; 0, a negative index and one past the table all become
    // 0, no name. With remap {0, 2, 0}, index 1 becomes 2, index 2 becomes 0 and index 5 becomes
    // 0.
    auto follow = [&remap](int index) {
        if (index <= 0)
            return 0;
        return static_cast<size_t>(index) < remap.size() ? static_cast<int>(remap[static_cast<size_t>(index)]) : 0;
    };
    // Only the name brush holds a name index; in the other modes the value is a terrain or a set
    // of sides and must not be renumbered.
    if (brush.mode == 5)
        brush.value = static_cast<uint16_t>(follow(brush.value));
    nameMarkIndex = follow(nameMarkIndex);
    nameIndex = follow(nameIndex);
}

CString CMapEditData::SelectedLabel() const
{
    return FormatString("Selected: %d,%d", curCol, curRow);
}

void CMapEditData::RecalcPositions()
{
    if (!m_mapPtr)
        return;
    // The stored pixel positions go stale with every scroll, zoom or change of layout, so both are
    // worked out again from their rows and columns. Each method here that scrolls the map ends
    // with this.
    Map().HexToPos(curPos, curPos.row, curPos.col, 1);
    Map().HexToPos(prevPos, prevPos.row, prevPos.col, 1);
}

void CMapEditData::SetCurrentFromRowCol()
{
    // The old position is kept before it is overwritten. Callers set curRow and curCol first and
    // have made sure that there is a map.
    prevPos = curPos;
    Map().HexToPos(curPos, curRow, curCol, 1);
}

BOOL CMapEditData::MoveByCommand(UINT id)
{
    if (!ready || !IsDefined())
        return FALSE;
    // Steps stop at the map's own last row and column, not at the grid's. A step over the edge
    // returns FALSE before anything has changed.
    const int lastRow = Map().m_Rows - 1;
    const int lastCol = Map().m_Cols - 1;
    int r = curRow, c = curCol;
    switch (id) {
    case ID_ME_ROW_UP:
        if (r < 1)
            return FALSE;
        --r;
        break;
    case ID_ME_ROW_DOWN:
        if (r >= lastRow)
            return FALSE;
        ++r;
        break;
    case ID_ME_COL_LEFT:
        if (c < 1)
            return FALSE;
        --c;
        break;
    case ID_ME_COL_RIGHT:
        if (c >= lastCol)
            return FALSE;
        ++c;
        break;
    case ID_ME_HOME:
        // Column 0 shows only its right edge on the picture: home is column 1.
        r = 0;
        c = 1;
        break;
    case ID_ME_END:
        // End goes to the row above the last one but to the last column: on a map of 40 rows and
        // 50 columns that is row 38, column 49. The max keeps a one-row map at row 0.
        r = std::max(0, lastRow - 1);
        c = std::max(0, lastCol);
        break;
    default: return FALSE;
    }
    curRow = r;
    curCol = c;
    SetCurrentFromRowCol();
    // A move by key makes the new hex the whole selection, so the next single-hex edit applies to
    // it. An anchor for a rectangle is dropped too.
    ClearSelection();
    anchorRow = anchorCol = -1;
    AddToSelection(r, c);
    if (!Map().IsHexInView(curPos))
        KeepCurrentHexVisible();
    RefreshHexControls();
    return TRUE;
}

// --- mouse ---

BOOL CMapEditData::IsHexShown(const CPos& pos) const
{
    // The position must already have been through HexToPos, because the last test uses its place
    // on the view and not only its row and column. Here the map's own size counts, not the grid's.
    if (!IsDrawable())
        return FALSE;
    const CGameMap& m = Map();
    if (pos.row < 0 || pos.row > m.m_Rows - 1 || pos.col < 0 || pos.col > m.m_Cols - 1)
        return FALSE;
    return m.IsPosNearView(pos) ? TRUE : FALSE;
}

// A plain click selects one hex, Shift also makes it the anchor of a rectangle, Ctrl applies the
// brush and Ctrl+Shift centres the view. The result is TRUE for any click inside the map area,
// even one that hits no hex.
BOOL CMapEditData::OnLButtonDown(int x, int y, BOOL ctrl, BOOL shift)
{
    if (!IsDrawable())
        return FALSE;
    CGameMap& m = Map();
    if (!CRect(m.x, m.y, m.x + m.cx, m.y + m.cy).PtInRect(CPoint(x, y)))
        return FALSE;
    // The point gives the row and column, and HexToPos then fills in the position of that hex,
    // which IsHexShown needs.
    m.PointToHex(mousePos, x, y);
    m.HexToPos(mousePos, mousePos.row, mousePos.col, 1);
    if (!IsHexShown(mousePos))
        return TRUE;
    curRow = mousePos.row;
    curCol = mousePos.col;
    prevPos = curPos;
    curPos = mousePos;
    // The controls now take the clicked hex's values. The brush is not affected, since it keeps
    // the values copied by PickTool.
    RefreshHexControls();
    if (ctrl && m_selCount <= 1) {
        // A lone selected hex is the current one the "Selected" label names: it moves with a
        // Ctrl+click too (a selection of several hexes stays for the set-in-selection commands).
        ClearSelection();
        AddToSelection(mousePos.row, mousePos.col);
    }
    // Tested before plain Ctrl, so that centring does not also paint.
    if (ctrl && shift) {
        CenterOnCurrentHex();
        return TRUE;
    }
    if (ctrl) {
        if (brush.mode)
            ApplyBrush();
        return TRUE;
    }
    ClearSelection();
    if (shift) {
        // The first corner of a rectangle; a later Shift+right click gives the opposite one.
        anchorRow = mousePos.row;
        anchorCol = mousePos.col;
    } else {
        anchorRow = anchorCol = -1;
    }
    AddToSelection(mousePos.row, mousePos.col);
    if (!m.IsHexInView(curPos))
        KeepCurrentHexVisible();
    return TRUE;
}

// Ctrl clears what the brush sets, Shift completes a rectangle from the anchor, and otherwise the
// hex is toggled in the selection. Without an anchor a Shift click toggles too. curRow and curCol
// are left alone.
BOOL CMapEditData::OnRButtonDown(int x, int y, BOOL ctrl, BOOL shift)
{
    if (!IsDrawable())
        return FALSE;
    CGameMap& m = Map();
    m.PointToHex(mousePos, x, y);
    m.HexToPos(mousePos, mousePos.row, mousePos.col, 1);
    if (!IsHexShown(mousePos))
        return FALSE;
    prevPos = curPos;
    curPos = mousePos;
    if (ctrl) {
        ClearWithBrush(mousePos.row, mousePos.col);
    } else if (shift && anchorRow >= 0 && anchorCol >= 0) {
        // The corners may come in any order: anchor row 5, column 8 and a click on row 2, column
        // 10 add rows 2..5 and columns 8..10, twelve hexes. What was selected before stays
        // selected.
        const int r0 = std::min(anchorRow, mousePos.row), r1 = std::max(anchorRow, mousePos.row);
        const int c0 = std::min(anchorCol, mousePos.col), c1 = std::max(anchorCol, mousePos.col);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                AddToSelection(r, c);
        // The anchor serves for one rectangle; the next needs a new Shift+left click.
        anchorRow = anchorCol = -1;
    } else {
        ToggleSelection(mousePos.row, mousePos.col);
    }
    return TRUE;
}

// Follows the mouse for the hover texts and, with the button down, extends the selection. The
// result is TRUE only for the move that starts a drag.
BOOL CMapEditData::OnMouseMove(int x, int y, BOOL leftDown)
{
    if (!IsDrawable())
        return FALSE;
    CGameMap& m = Map();
    m.PointToHex(mousePos, x, y);
    m.HexToPos(mousePos, mousePos.row, mousePos.col, 1);
    if (!IsHexShown(mousePos)) {
        hoverRoad.Empty();
        hoverRail.Empty();
        hoverText = "Out of Map...";
        return FALSE;
    }
    lookRow = mousePos.row;
    lookCol = mousePos.col;
    const SHex& h = Cell(mousePos.row, mousePos.col);
    if (m.m_ViewRect.PtInRect(CPoint(x, y))) {
        hoverRoad = FormatString("%d", h.roadSides);
        hoverRail = FormatString("%d", h.railSides);
        // A terrain code without a name shows an empty text instead of reading past the name
        // table.
        const int t = h.terrain;
        hoverText = FormatString("%10s  %d,%d  %s  %s", (h.hexFlags & kHexRailStation) ? "Rail Station" : " ",
                                 mousePos.col, mousePos.row, t < kTerrainNameCount ? TerrainTypeNames[t] : "",
                                 m.GetName(h.nameIndex).GetString());
    }
    BOOL started = FALSE;
    // The first move with the button down only opens the drag; hexes are added from the next move
    // on. The position is taken from curRow and curCol, so the current hex stays where it was
    // while the drag collects the hexes under the mouse.
    if (leftDown && !dragging) {
        lastDragRow = curPos.row;
        lastDragCol = curPos.col;
        dragging = 1;
        started = TRUE;
        SetCurrentFromRowCol();
    } else if (leftDown && dragging) {
        SetCurrentFromRowCol();
        AddToSelection(mousePos.row, mousePos.col);
        if (curPos.row != lastDragRow || curPos.col != lastDragCol) {
            lastDragRow = curPos.row;
            lastDragCol = curPos.col;
        }
    }
    return started;
}

void CMapEditData::OnLButtonUp()
{
    dragging = 0;
    // -1 stands for no hex, so the next drag starts fresh.
    lastDragRow = lastDragCol = -1;
}

// --- edits of the current hex ---

void CMapEditData::OnNameCombo(int index)
{
    // The choice is kept even when it is not written to a cell, because PickTool and
    // SetNameInSelection take the name from this field.
    nameIndex = index;
    if (OneSelected()) {
        // A negative index, such as -1 for no choice, is stored as 0, no name; cast directly it
        // would become 65535. Names are not part of the tiles, so nothing is repainted.
        CurCell().nameIndex = static_cast<uint16_t>(std::max(0, index));
        SetMapModified();
    }
}

void CMapEditData::OnTerrainCombo(int code)
{
    // The field is set with or without a selected hex: the brush, QuickSelect and the terrain
    // marks of the combo all read it.
    terrain = std::clamp(code, 0, 18);
    if (!OneSelected())
        return;
    SHex& h = CurCell();
    h.terrain = static_cast<uint8_t>(terrain);
    // Must follow the write of the terrain, since the new code decides which marks may stay: an
    // airfield turned to clear loses both Paint and Dirt.
    KeepSurfaceFlags(h);
    if (IsRiverTerrain(terrain) && RiverSwitch())
        ConnectRiverHex(curRow, curCol);
    RefreshTilesAround(curRow, curCol);
    SetMapModified();
    RefreshHexControls();
}

void CMapEditData::OnPaintBox(int on)
{
    paint = on ? 1 : 0;
    // Only a terrain that can carry the mark takes it, so the box cannot bring back what
    // KeepSurfaceFlags removes.
    if (!OneSelected() || !CarriesPaintMark(CurCell().terrain))
        return;
    SHex& h = CurCell();
    // No tiles are repainted: the tile comparison leaves hexState out, and DrawHexOverlays draws
    // the Paint mark only over a picture that is not tiled.
    h.hexState = static_cast<uint16_t>(on ? h.hexState | kStatePaint : h.hexState & ~kStatePaint);
    SetMapModified();
}

void CMapEditData::OnDirtBox(int on)
{
    dirt = on ? 1 : 0;
    // On a fortification the field changes but the cell does not, since Dirt belongs to airfields
    // and ports alone.
    if (!OneSelected() || !HasDirtFlag(CurCell().terrain))
        return;
    SHex& h = CurCell();
    h.hexState = static_cast<uint16_t>(on ? h.hexState | kStateDirt : h.hexState & ~kStateDirt);
    SetMapModified();
}

void CMapEditData::OnStationBox(int on)
{
    railStation = on ? 1 : 0;
    // The station box does not wait for the first refill, only for one selected hex.
    if (!IsDefined() || m_selCount != 1)
        return;
    SHex& h = CurCell();
    h.hexFlags = static_cast<uint16_t>(on ? h.hexFlags | kHexRailStation : h.hexFlags & ~kHexRailStation);
    SetMapModified();
}

void CMapEditData::OnRoadBoxes(uint8_t bits)
{
    // Boxes give plain sides, so the mask drops an auto mark: a hand-made choice replaces the mark
    // and a later AutoMarksTo does not rework that hex.
    roadValue = static_cast<uint8_t>(bits & kAllSideBits);
    if (!OneSelected())
        return;
    CurCell().roadSides = roadValue;
    RefreshTilesAround(curRow, curCol);
    SetMapModified();
    RefreshHexControls();
}

void CMapEditData::OnRailBoxes(uint8_t bits)
{
    railValue = static_cast<uint8_t>(bits & kAllSideBits);
    if (!OneSelected())
        return;
    SHex& h = CurCell();
    // SetRails and not a plain write, so that taking off the last side also takes off the station.
    h.SetRails(railValue);
    if (railValue == 0)
        railStation = 0;
    RefreshTilesAround(curRow, curCol);
    SetMapModified();
    RefreshHexControls();
}

void CMapEditData::OnNumpadSide(int d)
{
    // A key that stands for no side gives 0 and is ignored.
    const uint8_t bit = SideBit(d);
    if (!bit)
        return;
    // XOR turns one side on or off and leaves the others: 0x11 (north and south) with the south
    // key gives 0x01, and once more gives 0x11 again.
    if (numpadRails)
        OnRailBoxes(static_cast<uint8_t>((railValue & kAllSideBits) ^ bit));
    else
        OnRoadBoxes(static_cast<uint8_t>((roadValue & kAllSideBits) ^ bit));
}

// --- the painting tool ---

BOOL CMapEditData::PickTool(int button)
{
    // Copies the values now in the controls into the brush, where they stay while later clicks
    // refill the controls. The modes are 1 terrain, 2 road, 3 rail, 4 river and 5 name; an unknown
    // button leaves the brush as it was.
    if (curRow < 0 || curCol < 0 || !IsDefined())
        return FALSE;
    switch (button) {
    case IDB_ME_TER:
        brush.mode = 1;
        brush.value = static_cast<uint16_t>(terrain);
        brush.riverBits = IsRiverTerrain(terrain) ? riverValue : 0;
        break;
    case IDB_ME_ROAD:
        brush.mode = 2;
        brush.value = roadValue;
        break;
    case IDB_ME_RAIL:
        brush.mode = 3;
        brush.value = railValue;
        break;
    case IDB_ME_RIVER:
        brush.mode = 4;
        // The river brush carries two things, the terrain in value and the connections in
        // riverBits, and ApplyBrush writes both.
        brush.value = static_cast<uint16_t>(terrain);
        brush.riverBits = riverValue;
        break;
    case IDB_ME_NAM:
        brush.mode = 5;
        brush.value = static_cast<uint16_t>(std::max(0, nameIndex));
        break;
    default: return FALSE;
    }
    return TRUE;
}

BOOL CMapEditData::ApplyBrush()
{
    if (curRow < 0 || curCol < 0 || !IsDefined() || !brush.mode)
        return FALSE;
    SHex& h = CurCell();
    switch (brush.mode) {
    case 1:
        h.terrain = static_cast<uint8_t>(brush.value);
        KeepSurfaceFlags(h);
        // River terrain is joined to the rivers around it, while any other terrain gives up its
        // connections, so no river byte is left behind on dry land.
        if (IsRiverTerrain(h.terrain))
            ConnectRiverHex(curRow, curCol);
        else
            h.riverConex = 0;
        break;
    case 2: h.roadSides = static_cast<uint8_t>(brush.value); break;
    case 3: h.SetRails(static_cast<uint8_t>(brush.value)); break;
    case 4:
        h.terrain = static_cast<uint8_t>(brush.value);
        KeepSurfaceFlags(h);
        // The connections are copied exactly as picked, a sea end included, and the neighbours are
        // not changed; the terrain brush above works them out from the neighbours instead.
        h.riverConex = brush.riverBits;
        break;
    case 5:
        // Names do not show in the tiles, so this case finishes on its own and skips the
        // repainting below.
        h.nameIndex = brush.value;
        SetMapModified();
        RefreshHexControls();
        return TRUE;
    default: return FALSE;
    }
    RefreshTilesAround(curRow, curCol);
    SetMapModified();
    RefreshHexControls();
    return TRUE;
}

BOOL CMapEditData::ClearWithBrush(int row, int col)
{
    if (!IsDefined() || row < 0 || col < 0 || row > kLastGridRow || col > kLastGridCol)
        return FALSE;
    SHex& h = Cell(row, col);
    BOOL changed = FALSE;
    switch (brush.mode) {
    case 1:
        // Compared before the write, so that clearing a hex that is already clear neither marks
        // the map modified nor repaints anything.
        changed = h.terrain != 0;
        h.terrain = 0;
        KeepSurfaceFlags(h);
        break;
    case 2:
        changed = h.roadSides != 0;
        h.roadSides = 0;
        break;
    case 3:
        changed = h.railSides != 0;
        h.SetRails(0);
        break;
    case 5:
        changed = h.nameIndex != 0;
        h.nameIndex = 0;
        break;
    default: break;
    }
    if (!changed)
        return FALSE;
    SetMapModified();
    RefreshHexControls();
    RefreshTilesAround(row, col);
    return TRUE;
}

// --- the selection ---

BOOL CMapEditData::SetTerrainInSelection()
{
    if (!ready || !CanSetInSelection() || !IsDefined())
        return FALSE;
    // Every cell first, then the tiles once: the river connections of the whole map are figured
    // again from the final terrain, not once per cell.
    const STileState before = TileState();
    // The loop covers the whole grid and not just the map's size, because QuickSelect may have
    // selected cells beyond it.
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            if (!IsSelected(r, c))
                continue;
            SHex& h = Cell(r, c);
            h.terrain = static_cast<uint8_t>(terrain);
            // Hexes are joined as the pass reaches them. If A and then B, next to it, turn from
            // clear to river, A does not see B yet, but B sees A and sets the side on both. So the
            // order of the pass does not matter for the result between them.
            if (RiverSwitch() && IsRiverTerrain(terrain))
                ConnectRiverHex(r, c);
            KeepSurfaceFlags(h);
        }
    RefreshTilesSince(before);
    SetMapModified();
    RefreshHexControls();
    return TRUE;
}

BOOL CMapEditData::SetNameInSelection()
{
    if (!ready || !CanSetInSelection() || !IsDefined())
        return FALSE;
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c)
            if (IsSelected(r, c))
                Cell(r, c).nameIndex = static_cast<uint16_t>(std::max(0, nameIndex));
    // No grid copy and no repainting here, since names are not painted into the tiles.
    SetMapModified();
    return TRUE;
}

BOOL CMapEditData::SetRoadInSelection()
{
    if (!ready || !CanSetInSelection() || !IsDefined())
        return FALSE;
    const STileState before = TileState();
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c)
            if (IsSelected(r, c))
                Cell(r, c).roadSides = roadValue;
    // The copy taken before the loop is compared with the cells as they are now, so selected hexes
    // that already had these roads are not painted again.
    RefreshTilesSince(before);
    SetMapModified();
    RefreshHexControls();
    return TRUE;
}

BOOL CMapEditData::SetRailInSelection()
{
    if (!ready || !CanSetInSelection() || !IsDefined())
        return FALSE;
    const STileState before = TileState();
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c)
            if (IsSelected(r, c))
                Cell(r, c).SetRails(railValue);
    RefreshTilesSince(before);
    SetMapModified();
    RefreshHexControls();
    return TRUE;
}

void CMapEditData::QuickSelect()
{
    if (!IsDefined())
        return;
    // The result replaces the earlier selection and does not add to it.
    ClearSelection();
    // The whole grid: with Clear in the combo the cells past the map's own size count too.
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c)
            if (Cell(r, c).terrain == terrain)
                AddToSelection(r, c);
}

// --- roads and railways ---

void CMapEditData::OnRoadAuto()
{
    if (!ready || !IsDefined())
        return;
    // The button switches between the mark alone and nothing, and drawn sides are lost either way:
    // 0x11 becomes 0x40, and the next press gives 0.
    roadValue = (roadValue & kAutoMark) ? 0 : kAutoMark;
    if (m_selCount == 1) {
        CurCell().roadSides = roadValue;
        RefreshTilesAround(curRow, curCol);
        SetMapModified();
    } else if (m_selCount >= 2) {
        SetRoadInSelection();
    }
}

void CMapEditData::OnRailAuto()
{
    if (!ready || !IsDefined())
        return;
    railValue = (railValue & kAutoMark) ? 0 : kAutoMark;
    if (m_selCount == 1) {
        // Switching the mark off leaves the hex without a railway, so SetRails takes its station
        // off as well.
        CurCell().SetRails(railValue);
        RefreshTilesAround(curRow, curCol);
        SetMapModified();
    } else if (m_selCount >= 2) {
        SetRailInSelection();
    }
}

void CMapEditData::ConnectRoadSide(int d, int row, int col, BOOL rails)
{
    // Decides one side of one marked hex by its neighbour: the side is set when the neighbour has
    // any road (or rail) value, else it is cleared. With linkCities a city or port counts as a
    // partner even without one.
    const CPos nb = GetNeighbourHex(CPos(row, col), d, 1);
    if (!InGrid(nb))
        return;
    SHex& h = Cell(row, col);
    uint8_t& own = rails ? h.railSides : h.roadSides;
    // A hex without any value is not part of the network and gets no sides here.
    if (own == 0)
        return;
    SHex& n = Cell(nb.row, nb.col);
    uint8_t& other = rails ? n.railSides : n.roadSides;
    const uint8_t bit = SideBit(d);
    if (other != 0 || (linkCities && (n.terrain == kTerCity || n.terrain == kTerPort)))
        own |= bit;
    else
        own &= static_cast<uint8_t>(~bit);
    // A neighbour with real sides gets the matching side, so the join shows from both hexes. One
    // with only a mark is left out, as the pass in AutoMarksTo works out its sides itself; a city
    // without a road is not given one.
    if (linkCities && (other & kAllSideBits))
        other |= SideBit(OppositeSide(d));
}

void CMapEditData::AutoMarksTo(BOOL rails, const STileState* tilesBefore)
{
    if (!IsDefined())
        return;
    // A caller that has already changed cells passes its earlier copy, so that its own changes are
    // repainted too; otherwise the copy is made here, before the first side changes.
    const STileState own = tilesBefore ? STileState() : TileState();
    const STileState& before = tilesBefore ? *tilesBefore : own;
    CGameMap& m = Map();
    BOOL joined = FALSE;
    // Marks stay on until the pass is over, so a marked neighbour counts as a road whatever
    // its place in the pass.
    for (int r = 0; r < m.m_Rows; ++r)
        for (int c = 0; c < m.m_Cols; ++c) {
            const SHex& h = m.GetCellRC(r, c);
            if (((rails ? h.railSides : h.roadSides) & kAutoMark) == 0)
                continue;
            // Two marked hexes (0x40), one north of the other, become 0x50 and 0x41 in this pass,
            // and 0x10 and 0x01 once the marks are off. A marked hex with no partner ends at 0.
            for (int d = 0; d < 6; ++d)
                ConnectRoadSide(d, r, c, rails);
            joined = TRUE;
        }
    if (joined)
        SetMapModified();
    for (int r = 0; r < m.m_Rows; ++r)
        for (int c = 0; c < m.m_Cols; ++c) {
            SHex& h = m.GetCellRC(r, c);
            if (!rails) {
                // A road has no station that depends on it, so the mark can be removed from every
                // hex without a test.
                h.roadSides &= static_cast<uint8_t>(~kAutoMark);
            } else if (h.railSides & kAutoMark) {
                // A marked hex that joined no neighbour is left without a railway.
                h.SetRails(static_cast<uint8_t>(h.railSides & ~kAutoMark));
            }
        }
    RefreshTilesSince(before);
}

void CMapEditData::ToAutoMarks(BOOL rails)
{
    if (!IsDefined())
        return;
    const STileState before = TileState();
    CGameMap& m = Map();
    BOOL changed = FALSE;
    for (int r = 0; r < m.m_Rows; ++r)
        for (int c = 0; c < m.m_Cols; ++c) {
            SHex& h = m.GetCellRC(r, c);
            uint8_t& b = rails ? h.railSides : h.roadSides;
            // The reverse of AutoMarksTo: any real side becomes all sides plus the mark. The drawn
            // shape is not kept, so turning the marks back joins every pair of adjacent road
            // hexes, parallel roads included. Hexes with the mark alone stay as they are.
            if ((b & kAllSideBits) && b != kAllSidesMarked) {
                b = kAllSidesMarked;
                changed = TRUE;
            }
        }
    // The sides are gone until an A>R: a map left so must not close without a question.
    if (changed)
        SetMapModified();
    RefreshTilesSince(before);
}

void CMapEditData::PortsToRails()
{
    if (!IsDefined())
        return;
    const STileState before = TileState();
    CGameMap& m = Map();
    for (int r = 0; r < m.m_Rows; ++r)
        for (int c = 0; c < m.m_Cols; ++c) {
            SHex& h = m.GetCellRC(r, c);
            if (h.terrain == kTerPort) {
                // Each port becomes a clear hex with marked rails, and AutoMarksTo below turns the
                // marks into real sides. That pass also resolves rail marks that were already on
                // the map.
                h.railSides = kAllSidesMarked;
                h.terrain = kTerClear;
                // The port's Paint and Dirt marks go with it, since clear terrain carries neither.
                KeepSurfaceFlags(h);
            }
        }
    // The copy from before the ports were changed is passed on, so the repainting covers the lost
    // ports as well as the new rails. The call also marks the map modified when there was a mark
    // to join.
    AutoMarksTo(TRUE, &before);
}

void CMapEditData::RoadsToRails(BOOL move)
{
    if (!IsDefined())
        return;
    const STileState before = TileState();
    CGameMap& m = Map();
    BOOL changed = FALSE;
    for (int r = 0; r < m.m_Rows; ++r)
        for (int c = 0; c < m.m_Cols; ++c) {
            SHex& h = m.GetCellRC(r, c);
            if (!IsSelected(r, c) || !(h.roadSides & kAllSideBits))
                continue;
            // The rails are replaced and not merged: road 0x11 over rail 0x22 gives rail 0x11. A
            // hex without a real road side was skipped above and keeps its rails.
            h.railSides = h.roadSides;
            if (move)
                h.roadSides = 0;
            changed = TRUE;
        }
    if (changed)
        SetMapModified();
    RefreshTilesSince(before);
}

int CMapEditData::RemoveRoadsOrRails(BOOL rails, BOOL onlyMarks)
{
    if (!IsDefined())
        return 0;
    const STileState before = TileState();
    const int n = rails ? RemoveRails(Map(), onlyMarks) : RemoveRoads(Map(), onlyMarks);
    // A count of 0 leaves the map unmodified and skips the repainting.
    if (n == 0)
        return 0;
    SetMapModified();
    RefreshTilesSince(before);
    return n;
}

// --- rivers ---

BOOL CMapEditData::RiverControlsEnabled() const
{
    // River sides can be edited only while the map uses them and the terrain shown is a river.
    return RiverSwitch() && IsRiverTerrain(terrain) ? TRUE : FALSE;
}

// Builds a river hex's connections anew from the rivers next to it and gives each of them the side
// back. With the river switch off nothing is stored.
void CMapEditData::ConnectRiverHex(int row, int col)
{
    if (!RiverSwitch())
        return;
    SHex& h = Cell(row, col);
    // Starts from nothing, so sides drawn earlier, and a sea end of this hex, are lost.
    h.riverConex = 0;
    for (int d = 0; d < 6; ++d) {
        const CPos nb = GetNeighbourHex(CPos(row, col), d, 1);
        if (!InGrid(nb))
            continue;
        SHex& n = Cell(nb.row, nb.col);
        if (!IsRiverTerrain(n.terrain))
            continue;
        // A river to the north sets 0x01 here and 0x10, its south side, in the neighbour.
        h.riverConex |= SideBit(d);
        // A river end into the sea is a value of its own, not a set of sides: it stays.
        if (n.riverConex < kRiverShallowEnd)
            n.riverConex |= SideBit(OppositeSide(d));
    }
}

void CMapEditData::UseRiverConnections()
{
    if (!IsDefined())
        return;
    const STileState before = TileState();
    CGameMap& m = Map();
    // Switched on, the map gets its connections from the computed river sides; switched off, it
    // loses those stored. Switching off and on again therefore does not bring a designer's own
    // connections back.
    m.m_HasConex = !m.m_HasConex;
    if (!m.m_HasConex) {
        // Switched off, the map keeps no river byte: a .mapx stores every one it has, and its
        // reader would turn the switch back on from them.
        for (int r = 0; r < kMapMaxRows; ++r)
            for (int c = 0; c < kMapMaxCols; ++c)
                m.GetCellRC(r, c).riverConex = 0;
        // Must come after the bytes are cleared, so that the sides are worked out without them.
        m.CalcRiverConnections();
        RefreshTilesSince(before);
        SetMapModified();
        RefreshHexControls();
        return;
    }
    FigureRiversSince(before);
    RefreshHexControls();
}

void CMapEditData::FigureRiverConnections()
{
    if (IsDefined())
        FigureRiversSince(TileState());
}

void CMapEditData::FigureRiversSince(const STileState& before)
{
    // The copy must date from before the caller's changes, the river switch included, or
    // RefreshTilesSince would not see them.
    CGameMap& m = Map();
    m.CalcRiverConnections();
    for (int r = 0; r < m.m_Rows; ++r)
        for (int c = 0; c < m.m_Cols; ++c) {
            SHex& h = m.GetCellRC(r, c);
            // Only river hexes take over the computed sides; riverSides also has a meaning on
            // ports, whose river byte is left alone.
            if (IsRiverTerrain(h.terrain))
                h.riverConex = h.riverSides;
        }
    RefreshTilesSince(before);
    // The river bytes are part of the saved map: a save must not be skipped as unneeded.
    SetMapModified();
    RefreshHexControls();
}

BOOL CMapEditData::RemoveRiverConnections(BOOL answeredYes)
{
    // The question is asked by the caller; without a yes the map stays as it is.
    if (!RiverSwitch() || !answeredYes)
        return FALSE;
    const STileState before = TileState();
    CGameMap& m = Map();
    for (int r = 0; r < m.m_Rows; ++r)
        for (int c = 0; c < m.m_Cols; ++c)
            m.GetCellRC(r, c).riverConex = 0;
    m.m_HasConex = 0;
    RefreshTilesSince(before);
    SetMapModified();
    RefreshHexControls();
    return TRUE;
}

void CMapEditData::ApplyRiverSides(BOOL fromBoxes, uint8_t boxes)
{
    // With fromBoxes the value is cut down to side bits. Without it riverValue is used as the
    // caller set it, because the mask would destroy a sea end.
    if (fromBoxes)
        riverValue = static_cast<uint8_t>(boxes & kAllSideBits);
    if (OneSelected() && IsDefined()) {
        CurCell().riverConex = riverValue;
        SetMapModified();
        RefreshTilesAround(curRow, curCol);
        RefreshHexControls();
    }
}

void CMapEditData::OnRiverSideBox(uint8_t boxes)
{
    if (ready && RiverSwitch())
        ApplyRiverSides(TRUE, boxes);
}

// The map's river-sides switch is saved with the map: turning it on is a change of its own,
// whatever the selection the side key then applies to.
void CMapEditData::TurnRiverSwitchOn()
{
    // A switch that is already on does not mark the map modified.
    if (Map().m_HasConex)
        return;
    Map().m_HasConex = 1;
    SetMapModified();
}

void CMapEditData::OnRiverNumpadSide(int d)
{
    if (!ready || !IsDefined() || !SideBit(d))
        return;
    TurnRiverSwitchOn();
    uint8_t boxes;
    // Below kRiverShallowEnd the value is a set of sides, and the key toggles one of them. A sea
    // end is not such a set, so the key replaces it with its single side.
    if (riverValue < kRiverShallowEnd)
        boxes = static_cast<uint8_t>((riverValue & kAllSideBits) ^ SideBit(d));
    else
        boxes = SideBit(d);
    ApplyRiverSides(TRUE, boxes);
}

void CMapEditData::OnRiverNumpadEnd()
{
    if (!ready || !IsDefined())
        return;
    TurnRiverSwitchOn();
    // The key alternates between the two sea ends; from any set of sides it goes to the shallow
    // one first.
    riverValue = riverValue == kRiverShallowEnd ? kRiverOceanEnd : kRiverShallowEnd;
    ApplyRiverSides(FALSE, 0);
}

BOOL CMapEditData::OnSeaEnd(uint8_t end)
{
    // A hex without a river value cannot end in the sea, and choosing the end it already has
    // changes nothing.
    if (!ready || !IsDefined() || riverValue == 0 || riverValue == end)
        return FALSE;
    riverValue = end;
    CurCell().riverConex = end;
    SetMapModified();
    RefreshTilesAround(curRow, curCol);
    RefreshHexControls();
    return TRUE;
}

BOOL CMapEditData::SetRiverInSelection(uint8_t boxes)
{
    if (!ready || !CanSetInSelection() || !RiverSwitch())
        return FALSE;
    // Only plain sides can be set here: the mask keeps sea ends out of a whole selection.
    riverValue = static_cast<uint8_t>(boxes & kAllSideBits);
    // The cells are set first, then the river connections figured once and the changed tiles
    // painted again.
    const STileState before = TileState();
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c)
            if (IsSelected(r, c))
                Cell(r, c).riverConex = riverValue;
    SetMapModified();
    RefreshTilesSince(before);
    RefreshHexControls();
    return TRUE;
}

// --- tiles ---

void CMapEditData::RefreshTilesAround(int row, int col)
{
    if (!tiled || !IsDefined())
        return;
    CGameMap& m = Map();
    const int t = m.GetCellRC(row, col).terrain;
    // The tiles are painted from the computed river sides, so these must be right before the
    // redraw.
    if (IsRiverTerrain(t) || t == kTerPort)
        m.CalcRiverConnections();
    if (!theTileSet.RedrawAround(&m, &picture, CPos(row, col))) {
        // The tile set could not update this picture in place; the flag asks for a whole painting,
        // which PreparePicture does and then clears it.
        tilesChanged = 1;
        return;
    }
    // Edits can follow one another before the view is drawn, so the areas are collected rather
    // than replaced.
    changedPictureRects.push_back(theTileSet.RepaintedRect());
}

CMapEditData::STileState CMapEditData::TileState() const
{
    STileState s;
    // Copying the grid is worth it only for a tiled view; without one RefreshTilesSince returns
    // before it looks at the copy.
    if (!tiled || !IsDefined())
        return s;
    const CGameMap& m = Map();
    s.cells.assign(m.m_Grid.begin(), m.m_Grid.end());
    s.hasConex = m.m_HasConex;
    return s;
}

namespace {

// Everything of a cell its tiles are painted from.
bool SameTiles(const SHex& a, const SHex& b)
{
    // The name and hexState are not compared, so changing a name, Paint or Dirt does not cause any
    // painting.
    return a.terrain == b.terrain && a.riverSides == b.riverSides && a.roadSides == b.roadSides &&
           a.railSides == b.railSides && a.waterSides == b.waterSides && a.riverConex == b.riverConex &&
           a.hexFlags == b.hexFlags;
}

// Changed hexes are painted per square of this many rows and columns: the changes of one
// square go into one painting of the hexes they span, so that a few changes far apart do not
// make one painting of everything between them.
constexpr int kTileBlock = 8;

} // namespace

void CMapEditData::RefreshTilesSince(const STileState& before)
{
    if (!tiled || !IsDefined())
        return;
    CGameMap& m = Map();
    // Grids of different size cannot be compared cell by cell, so the whole map is painted
    // instead.
    if (before.cells.size() != m.m_Grid.size()) {
        tilesChanged = 1;
        return;
    }
    // As a whole painting does, from the river and water sides of the cells as they are now.
    m.CalcRiverConnections();
    // A switched river-sides switch changes what every river and port hex shows.
    const bool switched = (before.hasConex != 0) != (m.m_HasConex != 0);
    const int rows = std::min<int>(m.m_Rows, kMapMaxRows), cols = std::min<int>(m.m_Cols, kMapMaxCols);
    // Rounded up, so a part of a square at the edge has its own entry: 20 rows give (20 + 7) / 8 =
    // 3.
    const int blockRows = (rows + kTileBlock - 1) / kTileBlock, blockCols = (cols + kTileBlock - 1) / kTileBlock;
    struct SSpan {
        // An empty span: any hex lowers the first pair and raises the second, and r1 still at -1
        // means that nothing in the square changed.
        int r0 = INT_MAX, c0 = INT_MAX, r1 = -1, c1 = -1;
    };
    std::vector<SSpan> spans(static_cast<size_t>(std::max(0, blockRows * blockCols)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const SHex& now = m.GetCellRC(r, c);
            const bool river = IsRiverTerrain(now.terrain) || now.terrain == kTerPort;
            // The copy is laid out with the full stride of the grid, not with the map's column
            // count.
            if (SameTiles(now, before.cells[static_cast<size_t>(r) * kGridStride + c]) && !(switched && river))
                continue;
            // Row 10, column 17 on a map seven squares wide lies in square row 1, column 2, which
            // is entry 1 * 7 + 2 = 9.
            SSpan& s = spans[static_cast<size_t>(r / kTileBlock) * blockCols + c / kTileBlock];
            s.r0 = std::min(s.r0, r);
            s.r1 = std::max(s.r1, r);
            s.c0 = std::min(s.c0, c);
            s.c1 = std::max(s.c1, c);
        }
    for (const SSpan& s : spans) {
        if (s.r1 < 0)
            continue;
        if (!theTileSet.RedrawHexes(&m, &picture, CPos(s.r0, s.c0), CPos(s.r1, s.c1))) {
            // The picture is not the one the tile set painted last: painted whole at the next paint.
            tilesChanged = 1;
            return;
        }
        changedPictureRects.push_back(theTileSet.RepaintedRect());
    }
}

// --- texts ---

CString CMapEditData::ModeHelp() const
{
    static const char* const kHead = "<L-Click> Select  <R-Click> Selection Add/Remove";
    CString s;
    switch (brush.mode) {
    case 1:
        s = FormatString("%s <Ctrl+L-Click> Set Terrain=%d <Ctrl+R-Click> Set Clear", kHead, brush.value);
        break;
    case 2:
        s = FormatString("%s <Ctrl+L-Click> Set Road=%d <Ctrl+L-Click> Remove Road", kHead, brush.value);
        break;
    case 3:
        s = FormatString("%s <Ctrl+L-Click> Set Rail=%d <Ctrl+L-Click> Remove Rail", kHead, brush.value);
        break;
    case 4:
        s = FormatString("%s <Ctrl+L-Click> Set RiverSide=%d <Ctrl+L-Click> Remove RiverSide", kHead,
                         brush.riverBits);
        break;
    case 5:
        s = FormatString("%s <Ctrl+L-Click> Set Name=%d <Ctrl+L-Click> Rem. Name", kHead, brush.value);
        break;
    default: s = kHead; break;
    }
    // The name may fill all 20 characters with no end mark, so it is copied into 21 zeroed bytes,
    // the last of which stays 0.
    if (m_mapPtr && Map().m_OverlayName[0]) {
        char name[21] = {};
        std::copy(Map().m_OverlayName, Map().m_OverlayName + 20, name);
        s += FormatString("  * <Alt+M> toggles: %s", name);
    }
    return s;
}

CString CMapEditData::MapStatus(const CString& pictureFile) const
{
    if (!IsDefined())
        return "No map loaded";
    const CGameMap& m = Map();
    // The same split as in SetMapModified: the game's flag for its map, the map's own flag
    // otherwise.
    const int modified = IsGameMap() ? m_game.modified : m.m_Modified;
    const char* mark = modified ? " *" : "";
    CString name = SplitPath(m.m_FilePath, 1);
    if (!tiled) {
        if (name.IsEmpty())
            name = "Empty";
        return FormatString(" Map: %s (%d x %d)  PIC: %s (%d x %d)%s", name.GetString(), int(m.m_Cols),
                            int(m.m_Rows), pictureFile.GetString(), picture.GetWidth(), picture.GetHeight(),
                            mark);
    }
    if (name.IsEmpty())
        name = "No name";
    // A tiled view either stands in for a missing picture or is shown instead of one the map has;
    // only the second form names the picture file.
    if (m.HasNoPicture())
        return FormatString(" Map: %s (%d x %d) Tiled: (%d x %d)%s", name.GetString(), int(m.m_Cols),
                            int(m.m_Rows), picture.GetWidth(), picture.GetHeight(), mark);
    return FormatString(" Map: %s (%d x %d) %s Tiledview: (%d x %d)%s", name.GetString(), int(m.m_Cols),
                        int(m.m_Rows), pictureFile.GetString(), picture.GetWidth(), picture.GetHeight(),
                        mark);
}

// --- zoom and scrolling ---

void CMapEditData::LayoutGeometry(const CRect& area)
{
    if (!m_mapPtr)
        return;
    CGameMap& m = Map();
    m.x = area.left;
    m.y = area.top;
    // At least one pixel each way, even when the window is shrunk to nothing.
    m.cx = std::max(1, area.Width());
    m.cy = std::max(1, area.Height());
    zoom = std::clamp(zoom, 0, 3);
    const SZoomMetrics& z = ZoomMetrics(zoom);
    // Metrics and view mode come first, because the visible size follows from them, the scroll
    // limits from that, and the pixel positions from the final scroll.
    m.SetHexMetrics(z.colStep, z.hexHeight, z.hexWidth, 0);
    m.SetViewMode(z.viewMode);
    keyStep = KeyScrollStep(zoom, theSettings.GetScrollStep());
    m.m_ViewRect = area;
    m.CalcVisibleSize();
    m.ClampScroll();
    RecalcPositions();
}

void CMapEditData::ApplyZoom(const CRect& area)
{
    if (!m_mapPtr)
        return;
    // Layout recalculates curPos from its own row and column, so it is first set to the current
    // hex; a right click may have left it on another.
    curPos = CPos(curRow, curCol);
    LayoutGeometry(area);
    CPos c;
    Map().CenterOnHex(c, curRow, curCol);
    // Centring scrolls the view, so the positions from LayoutGeometry are out of date again.
    RecalcPositions();
}

void CMapEditData::CenterOnCurrentHex()
{
    // In fit mode there is nothing to scroll.
    if (!m_mapPtr || Map().IsFitMode())
        return;
    Map().HexToPos(curPos, curPos.row, curPos.col, 0);
    Map().CenterOnPos(curPos);
    RecalcPositions();
}

void CMapEditData::KeepCurrentHexVisible()
{
    if (!m_mapPtr || Map().IsFitMode())
        return;
    CGameMap& m = Map();
    m.HexToPos(curPos, curPos.row, curPos.col, 1);
    // A scaled view jumps to centre the hex, but only when it is out of view; at real size the map
    // is scrolled by the hex's pixel position.
    if (m.IsScaledMode()) {
        if (!m.IsHexInView(curPos))
            m.CenterOnPos(curPos);
    } else {
        m.ScrollIntoView(curPos.x, curPos.y);
    }
    RecalcPositions();
}

BOOL CMapEditData::ScrollByKey(UINT id)
{
    if (!m_mapPtr || Map().IsFitMode())
        return FALSE;
    ScrollKey key;
    switch (id) {
    case ID_ME_SCROLL_LEFT: key = ScrollKey::Left; break;
    case ID_ME_SCROLL_RIGHT: key = ScrollKey::Right; break;
    case ID_ME_SCROLL_UP: key = ScrollKey::Up; break;
    case ID_ME_SCROLL_DOWN: key = ScrollKey::Down; break;
    case ID_ME_SCROLL_HOME: key = ScrollKey::Home; break;
    case ID_ME_SCROLL_END: key = ScrollKey::End; break;
    default: return FALSE;
    }
    // keyStep was set for the present zoom by LayoutGeometry. The result tells whether the view
    // really moved.
    const BOOL moved = Map().StepScroll(key, keyStep) ? TRUE : FALSE;
    RecalcPositions();
    return moved;
}

BOOL CMapEditData::ScrollByWheel(int delta, int x, int y)
{
    if (!IsDrawable() || !Map().m_ViewRect.PtInRect(CPoint(x, y)))
        return FALSE;
    CViewScale& s = Map().m_Scale;
    const int y0 = s.area.y;
    const int step = theSettings.GetScrollStep();
    s.area.y += delta < 0 ? -step : step;
    Map().ClampScroll();
    RecalcPositions();
    // Compared after clamping, so a turn of the wheel at the map's edge reports no movement.
    return s.area.y != y0;
}

BOOL CMapEditData::EdgeScroll(int cx, int cy, CRect frame, BOOL ctrl)
{
    if (!IsDrawable() || (theSettings.RunFlags & kRunNoTimerScroll))
        return FALSE;
    if (frame.left < 0) {
        // A frame that starts left of the screen is shifted to 0 with its width kept: -8..1000
        // becomes 0..1008. The bands below would otherwise lie partly where the mouse cannot go.
        frame.right -= frame.left;
        frame.left = 0;
    }
    if (frame.top < 0) {
        frame.bottom -= frame.top;
        frame.top = 0;
    }
    const int step = EdgeScrollStep(theSettings.GetScrollStep(), Map().m_Cols, Map().m_Rows, ctrl);
    CViewScale& s = Map().m_Scale;
    const int x0 = s.area.x, y0 = s.area.y;
    // Each edge has a band of a few pixels and a test that there is still something to scroll to.
    // The axes are separate, so in a corner both move.
    if (cx >= frame.left - 2 && cx <= frame.left + 12 && s.area.x > 0)
        s.area.x -= step;
    if (cx >= frame.right - 4 && cx <= frame.right + 4 && s.area.x < s.maxScrollX)
        s.area.x += step;
    if (cy >= frame.top - 2 && cy <= frame.top + 20 && s.area.y > 0)
        s.area.y -= step;
    if (cy >= frame.bottom - 20 && cy <= frame.bottom && s.area.y < s.maxScrollY)
        s.area.y += step;
    if (s.area.x == x0 && s.area.y == y0)
        return FALSE;
    // A full step can overshoot the limit that was tested before it, so the result is clamped.
    Map().ClampScroll();
    RecalcPositions();
    return TRUE;
}

// --- drawing ---

int CMapEditData::SideCells(uint8_t sides, int* cells)
{
    // A mark stands for sides not decided yet, so its one cell is drawn in place of any sides.
    if (sides & kAutoMark) {
        cells[0] = 8;
        return 1;
    }
    // A side's cell is its bit number.
    static const int kCells[6] = {0, 1, 3, 4, 5, 7};
    // cells needs room for six entries. 0x11 gives cells 0 and 4 and returns 2.
    int n = 0;
    for (int d = 0; d < 6; ++d)
        if (sides & kSideBits[d])
            cells[n++] = kCells[d];
    return n;
}

void CMapEditData::DrawHexOverlays(IMapEditPainter& p, BOOL allHexes)
{
    if (!IsDrawable())
        return;
    CGameMap& m = Map();
    const int z = std::clamp(zoom, 0, 3);
    // Each zoom has strips of its own, found by adding the zoom to the first index of the set.
    const int roads = kEdRoads0 + z, rails = kEdRails0 + z, marks = kEdMarks0 + z;
    const int rows = std::min<int>(m.m_Rows, kMapMaxRows), cols = std::min<int>(m.m_Cols, kMapMaxCols);
    int cells[6];
    CPos pos;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            m.HexToPos(pos, r, c, 1);
            const BOOL inView = m.IsPosNearView(pos) ? TRUE : FALSE;
            // With allHexes the hexes out of view are passed on too, and BeginHex tells the
            // painter which ones they are.
            if (!allHexes && !inView)
                continue;
            p.BeginHex(0, r, c, inView);
            const int x = pos.sx - m.x, y = pos.sy - m.y;
            const SHex& h = m.GetCellRC(r, c);
            // The code is tested first because the filter has 19 entries.
            if ((filterMarks && h.terrain < 19 && terrainFilter[h.terrain]) ||
                (comboMarks && h.terrain == terrain)) {
                if (z == 0)
                    p.TerrainMark(h.terrain, x, y);
                else if (z >= 2 && terrainLabels)
                    p.Strip(kEdTerrainLabels, h.terrain, x, y);
                else
                    p.TerrainMark(h.terrain, x + (m.hexWidth - 18) / 2, y + 3);
            }
            if (showRoads && h.roadSides)
                for (int i = 0, n = SideCells(h.roadSides, cells); i < n; ++i)
                    p.Strip(roads, cells[i], x, y);
            if (showRails && h.railSides)
                for (int i = 0, n = SideCells(h.railSides, cells); i < n; ++i)
                    p.Strip(rails, cells[i], x, y);
            // The station is drawn even with the railways hidden.
            if (h.hexFlags & kHexRailStation)
                p.Strip(rails, 9, x, y);
            if ((h.hexState & kStatePaint) && !tiled) {
                if (h.terrain == kTerAirfield)
                    p.Strip(marks, 8, x, y);
                else if (h.terrain == kTerFortification)
                    p.Strip(marks, 9, x, y);
                else if (h.terrain == kTerPort)
                    p.Strip(marks, 10, x, y);
            }
            if (h.nameIndex && (nameMarks == 1 || (nameMarks == 2 && h.nameIndex == nameMarkIndex)))
                p.Strip(marks, 1, x, y);
            // Column 0 shows only its right edge: no grid there.
            if (grid && c > 0)
                p.Strip(marks, std::clamp(gridColour, 0, 4) + 2, x, y);
            // Drawn last of the hex's marks, so that the others do not cover the selection.
            if (IsSelected(r, c))
                p.Strip(marks, 0, x, y);
        }
    // Index 0 means no name, so a list of one entry has nothing to show. The names come in a pass
    // of their own, after the marks of all hexes.
    if (namesShown && m.GetNameCount() >= 2)
        DrawHexNames(p, rows, cols, allHexes);
}

void CMapEditData::DrawHexNames(IMapEditPainter& p, int rows, int cols, BOOL allHexes)
{
    if (!IsDrawable())
        return;
    CGameMap& m = Map();
    rows = std::min(rows, kMapMaxRows);
    cols = std::min(cols, kMapMaxCols);
    const int right = m.m_ViewRect.right - m.x, bottom = m.m_ViewRect.bottom - m.y;
    CPos pos;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const SHex& h = m.GetCellRC(r, c);
            if (!h.nameIndex)
                continue;
            m.HexToPos(pos, r, c, 1);
            int x = pos.sx - m.x, y = pos.sy - m.y;
            // The right and bottom limits are relative to the map's corner, as x and y are, and
            // are tested before the text is shifted.
            const BOOL inView = IsHexShown(pos) && x < right && y < bottom ? TRUE : FALSE;
            if (!allHexes && !inView)
                continue;
            x += 2;
            y -= 4;
            const bool hilly = IsHilly(h.terrain);
            // At the two small zooms only hilly terrain shows its name; from zoom 2 on cities and
            // ports do too.
            const bool show = zoom <= 1 ? hilly : (h.terrain == kTerCity || h.terrain == kTerPort || hilly);
            p.BeginHex(1, r, c, inView);
            if (show)
                p.Text(x, y, m.GetName(h.nameIndex), hilly ? TRUE : FALSE);
        }
}

// --- refill and load ---

BOOL CMapEditData::ConfirmClearingUnderUnits() const
{
    // Only the game's map has units on it, so clearing the editor's own map needs no question.
    if (!IsGameMap() || !m_game.units)
        return TRUE;
    int deployed = 0;
    // Units are numbered from 1, and the loop is bounded by the array's size as well as by the
    // stored count.
    for (int n = 1; n <= m_game.unitCount && n < kMaxUnits; ++n) {
        const CUnit& u = m_game.units[n];
        deployed += u.IsValid() && u.deploy == kDeployDeployed ? 1 : 0;
    }
    if (deployed == 0)
        return TRUE;
    // The scenario's units keep their places on hexes that lose terrain, roads and all.
    return MsgYesNo("This clears every hex of the scenario's map, while %d deployed units stand on it\n"
                    "and keep their places on the cleared hexes.\n\nDo you want to continue ?",
                    deployed)
               ? TRUE
               : FALSE;
}

void CMapEditData::AfterReshape()
{
    // The cells moved or went away: no selected hex may point at where they were, and the
    // current hex stays within the new size.
    ClearSelection();
    anchorRow = anchorCol = -1;
    lastDragRow = lastDragCol = -1;
    if (!IsDefined())
        return;
    // The inner max keeps the upper bound at 0 or more, as clamp needs for a map without rows.
    curRow = std::clamp(curRow, 0, std::max(0, Map().m_Rows - 1));
    curCol = std::clamp(curCol, 0, std::max(0, Map().m_Cols - 1));
    SetCurrentFromRowCol();
    RefreshHexControls();
}

void CMapEditData::AfterRefill()
{
    ClearSelection();
    if (!IsDefined())
        return;
    // The first refill starts at hex 0,0 and opens the commands that wait for ready. Later ones
    // keep the current hex and only bring it into view.
    if (!ready) {
        curRow = curCol = 0;
        Map().HexToPos(curPos, 0, 0, 1);
        prevPos = curPos;
        ready = 1;
    } else {
        KeepCurrentHexVisible();
    }
    RefreshHexControls();
}

namespace {

// The picture was assembled for that map: it holds the pixels the map's picture name stands for.
bool IsAssembledFor(const CDibPic& pic, const CGameMap& map)
{
    // Both the map and the picture must carry the flag, and the names must agree. An empty name is
    // refused, else two pictures without a name would match each other's map.
    return map.m_Picture.assembled && pic.m_assembled && pic.GetBits() &&
           !map.m_Picture.fileName.IsEmpty() && pic.m_fileName == map.m_Picture.fileName;
}

} // namespace

CDibPic* CMapEditData::AssembledPictureOf(const CGameMap& map)
{
    // The map's picture may be the one shown or the one put aside while the other map is
    // displayed.
    if (IsAssembledFor(picture, map))
        return &picture;
    if (IsAssembledFor(keptPicture, map))
        return &keptPicture;
    return nullptr;
}

BOOL CMapEditData::OfferAssembledPictureSave(CGameMap& map)
{
    CDibPic* pic = AssembledPictureOf(map);
    // A save that is not completed leaves both flags set, so the picture is still kept as the only
    // copy.
    if (!pic || !pic->SaveAs(CString()))
        return FALSE;
    // Written, the picture has its file: it is no longer one the editor assembled.
    pic->m_assembled = 0;
    map.m_Picture.assembled = 0;
    return TRUE;
}

BOOL CMapEditData::PreparePicture()
{
    // Tries the sources in order: the assembled picture already shown, the one put aside, a tiled
    // painting, the picture already loaded, and last the file. The order matters because an
    // assembled picture that is overwritten cannot be read back.
    if (!IsDefined())
        return FALSE;
    CGameMap& m = Map();
    // An assembled picture exists nowhere but here: the map shown takes back its own, and one
    // assembled for the other map is kept aside before another picture takes its place.
    if (IsAssembledFor(picture, m)) {
        m.m_Picture.valid = 1;
        return TRUE;
    }
    if (IsAssembledFor(keptPicture, m)) {
        // What the editor showed meanwhile goes aside when it was assembled for the other map.
        const CGameMap& other = IsGameMap() ? OwnMap() : static_cast<const CGameMap&>(m_game);
        // Must be found out before the swap, after which the shown picture is in keptPicture. It
        // stays there only if it was assembled for the other map, else its memory is freed.
        const bool keepShown = IsAssembledFor(picture, other);
        picture.Swap(keptPicture);
        if (!keepShown)
            keptPicture.Free();
        const CSize size(picture.GetWidth(), picture.GetHeight());
        // The picture is at real size, so the metrics are those of the largest zoom, and the map's
        // picture size is set from the restored picture.
        m.SetHexMetrics(45, 50, 60, 0);
        m.SetPictureSize(&size, 0, 0);
        m.m_Picture.valid = 1;
        ++pictureGeneration;
        return TRUE;
    }
    // The one picture shown is about to be replaced: one assembled for the other map goes aside.
    const CGameMap& other = IsGameMap() ? OwnMap() : static_cast<const CGameMap&>(m_game);
    if (IsAssembledFor(picture, other))
        picture.Swap(keptPicture);
    if (tiled) {
        const BOOL ok = CreateTiledMapPicture(picture, &m);
        m.m_Picture.valid = ok ? 1 : 0;
        // The whole map has just been painted from its cells, so earlier requests for a full
        // painting are settled.
        tilesChanged = 0;
        ++pictureGeneration;
        return ok;
    }
    // Nothing is replaced here, so the generation count stays the same.
    if (m.m_Picture.valid && picture.GetBits())
        return TRUE;
    // A picture name from the file is a bare name: no folder of the data reaches the path.
    CString path = m.m_Picture.fileName;
    // The stored path is tried first; when it is empty or the file is gone, the picture is looked
    // up again by its name, and the path is read anew from the map.
    if (path.IsEmpty() || !plat::FileExists(path)) {
        LoadMapPicture(m, PlainStoredName(m.GetPictureName()));
        path = m.m_Picture.fileName;
    }
    if (path.IsEmpty() || !picture.Load(path)) {
        m.m_Picture.valid = 0;
        return FALSE;
    }
    m.SetHexMetrics(45, 50, 60, 0);
    const CSize size(picture.GetWidth(), picture.GetHeight());
    m.SetPictureSize(&size, 0, 0);
    m.m_Picture.valid = 1;
    ++pictureGeneration;
    return TRUE;
}

BOOL CMapEditData::LoadMapFile(const CString& path)
{
    if (!m_mapPtr || path.IsEmpty())
        return FALSE;
    // The file is checked before the map is touched: a file that is not a map leaves the
    // map, its names and its modified flag as they were.
    CString error;
    if (!CGameMap::CheckMapFile(path, error)) {
        MsgErrorStr(error);
        return FALSE;
    }
    CGameMap& m = Map();
    // The names go with the map read (the reader replaces the list).
    if (!m.LoadMap(path, TRUE, IsGameMap()) || !IsDefined())
        return FALSE;
    // A map without a picture can only be shown as tiles, so the view follows the file just read.
    tiled = m.HasNoPicture() ? 1 : 0;
    // Loading a map into a game changes the game, whatever the file's format. The editor's own map
    // stays unmodified only when it came from a .mapx file.
    if (IsGameMap())
        m_game.FileZrv::SetModified(1);
    else if (GetExtLower(path) != ".mapx")
        m.SetModified();
    return TRUE;
}
