/*
 * Checks how a CGameMap starts, clears and reports a change, and how the SHex bit fields, the hex
 * record sizes, the file tags and the map names behave. Each map test builds its own map on the
 * heap and writes straight into its fields and hexes. The two clearing tests start from the same
 * map, made by ScenarioMap, and differ in the two flags given to Clear. The SHex tests use single
 * zeroed hexes, and the tag and name tests need no map at all.
 */
#include "map/CGameMap.h"
#include "map/MapId.h"

#include "tests/support/FakeDocHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CGameMap, FreshMap)
{
    // The loops below run to kGridRows and kGridStride, so they cover the stored grid and not just
    // the rows and columns in use, which are 0 here. ASSERT stops at the first cell that isn't
    // empty instead of reporting thousands.
    auto m = std::make_unique<CGameMap>();
    EXPECT_TRUE(m->HasNoPicture());
    EXPECT_EQ(m->m_MapNumber, kNoMapNumber);
    EXPECT_EQ(m->m_Rows, 0);
    EXPECT_EQ(m->m_Cols, 0);
    EXPECT_EQ(m->m_MapDefined, 0);
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridStride; ++c)
            ASSERT_TRUE(m->GetCellRC(r, c).IsEmpty());
}

std::unique_ptr<CGameMap> ScenarioMap()
{
    // Hex 4,4 gets a non-zero value in many fields, so that a clear shows which of them it took.
    // One AddName makes a name list of size 2, and nameIndex 1 is its last entry.
    auto m = std::make_unique<CGameMap>();
    m->AddName("Arras");
    SHex& h = m->GetCellRC(4, 4);
    h.terrain = 3;
    h.riverSides = 0x12;
    h.roadSides = 0x11;
    h.railSides = 0x48;
    h.mineBits = 0xE6;
    h.waterSides = 0x02;
    h.owner = 2;
    h.flag = 8;
    h.victory = 0x0111;
    h.hexFlags = 0x3005;
    h.nameIndex = 1;
    h.trigType = 3;
    h.fortLevel = 2;
    h.fortStrength = 5;
    m->m_MapDefined = 1;
    m->m_MapNumber = 12;
    return m;
}

TEST(CGameMap, ClearKeepsTheScenarioLayer)
{
    auto m = ScenarioMap();
    m->Clear(FALSE, FALSE);
    // This is a reference into the map's own grid, so it also shows the effect of the second Clear
    // below.
    const SHex& h = m->GetCellRC(4, 4);
    EXPECT_EQ(h.terrain, 0);
    EXPECT_EQ(h.riverSides, 0);
    EXPECT_EQ(h.roadSides, 0);
    EXPECT_EQ(h.railSides, 0);
    // Only part of the byte goes: 0xE6 loses its upper three bits, 0xE0, and keeps 0x06.
    EXPECT_EQ(h.mineBits, 0x06);
    EXPECT_EQ(h.waterSides, 0x02);
    EXPECT_EQ(h.owner, 2);
    EXPECT_EQ(h.flag, 8);
    EXPECT_EQ(h.victory, 0x0111);
    // 0x3005 loses just 0x2000. The bits 0x1000 and 0x0005 belong to what is kept.
    EXPECT_EQ(h.hexFlags, 0x1005);
    EXPECT_EQ(h.nameIndex, 1);
    EXPECT_EQ(h.trigType, 3);
    EXPECT_EQ(h.fortStrength, 5);
    EXPECT_EQ(m->GetNameListSize(), 2);
    EXPECT_EQ(m->m_MapNumber, 12);

    // With the second flag set, the list and the index in the hex go together, so no hex is left
    // pointing at a name that is gone.
    m->Clear(FALSE, TRUE);
    EXPECT_EQ(h.nameIndex, 0);
    EXPECT_EQ(m->GetNameListSize(), 0);
}

