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

// Decodes the coded rows starting at data[pos] run by run. Rows run from yStart to yEnd; a
// negative yStart means rows 0 to |yStart| + yEnd. Each row starts at xStart (0 when
// negative). The sink is told each run once, with the column it starts at:
//   int Fill(int x, int row, uint8_t value, int n)        a repeat run
//   int Copy(int x, int row, const uint8_t* bytes, int n) a literal run (cut at the data's end)
//   int Skip(int x, int row, int n)                       transparent pixels
// and returns how many of the n pixels it kept: the next run starts that many columns on.
// Returns the number of pixels in all runs. pos ends after the last byte read.
template <class Sink>
int64_t DecodeShpRuns(const uint8_t* data, size_t size, size_t& pos, int32_t xStart, int32_t yStart,
                      int32_t yEnd, Sink&& sink)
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
    for (int64_t row = first; row <= last;) {
        if (pos >= size)
            break; // the rest of the rows are ends of rows without pixels
        const int b = data[pos++];
        const int r = row > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(row);
        if (b == 0) {
            ++row;
            x = x0;
        } else if (b == 1) {
            if (pos >= size)
                break;
            const int k = data[pos++];
            x += sink.Skip(x, r, k);
            count += k;
        } else if (b & 1) {
            const size_t left = size - pos;
            const int n = static_cast<size_t>(b / 2) <= left ? b / 2 : static_cast<int>(left);
            x += sink.Copy(x, r, data + pos, n);
            pos += static_cast<size_t>(n);
            count += n;
        } else {
            if (pos >= size)
                break;
            const int n = b / 2;
            x += sink.Fill(x, r, data[pos++], n);
            count += n;
        }
    }
    return count;
}

// Hands each pixel of a run to a per-pixel put (see DecodeShpRows).
template <class Put> struct SShpPixelSink {
    Put& put;
    template <class Value> int Each(int x, int row, int n, Value value, bool transparent)
    {
        const int x0 = x;
        for (int i = 0; i < n; ++i)
            put(&x, row, value(i), transparent);
        return x - x0;
    }
    int Fill(int x, int row, uint8_t v, int n)
    {
        return Each(
            x, row, n, [v](int) { return static_cast<int>(v); }, false);
    }
    int Copy(int x, int row, const uint8_t* bytes, int n)
    {
        return Each(
            x, row, n, [bytes](int i) { return static_cast<int>(bytes[i]); }, false);
    }
    int Skip(int x, int row, int n)
    {
        return Each(
            x, row, n, [](int) { return 159; }, true);
    }
};

// The same pixel by pixel: put(int* x, int row, int value, bool transparent) stores a pixel
// and advances *x when it keeps it. Returns the number of pixels passed to put.
template <class Put>
int64_t DecodeShpRows(const uint8_t* data, size_t size, size_t& pos, int32_t xStart, int32_t yStart,
                      int32_t yEnd, Put&& put)
{
    return DecodeShpRuns(data, size, pos, xStart, yStart, yEnd, SShpPixelSink<Put>{put});
}

// Codes top-down rows of width bytes each, every row ended by a 0 byte. Returns the number of
// bytes to write: the end byte of the last row is left out (readers take the end of the data
// as the end of the row). The encoder never writes transparent codes or one-pixel repeats.
// out must hold ShpRowsBound(width, height) bytes.
int EncodeShpRows(const BYTE* pixels, BYTE* out, int width, int height);
size_t ShpRowsBound(int width, int height);
// The same into a vector, sized to the bytes to write.
std::vector<uint8_t> EncodeShpRows(const BYTE* pixels, int width, int height);
