// The screen picture made in one pass from a DIB's rows holds the same pixels as the pixel-by-pixel
// stretch it replaces, for every pixel format, at real size, shrunk, enlarged, and with a source
// rectangle partly outside the picture (those pixels black and reported as holes).
#include "platform/ui/DibImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TestDib {
    BITMAPINFO256 bmi{};
    std::vector<uint8_t> bits;
    TestDib(int w, int h, int bpp, bool topDown)
    {
        BITMAPINFOHEADER& i = bmi.bmiHeader;
        i.biSize = sizeof(BITMAPINFOHEADER);
        i.biWidth = w;
        i.biHeight = topDown ? -h : h;
        i.biPlanes = 1;
        i.biBitCount = static_cast<uint16_t>(bpp);
        for (int c = 0; c < 256; ++c)
            bmi.bmiColors[c] = RGBQUAD{uint8_t(c * 3), uint8_t(255 - c), uint8_t(c ^ 0x5A), 0};
        const int rowBytes = ((bpp * w + 31) / 32) * 4;
        bits.resize(size_t(rowBytes) * h);
        for (size_t k = 0; k < bits.size(); ++k)
            bits[k] = uint8_t((k * 37 + k / 7) & 0xFF);
    }
};

TEST(DibImage, SameAsThePixelByPixelStretch)
{
    const struct {
        int bpp;
        bool topDown;
        int w, h;                  // destination
        int xSrc, ySrc, wSrc, hSrc; // source rectangle
        bool holes;
    } cases[] = {
        {8, false, 37, 23, 0, 0, 37, 23, false},   {24, false, 37, 23, 0, 0, 37, 23, false},
        {32, false, 37, 23, 0, 0, 37, 23, false},  {16, false, 37, 23, 0, 0, 37, 23, false},
        {8, false, 18, 11, 0, 0, 37, 23, false},   {24, true, 18, 11, 0, 0, 37, 23, false},
        {8, false, 80, 50, 3, 2, 30, 20, false},   {24, false, 75, 47, 0, 0, 37, 23, false},
        {8, false, 40, 30, 0, -5, 37, 30, true},   {24, false, 45, 23, 5, 0, 40, 23, true},
        {32, true, 20, 20, -4, 10, 20, 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bpp " << c.w << "x" << c.h << " from " << c.xSrc << ","
                                        << c.ySrc << " " << c.wSrc << "x" << c.hSrc);
        TestDib dib(37, 23, c.bpp, c.topDown);
        std::vector<uint8_t> want(size_t(c.w) * c.h * 3, 0);
        plat::StretchDibToBgr(want.data(), c.w, c.h, c.w * 3, 3, 0, 0, c.w, c.h, c.xSrc, c.ySrc, c.wSrc, c.hSrc,
                              dib.bits.data(), &dib.bmi.bmiHeader);
        bool holes = !c.holes;
        const wxImage img = plat::StretchDibToImage(c.w, c.h, c.xSrc, c.ySrc, c.wSrc, c.hSrc, dib.bits.data(),
                                                    &dib.bmi.bmiHeader, &holes);
        ASSERT_TRUE(img.IsOk());
        EXPECT_EQ(holes, c.holes);
        EXPECT_FALSE(img.HasAlpha());
        const unsigned char* got = img.GetData();
        int wrong = 0;
        for (size_t p = 0; p < size_t(c.w) * c.h; ++p)
            if (got[3 * p] != want[3 * p + 2] || got[3 * p + 1] != want[3 * p + 1] || got[3 * p + 2] != want[3 * p])
                ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}

TEST(DibImage, NothingForAnUnknownFormatOrEmptyRectangles)
{
    TestDib dib(8, 8, 8, false);
    EXPECT_FALSE(plat::StretchDibToImage(0, 8, 0, 0, 8, 8, dib.bits.data(), &dib.bmi.bmiHeader).IsOk());
    EXPECT_FALSE(plat::StretchDibToImage(8, 8, 0, 0, 0, 8, dib.bits.data(), &dib.bmi.bmiHeader).IsOk());
    EXPECT_FALSE(plat::StretchDibToImage(8, 8, 0, 0, 8, 8, nullptr, &dib.bmi.bmiHeader).IsOk());
    dib.bmi.bmiHeader.biBitCount = 4;
    EXPECT_FALSE(plat::StretchDibToImage(8, 8, 0, 0, 8, 8, dib.bits.data(), &dib.bmi.bmiHeader).IsOk());
}

} // namespace
