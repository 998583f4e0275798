/*
 * Loads a bitmap sheet, divides it into equal cells and turns a cell number into the pixel
 * position of its corner.
 */
#include "CTile.h"

BOOL CTile::LoadSheet(const char* name, int cellWidth, int cellHeight)
{
    if (!LoadResourceOrFile(name))
        return FALSE;
    if (cellWidth <= 0 || cellHeight <= 0)
        return FALSE;
    m_background = GetPixel(0, 0);
    m_cellWidth = static_cast<uint32_t>(cellWidth);
    m_cellHeight = static_cast<uint32_t>(cellHeight);
    // Whole cells only; a partial column or row at the edge is not counted.
    m_columns = static_cast<int16_t>(m_width / cellWidth);
    m_rows = static_cast<int16_t>(m_height / cellHeight);
    m_cellCount = static_cast<int16_t>(m_columns * m_rows);
    return TRUE;
}

int CTile::CellX(int cell) const
{
    if (cell <= 0 || m_columns <= 0)
        return 0;
    // Numbers start at 1: with 8 columns of width 60, cell 10 gives 9 % 8 = 1, so x is 60.
    return ((cell - 1) % m_columns) * static_cast<int>(m_cellWidth);
}

int CTile::CellY(int cell) const
{
    if (cell <= 0 || m_columns <= 0)
        return 0;
    return ((cell - 1) / m_columns) * static_cast<int>(m_cellHeight);
}
