// Painting maps from synthetic tile sheets whose cells are solid colours that name their sheet,
// row and column, so that a pixel read back tells which piece was drawn there.
#include "core/CRandom.h"
#include "map/CGameMap.h"
#include "map/CTileFileSet.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TileSheets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tktest::tiles;

// The older layout: a tile row per terrain with three conditions, a side sheet of 30 x 25.
void LoadV1Sheets(CTileFileSet& set)
{
    // A cell's colour carries its place in the form Read takes apart: the sheet in the first byte,
    // the column times 16 in the second and the row in the third. The factor 16 lets columns 0 to
    // 15 fit in one byte. A failed ASSERT returns from this function only, which is also why it
    // has to be void.
    SheetPixels tiles(60, 50, 3, 19);
    for (int r = 0; r < 19; ++r)
        for (int c = 0; c < 3; ++c)
            tiles.Hex(r, c, static_cast<uint8_t>(c * 16), kTile);
    ASSERT_EQ(tiles.Load(set.m_tiles), 1);
    // Layer columns are coded times 8 instead of 16, and Read has to divide by the same factor.
    // Each piece is a small block at its own LayerPoint, so several pieces drawn over one hex can
    // still be told apart.
    SheetPixels layers(60, 50, 6, 8);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c)
            layers.Block(r, c, LayerX(r, c), LayerY(r, c), 1, 1, static_cast<uint8_t>(r),
                         static_cast<uint8_t>(c * 8), kLayer);
    ASSERT_EQ(layers.Load(set.m_layers), 1);
    SheetPixels sides(30, 25, 3, 19);
    for (int r = 0; r < 19; ++r)
        for (int c = 0; c < 3; ++c)
            sides.Block(r, c, 15, 12, 4, 3, static_cast<uint8_t>(r), static_cast<uint8_t>(c * 16), kSide);
    ASSERT_EQ(sides.Load(set.m_sideTiles), 1);
    // The sheets were put into the set by hand, so its state is filled in by hand too: first the
    // defaults of the layout, then the loaded mark and the colour depth.
    set.Reset(0);
    set.m_loaded = 1;
    set.m_bpp = 24;
}

// FakeGame is installed as a plain function and can capture nothing, so a case passes it the
// ground through this global. It goes back to 0 in SetUp and before the setUp of each case.
int g_ground = 0;
STileGameInfo FakeGame()
{
    return STileGameInfo{-1, g_ground};
}

// A place in a hex box to read back.
struct SPoint {
    int dx, dy;
};
// Middle of the 60 x 50 hex box.
constexpr SPoint kCentre{30, 25};
// Places reached by the pieces drawn toward the NE, SE and S neighbours. Where no such piece is
// drawn, the hex's own tile is read there instead.
constexpr SPoint kSideNE{47, 12}, kSideSE{47, 37}, kSideS{31, 49};
SPoint LayerPoint(int row, int d)
{
    return SPoint{LayerX(row, d), LayerY(row, d)};
}

// What was drawn at a point: the sheet, its row and the allowed columns.
struct SExpect {
    int row, col; // the hex
    SPoint at;
    Sheet sheet;
    // Row and columns of the sheet, not of the map. Several columns are allowed where a variant is
    // random: the cases share one seed, set in SetUp, so what a case draws may depend on the cases
    // before it.
    int tileRow;
    std::vector<int> columns;
};

struct SCase {
    const char* name;
    // 2 picks the newer sheets; any other value picks the older ones.
    int version;
    // May be null. It runs after the set, the map and the ground got their defaults, so it only
    // has to state what differs from a 5 x 5 map of sand.
    std::function<void(CGameMap&, CTileFileSet&)> setUp;
    std::vector<SExpect> expect;
};

std::vector<int> Range(int a, int b)
{
    // Both ends are included: Range(6, 14) gives nine columns. With a above b the list is empty,
    // and no column would match it.
    std::vector<int> v;
    for (int i = a; i <= b; ++i)
        v.push_back(i);
    return v;
}

class TilePaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The query is shared by the whole program, so the old one is kept and put back in
        // TearDown.
        m_old = InstallTileGameQuery(&FakeGame);
        g_ground = 0;
        theRandom.SetSeed(12345);
        m_map = std::make_unique<CGameMap>();
    }
    void TearDown() override { InstallTileGameQuery(m_old); }

    // A defined map of rows x cols hexes of one terrain.
    void MakeMap(int rows, int cols, int terrain)
    {
        CGameMap& m = *m_map;
        m.Clear(TRUE, TRUE);
        m.m_Rows = static_cast<uint8_t>(rows);
        m.m_Cols = static_cast<uint8_t>(cols);
        m.m_MapDefined = 1;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                m.GetCellRC(r, c).terrain = static_cast<uint8_t>(terrain);
        // Neighbouring columns are 45 pixels apart and a hex is 60 wide, so five whole hexes would
        // need 240 pixels; the picture gets 4 * 45 + 15 = 195. Column 0 is therefore cut, and the
        // loops that read hex centres begin at column 1.
        m_pic.SetSize((cols - 1) * 45 + 15, rows * 50);
    }

    // Sheet, row and column of the piece at a point of hex (row, col).
    void Read(int row, int col, SPoint at, Sheet& sheet, int& tileRow, int& column) const
    {
        CPos p;
        // Uses the same steps as MakeMap's picture size, 45 across and 50 down. The point asked
        // for has to fall inside the picture, which the centre of a cut hex may not do.
        CHexMap::HexToPosWithSteps(p, row, col, 45, 50);
        const uint8_t* px = m_pic.PixelAddress(p.x + at.dx, p.y + at.dy);
        sheet = static_cast<Sheet>(px[0]);
        tileRow = px[2];
        // Undoes the factor the sheet was coded with: a second byte of 48 is column 6 on the layer
        // sheet but column 3 on the others.
        column = sheet == kLayer ? px[1] / 8 : px[1] / 16;
    }

    void Check(const SCase& c)
    {
        SCOPED_TRACE(c.name);
        for (const SExpect& e : c.expect) {
            Sheet sheet;
            int row = 0, col = 0;
            Read(e.row, e.col, e.at, sheet, row, col);
            // The trace prints the column first, while SExpect lists the row first.
            SCOPED_TRACE(testing::Message()
                         << "hex (" << e.col << "," << e.row << ") at " << e.at.dx << "," << e.at.dy);
            EXPECT_EQ(sheet, e.sheet);
            EXPECT_EQ(row, e.tileRow);
            // The list is the container here and the column read is the element sought, so a
            // single allowed column works the same way as a range.
            EXPECT_THAT(e.columns, testing::Contains(col));
        }
    }

    std::unique_ptr<CGameMap> m_map;
    CDibPic m_pic;
    tktest::ScriptedUiHost m_ui;
    TileGameQuery m_old = nullptr;
};

// Terrain numbers, from which the expected sheet rows follow. The newer layout has three rows for
// a terrain, picked by the ground: sand is 7 * 3 = 21, or 22 with ground 1. The older layout uses
// the terrain itself as the row and the ground as the column.
constexpr int kSand = 7, kCity = 1, kForest = 3, kHill = 5, kOcean = 9, kRiver = 10, kPort = 12, kClear = 0;

} // namespace

