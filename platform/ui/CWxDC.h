#pragma once
// The drawing surface on a wx device context: the DIB copies of the program's pictures, the
// fills, sunken edges and texts of the icon previews, a viewport origin that every later
// coordinate is moved by, image-list cells, and masked bitmaps (a wxBitmap with a mask stands
// for the pair of monochrome-mask blits of the original platform).
#include "platform/base/Dib.h"

class wxBitmap;
class wxDC;

namespace plat {

class CImageList;

class CWxDC final : public CDC {
public:
    explicit CWxDC(wxDC& dc);

    int SetStretchBltMode(int mode) override;
    int StretchDIBits(int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc,
                      const void* bits, const BITMAPINFOHEADER* info, UINT usage, DWORD rop) override;
    void SetViewportOrg(int x, int y, int* oldX = nullptr, int* oldY = nullptr) override;
    void GetViewportOrg(int* x, int* y) const override;
    void FillSolidRect(int x, int y, int w, int h, COLORREF colour) override;
    BOOL DrawEdge(int left, int top, int right, int bottom, UINT edge, UINT flags) override;
    BOOL TextOut(int x, int y, const char* text) override;

    COLORREF SetTextColor(COLORREF colour);
    // An image-list cell, its mask colour transparent.
    BOOL DrawImage(const CImageList& list, int image, int x, int y);
    // A bitmap at (x, y); the pixels of its mask stay as they were.
    void DrawMaskedBitmap(const wxBitmap& bitmap, int x, int y);

    wxDC& GetWxDC() { return m_dc; }

private:
    wxDC& m_dc;
    int m_orgX = 0;
    int m_orgY = 0;
    int m_stretchMode = 0;
};

} // namespace plat
