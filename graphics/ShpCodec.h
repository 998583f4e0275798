#pragma once
// The coded rows of SHP frames, shared by the sprite reader and the map tile loader.
//
// A stream of code bytes, each followed by its operands:
//   0           end of the row: the next pixel goes to x start of the next row
//   1, k        k transparent pixels
//   odd b >= 3  b / 2 literal pixel bytes follow
//   even b >= 2 the next byte is repeated b / 2 times
// End of data reads as an end-of-row code.
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#pragma pack(push, 1)
// The 24-byte frame header, in file order.
struct SShpFrameHeader {
    int16_t lastRow = 0;    // frame height - 1
    int16_t lastColumn = 0; // frame width - 1
    uint16_t reserved1 = 0;
    uint16_t reserved2 = 0;
    int32_t xStart = 0; // column of the first pixel of every row
    int32_t yStart = 0; // first row
    int32_t xEnd = 0;   // written as width - 1, not read
    int32_t yEnd = 0;   // last row
};
#pragma pack(pop)
static_assert(sizeof(SShpFrameHeader) == 24);

// The last row of a frame once a negative y start is moved to row 0 (|yStart| + yEnd), held to
// the range of the header's field: extreme headers from a damaged file never overflow.
inline int32_t ShpLastRowFromZero(int32_t yStart, int32_t yEnd)
{
    const int64_t last = yStart < 0 ? -static_cast<int64_t>(yStart) + yEnd : yEnd;
    return last > INT32_MAX ? INT32_MAX : (last < INT32_MIN ? INT32_MIN : static_cast<int32_t>(last));
}

class CByteReader;
class CByteWriter;
void ReadShpFrameHeader(CByteReader& in, SShpFrameHeader& h);
void WriteShpFrameHeader(CByteWriter& out, const SShpFrameHeader& h);

// Decodes the coded rows starting at data[pos]. Rows run from yStart to yEnd; a negative
// yStart means rows 0 to |yStart| + yEnd. Each row starts at xStart (0 when negative).
// put(int* x, int row, int value, bool transparent) stores a pixel and advances *x when it
// keeps it. Returns the number of pixels passed to put. pos ends after the last byte read.
template <class Put>
int64_t DecodeShpRows(const uint8_t* data, size_t size, size_t& pos, int32_t xStart, int32_t yStart,
                      int32_t yEnd, Put&& put)
{
    int64_t first = yStart;
    int64_t last = yEnd;
    if (first < 0) {
        last = -first + static_cast<int64_t>(yEnd);
        first = 0;
    }
    const int x0 = xStart < 0 ? 0 : xStart;
    int x = x0;
    int64_t count = 0;
    auto next = [&](int& v) {
        if (pos >= size)
            return false;
        v = data[pos++];
        return true;
    };
    for (int64_t row = first; row <= last;) {
        int b;
        if (!next(b))
            break; // the rest of the rows are ends of rows without pixels
        const int r = row > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(row);
        if (b == 0) {
            ++row;
            x = x0;
        } else if (b == 1) {
            int k;
            if (!next(k))
                break;
            for (int i = 0; i < k; ++i, ++count)
                put(&x, r, 159, true);
        } else if (b & 1) {
            for (int i = 0; i < b / 2; ++i) {
                int v;
                if (!next(v))
                    break;
                put(&x, r, v, false);
                ++count;
            }
        } else {
            int v;
            if (!next(v))
                break;
            for (int i = 0; i < b / 2; ++i, ++count)
                put(&x, r, v, false);
        }
    }
    return count;
}

// Codes top-down rows of width bytes each, every row ended by a 0 byte. Returns the number of
// bytes to write: the end byte of the last row is left out (readers take the end of the data
// as the end of the row). The encoder never writes transparent codes or one-pixel repeats.
// out must hold ShpRowsBound(width, height) bytes.
int EncodeShpRows(const BYTE* pixels, BYTE* out, int width, int height);
size_t ShpRowsBound(int width, int height);
// The same into a vector, sized to the bytes to write.
std::vector<uint8_t> EncodeShpRows(const BYTE* pixels, int width, int height);
