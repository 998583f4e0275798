/*
 * Holds one picture as DIB rows in memory, fills them from picture files or drawing calls, and
 * encodes them back to a file. m_info describes the rows and m_bits holds them; an empty m_bits
 * marks the image as null. RowPtr turns a row counted from the top into its place in memory, and
 * both drawing and decoding write through it. Load hands the file's bytes to LoadFromMemory, which
 * checks signature and size, then sends GIF to ReadGifFirstFrame and the other kinds to wxImage.
 * Create must succeed before rows are written, and it drops the surface GetDC handed out.
 */
#include "CImage.h"

#include "GifReader.h"
#include "JpegCost.h"
#include "platform/base/AtomicFile.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/quantize.h>

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

// The lambda initialises a function-local static, so the handlers are looked up and added once per
// run however often Load and Save call this.
void EnsureHandlers()
{
    static const bool done = [] {
        // The BMP handler normally comes with wx's own start-up, which a program without a
        // display (and the tests) may not run.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
            wxImage::AddHandler(new wxBMPHandler);
        // A missing PNG handler is taken as the sign that the full set has not been registered
        // yet.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        return true;
    }();
    (void)done;
}

// A dot counts only after the last separator: in "a.b/c" the dot is at 1 and the separator at 3,
// so there is no extension and the result is PNG. With neither present both are -1, which also
// gives PNG.
wxBitmapType TypeForPath(const char* path)
{
    CString ext(path);
    int dot = ext.ReverseFind('.');
    int sep = std::max(ext.ReverseFind('\\'), ext.ReverseFind('/'));
    ext = dot > sep ? ext.Mid(dot) : CString();
    ext.MakeLower();
    if (ext == ".jpg" || ext == ".jpeg")
        return wxBITMAP_TYPE_JPEG;
    if (ext == ".bmp")
        return wxBITMAP_TYPE_BMP;
    if (ext == ".gif")
        return wxBITMAP_TYPE_GIF;
    return wxBITMAP_TYPE_PNG;
}

// Neither reader checks bounds: the caller must know that at + 3 lies inside the buffer.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
uint32_t Le32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// The kind of a picture file by its signature (PNG, JPEG, BMP, GIF; invalid for anything else)
// and the size its header gives (0 when the header is cut).
wxBitmapType PeekPicture(const std::vector<uint8_t>& b, int64_t& width, int64_t& height)
{
    width = height = 0;
    const size_t n = b.size();
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n >= 8 && std::memcmp(b.data(), kPng, 8) == 0) {
        // IHDR is the first chunk: 8 signature bytes, 4 of length and 4 of type put the width at
        // 16 and the height at 20, so 24 bytes are needed.
        if (n >= 24 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
            width = Be32(b, 16);
            height = Be32(b, 20);
        }
        return wxBITMAP_TYPE_PNG;
    }
    if (n >= 2 && b[0] == 'B' && b[1] == 'M') {
        if (n >= 26) {
            const uint32_t headerSize = Le32(b, 14);
            // The 12-byte header stores 16-bit sizes, the later ones signed 32-bit sizes.
            if (headerSize == 12) {
                width = b[18] | b[19] << 8;
                height = b[20] | b[21] << 8;
            } else if (headerSize >= 40) {
                // The value is widened before abs because a top-down BMP has a negative height,
                // and the smallest 32-bit value has no positive counterpart in 32 bits.
                width = std::abs(static_cast<int64_t>(static_cast<int32_t>(Le32(b, 18))));
                height = std::abs(static_cast<int64_t>(static_cast<int32_t>(Le32(b, 22))));
            }
        }
        return wxBITMAP_TYPE_BMP;
    }
    if (n >= 6 && std::memcmp(b.data(), "GIF8", 4) == 0) {
        if (n >= 10) {
            // This is the logical screen's size; the first frame may be smaller, and a loaded
            // image takes the frame's size.
            width = b[6] | b[7] << 8;
            height = b[8] | b[9] << 8;
        }
        return wxBITMAP_TYPE_GIF;
    }
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
        // The frame header (SOF0..SOF15 but the table markers C4, C8 and CC) gives the size.
        size_t at = 2;
        while (at + 4 <= n && b[at] == 0xFF) {
            const uint8_t marker = b[at + 1];
            // Extra 0xFF bytes may pad the space before a marker, so step over one and look again.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            const size_t len = size_t(b[at + 2]) << 8 | b[at + 3];
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                // From the marker: 2 bytes of marker, 2 of length and 1 of sample precision, then
                // the height at 5 and the width at 7.
                if (at + 9 <= n) {
                    height = b[at + 5] << 8 | b[at + 6];
                    width = b[at + 7] << 8 | b[at + 8];
                }
                break;
            }
            // The length counts its own two bytes, so a smaller one is malformed. Stopping here
            // leaves the size 0, which LoadFromMemory and ReadSize refuse.
            if (len < 2)
                break;
            // The two marker bytes are not in the length: a segment at 2 with length 16 is
            // followed by one at 20.
            at += 2 + len;
        }
        return wxBITMAP_TYPE_JPEG;
    }
    return wxBITMAP_TYPE_INVALID;
}

} // namespace

