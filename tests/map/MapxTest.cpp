/*
 * Checks that a map comes through the .mapx format unchanged and that damaged input leaves the
 * loaded map alone. Most tests build a small map, write it to bytes in memory, sometimes patch or
 * cut them, and read them into another map. The first switch of ReadMapx and LoadMapx says whether
 * the names are taken from the file, the second limits the read to the map layer. OldFile and
 * Record build the older layouts by hand. The tests of LoadMapx and SaveMapx work on real files
 * and also cover the message boxes, the file path and the modified mark.
 */
#include "map/CGameMap.h"

#include "core/CSet.h"
#include "map/MapId.h"
#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// One cell, (3, 7), has nearly every field set to a value of its own, so a field that is dropped
// or swapped on the way shows up in a comparison. Cell (11, 14) is the last of the 12 by 15 map
// and catches a loop that stops short. Tests depend on these values, the two names and picture
// number 77.
std::unique_ptr<CGameMap> SmallMap()
{
    auto m = std::make_unique<CGameMap>();
    m->m_Rows = 12;
    m->m_Cols = 15;
    m->SetPictureName("77");
    // Index 0 of the name list is already taken, so Berlin becomes 1 and Kursk 2, the indexes used
    // by the cells below.
    m->AddName("Berlin");
    m->AddName("Kursk");
    SHex& a = m->GetCellRC(0, 0);
    a.terrain = 5;
    a.roadSides = 0x11;
    a.nameIndex = 1;
    SHex& b = m->GetCellRC(3, 7);
    b.terrain = 10;
    b.riverSides = 0x12;
    b.railSides = 0x48;
    b.mineBits = 0xA2;
    b.waterSides = 0x08;
    b.flag = 4;
    b.owner = 2;
    b.victory = 0xF231;
    b.hexFlags = 0x6A09;
    b.nameIndex = 2;
    b.reserved = 0xBEEF;
    b.hexState = 0xC30F;
    b.trigType = 8;
    b.trigParam = 200;
    b.trigEqp = 1234;
    b.trigTransport = 4321;
    b.trigText = 3;
    b.fortLevel = 9;
    b.fortStrength = 4;
    b.riverConex = 0x21;
    m->GetCellRC(11, 14).terrain = 18;
    m->GetCellRC(5, 5).riverConex = 0x09; // connections only: not a cell entry
    return m;
}

// Goes through WriteMapx alone, with no file, so the result can be compared, patched or cut at
// known offsets.
std::vector<uint8_t> Bytes(CGameMap& m)
{
    CByteWriter w;
    m.WriteMapx(w);
    return w.Data();
}

// Compares the raw memory of the whole grid, so fields added to SHex are covered without a change
// here. The length comes from a: the grid of b must be at least as large.
bool SameGrid(const CGameMap& a, const CGameMap& b)
{
    return std::memcmp(a.m_Grid.data(), b.m_Grid.data(), sizeof(SHex) * a.m_Grid.size()) == 0;
}

// Comparing the cells alone would miss the header, names and connections, so the map read back is
// written again and must give the same bytes. The map number 77 is not set by SmallMap; it follows
// from the picture name.
TEST(Mapx, WriteReadWriteIsByteIdentical)
{
    auto m = SmallMap();
    const auto first = Bytes(*m);
    auto back = std::make_unique<CGameMap>();
    CString error;
    ASSERT_TRUE(back->ReadMapx(first, "small.mapx", TRUE, FALSE, error)) << error.GetString();
    EXPECT_TRUE(SameGrid(*m, *back));
    EXPECT_EQ(back->m_Rows, 12);
    EXPECT_EQ(back->m_Cols, 15);
    EXPECT_EQ(back->m_FileRows, 12);
    EXPECT_EQ(back->GetPictureName(), "77");
    EXPECT_EQ(back->m_MapNumber, 77);
    EXPECT_EQ(back->m_HasConex, 1);
    ASSERT_EQ(back->GetNameListSize(), 3);
    EXPECT_EQ(back->GetName(2), "Kursk");
    EXPECT_EQ(Bytes(*back), first);
}

