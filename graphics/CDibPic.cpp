#include "CDibPic.h"

#include "core/MsgBox.h"
#include "core/Paths.h"
#include "graphics/JpegLoader.h"
#include "graphics/Pg2Palette.h"
#include "graphics/PngLoader.h"
#include "graphics/S16.h"
#include "graphics/ShpCodec.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"
#include "platform/image/CImage.h"
#include "platform/image/GifReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace {

// Panzer General 2 map tiles.
constexpr int kTileWidth = 640;
constexpr int kTileHeight = 480;
constexpr int kTileColumns = 3;
constexpr int kTileRows = 4;
// The tile writers take pictures up to this size in each direction.
constexpr int kMaxTiledSide = 1920;
// Stale tiles removed before a tile set is written: rows 0..3, columns 0..4.
constexpr int kStaleTileColumns = 5;
constexpr int kStaleTileRows = 4;
// A picture bigger than this is refused rather than allocated.
constexpr int64_t kMaxImageBytes = int64_t(1) << 30;

int ColorCountForBits(int bits)
{
    switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// Shows a tile writer's text on the status line when there is one, else in a box.
void Report(IPicStatus* status, int id, const char* statusText, int (*box)(const CString&),
            const CString& boxText)
{
    if (status)
        status->SetStatusText(id, statusText);
    else if (box)
        box(boxText);
}

} // namespace

CDibPic::CDibPic() = default;

CDibPic::~CDibPic()
{
    delete[] m_buffer;
}

void CDibPic::Swap(CDibPic& other)
{
    std::swap(m_valid, other.m_valid);
    std::swap(m_fileName, other.m_fileName);
    std::swap(m_assembled, other.m_assembled);
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    std::swap(m_bmi, other.m_bmi);
    std::swap(m_buffer, other.m_buffer);
    std::swap(m_imageSize, other.m_imageSize);
    std::swap(m_colorCount, other.m_colorCount);
    std::swap(m_stride, other.m_stride);
    std::swap(m_bpp, other.m_bpp);
}

void CDibPic::Free()
{
    delete[] m_buffer;
    m_buffer = nullptr;
    m_imageSize = 0;
    m_colorCount = 0;
    m_assembled = 0;
    m_valid = 0;
}

void CDibPic::SetSize(int width, int height)
{
    Free();
    m_width = width;
    m_height = height;
}

int64_t CDibPic::PixelOffset(int x, int y, int height, int stride, int bpp)
{
    return static_cast<int64_t>(bpp / 8) * x + (static_cast<int64_t>(height) - y - 1) * stride;
}

int64_t CDibPic::PixelOffset(int x, int y) const
{
    return PixelOffset(x, y, m_height, m_stride, m_bpp);
}

BOOL CDibPic::Create(int width, int height, int bpp, BOOL defaultPalette, int planes)
{
    Free();
    m_colorCount = ColorCountForBits(bpp);
    m_width = std::abs(width);
    m_height = std::abs(height);
    m_bpp = bpp;
    const int64_t stride = ((static_cast<int64_t>(bpp) * m_width + 31) / 32) * 4;
    const int64_t size = stride * m_height;
    if (bpp <= 0 || size > kMaxImageBytes)
        return FALSE;
    m_stride = static_cast<int>(stride);
    m_imageSize = static_cast<int>(size);
    BITMAPINFOHEADER& h = m_bmi.bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = static_cast<uint16_t>(planes);
    h.biBitCount = static_cast<uint16_t>(bpp);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<uint32_t>(m_imageSize);
    h.biXPelsPerMeter = 0;
    h.biYPelsPerMeter = 0;
    h.biClrUsed = static_cast<uint32_t>(m_colorCount);
    h.biClrImportant = static_cast<uint32_t>(m_colorCount);
    m_buffer = new (std::nothrow) BYTE[m_imageSize > 0 ? m_imageSize : 1];
    if (!m_buffer)
        return FALSE;
    if (defaultPalette) {
        for (int i = 0; i < m_colorCount; ++i) {
            m_bmi.bmiColors[i].rgbBlue = Pg2DefaultPalette[3 * i + 2];
            m_bmi.bmiColors[i].rgbGreen = Pg2DefaultPalette[3 * i + 1];
            m_bmi.bmiColors[i].rgbRed = Pg2DefaultPalette[3 * i];
            m_bmi.bmiColors[i].rgbReserved = 0;
        }
    }
    return TRUE;
}

