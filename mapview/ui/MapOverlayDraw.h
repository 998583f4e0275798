#pragma once
// Draws a map's overlay picture over a map area: the overlay is converted once into a bitmap
// masked by its transparent colour and kept at the scale last asked for, so that a repaint only
// copies the visible part.
#include "map/FileIMG.h"

#include <wx/bitmap.h>

class wxDC;

class CMapOverlayDraw {
public:
    // Copies the overlay's part at (sx, sy) (in scaled pixels) of size w x h onto (0, 0) of dc,
    // the overlay scaled by 1/scaleX, 1/scaleY (1 at real size); nothing when not loaded.
    void Draw(wxDC& dc, const FileIMG& overlay, int sx, int sy, int w, int h, double scaleX = 1.0,
              double scaleY = 1.0);

private:
    wxBitmap m_scaled;
    const void* m_bits = nullptr;
    int m_width = 0, m_height = 0;
};
