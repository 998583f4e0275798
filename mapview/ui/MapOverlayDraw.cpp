/*
 * Turns an overlay picture into a masked, scaled bitmap, keeps it between calls, and copies the
 * requested part of it to the target. The conversion runs again when the pixel buffer or the
 * target size differs from the kept one.
 */
#include "mapview/ui/MapOverlayDraw.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

void CMapOverlayDraw::Draw(wxDC& dc, const FileIMG& overlay, int sx, int sy, int w, int h, double scaleX,
                           double scaleY)
{
    if (!overlay.m_Loaded || overlay.IsNull() || w <= 0 || h <= 0)
        return;
    const int ow = overlay.GetWidth(), oh = overlay.GetHeight();
    // A scale of 4 makes a 1000-pixel overlay 250 wide. The result is at least 1, and a scale of
    // zero or less means real size.
    const int tw = scaleX > 0 ? std::max(1, static_cast<int>(ow / scaleX)) : ow;
    const int th = scaleY > 0 ? std::max(1, static_cast<int>(oh / scaleY)) : oh;
    if (!m_scaled.IsOk() || m_bits != overlay.GetBits() || m_width != tw || m_height != th) {
        wxImage img(ow, oh, false);
        unsigned char* rgb = img.GetData();
        const int bpp = overlay.GetBPP();
        for (int y = 0; y < oh; ++y) {
            if (bpp == 24 || bpp == 32) {
                // Rows of blue, green, red (and alpha) bytes: copied straight.
                const uint8_t* src = static_cast<const uint8_t*>(overlay.GetBits()) +
                                     static_cast<ptrdiff_t>(y) * overlay.GetPitch();
                const int step = bpp / 8;
                for (int x = 0; x < ow; ++x, rgb += 3, src += step) {
                    rgb[0] = src[2];
                    rgb[1] = src[1];
                    rgb[2] = src[0];
                }
                continue;
            }
            for (int x = 0; x < ow; ++x, rgb += 3) {
                const COLORREF c = overlay.GetPixel(x, y);
                rgb[0] = GetRValue(c);
                rgb[1] = GetGValue(c);
                rgb[2] = GetBValue(c);
            }
        }
        const COLORREF key = overlay.m_TransparentColor;
        if (key != CLR_INVALID)
            img.SetMaskColour(GetRValue(key), GetGValue(key), GetBValue(key));
        // Normal quality picks existing pixels instead of blending them, so the mask colour
        // survives the scaling exactly.
        if (tw != ow || th != oh)
            img.Rescale(tw, th, wxIMAGE_QUALITY_NORMAL);
        m_scaled = wxBitmap(img, 24);
        m_bits = overlay.GetBits();
        m_width = tw;
        m_height = th;
    }
    // Never more than the overlay itself.
    w = std::min(w, tw - sx);
    // With 250 scaled pixels, a start of 200 and a width of 100, 50 are copied; a start past the
    // end leaves nothing.
    h = std::min(h, th - sy);
    if (w <= 0 || h <= 0 || sx < 0 || sy < 0)
        return;
    wxMemoryDC src(m_scaled);
    // The last argument applies the mask, so the map shows through the transparent colour.
    dc.Blit(0, 0, w, h, &src, sx, sy, wxCOPY, true);
}
