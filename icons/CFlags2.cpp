/*
 * Loads two sets of country flags into fixed buffers and draws single flags from them. LoadFlagSet
 * picks a loader by extension: SHP data is decoded through the base class into one 8-bit frame per
 * flag, while PNG and BMP pictures become one wide strip. Either way the pixels are stored
 * bottom-up, and the set records its source kind, size, depth and flag count. DrawFlag and
 * GetFlagPixel find their pixels from these fields, so fields and pixels must change together. A
 * rejected file leaves the set's pixels and count as they were.
 */
#include "CFlags2.h"

#include "core/CSet.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "graphics/Pg2Palette.h"
#include "graphics/PngLoader.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/Dib.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// A flag count is stored in one byte and SHP sets have 254 frames: no set holds more.
constexpr int kMaxFlags = kFlagFramesPerSet;

BOOL PathUsable(const CString& path)
{
    return !path.IsEmpty() && plat::FileExists(path);
}

} // namespace

// Both buffers of a set get their full size here and keep it, so the loaders write in place. The
// count stays 0 until a load succeeds, which is what keeps the blank buffers from being drawn.
CFlags2::CFlags2()
{
    SetBufferLimit(kFlagWidth, kFlagHeight);
    for (SFlagSet& s : m_sets) {
        s.frames.assign(static_cast<size_t>(kFlagFramesPerSet) * kFlagFrameBytes, kPg2TransparentIndex);
        s.strip.assign(kFlagStripBytes, 0);
    }
}

CString CFlags2::PickFlagSetFile()
{
    plat::FilePickRequest req;
    // Folder, first filter and default extension go together: strip pictures lead when an
    // equipment file is loaded, SHP sets otherwise.
    if (theSettings.RunFlags & kRunEFileLoaded) {
        req.path = theSettings.EFileFolder + "HALVDAT/flag_med.*";
        req.filter = "png/bmp flagset|*.png;*.bmp|SHP flagset|*.shp|";
        req.defExt = "png";
    } else {
        req.path = theSettings.GameFolder + "FlagsDossier/*.shp";
        req.filter = "SHP flagset|*.shp|png/bmp flagset|*.png;*.bmp|";
        req.defExt = "shp";
    }
    req.title = "Select Flagset file";
    req.open = true;
    return plat::UiHost().PickFile(req);
}

// The set number is not checked here; each of the three loaders does that before touching m_sets.
BOOL CFlags2::LoadFlagSet(CString path, int set)
{
    if (path.IsEmpty())
        path = PickFlagSetFile();
    if (!PathUsable(path))
        return FALSE;
    const CString ext = GetExtLower(path);
    if (ext == ".shp")
        return LoadShpFlags(path, set);
    if (ext == ".png")
        return LoadPngStrip(path, set);
    if (ext == ".bmp")
        return LoadBmpStrip(path, set);
    return FALSE;
}

// Called last in a successful load, so DrawFlag turns to set 1 only when its pixels and sizes are
// in place. A later failed load does not clear the mark, and the earlier second set stays in use.
void CFlags2::MarkLoaded(int set)
{
    if (set == 1)
        m_secondSet = TRUE;
}

BOOL CFlags2::LoadShpFlags(CString path, int set)
{
    if (!SetIndexOk(set) || !PathUsable(path))
        return FALSE;
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes))
        return FALSE;
    if (!LoadShpFlagData(bytes.data(), bytes.size(), path, set))
        return FALSE;
    if (set == 1)
        m_secondFileName = path;
    else
        m_fileName = path;
    return TRUE;
}

BOOL CFlags2::LoadShpFlagData(const uint8_t* data, size_t size, const CString& name, int set)
{
    if (!SetIndexOk(set))
        return FALSE;
    // Each exit after this point goes through CloseFile, because the bytes belong to the caller
    // and may be gone once this method returns.
    AttachData(data, size, name);
    if (!ReadFrameTable(0)) {
        CloseFile();
        return FALSE;
    }
    // The flag sprites of the game hold 26 flags, or 31 in the later ones of more than 103
    // frames; a shorter file gives what it has.
    const int wanted = m_frameCount > 103 ? 31 : 26;
    const int count = std::min(wanted, m_frameCount);
    SFlagSet& s = m_sets[set];
    for (int i = 0; i < count; ++i) {
        // Flag 2, for example, starts at byte 2 * 338 = 676.
        BYTE* frame = s.frames.data() + static_cast<size_t>(i) * kFlagFrameBytes;
        // Without this wipe, a frame skipped below would still show the flag of the set loaded
        // before.
        std::memset(frame, kPg2TransparentIndex, kFlagFrameBytes);
        // A frame whose header lies outside the file stays see-through; the later flags keep
        // their numbers.
        if (!ReadFrameHeader(i))
            continue;
        SetBuffer(frame, FALSE);
        DecodeFrame();
    }
    // The decoder wrote straight into the set's memory; taking the buffer away keeps later
    // decoding from overwriting the last flag.
    SetBuffer(nullptr, FALSE);
    CloseFile();
    s.sourceKind = 1;
    s.width = kFlagWidth;
    s.height = kFlagHeight;
    s.bpp = 8;
    s.count = count;
    SetFormat(kFlagWidth, kFlagHeight, 8, 0);
    MarkLoaded(set);
    return TRUE;
}

