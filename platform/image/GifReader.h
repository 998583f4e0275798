#pragma once
// Our own reader of GIF pictures: the first frame only, decoded once, straight into the 24-bit
// rows of the picture that keeps it. Every block is walked and checked before a pixel is
// decoded: a frame must lie inside the logical screen and within the pixel cap, its LZW code
// size must be 2..8, a file cut short is refused, and so is a frame whose data ends before
// 1 / kGifLeastShare of its pixels. The game's pictures are single frames; the frames after the
// first are never looked at.
#include <cstddef>
#include <cstdint>
#include <functional>

constexpr int64_t kGifLeastShare = 8;

// Where the frame goes: called once its size is known; returns the address of the top row and
// sets *pitch to the distance to the next row (negative for bottom-up rows); the rows receive
// blue, green, red bytes. nullptr refuses.
using GifRowsAlloc = std::function<uint8_t*(int width, int height, ptrdiff_t* pitch)>;

// False for anything that is not a sound GIF whose first frame could be read (rows alloc made
// may then hold part of it).
bool ReadGifFirstFrame(const uint8_t* data, size_t size, int64_t maxPixels, const GifRowsAlloc& alloc);
