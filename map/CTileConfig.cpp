/*
 * Loads the key=value settings that say which terrains get random tiles, side tiles and late
 * drawing, and answers questions about them. Read first calls Reset for the defaults of the
 * requested version, then passes each line to ReadLine, which overrides single values but only
 * adds to the terrain lists. The version chosen in Reset also decides which keys ReadLine accepts,
 * so it has to be set before any line is parsed.
 */
#include "map/CTileConfig.h"

#include "core/CFich.h"
#include "core/Paths.h"
#include "map/CGameMap.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kMaxListItems = 19;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The items of a comma-separated list, leading blanks cut, empty items left out, at most 19.
std::vector<std::string> ListItems(const std::string& value)
{
    std::vector<std::string> items;
    size_t pos = 0;
    // The bound includes value.size() so that the search may start right at the end; the step to
    // end + 1 then finishes the loop, also for an empty value.
    while (pos <= value.size() && static_cast<int>(items.size()) < kMaxListItems) {
        size_t end = value.find(',', pos);
        if (end == std::string::npos)
            end = value.size();
        size_t b = pos;
        while (b < end && IsBlank(value[b]))
            ++b;
        if (b < end)
            items.push_back(value.substr(b, end - b));
        pos = end + 1;
    }
    return items;
}

// Marks every listed terrain (absolute value, 0..18) in the array.
void AddTerrains(int (&list)[kTileTerrains], const std::string& value)
{
    for (const std::string& item : ListItems(value)) {
        // Text that is not a number counts as terrain 0, and -3 marks terrain 3 just as 3 does: a
        // list cannot take a default mark away.
        const int t = std::abs(std::atoi(item.c_str()));
        if (t >= 0 && t < kTileTerrains)
            list[t] = 1;
    }
}

} // namespace

void CTileConfig::Reset(int version)
{
    for (int t = 0; t < kTileTerrains; ++t) {
        m_drawAfterRoads[t] = 0;
        m_randTiles[t] = 0;
        m_randTer[t] = 0;
        m_sidesTer[t] = 0;
        m_adjacentTer[t] = 0;
    }
    m_bkgTer = 0;
    m_noRandRoads = 0;
    m_noRandRails = 0;
    m_lastRandProb = -1;
    m_neighborFactor = 255;
    m_sides.clear();
    m_sideCount = 0;
    switch (version) {
    case 1:
        m_version = 1;
        m_noRandRoads = 1;
        m_noRandRails = 1;
        break;
    case 2:
        m_version = 2;
        for (int t : {1, 2, 3})
            m_drawAfterRoads[t] = 1;
        for (int t : {0, 1, 8, 18})
            m_randTer[t] = 1;
        for (int t : {1, 2, 3, 4, 5, 6, 7, 8, 11, 14, 16, 17})
            m_sidesTer[t] = 1;
        for (int t : {1, 3, 6, 11})
            m_adjacentTer[t] = 1;
        break;
    default: m_version = 0; break;
    }
}

int CTileConfig::Read(const CString& path, int version)
{
    // Starting from the defaults keeps marks and side pairs of an earlier file from piling up. If
    // the file cannot be opened, the defaults remain but the version becomes 0.
    Reset(version);
    CFich file;
    if (!FileExists(path) || !file.OpenFile(path, "rt", FALSE)) {
        m_version = 0;
        return 0;
    }
    char line[1024];
    while (file.GetLine(line, sizeof line)) {
        size_t n = std::strlen(line);
        if (n && (line[n - 1] == '\n' || line[n - 1] == '\r'))
            line[n - 1] = 0;
        ReadLine(line);
    }
    return 1;
}

void CTileConfig::ReadLine(const char* line)
{
    const char* eq = std::strchr(line, '=');
    if (!eq || eq == line)
        return;
    // Blanks after the key are cut and its case is ignored, but blanks before it are kept, so an
    // indented key matches nothing.
    std::string key(line, eq);
    while (!key.empty() && IsBlank(key.back()))
        key.pop_back();
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    const char* v = eq + 1;
    while (IsBlank(*v))
        ++v;
    const std::string value(v);
    const int number = std::atoi(v);
    // An empty value leaves a single setting at its default instead of turning it into atoi's 0.
    const bool has = !value.empty();

    if (key == "bkg_ter") {
        if (has)
            m_bkgTer = static_cast<uint8_t>(number >= 0 && number < kTileTerrains ? number : 0);
    } else if (key == "last_rand_prob") {
        if (has)
            m_lastRandProb = number;
    } else if (key == "rand_neighbor_factor") {
        if (has)
            m_neighborFactor = number;
    } else if (key == "norand_roads") {
        if (has)
            m_noRandRoads = number != 0;
    } else if (key == "norand_rails") {
        if (has)
            m_noRandRails = number != 0;
    } else if (key == "randtiles") {
        if (m_version == 1) {
            int k = 0;
            for (const std::string& item : ListItems(value)) {
                // The stored number is the item's place in the list, counted from 1. Out-of-range
                // items use up a place but empty ones do not: "5,,40,7" gives terrain 5 the number
                // 1 and terrain 7 the number 3. A repeated terrain keeps its last place.
                ++k;
                const int t = std::abs(std::atoi(item.c_str()));
                if (t >= 0 && t < kTileTerrains)
                    m_randTiles[t] = k;
            }
        }
    } else if (key == "draw_after_roads") {
        AddTerrains(m_drawAfterRoads, value);
    } else if (m_version != 2) {
        return; // the remaining keys belong to the hex_tiledecors layout
    } else if (key == "rand_ter") {
        AddTerrains(m_randTer, value);
    } else if (key == "sides_ter") {
        AddTerrains(m_sidesTer, value);
    } else if (key == "adjacent_ter") {
        AddTerrains(m_adjacentTer, value);
    } else if (key == "sides_inter_ter") {
        for (const std::string& item : ListItems(value)) {
            size_t at = item.find('>');
            const bool oneWay = at != std::string::npos;
            if (!oneWay)
                at = item.find('+');
            if (at == std::string::npos)
                continue;
            const int a = std::atoi(item.substr(0, at).c_str());
            const int b = std::atoi(item.c_str() + at + 1);
            // "3>5" stores only the pair 3,5, while "3+5" stores 5,3 as well. An item with neither
            // sign is skipped.
            m_sides.push_back(TSide{a, b});
            if (!oneWay)
                m_sides.push_back(TSide{b, a});
        }
        m_sideCount = static_cast<int>(m_sides.size());
    }
}

int CTileConfig::IsSideTerrain(int t) const
{
    // Only the first terrain of a pair counts, so "3>5" alone makes 3 a side terrain but not 5.
    for (const TSide& s : m_sides)
        if (s.first == t)
            return 1;
    return 0;
}

int CTileConfig::IsSidePair(int t, int u) const
{
    for (const TSide& s : m_sides)
        if (s.first == t && s.second == u)
            return 1;
    return 0;
}

int CTileConfig::IsRandomByNeighbours(const CGameMap& map, const CPos& hex, int t, int roll) const
{
    if (m_neighborFactor <= 0)
        return 0;
    int n = 0;
    for (int d = 0; d < 6; ++d) {
        // Clamping keeps the indices inside the grid. At the edge a step can therefore land on the
        // hex itself, which is then counted like a neighbour.
        const CPos nb = GetNeighbourHex(hex, d, 0);
        if (map.GetCellRC(nb.row, nb.col).terrain == t)
            ++n;
    }
    // Each match raises the threshold by the factor: with factor 40 and three matches, a roll of
    // 119 succeeds and 120 fails.
    return roll < n * m_neighborFactor ? 1 : 0;
}
