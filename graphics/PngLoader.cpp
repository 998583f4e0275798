/*
 * Decodes PNG streams with libpng, either into a malloc block of top-down rows or straight into
 * rows that a caller's alloc provides. Both decoders go through the same stages: signature,
 * header, size check, choice of conversions, png_read_update_info, then the rows. Each keeps its
 * allocations in an SPngReadState; a libpng error, or png_error raised by a check here, jumps back
 * to the decoder's setjmp, which releases them and returns FALSE. RenderImage supplies an alloc
 * that builds a header-and-rows DIB block, and turns failures into warning boxes.
 */
#include "PngLoader.h"

#include "platform/base/Dib.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Whatever libpng allocates for us lives here, so the error jump can release it.
struct SPngReadState {
    FILE* fp = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    BYTE* buffer = nullptr;
    // Table of row addresses, pointing into buffer in PngReadImage and into the caller's block in
    // PngReadDib.
    png_bytep* rows = nullptr;
    char message[128] = {};
};

// A picture bigger than this is refused rather than allocated.
constexpr size_t kMaxPngBytes = size_t(1) << 30;

// libpng requires that an error handler does not return, hence the jump. It lands in the setjmp of
// whichever decoder is running, so no object with a destructor may be created between that setjmp
// and a call that can fail.
void PngErrorHandler(png_structp png, png_const_charp message)
{
    auto* st = static_cast<SPngReadState*>(png_get_error_ptr(png));
    if (st)
        std::snprintf(st->message, sizeof st->message, "%s", message ? message : "");
    png_longjmp(png, 1);
}

void PngWarningHandler(png_structp, png_const_charp)
{
}

// libpng looks at no return value here, so a short read, as at the end of a truncated file, must
// be raised as an error.
void PngReadData(png_structp png, png_bytep data, png_size_t length)
{
    auto* st = static_cast<SPngReadState*>(png_get_io_ptr(png));
    if (!st || std::fread(data, 1, length, st->fp) != length)
        png_error(png, "Read Error");
}

// Works at any stage of a decode, since unset members are null and free accepts null. In
// PngReadDib the pixel block is not in the state, so it stays with the caller.
void ReleaseState(SPngReadState* st)
{
    if (st->png)
        png_destroy_read_struct(&st->png, st->info ? &st->info : nullptr, nullptr);
    std::free(st->rows);
    std::free(st->buffer);
    st->rows = nullptr;
    st->buffer = nullptr;
}

// caption may be null: RenderImage passes fileName, which is unset when the caller gave only a
// stream.
void Warn(const char* text, const char* caption)
{
    plat::UiHost().MessageBox(text, caption ? caption : "", MB_OK | MB_ICONWARNING);
}

} // namespace

