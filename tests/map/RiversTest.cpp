#include "map/CGameMap.h"

#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

std::unique_ptr<CGameMap> Plain(int rows, int cols)
{
    auto m = std::make_unique<CGameMap>();
    m->m_Rows = static_cast<uint8_t>(rows);
    m->m_Cols = static_cast<uint8_t>(cols);
    return m;
}

TEST(Rivers, RiverBesideTheSea)
{
    auto m = Plain(20, 20);
    m->GetCellRC(5, 4).terrain = kTerRiver;
    m->GetCellRC(4, 4).terrain = kTerOcean; // N of the river
    m->CalcRiverConnections();
    EXPECT_EQ(m->GetCellRC(5, 4).riverSides, 0x01);
    // Land around the ocean faces it: (4,5) is its SE neighbour, so sees it to the NW.
    EXPECT_EQ(m->GetCellRC(4, 5).waterSides, 0x80);
    EXPECT_EQ(m->GetCellRC(3, 4).waterSides, 0x10);
    EXPECT_EQ(m->GetCellRC(5, 4).waterSides, 0x01); // any hex but water and ports faces the sea
}

TEST(Rivers, PortSurroundedByWater)
{
    auto m = Plain(20, 20);
    m->GetCellRC(5, 5).terrain = kTerPort;
    for (int d = 0; d < 6; ++d) {
        CPos n = GetNeighbourHex(CPos(5, 5), d, 1);
        m->GetCellRC(n.row, n.col).terrain = d % 2 ? kTerOcean : kTerShallowSea;
    }
    m->CalcRiverConnections();
    EXPECT_EQ(m->GetCellRC(5, 5).riverSides, 0xBB);
    EXPECT_EQ(m->GetCellRC(5, 5).waterSides, 0xBA);
}

TEST(Rivers, RiversRunOffTheTopAndRightEdges)
{
    struct Case {
        int row, col;
        int otherRow, otherCol; // the one river neighbour
        uint8_t want;
    };
    const Case cases[] = {
        {0, 4, 1, 4, 0x11},   // only S at the top: gets N too
        {5, 19, 5, 18, 0x88}, // only NW in the last column: gets SE
    };
    for (const auto& c : cases) {
        auto m = Plain(20, 20);
        m->GetCellRC(c.row, c.col).terrain = kTerRiver;
        m->GetCellRC(c.otherRow, c.otherCol).terrain = kTerStream;
        m->CalcRiverConnections();
        EXPECT_EQ(m->GetCellRC(c.row, c.col).riverSides, c.want) << c.row << "," << c.col;
    }
    auto m = Plain(20, 20);
    for (int r = 0; r < 3; ++r)
        m->GetCellRC(r, 4).terrain = kTerRiver;
    m->CalcRiverConnections();
    EXPECT_EQ(m->GetCellRC(1, 4).riverSides, 0x11); // N and S: nothing more
}

TEST(Rivers, ComputationLeavesTheDesignersConnections)
{
    auto m = Plain(10, 10);
    m->GetCellRC(2, 2).riverConex = 0x24;
    m->GetCellRC(2, 2).terrain = kTerRiver;
    m->CalcRiverConnections();
    EXPECT_EQ(m->GetCellRC(2, 2).riverConex, 0x24);
}

// A paste of one hex's terrain figures the sides of that hex and its neighbours only: on a map
// of rivers, ports, seas and land, for hexes along every edge and inside and for each
// water-like terrain and Clear, the sides equal those of the whole map figured again.
TEST(Rivers, SidesAroundOneHexEqualTheWholeMapFiguredAgain)
{
    const uint8_t kinds[] = {kTerClear, kTerRiver, kTerPort, kTerOcean, kTerStream};
    auto whole = Plain(14, 12), around = Plain(14, 12);
    std::mt19937 rng(7);
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 12; ++c)
            whole->GetCellRC(r, c).terrain =
                (r * 5 + c * 3) % 9 == 0 ? uint8_t(kTerShallowSea)
                : (r + c) % 11 == 0   ? uint8_t(kTerImpassableRiver)
                                      : kinds[rng() % 5];
    whole->CalcRiverConnections();
    const auto start = whole->m_Grid;
    int mismatches = 0;
    for (const uint8_t t : kinds)
        for (const int r : {0, 1, 2, 6, 12, 13})
            for (const int c : {0, 1, 5, 10, 11}) {
                around->m_Grid = start;
                around->GetCellRC(r, c).terrain = t;
                around->CalcRiverConnectionsAround(CPos(r, c));
                whole->m_Grid = start;
                whole->GetCellRC(r, c).terrain = t;
                whole->CalcRiverConnections();
                for (size_t i = 0; i < whole->m_Grid.size() && mismatches < 5; ++i)
                    if (whole->m_Grid[i].riverSides != around->m_Grid[i].riverSides ||
                        whole->m_Grid[i].waterSides != around->m_Grid[i].waterSides) {
                        ++mismatches;
                        ADD_FAILURE() << "terrain " << int(t) << " at " << r << "," << c << ": cell " << i;
                    }
            }
    EXPECT_EQ(mismatches, 0);
}

