#pragma once
// A bitmap sheet cut into equal cells, numbered from 1 left to right, then top to bottom.
#include "graphics/CBmpDib.h"

class CTile : public CBmpDib {
public:
    CTile() = default;

    BOOL LoadSheet(const char* name, int cellWidth, int cellHeight);
    int CellX(int cell) const;
    int CellY(int cell) const;

    uint32_t m_cellWidth = 0;
    uint32_t m_cellHeight = 0;
    int16_t m_columns = 0;
    int16_t m_rows = 0;
    BYTE m_background = 0; // the pixel at (0, 0) of an 8-bit sheet
    int16_t m_cellCount = 0;
};
