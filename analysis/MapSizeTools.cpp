// Reshaping tiled maps. Odd columns sit half a hex lower than even ones, so cells only ever move
// by an even number of columns (or land column 1 on column 1), and column 0, the hidden column,
// is left out where a move would change its parity.
#include "analysis/MapSizeTools.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "data/CUnit.h"
#include "data/FileGAM.h"

#include <utility>

namespace {

// Resizes, expands, clears, rotates and joins hex maps in place, within a cell grid of fixed
// capacity. Each operation checks its input and asks its questions before it changes a cell, and
// marks the map modified at the end. Where the loaded game's own map is reshaped, its units and
// their AI objectives move by the same rule as the cells. The two join operations refuse that map
// and copy from a second one, taking over its hex names as well. A result of 1 means done, 0
// refused or cancelled.
MapSizeAskFn g_askMapSize = nullptr;

bool SkipOks()
{
    return (theSettings.Options2 & kOpt2SkipOKs) != 0;
}

// The units of the current game when map is its map and it has any.
CGameUnits* UnitsOf(CGameMap* map)
{
    if (map != static_cast<CGameMap*>(&theGame) || !theGame.loaded || !theGame.units ||
        theGame.unitCount == 0)
        return nullptr;
    return &theGame;
}

// A unit's AI objective is a hex, row * 65536 + column (0 or less: none). When the hexes move it
// moves with its hex, as the unit's own place does: to(row, col, &newRow, &newCol) says where, and
// false when the hex leaves the map (the objective is then none).
template <class To> void MoveObjective(CUnit& u, To to)
{
    if (u.aiObjective <= 0)
        return;
    // Row 3, column 7 is stored as 3 * 65536 + 7 = 196615 and taken apart again by the shift and
    // the mask. Hex (0,0) would be 0 and so cannot be told from no objective.
    int row = u.aiObjective >> 16, col = u.aiObjective & 0xFFFF;
    if (!to(row, col, &row, &col) || row < 0 || col < 0) {
        u.aiObjective = 0;
        return;
    }
    u.aiObjective = row * 65536 + col;
}

template <class Fn> void ForEachUnit(CGameUnits* units, Fn fn)
{
    if (!units)
        return;
    for (int i = 1; i <= units->unitCount && i < kUnitSlots; ++i)
        fn(units->units[i]);
}

bool IsTiledAndDefined(const CGameMap* map)
{
    return map && map->m_MapDefined && map->HasNoPicture();
}

void SetSize(CGameMap* map, int lastRow, int lastCol)
{
    map->m_LastRow = lastRow;
    map->m_LastCol = lastCol;
    map->m_Rows = static_cast<uint8_t>(lastRow + 1);
    map->m_Cols = static_cast<uint8_t>(lastCol + 1);
}

// A name index of the second map taken into map: its name added, or 0 when the index names
// nothing in the second map's list.
uint16_t TakeName(CGameMap* map, CGameMap* second, uint16_t index)
{
    if (index == 0)
        return 0;
    if (index < second->GetNameCount() && index < second->GetNameListSize())
        return map->AddName(second->GetName(index));
    return 0;
}

// The copied nameIndex points into the second map's list, where the same number can mean another
// name than in map's own, so it is replaced after the copy.
void CopyCell(CGameMap* map, CGameMap* second, int fromRow, int fromCol, int toRow, int toCol)
{
    SHex& to = map->GetCellRC(toRow, toCol);
    to = second->GetCellRC(fromRow, fromCol);
    to.nameIndex = TakeName(map, second, to.nameIndex);
}

// True means stop. Only an unsuitable target gets a message; a second map that is missing,
// undefined or the target itself is refused silently.
bool RefuseSecondMap(CGameMap* map, CGameMap* second)
{
    if (!IsTiledAndDefined(map) || map == static_cast<CGameMap*>(&theGame)) {
        MsgError("Only can be used if no picture image is loaded and the map is not loaded in Map View.\n");
        return true;
    }
    return !second || !second->m_MapDefined || second == map;
}

} // namespace