TEST(Conex, RoundTripAndEntries)
{
    tktest::TempDir dir;
    auto m = Plain(20, 20);
    m->GetCellRC(5, 9).riverConex = 0x12;
    m->GetCellRC(0, 0).riverConex = 0x81;
    m->m_HasConex = 1;
    const CString scen = dir / "Kursk.xscn";
    ASSERT_EQ(m->SaveConex(scen), 1);
    const std::string bytes = dir.Read("Kursk.conex");
    ASSERT_EQ(bytes.size(), 18u);
    EXPECT_EQ(bytes.substr(0, 10), "CONEX:0001");
    EXPECT_EQ(bytes[10], 2);
    auto back = Plain(20, 20);
    back->GetCellRC(7, 7).riverConex = 0x05; // not listed: kept
    ASSERT_EQ(back->LoadConex(scen), 1);
    EXPECT_EQ(back->m_HasConex, 1);
    EXPECT_EQ(back->GetCellRC(5, 9).riverConex, 0x12);
    EXPECT_EQ(back->GetCellRC(0, 0).riverConex, 0x81);
    EXPECT_EQ(back->GetCellRC(7, 7).riverConex, 0x05);
    back->GetCellRC(7, 7).riverConex = 0;
    CByteWriter again;
    back->WriteConex(again);
    EXPECT_EQ(std::string(again.Data().begin(), again.Data().end()), bytes);
}

TEST(Conex, SpecialFiles)
{
    tktest::TempDir dir;
    tktest::ScriptedUiHost ui; // damaged files are reported
    struct Case {
        std::string bytes;
        int result, flag;
    };
    const Case cases[] = {
        {std::string("CONEX:0001\0\0", 12), 1, 0},         // no entries
        {std::string("CONEX:0000\1\0\1\1\1", 15), 0, 0},   // version 0
        {std::string("CONEX:0001\1\0\x6e\1\1", 15), 0, 0}, // row 110: outside
        {std::string("CONEX:0001\2\0\1\1\1", 15), 0, 0},   // cut short
        {std::string("XXXXXXXXXX\1\0\1\2\3", 15), 1, 1},   // no tag: read on
    };
    for (const auto& c : cases) {
        dir.Write("s.conex", c.bytes);
        auto m = Plain(10, 10);
        EXPECT_EQ(m->LoadConex(dir / "s.xscn"), c.result);
        EXPECT_EQ(m->m_HasConex, c.flag);
    }
    auto m = Plain(10, 10);
    EXPECT_EQ(m->LoadConex(dir / "none.xscn"), 0);
    EXPECT_EQ(m->LoadConex(""), 0);
}

TEST(Conex, SavingWithoutConnectionsEmptiesAStaleFile)
{
    tktest::TempDir dir;
    auto m = Plain(10, 10);
    EXPECT_EQ(m->SaveConex(dir / "a.xscn"), 0);
    EXPECT_FALSE(plat::FileExists(dir / "a.conex"));
    dir.Write("a.conex", std::string("CONEX:0001\1\0\1\1\7", 15));
    EXPECT_EQ(m->SaveConex(dir / "a.xscn"), 0);
    auto back = Plain(10, 10);
    EXPECT_EQ(back->LoadConex(dir / "a.xscn"), 1);
    EXPECT_EQ(back->GetCellRC(1, 1).riverConex, 0);
    EXPECT_EQ(back->m_HasConex, 0);
}

} // namespace