TEST_F(TilePaintTest, PiecesGoWhereTheRulesSay)
{
    auto at = [](CGameMap& m, int r, int c) -> SHex& { return m.GetCellRC(r, c); };
    const std::vector<SCase> cases = {
        {"plain terrain with like neighbours",
         2,
         nullptr,
         {{2, 2, kCentre, kTile, 21, {0}},
          {2, 2, kSideNE, kTile, 21, {3}},
          {2, 2, kSideSE, kTile, 21, {4}},
          {2, 2, kSideS, kTile, 21, {5}}}},
        {"no piece toward another terrain",
         2,
         [&](CGameMap& m, CTileFileSet&) { at(m, 1, 3).terrain = kHill; }, // NE of (2, 2)
         {{2, 2, kSideNE, kTile, 21, {0}}, {2, 2, kSideSE, kTile, 21, {4}}}},
        {"side pair blends toward the other terrain",
         2,
         [&](CGameMap& m, CTileFileSet& s) {
             // The same neighbour as in the case before, but now the pair is listed, so the NE
             // piece in column 3 comes back although the terrains differ.
             at(m, 1, 3).terrain = kHill;
             s.m_sides.push_back(TSide{kSand, kHill});
         },
         {{2, 2, kSideNE, kTile, 21, {3}}}},
        {"random terrain without neighbour rule",
         2,
         [&](CGameMap& m, CTileFileSet& s) {
             for (int r = 0; r < 5; ++r)
                 for (int c = 0; c < 5; ++c)
                     at(m, r, c).terrain = kClear;
             // With the factor at 0 like neighbours no longer hold a hex plain, so both hexes have
             // to show one of the random columns 6 to 14.
             s.m_neighborFactor = 0;
         },
         {{2, 2, kCentre, kTile, 0, Range(6, 14)}, {1, 1, kCentre, kTile, 0, Range(6, 14)}}},
        {"random terrain kept plain by like neighbours",
         2,
         [&](CGameMap& m, CTileFileSet&) {
             // The same clear map with the default factor. Reset has to bring that factor back
             // after the case above, or column 0 would not be certain here.
             for (int r = 0; r < 5; ++r)
                 for (int c = 0; c < 5; ++c)
                     at(m, r, c).terrain = kClear;
         },
         {{2, 2, kCentre, kTile, 0, {0}}}},
        {"last_rand_prob=100 takes the last column",
         2,
         [&](CGameMap& m, CTileFileSet& s) {
             for (int r = 0; r < 5; ++r)
                 for (int c = 0; c < 5; ++c)
                     at(m, r, c).terrain = kClear;
             s.m_neighborFactor = 0;
             // A probability of 100 leaves no choice, so one exact column, 14, can be expected
             // instead of a range.
             s.m_lastRandProb = 100;
         },
         {{2, 2, kCentre, kTile, 0, {14}}, {3, 1, kCentre, kTile, 0, {14}}}},
        {"norand_roads keeps a crossed random hex plain",
         2,
         [&](CGameMap& m, CTileFileSet& s) {
             for (int r = 0; r < 5; ++r)
                 for (int c = 0; c < 5; ++c)
                     at(m, r, c).terrain = kClear;
             s.m_neighborFactor = 0;
             s.m_noRandRoads = 1;
             // Only the hex with a road is expected to be plain. The road piece itself is read as
             // well, to show that it is still drawn.
             at(m, 2, 2).roadSides = 0x01;
         },
         {{2, 2, kCentre, kTile, 0, {0}}, {2, 2, LayerPoint(3, 0), kLayer, 3, {0}}}},
        {"neighbour variants: none, 1-3 and 4+",
         2,
         [&](CGameMap& m, CTileFileSet&) {
             // The column follows the count of like neighbours. With none, this city may take 0 or
             // one of 12 to 14. With one to three the plain column is 1 and the side pieces move
             // by 3, so the S piece 5 becomes 8.
             at(m, 2, 1).terrain = kCity; // alone
             at(m, 1, 3).terrain = kCity; // one like neighbour, (2, 3) to its S... below
             at(m, 2, 3).terrain = kCity;
             at(m, 2, 4).terrain = kForest; // alone, not random
         },
         {{2, 1, kCentre, kTile, 3, {0, 12, 13, 14}},
          {1, 3, kCentre, kTile, 3, {1}},
          {1, 3, kSideS, kTile, 3, {5 + 3}},
          {2, 4, kCentre, kTile, 9, {0}}}},
        {"four or more like neighbours",
         2,
         [&](CGameMap& m, CTileFileSet&) {
             // All six neighbours of (2, 2) lie in this block, so its plain column is 2 and the
             // side pieces move by 6: the NE piece 3 becomes 9 and the SE piece 4 becomes 10.
             for (int r = 1; r <= 3; ++r)
                 for (int c = 1; c <= 3; ++c)
                     at(m, r, c).terrain = kCity;
         },
         {{2, 2, kCentre, kTile, 3, {2}},
          {2, 2, kSideNE, kTile, 3, {3 + 6}},
          {2, 2, kSideSE, kTile, 3, {4 + 6}}}},
        {"river with sides shows the background under its pieces",
         2,
         [&](CGameMap& m, CTileFileSet&) {
             at(m, 2, 2).terrain = kRiver;
             // Bits 0x01 and 0x10 stand for piece columns 0 and 3. The centre lies between the
             // pieces and shows the background, row 0 and column 0.
             at(m, 2, 2).riverSides = 0x11;
             at(m, 2, 3).terrain = kRiver; // without sides: its own plain tile
         },
         {{2, 2, kCentre, kTile, 0, {0}},
          {2, 2, LayerPoint(0, 0), kLayer, 0, {0}},
          {2, 2, LayerPoint(0, 3), kLayer, 0, {3}},
          {2, 3, kCentre, kTile, 30, {0}}}},
        {"river by connections, and a river drawn as sea with its shore",
         2,
         [&](CGameMap& m, CTileFileSet&) {
             // With this flag set, riverConex decides the drawing. 255 gives the ocean row 27 with
             // shore pieces from layer row 7. At (3, 3) the connection 0x02 draws piece 1, while
             // the side bit 0x01 draws nothing.
             m.m_HasConex = 1;
             at(m, 2, 2).terrain = kRiver;
             at(m, 2, 2).riverSides = 0x11;
             at(m, 2, 2).riverConex = 255;
             at(m, 3, 3).terrain = kRiver;
             at(m, 3, 3).riverSides = 0x01;
             at(m, 3, 3).riverConex = 0x02;
         },
         {{2, 2, kCentre, kTile, 27, {0}},
          {2, 2, LayerPoint(7, 0), kLayer, 7, {0}},
          {2, 2, LayerPoint(7, 4), kLayer, 7, {4}},
          {3, 3, LayerPoint(0, 1), kLayer, 0, {1}},
          {3, 3, LayerPoint(0, 0), kTile, 0, {0}}}},
        {"river as shallow sea takes a random sea tile",
         2,
         [&](CGameMap& m, CTileFileSet&) {
             m.m_HasConex = 1;
             at(m, 2, 2).terrain = kRiver;
             at(m, 2, 2).riverSides = 0x11;
             // 254 gives row 54, which is 18 * 3, with a random column. Column 14 is not accepted
             // here, unlike on clear land.
             at(m, 2, 2).riverConex = 254;
         },
         {{2, 2, kCentre, kTile, 54, Range(6, 13)}}},
        {"port basin and no roads",
         2,
         [&](CGameMap& m, CTileFileSet&) {
             at(m, 2, 2).terrain = kPort;
             // 0xBB has six bits set, one for each side. Such a port shows its basin but neither
             // road nor railway, although it has both the water bit and the station that the next
             // case needs for them.
             at(m, 2, 2).riverSides = 0xBB;
             at(m, 2, 2).waterSides = 0x04;
             at(m, 2, 2).roadSides = 0x01;
             at(m, 2, 2).railSides = 0x10;
             at(m, 2, 2).hexFlags = kHexRailStation;
         },
         {{2, 2, LayerPoint(5, 0), kLayer, 5, {0}},
          {2, 2, kCentre, kTile, 36, {0}},
          {2, 2, LayerPoint(3, 0), kTile, 36, {0}},
          {2, 2, LayerPoint(4, 3), kTile, 36, {0}}}},
        {"port roads need water bit 0x04, railways a station",
         2,
         [&](CGameMap& m, CTileFileSet&) {
             // The two ports split the conditions. (2, 2) has the water bit but no station, so
             // only its road is drawn; (2, 1) has a station but no water bit, so only its railway
             // is drawn.
             at(m, 2, 2).terrain = kPort;
             at(m, 2, 2).riverSides = 0x01;
             at(m, 2, 2).waterSides = 0x04;
             at(m, 2, 2).roadSides = 0x10;
             at(m, 2, 2).railSides = 0x10;
             at(m, 2, 1).terrain = kPort;
             at(m, 2, 1).roadSides = 0x10;
             at(m, 2, 1).railSides = 0x10;
             at(m, 2, 1).hexFlags = kHexRailStation;
         },
         {{2, 2, LayerPoint(5, 0), kLayer, 5, {0}},
          {2, 2, LayerPoint(3, 3), kLayer, 3, {3}},
          {2, 2, LayerPoint(4, 3), kTile, 36, {0}},
          {2, 1, LayerPoint(3, 3), kTile, 36, {0}},
          {2, 1, LayerPoint(4, 3), kLayer, 4, {3}}}},
        {"roads and railways by side bits",
         2,
         [&](CGameMap& m, CTileFileSet&) {
             // The side bits leave out 0x04: 0x01, 0x02, 0x08 and 0x10 stand for columns 0, 1, 2
             // and 3. The road thus shows pieces 1 and 3, the railway piece 2, and the place of
             // road piece 0 shows the sand below.
             at(m, 2, 2).roadSides = 0x02 | 0x10;
             at(m, 2, 2).railSides = 0x08;
         },
         {{2, 2, LayerPoint(3, 1), kLayer, 3, {1}},
          {2, 2, LayerPoint(3, 3), kLayer, 3, {3}},
          {2, 2, LayerPoint(3, 0), kTile, 21, {0}},
          {2, 2, LayerPoint(4, 2), kLayer, 4, {2}}}},
        {"coast piece, and the sea beside it painted again",
         2,
         [&](CGameMap& m, CTileFileSet&) {
             // 0x08 is the SE side, so the coast piece comes from column 2. The sea hex must still
             // show its own plain tile at the centre, not something left by the coast.
             at(m, 2, 2).waterSides = 0x08;
             at(m, 2, 3).terrain = kOcean; // SE of (2, 2)
         },
         {{2, 2, LayerPoint(6, 2), kLayer, 6, {2}}, {2, 3, kCentre, kTile, 27, {0}}}},
        {"frozen ground takes the second row and layer columns 6..11",
         2,
         [&](CGameMap& m, CTileFileSet&) {
             // Set here and not in MakeMap, because the loop puts the ground back to 0 just before
             // this runs. Sand moves from row 21 to 22 and road piece 0 to column 6.
             g_ground = 1;
             at(m, 2, 2).roadSides = 0x01;
         },
         {{2, 2, kCentre, kTile, 22, {0}}, {2, 2, LayerPoint(3, 0), kLayer, 3, {6}}}},
        {"older layout: tiles, side pieces, towns over roads, coasts",
         1,
         [&](CGameMap& m, CTileFileSet&) {
             // In this layout the ground picks the column of tiles and side pieces, hence the 1 in
             // those expectations. The layer sheet has six columns only, so the coast piece stays
             // in column 2 and is not moved by 6.
             g_ground = 1;
             at(m, 2, 2).terrain = kForest;
             at(m, 1, 3).terrain = kHill; // NE of the forest: a mixed pair
             at(m, 3, 1).terrain = kCity;
             at(m, 3, 1).roadSides = 0x01;
             at(m, 1, 1).waterSides = 0x08;
             at(m, 2, 2).riverSides = 0;
         },
         {{2, 2, kCentre, kTile, kForest, {1}},
          {2, 2, kSideNE, kSide, kForest, {1}},
          {2, 2, kSideSE, kTile, kForest, {1}},
          {0, 0, kSideSE, kSide, kSand, {1}},
          {3, 1, LayerPoint(3, 0), kTile, kCity, {1}},
          {1, 1, LayerPoint(6, 2), kLayer, 6, {2}}}},
    };
    // The sheets are loaded once; each case starts from the defaults of its layout.
    CTileFileSet v2, v1;
    LoadV2Sheets(v2);
    LoadV1Sheets(v1);
    for (const SCase& c : cases) {
        CTileFileSet& set = c.version == 2 ? v2 : v1;
        // Drops what the previous case changed in the set while the loaded sheets stay. It has to
        // come before setUp, which writes into the same fields.
        set.Reset(c.version == 2 ? 2 : 0);
        MakeMap(5, 5, kSand);
        g_ground = 0;
        if (c.setUp)
            c.setUp(*m_map, set);
        // A refused painting ends the whole test, since the picture would still hold the previous
        // case. The name is added here because Check opens its trace only later.
        ASSERT_EQ(set.RenderMap(m_map.get(), &m_pic), 1) << c.name;
        Check(c);
    }
    // No case may have raised a message box.
    EXPECT_TRUE(m_ui.boxes.empty());
}

