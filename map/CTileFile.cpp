/*
 * Turns a decoded picture into a grid of tile cells and copies single cells onto 24-bit pictures.
 * The two loaders decode a PNG stream, from disk or from memory, and hand its rows to LoadPixels,
 * which stores them, marks the opaque pixels and then has the grid built. CalcGrid condenses the
 * marks into runs per cell; DrawTile and CellCovers work from those runs. A load that fails leaves
 * the sheet marked as not loaded, so drawing from it is refused.
 */
#include "map/CTileFile.h"

#include "core/MsgBox.h"
#include "graphics/PngLoader.h"
#include "map/TileSheetResources.h"
#include "platform/base/FileSys.h"
#include "platform/image/CImage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The decoded rows of a PNG stream, released with free().
struct SDecoded {
    BYTE* pixels = nullptr;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The buffer belongs to this object. Pass it on by reference, since a copy would free the same
    // pixels twice.
    ~SDecoded() { std::free(pixels); }
};

// Accepts a null fp, so callers can pass on the result of an open that failed. Other channel
// counts are turned down because ConvertRows is used for 3 or 4 bytes per pixel.
bool DecodePng(FILE* fp, SDecoded& out)
{
    return fp && PngReadImage(fp, &out.pixels, &out.width, &out.height, &out.channels) && out.pixels &&
           (out.channels == 3 || out.channels == 4);
}

// Red, green, blue (and alpha) to blue, green, red, with the opaque mask; kept free of aliasing
// so that the compiler can work on many pixels at once.
template <int N>
void ConvertRows(const BYTE* __restrict src, BYTE* __restrict dst, uint8_t* __restrict opaque, size_t count,
                 BYTE kr, BYTE kg, BYTE kb)
{
    for (size_t i = 0; i < count; ++i) {
        const BYTE r = src[i * N], g = src[i * N + 1], b = src[i * N + 2];
        dst[i * 3] = b;
        dst[i * 3 + 1] = g;
        dst[i * 3 + 2] = r;
        // One differing component is enough to make a pixel opaque: with the key 255, 0, 255 the
        // pixel 255, 0, 254 is drawn.
        uint8_t o = (r != kr) | (g != kg) | (b != kb);
        // An alpha of 1 still counts as opaque. Cells are copied, not blended, so half-transparent
        // pixels appear in full colour.
        if constexpr (N == 4)
            o &= src[i * N + 3] != 0;
        opaque[i] = o;
    }
}

} // namespace

int CTileFile::LoadFile(const CString& path)
{
    Clear();
    SDecoded img;
    FILE* fp = plat::FOpen(path, "rb");
    const bool ok = DecodePng(fp, img);
    if (fp)
        std::fclose(fp);
    if (!ok) {
        MsgInfo("Tileset %s could not be loaded", path.GetString());
        return 0;
    }
    // LoadPixels copies the rows, so img may free the decoder's buffer on return.
    return LoadPixels(img.pixels, img.width, img.height, img.channels);
}

int CTileFile::LoadResource(const char* name)
{
    Clear();
    const STileSheetBytes bytes = TileSheetResource(name);
    SDecoded img;
    bool ok = false;
    if (bytes.data && bytes.size) {
        // fmemopen wants a pointer to writable memory. The stream is opened for reading, so the
        // built-in bytes are not changed through it.
        FILE* fp = fmemopen(const_cast<unsigned char*>(bytes.data), bytes.size, "rb");
        ok = DecodePng(fp, img);
        if (fp)
            std::fclose(fp);
    }
    if (!ok) {
        MsgInfo("Resource tileset %s could not be loaded", name);
        return 0;
    }
    return LoadPixels(img.pixels, img.width, img.height, img.channels);
}

int CTileFile::LoadPixels(const BYTE* pixels, int width, int height, int channels)
{
    Clear();
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4))
        return 0;
    // The cast comes first so that the product is formed in size_t and not in int.
    const size_t count = static_cast<size_t>(width) * height;
    m_pixels.resize(count * 3);
    m_opaque.resize(count);
    // The transparent colour is the first pixel's; a sheet with an alpha channel also hides
    // its fully transparent pixels.
    const BYTE kr = pixels[0], kg = pixels[1], kb = pixels[2];
    if (channels == 3)
        ConvertRows<3>(pixels, m_pixels.data(), m_opaque.data(), count, kr, kg, kb);
    else
        ConvertRows<4>(pixels, m_pixels.data(), m_opaque.data(), count, kr, kg, kb);
    m_width = width;
    m_height = height;
    // A tile size that is not positive makes Validate fail; the sheet then stays unloaded and
    // without cells, although its pixels were stored.
    if (!Validate())
        return 0;
    CalcGrid();
    return 1;
}

// The tile size survives, so the same object can take another sheet.
void CTileFile::Clear()
{
    m_pixels.clear();
    m_opaque.clear();
    m_cells.clear();
    m_width = m_height = 0;
    m_rows = m_columns = 0;
    m_transparent = -1;
    m_loaded = 0;
}

int CTileFile::Validate()
{
    if (m_pixels.empty() || ReadTransparent() < 0)
        return 0;
    m_loaded = 1;
    return 1;
}

int CTileFile::ReadTransparent()
{
    if (m_tileWidth <= 0 || m_tileHeight <= 0 || m_pixels.empty()) {
        m_rows = m_columns = 0;
        m_transparent = -1;
        return -1;
    }
    const BYTE* p = PixelAt(0, 0);
    // The stored order is blue, green, red, so the bytes are swapped here: blue 128, green 0, red
    // 255 gives 0x8000FF.
    m_transparent = p[2] | (p[1] << 8) | (p[0] << 16);
    return m_transparent;
}