TEST(Mapx, TiledMarkerInFileAndMemory)
{
    auto m = SmallMap();
    m->SetPictureName("");
    ASSERT_TRUE(m->HasNoPicture());
    const auto bytes = Bytes(*m);
    // The picture field starts at byte 12, behind the tag. Its first byte is zero, so it reads as
    // an empty name, and the marker text sits behind that zero; the other ten bytes are zero.
    const uint8_t want[20] = {0, 'T', 'i', 'l', 'e', 'd', ' ', 'm', 'a', 'p'};
    EXPECT_EQ(std::memcmp(bytes.data() + 12, want, 20), 0);
    auto back = std::make_unique<CGameMap>();
    CString error;
    ASSERT_TRUE(back->ReadMapx(bytes, "t.mapx", TRUE, FALSE, error));
    EXPECT_TRUE(back->HasNoPicture());
    EXPECT_EQ(std::memcmp(back->m_PictureName + 1, "Tiled", 5), 0);
    EXPECT_EQ(back->m_MapNumber, kNoMapNumber);
    EXPECT_EQ(Bytes(*back), bytes);
}

// A cell with nothing but river connections is left out of the cell entries, so their count is 0
// and the connection block follows at once. Its ten-byte tag fills bytes 36 to 45, a two-byte
// count bytes 46 and 47, and then come row 2, column 3 and the value 0x12.
TEST(Mapx, ConnectionsOnlyCellsTravelInTheConexBlock)
{
    auto m = std::make_unique<CGameMap>();
    m->m_Rows = 5;
    m->m_Cols = 5;
    m->GetCellRC(2, 3).riverConex = 0x12;
    const auto bytes = Bytes(*m);
    // tag 12, picture 20, rows, cols, count
    EXPECT_EQ(bytes[34] | bytes[35] << 8, 0);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 46), "CONEX=0001");
    EXPECT_EQ(bytes[46], 1);
    EXPECT_EQ(bytes[48], 2);
    EXPECT_EQ(bytes[49], 3);
    EXPECT_EQ(bytes[50], 0x12);
}

// The writer adjusts what goes into the file, not the cells in memory. Trigger text 3 is written
// as 0 because only 2 lines exist, and the view mark is left out; both are still in the map after
// the write.
TEST(Mapx, WritingLeavesTheCellsAlone)
{
    auto m = SmallMap();
    m->m_RecCtx.triggerLines = 2; // index 3 is past the lines
    m->GetCellRC(3, 7).hexFlags |= kHexViewMark;
    const auto bytes = Bytes(*m);
    EXPECT_EQ(m->GetCellRC(3, 7).trigText, 3);
    EXPECT_TRUE(m->GetCellRC(3, 7).hexFlags & kHexViewMark);
    auto back = std::make_unique<CGameMap>();
    CString error;
    ASSERT_TRUE(back->ReadMapx(bytes, "x.mapx", TRUE, FALSE, error));
    EXPECT_EQ(back->GetCellRC(3, 7).trigText, 0);
    EXPECT_EQ(back->GetCellRC(3, 7).hexFlags, 0x6A09);
}

// A map-only read replaces terrain, roads, rivers and rails but keeps the owner, flag, victory and
// trigger of the cells. Two words hold both layers and are merged by bits: from the file's flags
// 0x6A09 only 0x2000 is taken and joins the map's own 0x0003, giving 0x2003; from the state 0xC30F
// only 0xC000 is taken. Cell (8, 8) has no entry in the file, so its map layer is cleared. The
// references h and g are used after the read, so the grid must stay where it is.
TEST(Mapx, MapOnlyReadKeepsTheScenarioLayer)
{
    auto source = SmallMap();
    const auto bytes = Bytes(*source);
    auto scen = std::make_unique<CGameMap>();
    SHex& h = scen->GetCellRC(3, 7);
    h.terrain = 1;
    h.owner = 3;
    h.flag = 9;
    h.victory = 0x0101;
    h.hexFlags = 0x0003;
    h.trigType = 2;
    h.nameIndex = 5;
    SHex& g = scen->GetCellRC(8, 8);
    g.terrain = 3;
    g.roadSides = 0x11;
    g.owner = 1;
    CString error;
    ASSERT_TRUE(scen->ReadMapx(bytes, "x.mapx", FALSE, TRUE, error));
    EXPECT_EQ(h.terrain, 10);
    EXPECT_EQ(h.riverSides, 0x12);
    EXPECT_EQ(h.railSides, 0x48);
    EXPECT_EQ(h.owner, 3);
    EXPECT_EQ(h.flag, 9);
    EXPECT_EQ(h.victory, 0x0101);
    EXPECT_EQ(h.hexFlags, 0x2003); // rail station from the file
    EXPECT_EQ(h.trigType, 2);
    EXPECT_EQ(h.nameIndex, 5);     // name switch off
    EXPECT_EQ(h.hexState, 0xC000); // Dirt and Paint only
    EXPECT_EQ(g.terrain, 0);       // cleared map layer
    EXPECT_EQ(g.roadSides, 0);
    EXPECT_EQ(g.owner, 1);
}

