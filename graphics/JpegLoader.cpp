#include "JpegLoader.h"

#include "platform/base/Dib.h"
#include "platform/image/JpegCost.h"

#include <csetjmp>
#include <cstring>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

struct ErrorJump {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorJump*>(cinfo->err)->jump, 1);
}

// Warnings (a file cut short, stray bytes) are not written anywhere: the picture still loads.
void Quiet(j_common_ptr) {}

// Called by the decoder as it goes, scan after scan: a file with more scans than any encoder
// writes would keep it at work pass after pass over the whole picture.
void LimitScans(j_common_ptr c)
{
    if (c->is_decompressor && reinterpret_cast<j_decompress_ptr>(c)->input_scan_number > kMaxJpegScans)
        c->err->error_exit(c);
}

// The coefficient buffer the decoder keeps for a file of more than one scan, known from the
// frame header before it is allocated.
int64_t CoefficientBytes(const jpeg_decompress_struct& cinfo)
{
    if (!jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&cinfo)))
        return 0;
    int h[4] = {1, 1, 1, 1}, v[4] = {1, 1, 1, 1};
    const int n = cinfo.num_components < 4 ? cinfo.num_components : 4;
    for (int i = 0; i < n; ++i) {
        h[i] = cinfo.comp_info[i].h_samp_factor;
        v[i] = cinfo.comp_info[i].v_samp_factor;
    }
    return JpegCoefficientBytes(cinfo.image_width, cinfo.image_height, n, h, v);
}

// Kept apart from JpegReadDib so that nothing with a destructor lives between setjmp and a
// longjmp out of libjpeg.
JpegRead Decode(jpeg_decompress_struct& cinfo, ErrorJump& err, jpeg_progress_mgr& progress, FILE* fp,
                const PngDibAlloc* alloc, bool* made)
{
    if (setjmp(err.jump))
        return JpegRead::Failed;
    jpeg_create_decompress(&cinfo);
    progress.progress_monitor = LimitScans;
    cinfo.progress = &progress;
    jpeg_stdio_src(&cinfo, fp);
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width < 1 || cinfo.image_height < 1 ||
        static_cast<int64_t>(cinfo.image_width) * cinfo.image_height > kMaxPicturePixels ||
        CoefficientBytes(cinfo) + Dib24Bytes(cinfo.image_width, cinfo.image_height) > kMaxJpegDecodeBytes)
        return JpegRead::Failed;
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK)
        return JpegRead::NotHandled;
    // The blue, green, red order the DIB keeps, made by the decoder's colour pass itself.
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3)
        return JpegRead::Failed;
    const int w = static_cast<int>(cinfo.output_width);
    const int h = static_cast<int>(cinfo.output_height);
    ptrdiff_t pitch = 0;
    *made = true;
    BYTE* top = (*alloc)(w, h, 24, &pitch);
    if (!top)
        return JpegRead::Failed;
    const size_t used = static_cast<size_t>(w) * 3;
    const size_t span = static_cast<size_t>(pitch < 0 ? -pitch : pitch);
    while (cinfo.output_scanline < cinfo.output_height) {
        BYTE* row = top + static_cast<ptrdiff_t>(cinfo.output_scanline) * pitch;
        if (span > used)
            std::memset(row + used, 0, span - used);
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return JpegRead::Done;
}

} // namespace

bool IsJpegSignature(const unsigned char* b)
{
    return b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

JpegRead JpegReadDib(FILE* fp, const PngDibAlloc& alloc)
{
    if (!fp)
        return JpegRead::Failed;
    jpeg_decompress_struct cinfo;
    ErrorJump err;
    jpeg_progress_mgr progress{};
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnError;
    err.mgr.output_message = Quiet;
    bool made = false;
    JpegRead r = Decode(cinfo, err, progress, fp, &alloc, &made);
    jpeg_destroy_decompress(&cinfo);
    if (r == JpegRead::NotHandled && made)
        r = JpegRead::Failed;
    return r;
}