// Without an installed function ResizeTiledMap returns 0 and changes nothing. The previous one is
// returned so that it can be put back.
MapSizeAskFn InstallMapSizeAsk(MapSizeAskFn fn)
{
    return std::exchange(g_askMapSize, fn);
}

int ClearOutOfBoundsHexes(CGameMap* map)
{
    if (!map || !map->m_MapDefined)
        return 0;
    if (!MsgYesNo(
            "All hexes out of map boundaries will be cleared without any warning\n(terrain, roads/rails, "
            "VS,SH,DH, flagds ...) ... Do you want to continue ?\n"))
        return 0;
    map->ZeroCells(map->m_Rows, kMapMaxRows - 1, 0, kMapMaxCols - 1);
    map->ZeroCells(0, kMapMaxRows - 1, map->m_Cols, kMapMaxCols - 1);
    map->SetModified();
    if (!SkipOks())
        MsgInfo(" Done! ... Review map data before saving\n");
    return 1;
}

// The last row and column passed in are just the proposal; the request as the dialog leaves it
// goes to ResizeTiledMapTo, which checks the window.
int ResizeTiledMap(CGameMap* map, int lastRow, int lastCol)
{
    if (!IsTiledAndDefined(map))
        return 0;
    SMapSizeRequest req;
    req.text.Format("Current size is %d x %d (Cols x Rows)", map->m_Cols, map->m_Rows);
    req.firstCol = 0;
    req.firstRow = 0;
    req.lastCol = lastCol;
    req.lastRow = lastRow;
    if (!g_askMapSize || !g_askMapSize(req))
        return 0;
    return ResizeTiledMapTo(map, req);
}

