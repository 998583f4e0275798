/*
 * Keeps a CBmp pixel buffer, its Windows info header and its palette in step, and moves such
 * pictures to and from uncompressed .bmp data. Geometry is set first and InitHeader then derives
 * the header from it, so a change of size or depth has to be followed by a header update. Load
 * checks the whole file before it replaces header, palette and pixels. LoadResourceOrFile asks one
 * finder shared by all objects and turns to Load only when that finder has nothing under the name.
 * An object that does not own its buffer may only take pictures that fit m_capacity.
 */
#include "CBmpDib.h"

#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "platform/base/AtomicFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr uint16_t kBmpType = 0x4D42; // "BM"
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize; // 54

CBmpDib::ResourceFinder g_resourceFinder = nullptr;

// Gives 0 for depths without a palette, such as 16, 24 and 32 bits; that 0 ends up in biClrUsed
// and makes Save write no palette.
int ColorCountForBits(int bits)
{
    switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// The 40-byte info header, field by field in file order.
void ReadInfoHeader(CByteReader& in, BITMAPINFOHEADER& h)
{
    h.biSize = in.U32();
    h.biWidth = in.I32();
    h.biHeight = in.I32();
    h.biPlanes = in.U16();
    h.biBitCount = in.U16();
    h.biCompression = in.U32();
    h.biSizeImage = in.U32();
    h.biXPelsPerMeter = in.I32();
    h.biYPelsPerMeter = in.I32();
    h.biClrUsed = in.U32();
    h.biClrImportant = in.U32();
}

// Must mirror ReadInfoHeader field for field: the widths add up to the 40 bytes that
// kInfoHeaderSize promises and on which the pixel offset relies.
void WriteInfoHeader(CByteWriter& out, const BITMAPINFOHEADER& h)
{
    out.U32(h.biSize);
    out.I32(h.biWidth);
    out.I32(h.biHeight);
    out.U16(h.biPlanes);
    out.U16(h.biBitCount);
    out.U32(h.biCompression);
    out.U32(h.biSizeImage);
    out.I32(h.biXPelsPerMeter);
    out.I32(h.biYPelsPerMeter);
    out.U32(h.biClrUsed);
    out.U32(h.biClrImportant);
}

} // namespace

// Returns the finder that was active before, so a caller can put it back later.
CBmpDib::ResourceFinder CBmpDib::InstallResourceFinder(ResourceFinder finder)
{
    return std::exchange(g_resourceFinder, finder);
}

CBmpDib::CBmpDib()
{
    InitHeader(0);
}

// Rebuilds every header field from the object's geometry. A bpp of 0 or less keeps the current
// depth. The sign of biHeight carries the row order: a top-down picture 100 high gets -100, while
// m_height stays 100.
void CBmpDib::InitHeader(int bpp)
{
    if (bpp > 0)
        m_bpp = static_cast<uint16_t>(bpp);
    BITMAPINFOHEADER& h = m_bmi.bmiHeader;
    m_colorCount = ColorCountForBits(m_bpp);
    h.biSize = kInfoHeaderSize;
    h.biWidth = m_width;
    h.biHeight = m_topDown ? -m_height : m_height;
    h.biPlanes = 1;
    h.biBitCount = m_bpp;
    h.biCompression = BI_RGB;
    h.biSizeImage = m_imageSize;
    h.biXPelsPerMeter = 0;
    h.biYPelsPerMeter = 0;
    h.biClrUsed = static_cast<uint32_t>(m_colorCount);
    h.biClrImportant = static_cast<uint32_t>(m_colorCount);
}

// With recompute, stride and image size are derived again from width, height and depth; without it
// they are taken as they stand and only the header is refreshed.
void CBmpDib::UpdateHeader(BOOL recompute)
{
    if (recompute) {
        m_stride = DibRowBytes(m_width, m_bpp);
        m_imageSize = m_stride * static_cast<uint32_t>(m_height);
    }
    InitHeader(0);
}

void CBmpDib::SetFormat(int width, int height, int bpp, int topDown)
{
    SetSize(width, height, static_cast<short>(bpp), topDown);
    // SetSize has already computed stride and image size, so only the header has to follow.
    UpdateHeader(FALSE);
}

// Expects 768 bytes, 256 triples in red, green, blue order, and swaps them into the blue-first
// order of RGBQUAD. A null pointer leaves the palette as it is.
void CBmpDib::SetPaletteRgb(const BYTE* rgb)
{
    if (!rgb)
        return;
    for (int i = 0; i < 256; ++i) {
        m_bmi.bmiColors[i].rgbBlue = rgb[3 * i + 2];
        m_bmi.bmiColors[i].rgbGreen = rgb[3 * i + 1];
        m_bmi.bmiColors[i].rgbRed = rgb[3 * i];
        m_bmi.bmiColors[i].rgbReserved = 0;
    }
}

void CBmpDib::ReadPalette(int bytes, CByteReader& in)
{
    // A negative count would turn into a huge size_t, and more than 1024 bytes would run past the
    // 256 entries of 4 bytes.
    const int n = std::clamp(bytes, 0, 1024);
    in.Bytes(m_bmi.bmiColors, static_cast<size_t>(n));
}

