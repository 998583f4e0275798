#pragma once
// Device-independent bitmaps: the Windows header and palette records (same layout, byte for
// byte, as a .bmp file stores them), a drawing surface that accepts StretchDIBits, and the
// software stretch that every surface of ours uses.
#include "platform/base/WinTypes.h"

#include <cstdint>

#pragma pack(push, 1)
struct BITMAPINFOHEADER {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0; // negative: row 0 is the top row
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};
static_assert(sizeof(RGBQUAD) == 4);

// Header and a full 256-entry palette in one block, as StretchDIBits takes them.
struct BITMAPINFO256 {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};
static_assert(sizeof(BITMAPINFO256) == 40 + 1024);
#pragma pack(pop)

constexpr uint32_t BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int COLORONCOLOR = 3;

// A drawing surface. The program's pictures draw themselves only through StretchDIBits; the
// window surfaces (platform/ui) and the in-memory image surface (platform/image) implement it.
class CDC {
public:
    virtual ~CDC() = default;
    virtual int SetStretchBltMode(int mode) = 0;
    // Copies the source rectangle of a DIB (for a bottom-up DIB ySrc counts from the bottom
    // row, as on Windows) stretched into the destination rectangle. Returns the number of
    // rows drawn, 0 when nothing was drawn.
    virtual int StretchDIBits(int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc,
                              const void* bits, const BITMAPINFOHEADER* info, UINT usage, DWORD rop) = 0;
};

namespace plat {

// The colour of one pixel of a DIB (8, 16 (5-5-5), 24 or 32 bits; palette entries directly
// after the header for 8 bits). row counts in memory order. Returns COLORREF.
COLORREF DibPixelColor(const BITMAPINFOHEADER* info, const void* bits, int x, int memRow);

// The software StretchDIBits (nearest pixel, as COLORONCOLOR): draws into a top-down target of
// 3 (blue, green, red) or 4 (blue, green, red, alpha) bytes per pixel with the given row
// pitch (negative for a bottom-up target given by its top row), clipped to the target; source
// pixels outside the DIB are not drawn. Every pixel drawn into a 4-byte target gets alpha 255.
// Returns the number of target rows drawn.
int StretchDibToBgr(uint8_t* target, int targetWidth, int targetHeight, int targetPitch,
                    int targetBytesPerPixel, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc,
                    int wSrc, int hSrc, const void* bits, const BITMAPINFOHEADER* info);

} // namespace plat
