#pragma once
// Reading JPEG files with libjpeg straight into the rows of a bottom-up DIB, for the map
// pictures (a 5,400 x 5,500 picture is 89 MB of rows: no second copy of them, nor of the file).
#include "graphics/PngLoader.h"
#include "platform/base/WinTypes.h"

#include <cstdio>

// Whether the first bytes (at least 3) are a JPEG file's start of image and first marker.
bool IsJpegSignature(const unsigned char* bytes3);

// What JpegReadDib did with a stream.
enum class JpegRead {
    Done,     // the rows hold the picture
    Failed,   // not a readable JPEG, or alloc refused; a picture alloc made must be freed
    NotHandled // a JPEG whose colours need the platform image (four-channel CMYK / YCCK); nothing allocated
};

// Decodes a JPEG stream (at its start) into the 24-bit rows alloc gives, as blue, green, red
// bytes in the decoder's own pass: the values the platform image decodes, in the DIB's order.
// Grey pictures become grey RGB. A header asking for more than kMaxPicturePixels, or a file of
// several scans whose coefficients and rows together pass kMaxJpegDecodeBytes, fails before
// anything is allocated; so does, as soon as it is seen, a scan past kMaxJpegScans. A file cut short keeps what the decoder made of it (the rest grey),
// as the platform image does.
JpegRead JpegReadDib(FILE* fp, const PngDibAlloc& alloc);
