/*
 * Shows a scaled DIB through a grid of bitmaps, each made the first time Blit needs it. Reset
 * stores the DIB's pointers and sizes the grid with null bitmaps; a null bitmap means a piece not
 * made yet, so Forget only has to put nulls back. Tile makes a missing piece, straight in cairo's
 * memory where that works and through a wxImage otherwise.
 */
#include "platform/ui/PictureTiles.h"

#include "platform/ui/DibImage.h"

#include <wx/dcmemory.h>
#if defined(__WXGTK3__) && wxUSE_GRAPHICS_CONTEXT
#include <wx/graphics.h>

#include <cairo.h>
#define TK_TILES_IN_PLACE 1
#endif

#include <algorithm>

namespace plat {

namespace {

#ifdef TK_TILES_IN_PLACE
// A new 24-bit wxBitmap is a blank cairo image under its memory DC: the piece's pixels are
// written straight into that image's rows. Made from a wxImage instead, the bitmap would hold
// them as a GdkPixbuf that GDK converts pixel by pixel into such an image at its first drawing,
// two whole passes more per piece (most of a first paint's time on a large picture).
bool MakeInPlace(wxBitmap& out, const wxRect& part, int fullW, int fullH, int xSrc, int ySrc, int wSrc, int hSrc,
                 const void* bits, const BITMAPINFOHEADER* info)
{
    wxBitmap b(part.width, part.height, 24);
    {
        // The DC lives only in this block, so the bitmap is no longer selected into it when it is
        // handed out.
        wxMemoryDC dc(b);
        wxGraphicsContext* gc = dc.GetGraphicsContext();
        auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
        cairo_surface_t* s = cr ? cairo_get_target(cr) : nullptr;
        // The rows are written directly, so the surface must be an image with 32 bits per pixel
        // and exactly the piece's size; anything else goes the wxImage way.
        if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE ||
            cairo_image_surface_get_format(s) != CAIRO_FORMAT_RGB24 ||
            cairo_image_surface_get_width(s) != part.width || cairo_image_surface_get_height(s) != part.height)
            return false;
        cairo_surface_flush(s);
        auto* rows = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
        if (!rows || !StretchDibPartToXrgb(rows, cairo_image_surface_get_stride(s), fullW, fullH, part, xSrc, ySrc,
                                           wSrc, hSrc, bits, info))
            return false;
        cairo_surface_mark_dirty(s);
    }
    out = b;
    return true;
}
#endif

} // namespace

void CPictureTiles::Reset(int w, int h, int xSrc, int ySrc, int wSrc, int hSrc, const void* bits,
                          const BITMAPINFOHEADER* info)
{
    Clear();
    if (w <= 0 || h <= 0 || !bits || !info)
        return;
    m_w = w;
    m_h = h;
    m_xSrc = xSrc;
    m_ySrc = ySrc;
    m_wSrc = wSrc;
    m_hSrc = hSrc;
    m_bits = bits;
    m_info = info;
    // Rounds up to count a partial last piece: w = 1100 gives (1100 + 511) / 512 = 3 columns.
    m_cols = (w + kTile - 1) / kTile;
    m_rows = (h + kTile - 1) / kTile;
    m_tiles.resize(static_cast<size_t>(m_cols) * m_rows);
}

void CPictureTiles::Clear()
{
    m_w = m_h = 0;
    m_bits = nullptr;
    m_info = nullptr;
    m_cols = m_rows = 0;
    m_tiles.clear();
}

void CPictureTiles::Forget(const wxRect& part)
{
    if (!IsOk())
        return;
    const wxRect r = part.Intersect(wxRect(0, 0, m_w, m_h));
    if (r.IsEmpty())
        return;
    // GetRight and GetBottom name the last pixel inside, so a part ending at x = 511 touches
    // column 0 only.
    for (int ty = r.y / kTile; ty <= (r.GetBottom()) / kTile; ++ty)
        for (int tx = r.x / kTile; tx <= (r.GetRight()) / kTile; ++tx)
            m_tiles[static_cast<size_t>(ty) * m_cols + tx] = wxBitmap();
}

int CPictureTiles::MadeCount() const
{
    return static_cast<int>(std::count_if(m_tiles.begin(), m_tiles.end(), [](const wxBitmap& b) { return b.IsOk(); }));
}

const wxBitmap& CPictureTiles::Tile(int tx, int ty)
{
    wxBitmap& b = m_tiles[static_cast<size_t>(ty) * m_cols + tx];
    if (!b.IsOk()) {
        // Pieces at the right and bottom edges are cut to the picture: at width 1100, column 2 is
        // 1100 - 1024 = 76 wide.
        const wxRect part(tx * kTile, ty * kTile, std::min(kTile, m_w - tx * kTile), std::min(kTile, m_h - ty * kTile));
#ifdef TK_TILES_IN_PLACE
        if (MakeInPlace(b, part, m_w, m_h, m_xSrc, m_ySrc, m_wSrc, m_hSrc, m_bits, m_info))
            return b;
#endif
        const wxImage img = StretchDibPartToImage(m_w, m_h, part, m_xSrc, m_ySrc, m_wSrc, m_hSrc, m_bits, m_info);
        // Without an image the piece still gets a bitmap, so the conversion is not tried again at
        // each paint.
        b = img.IsOk() ? wxBitmap(img) : wxBitmap(part.width, part.height, 24);
    }
    return b;
}

void CPictureTiles::Blit(wxDC& dc, int x, int y, const wxRect& src)
{
    if (!IsOk())
        return;
    const wxRect r = src.Intersect(wxRect(0, 0, m_w, m_h));
    if (r.IsEmpty())
        return;
    for (int ty = r.y / kTile; ty <= r.GetBottom() / kTile; ++ty)
        for (int tx = r.x / kTile; tx <= r.GetRight() / kTile; ++tx) {
            const wxRect tile(tx * kTile, ty * kTile, kTile, kTile);
            const wxRect part = r.Intersect(tile);
            if (part.IsEmpty())
                continue;
            wxMemoryDC mdc(const_cast<wxBitmap&>(Tile(tx, ty)));
            // With src.x = 500 and x = 0, column 1 begins at part.x = 512 and lands at 12, read
            // from its own x of 0.
            dc.Blit(x + part.x - src.x, y + part.y - src.y, part.width, part.height, &mdc, part.x - tile.x,
                    part.y - tile.y);
        }
}

} // namespace plat
