#include "GifReader.h"

#include <cstring>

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

// Decodes the LZW stream of one frame into colour indexes (pixels the stream does not reach
// stay 0, as many writers end a frame early). False for a code the table cannot hold.
bool DecodeLzw(const std::vector<uint8_t>& data, int minCodeSize, std::vector<uint8_t>& pixels)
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
    size_t out = 0;
    uint32_t bits = 0;
    int bitCount = 0;
    size_t at = 0;
    while (out < pixels.size()) {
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
                return false;
            first = static_cast<uint8_t>(code);
            pixels[out++] = first;
            old = code;
            continue;
        }
        const int in = code;
        stack.clear();
        if (code > next || (code == next && next >= 4096))
            return false;
        if (code == next) {
            stack.push_back(first);
            code = old;
        }
        while (code > eoi) {
            if (stack.size() >= 4096)
                return false;
            stack.push_back(suffix[static_cast<size_t>(code)]);
            code = prefix[static_cast<size_t>(code)];
        }
        if (code == clear || code == eoi)
            return false;
        first = static_cast<uint8_t>(code);
        stack.push_back(first);
        for (auto it = stack.rbegin(); it != stack.rend() && out < pixels.size(); ++it)
            pixels[out++] = *it;
        if (next < 4096) {
            prefix[static_cast<size_t>(next)] = static_cast<uint16_t>(old);
            suffix[static_cast<size_t>(next)] = first;
            ++next;
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        old = in;
    }
    return true;
}

} // namespace

bool ReadGifFirstFrame(const uint8_t* data, size_t size, int64_t maxPixels, SGifFrame& out)
{
    out = SGifFrame();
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
        std::vector<uint8_t> indexes(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        if (!DecodeLzw(lzw, minCodeSize, indexes))
            return false;
        out.width = w;
        out.height = h;
        out.rgb.assign(indexes.size() * 3, 0);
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
        for (int k = 0; k < h; ++k) {
            const uint8_t* src = indexes.data() + static_cast<size_t>(k) * w;
            uint8_t* dst = out.rgb.data() + static_cast<size_t>(rowOf[static_cast<size_t>(k)]) * w * 3;
            for (int x = 0; x < w; ++x) {
                const size_t e = size_t(src[x]) * 3;
                if (e + 2 < table.size()) {
                    dst[x * 3] = table[e];
                    dst[x * 3 + 1] = table[e + 1];
                    dst[x * 3 + 2] = table[e + 2];
                }
            }
        }
        return true;
    }
}