BOOL CDibPic::Load(CString path)
{
    m_valid = 0;
    if (path.IsEmpty() || !plat::FileExists(path))
        return FALSE;
    m_assembled = 0;
    CString ext = GetExtLower(path);
    if (ext == ".shp")
        return LoadShp(path);
    if (ext == ".s16")
        return LoadS16(path);
    return LoadImage(path);
}

namespace {

// One tile of a map tile set, read whole.
struct STileFile {
    bool present = false;
    std::vector<uint8_t> bytes;
    SShpFrameHeader frame; // SHP
    SS16Frame s16;         // S16
    size_t dataStart = 0;  // first byte of the coded rows or pixels
    int width = 0;
    int height = 0;
};

CString TileName(const CString& folder, const CString& base, int c, int r, const char* ext)
{
    return FormatString("%s%s%d%d.%s", folder.GetString(), base.GetString(), c, r, ext);
}

// The name base of a tile set path: the file name less its two tile digits.
CString TileSetBase(const CString& path)
{
    CString name = SplitPath(path, 1);
    return name.GetLength() > 2 ? name.Left(name.GetLength() - 2) : CString();
}

bool TileSizeOk(int w, int h)
{
    return w >= 1 && w <= kTileWidth && h >= 1 && h <= kTileHeight;
}

// Sizing pass shared by the tile-set loaders: reads every tile file that exists, lets the
// format's parser take its header (setting size and data start, false on damage), and sums
// row 0's widths and column 0's heights into the picture's size.
template <class Parse>
bool ReadTileSet(const CString& folder, const CString& base, const char* ext,
                 STileFile (&tiles)[kTileColumns][kTileRows], int& width, int& height, Parse parse)
{
    width = 0;
    height = 0;
    for (int c = 0; c < kTileColumns; ++c) {
        for (int r = 0; r < kTileRows; ++r) {
            STileFile& t = tiles[c][r];
            const CString name = TileName(folder, base, c, r, ext);
            if (!plat::FileExists(name))
                continue;
            if (!plat::ReadWholeFile(name, t.bytes))
                return false;
            CByteReader in(t.bytes, name);
            // A tile header outside the file or a tile bigger than the game's tiles is damage.
            if (!parse(in, t) || !in.ok() || !TileSizeOk(t.width, t.height))
                return false;
            t.present = true;
            if (r == 0)
                width += t.width;
            if (c == 0)
                height += t.height;
        }
    }
    return true;
}

} // namespace

// Where the runs of a tile land: the tile's fixed place in the picture, clipped once per run
// to the tile and to the picture. Transparent pixels show the map's background.
struct CDibPic::TileSink {
    CDibPic* pic;
    int ox;
    int oy;

    // The columns of a run at x that are kept, and where they go; 0 when none.
    int Place(int x, int row, int n, BYTE*& dst) const
    {
        // Inside the tile first: an extreme x start or row from a damaged header must not be
        // added to the tile's place.
        if (row >= kTileHeight || x >= kTileWidth)
            return 0;
        const int py = oy + row;
        if (py >= pic->m_height)
            return 0;
        const int limit = std::min(kTileWidth, pic->m_width - ox);
        const int kept = std::min(n, limit - x);
        if (kept <= 0)
            return 0;
        dst = pic->PixelAddress(ox + x, py);
        return kept;
    }
    int Fill(int x, int row, uint8_t value, int n)
    {
        BYTE* dst = nullptr;
        const int kept = Place(x, row, n, dst);
        if (kept > 0)
            std::memset(dst, value, static_cast<size_t>(kept));
        return kept;
    }
    int Copy(int x, int row, const uint8_t* bytes, int n)
    {
        BYTE* dst = nullptr;
        const int kept = Place(x, row, n, dst);
        if (kept > 0)
            std::memcpy(dst, bytes, static_cast<size_t>(kept));
        return kept;
    }
    int Skip(int x, int row, int n) { return Fill(x, row, kPg2BackgroundIndex, n); }
};

