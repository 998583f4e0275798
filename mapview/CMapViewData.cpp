/*
 * Keeps the map view's current hex, scroll offsets and filter in step with the loaded game, and
 * condenses the unit records into tables with one entry per hex and per unit. RebuildUnitIndex
 * fills those tables from the records, the shared filter, the selection set and the player
 * switches; BrowseUnit then walks them. The methods that change a filter, switch or selection do
 * not rebuild, so the caller must do it before the tables are read again. Hex positions depend on
 * metrics and scroll offsets, so layout and scrolling change the offsets first, clamp them, and
 * recompute the current and previous positions last.
 */
#include "mapview/CMapViewData.h"

#include "analysis/MoveGrid.h"

#include "core/CSet.h"
#include "data/FileGAM.h"
#include "data/SUnitFilter.h"
#include "data/UnitLinks.h"

#include <algorithm>
#include <cstdio>

// The three tables get their full size here and are only refilled afterwards, so a rebuild never
// has to resize them to suit the game loaded.
CMapViewData::CMapViewData(FileGAM& game)
    : hexUnits(kIndexCells), unitShown(kUnitSlots), objectives(kIndexCells), m_game(game)
{
    TakeTerFilt(0);
}

CGameMap& CMapViewData::Map() const
{
    return m_game;
}

// Hands out the global MapViewFilter, not a member: a change made through one view data object is
// seen by any other, and the const here does not protect the filter.
SUnitFilter& CMapViewData::Filter() const
{
    return MapViewFilter;
}

BOOL CMapViewData::IsMapUsable() const
{
    return m_game.loaded && (tiled || m_game.m_Picture.valid) ? TRUE : FALSE;
}

void CMapViewData::ClearScenario()
{
    // Unit range, triggers, objective marks, embarking, reinforcement hexes, the hidden
    // strategic picture and the selection set outlive a cleared game.
    curRow = curCol = 0;
    showUnits = 1;
    roads = rails = 0;
    deploy = supply = victory = 1;
    // With ownedTouched back at 0, the next LayoutGeometry chooses owned by the view mode again.
    owned = ownedTouched = namedHex = drawGrid = terrFilterShown = 0;
    strategic = 1;
    select = stacksAllowed = 0;
    for (int& p : playersShown)
        p = 1;
    spotted = 0;
    reinfTurnFilter = 0;
    seeSize = 0;
    nameFilter = 0;
    selectedUnit = -1;
    buttonUnit = -1;
    capture = 0;
    built = tiled = stretch = 0;
    browseCursor = 0;
    hoverPos = prevPos = curPos = drawPos = CPos();
    objLine[0] = objLine[1] = CPos();
    // These are the normal view's metrics although strategic was just switched on; LayoutGeometry
    // sets the strategic ones at the next layout.
    m_game.SetHexMetrics(45, 50, 60, 0);
    m_game.m_Picture.valid = 0;
    m_game.loaded = 0;
    for (auto& list : objectives)
        list.clear();
}

// Bits 0 to 18 each mark one terrain code and bit 19 is the label switch. A value of 5 marks
// terrains 0 and 2 with labels off. Zero is not "nothing marked" but asks for the default set.
void CMapViewData::TakeTerFilt(int32_t terFilt)
{
    if (terFilt == 0) {
        terrainFilter.fill(0);
        for (int t : {1, 2, 9, 10, 15, 17})
            terrainFilter[t] = 1;
        terrainLabels = 0;
        return;
    }
    for (int i = 0; i < kTerrainCodes; ++i)
        terrainFilter[i] = (terFilt >> i) & 1;
    terrainLabels = (terFilt >> 19) & 1;
}

// Inverse of TakeTerFilt: terrains 1 and 2 with labels on give 2 + 4 + 524288 = 524294.
int32_t CMapViewData::GetTerFilt() const
{
    int32_t v = 0;
    for (int i = 0; i < kTerrainCodes; ++i)
        if (terrainFilter[i])
            v |= 1 << i;
    if (terrainLabels)
        v |= 1 << 19;
    // A plain 0 would be read back by TakeTerFilt as the default set, so an empty filter is stored
    // as a marker value of its own.
    return v ? v : kTerFiltNoneMarked;
}

