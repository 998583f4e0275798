#pragma once
// A place on the hex map and the rules of the grid around it.
//
// Hexes stand in vertical columns; every odd column sits half a hex lower than the even ones
// beside it. Directions run clockwise from the top: 0 N, 1 NE, 2 SE, 3 S, 4 SW, 5 NW. The
// largest map is 110 rows by 121 columns, whatever the loaded map's own size.
#include <cstdint>

constexpr int kMapMaxRows = 110;
constexpr int kMapMaxCols = 121;

// Side bits of a hex by direction (roads, railways, rivers). 0x04 and 0x40 are not sides.
constexpr uint8_t kSideBits[6] = {0x01, 0x02, 0x08, 0x10, 0x20, 0x80};
constexpr uint8_t kAllSideBits = 0xBB;

inline uint8_t SideBit(int direction)
{
    return direction >= 0 && direction < 6 ? kSideBits[direction] : 0;
}

class CPos {
public:
    CPos() = default;
    CPos(const CPos&) = default;
    CPos& operator=(const CPos&) = default;
    CPos(int row, int col) : row(row), col(col) {}
    // From a packed key: row in the high half, column in the low half.
    explicit CPos(int32_t key) { InitFromKey(key); }

    void InitFromKey(int32_t key);
    // row << 16 | (col & 0xFFFF): the map key, and the form unit records store positions in.
    int32_t GetKey() const;

    // The neighbour in one direction, as a new position without pixel or screen point. Unless
    // noClamp is set the result is kept inside the largest map, so a step across the edge
    // lands on the edge (possibly on this hex itself). A direction outside 0..5 stays here.
    void GetNeighbour(CPos& out, int direction, int noClamp) const;
    // 1 when the position lies outside the largest possible map (not the loaded map's size).
    int IsOutOfMap() const;

    int x = 0, y = 0; // top-left of the hex's box in map-picture pixels
    int row = 0;
    int col = 0;
    int sx = 0, sy = 0; // the same corner in the client coordinates of the view
};

static_assert(sizeof(CPos) == 24, "six 32-bit fields");

CPos GetNeighbourHex(CPos pos, int direction, int noClamp);
int IsSameHex(const CPos& a, const CPos& b);
// The side a neighbour sees: (side + 3) % 6, no range check.
int OppositeSide(int side);
// As OppositeSide, with a direction below 0 taken as 5 and one above 5 as 0.
int OppositeDirection(int direction);
// Single steps between two hexes; only rows and columns count.
int HexDistance(CPos a, CPos b);