BOOL CDibPic::LoadShp(CString path)
{
    const CString folder = SplitPath(path, 0);
    const CString base = TileSetBase(path);
    m_fileName = FormatString("%s%s00.shp", folder.GetString(), base.GetString());

    STileFile tiles[kTileColumns][kTileRows];
    int width = 0;
    int height = 0;
    const bool ok = ReadTileSet(folder, base, "shp", tiles, width, height, [](CByteReader& in, STileFile& t) {
        in.Seek(4);
        if (in.U32() != 1) // one frame per tile
            return false;
        if (!in.Seek(in.U32()))
            return false;
        ReadShpFrameHeader(in, t.frame);
        t.width = t.frame.lastColumn + 1;
        t.height = t.frame.lastRow + 1;
        t.dataStart = in.Offset();
        return true;
    });
    if (!ok)
        return FALSE;
    if (!Create(width, height, 8, TRUE, 1))
        return FALSE;
    std::memset(m_buffer, kPg2BackgroundIndex, static_cast<size_t>(m_imageSize));

    // Decoding pass: each tile at its fixed offset, clipped to the tile and the picture.
    for (int c = 0; c < kTileColumns; ++c) {
        for (int r = 0; r < kTileRows; ++r) {
            STileFile& t = tiles[c][r];
            if (!t.present)
                continue;
            size_t pos = t.dataStart;
            TileSink sink{this, c * kTileWidth, r * kTileHeight};
            DecodeShpRuns(t.bytes.data(), t.bytes.size(), pos, t.frame.xStart, t.frame.yStart, t.frame.yEnd,
                          sink);
        }
    }
    m_valid = 1;
    return TRUE;
}

BOOL CDibPic::LoadS16(CString path)
{
    const CString folder = SplitPath(path, 0);
    const CString base = TileSetBase(path);
    m_fileName = FormatString("%s%s00.s16", folder.GetString(), base.GetString());

    STileFile tiles[kTileColumns][kTileRows];
    int width = 0;
    int height = 0;
    const bool ok = ReadTileSet(folder, base, "s16", tiles, width, height, [](CByteReader& in, STileFile& t) {
        if (in.U32() != 1) // one frame per tile
            return false;
        ReadS16Frame(in, t.s16);
        t.width = t.s16.width;
        t.height = t.s16.height;
        const int64_t start = 4 + static_cast<int64_t>(kS16RecordSize) + t.s16.dataOffset;
        if (start < 0 || start > static_cast<int64_t>(t.bytes.size()))
            return false;
        t.dataStart = static_cast<size_t>(start);
        return true;
    });
    if (!ok)
        return FALSE;
    if (!Create(width, height, 24, FALSE, 1))
        return FALSE;
    std::memset(m_buffer, 159, static_cast<size_t>(m_imageSize));

    for (int c = 0; c < kTileColumns; ++c) {
        for (int r = 0; r < kTileRows; ++r) {
            STileFile& t = tiles[c][r];
            if (!t.present)
                continue;
            const int64_t count = static_cast<int64_t>(t.width) * t.height;
            ReadS16Pixels(t.bytes.data(), t.bytes.size(), t.dataStart, t.s16.coding == 1, count,
                          [&](int64_t i, uint16_t v) {
                              const int px = c * kTileWidth + static_cast<int>(i % t.width);
                              const int py = r * kTileHeight + static_cast<int>(i / t.width);
                              if (px >= m_width || py >= m_height)
                                  return;
                              BYTE* p = PixelAddress(px, py);
                              Rgb16ToRgb(v, p[2], p[1], p[0]);
                          });
        }
    }
    m_valid = 1;
    return TRUE;
}

