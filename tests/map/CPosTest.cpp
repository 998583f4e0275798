/*
 * Checks the neighbour rule of the hex grid, the packing of a position into one key, and the
 * distance formula. Even columns sit half a hex higher than odd ones, so the diagonal steps change
 * the row differently by column parity. The last test ties the parts together by walking the grid
 * with the neighbour rule and comparing the step counts with HexDistance.
 */
#include "map/CPos.h"

#include <gtest/gtest.h>

#include <queue>
#include <vector>

namespace {

struct NeighbourCase {
    int row, col, dir, wantRow, wantCol;
};

TEST(CPos, NeighboursOfEvenAndOddColumns)
{
    // Directions run clockwise from 0, straight up, to 5. Direction 1 from 5,4 goes up to row 4,
    // while from 5,3 it stays in row 5. A direction outside 0 to 5 gives the hex itself.
    const NeighbourCase cases[] = {
        {5, 4, 0, 4, 4}, {5, 4, 1, 4, 5}, {5, 4, 2, 5, 5}, {5, 4, 3, 6, 4},  {5, 4, 4, 5, 3},
        {5, 4, 5, 4, 3}, {5, 3, 0, 4, 3}, {5, 3, 1, 5, 4}, {5, 3, 2, 6, 4},  {5, 3, 3, 6, 3},
        {5, 3, 4, 6, 2}, {5, 3, 5, 5, 2}, {5, 3, 6, 5, 3}, {5, 3, -1, 5, 3},
    };
    for (const auto& c : cases) {
        CPos n = GetNeighbourHex(CPos(c.row, c.col), c.dir, 1);
        EXPECT_EQ(n.row, c.wantRow) << c.row << "," << c.col << " dir " << c.dir;
        EXPECT_EQ(n.col, c.wantCol) << c.row << "," << c.col << " dir " << c.dir;
    }
}

TEST(CPos, ClampingAtTheEdges)
{
    CPos n;
    // The last argument 0 clamps the result to the map, and 1 lets it leave, here to -1,-1.
    CPos(0, 0).GetNeighbour(n, 5, 0);
    EXPECT_EQ(n.GetKey(), CPos(0, 0).GetKey());
    CPos(0, 0).GetNeighbour(n, 5, 1);
    EXPECT_EQ(n.row, -1);
    EXPECT_EQ(n.col, -1);
    EXPECT_TRUE(n.IsOutOfMap());
    CPos(109, 120).GetNeighbour(n, 2, 0);
    EXPECT_EQ(n.row, 109);
    EXPECT_EQ(n.col, 120);
    EXPECT_FALSE(CPos(109, 120).IsOutOfMap());
    EXPECT_TRUE(CPos(110, 0).IsOutOfMap());
    EXPECT_TRUE(CPos(0, 121).IsOutOfMap());
}

TEST(CPos, OppositesAndKeys)
{
    EXPECT_EQ(OppositeSide(4), 1);
    EXPECT_EQ(OppositeDirection(-1), 2);
    EXPECT_EQ(OppositeDirection(7), 3);
    CPos p(3, 7);
    EXPECT_EQ(p.GetKey() >> 16, 3);
    EXPECT_EQ(p.GetKey() & 0xFFFF, 7);
    CPos q(p.GetKey());
    EXPECT_EQ(q.row, 3);
    EXPECT_EQ(q.col, 7);
    // The row is the upper half of the key and the column the lower half. Both are read as signed,
    // so 0xFFFF comes back as column -1 without disturbing row 2.
    CPos r(static_cast<int32_t>((2 << 16) | 0xFFFF));
    EXPECT_EQ(r.row, 2);
    EXPECT_EQ(r.col, -1);
    CPos s(-1, -1);
    CPos t(s.GetKey());
    EXPECT_EQ(t.row, -1);
    EXPECT_EQ(t.col, -1);
    r.InitFromKey(0);
    EXPECT_EQ(r.row, 0);
    EXPECT_EQ(r.col, 0);
}

TEST(CPos, DistanceExamples)
{
    EXPECT_EQ(HexDistance(CPos(5, 4), CPos(5, 9)), 5);
    EXPECT_EQ(HexDistance(CPos(3, 3), CPos(7, 3)), 4);
    // Two columns sideways already cover one of the two rows, which leaves one more step: 2 + 1 =
    // 3.
    EXPECT_EQ(HexDistance(CPos(2, 3), CPos(4, 5)), 3);
}

// The closed formula must agree with a walk over the neighbour rule for every pair of a block,
// both column parities and both directions included.
TEST(CPos, DistanceEqualsBreadthFirstSearch)
{
    constexpr int N = 20;
    for (int sr = 0; sr < N; ++sr)
        for (int sc = 0; sc < N; ++sc) {
            // -1 marks a hex not reached yet. The queue hands hexes out in order of distance, so
            // the first value written is the shortest.
            std::vector<int> dist(N * N, -1);
            std::queue<CPos> q;
            dist[sr * N + sc] = 0;
            q.push(CPos(sr, sc));
            while (!q.empty()) {
                CPos p = q.front();
                q.pop();
                for (int d = 0; d < 6; ++d) {
                    // Unclamped results are needed so that the test below can drop steps off the
                    // block. A clamped one would come back as a hex inside it.
                    CPos n = GetNeighbourHex(p, d, 1);
                    if (n.row < 0 || n.col < 0 || n.row >= N || n.col >= N || dist[n.row * N + n.col] >= 0)
                        continue;
                    dist[n.row * N + n.col] = dist[p.row * N + p.col] + 1;
                    q.push(n);
                }
            }
            for (int r = 0; r < N; ++r)
                for (int c = 0; c < N; ++c)
                    ASSERT_EQ(HexDistance(CPos(sr, sc), CPos(r, c)), dist[r * N + c])
                        << "(" << sr << "," << sc << ") to (" << r << "," << c << ")";
        }
}

} // namespace
