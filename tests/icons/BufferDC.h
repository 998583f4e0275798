/*
 * Lets drawing code run without a window and its result be read back. Stretched bitmaps go into
 * the pixel buffer, while texts are only listed with their positions and leave the pixels
 * unchanged.
 */
#pragma once
// A drawing surface on a plain 24-bit buffer that records the texts written on it.
#include "platform/base/Dib.h"

#include <string>
#include <vector>

namespace tktest {

class BufferDC final : public CDC {
public:
    BufferDC(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 3, 0) {}
    int SetStretchBltMode(int) override { return 0; }
    int StretchDIBits(int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc,
                      const void* bits, const BITMAPINFOHEADER* info, UINT, DWORD) override
    {
        // Rows are width * 3 bytes with no padding, unlike those of a DIB, and Pixel relies on the
        // same layout.
        return plat::StretchDibToBgr(pixels.data(), width, height, width * 3, 3, xDst, yDst, wDst, hDst, xSrc,
                                     ySrc, wSrc, hSrc, bits, info);
    }
    BOOL TextOut(int x, int y, const char* text) override
    {
        texts.push_back({x, y, text});
        return TRUE;
    }
    // The caller must keep x and y inside the surface, as they are not checked.
    COLORREF Pixel(int x, int y) const
    {
        const uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 3;
        return RGB(p[2], p[1], p[0]);
    }
    struct Text {
        int x, y;
        std::string text;
    };
    int width, height;
    std::vector<uint8_t> pixels;
    std::vector<Text> texts;
};

} // namespace tktest