BOOL CDibPic::LoadImage(CString path)
{
    // PNG, JPEG and GIF files (by their signature) are decoded straight into the picture's own
    // rows, libpng's and libjpeg's own passes (and the GIF reader) putting the colours in the
    // rows' blue, green, red order; the platform image reads the other formats (and the rare
    // four-channel JPEG). A file that cannot be read leaves the picture as it was until its
    // rows are made.
    if (FILE* fp = plat::FOpen(path, "rb")) {
        unsigned char sig[8] = {};
        const bool sigRead = std::fread(sig, 1, sizeof sig, fp) == sizeof sig;
        const bool png = sigRead && IsPngSignature(sig);
        const bool jpeg = sigRead && IsJpegSignature(sig);
        const bool gif = sigRead && std::memcmp(sig, "GIF8", 4) == 0;
        bool made = false;
        const PngDibAlloc intoRows = [&](int w, int h, int bpp, ptrdiff_t* pitch) -> BYTE* {
            made = true;
            if (!Create(w, h, bpp, FALSE, 1))
                return nullptr;
            *pitch = -static_cast<ptrdiff_t>(m_stride);
            return PixelAddress(0, 0);
        };
        JpegRead read = JpegRead::NotHandled;
        if (png)
            read = std::fseek(fp, 0, SEEK_SET) == 0 && PngReadDib(fp, false, intoRows) ? JpegRead::Done
                                                                                         : JpegRead::Failed;
        else if (jpeg)
            read = std::fseek(fp, 0, SEEK_SET) == 0 ? JpegReadDib(fp, intoRows) : JpegRead::Failed;
        std::fclose(fp);
        if (gif) {
            std::vector<uint8_t> bytes;
            const GifRowsAlloc gifRows = [&](int w, int h, ptrdiff_t* pitch) { return intoRows(w, h, 24, pitch); };
            read = plat::ReadWholeFile(path, bytes) &&
                           ReadGifFirstFrame(bytes.data(), bytes.size(), kMaxPicturePixels, gifRows)
                       ? JpegRead::Done
                       : JpegRead::Failed;
        }
        if (read == JpegRead::Failed) {
            if (made)
                Free();
            return FALSE;
        }
        if (read == JpegRead::Done) {
            m_assembled = 0;
            m_valid = 1;
            m_fileName = path;
            return TRUE;
        }
    }
    CImage img;
    if (!img.Load(path) || img.IsNull() || !img.IsDIBSection())
        return FALSE;
    Free();
    const int bpp = img.GetBPP();
    if (bpp <= 8) {
        const int n = img.GetMaxColorTableEntries();
        img.GetColorTable(0, static_cast<UINT>(n), m_bmi.bmiColors);
    }
    const int w = std::abs(img.GetWidth());
    const int h = std::abs(img.GetHeight());
    BOOL ok = Create(w, h, bpp, FALSE, 1);
    if (ok) {
        const BYTE* top = static_cast<const BYTE*>(img.GetBits());
        if (!top)
            return FALSE;
        const int pitch = img.GetPitch();
        // Our rows lie bottom-up whatever the order of the decoded image.
        for (int y = 0; y < h; ++y)
            std::memcpy(m_buffer + PixelOffset(0, y), top + static_cast<int64_t>(y) * pitch,
                        static_cast<size_t>(m_stride));
    }
    m_assembled = 0;
    m_valid = 1;
    m_fileName = path;
    return ok;
}

BOOL CDibPic::Save(CString path, int statusId, IPicStatus* status)
{
    CString ext = GetExtLower(path);
    if (ext.IsEmpty() || ext == ".") {
        MsgNotice("Invalid type, must provide a suffix");
        return FALSE;
    }
    if (ext == ".shp")
        return SaveShpTiles(path, statusId, status);
    if (ext == ".s16")
        return SaveS16Tiles(path, statusId, status);
    if (!m_buffer)
        return FALSE;
    CImage img;
    if (!img.Create(m_bmi.bmiHeader.biWidth, m_bmi.bmiHeader.biHeight, m_bmi.bmiHeader.biBitCount))
        return FALSE;
    if (m_bmi.bmiHeader.biBitCount == 8)
        img.SetColorTable(0, 256, m_bmi.bmiColors);
    CDC* dc = img.GetDC();
    if (!dc)
        return FALSE;
    dc->StretchDIBits(0, 0, m_width, m_height, 0, 0, m_width, m_height, m_buffer, &m_bmi.bmiHeader,
                      DIB_RGB_COLORS, SRCCOPY);
    img.ReleaseDC();
    return img.Save(path) ? TRUE : FALSE;
}

BOOL CDibPic::SaveAs(CString title)
{
    if (title.IsEmpty())
        title = "Select map number and type to create map";
    CString name = SplitPath(m_fileName, 1);
    CString lower = name;
    lower.MakeLower();
    if (lower.Left(3) == "map") {
        // Map tile sets are named by number and tile digits: propose the map number.
        CString rest = lower.Mid(3);
        name = rest.GetLength() > 2 ? rest.Left(rest.GetLength() - 2) : CString();
    }
    plat::FilePickRequest req;
    req.path = SplitPath(m_fileName, 0) + name;
    req.title = title;
    req.filter = "Png |*.png|Jpg |*.jpg|Bmp |*.bmp|Gif |*.gif|";
    req.defExt = "png";
    req.open = false;
    CString chosen = plat::UiHost().PickFile(req);
    if (chosen.IsEmpty())
        return FALSE;
    return Save(chosen, 0, nullptr);
}