void CBmpDib::WritePalette(CByteWriter& out) const
{
    out.Bytes(m_bmi.bmiColors, static_cast<size_t>(std::clamp(m_colorCount, 0, 256)) * 4);
}

// Layout of a .bmp file as read and written here:
//   0  u16 type "BM"      2 u32 file size     6 u16 reserved   8 u16 reserved
//   10 u32 pixel offset   14 the 40-byte info header
//   54 palette (pixel offset - 54 bytes, 4 per entry: blue, green, red, 0)
//   pixel offset: the rows, no compression
namespace {
// Both sides at least 1 and below 2^31, so that they fit the picture's int fields.
bool BmpSizeUsable(int64_t width, int64_t height)
{
    return width >= 1 && height >= 1 && width <= INT32_MAX && height <= INT32_MAX;
}
} // namespace

BOOL CBmpDib::Load(CString path)
{
    if (SplitPath(path, 2).IsEmpty())
        path += ".bmp";
    if (!FileExists(path)) {
        MsgError("%s not found", path.GetString());
        return FALSE;
    }
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes)) {
        MsgError("Error reading %s", path.GetString());
        return FALSE;
    }
    // The name is taken before the checks, so it changes even when the file is refused further
    // down.
    m_fileName = path;
    CByteReader in(bytes, path);
    if (bytes.size() < kFileHeaderSize) {
        MsgError("Invalid BMP FileHeader size");
        return FALSE;
    }
    const uint16_t type = in.U16();
    in.U32(); // file size: not trusted, the real size counts
    in.U16();
    in.U16();
    const uint32_t pixelOffset = in.U32();
    if (type != kBmpType) {
        MsgError("Invalid BMP type");
        return FALSE;
    }
    BITMAPINFOHEADER h;
    ReadInfoHeader(in, h);
    if (!in.ok()) {
        MsgErrorStr(in.Error());
        return FALSE;
    }
    // Only the 40-byte header form is accepted, because the palette is taken to start right at
    // byte 54.
    if (h.biSize != kInfoHeaderSize) {
        MsgError("Invalid BMP Header size: %d <> %d", static_cast<int>(h.biSize),
                 static_cast<int>(kInfoHeaderSize));
        return FALSE;
    }
    // Only byte-addressed pixels: 8, 16, 24 and 32 bits.
    if (h.biBitCount < 8 ||
        (h.biBitCount != 8 && h.biBitCount != 16 && h.biBitCount != 24 && h.biBitCount != 32)) {
        MsgError("Only 8, 16, 24 and 32 bits BMP supported");
        return FALSE;
    }
    // First test, on the size the header declares. That field may be 0 in an uncompressed file, so
    // the computed size is tested again below.
    if (!m_owns && h.biSizeImage > static_cast<uint32_t>(std::max(m_capacity, 0))) {
        MsgError("Image too big to allocated buffer");
        return FALSE;
    }
    // The palette lies between the headers and the pixels; an offset inside the headers or
    // past the end of the file is damage, not a palette.
    if (pixelOffset < kHeadersSize || pixelOffset > bytes.size()) {
        MsgError("[%s] invalid pixel offset %u (file of %zu bytes)", path.GetString(), pixelOffset,
                 bytes.size());
        return FALSE;
    }
    // Widened before abs because -2^31 has no positive counterpart in 32 bits; as 2^31 it is then
    // refused by BmpSizeUsable.
    const int64_t width = std::abs(static_cast<int64_t>(h.biWidth));
    const int64_t height = std::abs(static_cast<int64_t>(h.biHeight));
    // A picture has pixels, and sizes an int holds: 0 x 10^9 or 2^31 wide would pass the size
    // test below with no pixel bytes at all.
    if (!BmpSizeUsable(width, height)) {
        MsgError("[%s] invalid picture size %lld x %lld", path.GetString(), static_cast<long long>(width),
                 static_cast<long long>(height));
        return FALSE;
    }
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes for 15 bytes of colour.
    const int64_t stride = ((width * h.biBitCount + 31) / 32) * 4;
    const int64_t imageSize = stride * height;
    // The unsigned subtraction cannot wrap, as the offset was checked against the file size above.
    if (imageSize > static_cast<int64_t>(bytes.size() - pixelOffset)) {
        MsgError("[%s] ends early: %lld bytes of pixels needed at offset %u, %zu left", path.GetString(),
                 static_cast<long long>(imageSize), pixelOffset, bytes.size() - pixelOffset);
        return FALSE;
    }
    if (!m_owns && imageSize > m_capacity) {
        MsgError("Image too big to allocated buffer");
        return FALSE;
    }

    // From here on the object changes; a refusal before this point leaves its header, palette and
    // pixels alone.
    m_bmi.bmiHeader = h;
    // A full 8-bit palette gives 1078 - 54 = 1024 bytes. A biClrUsed of 0 stands for the full
    // count of the depth, and larger values are capped at the table's 256 entries.
    const int paletteBytes = static_cast<int>(pixelOffset - kHeadersSize);
    if (paletteBytes > 0) {
        ReadPalette(paletteBytes, in);
        m_colorCount = h.biClrUsed ? static_cast<int>(std::min<uint32_t>(h.biClrUsed, 256))
                                   : ColorCountForBits(h.biBitCount);
    } else {
        m_colorCount = 0;
    }
    m_bpp = h.biBitCount;
    m_topDown = h.biHeight < 0 ? 1 : 0;
    m_height = static_cast<int32_t>(height);
    m_width = static_cast<int32_t>(width);
    m_stride = static_cast<uint32_t>(stride);
    m_imageSize = static_cast<uint32_t>(imageSize);
    // The file's own value may be 0 or differ from the computed size, so it is replaced.
    m_bmi.bmiHeader.biSizeImage = m_imageSize;

    if (AllocBuffer()) {
        // Seeking is needed because ReadPalette stops after 1024 bytes, while the pixels may start
        // further on.
        in.Seek(pixelOffset);
        in.Bytes(m_buffer, m_imageSize);
    }
    return TRUE;
}