// The image's own drawing surface: the software stretch onto its rows.
class CImage::ImageDC final : public CDC {
public:
    explicit ImageDC(CImage& img) : m_img(img) {}
    int SetStretchBltMode(int mode) override
    {
        int old = m_mode;
        m_mode = mode;
        return old;
    }
    int StretchDIBits(int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc,
                      const void* bits, const BITMAPINFOHEADER* info, UINT, DWORD) override
    {
        const int w = m_img.GetWidth();
        const int h = m_img.GetHeight();
        const int bpp = m_img.GetBPP();
        if (bpp == 24 || bpp == 32) {
            // RowPtr(0) is the top row, and the pitch is negative for a bottom-up image, so the
            // stretch can work from the top down in either layout.
            return plat::StretchDibToBgr(m_img.RowPtr(0), w, h, m_img.GetPitch(), bpp / 8, xDst, yDst, wDst,
                                         hDst, xSrc, ySrc, wSrc, hSrc, bits, info);
        }
        // Other depths: draw in full colour, then store each colour in the image's own form
        // (a palette image takes the first palette entry of that colour, else the nearest).
        std::vector<uint8_t> tmp(static_cast<size_t>(w) * h * 4, 0);
        int drawn = plat::StretchDibToBgr(tmp.data(), w, h, w * 4, 4, xDst, yDst, wDst, hDst, xSrc, ySrc,
                                          wSrc, hSrc, bits, info);
        // Remembers the palette index of each colour met, so the 256-entry search runs once per
        // distinct colour. It lives for one call only, so a changed colour table takes effect at
        // the next drawing.
        std::unordered_map<uint32_t, uint8_t> cache;
        for (int y = 0; y < h; ++y) {
            uint8_t* row = m_img.RowPtr(y);
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &tmp[(static_cast<size_t>(y) * w + x) * 4];
                if (p[3] != 255)
                    continue; // not covered by the drawing
                if (bpp == 16) {
                    // Five bits per channel with red on top, stored low byte first: pure red gives
                    // 31 << 10 = 0x7C00, written as 00 7C.
                    unsigned v = ((p[2] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[0] >> 3);
                    row[2 * x] = static_cast<uint8_t>(v);
                    row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
                } else if (bpp == 8) {
                    uint32_t key = p[0] | (p[1] << 8) | (p[2] << 16);
                    auto it = cache.find(key);
                    if (it == cache.end())
                        it = cache.emplace(key, Nearest(p[2], p[1], p[0])).first;
                    row[x] = it->second;
                }
            }
        }
        return drawn;
    }

private:
    // Distance is the sum of the three channel differences. An exact match scores 0, and the
    // strict comparison below keeps the lowest index among equals.
    uint8_t Nearest(int r, int g, int b) const
    {
        int best = 0;
        int bestDist = 1 << 30;
        for (int i = 0; i < 256; ++i) {
            const RGBQUAD& q = m_img.m_info.bmiColors[i];
            int d = std::abs(q.rgbRed - r) + std::abs(q.rgbGreen - g) + std::abs(q.rgbBlue - b);
            if (d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        return static_cast<uint8_t>(best);
    }

    // The image owns this object through m_dc, so the reference does not outlive it.
    CImage& m_img;
    int m_mode = 0;
};

// Both are defined here, not in the header, because destroying m_dc needs the complete ImageDC
// type.
CImage::CImage() = default;
CImage::~CImage() = default;

BOOL CImage::Create(int width, int height, int bpp)
{
    // Emptying first means that refused arguments leave a null image, not the old picture.
    Destroy();
    if (width <= 0 || height == 0 || (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32))
        return FALSE;
    BITMAPINFOHEADER& h = m_info.bmiHeader;
    h = BITMAPINFOHEADER{};
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = static_cast<uint16_t>(bpp);
    h.biClrUsed = bpp == 8 ? 256 : 0;
    // Stride reads the width and bit count from the header, so those fields must be set before
    // this line.
    h.biSizeImage = static_cast<uint32_t>(Stride() * std::abs(height));
    m_bits.assign(h.biSizeImage, 0);
    return TRUE;
}

// The surface goes with the pixels, so a pointer from GetDC must not be used after this, nor after
// Create or a load, which call it.
void CImage::Destroy()
{
    m_dc.reset();
    m_bits.clear();
    m_info = BITMAPINFO256{};
}

int CImage::GetHeight() const
{
    return std::abs(m_info.bmiHeader.biHeight);
}

// Rows are padded to whole 4-byte units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, so 16 bytes of which 15 hold pixels.
int CImage::Stride() const
{
    return ((m_info.bmiHeader.biBitCount * m_info.bmiHeader.biWidth + 31) / 32) * 4;
}

int CImage::GetPitch() const
{
    return m_info.bmiHeader.biHeight < 0 ? Stride() : -Stride();
}

// Takes y from the top, unchecked, so it must be within 0 to GetHeight() - 1. In a bottom-up image
// of 3 rows, y = 0 is memory row 2.
uint8_t* CImage::RowPtr(int y)
{
    int memRow = m_info.bmiHeader.biHeight < 0 ? y : GetHeight() - 1 - y;
    return m_bits.data() + static_cast<size_t>(memRow) * Stride();
}

const uint8_t* CImage::RowPtr(int y) const
{
    // The other overload only computes an address, so casting const away changes nothing in the
    // image.
    return const_cast<CImage*>(this)->RowPtr(y);
}

void* CImage::GetBits()
{
    // A null image has no row 0; without the check a height of 0 would give memory row -1.
    return IsNull() ? nullptr : RowPtr(0);
}

const void* CImage::GetBits() const
{
    return IsNull() ? nullptr : RowPtr(0);
}

int CImage::GetMaxColorTableEntries() const
{
    return GetBPP() <= 8 && GetBPP() > 0 ? 1 << GetBPP() : 0;
}

// Stops at the end of the 256-entry table: first 250 with count 10 copies six colours and leaves
// the caller's last four as they were.
void CImage::GetColorTable(UINT first, UINT count, RGBQUAD* colors) const
{
    for (UINT i = 0; i < count && first + i < 256; ++i)
        colors[i] = m_info.bmiColors[first + i];
}

void CImage::SetColorTable(UINT first, UINT count, const RGBQUAD* colors)
{
    for (UINT i = 0; i < count && first + i < 256; ++i)
        m_info.bmiColors[first + i] = colors[i];
}

COLORREF CImage::GetPixel(int x, int y) const
{
    if (IsNull() || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return CLR_INVALID;
    // DibPixelColor counts rows as they lie in memory, so y is turned over here for a bottom-up
    // image.
    int memRow = m_info.bmiHeader.biHeight < 0 ? y : GetHeight() - 1 - y;
    return plat::DibPixelColor(&m_info.bmiHeader, m_bits.data(), x, memRow);
}

// The surface is made at the first call and the same pointer returned until it is dropped. There
// is no count of users, so a single ReleaseDC ends it for all of them.
CDC* CImage::GetDC()
{
    if (IsNull())
        return nullptr;
    if (!m_dc)
        m_dc = std::make_unique<ImageDC>(*this);
    return m_dc.get();
}

void CImage::ReleaseDC()
{
    m_dc.reset();
}

bool CImage::Load(const char* path)
{
    Destroy();
    std::vector<uint8_t> bytes;
    if (!path || !plat::ReadWholeFile(path, bytes) || bytes.empty())
        return false;
    return LoadFromMemory(bytes.data(), bytes.size());
}

bool CImage::ReadSize(const char* path, int& width, int& height)
{
    width = height = 0;
    std::vector<uint8_t> bytes;
    if (!path || !plat::ReadWholeFile(path, bytes))
        return false;
    int64_t w = 0, h = 0;
    // The header fields are held in 64 bits because PNG and BMP sizes can exceed an int. The pixel
    // cap of LoadFromMemory is not applied here, so a size reported by ReadSize does not promise
    // that the picture will load.
    if (PeekPicture(bytes, w, h) == wxBITMAP_TYPE_INVALID || w < 1 || h < 1 || w > INT32_MAX || h > INT32_MAX)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool CImage::LoadFromMemory(const void* data, size_t size)
{
    Destroy();
    if (!data || size == 0)
        return false;
    const std::vector<uint8_t> bytes(static_cast<const uint8_t*>(data),
                                     static_cast<const uint8_t*>(data) + size);
    // The kind comes from the file's own signature, and its size from its header, before any
    // decoder sees it: no guessing among every format wx knows, no allocation a header asks for
    // past the pixel cap.
    int64_t headerW = 0, headerH = 0;
    const wxBitmapType type = PeekPicture(bytes, headerW, headerH);
    if (type == wxBITMAP_TYPE_INVALID || headerW < 1 || headerH < 1 || headerW * headerH > kMaxPicturePixels)
        return false;
    if (type == wxBITMAP_TYPE_GIF) {
        // GIF goes through our own reader: wx's sizes and decodes every frame by descriptors
        // nobody checked, which a damaged file turns into huge allocations and stray reads.
        // Decoded once, straight into this image's rows.
        const GifRowsAlloc intoRows = [this](int w, int h, ptrdiff_t* pitch) -> uint8_t* {
            // The reader calls this once it has accepted the frame's size. Create makes a
            // bottom-up image, so the pitch handed back is negative and the reader steps backwards
            // through memory from the top row.
            if (!Create(w, h, 24))
                return nullptr;
            *pitch = GetPitch();
            return RowPtr(0);
        };
        if (ReadGifFirstFrame(bytes.data(), bytes.size(), kMaxPicturePixels, intoRows))
            return true;
        // The rows may already exist and be partly filled when the reader gives up, and a failed
        // load must leave the image empty.
        Destroy();
        return false;
    }
    if (type == wxBITMAP_TYPE_JPEG) {
        // wx's decoder takes every scan a file holds, each a pass over the whole picture, and
        // keeps the coefficients of a progressive one: both are counted before it starts.
        SJpegCost cost;
        if (!MeasureJpeg(bytes.data(), bytes.size(), cost) || !JpegCostAcceptable(cost))
            return false;
    }
    EnsureHandlers();
    wxLogNull quiet; // a damaged file must not open wx's own error box
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage img;
    if (!img.LoadFile(in, type) || !img.IsOk())
        return false;
    // The earlier check used the header's figures; this one uses the size the decoder really
    // produced.
    if (static_cast<int64_t>(img.GetWidth()) * img.GetHeight() > kMaxPicturePixels)
        return false;
    const int w = img.GetWidth();
    const int h = img.GetHeight();
    const bool alpha = img.HasAlpha();
    if (!Create(w, h, alpha ? 32 : 24))
        return false;
    const unsigned char* rgb = img.GetData();
    const unsigned char* a = alpha ? img.GetAlpha() : nullptr;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = RowPtr(y);
        for (int x = 0; x < w; ++x) {
            // wx keeps unpadded red, green, blue triples from the top row down, with alpha in a
            // separate plane. The DIB wants blue first and alpha as the fourth byte, so bytes 255,
            // 128, 0 are stored as 0, 128, 255.
            const unsigned char* s = rgb + (static_cast<size_t>(y) * w + x) * 3;
            uint8_t* d = row + x * (alpha ? 4 : 3);
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            if (alpha)
                d[3] = a[static_cast<size_t>(y) * w + x];
        }
    }
    return true;
}

bool CImage::Save(const char* path) const
{
    if (IsNull() || !path)
        return false;
    EnsureHandlers();
    wxLogNull quiet;
    const int w = GetWidth();
    const int h = GetHeight();
    const int bpp = GetBPP();
    // The pixels need no clearing, since the loop below sets each one.
    wxImage img(w, h, false);
    if (bpp == 32)
        img.InitAlpha();
    for (int y = 0; y < h; ++y) {
        int memRow = m_info.bmiHeader.biHeight < 0 ? y : h - 1 - y;
        const uint8_t* row = m_bits.data() + static_cast<size_t>(memRow) * Stride();
        for (int x = 0; x < w; ++x) {
            // DibPixelColor resolves palette and 16-bit pixels to full colour, so the encoders get
            // the same kind of input at each depth. It gives no alpha, which is why that is read
            // from the row itself.
            COLORREF c = plat::DibPixelColor(&m_info.bmiHeader, m_bits.data(), x, memRow);
            img.SetRGB(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
            if (bpp == 32)
                img.SetAlpha(x, y, row[4 * x + 3]);
        }
    }
    const wxBitmapType type = TypeForPath(path);
    if (type == wxBITMAP_TYPE_GIF) {
        // GIF needs a palette: the image's own colours when there are at most 256 of them (so
        // nothing changes), else a quantised one.
        std::unordered_map<uint32_t, int> seen;
        std::vector<unsigned char> r, g, b;
        const unsigned char* d = img.GetData();
        // Stops as soon as a 257th colour turns up, since the exact palette is then ruled out.
        for (size_t i = 0; i < static_cast<size_t>(w) * h && seen.size() <= 256; ++i) {
            uint32_t key = d[3 * i] | (d[3 * i + 1] << 8) | (d[3 * i + 2] << 16);
            // The insert succeeds only for a new colour, which keeps r, g and b free of duplicates
            // and equal in length to seen.
            if (seen.emplace(key, static_cast<int>(seen.size())).second) {
                r.push_back(d[3 * i]);
                g.push_back(d[3 * i + 1]);
                b.push_back(d[3 * i + 2]);
            }
        }
        if (img.HasAlpha())
            img.ClearAlpha();
        if (seen.size() <= 256) {
            img.SetPalette(wxPalette(static_cast<int>(r.size()), r.data(), g.data(), b.data()));
        } else {
            wxImage q;
            wxPalette* pal = nullptr;
            if (!wxQuantize::Quantize(img, q, &pal, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE) || !pal)
                return false;
            q.SetPalette(*pal);
            // Quantize allocates the palette and leaves it to the caller. The image holds its own
            // reference by now, so the pointer can go.
            delete pal;
            img = q;
        }
    } else if (type == wxBITMAP_TYPE_JPEG && img.HasAlpha()) {
        // JPEG has no alpha channel. Only the working copy loses it; this image keeps its own.
        img.ClearAlpha();
    }
    // Encoding goes to memory first, so a failed encoder returns before the file at path is
    // touched.
    wxMemoryOutputStream out;
    if (!img.SaveFile(out, type))
        return false;
    std::vector<uint8_t> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return plat::WriteWholeFile(path, bytes);
}
