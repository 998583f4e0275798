/*
 * Packs map positions into keys and does the stepping and distance arithmetic of the staggered hex
 * grid. Column parity decides how rows shift between neighbouring columns, and GetNeighbourHex and
 * HexDistance must agree on it.
 */
#include "map/CPos.h"

#include <cstdlib>

void CPos::InitFromKey(int32_t key)
{
    x = y = sx = sy = 0;
    row = key >> 16;
    // The 16-bit cast restores the sign: key 0x0005FFFF gives row 5, column -1.
    col = static_cast<int16_t>(static_cast<uint16_t>(key & 0xFFFF));
}

int32_t CPos::GetKey() const
{
    // The mask keeps a negative column from overwriting the row half.
    return static_cast<int32_t>((static_cast<uint32_t>(row) << 16) | (static_cast<uint32_t>(col) & 0xFFFF));
}

void CPos::GetNeighbour(CPos& out, int direction, int noClamp) const
{
    out = GetNeighbourHex(*this, direction, noClamp);
}

int CPos::IsOutOfMap() const
{
    return row < 0 || col < 0 || col >= kMapMaxCols || row >= kMapMaxRows;
}

CPos GetNeighbourHex(CPos pos, int direction, int noClamp)
{
    // p is 1 in odd columns, which sit lower: direction 1 leads from row 5, column 4 to row 4, but
    // from row 5, column 3 it stays in row 5.
    const int p = pos.col & 1;
    int r = pos.row, c = pos.col;
    switch (direction) {
    case 0: r -= 1; break;
    case 1:
        r += p - 1;
        c += 1;
        break;
    case 2:
        r += p;
        c += 1;
        break;
    case 3: r += 1; break;
    case 4:
        r += p;
        c -= 1;
        break;
    case 5:
        r += p - 1;
        c -= 1;
        break;
    default: break;
    }
    if (!noClamp) {
        c = c < 0 ? 0 : (c > kMapMaxCols - 1 ? kMapMaxCols - 1 : c);
        r = r < 0 ? 0 : (r > kMapMaxRows - 1 ? kMapMaxRows - 1 : r);
    }
    return CPos(r, c);
}

int IsSameHex(const CPos& a, const CPos& b)
{
    return a.GetKey() == b.GetKey();
}

int OppositeSide(int side)
{
    return (side + 3) % 6;
}

int OppositeDirection(int direction)
{
    if (direction < 0)
        direction = 5;
    else if (direction > 5)
        direction = 0;
    return (direction + 3) % 6;
}

int HexDistance(CPos a, CPos b)
{
    const int dc = std::abs(b.col - a.col);
    if (a.row == b.row)
        return dc;
    const int dr = std::abs(b.row - a.row);
    if (a.col == b.col)
        return dr;
    // Rows reachable in dc column steps without an extra vertical step; the shift of odd
    // columns makes the window lean down from an odd column and up from an even one.
    int low, high;
    if (a.col & 1) {
        low = a.row - dc / 2;
        high = a.row + (dc - 1) / 2 + 1;
    } else {
        low = a.row - 1 - (dc - 1) / 2;
        high = a.row + dc / 2;
    }
    if (b.row >= low && b.row <= high)
        return dc;
    // From row 5, column 3 to row 9, column 5, dc is 2 and the window is 4..6, so the distance is
    // 2 + (9 - 6) = 5.
    return b.row > a.row ? dc + (b.row - high) : dc + (low - b.row);
}
