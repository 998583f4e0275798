#include "JpegLoader.h"

#include "platform/base/Dib.h"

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

// Kept apart from JpegReadDib so that nothing with a destructor lives between setjmp and a
// longjmp out of libjpeg.
JpegRead Decode(jpeg_decompress_struct& cinfo, ErrorJump& err, FILE* fp, const PngDibAlloc* alloc, bool* made)
{
    if (setjmp(err.jump))
        return JpegRead::Failed;
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, fp);
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK)
        return JpegRead::NotHandled;
    if (cinfo.image_width < 1 || cinfo.image_height < 1 ||
        static_cast<int64_t>(cinfo.image_width) * cinfo.image_height > kMaxPicturePixels)
        return JpegRead::Failed;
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
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnError;
    err.mgr.output_message = Quiet;
    bool made = false;
    JpegRead r = Decode(cinfo, err, fp, &alloc, &made);
    jpeg_destroy_decompress(&cinfo);
    if (r == JpegRead::NotHandled && made)
        r = JpegRead::Failed;
    return r;
}
