#pragma once
// One tile-sheet picture cut into a grid of equal cells: the terrain tiles, the river, road and
// railway layers or the older side pieces of a tile set.
//
// The sheet's pixel at (0, 0) is its transparent colour: a cell is copied onto a map picture
// without the pixels of that colour (and without fully transparent pixels of a sheet with an
// alpha channel). The pixels are kept as top-down 24-bit rows (blue, green, red), whatever the
// depth of the file, and each cell remembers its runs of opaque pixels, so that drawing a
// cell is a few row copies.
#include "platform/base/CString.h"
#include "platform/base/Geom.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

class CImage;

class CTileFile {
public:
    CTileFile(int tileWidth, int tileHeight) : m_tileWidth(tileWidth), m_tileHeight(tileHeight) {}
    virtual ~CTileFile() = default;
    CTileFile(const CTileFile&) = delete;
    CTileFile& operator=(const CTileFile&) = delete;

    // A PNG picture file; "Tileset %s could not be loaded" when it gives no picture.
    int LoadFile(const CString& path);
    // A sheet built into the program ("IDB_TILEHEX1", "IDB_TILELAYER1");
    // "Resource tileset %s could not be loaded" when there is none.
    int LoadResource(const char* name);
    // Top-down rows of 3 (red, green, blue) or 4 (and alpha) bytes per pixel.
    int LoadPixels(const BYTE* pixels, int width, int height, int channels);
    // Empties the sheet (not loaded, no grid).
    void Clear();

    // 1 once the picture holds pixels and its transparent colour is known.
    int Validate();
    // The colour at (0, 0) as 0x00BBGGRR; -1 (and a zero grid) when the tile size is not
    // positive or there is no picture.
    int ReadTransparent();
    void CalcGrid();

    // Copies cell (row, column) to (x, y) of a 24-bit picture, skipping transparent pixels and
    // what falls outside the picture or outside clip (when given). FALSE for a cell outside
    // the grid, a sheet not loaded or a picture of another depth.
    BOOL DrawTile(CImage& dst, int row, int column, int x, int y, const CRect* clip = nullptr) const;

    // Whether cell (row, column) is opaque wherever cell (row2, column2) is.
    bool CellCovers(int row, int column, int row2, int column2) const;

    int IsLoaded() const { return m_loaded; }
    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    int GetTileWidth() const { return m_tileWidth; }
    int GetTileHeight() const { return m_tileHeight; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetTransparent() const { return m_transparent; }
    // Blue, green, red of pixel (x, y), top row 0.
    const BYTE* PixelAt(int x, int y) const
    {
        return m_pixels.data() + (static_cast<size_t>(y) * m_width + x) * 3;
    }

private:
    // A horizontal run of opaque pixels of one cell: cell row, first cell column, length.
    struct SRun {
        int16_t y;
        int16_t x;
        int16_t length;
    };

    int m_rows = 0;
    int m_columns = 0;
    int m_tileWidth;
    int m_tileHeight;
    int m_transparent = -1;
    int m_loaded = 0;
    int m_width = 0;
    int m_height = 0;
    std::vector<BYTE> m_pixels;             // top-down rows of blue, green, red
    std::vector<uint8_t> m_opaque;          // per pixel: 1 unless transparent
    std::vector<std::vector<SRun>> m_cells; // opaque runs by cell (row * columns + column)
};