BOOL CFlags2::StoreStrip(const BYTE* rgb, int width, int height, int channels, int set)
{
    if (!rgb || width < 1 || height < 1 || (channels != 3 && channels != 4))
        return FALSE;
    // Only whole flags that fit the strip buffer are kept.
    int flags = std::min(width / kFlagWidth, kMaxFlags);
    // At height 14, 97 flags need rows of 6112 bytes, 85568 in all, which is over 85352; 96 flags
    // need 6048 * 14 = 84672 and fit. The product is taken in 64 bits so that a tall picture
    // cannot wrap it.
    while (flags > 0 && static_cast<uint64_t>(DibRowBytes(flags * kFlagWidth, 24)) * height > kFlagStripBytes)
        --flags;
    // Happens for a picture narrower than 21 pixels, or so tall that even one flag exceeds the
    // buffer.
    if (flags == 0)
        return FALSE;
    SFlagSet& s = m_sets[set];
    const int keptWidth = flags * kFlagWidth;
    const size_t stride = DibRowBytes(keptWidth, 24);
    std::fill(s.strip.begin(), s.strip.end(), BYTE(0));
    for (int y = 0; y < height; ++y) {
        // Source rows advance by the full picture width, so the columns cut off on the right are
        // skipped.
        const BYTE* src = rgb + static_cast<size_t>(y) * width * channels;
        BYTE* dst = s.strip.data() + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < keptWidth; ++x, src += channels, dst += 3) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    s.sourceKind = 0;
    s.width = keptWidth;
    s.height = height;
    s.bpp = 24;
    s.count = flags;
    SetFormat(keptWidth, height, 24, 0);
    // The base's width becomes that of one flag, while s.width keeps the whole strip, from which
    // the row length is worked out.
    m_width = kFlagWidth;
    MarkLoaded(set);
    return TRUE;
}

BOOL CFlags2::LoadPngStrip(CString path, int set)
{
    if (!SetIndexOk(set) || !PathUsable(path))
        return FALSE;
    BYTE* pixels = nullptr;
    int w = 0, h = 0, ch = 0;
    if (!PngLoadImageFile(path, &pixels, &w, &h, &ch))
        return FALSE;
    BOOL ok = StoreStrip(pixels, w, h, ch, set);
    // StoreStrip has copied what it keeps, so the pixels are released whether it succeeded or not.
    std::free(pixels);
    return ok;
}

BOOL CFlags2::LoadBmpStrip(CString path, int set)
{
    if (!SetIndexOk(set) || !PathUsable(path))
        return FALSE;
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes))
        return FALSE;
    // An uncompressed Windows bitmap of 8, 24 or 32 bits: file header, info header, palette,
    // rows padded to 4 bytes, bottom-up unless the height is negative.
    CByteReader in(bytes, path);
    if (in.U16() != 0x4D42)
        return FALSE;
    in.Skip(8);
    const uint32_t pixelOffset = in.U32();
    const uint32_t headerSize = in.U32();
    const int32_t width = in.I32();
    const int32_t rawHeight = in.I32();
    in.U16();
    const int bits = in.U16();
    const uint32_t compression = in.U32();
    // One ok() test after the last field covers a header cut short anywhere. The height limits
    // also make the negation below free of overflow.
    if (!in.ok() || headerSize < 40 || compression != BI_RGB || width < 1 || width > 65535 ||
        rawHeight == 0 || rawHeight < -65535 || rawHeight > 65535 || (bits != 8 && bits != 24 && bits != 32))
        return FALSE;
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    const uint64_t stride = DibRowBytes(width, bits);
    // The offset is compared first, since the subtraction would wrap if it lay past the end.
    if (pixelOffset > bytes.size() || stride * height > bytes.size() - pixelOffset)
        return FALSE;
    const BYTE* rows = bytes.data() + pixelOffset;
    // Gives row y counted from the top for both row orders, so the copying loops need not know
    // which one the file uses.
    auto rowAt = [&](int y) {
        return rows + stride * static_cast<uint64_t>(rawHeight < 0 ? y : height - 1 - y);
    };
    if (bits == 8) {
        // Indexes stay indexes: the strip is drawn with the game palette.
        int flags = std::min(width / kFlagWidth, kMaxFlags);
        // With one byte a pixel, 254 flags of height 14 take 5336 * 14 = 74704 bytes, so there the
        // flag limit decides, not the buffer.
        while (flags > 0 &&
               static_cast<uint64_t>(DibRowBytes(flags * kFlagWidth, 8)) * height > kFlagStripBytes)
            --flags;
        if (flags == 0)
            return FALSE;
        SFlagSet& s = m_sets[set];
        const int keptWidth = flags * kFlagWidth;
        const size_t keptStride = DibRowBytes(keptWidth, 8);
        std::fill(s.strip.begin(), s.strip.end(), BYTE(0));
        for (int y = 0; y < height; ++y)
            std::memcpy(s.strip.data() + static_cast<size_t>(height - 1 - y) * keptStride, rowAt(y),
                        keptWidth);
        s.sourceKind = 0;
        s.width = keptWidth;
        s.height = height;
        s.bpp = 8;
        s.count = flags;
        SetFormat(keptWidth, height, 8, 0);
        m_width = kFlagWidth;
        MarkLoaded(set);
        return TRUE;
    }
    const int bpp = bits / 8;
    // Rows are repacked without padding and red first, as StoreStrip expects; the fourth byte of
    // 32-bit pixels is dropped.
    std::vector<BYTE> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const BYTE* src = rowAt(y);
        BYTE* dst = rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x, src += bpp, dst += 3) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    return StoreStrip(rgb.data(), width, height, 3, set);
}

