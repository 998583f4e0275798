/*
 * Lays out old map files as zero-filled strings of their full size, then overwrites fields at
 * fixed offsets. Per-hex values come from callbacks and are stored row by row. Text is copied
 * without a terminator or length check, so callers must keep it within its field.
 */
#include "tests/support/OldGameMapFixtures.h"

#include <cstring>

namespace tktest {

void Put16(std::string& s, size_t at, int v)
{
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

std::string OldMapSetBlock(int cols, int rows, const HexFn& name, const HexFn& road, const HexFn& tile,
                           const char* mapFile, const char* scenario)
{
    const size_t n = static_cast<size_t>(cols) * rows;
    // Each hex has 2 bytes of name, 1 of road, 2 left zero and 2 of tile. For 3 x 2 hexes names
    // start at 123, roads at 135 and tiles at 153, and the size is 165.
    std::string s(123 + 7 * n, '\0');
    std::memcpy(&s[48], mapFile, std::strlen(mapFile));
    std::memcpy(&s[81], scenario, std::strlen(scenario));
    Put16(s, 101, cols - 1);
    Put16(s, 103, rows - 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const size_t i = static_cast<size_t>(r) * cols + c;
            Put16(s, 123 + 2 * i, name(r, c));
            s[123 + 2 * n + i] = static_cast<char>(road(r, c));
            Put16(s, 123 + 5 * n + 2 * i, tile(r, c));
        }
    return s;
}

std::string OldMapTerrainLayer(int cols, int rows, const HexFn& code)
{
    std::string s(2 * static_cast<size_t>(cols) * rows, '\0');
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            Put16(s, 2 * (static_cast<size_t>(r) * cols + c), code(r, c));
    return s;
}

std::string OldMapNamesFile(int count, const std::vector<std::pair<int, const char*>>& names)
{
    std::string s(2 + 20 * static_cast<size_t>(count), '\0');
    Put16(s, 0, count);
    for (const auto& [i, text] : names)
        std::memcpy(&s[2 + 20 * static_cast<size_t>(i)], text, std::strlen(text));
    return s;
}

std::string OldMapScenStat(int k, const char* name, const char* description)
{
    // There is room for k from 0 to 38; k = 1 puts the name at 54 and the description at 760.
    std::string s(600 + 160 * 39, '\0');
    std::memcpy(&s[40 + 14 * static_cast<size_t>(k)], name, std::strlen(name));
    std::memcpy(&s[600 + 160 * static_cast<size_t>(k)], description, std::strlen(description));
    return s;
}

} // namespace tktest