// Hand-made files of the older layouts.
std::vector<uint8_t> OldFile(int version, const std::vector<uint8_t>& record, bool conex, bool conexTag)
{
    CByteWriter w;
    char tag[13];
    // The tag is 12 characters; the 13th byte holds the zero that snprintf adds and is not written
    // to the file.
    std::snprintf(tag, sizeof(tag), "HV-XMap %04d", version);
    w.Bytes(tag, 12);
    w.FixedStr("old", 20);
    w.U8(10);
    w.U8(10);
    // Exactly one cell entry, at row 4, column 6. The record's size must fit the version in the
    // tag, as nothing in the file states it.
    w.U16(1);
    w.U8(4);
    w.U8(6);
    w.Bytes(record.data(), record.size());
    // Connections for the one cell (1, 2). The older form starts directly with the count; the
    // newer one has the tag in front.
    if (conex) {
        if (conexTag)
            w.Bytes("CONEX=0001", 10);
        w.U16(1);
        w.U8(1);
        w.U8(2);
        w.U8(0x24);
    }
    return w.Data();
}

// Builds a cell record of 20, 24, 26 or 28 bytes, low byte first in two-byte values. The longer
// layouts add fields at the end, but the fortress pair moves: it sits at 24 and 25 in the 26-byte
// record, and at 26 and 27 in the 28-byte one, where the trigger text takes its old place.
std::vector<uint8_t> Record(int size, uint8_t flagsHigh, uint16_t state)
{
    std::vector<uint8_t> r(static_cast<size_t>(size), 0);
    r[0] = 3;             // terrain
    r[4] = 0;             // mine bits
    r[10] = 0xF5;         // hex flags low
    r[11] = flagsHigh;    // hex flags high
    r[16] = state & 0xFF; // hex state
    r[17] = state >> 8;
    r[18] = 1; // trigger type
    if (size >= 24) {
        r[20] = 0x34; // trigger equipment
        r[21] = 0x12;
    }
    if (size == 26) {
        r[24] = 2; // fortress level
        r[25] = 7; // strength, above 5
    }
    if (size == 28) {
        r[24] = 9; // trigger text
        r[26] = 2;
        r[27] = 7;
    }
    return r;
}

// Each case is one record layout with the values expected after loading; a field that the layout
// lacks must come out as 0. In the first case the low flag byte 0xF5 becomes 0x05, bit 0x4000 of
// the state word turns into flag 0x2000, and bit 0x20 of the high byte turns into state bit
// 0x4000. In the second, high byte 0x10 marks a mined hex and yields mine bits 0x02. Fortress
// strength 7 is brought down to 5.
TEST(Mapx, OlderRecordLayoutsLoad)
{
    struct Case {
        int version, size;
        bool conex, conexTag;
        uint8_t high;
        uint16_t state;
        uint16_t wantFlags, wantState;
        uint8_t wantMines;
        uint16_t wantEqp;
        uint8_t wantStrength;
        uint16_t wantText;
    };
    const Case cases[] = {
        // v1: old packing of the high flag byte and the state word; v <= 3 loses flag bits 0xF0.
        {1, 20, false, false, 0xE3, 0x4005, 0x2305, 0x4305, 0x00, 0, 0, 0},
        {3, 20, false, false, 0x10, 0x0001, 0x1005, 0x0001, 0x02, 0, 0, 0},
        {5, 24, false, false, 0x00, 0x0000, 0x00F5, 0x0000, 0x00, 0x1234, 0, 0},
        {6, 26, true, false, 0x00, 0x0000, 0x00F5, 0x0000, 0x00, 0x1234, 5, 0},
        {9, 26, true, true, 0x00, 0x0000, 0x00F5, 0x0000, 0x00, 0x1234, 5, 0},
        {10, 28, true, true, 0x00, 0x0000, 0x00F5, 0x0000, 0x00, 0x1234, 5, 9},
    };
    for (const auto& c : cases) {
        auto m = std::make_unique<CGameMap>();
        CString error;
        ASSERT_TRUE(m->ReadMapx(OldFile(c.version, Record(c.size, c.high, c.state), c.conex, c.conexTag),
                                "old.mapx", TRUE, FALSE, error))
            << c.version << ": " << error.GetString();
        const SHex& h = m->GetCellRC(4, 6);
        EXPECT_EQ(h.terrain, 3) << c.version;
        EXPECT_EQ(h.hexFlags, c.wantFlags) << c.version;
        EXPECT_EQ(h.hexState, c.wantState) << c.version;
        EXPECT_EQ(h.mineBits, c.wantMines) << c.version;
        EXPECT_EQ(h.trigEqp, c.wantEqp) << c.version;
        EXPECT_EQ(h.fortStrength, c.wantStrength) << c.version;
        EXPECT_EQ(h.trigText, c.wantText) << c.version;
        EXPECT_EQ(m->GetCellRC(1, 2).riverConex, c.conex ? 0x24 : 0) << c.version;
        EXPECT_EQ(m->m_HasConex, c.conex ? 1 : 0) << c.version;
    }
}