void CFlags2::DrawFlag(CDC* dc, int flag, int x, int y, int set) const
{
    if (!dc)
        return;
    if (!m_secondSet || !SetIndexOk(set))
        set = 0;
    const SFlagSet& s = m_sets[set];
    if (flag < 0 || flag >= s.count) {
        dc->TextOut(x, y, "NF");
        return;
    }
    BITMAPINFO256 info{};
    info.bmiHeader.biBitCount = static_cast<uint16_t>(s.bpp);
    info.bmiHeader.biHeight = s.height;
    if (s.bpp == 8) {
        for (int i = 0; i < 256; ++i) {
            info.bmiColors[i].rgbRed = Pg2DefaultPalette[3 * i];
            info.bmiColors[i].rgbGreen = Pg2DefaultPalette[3 * i + 1];
            info.bmiColors[i].rgbBlue = Pg2DefaultPalette[3 * i + 2];
        }
        info.bmiHeader.biClrUsed = 256;
    }
    if (s.sourceKind == 1) {
        info.bmiHeader.biWidth = kFlagWidth;
        const BYTE* bits = s.frames.data() + static_cast<size_t>(flag) * kFlagFrameBytes;
        dc->StretchDIBits(x, y, kFlagWidth, s.height, 0, 0, kFlagWidth, s.height, bits, &info.bmiHeader,
                          DIB_RGB_COLORS, SRCCOPY);
    } else {
        // The width must be the whole strip's, because the row length follows from it; the flag is
        // picked by the source x, 63 for flag 3.
        info.bmiHeader.biWidth = s.width;
        dc->StretchDIBits(x, y, kFlagWidth, s.height, flag * kFlagWidth, 0, kFlagWidth, s.height,
                          s.strip.data(), &info.bmiHeader, DIB_RGB_COLORS, SRCCOPY);
    }
}

// Unlike DrawFlag, this does not fall back to set 0: an unloaded set 1 has no flags and gives
// CLR_INVALID.
COLORREF CFlags2::GetFlagPixel(int set, int flag, int x, int y) const
{
    if (!SetIndexOk(set))
        return CLR_INVALID;
    const SFlagSet& s = m_sets[set];
    if (flag < 0 || flag >= s.count || x < 0 || x >= kFlagWidth || y < 0 || y >= s.height)
        return CLR_INVALID;
    const int memRow = s.height - 1 - y;
    if (s.sourceKind == 1) {
        // Flag 2, pixel (5, 0) of a 14-row frame: memory row 13, so byte 676 + 13 * 24 + 5 = 993.
        const BYTE v = s.frames[static_cast<size_t>(flag) * kFlagFrameBytes +
                                static_cast<size_t>(memRow) * DibRowBytes(kFlagWidth, 8) + x];
        return RgbToColorref(Pg2DefaultPalette + 3 * v);
    }
    const size_t stride = DibRowBytes(s.width, s.bpp);
    const int col = flag * kFlagWidth + x;
    if (s.bpp == 8)
        return RgbToColorref(Pg2DefaultPalette + 3 * s.strip[static_cast<size_t>(memRow) * stride + col]);
    const BYTE* p = s.strip.data() + static_cast<size_t>(memRow) * stride + static_cast<size_t>(col) * 3;
    return RGB(p[2], p[1], p[0]);
}
