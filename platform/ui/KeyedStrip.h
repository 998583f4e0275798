#pragma once
// A strip of picture cells kept as runs of opaque pixels (every pixel but those of the key
// colour), stamped into a plain RGB picture with a clipping rectangle: what a masked bitmap
// draw does, without a drawing context per cell.
#include <wx/gdicmn.h>

#include <cstdint>
#include <vector>

class wxImage;

namespace plat {

class CKeyedStrip {
public:
    // Cells of cx pixels cut from strip, the pixels of colour key (r, g, b) left out.
    void Assign(const wxImage& strip, int cx, unsigned char r, unsigned char g, unsigned char b);
    void Clear();
    int CellCount() const { return int(m_cells.size()); }
    // Cell `cell` with its top left at (x, y) of a picture of width x height RGB pixels (rows
    // of width * 3 bytes), only inside clip. FALSE for a cell it does not have.
    bool Stamp(unsigned char* rgb, int width, int height, const wxRect& clip, int cell, int x, int y) const;

private:
    struct Run {
        int16_t y, x, n;
        uint32_t at; // offset of the run's first pixel in m_pixels
    };
    struct Cell {
        uint32_t first = 0, count = 0; // runs
    };
    std::vector<Run> m_runs;
    std::vector<Cell> m_cells;
    std::vector<unsigned char> m_pixels;
};

} // namespace plat
