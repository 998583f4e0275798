#pragma once
// Reading PNG files with libpng into bottom-up 24-bit DIBs in one heap block (a 40-byte
// BITMAPINFOHEADER followed by the pixel rows), for the pictures whose pixels the program
// keeps in its own buffers (flag strips, unit icons).
#include "platform/base/Dib.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdio>
#include <functional>

// Filled by the caller, completed by RenderImage.
struct SPngRender {
    const char* fileName = nullptr;  // read when no stream is given
    int width = 0;                   // out
    int height = 0;                  // out
    BITMAPINFOHEADER* dib = nullptr; // out: header and rows in one block, released with free()
    BYTE* pixels = nullptr;          // out: the first row inside dib
    FILE* fp = nullptr;              // in, optional: an open stream at the PNG signature, left open
};

// Reads and converts; on TRUE the record's width, height, dib and pixels are set. A dib still
// present from an earlier call is released first. Failures show a warning box and give FALSE.
BOOL RenderImage(SPngRender* rec);

// Reads a PNG stream into top-down rows of 3 (red, green, blue) or 4 (and alpha) bytes per
// pixel, in a malloc block released with free(). 16-bit samples become 8 bits, palettes and
// grey become RGB, transparency becomes alpha; with a bKGD chunk the image is composited onto
// that background (the alpha channel disappears), with a gAMA chunk it is corrected for a
// screen gamma of 2.2. FALSE (and no pixels) for anything libpng cannot read.
BOOL PngReadImage(FILE* fp, BYTE** pixels, int* width, int* height, int* channels);
// Whether the 8 bytes are the PNG file signature.
bool IsPngSignature(const unsigned char* bytes8);

// Where PngReadDib puts the rows: called once the size is known, with the bits per pixel of
// the rows (24, or 32 when alpha is kept); returns the address of the top image row and sets
// *pitch to the distance to the next one (negative for bottom-up rows). nullptr refuses.
using PngDibAlloc = std::function<BYTE*(int width, int height, int bpp, ptrdiff_t* pitch)>;

// Decodes a PNG stream straight into the rows alloc gives, as blue, green, red (and alpha)
// bytes: no intermediate buffer, no pass of its own for the colour order. Samples are
// expanded as by PngReadImage. With fileColours, a bKGD chunk is composited and a gAMA chunk
// corrected for (as PngReadImage does) and alpha is dropped; without, they are ignored and an
// image with alpha or a transparent colour gets 32-bit rows with its alpha. The bytes past a
// row's pixels up to the pitch are zeroed. FALSE for anything libpng cannot read.
BOOL PngReadDib(FILE* fp, bool fileColours, const PngDibAlloc& alloc);
// Opens the path with mode "rb", reads it with PngReadImage and closes it.
BOOL PngLoadImageFile(const char* path, BYTE** pixels, int* width, int* height, int* channels);