BOOL CDibPic::Draw(CDC* dc, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc)
{
    if (wSrc <= 0)
        wSrc = m_bmi.bmiHeader.biWidth;
    if (hSrc <= 0)
        hSrc = std::abs(m_bmi.bmiHeader.biHeight);
    if (!dc || !m_buffer)
        return TRUE;
    dc->SetStretchBltMode(COLORONCOLOR);
    dc->StretchDIBits(xDst, yDst, wDst, hDst, xSrc, ySrc, wSrc, hSrc, m_buffer, &m_bmi.bmiHeader,
                      DIB_RGB_COLORS, SRCCOPY);
    return TRUE;
}

BOOL CDibPic::StampTile(int x, int y, CTile* sheet, int cell, BOOL transparent)
{
    if (m_colorCount != 256) {
        MsgInfo("Map picture is not 256 colors");
        return FALSE;
    }
    if (!sheet || sheet->GetBpp() != 8) {
        MsgError("Only 256 colors tiles allowed");
        return FALSE;
    }
    if (!m_buffer || !sheet->GetBuffer())
        return FALSE;
    // The picture's pixels seen as a plain 8-bit bitmap, without taking them over.
    CBmp view;
    view.SetSize(m_width, m_height, 8, 0);
    view.SetBuffer(m_buffer, FALSE);
    const int sx0 = sheet->CellX(cell);
    const int sy0 = sheet->CellY(cell);
    for (int i = 0; i < static_cast<int>(sheet->m_cellHeight); ++i) {
        for (int j = 0; j < static_cast<int>(sheet->m_cellWidth); ++j) {
            const int tx = x + j;
            const int ty = y + i;
            const int sx = sx0 + j;
            const int sy = sy0 + i;
            if (tx < 0 || ty < 0 || tx >= m_width || ty >= m_height)
                continue;
            if (sx < 0 || sy < 0 || sx >= sheet->GetWidth() || sy >= sheet->GetHeight())
                continue;
            const BYTE v = sheet->GetPixel(sx, sy);
            if (transparent && v == sheet->m_background)
                continue;
            view.SetPixel(tx, ty, v);
        }
    }
    return TRUE;
}

BOOL CDibPic::ConvertCopyToDefaultPalette(CDibPic& out) const
{
    if (m_bpp != 24 && m_bpp != 32)
        return FALSE;
    if (!m_buffer || !out.Create(m_width, m_height, 8, TRUE, 1))
        return FALSE;
    const int step = m_bpp / 8;
    // Map pictures hold few colours many times over: remember the last answers.
    constexpr uint32_t kEmpty = 0xFFFFFFFF;
    std::vector<uint32_t> keys(1 << 16, kEmpty);
    std::vector<BYTE> values(1 << 16, 0);
    for (int y = 0; y < m_height; ++y) {
        const BYTE* src = m_buffer + static_cast<int64_t>(m_height - 1 - y) * m_stride;
        BYTE* dst = out.m_buffer + static_cast<int64_t>(m_height - 1 - y) * out.m_stride;
        for (int x = 0; x < m_width; ++x, src += step) {
            const uint32_t key = src[0] | (src[1] << 8) | (src[2] << 16);
            const uint32_t slot = (key ^ (key >> 11) ^ (key >> 17)) & 0xFFFF;
            if (keys[slot] != key) {
                keys[slot] = key;
                values[slot] =
                    static_cast<BYTE>(NearestPaletteIndex(src[2], src[1], src[0], Pg2DefaultPalette));
            }
            dst[x] = values[slot];
        }
    }
    out.m_fileName = m_fileName;
    out.m_valid = m_valid;
    return TRUE;
}