BOOL CBmpDib::Save(CString path, BOOL bottomUp)
{
    if (!m_buffer)
        return FALSE;
    // The same clamp as in WritePalette, so that the pixel offset matches the palette bytes really
    // written: 256 colours give 54 + 1024 = 1078.
    const int colors = std::clamp(m_colorCount, 0, 256);
    const uint32_t pixelOffset = kHeadersSize + static_cast<uint32_t>(colors) * 4;
    CByteWriter out;
    out.U16(kBmpType);
    out.U32(pixelOffset + m_imageSize);
    out.U16(0);
    out.U16(0);
    out.U32(pixelOffset);
    // Works on a copy, so the height's sign changes in the file only.
    BITMAPINFOHEADER h = m_bmi.bmiHeader;
    if (bottomUp)
        h.biHeight = std::abs(h.biHeight);
    WriteInfoHeader(out, h);
    if (colors > 0)
        WritePalette(out);
    // The last row in memory is the bottom of a top-down picture, so it goes out first. In the
    // other cases the buffer already has the order the header states.
    if (m_topDown && bottomUp) {
        for (int r = m_height - 1; r >= 0; --r)
            out.Bytes(m_buffer + static_cast<size_t>(r) * m_stride, m_stride);
    } else {
        out.Bytes(m_buffer, m_imageSize);
    }
    if (!plat::WriteWholeFile(path, out.Data())) {
        MsgError("Error creating %s", path.GetString());
        return FALSE;
    }
    return TRUE;
}

// Only 8-bit resources are taken. A resource that is found but damaged gives FALSE without a try
// at the file of that name.
BOOL CBmpDib::LoadResourceOrFile(const char* name)
{
    std::vector<uint8_t> res;
    if (g_resourceFinder && name && g_resourceFinder(name, res)) {
        CByteReader in(res, CString(name));
        // Jumps over type, file size and the two reserved words, straight to the pixel offset.
        in.Skip(10);
        const uint32_t pixelOffset = in.U32();
        BITMAPINFOHEADER h;
        ReadInfoHeader(in, h);
        const int64_t width64 = std::abs(static_cast<int64_t>(h.biWidth));
        const int64_t height64 = std::abs(static_cast<int64_t>(h.biHeight));
        const bool sizeOk = BmpSizeUsable(width64, height64);
        // An unusable size becomes 0, which keeps the stride and size sums below small until the
        // check refuses it.
        const int width = sizeOk ? static_cast<int>(width64) : 0;
        const int height = sizeOk ? static_cast<int>(height64) : 0;
        const int64_t resStride = ((static_cast<int64_t>(width) * h.biBitCount + 31) / 32) * 4;
        if (!in.ok() || !sizeOk || h.biBitCount != 8 || pixelOffset > res.size() ||
            resStride * height > static_cast<int64_t>(res.size() - pixelOffset)) {
            MsgError("Error reading %s", name);
            return FALSE;
        }
        const int64_t need = static_cast<int64_t>(DibRowBytes(width, 8)) * height;
        if (!m_owns && need > m_capacity) {
            MsgError("Image too big to allocated buffer");
            return FALSE;
        }
        SetFormat(width, height, 8, 0);
        if (!AllocBuffer())
            return FALSE;
        // One byte per pixel, row by row, bottom-up as the resource keeps them; the palette
        // stays what it was.
        for (int r = 0; r < height; ++r) {
            // A top-down resource is turned over while copying: with height 3, row 0 here comes
            // from its row 2.
            const int srcRow = h.biHeight < 0 ? height - 1 - r : r;
            std::memcpy(m_buffer + static_cast<size_t>(r) * m_stride,
                        res.data() + pixelOffset + static_cast<size_t>(srcRow) * resStride,
                        static_cast<size_t>(width));
        }
        return TRUE;
    }
    return Load(CString(name));
}