// An edit repaints only what it can reach, yet the picture must then be the whole map painted
// again with the same random variants: nothing of the hexes around (a blending piece, a coast's
// sea tile, a variant drawn anew) may be left stale or changed.
TEST_F(TilePaintTest, APartialPaintingEqualsTheWholeMapPaintedAgain)
{
    auto at = [this](int r, int c) -> SHex& { return m_map->GetCellRC(r, c); };
    // Clear land with a forest patch, a river running into a port, an ocean edge with its coast,
    // a road and a railway.
    auto start = [&] {
        // The map is built anew for each run, because the changes below write into it.
        MakeMap(9, 10, kClear);
        for (int r = 5; r <= 8; ++r)
            for (int c = 1; c <= 3; ++c)
                at(r, c).terrain = kForest;
        for (int r = 1; r <= 4; ++r)
            at(r, 5).terrain = kRiver;
        at(5, 5).terrain = kPort;
        for (int r = 0; r < 9; ++r)
            at(r, 9).terrain = kOcean;
        at(2, 2).roadSides = 0x09;
        at(3, 2).roadSides = 0x01;
        at(6, 7).railSides = 0x09;
        m_map->m_HasConex = 0;
        // Needs the finished terrain, so it comes last. The changes that set only terrain leave
        // these sides as they are.
        m_map->CalcRiverConnections(); // the river's sides and the coast's water sides
    };
    const struct {
        const char* what;
        std::function<void()> change;
        // Row first, then column, and both cells belong to the block. Equal cells go through
        // RedrawAround, others through RedrawHexes, so both entry points are held to the same
        // result.
        CPos first, last; // the changed cells; first == last: a one-hex edit
    } cases[] = {
        {"forest edge cut to clear", [&] { at(5, 3).terrain = kClear; }, CPos(5, 3), CPos(5, 3)},
        {"forest grown beside the patch", [&] { at(4, 2).terrain = kForest; }, CPos(4, 2), CPos(4, 2)},
        {"road set", [&] { at(4, 4).roadSides = 0x12; }, CPos(4, 4), CPos(4, 4)},
        {"coast hex loses its water sides", [&] { at(4, 8).waterSides = 0; }, CPos(4, 8), CPos(4, 8)},
        {"ocean hex turned to land", [&] { at(3, 9).terrain = kClear; }, CPos(3, 9), CPos(3, 9)},
        {"river hex beside the river",
         [&] {
             at(2, 6).terrain = kRiver;
             // The new river hex also alters the sides of the river beside it, so the repaint has
             // to reach those neighbours too.
             m_map->CalcRiverConnections();
         },
         CPos(2, 6), CPos(2, 6)},
        {"corner hex", [&] { at(0, 0).terrain = kForest; }, CPos(0, 0), CPos(0, 0)},
        {"a block of hexes",
         [&] {
             for (int r = 3; r <= 6; ++r)
                 for (int c = 2; c <= 4; ++c)
                     at(r, c).terrain = kSand;
         },
         CPos(3, 2), CPos(6, 4)},
    };
    const struct {
        const char* name;
        std::function<void(CTileFileSet&)> load;
    } sheets[] = {
        {"synthetic sheets", [](CTileFileSet& set) { LoadV2Sheets(set); }},
        {"built-in sheets", [](CTileFileSet& set) { ASSERT_EQ(set.LoadBuiltInTiles(), 1); }},
        {"older layout", [](CTileFileSet& set) { LoadV1Sheets(set); }},
    };
    for (const auto& sheet : sheets)
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << sheet.name << ": " << c.what);
            CTileFileSet set;
            sheet.load(set);
            // Has to follow the loading, because the loader's Reset would put the default factor
            // back.
            set.m_neighborFactor = 30; // random variants, some kept plain by like neighbours
            start();
            // The same seed stands before both full paintings. The partial one between them is not
            // seeded, so it can match only if the hexes keep the variants of the first painting.
            theRandom.SetSeed(77);
            ASSERT_EQ(set.RenderMap(m_map.get(), &m_pic), 1);
            // A copy of the pixels, since the partial painting writes into this same picture.
            const std::vector<uint8_t> before(m_pic.GetBits(), m_pic.GetBits() + m_pic.GetImageSize());
            c.change();
            const int done = c.first.row == c.last.row && c.first.col == c.last.col
                                 ? set.RedrawAround(m_map.get(), &m_pic, c.first)
                                 : set.RedrawHexes(m_map.get(), &m_pic, c.first, c.last);
            ASSERT_EQ(done, 1);
            // Taken before the set paints again, so that it describes the partial painting and not
            // the full one below.
            const CRect painted = set.RepaintedRect();
            CDibPic whole;
            whole.SetSize(m_pic.GetWidth(), m_pic.GetHeight());
            theRandom.SetSeed(77);
            ASSERT_EQ(set.RenderMap(m_map.get(), &whole), 1);
            // Three bytes a pixel, without any padding at the end of a row, whose content says
            // nothing about the picture.
            const size_t rowBytes = static_cast<size_t>(m_pic.GetWidth()) * 3;
            // Stale and differs count rows, outside counts pixels. Differs compares the two full
            // paintings: were it 0, the change would be invisible and the other two checks would
            // prove nothing.
            int stale = 0, outside = 0, differs = 0;
            for (int y = 0; y < m_pic.GetHeight(); ++y) {
                const int64_t row = m_pic.PixelOffset(0, y);
                stale += std::memcmp(whole.GetBits() + row, m_pic.GetBits() + row, rowBytes) != 0;
                differs += std::memcmp(before.data() + row, whole.GetBits() + row, rowBytes) != 0;
                // A row the partial painting left as it was cannot hold a changed pixel outside
                // the rectangle, so the slow walk over its pixels is skipped.
                if (std::memcmp(before.data() + row, m_pic.GetBits() + row, rowBytes) == 0)
                    continue;
                for (int x = 0; x < m_pic.GetWidth(); ++x) {
                    const int64_t o = row + x * 3;
                    outside += !painted.PtInRect(CPoint(x, y)) && std::memcmp(before.data() + o, m_pic.GetBits() + o, 3) != 0;
                }
            }
            EXPECT_GT(differs, 0) << "the change shows nothing";
            EXPECT_EQ(stale, 0) << "rows differ from the whole map painted again";
            EXPECT_EQ(outside, 0) << "pixels changed outside the rectangle said to be painted again";
        }
}

