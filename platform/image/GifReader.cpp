#include "GifReader.h"

#include <cstring>
#include <vector>

namespace {

struct Cursor {
    const uint8_t* p;
    size_t n;
    size_t at = 0;
    bool Need(size_t k) const { return at <= n && n - at >= k; }
    uint8_t U8() { return p[at++]; }
    int U16()
    {
        const int v = p[at] | p[at + 1] << 8;
        at += 2;
        return v;
    }
};

// Skips a chain of data sub-blocks up to and including its zero-length end; false when the
// file ends first.
bool SkipSubBlocks(Cursor& c)
{
    for (;;) {
        if (!c.Need(1))
            return false;
        const size_t len = c.U8();
        if (len == 0)
            return true;
        if (!c.Need(len))
            return false;
        c.at += len;
    }
}

// The most pixels n LZW codes can give: each code's string is at most one longer than the one
// before it, and no string is longer than the table.
int64_t MostPixelsOfCodes(int64_t n)
{
    constexpr int64_t kLongest = 4096;
    if (n <= kLongest)
        return n * (n + 1) / 2;
    return kLongest * (kLongest + 1) / 2 + (n - kLongest) * kLongest;
}

// Decodes the LZW stream of one frame, handing each colour index to put in stream order, at
// most count of them. The number of indexes given, or -1 for a code the table cannot hold.
template <class Put> int64_t DecodeLzw(const std::vector<uint8_t>& data, int minCodeSize, int64_t count, Put put)
{
    const int clear = 1 << minCodeSize;
    const int eoi = clear + 1;
    std::vector<uint16_t> prefix(4096, 0);
    std::vector<uint8_t> suffix(4096, 0);
    std::vector<uint8_t> stack;
    stack.reserve(4096);
    for (int i = 0; i < clear; ++i)
        suffix[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    int codeSize = minCodeSize + 1;
    int next = eoi + 1;
    int old = -1;
    uint8_t first = 0;
    int64_t out = 0;
    uint32_t bits = 0;
    int bitCount = 0;
    size_t at = 0;
    while (out < count) {
        while (bitCount < codeSize && at < data.size()) {
            bits |= uint32_t(data[at++]) << bitCount;
            bitCount += 8;
        }
        if (bitCount < codeSize)
            break; // the data ends before the frame is full
        int code = static_cast<int>(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;
        if (code == clear) {
            codeSize = minCodeSize + 1;
            next = eoi + 1;
            old = -1;
            continue;
        }
        if (code == eoi)
            break;
        if (old < 0) {
            if (code > clear)
                return -1;
            first = static_cast<uint8_t>(code);
            put(out++, first);
            old = code;
            continue;
        }
        const int in = code;
        stack.clear();
        if (code > next || (code == next && next >= 4096))
            return -1;
        if (code == next) {
            stack.push_back(first);
            code = old;
        }
        while (code > eoi) {
            if (stack.size() >= 4096)
                return -1;
            stack.push_back(suffix[static_cast<size_t>(code)]);
            code = prefix[static_cast<size_t>(code)];
        }
        if (code == clear || code == eoi)
            return -1;
        first = static_cast<uint8_t>(code);
        stack.push_back(first);
        for (auto it = stack.rbegin(); it != stack.rend() && out < count; ++it)
            put(out++, *it);
        if (next < 4096) {
            prefix[static_cast<size_t>(next)] = static_cast<uint16_t>(old);
            suffix[static_cast<size_t>(next)] = first;
            ++next;
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        old = in;
    }
    return out;
}

} // namespace

bool ReadGifFirstFrame(const uint8_t* data, size_t size, int64_t maxPixels, const GifRowsAlloc& alloc)
{
    if (!data || size < 13 || (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0))
        return false;
    Cursor c{data, size, 6};
    const int screenW = c.U16();
    const int screenH = c.U16();
    const uint8_t screenFlags = c.U8();
    c.at += 2; // background colour index, aspect ratio
    std::vector<uint8_t> globalTable;
    if (screenFlags & 0x80) {
        const size_t len = 3u << ((screenFlags & 7) + 1);
        if (!c.Need(len))
            return false;
        globalTable.assign(data + c.at, data + c.at + len);
        c.at += len;
    }
    for (;;) {
        if (!c.Need(1))
            return false;
        const uint8_t kind = c.U8();
        if (kind == 0x3B)
            return false; // the trailer before any frame
        if (kind == 0x21) {
            if (!c.Need(1))
                return false;
            // An extension (a frame's delay and transparent colour, a comment): a transparent
            // colour is drawn in its palette colour, as wx's reader left it without a mask too.
            c.at += 1;
            if (!SkipSubBlocks(c))
                return false;
            continue;
        }
        if (kind != 0x2C || !c.Need(9))
            return false;
        const int left = c.U16();
        const int top = c.U16();
        const int w = c.U16();
        const int h = c.U16();
        const uint8_t flags = c.U8();
        if (w < 1 || h < 1 || left + w > screenW || top + h > screenH ||
            int64_t(w) * h > maxPixels)
            return false;
        std::vector<uint8_t> table = globalTable;
        if (flags & 0x80) {
            const size_t len = 3u << ((flags & 7) + 1);
            if (!c.Need(len))
                return false;
            table.assign(data + c.at, data + c.at + len);
            c.at += len;
        }
        if (!c.Need(1))
            return false;
        const int minCodeSize = c.U8();
        if (minCodeSize < 2 || minCodeSize > 8)
            return false;
        std::vector<uint8_t> lzw;
        for (;;) {
            if (!c.Need(1))
                return false;
            const size_t len = c.U8();
            if (len == 0)
                break;
            if (!c.Need(len))
                return false;
            lzw.insert(lzw.end(), data + c.at, data + c.at + len);
            c.at += len;
        }
        // A frame whose data ends before a share of its pixels is a damaged file, not a picture
        // to fill with its first colour: refused before its rows are made when the codes it
        // holds cannot give that many pixels, and after decoding when they did not.
        const int64_t pixels = int64_t(w) * h;
        const int64_t least = (pixels + kGifLeastShare - 1) / kGifLeastShare;
        if (MostPixelsOfCodes(static_cast<int64_t>(lzw.size()) * 8 / (minCodeSize + 1)) < least)
            return false;
        ptrdiff_t pitch = 0;
        uint8_t* firstRow = alloc(w, h, &pitch);
        if (!firstRow)
            return false;
        // An interlaced frame stores rows 0, 8, 16..., then 4, 12..., then 2, 6..., then 1, 3...
        std::vector<int> rowOf(static_cast<size_t>(h));
        if (flags & 0x40) {
            int k = 0;
            static const int start[4] = {0, 4, 2, 1};
            static const int step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < h; y += step[pass])
                    rowOf[static_cast<size_t>(k++)] = y;
        } else {
            for (int y = 0; y < h; ++y)
                rowOf[static_cast<size_t>(y)] = y;
        }
        // Each index goes straight to its place in the rows as blue, green, red; an index past
        // the table is black.
        uint8_t colours[256][3] = {};
        for (size_t e = 0; e < 256 && e * 3 + 2 < table.size(); ++e) {
            colours[e][0] = table[e * 3 + 2];
            colours[e][1] = table[e * 3 + 1];
            colours[e][2] = table[e * 3];
        }
        auto place = [&](int64_t i, uint8_t index) {
            const int64_t k = i / w;
            const int64_t x = i - k * w;
            uint8_t* d = firstRow + static_cast<ptrdiff_t>(rowOf[static_cast<size_t>(k)]) * pitch + x * 3;
            d[0] = colours[index][0];
            d[1] = colours[index][1];
            d[2] = colours[index][2];
        };
        const int64_t given = DecodeLzw(lzw, minCodeSize, pixels, place);
        if (given < least)
            return false;
        // Pixels the stream does not reach (many writers end a frame a little early) take the
        // first colour.
        for (int64_t i = given; i < pixels; ++i)
            place(i, 0);
        return true;
    }
}
