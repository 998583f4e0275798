/*
 * Decodes a PNG or BMP from memory into palette indexes and writes them to the map grid, one pixel
 * to a hex. LoadTemplatePicture accepts pictures of other depths with only their size and depth,
 * and TakePicture is where those are refused with a notice. TakePicture also fits the pixel range
 * to the new picture. FillMapFromTemplate then clears the grid and translates each index through
 * TemplateValue, so the range has to be clamped before the fill.
 */
#include "mapview/MapTemplate.h"

#include "core/CAppState.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "map/CGameMap.h"
#include "mapview/CMapEditData.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace {

// A template is a sketch of at most a few hundred pixels a side; anything past this is refused
// before its pixels are decoded.
constexpr int64_t kMaxTemplatePixels = int64_t(1) << 26;

// The position is the palette index and the entry is the map value: index 12 gives terrain 6,
// index 14 gives terrain 1. No entry is 0, so clear terrain comes from the cleared cell and not
// from a write.
constexpr int kIndexValue[15] = {kTemplateRoad, 11, 3, 4, 2, kTemplateNothing, 16, 5, 14, 9, 8, 7, 6, 10, 1};

// The sides come in as 64-bit values of at most 2^31, so the product stays within 2^62 and cannot
// overflow. 8192 x 8192 is exactly the limit and passes.
bool SizeAllowed(int64_t w, int64_t h)
{
    return w > 0 && h > 0 && w * h <= kMaxTemplatePixels;
}

BOOL ReadBmp(const std::vector<uint8_t>& b, STemplatePicture& out)
{
    // 54 bytes are the 14-byte file header and the 40-byte info header, which covers every fixed
    // offset read below.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return FALSE;
    const uint32_t bitsAt = LoadLE32(&b[10]);
    const uint32_t headerSize = LoadLE32(&b[14]);
    if (headerSize < 40)
        return FALSE;
    const int32_t w = static_cast<int32_t>(LoadLE32(&b[18]));
    const int32_t hRaw = static_cast<int32_t>(LoadLE32(&b[22]));
    const int bpp = LoadLE16(&b[28]);
    const uint32_t compression = LoadLE32(&b[30]);
    const bool topDown = hRaw < 0;
    // Widened before the sign is turned, because the negative of the lowest 32-bit value does not
    // fit in 32 bits.
    const int64_t h = topDown ? -int64_t(hRaw) : int64_t(hRaw);
    if (!SizeAllowed(w, h))
        return FALSE;
    out.width = w;
    out.height = static_cast<int>(h);
    out.bpp = bpp;
    out.palette = bpp <= 8;
    if (out.palette) {
        const size_t palAt = 14 + size_t(headerSize);
        // The table is limited by the depth and by the room before the pixels. With a 40-byte
        // header palAt is 54; pixels at 1078 leave 1024 / 4 = 256 entries. The comparison comes
        // first because the subtraction is unsigned and would wrap.
        const size_t entries =
            bitsAt > palAt ? std::min<size_t>(size_t(1) << std::min(bpp, 8), (bitsAt - palAt) / 4) : 0;
        for (size_t i = 0; i < entries && palAt + 4 * i + 4 <= b.size(); ++i) {
            const uint8_t* q = &b[palAt + 4 * i];
            // The file stores blue, green, red, so the bytes are turned round to 0xRRGGBB.
            out.colours.push_back(uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0]);
        }
    }
    if (bpp != 8)
        return TRUE;
    if (compression != 0)
        return FALSE;
    // File rows are padded to 4 bytes: a width of 5 gives (40 + 31) / 32 * 4 = 8.
    const uint64_t stride = (static_cast<uint64_t>(w) * 8 + 31) / 32 * 4;
    // Dividing the bytes left by the stride avoids a product that could overflow; the offset test
    // before it keeps the subtraction from wrapping.
    if (bitsAt > b.size() || (b.size() - bitsAt) / stride < static_cast<uint64_t>(h))
        return FALSE;
    out.index.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int64_t y = 0; y < h; ++y) {
        // Rows normally run bottom up, so with 3 rows the top one (y = 0) is file row 2. A
        // negative height means they already run top down.
        const int64_t fileRow = topDown ? y : h - 1 - y;
        std::memcpy(&out.index[static_cast<size_t>(y * w)],
                    &b[bitsAt + static_cast<size_t>(fileRow * stride)], static_cast<size_t>(w));
    }
    return TRUE;
}

struct PngMem {
    const std::vector<uint8_t>* bytes;
    size_t pos;
};

// pos never passes the size, so the subtraction cannot wrap. png_error does not return: it jumps
// to the setjmp in ReadPng, and the copy is not reached.
void PngRead(png_structp png, png_bytep data, png_size_t length)
{
    auto* m = static_cast<PngMem*>(png_get_io_ptr(png));
    if (length > m->bytes->size() - m->pos)
        png_error(png, "short file");
    std::memcpy(data, m->bytes->data() + m->pos, length);
    m->pos += length;
}

void PngQuiet(png_structp, png_const_charp)
{
}