TEST_F(TilePaintTest, PartialPaintingsRefuseAnotherMapOrAPlaceOutsideIt)
{
    CTileFileSet set;
    LoadV2Sheets(set);
    MakeMap(7, 8, kClear);
    ASSERT_EQ(set.RenderMap(m_map.get(), &m_pic), 1);
    CGameMap other;
    // Marked as defined, so that the refusal comes from its not being the map painted last.
    other.m_MapDefined = 1;
    EXPECT_EQ(set.RedrawAround(&other, &m_pic, CPos(1, 1)), 0);
    EXPECT_EQ(set.RedrawAround(nullptr, &m_pic, CPos(1, 1)), 0);
    EXPECT_EQ(set.RedrawAround(m_map.get(), &m_pic, CPos(7, 2)), 0); // outside the map's rows
    EXPECT_EQ(set.RedrawAround(m_map.get(), &m_pic, CPos(-1, 2)), 0);
    const struct {
        CPos first, last;
    } refused[] = {{CPos(3, 3), CPos(2, 3)}, {CPos(-1, 0), CPos(2, 2)}, {CPos(0, 0), CPos(7, 2)}, {CPos(0, 0), CPos(2, 8)}};
    for (const auto& r : refused)
        EXPECT_EQ(set.RedrawHexes(m_map.get(), &m_pic, r.first, r.last), 0) << r.first.row << "," << r.first.col;
    EXPECT_EQ(set.RedrawHexes(nullptr, &m_pic, CPos(0, 0), CPos(1, 1)), 0);
}

