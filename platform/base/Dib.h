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

// The most pixels a picture read from a file may have (8192 x 8192; the largest map pictures
// are about 5,500 x 5,500). Readers check a header against it before they allocate anything.
constexpr int64_t kMaxPicturePixels = int64_t(1) << 26;

constexpr uint32_t BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int COLORONCOLOR = 3;

// DrawEdge edges and borders (the documented Windows values).
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT BF_RECT = 0x000F;

// A drawing surface. The program's pictures draw themselves only through StretchDIBits; the
// window surfaces (platform/ui) and the in-memory image surface (platform/image) implement it.
// The other operations are those of the icon previews; a surface without them draws nothing
// for them (the rectangle fill goes through StretchDIBits on every surface).
class CDC {
public:
    virtual ~CDC() = default;
    virtual int SetStretchBltMode(int mode) = 0;
    // Copies the source rectangle of a DIB (for a bottom-up DIB ySrc counts from the bottom
    // row, as on Windows) stretched into the destination rectangle. Returns the number of
    // rows drawn, 0 when nothing was drawn.
    virtual int StretchDIBits(int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc,
                              const void* bits, const BITMAPINFOHEADER* info, UINT usage, DWORD rop) = 0;

    // Moves the origin of every later coordinate; returns the previous origin.
    virtual void SetViewportOrg(int x, int y, int* oldX = nullptr, int* oldY = nullptr)
    {
        if (oldX)
            *oldX = 0;
        if (oldY)
            *oldY = 0;
        (void)x;
        (void)y;
    }
    virtual void GetViewportOrg(int* x, int* y) const
    {
        *x = 0;
        *y = 0;
    }
    // Fills w x h pixels at (x, y) with one colour.
    virtual void FillSolidRect(int x, int y, int w, int h, COLORREF colour);
    // The 3-D edge of a rectangle (left, top, right, bottom; right and bottom outside it).
    virtual BOOL DrawEdge(int left, int top, int right, int bottom, UINT edge, UINT flags)
    {
        (void)left, (void)top, (void)right, (void)bottom, (void)edge, (void)flags;
        return FALSE;
    }
    // A line of text with the surface's current font and colours, its top-left corner at (x, y).
    virtual BOOL TextOut(int x, int y, const char* text)
    {
        (void)x, (void)y, (void)text;
        return FALSE;
    }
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