BOOL CDibPic::ConvertToDefaultPalette()
{
    CDibPic tmp;
    if (!ConvertCopyToDefaultPalette(tmp))
        return FALSE;
    std::swap(m_buffer, tmp.m_buffer);
    m_bmi = tmp.m_bmi;
    m_stride = tmp.m_stride;
    m_bpp = 8;
    m_imageSize = tmp.m_imageSize;
    m_colorCount = 256;
    return TRUE;
}

CString CDibPic::TileBase(const CString& path, int emptyNumber)
{
    CString name = SplitPath(path, 1);
    name.MakeLower();
    const char* digits = name.Left(3) == "map" ? name.GetString() + 3 : name.GetString();
    char* end = nullptr;
    long n = std::strtol(digits, &end, 10);
    // Map 0 is a map like any other ("0.png", "map0000.shp"): only a name without digits, or
    // with no usable number, takes the spare number.
    if (end == digits || n < 0 || n > 99999)
        n = emptyNumber;
    return FormatString("%sMAP%02ld", SplitPath(path, 0).GetString(), n);
}

namespace {

// The size checks of both tile writers (their texts name SHP tiles in both).
bool TiledSizeOk(int width, int height, int statusId, IPicStatus* status)
{
    if (width > kMaxTiledSide) {
        Report(status, statusId, "Image width > 1920 ... Cannot creathe SHP tiles", &MsgInfoStr,
               FormatString("Image width %d > 1920\nCannot creathe SHP tiles\n", width));
        return false;
    }
    if (height > kMaxTiledSide) {
        Report(status, statusId, "Image height > 1920 ... Cannot creathe SHP tiles", &MsgInfoStr,
               FormatString("Image height %d > 1920\nCannot creathe SHP tiles\n", height));
        return false;
    }
    return true;
}

// Tile files of an earlier picture under the same base (rows 0..3, columns 0..4) would mix
// with the new ones, so they go first; as their names are derived from the picture's name,
// the user sees them and agrees once. False when the user refuses: nothing is written then.
bool DeleteStaleTiles(const CString& base, const char* ext)
{
    std::vector<CString> existing;
    for (int c = 0; c < kStaleTileColumns; ++c) {
        for (int r = 0; r < kStaleTileRows; ++r) {
            CString name = FormatString("%s%d%d.%s", base.GetString(), c, r, ext);
            if (plat::FileExists(name))
                existing.push_back(name);
        }
    }
    if (existing.empty())
        return true;
    CString list;
    for (const CString& name : existing)
        list += "\n   " + SplitPath(name, 3);
    if (!MsgYesNo("These map tiles exist in %s and are deleted before the new tiles are written:%s\n\n"
                  "Delete them ?",
                  SplitPath(base, 0).GetString(), list.GetString()))
        return false;
    // A stale tile that stays would be read with the new ones: nothing is written then.
    for (const CString& name : existing)
        if (!plat::DeleteFile(name) && plat::PathExists(name)) {
            MsgError("Error deleting %s", name.GetString());
            return false;
        }
    return true;
}

} // namespace

// SHP map tile file:
//   0  "1.10"   4 u32 frame count 1   8 u32 frame offset 16   12 u32 palette offset 0
//   16 frame header: last row, last column, 0, 0, x start 0, y start 0, x end, y end
//   40 the coded rows, without the end byte of the last row
BOOL CDibPic::SaveShpTilesOf(const CDibPic& pic, const CString& path) const
{
    const CString base = TileBase(path, 9999);
    if (!DeleteStaleTiles(base, "shp"))
        return FALSE;
    const int columns = (pic.m_width + kTileWidth - 1) / kTileWidth;
    const int rows = (pic.m_height + kTileHeight - 1) / kTileHeight;
    std::vector<BYTE> pixels;
    BOOL allWritten = TRUE;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int tw = std::min(pic.m_width - kTileWidth * c, kTileWidth);
            const int th = std::min(pic.m_height - kTileHeight * r, kTileHeight);
            const CString name = FormatString("%s%d%d.shp", base.GetString(), c, r);
            // Top row first; the transparent index becomes its opaque twin so that no tile
            // pixel is see-through in the game.
            pixels.assign(static_cast<size_t>(tw) * th, 0);
            for (int j = 0; j < th; ++j) {
                const BYTE* src = pic.PixelAddress(kTileWidth * c, kTileHeight * r + j);
                BYTE* dst = pixels.data() + static_cast<size_t>(j) * tw;
                for (int i = 0; i < tw; ++i)
                    dst[i] = src[i] == kPg2TransparentIndex ? kPg2TileOpaqueIndex : src[i];
            }
            const std::vector<uint8_t> coded = EncodeShpRows(pixels.data(), tw, th);
            CByteWriter out;
            out.Bytes("1.10", 4);
            out.U32(1);
            out.U32(16);
            out.U32(0);
            SShpFrameHeader h;
            h.lastRow = static_cast<int16_t>(th - 1);
            h.lastColumn = static_cast<int16_t>(tw - 1);
            h.xStart = 0;
            h.yStart = 0;
            h.xEnd = tw - 1;
            h.yEnd = th - 1;
            WriteShpFrameHeader(out, h);
            out.Bytes(coded.data(), coded.size());
            if (!plat::WriteWholeFile(name, out.Data())) {
                MsgError("Error on creating %s", name.GetString());
                allWritten = FALSE;
            }
        }
    }
    return allWritten;
}

