#pragma once
// Synthetic tile sheets for the tile painter, loaded straight into a tile set: every cell is a
// solid colour that names its sheet, row and column, so that a pixel read back tells which
// piece was drawn there. Header only: include it from suites that link the map layer.
#include "map/CTileFileSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace tktest::tiles {

inline constexpr uint8_t kKey[3] = {255, 0, 255}; // red, green, blue of the transparent colour
enum Sheet : uint8_t { kNone = 0, kTile = 0x10, kLayer = 0x20, kSide = 0x30 };

// Side midpoints of a hex box, N NE SE S SW NW, and the centre.
inline constexpr int kMid[6][2] = {{30, 1}, {52, 12}, {52, 37}, {30, 48}, {7, 37}, {7, 12}};
// Where along the way from the centre to a side each layer row puts its piece.
inline constexpr double kLayerReach[8] = {0.3, 0.3, 0.3, 0.5, 0.7, 0.3, 0.85, 0.95};

inline bool InHex(int x, int y)
{
    const double dy = std::abs(y + 0.5 - 25);
    const double slant = 15 * dy / 25;
    return dy <= 25 && x + 0.5 >= slant && x + 0.5 <= 60 - slant;
}

inline int LayerX(int row, int d)
{
    return static_cast<int>(30 + kLayerReach[row] * (kMid[d][0] - 30));
}
inline int LayerY(int row, int d)
{
    return static_cast<int>(25 + kLayerReach[row] * (kMid[d][1] - 25));
}

// Rows of red, green, blue: cell colour (red = row, green = column * 16 or * 8, blue = sheet).
class SheetPixels {
public:
    SheetPixels(int cellW, int cellH, int columns, int rows)
        : m_w(cellW * columns), m_h(cellH * rows), m_cellW(cellW), m_cellH(cellH), m_px(m_w * m_h * 3)
    {
        for (int i = 0; i < m_w * m_h; ++i)
            Put(i % m_w, i / m_w, kKey[0], kKey[1], kKey[2]);
    }
    void Put(int x, int y, uint8_t r, uint8_t g, uint8_t b)
    {
        uint8_t* p = &m_px[(static_cast<size_t>(y) * m_w + x) * 3];
        p[0] = r;
        p[1] = g;
        p[2] = b;
    }
    // A whole hex, or a block of w x h around (cx, cy), of the cell's colour.
    void Hex(int row, int col, uint8_t g, Sheet s)
    {
        for (int y = 0; y < m_cellH; ++y)
            for (int x = 0; x < m_cellW; ++x)
                if (InHex(x, y))
                    Put(col * m_cellW + x, row * m_cellH + y, static_cast<uint8_t>(row), g, s);
    }
    void Block(int row, int col, int cx, int cy, int hw, int hh, uint8_t red, uint8_t g, Sheet s)
    {
        for (int y = cy - hh; y <= cy + hh; ++y)
            for (int x = cx - hw; x <= cx + hw; ++x)
                Put(col * m_cellW + x, row * m_cellH + y, red, g, s);
    }
    int Load(CTileFile& f) const { return f.LoadPixels(m_px.data(), m_w, m_h, 3); }

private:
    int m_w, m_h, m_cellW, m_cellH;
    std::vector<uint8_t> m_px;
};

// hex_tiledecors layout: blending pieces (columns 3..11) are blocks around the centre, so that
// drawn at their offsets they land on the shared side; everything else is a whole hex.
inline void LoadV2Sheets(CTileFileSet& set)
{
    static const SheetPixels tiles = [] {
        SheetPixels p(60, 50, 15, 57);
        for (int r = 0; r < 57; ++r)
            for (int c = 0; c < 15; ++c) {
                if (c >= 3 && c <= 11)
                    p.Block(r, c, 30, 25, 10, 7, static_cast<uint8_t>(r), static_cast<uint8_t>(c * 16),
                            kTile);
                else
                    p.Hex(r, c, static_cast<uint8_t>(c * 16), kTile);
            }
        return p;
    }();
    static const SheetPixels layers = [] {
        SheetPixels p(60, 50, 18, 8);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 18; ++c)
                p.Block(r, c, LayerX(r, c % 6), LayerY(r, c % 6), 1, 1, static_cast<uint8_t>(r),
                        static_cast<uint8_t>(c * 8), kLayer);
        return p;
    }();
    ASSERT_EQ(tiles.Load(set.m_tiles), 1);
    ASSERT_EQ(layers.Load(set.m_layers), 1);
    set.Reset(2);
    set.m_loaded = 1;
    set.m_bpp = 24;
}

} // namespace tktest::tiles