// The unit number is not checked here: the caller must pass one that lies within the loaded
// records.
BOOL CMapViewData::IsCsvHideStrength0(int unit) const
{
    const CUnit& u = m_game.units[unit];
    return m_game.IsCsvSave() && (theSettings.OptionsHigh & kOptHiHideStrength0) && u.strength == 0;
}

// Tells whether the switches and filters let a unit through. It does not know about stacking: a
// unit that passes can still have its unitShown flag cleared by a later one on the same hex.
BOOL CMapViewData::IsUnitShown(int unit) const
{
    if (!m_game.units || unit < 1 || unit > m_game.unitCount)
        return FALSE;
    const CUnit& u = m_game.units[unit];
    if (select && selection.find(unit) == selection.end())
        return FALSE;
    // playersShown has four entries, so a higher player number must be turned away before it is
    // used as an index.
    if (u.player > 3 || !playersShown[u.player])
        return FALSE;
    const SUnitFilter& f = Filter();
    if (!f.Match(unit))
        return FALSE;
    // The turn only narrows the list while the filter shows reinforcements; a reinfTurnFilter of 0
    // lets every turn through.
    if (f.deploy == kFilterReinforcements && reinfTurnFilter > 0 && u.reinfTurn != reinfTurnFilter)
        return FALSE;
    return TRUE;
}

BOOL CMapViewData::StandsOnMap(const CUnit& u)
{
    return u.IsValid() && u.deploy < kDeployRetreated && u.y >= 0 && u.y < kMapMaxRows && u.x >= 0 &&
                   u.x < kMapMaxCols
               ? TRUE
               : FALSE;
}

void CMapViewData::RebuildUnitIndex()
{
    // The ranges on show were worked out with the units and hexes as they were: they are made
    // again by the next refresh of the panel.
    ResetHexMoveGrid();
    std::fill(hexUnits.begin(), hexUnits.end(), SHexUnits{});
    std::fill(unitShown.begin(), unitShown.end(), 0);
    highestShown = -1;
    shownCount = 0;
    SUnitFilter& f = Filter();
    f.shown = 0;
    // The total takes in all valid records, including retreated units and others the index leaves
    // out, so the label's second number can exceed what stands on the map.
    totalUnits = 0;
    if (m_game.units)
        for (int n = 1; n <= std::min<int>(m_game.unitCount, kMaxUnits); ++n)
            totalUnits += m_game.units[n].IsValid() ? 1 : 0;
    for (auto& list : objectives)
        list.clear();
    // Everything has been emptied by this point, so without a loaded game the tables hold no units
    // from an earlier one.
    if (!m_game.loaded || !m_game.units)
        return;
    const int count = std::min<int>(m_game.unitCount, kMaxUnits);
    // Records are visited in rising order, which is what makes lastUnit and highestShown the
    // highest numbers and lets a later unit cover an earlier one.
    for (int n = 1; n <= count; ++n) {
        const CUnit& u = m_game.units[n];
        // A record not in use, or a unit gone from the map, is not indexed, counted or drawn.
        if (!StandsOnMap(u))
            continue;
        if (IsCsvHideStrength0(n))
            continue;
        // A unit linked to a carrier is left out of the hex entirely, its count included, unless
        // the filter asks for units in hangars.
        if (u.carrierLink != 0 && f.kind != kFilterInHangar)
            continue;
        SHexUnits& cell = hexUnits[u.y * kGridStride + u.x];
        // Must be read before shownUnit is overwritten below, since the covering rule compares the
        // new unit with the one it replaces.
        const int prev = cell.shownUnit;
        const BOOL thisAir = CGameUnits::IsAirUnit(&u, kEqpKindCarrier) ? TRUE : FALSE;
        const BOOL prevAir =
            prev ? (CGameUnits::IsAirUnit(&m_game.units[prev], kEqpKindCarrier) ? TRUE : FALSE) : FALSE;
        if (cell.count < kHexUnitCountCap)
            ++cell.count;
        cell.lastUnit = static_cast<int16_t>(n);
        cell.player = u.player;
        // The mark is set before IsUnitShown is asked, so a reinforcement hidden by another filter
        // still marks its hex. Storing player + 1 keeps 0 free for "none": player 0 gives 1.
        if ((f.deploy == kFilterDeployNone || f.deploy == kFilterDeployedAndReinf) && u.IsReinforcement() &&
            reinfHexes)
            cell.reinfMark = static_cast<uint8_t>(u.player + 1);
        if (IsUnitShown(n)) {
            unitShown[n] = 1;
            cell.shownUnit = static_cast<uint16_t>(n);
            // One unit per layer stays drawn: the later one of the same layer covers the earlier.
            if (prev && prevAir == thisAir)
                unitShown[prev] = 0;
            highestShown = n;
            // Counts units that pass the filters and is not lowered when one is covered: two
            // passing ground units on one hex add 2, though only the later is drawn.
            ++shownCount;
            ++f.shown;
            cell.selected = selection.count(n) ? 1 : 0;
        }
    }
    // A second pass is needed because unitShown is final only after the first: a unit flagged
    // early may have been covered since, and its objective must then not be listed.
    for (int n = 1; n <= count; ++n) {
        const CUnit& u = m_game.units[n];
        if (u.aiObjective <= 0 || !unitShown[n] || u.player > 3 || !m_game.player[u.player].aiPlayer)
            continue;
        const CPos obj(u.aiObjective);
        if (obj.row < 0 || obj.row >= kMapMaxRows || obj.col < 0 || obj.col >= kMapMaxCols)
            continue;
        objectives[obj.row * kGridStride + obj.col].push_back(static_cast<uint16_t>(n));
    }
}

