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
    // Side bits name hex sides by direction; after a quarter turn of the grid no direction maps
    // onto a direction again, so roads and rivers would point the wrong way.
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            const SHex& h = GetCellRC(r, c);
            if (h.roadSides || h.railSides || h.riverSides || h.riverConex) {
                MsgError("Cannot rotate map: hex (%d,%d) has roads, railways or rivers, whose hex sides a "
                         "quarter turn cannot keep",
                         c, r);
                return 0;
            }
        }
    const int lastRow = m_LastRow, lastCol = m_LastCol;
    const int oldRows = m_Rows, oldCols = m_Cols;
    auto copy = std::make_unique<std::array<SHex, kGridRows * kGridStride>>();
    std::memset(static_cast<void*>(copy->data()), 0, sizeof(SHex) * copy->size());
    for (int c = 1; c <= lastCol && c < kMapMaxCols; ++c)
        for (int r = 0; r <= lastRow && r < kMapMaxRows; ++r) {
            const int nr = clockwise ? c - 1 : lastCol - c;
            const int nc = clockwise ? lastRow - r : r + 1;
            if (nr < 0 || nr >= kMapMaxRows || nc < 0 || nc >= kMapMaxCols)
                continue;
            (*copy)[nr * kGridStride + nc] = GetCellRC(r, c);
        }
    m_Grid = *copy;
    m_Rows = static_cast<uint8_t>(oldCols);
    // Turned the other way the old last row lands one column past the old row count: the map
    // grows by that column so that no cell leaves it.
    m_Cols = static_cast<uint8_t>(clockwise ? oldRows : oldRows + 1);
    m_LastRow = m_Rows - 1;
    m_LastCol = m_Cols - 1;
    return 1;
}
