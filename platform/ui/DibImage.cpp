#include "platform/ui/DibImage.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat {

namespace {

template <int Bpp>
void CopyRow(unsigned char* out, const uint8_t* row, const int* cols, int w, const uint8_t* pal)
{
    for (int dx = 0; dx < w; ++dx, out += 3) {
        const int sx = cols[dx];
        if (sx < 0) {
            out[0] = out[1] = out[2] = 0;
            continue;
        }
        if constexpr (Bpp == 8) {
            const uint8_t* q = pal + 3 * row[sx];
            out[0] = q[0];
            out[1] = q[1];
            out[2] = q[2];
        } else if constexpr (Bpp == 16) {
            // Uncompressed 16-bit DIBs are 5-5-5.
            const unsigned v = row[2 * sx] | (row[2 * sx + 1] << 8);
            out[0] = static_cast<unsigned char>(((v >> 10) & 0x1F) << 3);
            out[1] = static_cast<unsigned char>(((v >> 5) & 0x1F) << 3);
            out[2] = static_cast<unsigned char>((v & 0x1F) << 3);
        } else {
            const uint8_t* p = row + (Bpp / 8) * sx;
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
        }
    }
}

} // namespace

wxImage StretchDibToImage(int w, int h, int xSrc, int ySrc, int wSrc, int hSrc, const void* bits,
                          const BITMAPINFOHEADER* info, bool* holes)
{
    return StretchDibPartToImage(w, h, wxRect(0, 0, w, h), xSrc, ySrc, wSrc, hSrc, bits, info, holes);
}

wxImage StretchDibPartToImage(int fullW, int fullH, const wxRect& part, int xSrc, int ySrc, int wSrc, int hSrc,
                              const void* bits, const BITMAPINFOHEADER* info, bool* holes)
{
    if (holes)
        *holes = false;
    const int w = part.width, h = part.height;
    if (!bits || !info || fullW <= 0 || fullH <= 0 || w <= 0 || h <= 0 || wSrc <= 0 || hSrc <= 0)
        return wxImage();
    const int bpp = info->biBitCount;
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return wxImage();
    const int width = std::abs(info->biWidth);
    const int height = std::abs(info->biHeight);
    const bool topDown = info->biHeight < 0;
    const int64_t rowBytes = ((int64_t(bpp) * width + 31) / 32) * 4;

    bool anyHole = false;
    std::vector<int> cols(static_cast<size_t>(w));
    for (int dx = 0; dx < w; ++dx) {
        const int sx = xSrc + static_cast<int>(static_cast<int64_t>(part.x + dx) * wSrc / fullW);
        cols[size_t(dx)] = sx >= 0 && sx < width ? sx : -1;
        anyHole = anyHole || cols[size_t(dx)] < 0;
    }
    uint8_t pal[256 * 3] = {};
    if (bpp == 8) {
        const auto* q = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + info->biSize);
        for (int i = 0; i < 256; ++i) {
            pal[3 * i] = q[i].rgbRed;
            pal[3 * i + 1] = q[i].rgbGreen;
            pal[3 * i + 2] = q[i].rgbBlue;
        }
    }
    wxImage img(w, h, false);
    unsigned char* out = img.GetData();
    const auto* base = static_cast<const uint8_t*>(bits);
    const uint8_t* prevRow = nullptr;
    for (int dy = 0; dy < h; ++dy, out += 3 * static_cast<size_t>(w)) {
        const int t = static_cast<int>(static_cast<int64_t>(part.y + dy) * hSrc / fullH);
        // A bottom-up DIB counts source rows from its bottom row.
        const int memRow = topDown ? ySrc + t : ySrc + hSrc - 1 - t;
        if (memRow < 0 || memRow >= height) {
            std::memset(out, 0, 3 * static_cast<size_t>(w));
            anyHole = true;
            prevRow = nullptr;
            continue;
        }
        const uint8_t* row = base + rowBytes * memRow;
        if (row == prevRow) {
            // An enlarged picture repeats its rows: the line above is the same.
            std::memcpy(out, out - 3 * static_cast<size_t>(w), 3 * static_cast<size_t>(w));
            continue;
        }
        prevRow = row;
        switch (bpp) {
        case 8: CopyRow<8>(out, row, cols.data(), w, pal); break;
        case 16: CopyRow<16>(out, row, cols.data(), w, pal); break;
        case 24: CopyRow<24>(out, row, cols.data(), w, pal); break;
        default: CopyRow<32>(out, row, cols.data(), w, pal); break;
        }
    }
    if (holes)
        *holes = anyHole;
    return img;
}

} // namespace plat
