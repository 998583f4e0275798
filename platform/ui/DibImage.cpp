/*
 * Stretches parts of 8, 16, 24 and 32-bit DIBs by picking one source pixel for each destination
 * pixel, and saves images to files. Both stretch entries check their arguments with Stretchable
 * and then share StretchRows, whose template argument decides the pixel layout written.
 * StretchRows works out the source columns once, then hands each new source row to CopyRow and
 * copies the line above when the row repeats. Pixels without a source turn black and count as
 * holes. Saving encodes into memory first and goes on to the file only when that succeeded.
 */
#include "platform/ui/DibImage.h"

#include "platform/base/AtomicFile.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/quantize.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace plat {

namespace {

// One destination pixel: 3 bytes R, G, B (a wxImage's rows), or one 32-bit word 0xFFRRGGBB
// (a cairo RGB24 image's rows, native byte order).
struct Rgb {
    using Px = unsigned char;
    // Counted in Px units, not bytes: three chars here, one word in Xrgb.
    static constexpr int kStep = 3;
    static void Put(Px* out, uint8_t r, uint8_t g, uint8_t b)
    {
        out[0] = r;
        out[1] = g;
        out[2] = b;
    }
};
struct Xrgb {
    using Px = uint32_t;
    static constexpr int kStep = 1;
    static void Put(Px* out, uint8_t r, uint8_t g, uint8_t b)
    {
        *out = 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    }
};

// cols holds the source column for each destination pixel, or -1 where there is none. The depth is
// a template argument, so it is chosen once a row and not tested at each pixel.
template <class Out, int Bpp>
void CopyRow(typename Out::Px* out, const uint8_t* row, const int* cols, int w, const uint8_t* pal)
{
    for (int dx = 0; dx < w; ++dx, out += Out::kStep) {
        const int sx = cols[dx];
        if (sx < 0) {
            Out::Put(out, 0, 0, 0);
            continue;
        }
        if constexpr (Bpp == 8) {
            const uint8_t* q = pal + 3 * row[sx];
            Out::Put(out, q[0], q[1], q[2]);
        } else if constexpr (Bpp == 16) {
            // Uncompressed 16-bit DIBs are 5-5-5.
            const unsigned v = row[2 * sx] | (row[2 * sx + 1] << 8);
            // Five bits move to the top of the byte: 31 becomes 248, so full white comes out as
            // 248, 248, 248.
            Out::Put(out, static_cast<uint8_t>(((v >> 10) & 0x1F) << 3), static_cast<uint8_t>(((v >> 5) & 0x1F) << 3),
                     static_cast<uint8_t>((v & 0x1F) << 3));
        } else {
            // DIB pixels are stored blue, green, red; the fourth byte of a 32-bit pixel is
            // ignored.
            const uint8_t* p = row + (Bpp / 8) * sx;
            Out::Put(out, p[2], p[1], p[0]);
        }
    }
}

// Only positive sizes pass, which keeps the divisions by fullW and fullH defined; mirrored sources
// are refused.
bool Stretchable(int fullW, int fullH, const wxRect& part, int wSrc, int hSrc, const void* bits,
                 const BITMAPINFOHEADER* info)
{
    if (!bits || !info || fullW <= 0 || fullH <= 0 || part.width <= 0 || part.height <= 0 || wSrc <= 0 || hSrc <= 0)
        return false;
    const int bpp = info->biBitCount;
    return bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// The rows of part (see StretchDibPartToImage) into out, rowStep pixels from one row to the
// next. The caller has checked Stretchable. Returns whether any pixel's source lay outside.
template <class Out>
bool StretchRows(typename Out::Px* out, size_t rowStep, int fullW, int fullH, const wxRect& part, int xSrc,
                 int ySrc, int wSrc, int hSrc, const void* bits, const BITMAPINFOHEADER* info)
{
    const int w = part.width, h = part.height;
    const int bpp = info->biBitCount;
    const int width = std::abs(info->biWidth);
    const int height = std::abs(info->biHeight);
    const bool topDown = info->biHeight < 0;
    // DIB rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes, and their row takes
    // 16.
    const int64_t rowBytes = ((int64_t(bpp) * width + 31) / 32) * 4;
    // Bytes of the part's own pixels; a repeated row copies just these and leaves the padding up
    // to rowStep untouched.
    const size_t rowLen = size_t(w) * Out::kStep * sizeof(typename Out::Px);

    bool anyHole = false;
    std::vector<int> cols(static_cast<size_t>(w));
    for (int dx = 0; dx < w; ++dx) {
        // Scales against the full width, so a part picks the same source pixels as the whole
        // picture would. With xSrc 0, wSrc 5 and fullW 10, column 3 reads source column 1.
        const int sx = xSrc + static_cast<int>(static_cast<int64_t>(part.x + dx) * wSrc / fullW);
        cols[size_t(dx)] = sx >= 0 && sx < width ? sx : -1;
        anyHole = anyHole || cols[size_t(dx)] < 0;
    }
    uint8_t pal[256 * 3] = {};
    if (bpp == 8) {
        // The palette begins biSize bytes after the start of the header, and 256 entries are read
        // from it. They are reordered to red, green, blue for CopyRow.
        const auto* q = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + info->biSize);
        for (int i = 0; i < 256; ++i) {
            pal[3 * i] = q[i].rgbRed;
            pal[3 * i + 1] = q[i].rgbGreen;
            pal[3 * i + 2] = q[i].rgbBlue;
        }
    }
    const auto* base = static_cast<const uint8_t*>(bits);
    const uint8_t* prevRow = nullptr;
    for (int dy = 0; dy < h; ++dy, out += rowStep) {
        const int t = static_cast<int>(static_cast<int64_t>(part.y + dy) * hSrc / fullH);
        // A bottom-up DIB counts source rows from its bottom row.
        const int memRow = topDown ? ySrc + t : ySrc + hSrc - 1 - t;
        if (memRow < 0 || memRow >= height) {
            for (int dx = 0; dx < w; ++dx)
                Out::Put(out + size_t(dx) * Out::kStep, 0, 0, 0);
            anyHole = true;
            // The line above is now black, so the next row must be converted and not copied from
            // it.
            prevRow = nullptr;
            continue;
        }
        const uint8_t* row = base + rowBytes * memRow;
        // prevRow is set only when a line is being written, so by the time it matches, out -
        // rowStep lies inside the buffer.
        if (row == prevRow) {
            // An enlarged picture repeats its rows: the line above is the same.
            std::memcpy(out, out - rowStep, rowLen);
            continue;
        }
        prevRow = row;
        switch (bpp) {
        case 8: CopyRow<Out, 8>(out, row, cols.data(), w, pal); break;
        case 16: CopyRow<Out, 16>(out, row, cols.data(), w, pal); break;
        case 24: CopyRow<Out, 24>(out, row, cols.data(), w, pal); break;
        default: CopyRow<Out, 32>(out, row, cols.data(), w, pal); break;
        }
    }
    return anyHole;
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
    if (!Stretchable(fullW, fullH, part, wSrc, hSrc, bits, info))
        return wxImage();
    // false skips clearing the pixels, as StretchRows writes each of them.
    wxImage img(part.width, part.height, false);
    const bool anyHole = StretchRows<Rgb>(img.GetData(), 3 * static_cast<size_t>(part.width), fullW, fullH, part,
                                          xSrc, ySrc, wSrc, hSrc, bits, info);
    if (holes)
        *holes = anyHole;
    return img;
}

bool StretchDibPartToXrgb(uint32_t* out, int stride, int fullW, int fullH, const wxRect& part, int xSrc, int ySrc,
                          int wSrc, int hSrc, const void* bits, const BITMAPINFOHEADER* info)
{
    // stride is in bytes and must be a whole number of 32-bit words, since StretchRows steps in
    // words; it may exceed what the part's width needs.
    if (!out || stride < 4 * part.width || stride % 4 != 0 || !Stretchable(fullW, fullH, part, wSrc, hSrc, bits, info))
        return false;
    StretchRows<Xrgb>(out, static_cast<size_t>(stride / 4), fullW, fullH, part, xSrc, ySrc, wSrc, hSrc, bits, info);
    return true;
}

wxBitmapType ImageTypeOfName(const char* path)
{
    if (!path)
        return wxBITMAP_TYPE_INVALID;
    const char* dot = std::strrchr(path, '.');
    const char* slash = std::strrchr(path, '/');
    // The dot must belong to the file name: "pics.png/cover" has no ending of its own.
    if (!dot || (slash && dot < slash))
        return wxBITMAP_TYPE_INVALID;
    static const struct {
        const char* ext;
        wxBitmapType type;
    } kKinds[] = {{".png", wxBITMAP_TYPE_PNG},
                  {".jpg", wxBITMAP_TYPE_JPEG},
                  {".jpeg", wxBITMAP_TYPE_JPEG},
                  {".bmp", wxBITMAP_TYPE_BMP},
                  {".gif", wxBITMAP_TYPE_GIF}};
    for (const auto& k : kKinds)
        if (strcasecmp(dot, k.ext) == 0)
            return k.type;
    return wxBITMAP_TYPE_INVALID;
}

bool SaveImageFile(const wxImage& img, const char* path, wxBitmapType type)
{
    if (!img.IsOk() || !path)
        return false;
    // Handlers are registered on first use; wxImage owns them from then on.
    if (!wxImage::FindHandler(type)) {
        switch (type) {
        case wxBITMAP_TYPE_PNG: wxImage::AddHandler(new wxPNGHandler); break;
        case wxBITMAP_TYPE_JPEG: wxImage::AddHandler(new wxJPEGHandler); break;
        case wxBITMAP_TYPE_BMP: wxImage::AddHandler(new wxBMPHandler); break;
        case wxBITMAP_TYPE_GIF: wxImage::AddHandler(new wxGIFHandler); break;
        default: return false;
        }
    }
    wxLogNull quiet; // the caller says what failed
    wxMemoryOutputStream out;
    if (type == wxBITMAP_TYPE_GIF && !img.HasPalette()) {
        // A GIF holds 256 colours of a palette: the picture's colours are brought down to that.
        wxImage reduced;
        wxPalette* palette = nullptr;
        if (!wxQuantize::Quantize(img, reduced, &palette, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE) ||
            !palette)
            return false;
        // The GIF writer takes its colours from the attached palette. SetPalette shares the
        // palette's counted data, so the object that Quantize allocated can be deleted next.
        reduced.SetPalette(*palette);
        delete palette;
        if (reduced.HasAlpha())
            reduced.ClearAlpha();
        if (!reduced.SaveFile(out, type))
            return false;
    } else if (!img.SaveFile(out, type)) {
        return false;
    }
    std::vector<uint8_t> bytes(out.GetSize());
    if (!bytes.empty())
        out.CopyTo(bytes.data(), bytes.size());
    return WriteWholeFile(path, bytes);
}

} // namespace plat