// With record 5 gone, 4 stays 4, 5 becomes 0 and 9 becomes 8. A gone below 1 changes nothing, and
// a "no unit" value of -1 also passes through unchanged.
int CMapViewData::NumberAfterRemoval(int unit, int gone)
{
    if (gone < 1 || unit < gone)
        return unit;
    return unit == gone ? 0 : unit - 1;
}

void CMapViewData::FollowMovedUnits(const SUnitMoves& moves)
{
    // The new set is built apart and swapped in, because old and new numbers overlap: when 6
    // becomes 5 and 7 becomes 6, renaming in place could overwrite entries not yet handled.
    std::map<int, int> moved;
    for (const auto& [number, value] : selection) {
        const int to = moves.Map(number);
        if (to > 0)
            moved[to] = value;
    }
    selection.swap(moved);
    // With select on and an empty set, IsUnitShown would refuse every unit and the map would
    // appear empty.
    if (selection.empty())
        select = 0;
}

void CMapViewData::FollowRemovedUnit(int gone)
{
    // The selection may name numbers past the count (a stale set): they shift all the same.
    int last = gone;
    for (const auto& entry : selection)
        last = std::max(last, entry.first);
    // The move table is made to reach the highest selected number, not just the unit count: for a
    // selection of 3 and 9 with 5 gone, last is 9.
    FollowMovedUnits(SUnitMoves::Removal(last, gone));
}

CString CMapViewData::UnitsLabel() const
{
    char text[64];
    std::snprintf(text, sizeof text, " %d/%d units", shownCount, totalUnits);
    return CString(text);
}

// A deploy value of 1000 or more already in the filter is kept and deployState ignored; the other
// three values are replaced in any case.
void CMapViewData::StoreFilter(int country, int unitClass, int deployState, int kind)
{
    SUnitFilter& f = Filter();
    f.country = country;
    f.unitClass = unitClass;
    if (f.deploy < 1000)
        f.deploy = deployState;
    f.kind = kind;
}

