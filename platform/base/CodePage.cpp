/*
 * Converts text between windows-1252 and UTF-8 and changes the case of single windows-1252 bytes.
 * Outside 0x80 to 0x9F a byte equals its code point, so only that range needs a table, indexed in
 * one direction and searched in the other. Utf8ToCp1252 has no failure result: malformed bytes
 * pass through as they are, and characters without a windows-1252 byte become '?'.
 */
#include "CodePage.h"

#include <cstdint>

namespace plat {
namespace {

// 0x80..0x9F of windows-1252. The five unassigned bytes map to the C1 code points of the same
// value, as the Windows converter does, so that every byte survives a round trip.
constexpr uint16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void PutUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Three bytes are enough, as the largest code point in the table is 0x2122. 0x20AC becomes
        // E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int CodePointTo1252(uint32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp)
            return 0x80 + i;
    return -1;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (unsigned char c : s) {
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0xA0)
            PutUtf8(out, kHigh[c - 0x80]);
        else
            PutUtf8(out, c);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The high bits of the first byte give the sequence length; 0 marks a byte that cannot
        // start one, such as a stray continuation byte.
        int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        uint32_t cp = 0;
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        if (ok) {
            // The mask keeps the payload bits of the first byte: 0x1F for length 2, 0x0F for 3,
            // 0x07 for 4.
            cp = c & (0x7F >> len);
            for (int k = 1; k < len; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
                if ((cc & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (cc & 0x3F);
            }
        }
        if (!ok) {
            // Only one byte is consumed, so decoding picks up again at the next one. Text already
            // in windows-1252 mostly survives this way: 0xE9 followed by a space stays 0xE9.
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        int b = CodePointTo1252(cp);
        out += b < 0 ? '?' : static_cast<char>(b);
        i += static_cast<size_t>(len);
    }
    return out;
}

char ToUpper1252(char ch)
{
    unsigned char c = static_cast<unsigned char>(ch);
    // 0xF7 is the division sign, not a letter. 0xDF (sharp s) has no capital in this code page and
    // stays unchanged.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<char>(c - 0x20);
    // These letters have their capitals in 0x80 to 0x9F, not 0x20 below.
    switch (c) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return ch;
    }
}

char ToLower1252(char ch)
{
    unsigned char c = static_cast<unsigned char>(ch);
    // Mirrors ToUpper1252; 0xD7, the multiplication sign, is the gap on this side.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char>(c + 0x20);
    switch (c) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return ch;
    }
}

} // namespace plat
