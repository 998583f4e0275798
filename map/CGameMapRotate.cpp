// Quarter turns of a tiled map.
#include "core/MsgBox.h"
#include "map/CGameMap.h"

#include <cstring>
#include <memory>

void CGameMap::ZeroCells(int r0, int r1, int c0, int c1)
{
    r0 = r0 < 0 ? 0 : r0;
    c0 = c0 < 0 ? 0 : c0;
    r1 = r1 > kMapMaxRows - 1 ? kMapMaxRows - 1 : r1;
    c1 = c1 > kMapMaxCols - 1 ? kMapMaxCols - 1 : c1;
    if (r0 > r1 || c0 > c1)
        return;
    for (int r = r0; r <= r1; ++r)
        std::memset(static_cast<void*>(&GetCellRC(r, c0)), 0,
                    sizeof(SHex) * static_cast<size_t>(c1 - c0 + 1));
}

int CGameMap::Rotate(BOOL clockwise)
{
    if (m_Rows > kMapMaxCols) {
        MsgError("Cannot rotate map, current rows (%d) bigger than max columns (%d)", m_Rows, kMapMaxCols);
        return 0;
    }
    if (m_Cols > kMapMaxRows) {
        MsgError("Cannot rotate map, current columns (%d) bigger than max rows (%d)", m_Cols, kMapMaxRows);
        return 0;
    }
    if (m_Rows < 1 || m_Cols < 2) {
        MsgError("Cannot rotate map, it has no hexes to turn (%d columns, %d rows)", m_Cols, m_Rows);
        return 0;
    }
    // Side bits name hex sides by direction; after a quarter turn of the grid no direction maps
    // onto a direction again, so the designer's roads, railways and river links would point the
    // wrong way. River and water sides are worked out from the terrain: they are made anew.
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            const SHex& h = GetCellRC(r, c);
            if (h.roadSides || h.railSides || h.riverConex) {
                MsgError("Cannot rotate map: hex (%d,%d) has roads, railways or rivers, whose hex sides a "
                         "quarter turn cannot keep",
                         c, r);
                return 0;
            }
        }
    const int lastRow = m_LastRow, lastCol = m_LastCol;
    auto copy = std::make_unique<std::array<SHex, kGridRows * kGridStride>>();
    std::memset(static_cast<void*>(copy->data()), 0, sizeof(SHex) * copy->size());
    for (int c = 1; c <= lastCol && c < kMapMaxCols; ++c)
        for (int r = 0; r <= lastRow && r < kMapMaxRows; ++r) {
            const SRotatedPlace to = RotatedPlace(r, c, lastRow, lastCol, clockwise);
            if (to.row < 0 || to.row >= kMapMaxRows || to.col < 0 || to.col >= kMapMaxCols)
                continue;
            (*copy)[to.row * kGridStride + to.col] = GetCellRC(r, c);
        }
    m_Grid = *copy;
    // The hidden column 0 is not drawn and is left behind, so the visible columns 1..last become
    // the rows; the rows land on columns 1..old row count, one column more than there were rows.
    // Turned this way the map has the same visible hexes, and four turns give it back as it was.
    m_Rows = static_cast<uint8_t>(lastCol);
    m_Cols = static_cast<uint8_t>(lastRow + 2);
    m_LastRow = m_Rows - 1;
    m_LastCol = m_Cols - 1;
    CalcRiverConnections();
    return 1;
}

SRotatedPlace CGameMap::RotatedPlace(int row, int col, int lastRow, int lastCol, BOOL clockwise)
{
    return clockwise ? SRotatedPlace{col - 1, lastRow - row + 1} : SRotatedPlace{lastCol - col, row + 1};
}