TEST_F(TilePaintTest, APartialRepaintGoesOnlyIntoThePicturePaintedLast)
{
    // Two views keep a picture each of one map; the other view painted last.
    CTileFileSet set;
    LoadV2Sheets(set);
    MakeMap(6, 6, kClear);
    CDibPic mine;
    // Both pictures have the same size, so a refusal cannot come from the size.
    mine.SetSize(m_pic.GetWidth(), m_pic.GetHeight());
    ASSERT_EQ(set.RenderMap(m_map.get(), &mine), 1);
    ASSERT_EQ(set.RenderMap(m_map.get(), &m_pic), 1);
    const std::vector<uint8_t> other(m_pic.GetBits(), m_pic.GetBits() + m_pic.GetImageSize());
    m_map->GetCellRC(3, 2).terrain = kSand;
    // My picture is not the one the set keeps: refused, so that I paint it in full, and the
    // other view's picture is left alone.
    EXPECT_EQ(set.RedrawAround(m_map.get(), &mine, CPos(3, 2)), 0);
    EXPECT_TRUE(std::equal(other.begin(), other.end(), m_pic.GetBits()));
    EXPECT_EQ(set.RedrawAround(m_map.get(), nullptr, CPos(3, 2)), 0);
    // A full painting makes this picture the one painted last, after which the same partial call
    // is accepted.
    ASSERT_EQ(set.RenderMap(m_map.get(), &mine), 1);
    EXPECT_EQ(set.RedrawAround(m_map.get(), &mine, CPos(3, 2)), 1);
}

