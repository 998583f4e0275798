/*
 * Cuts a picture strip into cells and keeps only their pixels that differ from the key colour, so
 * that drawing a cell is a few memory copies. Assign fills three flat arrays: a cell names a range
 * of runs, and a run names its place in the cell and an offset into the pixels. Stamp follows the
 * same chain back and clips each run.
 */
#include "platform/ui/KeyedStrip.h"

#include <wx/image.h>

#include <algorithm>
#include <cstring>

namespace plat {

void CKeyedStrip::Clear()
{
    m_runs.clear();
    m_cells.clear();
    m_pixels.clear();
}

void CKeyedStrip::Assign(const wxImage& strip, int cx, unsigned char r, unsigned char g, unsigned char b)
{
    Clear();
    if (!strip.IsOk() || cx <= 0)
        return;
    const int w = strip.GetWidth(), h = strip.GetHeight();
    const unsigned char* data = strip.GetData();
    // A remainder narrower than cx makes no cell: a strip 70 wide with cx 32 gives 2 cells.
    for (int c = 0; c + cx <= w; c += cx) {
        Cell cell;
        cell.first = uint32_t(m_runs.size());
        for (int y = 0; y < h; ++y) {
            const unsigned char* row = data + (size_t(y) * w + c) * 3;
            for (int x = 0; x < cx;) {
                const unsigned char* p = row + 3 * x;
                if (p[0] == r && p[1] == g && p[2] == b) {
                    ++x;
                    continue;
                }
                int end = x + 1;
                while (end < cx) {
                    const unsigned char* q = row + 3 * end;
                    if (q[0] == r && q[1] == g && q[2] == b)
                        break;
                    ++end;
                }
                m_runs.push_back(Run{int16_t(y), int16_t(x), int16_t(end - x), uint32_t(m_pixels.size())});
                m_pixels.insert(m_pixels.end(), p, row + 3 * end);
                x = end;
            }
        }
        cell.count = uint32_t(m_runs.size()) - cell.first;
        m_cells.push_back(cell);
    }
}

bool CKeyedStrip::Stamp(unsigned char* rgb, int width, int height, const wxRect& clip, int cell, int x,
                        int y) const
{
    if (cell < 0 || cell >= int(m_cells.size()))
        return false;
    const int left = std::max(0, clip.x), top = std::max(0, clip.y);
    const int right = std::min(width, clip.x + clip.width), bottom = std::min(height, clip.y + clip.height);
    const Cell& c = m_cells[size_t(cell)];
    for (uint32_t i = c.first; i < c.first + c.count; ++i) {
        const Run& run = m_runs[i];
        const int ty = y + run.y;
        if (ty < top || ty >= bottom)
            continue;
        int x0 = x + run.x, x1 = x0 + run.n;
        const unsigned char* src = m_pixels.data() + run.at;
        if (x0 < left) {
            // Skips the pixels cut off on the left: with left = 0, a run at x0 = -2 starts 6 bytes
            // further in.
            src += 3 * (left - x0);
            x0 = left;
        }
        x1 = std::min(x1, right);
        // A run wholly outside the clip ends with x1 at or below x0.
        if (x1 > x0)
            std::memcpy(rgb + (size_t(ty) * width + x0) * 3, src, size_t(x1 - x0) * 3);
    }
    return true;
}

} // namespace plat
