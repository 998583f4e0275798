/*
 * Converts SHP frame headers between struct and file order, and codes pixel rows into literal and
 * repeat runs. The encoder looks one pixel ahead: a pixel equal to its right neighbour extends a
 * repeat, while a differing one ends the repeat or joins a literal, and no run crosses the end of
 * a row. For example, the row 5 5 5 9 is coded as 6 5 3 9, then 0.
 */
#include "ShpCodec.h"

#include "platform/base/ByteIO.h"

#include <cstring>

void ReadShpFrameHeader(CByteReader& in, SShpFrameHeader& h)
{
    h.lastRow = in.I16();
    h.lastColumn = in.I16();
    h.reserved1 = in.U16();
    h.reserved2 = in.U16();
    h.xStart = in.I32();
    h.yStart = in.I32();
    h.xEnd = in.I32();
    h.yEnd = in.I32();
}

void WriteShpFrameHeader(CByteWriter& out, const SShpFrameHeader& h)
{
    out.I16(h.lastRow);
    out.I16(h.lastColumn);
    out.U16(h.reserved1);
    out.U16(h.reserved2);
    out.I32(h.xStart);
    out.I32(h.yStart);
    out.I32(h.xEnd);
    out.I32(h.yEnd);
}

size_t ShpRowsBound(int width, int height)
{
    // At worst two bytes per pixel (a one-pixel literal between two-pixel repeats) and the
    // end byte of each row.
    if (width <= 0 || height <= 0)
        return 1;
    return static_cast<size_t>(height) * (2 * static_cast<size_t>(width) + 2);
}

int EncodeShpRows(const BYTE* pixels, BYTE* out, int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    BYTE* o = out;
    auto literal = [&](const BYTE* p, int n) {
        *o++ = static_cast<BYTE>(2 * n + 1);
        std::memcpy(o, p, static_cast<size_t>(n));
        o += n;
    };
    auto repeat = [&](BYTE v, int n) {
        *o++ = static_cast<BYTE>(2 * n);
        *o++ = v;
    };
    for (int y = 0; y < height; ++y) {
        const BYTE* row = pixels + static_cast<size_t>(y) * width;
        int litStart = 0;
        int litLen = 0;
        // Pixels of the current repeat already passed; the run written is one longer, as it
        // includes the pixel at hand. At most one of counter and litLen is above 0.
        int counter = 0;
        for (int i = 0; i < width; ++i) {
            const BYTE p = row[i];
            if (i == width - 1) {
                if (width == 1) {
                    literal(row, 1);
                } else if (p != row[i - 1]) {
                    if (litLen > 0)
                        literal(row + litStart, litLen + 1);
                    else
                        literal(row + i, 1);
                } else if (counter == 0) {
                    // a 127-copy run was just written: the last pixel stands alone
                    literal(row + i, 1);
                } else {
                    repeat(p, counter + 1);
                }
            } else if (p == row[i + 1]) {
                if (litLen > 0) {
                    literal(row + litStart, litLen);
                    litLen = 0;
                }
                // 127 is the longest repeat, as its code 2 x 127 = 254 must fit in a byte.
                if (counter > 125) {
                    repeat(p, 127);
                    counter = 0;
                } else {
                    ++counter;
                }
            } else if (counter > 0) {
                repeat(p, counter + 1);
                counter = 0;
                litLen = 0;
            } else if (litLen == 126) {
                // Stops at 126 so that the row's last pixel can still join: 127 literals give the
                // code 255, the largest a byte holds.
                literal(row + litStart, 126);
                litStart = i;
                litLen = 1;
            } else {
                if (litLen == 0)
                    litStart = i;
                ++litLen;
            }
        }
        *o++ = 0;
    }
    // The final 0 was written but is not counted, so out needs room for one byte more than the
    // result.
    return static_cast<int>(o - out) - 1;
}

std::vector<uint8_t> EncodeShpRows(const BYTE* pixels, int width, int height)
{
    std::vector<uint8_t> out(ShpRowsBound(width, height));
    int n = EncodeShpRows(pixels, out.data(), width, height);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}