TEST_F(TilePaintTest, RandomColumnsStayInsideNarrowSheets)
{
    // A sheet of exactly 7 columns has one random column, 6; one of 4 columns has none, and
    // the variants fall back to its last column instead of reading outside it.
    for (int columns : {7, 4}) {
        CTileFileSet set;
        // 57 rows are 19 terrains with three rows each.
        SheetPixels tiles(60, 50, columns, 57);
        for (int r = 0; r < 57; ++r)
            for (int c = 0; c < columns; ++c)
                tiles.Hex(r, c, static_cast<uint8_t>(c * 16), kTile);
        ASSERT_EQ(tiles.Load(set.m_tiles), 1);
        set.Reset(2);
        set.m_loaded = 1;
        // Without the neighbour rule no hex is held plain, so the fallback is tried on all the
        // hexes read.
        set.m_neighborFactor = 0;
        MakeMap(4, 4, kClear);
        ASSERT_EQ(set.RenderMap(m_map.get(), &m_pic), 1);
        for (int r = 0; r < 4; ++r)
            for (int c = 1; c < 4; ++c) {
                Sheet s;
                int row = 0, col = 0;
                Read(r, c, kCentre, s, row, col);
                EXPECT_EQ(s, kTile) << columns << ": " << r << "," << c;
                // Seven columns give min(6, 6) = 6, four give min(6, 3) = 3.
                EXPECT_EQ(col, std::min(6, columns - 1));
            }
    }
}

