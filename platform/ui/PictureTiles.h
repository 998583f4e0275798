#pragma once
// A picture at one scale for the screen, made in square pieces when first shown: a first
// paint of a large picture converts only the pieces the window shows, later scrolls convert
// the pieces coming into view, and a repainted part of the picture makes only its pieces again.
// Each piece has the pixels the whole picture converted at once has there.
#include "platform/base/Dib.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <vector>

class wxDC;

namespace plat {

class CPictureTiles {
public:
    // The DIB's source rectangle (as StretchDibToImage takes it) shown at w x h. Keeps the
    // pointers: the DIB must stay while the pieces are used. Forgets every piece made.
    void Reset(int w, int h, int xSrc, int ySrc, int wSrc, int hSrc, const void* bits, const BITMAPINFOHEADER* info);
    void Clear();
    bool IsOk() const { return m_w > 0 && m_h > 0 && m_bits; }
    int GetWidth() const { return m_w; }
    int GetHeight() const { return m_h; }
    // The pieces under part (at the shown scale) are made again when next shown.
    void Forget(const wxRect& part);
    // Copies src (at the shown scale; clipped to the picture) to (x, y) of dc.
    void Blit(wxDC& dc, int x, int y, const wxRect& src);
    // Pieces made so far (benches, tests).
    int MadeCount() const;

    static constexpr int kTile = 512;

private:
    const wxBitmap& Tile(int tx, int ty);

    int m_w = 0, m_h = 0;
    int m_xSrc = 0, m_ySrc = 0, m_wSrc = 0, m_hSrc = 0;
    const void* m_bits = nullptr;
    const BITMAPINFOHEADER* m_info = nullptr;
    int m_cols = 0, m_rows = 0;
    std::vector<wxBitmap> m_tiles;
};

} // namespace plat