void CTileFile::CalcGrid()
{
    if (m_tileWidth <= 0 || m_tileHeight <= 0 || m_opaque.size() != static_cast<size_t>(m_width) * m_height) {
        m_rows = m_columns = 0;
        m_cells.clear();
        return;
    }
    // Pixels beyond the last whole cell belong to no cell: a sheet of 130 x 100 with cells of 60 x
    // 50 gives 2 rows and 2 columns, and its last 10 pixel columns go unused.
    m_rows = m_height / m_tileHeight;
    m_columns = m_width / m_tileWidth;
    m_cells.assign(static_cast<size_t>(m_rows) * m_columns, {});
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            std::vector<SRun>& runs = m_cells[static_cast<size_t>(r) * m_columns + c];
            for (int y = 0; y < m_tileHeight; ++y) {
                const uint8_t* row = m_opaque.data() + static_cast<size_t>(r * m_tileHeight + y) * m_width +
                                     static_cast<size_t>(c) * m_tileWidth;
                const uint8_t* end = row + m_tileWidth;
                const uint8_t* p = row;
                while (p < end) {
                    // Looks for the next 1 and then for the next 0, so m_opaque must hold nothing
                    // but those two values. The marks 0 1 1 0 1 give the runs x 1, length 2 and x
                    // 4, length 1. A run that reaches the cell's edge is ended there and does not
                    // spill into the next cell.
                    const auto* first =
                        static_cast<const uint8_t*>(std::memchr(p, 1, static_cast<size_t>(end - p)));
                    if (!first)
                        break;
                    const auto* stop =
                        static_cast<const uint8_t*>(std::memchr(first, 0, static_cast<size_t>(end - first)));
                    if (!stop)
                        stop = end;
                    runs.push_back(SRun{static_cast<int16_t>(y), static_cast<int16_t>(first - row),
                                        static_cast<int16_t>(stop - first)});
                    p = stop;
                }
            }
        }
    }
}

BOOL CTileFile::DrawTile(CImage& dst, int row, int column, int x, int y, const CRect* clip) const
{
    if (!m_loaded || row < 0 || column < 0 || row >= m_rows || column >= m_columns || dst.IsNull() ||
        dst.GetBPP() != 24)
        return FALSE;
    // The area starts as the whole picture and can only shrink, so a clip that reaches past the
    // picture is cut to it.
    CRect area(0, 0, dst.GetWidth(), dst.GetHeight());
    if (clip) {
        area.left = std::max(area.left, clip->left);
        area.top = std::max(area.top, clip->top);
        area.right = std::min(area.right, clip->right);
        area.bottom = std::min(area.bottom, clip->bottom);
    }
    // Partial paintings visit hexes whose tiles lie outside their rectangle.
    if (area.IsRectEmpty() || x >= area.right || y >= area.bottom || x + m_tileWidth <= area.left ||
        y + m_tileHeight <= area.top)
        return TRUE;
    BYTE* top = static_cast<BYTE*>(dst.GetBits());
    const int pitch = dst.GetPitch();
    const int srcX = column * m_tileWidth;
    const int srcY = row * m_tileHeight;
    for (const SRun& run : m_cells[static_cast<size_t>(row) * m_columns + column]) {
        const int ty = y + run.y;
        if (ty < area.top || ty >= area.bottom)
            continue;
        int tx0 = x + run.x;
        int tx1 = tx0 + run.length;
        int sx = srcX + run.x;
        // Cutting the left end moves the source by the same amount: a run at -4 with area.left 0
        // starts 4 source pixels later.
        if (tx0 < area.left) {
            sx += area.left - tx0;
            tx0 = area.left;
        }
        tx1 = std::min(tx1, area.right);
        if (tx1 <= tx0)
            continue;
        // The pitch is negative for a bottom-up CImage, so the row offset has to be a signed
        // product.
        std::memcpy(top + static_cast<ptrdiff_t>(ty) * pitch + static_cast<ptrdiff_t>(tx0) * 3,
                    PixelAt(sx, srcY + run.y), static_cast<size_t>(tx1 - tx0) * 3);
    }
    return TRUE;
}

bool CTileFile::CellCovers(int row, int column, int row2, int column2) const
{
    auto valid = [&](int r, int c) { return m_loaded && r >= 0 && c >= 0 && r < m_rows && c < m_columns; };
    if (!valid(row, column) || !valid(row2, column2))
        return false;
    const std::vector<SRun>& a = m_cells[static_cast<size_t>(row) * m_columns + column];
    const std::vector<SRun>& b = m_cells[static_cast<size_t>(row2) * m_columns + column2];
    // Both lists run row by row, left to right: every run of b must lie inside a run of a.
    size_t i = 0;
    for (const SRun& rb : b) {
        // i is not reset between the runs of b: a run of a that ends before rb begins cannot hold
        // a later one either.
        while (i < a.size() && (a[i].y < rb.y || (a[i].y == rb.y && a[i].x + a[i].length <= rb.x)))
            ++i;
        // Runs in a row of a are separated by a gap, so rb must fit into a single one. A run at x
        // 2 with length 5 holds rb at x 3 with length 4, but not with length 5. If b has no opaque
        // pixel, the loop does not run and the answer is true.
        if (i == a.size() || a[i].y != rb.y || a[i].x > rb.x || a[i].x + a[i].length < rb.x + rb.length)
            return false;
    }
    return true;
}