BOOL ReadPng(const std::vector<uint8_t>& b, STemplatePicture& out)
{
    if (b.size() < 8 || png_sig_cmp(b.data(), 0, 8) != 0)
        return FALSE;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, PngQuiet);
    if (!png)
        return FALSE;
    png_infop info = png_create_info_struct(png);
    PngMem mem{&b, 0};
    // Declared before setjmp: the jump back must find it as it was.
    std::vector<png_bytep> rows;
    // A libpng error in any later call comes back here with a nonzero result, so this one branch
    // frees the structs for all of them.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        out.index.clear();
        return FALSE;
    }
    png_set_read_fn(png, &mem, PngRead);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
    if (!SizeAllowed(w, h)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return FALSE;
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.palette = colour == PNG_COLOR_TYPE_PALETTE;
    // For other colour types the depth is per channel: 8 bits in 3 channels make 24.
    out.bpp = out.palette ? depth : depth * png_get_channels(png, info);
    png_colorp plte = nullptr;
    int entries = 0;
    if (out.palette && png_get_PLTE(png, info, &plte, &entries))
        for (int i = 0; i < entries; ++i)
            out.colours.push_back(uint32_t(plte[i].red) << 16 | uint32_t(plte[i].green) << 8 | plte[i].blue);
    if (out.palette && depth == 8) {
        out.index.resize(static_cast<size_t>(w) * h);
        rows.resize(h);
        // libpng writes through these pointers straight into out.index, which must not be resized
        // until the read ends.
        for (png_uint_32 y = 0; y < h; ++y)
            rows[y] = &out.index[static_cast<size_t>(y) * w];
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return TRUE;
}

} // namespace

BOOL LoadTemplatePicture(const CString& path, STemplatePicture& out)
{
    out = STemplatePicture();
    std::vector<uint8_t> bytes;
    if (path.IsEmpty() || !plat::FileExists(path) || !plat::ReadWholeFile(path, bytes))
        return FALSE;
    const BOOL ok = ReadPng(bytes, out) || ReadBmp(bytes, out);
    if (!ok)
        out = STemplatePicture();
    return ok;
}

int TemplateValue(int index)
{
    return index >= 0 && index < 15 ? kIndexValue[index] : kTemplateNothing;
}

void SImportMapTemplate::ClampRange()
{
    firstCol = std::max(firstCol, 0);
    firstRow = std::max(firstRow, 0);
    // The end is exclusive, at most kGridStride - 1 columns on and never past the picture. A first
    // column beyond the edge leaves the end below it, which RangeEmpty reports.
    lastCol = std::min(picture.width, firstCol + kGridStride - 1);
    lastRow = std::min(picture.height, firstRow + kGridRows - 1);
}

BOOL SImportMapTemplate::TakePicture(const STemplatePicture& pic, const CString& file)
{
    if (!pic.palette || pic.bpp != 8 || pic.index.empty()) {
        MsgNotice("Template must have a palette of colors matching HV terrain codes");
        return FALSE;
    }
    picture = pic;
    path = file;
    // The range may have been set for a larger picture, so it is fitted again.
    ClampRange();
    return TRUE;
}

CString SImportMapTemplate::FileLabel() const
{
    return FormatStr("File: %s  (%d x %d)", SplitPath(path, 3).GetString(), picture.width, picture.height);
}

CString TemplateStartPath()
{
    // Paths here have no drive letter to swap: a stored path is used as it stands.
    const CString stored = theAppState.GetProfileString("Settings", "MapTemplate", "");
    if (!stored.IsEmpty() && plat::FolderExists(SplitPath(stored, 0)))
        return stored;
    return WithTrailingSep(theSettings.GameFolder);
}

// firstRow and firstCol must already be 0 or more, as they go into the pixel index. The ends are
// worked out again here, so lastRow and lastCol are not read.
void FillMapFromTemplate(CGameMap& m, const SImportMapTemplate& t)
{
    m.ZeroCells(0, kGridRows - 1, 0, kGridStride - 1);
    const STemplatePicture& p = t.picture;
    const int endRow = std::min(p.height, t.firstRow + kGridRows - 1);
    const int endCol = std::min(p.width, t.firstCol + kGridStride - 1);
    const bool pixels = !p.index.empty();
    for (int y = t.firstRow; pixels && y < endRow; ++y)
        for (int x = t.firstCol; x < endCol; ++x) {
            const int v = TemplateValue(p.index[static_cast<size_t>(y) * p.width + x]);
            SHex& h = m.GetCellRC(y - t.firstRow, x - t.firstCol);
            if (v == kTemplateRoad)
                h.roadSides = kAutoMark;
            else if (v >= 0 && !t.exclude[static_cast<size_t>(v)])
                h.terrain = static_cast<uint8_t>(v);
        }
    // A start past the picture's edge gives a negative difference, which would wrap in the byte;
    // it becomes 0 instead.
    m.m_Rows = static_cast<uint8_t>(std::max(endRow - t.firstRow, 0));
    m.m_Cols = static_cast<uint8_t>(std::max(endCol - t.firstCol, 0));
    m.SetTiledMarker();
    m.m_Picture.fileName.Empty();
    m.m_Picture.valid = 0;
    m.m_MapDefined = 1;
    // A new map, never written: its first save asks for a name rather than going over the file
    // of the map it replaced.
    m.m_NeverWritten = 1;
}