int ResizeTiledMapTo(CGameMap* map, const SMapSizeRequest& req)
{
    if (!IsTiledAndDefined(map))
        return 0;
    const int fr = req.firstRow, fc = req.firstCol;
    int lr = req.lastRow, lc = req.lastCol;
    if (fc == lc && fr == lr) {
        MsgInfo("Nothing to do ...");
        return 0;
    }
    if (fr < 0 || fc < 0 || lr < fr || lc < fc || lr > kMapMaxRows - 1 || lc > kMapMaxCols - 1) {
        MsgError("Cannot resize the map to rows %d..%d and columns %d..%d:\nrows must lie within 0..%d and "
                 "columns "
                 "within 0..%d, the first not after the last",
                 fr, lr, fc, lc, kMapMaxRows - 1, kMapMaxCols - 1);
        return 0;
    }
    CGameUnits* units = UnitsOf(map);
    const int oldRows = map->m_Rows, oldCols = map->m_Cols;
    int toHQ = 0;
    // Only deployed units change, so a unit met in both passes below is counted once.
    auto sendToHQ = [&toHQ](CUnit& u) {
        if (u.deploy == kDeployDeployed) {
            u.deploy = kDeployHQ;
            ++toHQ;
        }
    };
    if (fr > 0 || fc > 0) {
        // With fc = 3, column 3 lands on 1 and column 4 on 2; with fc = 4, column 4 lands on 0.
        // For fr = 0 and fc = 1 each cell would land on itself, so the copy is skipped. Otherwise
        // cells move up, left or both, and the ascending loops read each one before it is
        // overwritten.
        const int parity = fc & 1;
        if (!(fr == 0 && fc == parity))
            for (int r = fr; r <= lr; ++r)
                for (int c = fc; c <= lc; ++c)
                    map->GetCellRC(r - fr, c - fc + parity) = map->GetCellRC(r, c);
        // Units outside the window go to the HQ before their place is pulled into the new map,
        // because the later pass would take them for inside. This must run while lr and lc still
        // use the old numbering.
        ForEachUnit(units, [&](CUnit& u) {
            const bool outside = u.y < fr || u.y > lr || u.x < fc || u.x > lc;
            if (outside)
                sendToHQ(u);
            if (fr != 0)
                u.y = static_cast<int16_t>(u.y > lr ? lr - fr : (u.y < fr ? 1 : u.y - fr));
            if (fc != 0)
                u.x = static_cast<int16_t>(u.x > lc ? lc - fc + parity : (u.x < fc ? 1 : u.x - fc + parity));
            MoveObjective(u, [&](int r, int c, int* nr, int* nc) {
                *nr = r - fr;
                *nc = c - fc + parity;
                return r >= fr && r <= lr && c >= fc && c <= lc;
            });
        });
        lr -= fr;
        // An odd first column lands on column 1: the window then ends one column further on.
        lc = lc - fc + parity;
    }
    // Clearing starts after the smaller of the new and the old last row. Growing from 20 rows to
    // 30 clears from row 20, so that leftovers beyond the old edge do not appear; shrinking to 10
    // clears from row 10.
    const int clearRow = (lr < oldRows - 1 ? lr : oldRows - 1) + 1;
    const int clearCol = (lc < oldCols - 1 ? lc : oldCols - 1) + 1;
    map->ZeroCells(clearRow, kMapMaxRows - 1, 0, kMapMaxCols - 1);
    map->ZeroCells(0, kMapMaxRows - 1, clearCol, kMapMaxCols - 1);
    SetSize(map, lr, lc);
    // Units the new size leaves outside the map would stand nowhere: they go to the HQ.
    ForEachUnit(units, [&](CUnit& u) {
        if (u.y < 0 || u.y > lr || u.x < 0 || u.x > lc)
            sendToHQ(u);
        // No hex moves here; this only drops objectives beyond the new last row or column.
        MoveObjective(u, [&](int r, int c, int* nr, int* nc) {
            *nr = r;
            *nc = c;
            return r <= lr && c <= lc;
        });
    });
    map->SetModified();
    if (toHQ)
        MsgInfo("Map resized to %d x %d (Cols x Rows)\n%d units outside the new map were sent to the HQ",
                map->m_Cols, map->m_Rows, toHQ);
    else
        MsgInfo("Map resized to %d x %d (Cols x Rows)", map->m_Cols, map->m_Rows);
    return 1;
}

int ExpandMapTopLeft(CGameMap* map, int addRows, int addCols)
{
    if (!IsTiledAndDefined(map)) {
        MsgInfo("Only can be used if no picture image is loaded");
        return 0;
    }
    addRows = addRows < 0 ? 0 : addRows;
    addCols = addCols < 0 ? 0 : addCols;
    if (addRows < 1 && addCols < 1) {
        MsgInfo("Nothing to do ...");
        return 0;
    }
    const int nr = map->m_LastRow + addRows, nc = map->m_LastCol + addCols;
    if (nr > kMapMaxRows - 1 || nc > kMapMaxCols - 1) {
        MsgInfo("Cannot expand current map so much...");
        return 0;
    }
    // The loops run backwards since cells move down and right within the same grid: ascending ones
    // would overwrite cells not yet read. Column 0 is not moved.
    for (int c = map->m_LastCol; c >= 1; --c)
        for (int r = map->m_LastRow; r >= 0; --r)
            map->GetCellRC(r + addRows, c + addCols) = map->GetCellRC(r, c);
    ForEachUnit(UnitsOf(map), [&](CUnit& u) {
        u.y = static_cast<int16_t>(u.y + addRows);
        u.x = static_cast<int16_t>(u.x + addCols);
        MoveObjective(u, [&](int r, int c, int* nr, int* nc) {
            *nr = r + addRows;
            *nc = c + addCols;
            return true;
        });
    });
    // Column addCols is cleared too, because old column 1 went to addCols + 1 and column 0 stayed
    // behind. With 1 row and 2 columns added, columns 0 to 2 are emptied, then row 0 from column 3
    // on.
    map->ZeroCells(0, nr, 0, addCols);
    map->ZeroCells(0, addRows - 1, addCols + 1, nc);
    SetSize(map, nr, nc);
    map->SetModified();
    MsgInfo("Map resized to %d x %d (Cols x Rows", map->m_Cols, map->m_Rows);
    return 1;
}

