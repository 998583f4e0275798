// The screen picture made in one pass from a DIB's rows holds the same pixels as the pixel-by-pixel
// stretch it replaces, for every pixel format, at real size, shrunk, enlarged, and with a source
// rectangle partly outside the picture (those pixels black and reported as holes).
#include "platform/ui/DibImage.h"
#include "platform/ui/PictureTiles.h"

#include <wx/dcmemory.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

// A picture shown in pieces made when first shown has, wherever it is copied from, the pixels
// of the whole picture converted at once; a first copy of a window's part makes only the pieces
// under it, and a forgotten piece is made again from the picture's rows as they are now.
TEST(PictureTiles, PiecesShowTheWholeConversionAndAreMadeWhenShown)
{
    // The pieces are written straight into the screen bitmap's own rows: every pixel format,
    // either row order, and a source partly outside the picture (black there).
    const struct {
        int bpp;
        int w, h;
        int xSrc, ySrc, wSrc, hSrc;
        bool topDown;
    } cases[] = {
        {8, 1100, 700, 0, 0, 1100, 700, false},    // real size
        {24, 297, 188, 0, 0, 1100, 700, false},    // shrunk as the strategic view shrinks
        {8, 1300, 900, 0, 40, 1100, 660, false},   // enlarged, from part of the picture
        {16, 1100, 700, 0, 0, 1100, 700, false},
        {32, 800, 600, 0, 0, 1100, 700, true},
        {24, 1100, 700, 0, 0, 1100, 700, true},
        {8, 1200, 760, -600, 200, 1200, 760, false}, // holes: left of and above the picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bpp " << c.w << "x" << c.h << (c.topDown ? " top-down" : ""));
        TestDib dib(1100, 700, c.bpp, c.topDown);
        const wxImage whole = plat::StretchDibToImage(c.w, c.h, c.xSrc, c.ySrc, c.wSrc, c.hSrc, dib.bits.data(),
                                                      &dib.bmi.bmiHeader);
        ASSERT_TRUE(whole.IsOk());
        plat::CPictureTiles tiles;
        tiles.Reset(c.w, c.h, c.xSrc, c.ySrc, c.wSrc, c.hSrc, dib.bits.data(), &dib.bmi.bmiHeader);
        EXPECT_EQ(tiles.MadeCount(), 0);
        // A window's part across the pieces' edges.
        const wxRect part(std::min(500, c.w / 3), std::min(300, c.h / 4), std::min(260, c.w / 2), std::min(250, c.h / 2));
        wxBitmap shown(part.width, part.height, 24);
        {
            wxMemoryDC dc(shown);
            tiles.Blit(dc, 0, 0, part);
        }
        const int pieces = ((part.GetRight() / plat::CPictureTiles::kTile) - part.x / plat::CPictureTiles::kTile + 1) *
                           ((part.GetBottom() / plat::CPictureTiles::kTile) - part.y / plat::CPictureTiles::kTile + 1);
        EXPECT_EQ(tiles.MadeCount(), pieces);
        const wxImage got = shown.ConvertToImage();
        const wxImage want = whole.GetSubImage(part);
        ASSERT_EQ(got.GetSize(), want.GetSize());
        EXPECT_EQ(std::memcmp(got.GetData(), want.GetData(), size_t(part.width) * part.height * 3), 0);

        // The picture's rows change under a forgotten part: that part shows them, the rest
        // what was made before.
        std::fill(dib.bits.begin(), dib.bits.end(), uint8_t(9));
        tiles.Forget(wxRect(part.x, part.y, 1, 1));
        {
            wxMemoryDC dc(shown);
            tiles.Blit(dc, 0, 0, part);
        }
        const wxImage after = shown.ConvertToImage();
        const wxImage now = plat::StretchDibToImage(c.w, c.h, c.xSrc, c.ySrc, c.wSrc, c.hSrc, dib.bits.data(),
                                                    &dib.bmi.bmiHeader);
        const int k = plat::CPictureTiles::kTile;
        const wxRect first = wxRect((part.x / k) * k, (part.y / k) * k, k, k).Intersect(part);
        for (int y = 0; y < part.height; y += 7)
            for (int x = 0; x < part.width; x += 5) {
                const bool renewed = first.Contains(part.x + x, part.y + y);
                const wxImage& from = renewed ? now : whole;
                ASSERT_EQ(after.GetRed(x, y), from.GetRed(part.x + x, part.y + y)) << x << "," << y;
                ASSERT_EQ(after.GetBlue(x, y), from.GetBlue(part.x + x, part.y + y)) << x << "," << y;
            }
    }
}

} // namespace