BOOL CMapViewData::IsTurnFilterEnabled() const
{
    return Filter().deploy == kFilterReinforcements ? TRUE : FALSE;
}

BOOL CMapViewData::FitFilterToSelected()
{
    if (!m_game.units || selectedUnit < 1 || selectedUnit > m_game.unitCount)
        return FALSE;
    const CUnit& u = m_game.units[selectedUnit];
    SUnitFilter& f = Filter();
    f.unitClass = u.GetClass(kEqpKindEquipment);
    // Filter countries are stored one higher than in the unit record, since 0 is the cleared
    // value: country 0 becomes 1.
    f.country = u.country + 1;
    return TRUE;
}

void CMapViewData::CopyUnitsViewFilter()
{
    SUnitFilter& f = Filter();
    f.country = UnitsViewFilter.country;
    f.unitClass = UnitsViewFilter.unitClass;
    f.deploy = UnitsViewFilter.deploy == kFilterDeployNone ? kFilterDeployedAndReinf : UnitsViewFilter.deploy;
    f.kind = UnitsViewFilter.kind;
}

void CMapViewData::ClearFilter()
{
    SUnitFilter& f = Filter();
    f.country = f.unitClass = f.deploy = f.kind = 0;
}

// Steps stop at the map's edges. When the hex stays the same the positions are not touched, so
// prevPos keeps the hex that was really left last.
BOOL CMapViewData::MoveByCommand(UINT id)
{
    // The lower bound of 0 keeps the limits valid for a map without rows or columns, where the
    // count less one would be -1.
    const int lastRow = std::max(0, int(m_game.m_Rows) - 1);
    const int lastCol = std::max(0, int(m_game.m_Cols) - 1);
    const int r0 = curRow, c0 = curCol;
    switch (id) {
    case ID_MV_ROW_UP:
        if (curRow > 0)
            --curRow;
        break;
    case ID_MV_ROW_DOWN:
        if (curRow < lastRow)
            ++curRow;
        break;
    case ID_MV_COL_LEFT:
        if (curCol > 0)
            --curCol;
        break;
    case ID_MV_COL_RIGHT:
        if (curCol < lastCol)
            ++curCol;
        break;
    case ID_MV_HOME:
        curRow = 0;
        curCol = std::min(1, lastCol);
        break;
    case ID_MV_END:
        // The last hex of the map: its row and column numbers are the counts less one.
        curRow = lastRow;
        curCol = lastCol;
        break;
    default: return FALSE;
    }
    if (curRow == r0 && curCol == c0)
        return FALSE;
    UpdateCurrentPositions();
    return TRUE;
}

// The whole step is refused if it would leave the map, not shortened to the edge: in row 2 a delta
// of -3 changes nothing. A map with no rows refuses every step.
BOOL CMapViewData::SpinRow(int delta)
{
    const int r = curRow + delta;
    if (r < 0 || r > int(m_game.m_Rows) - 1)
        return FALSE;
    curRow = r;
    UpdateCurrentPositions();
    return TRUE;
}

BOOL CMapViewData::SpinCol(int delta)
{
    const int c = curCol + delta;
    if (c < 0 || c > int(m_game.m_Cols) - 1)
        return FALSE;
    curCol = c;
    UpdateCurrentPositions();
    return TRUE;
}

// Unlike SpinRow, an out-of-range value is brought to the nearest limit and accepted: -4 becomes
// row 0.
void CMapViewData::SetRowFromEdit(int value)
{
    curRow = std::clamp(value, 0, kMapMaxRows - 1);
    UpdateCurrentPositions();
}

void CMapViewData::SetColFromEdit(int value)
{
    curCol = std::clamp(value, 0, kMapMaxCols - 1);
    UpdateCurrentPositions();
}

