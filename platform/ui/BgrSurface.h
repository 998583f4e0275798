#pragma once
// A drawing surface that takes a picture's StretchDIBits into a BGR buffer, for previews that
// show a picture scaled into a box and then hand it to a wx image.
#include "platform/base/Dib.h"

#include <wx/image.h>

#include <cstdint>
#include <vector>

class CBgrSurface final : public CDC {
public:
    CBgrSurface(int w, int h) : m_w(w), m_h(h), m_bgr(static_cast<size_t>(w) * h * 3, 0) {}
    int SetStretchBltMode(int) override { return COLORONCOLOR; }
    int StretchDIBits(int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc,
                      const void* bits, const BITMAPINFOHEADER* info, UINT, DWORD) override
    {
        return plat::StretchDibToBgr(m_bgr.data(), m_w, m_h, m_w * 3, 3, xDst, yDst, wDst, hDst, xSrc, ySrc,
                                     wSrc, hSrc, bits, info);
    }
    wxImage ToImage() const
    {
        wxImage img(m_w, m_h);
        unsigned char* rgb = img.GetData();
        for (size_t i = 0; i < m_bgr.size(); i += 3) {
            rgb[i] = m_bgr[i + 2];
            rgb[i + 1] = m_bgr[i + 1];
            rgb[i + 2] = m_bgr[i];
        }
        return img;
    }

private:
    int m_w, m_h;
    std::vector<uint8_t> m_bgr;
};