BOOL CDibPic::SaveShpTiles(CString path, int statusId, IPicStatus* status)
{
    if (!m_buffer || !TiledSizeOk(m_width, m_height, statusId, status))
        return FALSE;
    if (m_bpp == 8)
        return SaveShpTilesOf(*this, path);
    // The tiles get the game palette; the picture itself keeps its colours (a converted copy
    // is cut), so saving tiles never degrades what is shown or saved next.
    Report(status, statusId, ".. changing image to 256 colors can take a bit, please wait", nullptr,
           CString());
    CDibPic converted;
    if (!ConvertCopyToDefaultPalette(converted)) {
        Report(status, statusId, " Image resolution could not be adjusted to PG2 palette", &MsgInfoStr,
               " Image resolution could not be adjusted to PG2 palette\n Cannot create SHP tiles\n");
        return FALSE;
    }
    Report(status, statusId, " Image resolution adjusted to PG2 palette ..", &MsgInfoStr,
           " Image resolution adjusted to PG2 palette\n Maybe some colors can be modified\n");
    return SaveShpTilesOf(converted, path);
}

// S16 map tile file: u32 frame count 1, the 40-byte frame record (width, height, 0, 0, width,
// height, data offset 0, width x height x 2, coding 0 = raw, 0), then the pixels top row first.
BOOL CDibPic::SaveS16Tiles(CString path, int statusId, IPicStatus* status)
{
    if (!m_buffer || !TiledSizeOk(m_width, m_height, statusId, status))
        return FALSE;
    if (m_bpp != 8 && m_bpp != 16 && m_bpp != 24 && m_bpp != 32)
        return FALSE;
    const CString base = TileBase(path, 99999);
    if (!DeleteStaleTiles(base, "s16"))
        return FALSE;
    const int columns = (m_width + kTileWidth - 1) / kTileWidth;
    const int rows = (m_height + kTileHeight - 1) / kTileHeight;
    BOOL allWritten = TRUE;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int tw = std::min(m_width - kTileWidth * c, kTileWidth);
            const int th = std::min(m_height - kTileHeight * r, kTileHeight);
            const CString name = FormatString("%s%d%d.s16", base.GetString(), c, r);
            CByteWriter out;
            out.U32(1);
            SS16Frame f;
            f.width = tw;
            f.height = th;
            f.pictureWidth = tw;
            f.pictureHeight = th;
            f.dataOffset = 0;
            f.dataSize = tw * th * 2;
            f.coding = 0;
            WriteS16Frame(out, f);
            for (int j = 0; j < th; ++j) {
                for (int i = 0; i < tw; ++i) {
                    const int x = kTileWidth * c + i;
                    const int y = kTileHeight * r + j;
                    COLORREF col = plat::DibPixelColor(&m_bmi.bmiHeader, m_buffer, x, m_height - 1 - y);
                    out.U16(RgbToRgb16(GetRValue(col), GetGValue(col), GetBValue(col)));
                }
            }
            if (!plat::WriteWholeFile(name, out.Data())) {
                CString text = "Error on creating " + name;
                if (status)
                    status->SetStatusText(statusId, text);
                else
                    MsgErrorStr(text);
                allWritten = FALSE;
            }
        }
    }
    if (!status && allWritten)
        MsgNotice("Done !\nLoaded file has been splitted to S16 Tiles");
    return allWritten;
}