// Call this once per move. A second call without a move would make prevPos equal curPos and lose
// the hex just left, which is why layout and scrolling repeat only the two HexToPos calls.
void CMapViewData::UpdateCurrentPositions()
{
    prevPos = curPos;
    m_game.HexToPos(curPos, curRow, curCol, 1);
    m_game.HexToPos(prevPos, prevPos.row, prevPos.col, 1);
}

BOOL CMapViewData::BrowseUnit(int which)
{
    if (highestShown < 1 || !m_game.units)
        return FALSE;
    // The highest shown unit always has its unitShown flag set, since only a later shown unit
    // could clear it and would then be the highest itself. It therefore serves as "last" without a
    // search.
    const int last = highestShown;
    int found = -1;
    auto firstShown = [&]() {
        for (int n = 1; n <= last; ++n)
            if (unitShown[n])
                return n;
        return -1;
    };
    switch (which) {
    case 0: found = firstShown(); break;
    // Both directions wrap around. With units 3, 7 and 12 drawn, next from 12 gives 3 and previous
    // from 3 gives 12.
    case 1:
        for (int n = browseCursor + 1; n <= last && found < 0; ++n)
            if (unitShown[n])
                found = n;
        if (found < 0)
            found = firstShown();
        break;
    case -1:
        // The cursor may date from an earlier index with higher numbers, so the search starts no
        // higher than the present last unit.
        for (int n = std::min(browseCursor - 1, last); n >= 1 && found < 0; --n)
            if (unitShown[n])
                found = n;
        if (found < 0)
            found = last;
        break;
    default: found = last; break;
    }
    if (found < 1)
        return FALSE;
    browseCursor = found;
    // Only "last" also selects the unit; the other directions move the current hex and the cursor
    // alone.
    if (which == 2)
        selectedUnit = found;
    const CUnit& u = m_game.units[found];
    curRow = std::clamp<int>(u.y, 0, kMapMaxRows - 1);
    curCol = std::clamp<int>(u.x, 0, kMapMaxCols - 1);
    UpdateCurrentPositions();
    // Comes after UpdateCurrentPositions because it scrolls to the coordinates computed there.
    if (!strategic)
        m_game.ScrollIntoView(curPos.x, curPos.y);
    return TRUE;
}

// Order matters: metrics, view mode and view rectangle go in before the visible size is
// calculated, the scroll offsets are clamped after that, and the hex positions are computed last
// from the result.
void CMapViewData::LayoutGeometry(const CRect& mapRect)
{
    CGameMap& g = m_game;
    g.x = mapRect.left;
    g.y = mapRect.top;
    g.cx = std::max(1, mapRect.Width());
    g.cy = std::max(1, mapRect.Height());
    if (strategic) {
        // Until ownedTouched is set, ownership display follows the view: off in the strategic one,
        // on in the normal one.
        if (!ownedTouched)
            owned = 0;
        g.SetHexMetrics(12, 10, 17, 0);
        g.SetViewMode(kViewScaled);
    } else {
        if (!ownedTouched)
            owned = 1;
        g.SetHexMetrics(45, 50, 60, 0);
        g.SetViewMode(kViewReal);
    }
    // Half the scroll step, cut to its low four bits and so within 0 to 15: a step of 20 gives 10,
    // one of 40 gives 4.
    keyStep = (theSettings.GetScrollStep() >> 1) & 15;
    g.m_ViewRect = CRect{g.x, g.y, g.x + g.cx, g.y + g.cy};
    g.CalcVisibleSize();
    g.ClampScroll();
    g.HexToPos(curPos, curRow, curCol, 1);
    g.HexToPos(prevPos, prevPos.row, prevPos.col, 1);
}

