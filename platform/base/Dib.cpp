/*
 * Reads single pixels out of 8, 16, 24 and 32-bit bitmaps and stretches pictures into a pixel
 * buffer in memory. The stretch does the clipping: it walks the target pixels, maps each one back
 * to a source pixel and only then asks for its colour. The solid fill goes another way, through
 * the surface's own virtual StretchDIBits, so it works with whatever a surface draws into.
 */
#include "Dib.h"

#include <cstdlib>

namespace plat {
namespace {

int64_t RowBytes(const BITMAPINFOHEADER* info)
{
    // Rows are padded to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // units, so 12 bytes.
    return ((static_cast<int64_t>(info->biBitCount) * std::abs(static_cast<int64_t>(info->biWidth)) + 31) /
            32) *
           4;
}

const RGBQUAD* Palette(const BITMAPINFOHEADER* info)
{
    return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + info->biSize);
}

} // namespace

// The caller must have clipped x and memRow to the bitmap already. A depth not listed gives 0,
// which is black.
COLORREF DibPixelColor(const BITMAPINFOHEADER* info, const void* bits, int x, int memRow)
{
    const uint8_t* row = static_cast<const uint8_t*>(bits) + RowBytes(info) * memRow;
    switch (info->biBitCount) {
    case 8: {
        const RGBQUAD& q = Palette(info)[row[x]];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    case 16: {
        // Uncompressed 16-bit DIBs are 5-5-5.
        unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
        // The shift leaves the low three bits zero, so the brightest channel value is 31 << 3 =
        // 248.
        return RGB(static_cast<BYTE>(((v >> 10) & 0x1F) << 3), static_cast<BYTE>(((v >> 5) & 0x1F) << 3),
                   static_cast<BYTE>((v & 0x1F) << 3));
    }
    case 24: {
        const uint8_t* p = row + 3 * x;
        return RGB(p[2], p[1], p[0]);
    }
    case 32: {
        const uint8_t* p = row + 4 * x;
        return RGB(p[2], p[1], p[0]);
    }
    default: return 0;
    }
}

int StretchDibToBgr(uint8_t* target, int targetWidth, int targetHeight, int targetPitch,
                    int targetBytesPerPixel, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc,
                    int wSrc, int hSrc, const void* bits, const BITMAPINFOHEADER* info)
{
    if (!target || !bits || !info || wDst <= 0 || hDst <= 0 || wSrc <= 0 || hSrc <= 0)
        return 0;
    const int bpp = info->biBitCount;
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return 0;
    const int width = std::abs(info->biWidth);
    const int height = std::abs(info->biHeight);
    const bool topDown = info->biHeight < 0;
    int drawn = 0;
    for (int dy = 0; dy < hDst; ++dy) {
        const int ty = yDst + dy;
        if (ty < 0 || ty >= targetHeight)
            continue;
        // Two source rows over five target rows give t = 0, 0, 0, 1, 1. The 64-bit product cannot
        // overflow.
        const int t = static_cast<int>(static_cast<int64_t>(dy) * hSrc / hDst);
        // A bottom-up DIB counts source rows from its bottom row.
        const int memRow = topDown ? ySrc + t : ySrc + hSrc - 1 - t;
        if (memRow < 0 || memRow >= height)
            continue;
        ++drawn;
        uint8_t* out = target + static_cast<int64_t>(ty) * targetPitch;
        for (int dx = 0; dx < wDst; ++dx) {
            const int tx = xDst + dx;
            if (tx < 0 || tx >= targetWidth)
                continue;
            const int sx = xSrc + static_cast<int>(static_cast<int64_t>(dx) * wSrc / wDst);
            if (sx < 0 || sx >= width)
                continue;
            COLORREF c = DibPixelColor(info, bits, sx, memRow);
            uint8_t* p = out + static_cast<int64_t>(tx) * targetBytesPerPixel;
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
            // In a 3-byte target p[3] would already be the next pixel's blue.
            if (targetBytesPerPixel == 4)
                p[3] = 255;
        }
    }
    return drawn;
}

} // namespace plat

void CDC::FillSolidRect(int x, int y, int w, int h, COLORREF colour)
{
    if (w <= 0 || h <= 0)
        return;
    // One 24-bit pixel stretched over the rectangle.
    BITMAPINFOHEADER info;
    info.biWidth = 1;
    info.biHeight = 1;
    info.biBitCount = 24;
    // Four bytes, because even a one-pixel row is padded to 32 bits.
    const uint8_t pixel[4] = {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
    StretchDIBits(x, y, w, h, 0, 0, 1, 1, pixel, &info, DIB_RGB_COLORS, SRCCOPY);
}
