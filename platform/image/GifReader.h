#pragma once
// Our own reader of GIF pictures: the first frame only, into 24-bit rows. Every block is
// walked and checked before a pixel is decoded: a frame must lie inside the logical screen and
// within the pixel cap, its LZW code size must be 2..8, and a file cut short is refused. The
// game's pictures are single frames; the frames after the first are never looked at.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SGifFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // width * height * 3, top row first, R G B
};

// False for anything that is not a sound GIF whose first frame could be read.
bool ReadGifFirstFrame(const uint8_t* data, size_t size, int64_t maxPixels, SGifFrame& out);
