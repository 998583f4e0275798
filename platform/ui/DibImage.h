#pragma once
// A DIB's rectangle as a wxImage, in one pass from the DIB's own rows: a column map made once,
// one source row per destination row, the palette looked up per pixel for 8-bit pictures.
#include "platform/base/Dib.h"

#include <wx/image.h>

#include <cstdint>

namespace plat {

// The source rectangle (rows counted from the bottom of a bottom-up DIB, as StretchDibToBgr
// counts them) stretched to the nearest pixel into a w x h image. Pixels whose source lies
// outside the DIB are black; holes (if given) tells whether there were any. An empty image for
// an unknown pixel format or empty rectangles.
wxImage StretchDibToImage(int w, int h, int xSrc, int ySrc, int wSrc, int hSrc, const void* bits,
                          const BITMAPINFOHEADER* info, bool* holes = nullptr);
// The part of that fullW x fullH image that lies in part (within it), with the same pixels as
// the whole image has there: pictures too large to convert at once go to the screen in pieces.
wxImage StretchDibPartToImage(int fullW, int fullH, const wxRect& part, int xSrc, int ySrc, int wSrc, int hSrc,
                              const void* bits, const BITMAPINFOHEADER* info, bool* holes = nullptr);
// The same part's pixels as 32-bit words 0xFFRRGGBB (native byte order: a cairo RGB24 image's
// rows), rows stride bytes apart. FALSE, with nothing written, where the image would be empty.
bool StretchDibPartToXrgb(uint32_t* out, int stride, int fullW, int fullH, const wxRect& part, int xSrc, int ySrc,
                          int wSrc, int hSrc, const void* bits, const BITMAPINFOHEADER* info);

// Encodes an image (PNG, JPEG, BMP, GIF) in memory and writes it through the atomic writer: the
// file is replaced only once every byte is there, and a failure leaves it as it was. False on
// any failure, the encoder's included.
[[nodiscard]] bool SaveImageFile(const wxImage& img, const char* path, wxBitmapType type);
// The kind SaveImageFile writes for a file's extension (.png, .jpg or .jpeg, .bmp, .gif, in any
// case); wxBITMAP_TYPE_INVALID for a name with any other extension or none.
wxBitmapType ImageTypeOfName(const char* path);

} // namespace plat