TEST_F(TilePaintTest, RefusedPaintings)
{
    CTileFileSet set;
    LoadV2Sheets(set);
    MakeMap(1, 5, kSand);
    // One row: nothing painted, yet a picture is made.
    ASSERT_EQ(set.RenderMap(m_map.get(), &m_pic), 1);
    EXPECT_EQ(m_pic.GetWidth(), 195);
    EXPECT_EQ(m_pic.GetBpp(), 24);
    EXPECT_EQ(m_pic.m_valid, 1);
    EXPECT_TRUE(std::all_of(m_pic.GetBits(), m_pic.GetBits() + m_pic.GetImageSize(),
                            [](uint8_t v) { return v == 0; }));
    // An undefined map, or a picture without a size, gives nothing.
    m_map->m_MapDefined = 0;
    // These two refusals are silent: the count of boxes further down allows only the two from the
    // painters.
    EXPECT_EQ(set.RenderMap(m_map.get(), &m_pic), 0);
    m_map->m_MapDefined = 1;
    CDibPic empty;
    EXPECT_EQ(set.RenderMap(m_map.get(), &empty), 0);
    // A painter for the other layout refuses with its message.
    set.m_version = 0;
    EXPECT_EQ(set.SetUpTiles2(0), 0);
    set.m_version = 2;
    EXPECT_EQ(set.SetUpTiles1(0), 0);
    ASSERT_EQ(m_ui.boxes.size(), 2u);
    EXPECT_EQ(m_ui.boxes[0].text, "Error !\nCalling SetUpTiles2() with tiles version <2");
    EXPECT_EQ(m_ui.boxes[1].text, "Error !\nCalling SetUpTiles1() with tiles version 2");
}

TEST_F(TilePaintTest, CellCoverageDecidesWhetherTheBackgroundShows)
{
    CTileFileSet set;
    LoadV2Sheets(set);
    const CTileFile& tiles = set.m_tiles;
    EXPECT_TRUE(tiles.CellCovers(21, 0, 0, 0));  // a whole hex over a whole hex
    EXPECT_TRUE(tiles.CellCovers(21, 0, 21, 4)); // a whole hex over a blending piece
    // The arguments are the row and column of the upper cell, then those of the lower one. The
    // calls with column 15 and row 57 go one past columns 0 to 14 and rows 0 to 56, and must
    // answer no.
    EXPECT_FALSE(tiles.CellCovers(21, 4, 0, 0)); // a blending piece leaves the hex around it
    EXPECT_FALSE(tiles.CellCovers(21, 15, 0, 0));
    EXPECT_FALSE(tiles.CellCovers(57, 0, 0, 0));

    // A random terrain whose variant is a small piece shows the background around it.
    MakeMap(5, 5, kSand);
    // Sand becomes a random terrain, so it can draw columns 6 to 11, which hold small pieces in
    // its rows of the sheet.
    set.m_randTer[kSand] = 1;
    set.m_neighborFactor = 0;
    ASSERT_EQ(set.RenderMap(m_map.get(), &m_pic), 1);
    int pieces = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 1; c < 5; ++c) {
            Sheet s, edge;
            int row = 0, col = 0, edgeRow = 0, edgeCol = 0;
            Read(r, c, kCentre, s, row, col);
            Read(r, c, SPoint{10, 25}, edge, edgeRow, edgeCol); // beside the centre, clear of side pieces
            // The centre is sand whatever the variant, as the small pieces cover it too; only the
            // point beside it tells them from a whole hex.
            ASSERT_EQ(row, 21);
            EXPECT_EQ(edge, kTile);
            if (col >= 6 && col <= 11) {
                ++pieces;
                EXPECT_EQ(edgeRow, 0) << r << "," << c; // the background tile
            } else {
                EXPECT_EQ(edgeRow, 21) << r << "," << c;
            }
        }
    // Without at least one small piece drawn, the background branch above would not have been
    // tried.
    EXPECT_GT(pieces, 0);
}