// The record has no mine bits of its own, only the mined mark 0x10 in the high flag byte. The
// reader then picks the bits by the first player's side in m_RecCtx: 0x02 for side 0, 0x04 for
// side 1. The side must therefore be set before the read.
TEST(Mapx, MinedHexGetsTheMinesOfTheOwningGamesFirstPlayer)
{
    for (int side : {0, 1}) {
        auto m = std::make_unique<CGameMap>();
        m->m_RecCtx.firstPlayerSide = side;
        CString error;
        ASSERT_TRUE(m->ReadMapx(OldFile(5, Record(24, 0x10, 0), false, false), "m.mapx", TRUE, FALSE, error));
        EXPECT_EQ(m->GetCellRC(4, 6).mineBits, side == 0 ? 0x02 : 0x04);
    }
}

TEST(Mapx, LongNamesAreCutTo1024)
{
    auto m = SmallMap();
    m->AddName(CString('x', 1500));
    auto back = std::make_unique<CGameMap>();
    CString error;
    ASSERT_TRUE(back->ReadMapx(Bytes(*m), "n.mapx", TRUE, FALSE, error));
    // Index 0, Berlin and Kursk come first, so the long name is number 3. It is cut, not refused,
    // and the rest of the list still loads.
    ASSERT_EQ(back->GetNameListSize(), 4);
    EXPECT_EQ(back->GetName(3).GetLength(), 1024);
}

// With the name switch off the file's names are passed over, and the map keeps its own list: index
// 0 and Paris.
TEST(Mapx, NamesKeptWhenReadWithoutNames)
{
    auto m = SmallMap();
    const auto bytes = Bytes(*m);
    auto other = std::make_unique<CGameMap>();
    other->AddName("Paris");
    CString error;
    ASSERT_TRUE(other->ReadMapx(bytes, "n.mapx", FALSE, FALSE, error));
    ASSERT_EQ(other->GetNameListSize(), 2);
    EXPECT_EQ(other->GetName(1), "Paris");
}

// A picture name with a folder in it is kept as the file holds it (a save writes it back) and
// names no picture: it is never cut down to its last part.
TEST(Mapx, PictureNameFromTheFileIsKeptAsItStands)
{
    auto m = SmallMap();
    auto bytes = Bytes(*m);
    // The whole field is cleared first, so no rest of the old name follows the ten characters
    // copied in and the name ends with a zero.
    std::memset(bytes.data() + 12, 0, 20);
    std::memcpy(bytes.data() + 12, "..\\..\\evil", 10);
    CString error;
    auto back = std::make_unique<CGameMap>();
    ASSERT_TRUE(back->ReadMapx(bytes, "p.mapx", TRUE, FALSE, error));
    EXPECT_EQ(back->GetPictureName(), "..\\..\\evil");
    EXPECT_EQ(PlainStoredName(back->GetPictureName()), "");
}

