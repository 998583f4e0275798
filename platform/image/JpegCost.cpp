/*
 * Prices a JPEG's decoding from its markers alone. MeasureJpeg takes size and sampling from the
 * first frame header, counts scans, and calls JpegCoefficientBytes only after the walk, once the
 * scan total is known. JpegCostAcceptable then judges the filled struct, so it means something
 * only after MeasureJpeg returned true.
 */
#include "JpegCost.h"

#include <algorithm>

int64_t JpegCoefficientBytes(int64_t width, int64_t height, int n, const int* h, const int* v)
{
    if (width < 1 || height < 1 || n < 1)
        return 0;
    int maxH = 1, maxV = 1;
    for (int i = 0; i < n; ++i) {
        maxH = std::max(maxH, h[i]);
        maxV = std::max(maxV, v[i]);
    }
    auto ceilDiv = [](int64_t a, int64_t b) { return (a + b - 1) / b; };
    int64_t bytes = 0;
    for (int i = 0; i < n; ++i) {
        const int hi = std::max(1, h[i]), vi = std::max(1, v[i]);
        // Blocks are rounded up twice: to cover the component's share of the width, then to a
        // multiple of its factor. Width 100 with factor 2 of 2 gives ceil(200/16) = 13, padded to
        // 14; factor 1 of 2 gives 7.
        const int64_t cols = ceilDiv(ceilDiv(width * hi, int64_t(8) * maxH), hi) * hi;
        const int64_t rows = ceilDiv(ceilDiv(height * vi, int64_t(8) * maxV), vi) * vi;
        bytes += cols * rows * 64 * 2;
    }
    return bytes;
}

bool MeasureJpeg(const uint8_t* b, size_t n, SJpegCost& out)
{
    out = SJpegCost();
    if (!b || n < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return false;
    int comps = 0;
    int h[4] = {1, 1, 1, 1}, v[4] = {1, 1, 1, 1};
    bool frame = false;
    size_t at = 2;
    while (at + 1 < n) {
        if (b[at] != 0xFF) {
            ++at; // stray bytes between segments
            continue;
        }
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xD9)
            break;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // A file cut short ends the walk but keeps the scans counted so far.
        if (at + 4 > n)
            break;
        const size_t len = size_t(b[at + 2]) << 8 | b[at + 3];
        // The length counts its own two bytes, so a smaller one is malformed.
        if (len < 2)
            break;
        const size_t body = at + 4;
        // C4, C8 and CC lie in this range but are not frame headers.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC && !frame) {
            if (body + 6 > n || len < 8)
                return false;
            out.height = b[body + 1] << 8 | b[body + 2];
            out.width = b[body + 3] << 8 | b[body + 4];
            comps = std::min<int>(b[body + 5], 4);
            for (int i = 0; i < comps; ++i) {
                const size_t c = body + 6 + size_t(i) * 3;
                if (c + 2 > n)
                    return false;
                // One byte packs both factors: 0x21 is 2 across, 1 down. Zero is raised to 1.
                h[i] = std::max(1, b[c + 1] >> 4);
                v[i] = std::max(1, b[c + 1] & 15);
            }
            frame = true;
        }
        at += 2 + len;
        if (marker == 0xDA) {
            ++out.scans;
            // The entropy-coded data runs to the next marker that is neither a stuffed zero,
            // a restart marker nor a fill byte.
            while (at + 1 < n) {
                if (b[at] == 0xFF && b[at + 1] != 0 && b[at + 1] != 0xFF && !(b[at + 1] >= 0xD0 && b[at + 1] <= 0xD7))
                    break;
                ++at;
            }
        }
    }
    if (!frame)
        return false;
    // Component count and factors are still at hand here; a single scan leaves the bytes at 0.
    if (out.scans > 1)
        out.coefficientBytes = JpegCoefficientBytes(out.width, out.height, comps, h, v);
    return true;
}

bool JpegCostAcceptable(const SJpegCost& cost)
{
    return cost.scans <= kMaxJpegScans &&
           cost.coefficientBytes + Dib24Bytes(cost.width, cost.height) <= kMaxJpegDecodeBytes;
}