int RotateTiledMap(CGameMap* map, BOOL clockwise)
{
    if (!map)
        return 0;
    CGameUnits* units = UnitsOf(map);
    // The old size is noted before Rotate changes the map's, as kept and RotatedPlace work in the
    // old numbering.
    const int lastRow = map->m_LastRow, lastCol = map->m_LastCol;
    auto kept = [&](const CUnit& u) { return u.y >= 0 && u.y <= lastRow && u.x >= 1 && u.x <= lastCol; };
    int pushed = 0;
    // Counted ahead of the turn, so that a refusal leaves map and units as they were.
    ForEachUnit(units, [&](CUnit& u) {
        if (u.deploy == kDeployDeployed && !kept(u))
            ++pushed;
    });
    if (pushed > 0 &&
        !MsgYesNo("%d deployed units stand where a quarter turn keeps no hex (column 0 or outside the map)\n"
                  "and would be sent to the HQ.\nDo you want to rotate the map anyway ?",
                  pushed))
        return 0;
    if (!map->Rotate(clockwise))
        return 0;
    ForEachUnit(units, [&](CUnit& u) {
        MoveObjective(u, [&](int r, int c, int* nr, int* nc) {
            const SRotatedPlace to = CGameMap::RotatedPlace(r, c, lastRow, lastCol, clockwise);
            *nr = to.row;
            *nc = to.col;
            return r >= 0 && r <= lastRow && c >= 1 && c <= lastCol;
        });
    });
    ForEachUnit(units, [&](CUnit& u) {
        const bool inside = kept(u);
        // A unit that stands on no hex and is not deployed keeps what it has (an HQ unit's
        // place of 0, 0, say).
        if (!inside && u.deploy != kDeployDeployed)
            return;
        SRotatedPlace to = CGameMap::RotatedPlace(u.y, u.x, lastRow, lastCol, clockwise);
        if (!inside) {
            // These limits are the map's size after the turn. The unit goes to the HQ but still
            // gets a place on the map, from column 1 on.
            to.row = to.row < 0 ? 0 : (to.row > map->m_LastRow ? map->m_LastRow : to.row);
            to.col = to.col < 1 ? 1 : (to.col > map->m_LastCol ? map->m_LastCol : to.col);
            u.deploy = kDeployHQ;
        }
        u.y = static_cast<int16_t>(to.row);
        u.x = static_cast<int16_t>(to.col);
    });
    map->SetModified();
    return 1;
}

