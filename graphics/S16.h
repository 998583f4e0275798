#pragma once
// S16 sprites: frames of RGB 5-6-5 pixels, raw or run-length coded, behind a table of fixed
// 40-byte frame records.
//
//   0       u32       frame count n
//   4       40 x n    frame records (below)
//   4+40n   ...       pixel data; a frame's data starts at 4 + 40n + its data offset
//
// Pixels run row by row from the top, each a u16 (red bits 11-15, green 5-10, blue 0-4).
// Raw: width x height values. Run-length: triplets (count, low byte, high byte), a run may go
// on over the end of a row.
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>

class CByteReader;
class CByteWriter;

#pragma pack(push, 1)
struct SS16Frame {
    int32_t width = 0; // of the frame's pixel data
    int32_t height = 0;
    int32_t reserved1 = 0;
    int32_t reserved2 = 0;
    int32_t pictureWidth = 0; // the box the frame is centred in (written equal to width)
    int32_t pictureHeight = 0;
    int32_t dataOffset = 0; // from the end of the record table
    int32_t dataSize = 0;   // written as width x height x 2, not read
    int32_t coding = 0;     // 1 run-length, anything else raw
    int32_t reserved3 = 0;
};
#pragma pack(pop)
static_assert(sizeof(SS16Frame) == 40);

constexpr size_t kS16RecordSize = 40;

void ReadS16Frame(CByteReader& in, SS16Frame& f);
void WriteS16Frame(CByteWriter& out, const SS16Frame& f);

// 16 to 24 bits: the low bits stay 0, no rescaling to the full range.
inline void Rgb16ToRgb(uint16_t v, BYTE& r, BYTE& g, BYTE& b)
{
    b = static_cast<BYTE>((v & 0x1F) << 3);
    g = static_cast<BYTE>(((v >> 5) & 0x3F) << 2);
    r = static_cast<BYTE>((v >> 11) << 3);
}

inline uint16_t RgbToRgb16(BYTE r, BYTE g, BYTE b)
{
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Reads the pixels of a frame from the reader's position: put(index, value) for pixel index
// 0, 1, ... up to maxPixels (a run in progress is read to its end, but only indexes below
// maxPixels are passed on). Stops early at the end of the data. Returns the pixels passed on.
template <class Put>
int64_t ReadS16Pixels(const uint8_t* data, size_t size, size_t pos, bool runLength, int64_t maxPixels,
                      Put&& put)
{
    int64_t i = 0;
    if (runLength) {
        while (i < maxPixels && pos + 3 <= size) {
            const int count = data[pos];
            const uint16_t v = static_cast<uint16_t>(data[pos + 1] | (data[pos + 2] << 8));
            pos += 3;
            for (int k = 0; k < count; ++k, ++i) {
                if (i < maxPixels)
                    put(i, v);
            }
        }
        return i < maxPixels ? i : maxPixels;
    }
    while (i < maxPixels && pos + 2 <= size) {
        put(i, static_cast<uint16_t>(data[pos] | (data[pos + 1] << 8)));
        pos += 2;
        ++i;
    }
    return i;
}