TEST(CGameMap, FullClearKeepsNamesUnlessAsked)
{
    // The first flag takes the whole grid, the map number and the defined mark, yet the name list
    // stays until the second flag asks for it.
    auto m = ScenarioMap();
    m->GetCellRC(110, 121).terrain = 1; // the spare row and column are cleared too
    m->Clear(TRUE, FALSE);
    EXPECT_TRUE(m->GetCellRC(4, 4).IsEmpty());
    EXPECT_EQ(m->GetCellRC(110, 121).terrain, 0);
    EXPECT_EQ(m->GetNameListSize(), 2);
    EXPECT_EQ(m->m_MapNumber, kNoMapNumber);
    EXPECT_EQ(m->m_MapDefined, 0);
}

TEST(CGameMap, Outside)
{
    auto m = std::make_unique<CGameMap>();
    m->m_Rows = 40;
    m->m_Cols = 45;
    // The limits are the map's own counts: row 39 and column 44 are the last ones inside, 40 and
    // 45 the first ones outside, and a negative row is outside too.
    EXPECT_FALSE(m->IsOutside(CPos(39, 44)));
    EXPECT_TRUE(m->IsOutside(CPos(40, 0)));
    EXPECT_TRUE(m->IsOutside(CPos(0, 45)));
    EXPECT_TRUE(m->IsOutside(CPos(-1, 0)));
}

TEST(CGameMap, SetModifiedReachesTheDocument)
{
    tktest::FakeDocHost doc;
    auto m = std::make_unique<CGameMap>();
    doc.watched.push_back([&] { return m->m_Modified != 0; });
    m->SetModified();
    EXPECT_EQ(m->m_Modified, 1);
    EXPECT_TRUE(doc.modified);
    // Exactly two calls reach the document, and the title update has to be the second.
    ASSERT_EQ(doc.calls.size(), 2u);
    EXPECT_EQ(doc.calls[1], "UpdateTitle");
}

TEST(SHex, RoadsRailsAndTests)
{
    SHex h{};
    // The six sides fill the bits of 0xBB. 0x44 holds the two bits left over, so a hex with only
    // these has no road.
    h.roadSides = 0x44;
    EXPECT_FALSE(h.HasRoad());
    h.SetRoads(0x01);
    EXPECT_TRUE(h.HasRoad());
    EXPECT_TRUE(h.HasRoadN());
    EXPECT_FALSE(h.HasRoadNE());
    h.SetAllRoads();
    // 0xFB is the six side bits plus the mark 0x40; bit 0x04 from the start value is gone.
    // Clearing the mark then leaves 0xBB.
    EXPECT_EQ(h.roadSides, 0xFB);
    EXPECT_TRUE(h.IsRoadMarked());
    h.ClearRoadMark();
    EXPECT_EQ(h.roadSides, 0xBB);
    // SetAllRails hands back a hex to call on, which lets the two calls be chained.
    h.SetAllRails().ClearRailMark();
    EXPECT_EQ(h.railSides, 0xBB);
    EXPECT_TRUE(h.HasRailNW());

    SHex v{};
    v.victory = 0x0020;
    EXPECT_TRUE(v.IsVictoryHexSide2());
    EXPECT_FALSE(v.IsVictoryHexSide1());
    EXPECT_TRUE(v.IsVictoryHex());
    v.victory = 0x0800;
    EXPECT_TRUE(v.IsSupplyHex());
    v.hexFlags = 0x0800;
    EXPECT_TRUE(v.IsEscapeHex());
    EXPECT_FALSE(v.IsDeployHex());
}

TEST(SHex, OnlyConnectionsOrFortressStillEmpty)
{
    // Connections, trigger values and fortress values don't count for IsEmpty, but a single bit in
    // reserved does.
    SHex h{};
    h.riverConex = 0x12;
    h.trigParam = 4;
    h.trigText = 2;
    h.fortLevel = 3;
    h.fortStrength = 5;
    EXPECT_TRUE(h.IsEmpty());
    h.reserved = 1;
    EXPECT_FALSE(h.IsEmpty());
}