// Puts the second map below this one (bottom) or to its right. Reading starts at firstRow and
// firstCol of the second map. Only the new size along the chosen direction is applied, though both
// must lie within the limits.
int AppendMapx(CGameMap* map, const SAppendMapx& dlg)
{
    if (RefuseSecondMap(map, dlg.second))
        return 0;
    CGameMap* m = dlg.second;
    if (dlg.newRows < 1 || dlg.newCols < 1 || dlg.newRows > kMapMaxRows || dlg.newCols > kMapMaxCols) {
        MsgInfo("Cannot expand current map so much...");
        return 0;
    }
    const int mRows = m->m_Rows < kMapMaxRows ? m->m_Rows : kMapMaxRows;
    const int mCols = m->m_Cols < kMapMaxCols ? m->m_Cols : kMapMaxCols;
    const int firstRow = dlg.firstRow < 0 ? 0 : dlg.firstRow;
    const int firstCol = dlg.firstCol < 0 ? 0 : dlg.firstCol;
    // The dialog's size never passes the limits, so a second map that does not fit would be cut
    // silently: ask as paste does.
    if (firstRow < mRows && firstCol < mCols) {
        const int lastRow = mRows - 1 + (dlg.bottom ? map->m_Rows : 0);
        const int lastCol = mCols - 1 + (dlg.bottom ? 0 : map->m_Cols - (firstCol > 0 ? 1 : 0));
        if ((lastRow > kMapMaxRows - 1 || lastCol > kMapMaxCols - 1) &&
            !MsgYesNo("Cannot expand current map as to copy all hexes\nthus will copy only part of secong "
                      "mapx...\nDo you want to continue anyway ?"))
            return 0;
    }
    if (dlg.bottom) {
        const int offset = map->m_Rows;
        map->m_Rows = static_cast<uint8_t>(dlg.newRows);
        for (int r = firstRow; r < mRows; ++r)
            for (int c = firstCol; c < mCols; ++c)
                if (r + offset <= kMapMaxRows - 1 && c <= kMapMaxCols - 1)
                    CopyCell(map, m, r, c, r + offset, c);
    } else {
        // With 20 columns and firstCol 0, the second map's column 0 lands on 20; with 21 columns
        // and firstCol 1, the offset is again 20 and column 1 lands on 21. Columns keep their
        // parity only when firstCol matches the width in this way.
        const int offset = map->m_Cols - (firstCol > 0 ? 1 : 0);
        map->m_Cols = static_cast<uint8_t>(dlg.newCols);
        for (int r = firstRow; r < mRows; ++r)
            for (int c = firstCol; c < mCols; ++c)
                if (r <= kMapMaxRows - 1 && c + offset <= kMapMaxCols - 1)
                    CopyCell(map, m, r, c, r, c + offset);
    }
    map->SetModified();
    return 1;
}

// Lays the second map over this one, starting at the paste hex. The map grows when the paste
// reaches past its edge and never shrinks; a paste hex outside the limits returns 0 without a
// message.
int PasteMapx(CGameMap* map, const SPasteMapx& dlg)
{
    if (RefuseSecondMap(map, dlg.second))
        return 0;
    CGameMap* m = dlg.second;
    const int pc = dlg.pasteCol, pr = dlg.pasteRow;
    if (pc < 0 || pr < 0 || pc > kMapMaxCols - 1 || pr > kMapMaxRows - 1)
        return 0;
    const int odd = pc & 1;
    const int mRows = m->m_Rows < kMapMaxRows ? m->m_Rows : kMapMaxRows;
    const int mCols = m->m_Cols < kMapMaxCols ? m->m_Cols : kMapMaxCols;
    int endRow = pr + mRows;
    // Both ends are one past the last hex. Pasting 10 columns at column 5 gives endCol = 5 + 10 -
    // 1 = 14, and columns 1 to 9 land on 5 to 13.
    int endCol = pc + mCols - odd;
    if (endCol > kMapMaxCols || endRow > kMapMaxRows) {
        if (!MsgYesNo("Cannot expand current map as to copy all hexes\nthus will copy only part of secong "
                      "mapx...\nDo you want to continue anyway ?"))
            return 0;
        endCol = endCol > kMapMaxCols ? kMapMaxCols : endCol;
        endRow = endRow > kMapMaxRows ? kMapMaxRows : endRow;
    }
    if (endCol > map->m_Cols)
        map->m_Cols = static_cast<uint8_t>(endCol);
    if (endRow > map->m_Rows)
        map->m_Rows = static_cast<uint8_t>(endRow);
    // At an odd column the second map's column 0 is left out and its column 1 lands on the
    // paste column, so that every column keeps its parity.
    for (int r = 0; r < mRows; ++r)
        for (int c = odd; c < mCols; ++c) {
            const int tr = pr + r, tc = pc + c - odd;
            // Cuts off what the user agreed to lose, as the loops still run over the whole second
            // map.
            if (tr <= kMapMaxRows - 1 && tc <= kMapMaxCols - 1)
                CopyCell(map, m, r, c, tr, tc);
        }
    map->SetModified();
    return 1;
}
