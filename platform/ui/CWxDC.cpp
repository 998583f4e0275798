/*
 * Draws the program's Windows-style calls on a wxDC that it refers to but does not own, so the
 * context must outlive it. The origin set by SetViewportOrg is added by hand in each drawing
 * method, while the wxDC's own origin is left alone. StretchDIBits builds a picture with
 * StretchDibToImage and then repeats its row and column arithmetic to find the pixels without a
 * source. Pens and brushes are chosen per call and selected out again afterwards; the text colour
 * and font stay.
 */
#include "CWxDC.h"

#include "platform/ui/CImageList.h"
#include "platform/ui/DibImage.h"
#include "platform/ui/WxText.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <cstdlib>
#include <vector>

namespace plat {

namespace {

wxColour ColourToWx(COLORREF c)
{
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

CWxDC::CWxDC(wxDC& dc) : m_dc(dc)
{
}

int CWxDC::SetStretchBltMode(int mode)
{
    const int old = m_stretchMode;
    m_stretchMode = mode;
    return old;
}

int CWxDC::StretchDIBits(int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc,
                         const void* bits, const BITMAPINFOHEADER* info, UINT, DWORD)
{
    if (!bits || !info || wDst == 0 || hDst == 0 || wSrc == 0 || hSrc == 0)
        return 0;
    // Mirrored destinations are drawn as their rectangle; the source is stretched into a
    // picture of the destination's size, whose undrawn pixels stay see-through.
    int x = xDst, y = yDst, w = wDst, h = hDst;
    // A width of -40 at x 100 becomes a width of 40 at x 60.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    // The product is taken in 64 bits so it cannot wrap; 8192 by 8192 is the largest square let
    // through.
    if (static_cast<int64_t>(w) * h > 64 * 1024 * 1024)
        return 0;
    bool anyHole = false;
    wxImage img = StretchDibToImage(w, h, xSrc, ySrc, wSrc, hSrc, bits, info, &anyHole);
    // Negative source sizes and bit depths other than 8, 16, 24 and 32 end here, as
    // StretchDibToImage gives an invalid image for them.
    if (!img.IsOk())
        return 0;
    // Rows and columns whose source lies outside the DIB stay as they were on the surface.
    const int width = std::abs(info->biWidth);
    const int height = std::abs(info->biHeight);
    int rows = 0;
    std::vector<bool> rowIn(static_cast<size_t>(h));
    for (int dy = 0; dy < h; ++dy) {
        // Must match the mapping in StretchRows, or black filler would show and real pixels would
        // vanish. For a bottom-up DIB with ySrc 0 and hSrc 10 the top line, t = 0, reads memory
        // row 9.
        const int t = static_cast<int>(static_cast<int64_t>(dy) * hSrc / h);
        const int memRow = info->biHeight < 0 ? ySrc + t : ySrc + hSrc - 1 - t;
        rowIn[size_t(dy)] = memRow >= 0 && memRow < height;
        rows += rowIn[size_t(dy)] ? 1 : 0;
    }
    if (rows == 0)
        return 0;
    if (anyHole) {
        // Pixels without a source are black in img; alpha 0 keeps them off the surface.
        img.InitAlpha();
        unsigned char* alpha = img.GetAlpha();
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx) {
                const int sx = xSrc + static_cast<int>(static_cast<int64_t>(dx) * wSrc / w);
                *alpha++ = rowIn[size_t(dy)] && sx >= 0 && sx < width ? 255 : 0;
            }
    }
    m_dc.DrawBitmap(wxBitmap(img), m_orgX + x, m_orgY + y, anyHole);
    // Counts destination rows that had a source, not source rows: 10 source rows stretched over 20
    // lines give 20.
    return rows;
}

void CWxDC::SetViewportOrg(int x, int y, int* oldX, int* oldY)
{
    if (oldX)
        *oldX = m_orgX;
    if (oldY)
        *oldY = m_orgY;
    m_orgX = x;
    m_orgY = y;
}

void CWxDC::GetViewportOrg(int* x, int* y) const
{
    *x = m_orgX;
    *y = m_orgY;
}

void CWxDC::FillSolidRect(int x, int y, int w, int h, COLORREF colour)
{
    if (w <= 0 || h <= 0)
        return;
    // A visible pen would outline the rectangle in its own colour.
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    m_dc.SetBrush(wxBrush(ColourToWx(colour)));
    m_dc.DrawRectangle(m_orgX + x, m_orgY + y, w, h);
    m_dc.SetBrush(wxNullBrush);
    m_dc.SetPen(wxNullPen);
}

BOOL CWxDC::DrawEdge(int left, int top, int right, int bottom, UINT edge, UINT flags)
{
    if (right - left < 2 || bottom - top < 2 || (flags & BF_RECT) != BF_RECT)
        return FALSE;
    // A sunken edge: the outer line dark at the top and left and light at the bottom and right,
    // the inner one darker still at the top and left.
    const bool sunken = (edge & EDGE_SUNKEN) == EDGE_SUNKEN;
    // right and bottom are exclusive: for an edge from 0 to 10, inset 0 covers 0 to 9 and inset 1
    // covers 1 to 8.
    auto line = [&](int inset, const wxColour& topLeft, const wxColour& bottomRight) {
        const int l = m_orgX + left + inset, t = m_orgY + top + inset;
        const int r = m_orgX + right - 1 - inset, b = m_orgY + bottom - 1 - inset;
        m_dc.SetPen(wxPen(topLeft));
        m_dc.DrawLine(l, b, l, t);
        m_dc.DrawLine(l, t, r, t);
        m_dc.SetPen(wxPen(bottomRight));
        m_dc.DrawLine(r, t, r, b);
        // DrawLine leaves out its end point, so l - 1 is needed to reach the bottom left corner,
        // which ends up in the bottomRight colour.
        m_dc.DrawLine(r, b, l - 1, b);
    };
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT);
    if (sunken) {
        line(0, shadow, highlight);
        line(1, dark, light);
    } else {
        line(0, light, dark);
        line(1, highlight, shadow);
    }
    m_dc.SetPen(wxNullPen);
    return TRUE;
}

BOOL CWxDC::TextOut(int x, int y, const char* text)
{
    if (!text)
        return FALSE;
    if (!m_dc.GetFont().IsOk())
        m_dc.SetFont(*wxNORMAL_FONT);
    m_dc.DrawText(ToWx(text), m_orgX + x, m_orgY + y);
    return TRUE;
}

COLORREF CWxDC::SetTextColor(COLORREF colour)
{
    const wxColour old = m_dc.GetTextForeground();
    m_dc.SetTextForeground(ColourToWx(colour));
    return old.IsOk() ? RGB(old.Red(), old.Green(), old.Blue()) : 0;
}

BOOL CWxDC::DrawImage(const CImageList& list, int image, int x, int y)
{
    return list.Draw(m_dc, image, m_orgX + x, m_orgY + y);
}

void CWxDC::DrawMaskedBitmap(const wxBitmap& bitmap, int x, int y)
{
    if (bitmap.IsOk())
        m_dc.DrawBitmap(bitmap, m_orgX + x, m_orgY + y, true);
}

} // namespace plat