BOOL CMapViewData::ScrollByKey(UINT id)
{
    if (strategic)
        return FALSE;
    ScrollKey key;
    switch (id) {
    case ID_MV_SCROLL_UP: key = ScrollKey::Up; break;
    case ID_MV_SCROLL_DOWN: key = ScrollKey::Down; break;
    case ID_MV_SCROLL_LEFT: key = ScrollKey::Left; break;
    case ID_MV_SCROLL_RIGHT: key = ScrollKey::Right; break;
    case ID_MV_SCROLL_HOME: key = ScrollKey::Home; break;
    case ID_MV_SCROLL_END: key = ScrollKey::End; break;
    default: return FALSE;
    }
    if (!m_game.StepScroll(key, keyStep))
        return FALSE;
    m_game.HexToPos(curPos, curRow, curCol, 1);
    m_game.HexToPos(prevPos, prevPos.row, prevPos.col, 1);
    return TRUE;
}

BOOL CMapViewData::ScrollByWheel(int delta, int px, int py, const CRect& mapRect)
{
    if (!mapRect.PtInRect(CPoint(px, py)))
        return FALSE;
    CViewScale& s = m_game.m_Scale;
    const int x0 = s.area.x, y0 = s.area.y;
    const int step = theSettings.GetScrollStep();
    if (delta < 0)
        s.area.y -= step;
    else if (delta > 0)
        s.area.y += step;
    m_game.ClampScroll();
    // Compared after clamping, so a turn of the wheel at the map's limit counts as no change and
    // the caller need not repaint.
    if (s.area.x == x0 && s.area.y == y0)
        return FALSE;
    m_game.HexToPos(curPos, curRow, curCol, 1);
    m_game.HexToPos(prevPos, prevPos.row, prevPos.col, 1);
    return TRUE;
}

BOOL CMapViewData::EdgeScroll(int cx, int cy, CRect frame, BOOL ctrlDown)
{
    if (!m_game.loaded || (theSettings.RunFlags & kRunNoTimerScroll))
        return FALSE;
    // A frame starting at a negative coordinate is shifted to 0 with its width kept: -4 to 1004
    // becomes 0 to 1008.
    if (frame.left < 0) {
        frame.right -= frame.left;
        frame.left = 0;
    }
    if (frame.top < 0) {
        frame.bottom -= frame.top;
        frame.top = 0;
    }
    int step = theSettings.GetScrollStep();
    // The factors multiply: a step of 10 becomes 30 with Ctrl, 20 in the strategic view and 60
    // with both.
    if (ctrlDown)
        step *= 3;
    if (strategic)
        step *= 2;
    CViewScale& s = m_game.m_Scale;
    const int x0 = s.area.x, y0 = s.area.y;
    // Each band reaches a little past the frame or up to its edge, and the axes are tested
    // separately, so a cursor in a corner scrolls diagonally. The limit tests leave an offset
    // already at its end alone, so the comparison below can report no change; overshoot is left to
    // ClampScroll.
    if (cx >= frame.left - 2 && cx <= frame.left + 12 && s.area.x > 0)
        s.area.x -= step;
    if (cx >= frame.right - 12 && cx <= frame.right + 2 && s.area.x < s.maxScrollX)
        s.area.x += step;
    if (cy >= frame.top - 2 && cy <= frame.top + 20 && s.area.y > 0)
        s.area.y -= step;
    if (cy >= frame.bottom - 20 && cy <= frame.bottom && s.area.y < s.maxScrollY)
        s.area.y += step;
    if (s.area.x == x0 && s.area.y == y0)
        return FALSE;
    m_game.ClampScroll();
    m_game.HexToPos(curPos, curRow, curCol, 1);
    m_game.HexToPos(prevPos, prevPos.row, prevPos.col, 1);
    return TRUE;
}

BOOL CMapViewData::IsHexDrawable(const CPos& pos) const
{
    if (!IsMapUsable())
        return FALSE;
    // m_LastRow and m_LastCol are themselves valid hexes, hence the test with > and not >=.
    if (pos.row < 0 || pos.row > m_game.m_LastRow || pos.col < 0 || pos.col > m_game.m_LastCol)
        return FALSE;
    // The strategic view skips the nearness test and draws any hex within the map's range.
    return strategic || m_game.IsPosNearView(pos) ? TRUE : FALSE;
}
