#pragma once
// Reading PNG files with libpng into bottom-up 24-bit DIBs in one heap block (a 40-byte
// BITMAPINFOHEADER followed by the pixel rows), for the pictures whose pixels the program
// keeps in its own buffers (flag strips, unit icons).
#include "platform/base/Dib.h"
#include "platform/base/WinTypes.h"

#include <cstdio>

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
// Opens the path with mode "rb", reads it with PngReadImage and closes it.
BOOL PngLoadImageFile(const char* path, BYTE** pixels, int* width, int* height, int* channels);
