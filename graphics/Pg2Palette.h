#pragma once
// The game's built-in palette and the two colour-matching rules of the picture classes.
#include "platform/base/WinTypes.h"

// Index of the transparent colour of the game's sprites.
constexpr int kPg2TransparentIndex = 159;
// What map tiles store in place of the transparent index, so that no tile pixel is see-through.
constexpr int kPg2TileOpaqueIndex = 155;
// Background grey of assembled map pictures.
constexpr int kPg2BackgroundIndex = 5;

// The game palette: 256 red, green, blue triples (768 bytes).
extern const BYTE Pg2DefaultPalette[768];

// The palette entry nearest to a colour by the sum of channel differences, among entries 0..254
// (255 is kept for pure white, which always maps to it); the first of equals wins. A null
// palette means Pg2DefaultPalette.
int NearestPaletteIndex(int r, int g, int b, const BYTE* palette = nullptr);

// remap[i]: the entry among the first 255 of dst nearest to entry i of src (no white rule).
void BuildPaletteRemap(BYTE remap[256], const BYTE src[768], const BYTE dst[768]);

// A palette entry (red, green, blue) as a GDI colour.
inline COLORREF RgbToColorref(const BYTE rgb[3])
{
    return static_cast<COLORREF>(rgb[0]) | (static_cast<COLORREF>(rgb[1]) << 8) |
           (static_cast<COLORREF>(rgb[2]) << 16);
}
