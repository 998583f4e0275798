#pragma once
// The painting rules of a tile set, read from its .cfg text file: which terrains get random
// variants, blending side pieces and neighbour variants, which are drawn after the roads, the
// background terrain. A file only adds to the defaults of its version.
//
// .cfg lines are "key=value"; keys are matched in lower case with the blanks before "=" cut,
// so "BKG_TER = 4" is read, but an indented key matches nothing. Lists are comma-separated
// terrain codes 0..18; side pairs are "a>b" (a blends toward b) or "a+b" (both ways).
#include "platform/base/CString.h"

#include <cstdint>
#include <vector>

class CGameMap;
class CPos;

constexpr int kTileTerrains = 19;

// Two terrains whose side pieces blend: the first toward the second.
struct TSide {
    int first = -1;
    int second = -1;
};

class CTileConfig {
public:
    CTileConfig() = default;

    // Defaults of a version: 0 the older layout, 1 (a reset value only), 2 hex_tiledecors.
    void Reset(int version);
    // Resets to version, then reads the file. 0 (and version 0) when it cannot be read.
    int Read(const CString& path, int version);

    // 1 when a side pair starts with terrain t.
    int IsSideTerrain(int t) const;
    int IsSidePair(int t, int u) const;
    // Whether a random-terrain hex keeps its plain tile because of like neighbours: each of
    // the six neighbours (taken inside the grid, so a border hex may count itself) with
    // terrain t adds the neighbour factor to a chance out of 100; roll (0..100) is the draw.
    int IsRandomByNeighbours(const CGameMap& map, const CPos& hex, int t, int roll) const;

    uint8_t m_version = 0;
    uint8_t m_bkgTer = 0;
    int m_drawAfterRoads[kTileTerrains] = {};
    int m_noRandRoads = 0;
    int m_noRandRails = 0;
    int m_randTiles[kTileTerrains] = {};
    int m_lastRandProb = -1;
    int m_randTer[kTileTerrains] = {};
    int m_sidesTer[kTileTerrains] = {};
    int m_adjacentTer[kTileTerrains] = {};
    std::vector<TSide> m_sides;
    int m_sideCount = 0;
    int m_neighborFactor = 255;
    // Set by each painting.
    int m_groundRow = 0;
    int m_perCondLayers = 0;
    int m_bkgTerCopy = 0;
    int m_bkgRow = 0;
    int m_firstRandCol = 7;

private:
    void ReadLine(const char* line);
};