// Refused files: the user is told which file, the loaded map stays as it was.
TEST(Mapx, DamagedFilesAreRefusedAndTheMapKept)
{
    tktest::TempDir dir;
    auto good = SmallMap();
    const auto bytes = Bytes(*good);

    // The patches rely on the header: 12 bytes of tag, 20 of picture name, rows at 32, columns at
    // 33, a two-byte count at 34 and the first cell entry at 36. A cut at 60 bytes ends 24 bytes
    // into the entries, and the last file lacks the final two bytes of its names.
    std::vector<uint8_t> noTag = bytes;
    std::memcpy(noTag.data(), "XX-XMap 0010", 12);
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 60);
    std::vector<uint8_t> outside = bytes;
    outside[36] = 110; // first cell entry's row
    std::vector<uint8_t> wide = bytes;
    wide[33] = 122;
    std::vector<uint8_t> nameCut(bytes.begin(), bytes.end() - 2);

    const std::pair<const char*, std::vector<uint8_t>> files[] = {
        {"notag.mapx", noTag}, {"cut.mapx", cut},         {"outside.mapx", outside},
        {"wide.mapx", wide},   {"namecut.mapx", nameCut},
    };
    for (const auto& [name, data] : files) {
        dir.Write(name, std::string(data.begin(), data.end()));
        // A new box recorder and a new map for each file, so the count of one box and the
        // comparison with the bytes from before belong to this file alone.
        tktest::ScriptedUiHost ui;
        auto m = SmallMap();
        m->m_FilePath = "before.mapx";
        const auto before = Bytes(*m);
        // A refused file gives -1 and a box; a missing one gives 0 without a box.
        EXPECT_EQ(m->LoadMapx(dir / name, TRUE, FALSE), -1) << name;
        ASSERT_EQ(ui.boxes.size(), 1u) << name;
        EXPECT_GE(ui.boxes[0].text.Find(name), 0) << ui.boxes[0].text.GetString();
        EXPECT_EQ(Bytes(*m), before) << name;
        EXPECT_EQ(m->m_FilePath, "before.mapx");
    }
}

// Tries every length from 0 to one byte less than the whole file. ReadMapx reports a refusal by 0
// and a message naming the file. The map is reused from cut to cut, so a read also starts from
// whatever an earlier accepted cut has left. Cuts within the last 20 bytes, where the names lie,
// may be accepted, so only the number of refusals is checked there.
TEST(Mapx, EveryCutOfTheFileIsRefusedOrReadWithoutReadingPastIt)
{
    auto good = SmallMap();
    const auto bytes = Bytes(*good);
    tktest::ScriptedUiHost ui;
    auto m = SmallMap();
    int refused = 0;
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        // A block of exactly the cut's size: a read past it is caught by the address checks.
        const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        CString error;
        if (m->ReadMapx(part, "cut.mapx", TRUE, FALSE, error) == 0) {
            ++refused;
            EXPECT_NE(error.Find("cut.mapx"), -1) << "cut at " << cut << ": " << error.GetString();
        }
    }
    // Every cut up to the names is refused.
    EXPECT_GE(refused, static_cast<int>(bytes.size()) - 20);
}

// A map without a file name (a new tiled map, the game's map of a scenario) has no file to go
// to: the save refuses, and nothing lands in the working folder as ".mapx".
TEST(Mapx, AMapWithoutAFileNameIsNotSavedIntoTheWorkingFolder)
{
    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
    // The working folder belongs to the whole process, so it is put back before the checks that
    // follow.
    const CString here = plat::GetCurrentFolder();
    ASSERT_TRUE(plat::SetCurrentFolder(dir.Path()));
    auto m = SmallMap();
    m->m_FilePath.Empty();
    m->m_Modified = 1;
    EXPECT_FALSE(m->SaveMapx(CString()));
    // A path that ends in a slash has a folder but no file name and is refused like the empty one.
    EXPECT_FALSE(m->SaveMapx(dir.Path() + "/"));
    plat::SetCurrentFolder(here);
    EXPECT_FALSE(plat::PathExists(dir / ".mapx"));
    EXPECT_EQ(m->m_Modified, 1);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes[0].text, "The map has no file name.\nSave it with \"Save as MAPX file\" first.");
}