TEST(SHex, RecordSizesByVersion)
{
    // The versions sit at the edges of each step: 20 bytes up to version 4, 24 at 5, 26 from 6 to
    // 9, and 28 from 10 up to 65535. WriteHexRecord and HexRecordSize must agree, or a size worked
    // out ahead would not match the bytes written.
    for (auto [v, size] :
         {std::pair{0u, 20}, {4u, 20}, {5u, 24}, {6u, 26}, {9u, 26}, {10u, 28}, {65535u, 28}}) {
        SHex h{};
        CByteWriter w;
        WriteHexRecord(w, h, v, SHexRecordCtx{});
        EXPECT_EQ(static_cast<int>(w.Size()), size) << v;
        EXPECT_EQ(HexRecordSize(v), size) << v;
    }
}

TEST(SHex, FileTags)
{
    const std::vector<uint8_t> good{'C', 'O', 'N', 'E', 'X', ':', '0', '0', '0', '1'};
    CByteReader a(good);
    EXPECT_EQ(ReadFileTag(a, 10, "CONEX:"), 1);
    const std::vector<uint8_t> bad(10, 'x');
    CByteReader b(bad);
    // 65535 is the answer for a field without the tag.
    EXPECT_EQ(ReadFileTag(b, 10, "CONEX:"), 65535);
    // A tag further in still marks the section; the number is read where files keep it.
    const std::vector<uint8_t> later{' ', '<', 'M', ':', '0', '0', '1', '0'};
    CByteReader c(later);
    EXPECT_NE(ReadFileTag(c, 8, "<M:"), 65535);
    // The whole 8-byte field is used up although the tag starts at its second byte, so the next
    // read begins in the right place.
    EXPECT_TRUE(c.AtEnd());
    const std::vector<uint8_t> usual{'<', 'U', ':', '0', '0', '0', '7', 0};
    CByteReader d(usual);
    EXPECT_EQ(ReadFileTag(d, 8, "<U:"), 7);
}

TEST(MapId, NumbersAndIds)
{
    struct Case {
        const char* path;
        const char* id;
        uint16_t number;
    };
    // MAP0100 shrinks to id 01 and number 1. A name without a number gives 0xFFFF, as does 99999,
    // which is too large for 16 bits. Ids come out in lower case, and a bare map12 gives an empty
    // id with number 0.
    const Case cases[] = {
        {"C:\\game\\MAP\\MAP0100.SHP", "01", 1},
        {"123.png", "123", 123},
        {"Normandy.jpg", "normandy", 0xFFFF},
        {"", "", 0xFFFF},
        {"map12", "", 0},
        {"99999.png", "99999", 0xFFFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapIdFromFileName(c.path), c.id) << c.path;
        EXPECT_EQ(GetMapNumber(c.path), c.number) << c.path;
    }
    char name[20];
    // The name is both returned and written to the caller's buffer, without folder and extension.
    EXPECT_EQ(MapIdToPictureName("MAP/12.png", name), "12");
    EXPECT_STREQ(name, "12");
}

// A name stored in a data file is taken whole or not at all: a folder, drive or wildcard in it
// names no file, and it is never cut down to the plain name at its end.
TEST(MapId, StoredNamesAreTakenWholeOrNotAtAll)
{
    struct Case {
        const char* stored;
        const char* plain;
        const char* base;
        const char* path;
    } const cases[] = {
        {"map12", "map12", "map12", "/g/MAP/map12.txt"},
        {"Kursk.xscn", "Kursk.xscn", "Kursk", "/g/MAP/Kursk.txt"},
        {"sub\\tx", "", "", ""},
        {"sub/tx", "", "", ""},
        {"..\\..\\x", "", "", ""},
        {"/etc/passwd", "", "", ""},
        {"C:evil", "", "", ""},
        {"a*b?c", "", "", ""},
        {"..", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        // The three functions refuse the same names. When the plain name is empty, the path is
        // empty too and never just the folder with an extension.
        EXPECT_EQ(PlainStoredName(c.stored), c.plain) << c.stored;
        EXPECT_EQ(StoredBaseName(c.stored), c.base) << c.stored;
        EXPECT_EQ(StoredNamePath("/g/MAP/", c.stored, ".txt"), c.path) << c.stored;
    }
}

} // namespace
