#pragma once
// What decoding a JPEG costs besides its rows, known before a pixel is decoded. A JPEG of more
// than one scan (every progressive file) is decoded pass after pass over the whole picture, and
// the decoder keeps the coefficients of the whole picture meanwhile: a small file can ask for
// thousands of passes, or for coefficients twice the size of the rows. Both readers of JPEG
// files (the map pictures' own, and the platform image's) refuse such a file by these limits.
#include "platform/base/Dib.h"

#include <cstddef>
#include <cstdint>

// Real encoders write about ten scans; a file with more than this many is refused.
constexpr int kMaxJpegScans = 100;
// The most one JPEG's decoding may hold: its rows and, for a file of more than one scan, the
// coefficient buffer; twice the rows of a 24-bit picture at the pixel cap, so that a progressive
// picture of the largest map size (about 5,500 x 5,500, even at full colour resolution) reads.
constexpr int64_t kMaxJpegDecodeBytes = kMaxPicturePixels * 3 * 2;

// The bytes the decoder's coefficient buffer takes for a picture of width x height whose n
// components (1..4) have the sampling factors h[i], v[i] (1..4): per component the 8 x 8 blocks
// that cover it, padded to whole sampling units, 64 two-byte coefficients each.
int64_t JpegCoefficientBytes(int64_t width, int64_t height, int n, const int* h, const int* v);

// The rows a 24-bit DIB of width x height takes (each row padded to 4 bytes).
inline int64_t Dib24Bytes(int64_t width, int64_t height)
{
    return (width * 3 + 3) / 4 * 4 * height;
}

// Walks the markers of a JPEG file in memory (entropy-coded data skipped): the number of scans
// it holds and, when it has more than one, the coefficient bytes its frame header asks for.
// False for a frame header that cannot be read.
struct SJpegCost {
    int scans = 0;
    int64_t width = 0, height = 0;
    int64_t coefficientBytes = 0; // 0 for a file of one scan
};
bool MeasureJpeg(const uint8_t* data, size_t size, SJpegCost& out);

// Whether the cost stays within kMaxJpegScans and kMaxJpegDecodeBytes.
bool JpegCostAcceptable(const SJpegCost& cost);