BOOL PngReadImage(FILE* fp, BYTE** pixels, int* width, int* height, int* channels)
{
    *pixels = nullptr;
    png_byte sig[8];
    if (!fp || std::fread(sig, 1, 8, fp) != 8 || png_sig_cmp(sig, 0, 8) != 0)
        return FALSE;

    // On the heap: the error jump comes back into this frame, where locals changed after
    // setjmp would be indeterminate.
    std::unique_ptr<SPngReadState> holder(new SPngReadState);
    SPngReadState& st = *holder;
    st.fp = fp;
    st.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st, PngErrorHandler, PngWarningHandler);
    if (!st.png)
        return FALSE;
    st.info = png_create_info_struct(st.png);
    if (!st.info) {
        ReleaseState(&st);
        return FALSE;
    }
    if (setjmp(png_jmpbuf(st.png))) {
        ReleaseState(&st);
        *pixels = nullptr;
        return FALSE;
    }
    png_set_read_fn(st.png, &st, PngReadData);
    // The signature check above has already consumed these eight bytes; untold, libpng would look
    // for the signature in the bytes that follow.
    png_set_sig_bytes(st.png, 8);
    png_read_info(st.png, st.info);

    png_uint_32 w = 0, h = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(st.png, st.info, &w, &h, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    // The header's size is judged before anything is allocated for its pixels.
    if (w == 0 || h == 0 || static_cast<int64_t>(w) * h > kMaxPicturePixels)
        png_error(st.png, "PNG picture too large");

    if (bitDepth == 16)
        png_set_strip_16(st.png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(st.png);
    if (bitDepth < 8)
        png_set_expand(st.png);
    if (png_get_valid(st.png, st.info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(st.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(st.png);
    png_color_16p background = nullptr;
    if (png_get_bKGD(st.png, st.info, &background))
        png_set_background(st.png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    double gamma = 0;
    if (png_get_gAMA(st.png, st.info, &gamma))
        png_set_gamma(st.png, 2.2, gamma);

    // Must follow the last png_set call: from here on the row size and channel count describe the
    // converted rows, not the file's. A palette picture thus reports 3 or 4 channels instead of 1.
    png_read_update_info(st.png, st.info);
    png_get_IHDR(st.png, st.info, &w, &h, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    const size_t rowBytes = png_get_rowbytes(st.png, st.info);
    const int ch = png_get_channels(st.png, st.info);
    if ((ch != 3 && ch != 4) || w == 0 || h == 0 || rowBytes < static_cast<size_t>(w) * ch)
        png_error(st.png, "Unsupported PNG layout");
    // Dividing keeps the test free of overflow: with h = 1000, a row may have at most 1,073,741
    // bytes.
    if (rowBytes > kMaxPngBytes / h)
        png_error(st.png, "Visual PNG: out of memory");
    st.buffer = static_cast<BYTE*>(std::malloc(rowBytes * h));
    st.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
    if (!st.buffer || !st.rows)
        png_error(st.png, "Visual PNG: out of memory");
    for (png_uint_32 i = 0; i < h; ++i)
        st.rows[i] = st.buffer + i * rowBytes;
    png_read_image(st.png, st.rows);
    png_read_end(st.png, nullptr);

    // Rows are handed over packed (width x channels), as the DIB conversion reads them.
    const size_t packed = static_cast<size_t>(w) * ch;
    // Moves wider rows together, front to back. Row 0 is already in place, and each target ends no
    // later than its source row, so no row still to be moved is overwritten; memmove is needed
    // because the two can overlap.
    if (packed != rowBytes) {
        for (png_uint_32 i = 1; i < h; ++i)
            std::memmove(st.buffer + i * packed, st.rows[i], packed);
    }
    *pixels = st.buffer;
    // The caller owns the block now; clearing the member keeps ReleaseState from freeing it.
    st.buffer = nullptr;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    *channels = ch;
    ReleaseState(&st);
    return TRUE;
}

bool IsPngSignature(const unsigned char* bytes8)
{
    return png_sig_cmp(const_cast<png_bytep>(bytes8), 0, 8) == 0;
}

// Goes through the stages of PngReadImage, but asks alloc for the rows once the converted layout
// is known. A failure before that leaves the caller's storage untouched; a later one returns FALSE
// with the block possibly part written, and releasing it is up to the caller.
BOOL PngReadDib(FILE* fp, bool fileColours, const PngDibAlloc& alloc)
{
    png_byte sig[8];
    if (!fp || std::fread(sig, 1, 8, fp) != 8 || png_sig_cmp(sig, 0, 8) != 0)
        return FALSE;
    std::unique_ptr<SPngReadState> holder(new SPngReadState);
    SPngReadState& st = *holder;
    st.fp = fp;
    st.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st, PngErrorHandler, PngWarningHandler);
    if (!st.png)
        return FALSE;
    st.info = png_create_info_struct(st.png);
    if (!st.info) {
        ReleaseState(&st);
        return FALSE;
    }
    if (setjmp(png_jmpbuf(st.png))) {
        ReleaseState(&st);
        return FALSE;
    }
    png_set_read_fn(st.png, &st, PngReadData);
    png_set_sig_bytes(st.png, 8);
    png_read_info(st.png, st.info);

    png_uint_32 w = 0, h = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(st.png, st.info, &w, &h, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    // The header's size is judged before anything is allocated for its pixels.
    if (w == 0 || h == 0 || static_cast<int64_t>(w) * h > kMaxPicturePixels)
        png_error(st.png, "PNG picture too large");
    if (bitDepth == 16)
        png_set_strip_16(st.png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(st.png);
    if (bitDepth < 8)
        png_set_expand(st.png);
    const bool hasTrns = png_get_valid(st.png, st.info, PNG_INFO_tRNS) != 0;
    if (hasTrns)
        png_set_tRNS_to_alpha(st.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(st.png);
    if (fileColours) {
        png_color_16p background = nullptr;
        if (png_get_bKGD(st.png, st.info, &background))
            png_set_background(st.png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
        double gamma = 0;
        if (png_get_gAMA(st.png, st.info, &gamma))
            png_set_gamma(st.png, 2.2, gamma);
        png_set_strip_alpha(st.png);
    }
    png_set_bgr(st.png);
    // png_read_image fills interlaced pictures in several passes over the same rows, so this has
    // to be set before the update below.
    png_set_interlace_handling(st.png);
    png_read_update_info(st.png, st.info);
    png_get_IHDR(st.png, st.info, &w, &h, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    const size_t rowBytes = png_get_rowbytes(st.png, st.info);
    const int ch = png_get_channels(st.png, st.info);
    if ((ch != 3 && ch != 4) || w == 0 || h == 0 || rowBytes != static_cast<size_t>(w) * ch)
        png_error(st.png, "Unsupported PNG layout");
    if (rowBytes > kMaxPngBytes / h || w > 0x7FFFFFFF || h > 0x7FFFFFFF)
        png_error(st.png, "Visual PNG: out of memory");
    ptrdiff_t pitch = 0;
    BYTE* top = alloc(static_cast<int>(w), static_cast<int>(h), 8 * ch, &pitch);
    // The sign of pitch only gives the direction; its size must cover a row. A pitch left at 0
    // fails here.
    const size_t span = static_cast<size_t>(pitch < 0 ? -pitch : pitch);
    if (!top || span < rowBytes)
        png_error(st.png, "Visual PNG: out of memory");
    st.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
    if (!st.rows)
        png_error(st.png, "Visual PNG: out of memory");
    for (png_uint_32 i = 0; i < h; ++i) {
        // With 24-bit rows and a pitch of -12, row 2 starts 24 bytes before top. The padding still
        // lies after the row's pixels: 3 pixels fill 9 bytes and the last 3 are zeroed.
        st.rows[i] = top + static_cast<ptrdiff_t>(i) * pitch;
        if (span > rowBytes)
            std::memset(st.rows[i] + rowBytes, 0, span - rowBytes);
    }
    png_read_image(st.png, st.rows);
    png_read_end(st.png, nullptr);
    ReleaseState(&st);
    return TRUE;
}

BOOL PngLoadImageFile(const char* path, BYTE** pixels, int* width, int* height, int* channels)
{
    *pixels = nullptr;
    FILE* fp = path ? plat::FOpen(path, "rb") : nullptr;
    if (!fp)
        return FALSE;
    BOOL ok = PngReadImage(fp, pixels, width, height, channels);
    std::fclose(fp);
    return ok;
}

BOOL RenderImage(SPngRender* rec)
{
    if (!rec || (!rec->fp && !rec->fileName)) {
        Warn("Bad parameters loading the PNG image", "LoadImagePNG");
        return FALSE;
    }
    bool noMemory = false;
    bool made = false;
    // The DIB block is made once the size is known and libpng writes its rows in place. A
    // file that cannot be read leaves the earlier block as it was.
    const PngDibAlloc alloc = [&](int w, int h, int, ptrdiff_t* pitch) -> BYTE* {
        // The bits-per-pixel argument is ignored because fileColours is true below, which makes it
        // 24. Rows are padded to a multiple of 4 bytes as DIBs require: width 5 needs 15 bytes and
        // gets 16.
        const size_t rowLen = ((static_cast<size_t>(w) * 3 + 3) / 4) * 4;
        // Freeing before allocating means the two pictures are not in memory together, but a
        // failure from here on cannot bring the earlier one back.
        std::free(rec->dib);
        made = true;
        rec->dib = static_cast<BITMAPINFOHEADER*>(std::malloc(rowLen * h + sizeof(BITMAPINFOHEADER)));
        if (!rec->dib) {
            noMemory = true;
            return nullptr;
        }
        *rec->dib = BITMAPINFOHEADER{};
        rec->dib->biSize = sizeof(BITMAPINFOHEADER);
        rec->dib->biWidth = w;
        rec->dib->biHeight = h;
        rec->dib->biPlanes = 1;
        rec->dib->biBitCount = 24;
        rec->dib->biCompression = BI_RGB;
        rec->pixels = reinterpret_cast<BYTE*>(rec->dib) + sizeof(BITMAPINFOHEADER);
        rec->width = w;
        rec->height = h;
        *pitch = -static_cast<ptrdiff_t>(rowLen);
        return rec->pixels + static_cast<size_t>(h - 1) * rowLen; // bottom-up: the top row is last
    };
    BOOL ok = FALSE;
    // A stream wins over fileName and stays open; only the file opened here is closed.
    if (rec->fp) {
        ok = PngReadDib(rec->fp, true, alloc);
    } else if (FILE* fp = plat::FOpen(rec->fileName, "rb")) {
        ok = PngReadDib(fp, true, alloc);
        std::fclose(fp);
    }
    if (!ok) {
        if (made) { // damage found after the block was made: nothing half-read is kept
            std::free(rec->dib);
            rec->dib = nullptr;
            rec->pixels = nullptr;
        }
        if (noMemory)
            Warn("Error in displaying the PNG image", "RenderImage()");
        else
            Warn("Error in loading the PNG image", rec->fileName);
        return FALSE;
    }
    return TRUE;
}