// The writer takes only a .mapx name: the name asked about is the name written, never another.
TEST(Mapx, SaveRefusesANameOfAnotherKindAndLoadReadsIt)
{
    tktest::TempDir dir;
    auto m = SmallMap();
    // Set by hand so that the checks can tell the two outcomes apart: a refused save leaves the
    // mark at 1, a successful one clears it.
    m->m_Modified = 1;
    EXPECT_FALSE(m->SaveMapx(dir / "m12.txt"));
    EXPECT_FALSE(plat::FileExists(dir / "m12.mapx"));
    EXPECT_FALSE(plat::FileExists(dir / "m12.txt"));
    EXPECT_EQ(m->m_Modified, 1);
    EXPECT_TRUE(m->SaveMapx(dir / "m12.mapx"));
    EXPECT_EQ(m->m_Modified, 0);
    EXPECT_EQ(m->m_MapDefined, 1);
    EXPECT_EQ(m->m_MapNumber, 77); // the number of the picture name written
    auto back = std::make_unique<CGameMap>();
    EXPECT_EQ(back->LoadMapx(dir / "m12.mapx", TRUE, FALSE), 1);
    EXPECT_EQ(back->m_FilePath, dir / "m12.mapx");
    EXPECT_EQ(back->m_MapDefined, 1);
    EXPECT_TRUE(SameGrid(*m, *back));
}

// A .mapx opened and saved untouched, its picture nowhere to be found: the same bytes, the same
// map number; a found picture is recorded with the map.
TEST(Mapx, LoadThenSaveKeepsTheBytesAndTheMapNumber)
{
    tktest::TempDir dir;
    auto m = SmallMap();
    // The picture "77" does not exist here, so loading must not change the picture name or the map
    // number just because the lookup fails.
    EXPECT_TRUE(m->SaveMapx(dir / "front.mapx"));
    const std::string original = dir.Read("front.mapx");
    auto back = std::make_unique<CGameMap>();
    ASSERT_EQ(back->LoadMapx(dir / "front.mapx", TRUE, FALSE), 1);
    EXPECT_EQ(back->m_MapNumber, 77);
    EXPECT_TRUE(back->SaveMapx(dir / "front.mapx"));
    EXPECT_EQ(back->m_MapNumber, 77);
    EXPECT_TRUE(dir.Read("front.mapx") == original);

    const CString keep = theSettings.EFileFolder;
    // Pictures are also looked for in MAP below the equipment-file folder, so pointing that folder
    // at the temporary one makes 77.png findable. Its content is no picture: loading the map
    // records the path without opening the file.
    theSettings.EFileFolder = dir.Path() + "/";
    dir.Write("MAP/77.png", "not looked into");
    auto withPicture = std::make_unique<CGameMap>();
    ASSERT_EQ(withPicture->LoadMapx(dir / "front.mapx", TRUE, FALSE), 1);
    theSettings.EFileFolder = keep;
    EXPECT_EQ(withPicture->m_Picture.fileName, dir / "MAP/77.png");
}

// No file is an ordinary outcome, not damage: the result is 0, no box appears and the map in
// memory keeps its content. An empty path is treated the same way.
TEST(Mapx, MissingFileGivesZeroQuietly)
{
    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
    auto m = SmallMap();
    EXPECT_EQ(m->LoadMapx(dir / "nothing.mapx", TRUE, FALSE), 0);
    EXPECT_EQ(m->LoadMapx("", TRUE, FALSE), 0);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(m->GetPictureName(), "77");
}

} // namespace

namespace {

// In the oldest files bit 0x20 of the high flag byte is the Dirt mark and the rail station
// sits in the state word; a map-only read must not mix them up.
TEST(Mapx, MapOnlyReadOfAnOldRecord)
{
    // The owner belongs to the scenario layer and must outlast both reads below.
    auto m = std::make_unique<CGameMap>();
    m->GetCellRC(4, 6).owner = 3;
    CString error;
    ASSERT_TRUE(
        m->ReadMapx(OldFile(1, Record(20, 0x20, 0x0000), false, false), "o.mapx", FALSE, TRUE, error));
    EXPECT_EQ(m->GetCellRC(4, 6).hexFlags & kHexRailStation, 0);
    EXPECT_EQ(m->GetCellRC(4, 6).hexState, kStateDirt);
    EXPECT_EQ(m->GetCellRC(4, 6).owner, 3);
    // The same map is read again with only state bit 0x4000 set. That bit must arrive as the rail
    // station flag, and the Dirt mark left by the first read must be gone, as each read replaces
    // the map layer.
    ASSERT_TRUE(
        m->ReadMapx(OldFile(1, Record(20, 0x00, 0x4000), false, false), "o.mapx", FALSE, TRUE, error));
    EXPECT_EQ(m->GetCellRC(4, 6).hexFlags & kHexRailStation, kHexRailStation);
    EXPECT_EQ(m->GetCellRC(4, 6).hexState, 0);
}

} // namespace
