/*
 * Checks the scenario file format by writing games to memory or disk and reading them back whole,
 * cut short, altered or in older layouts. A file holds a 14-byte header line, a game data block,
 * then the map, units and names sections, in that order, and the skippers walk the same order to
 * find offsets. Failed reads are judged by readError, and boxes by the scripted host's list. Some
 * tests work on the shared theGame or theSettings and put them back at the end. Sizes and offsets
 * are literal, so a format change must update them together.
 */
#include "data/CGame.h"

#include "core/CSet.h"
#include "data/CScenFile.h"
#include "data/FileGAM.h"
#include "data/ScenarioSideFiles.h"
#include "platform/base/FileSys.h"
#include "platform/base/AtomicFile.h"
#include "tests/data/ScenarioFixture.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Returns the whole file image, header line included. A failed write is reported as a test
// failure, but the bytes written so far are still returned.
std::vector<uint8_t> WriteScenario(CGame& g)
{
    CByteWriter w;
    EXPECT_TRUE(g.WriteXscnBody(w));
    return w.Data();
}

// The same name goes to the reader and to the section reader, because tests search readError for
// it. With dataOnly set, reading stops after the game data block.
bool ReadScenario(CGame& g, const std::vector<uint8_t>& bytes, BOOL dataOnly = FALSE)
{
    CByteReader in(bytes, "test.xscn");
    return g.ReadXscnSections(in, "test.xscn", dataOnly) != 0;
}

struct Sections {
    size_t header, data, map, units, names;
};

// The size of each section as the writer produces it.
Sections SectionSizes(CGame& g)
{
    // One writer takes the sections in file order, and each size is how far the writer grew. The
    // writers may change the game: WriteGameData, for one, refreshes lastTriggerTurn2.
    Sections s{};
    CByteWriter w;
    g.WriteXscnHeader(w);
    s.header = w.Size();
    g.WriteGameData(w);
    s.data = w.Size() - s.header;
    size_t at = w.Size();
    g.WriteMapSection(w);
    s.map = w.Size() - at;
    at = w.Size();
    g.WriteUnitSection(w);
    s.units = w.Size() - at;
    at = w.Size();
    g.WriteNamesSection(w);
    s.names = w.Size() - at;
    return s;
}

} // namespace

TEST(CGameXscn, SyntheticScenarioRoundTripsByteIdentical)
{
    CScenFile a;
    tktest::BuildScenario(a);
    const auto first = WriteScenario(a);

    // The size is the sum the sections give.
    int stored = 0;
    // Walks the full 110 by 121 grid rather than the scenario's 15 by 20, because cells are stored
    // by content, not by position. Trigger text alone is enough to have a cell stored.
    for (int r = 0; r < 110; ++r)
        for (int c = 0; c < 121; ++c)
            if (!a.GetCellRC(r, c).IsEmpty() || a.GetCellRC(r, c).trigText)
                ++stored;
    // An 8-byte tag, a 2-byte length with the title, and a 2-byte count for each of the two name
    // lists. The loops start at 1 because entry 0, "No name", is not written.
    size_t names = 8 + 2 + a.title.GetLength() + 2 + 2;
    for (size_t i = 1; i < a.m_Names.size(); ++i)
        names += 2 + a.m_Names[i].GetLength();
    for (size_t i = 1; i < a.unitNames.size(); ++i)
        names += 2 + a.unitNames[i].GetLength();
    // The map has a 12-byte head (tag, rows, columns, count) and 30 bytes per cell: 2 for its
    // position and 28 for the record. The units have a 10-byte head and 120 bytes for each of the
    // 12 units.
    EXPECT_EQ(first.size(), 14u + 1057u + (12u + stored * 30u) + (10u + 12u * 120u) + names);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 14), "Halvard 0027-2");

    CScenFile b;
    // Writing drops trigger links past a known line count. With four lines, link 2 at (2, 2) stays
    // valid for the second write.
    b.SetTriggerLineCount(4);
    ASSERT_TRUE(ReadScenario(b, first)) << b.readError.GetString();
    EXPECT_EQ(b.loaded, 1);
    EXPECT_EQ(b.unitCount, 12);
    EXPECT_EQ(b.title, "Operation Citadel");
    EXPECT_EQ(b.m_Rows, 15);
    EXPECT_EQ(b.m_Cols, 20);
    EXPECT_EQ(b.players, 2);
    // The 1600 units of the table shared between two players.
    EXPECT_EQ(b.unitsPerPlayer, 800);
    EXPECT_EQ(b.units[7].carrierLink, 6);
    EXPECT_EQ(b.units[6].hangar[1], 8);
    EXPECT_EQ(b.units[3].transportCode, 301);
    EXPECT_EQ(b.GetCellRC(2, 2).trigText, 2);
    EXPECT_EQ(b.GetCellRC(7, 4).riverSides, 0x09);
    EXPECT_EQ(b.m_Names[b.GetCellRC(9, 12).nameIndex], "Prokhorovka");
    EXPECT_EQ(b.NameEntry(b.units[4].nameIndex), "Totenkopf/SS");
    EXPECT_EQ(b.player[1].turnPrestige[49], 147);
    EXPECT_EQ(b.player[1].unitCount, 4);
    EXPECT_EQ(CString(b.scenarioName), "Kursk43");
    EXPECT_EQ(b.GetPictureName(), "map17");
    const auto second = WriteScenario(b);
    // Equal sizes are required first, so the byte loop cannot index past the end of either buffer.
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(second[i], first[i]) << "byte " << i;
}

TEST(CGameXscn, SkipperPositionsAreTheWritersSectionEnds)
{
    CScenFile a;
    tktest::BuildScenario(a);
    const auto bytes = WriteScenario(a);
    const Sections s = SectionSizes(a);
    CByteReader in(bytes, "test.xscn");
    // Despite its name, SkipXscnHeader passes the game data block as well as the header line. The
    // three skippers continue on one reader, so they must be called in file order.
    EXPECT_EQ(SkipXscnHeader(in), s.header + s.data);
    EXPECT_EQ(SkipXscnMapSection(in), s.header + s.data + s.map);
    int count = -1;
    EXPECT_EQ(SkipXscnUnitSection(in, &count), s.header + s.data + s.map + s.units);
    EXPECT_EQ(count, 12);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(s.header + s.data + s.map + s.units + s.names, bytes.size());
}

TEST(CGameXscn, UnitSkipperOfAFullScenario)
{
    CScenFile a;
    // Without a unit array of its own the game would write an empty section, whatever unitCount
    // says.
    a.UseOwnUnits();
    a.unitCount = kMaxUnits;
    CByteWriter w;
    a.WriteUnitSection(w);
    CByteReader in(w.Data(), "full");
    int count = 0;
    // 1600 records of 120 bytes make 192000, which does not fit in 16 bits, so the skipped length
    // needs a wider type.
    EXPECT_EQ(SkipXscnUnitSection(in, &count), 10u + 192000u);
    EXPECT_EQ(count, 1600);
}

TEST(CGameXscn, HeaderSkipperByVersion)
{
    // Less the 14-byte header line, the data block is 1049 bytes in version 21, 1053 in 22 and 23,
    // and 1057 in 27.
    const struct {
        const char* header;
        size_t end;
    } cases[] = {{"Halvard 0021-2", 1063},
                 {"Halvard 0022-2", 1067},
                 {"Halvard 0023-2", 1067},
                 {"Halvard 0027-2", 1071}};
    for (const auto& c : cases) {
        // Longer than the largest end expected, so the version digits alone decide where the
        // skipper stops.
        std::vector<uint8_t> bytes(2000, 0);
        std::memcpy(bytes.data(), c.header, 14);
        CByteReader in(bytes, "h");
        EXPECT_EQ(SkipXscnHeader(in), c.end) << c.header;
    }
}

TEST(CGameXscn, HeaderWithKindZeroKeepsVersionAndKind)
{
    CScenFile g;
    g.version = 21;
    g.kind = 3;
    // The digit after the dash is the kind. A kind of 0 is accepted, yet neither it nor the
    // version 27 beside it replaces what the game holds.
    const std::string h = "Halvard 0027-0";
    std::vector<uint8_t> bytes(h.begin(), h.end());
    CByteReader in(bytes, "h");
    EXPECT_TRUE(g.ReadXscnHeader(in));
    EXPECT_EQ(g.version, 21);
    EXPECT_EQ(g.kind, 3);
    // The leading word must match, or the header is refused.
    const std::string bad = "Panzer  0027-2";
    std::vector<uint8_t> b2(bad.begin(), bad.end());
    CByteReader in2(b2, "h");
    EXPECT_FALSE(g.ReadXscnHeader(in2));
}

TEST(CGameXscn, TruncatedFileFailsNamingTheFile)
{
    CScenFile a;
    tktest::BuildScenario(a);
    const auto bytes = WriteScenario(a);
    const Sections s = SectionSizes(a);
    const size_t namesAt = s.header + s.data + s.map + s.units;
    // The cuts fall in an empty file, the header line, the game data, the map's tag, the map's
    // last byte, the units' last byte, the names' tag, the title and the very last byte. A cut
    // exactly at namesAt is left out because that file reads.
    for (size_t cut :
         {size_t{0}, size_t{10}, size_t{500}, s.header + s.data + 5, s.header + s.data + s.map - 1,
          namesAt - 1, namesAt + 3, namesAt + 12, bytes.size() - 1}) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        CScenFile b;
        EXPECT_FALSE(ReadScenario(b, part)) << "cut at " << cut;
        EXPECT_NE(b.readError.Find("test.xscn"), -1) << "cut at " << cut;
    }
    // A file that ends right after its units reads, without names.
    std::vector<uint8_t> noNames(bytes.begin(), bytes.begin() + static_cast<long>(namesAt));
    // The host must exist before this read, which raises a box about the missing unit names.
    CScenFile c;
    tktest::ScriptedUiHost ui;
    ASSERT_TRUE(ReadScenario(c, noNames));
    EXPECT_TRUE(c.title.IsEmpty());
    EXPECT_EQ(c.m_Names, std::vector<CString>{"No name"});
    // Three named units with names of their own get "Name Error" entries; the warning once.
    EXPECT_EQ(c.unitNames.size(), 5u);
    EXPECT_EQ(c.NameEntry(c.units[9].nameIndex), "Name Error");
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST(CGameXscn, EveryCutOfTheFileFailsCleanlyButTheOneBeforeTheNames)
{
    CScenFile a;
    tktest::BuildScenario(a);
    const auto bytes = WriteScenario(a);
    const Sections s = SectionSizes(a);
    const size_t namesAt = s.header + s.data + s.map + s.units;
    tktest::ScriptedUiHost ui;
    // One object takes all the cuts in turn, so a read must also cope with whatever the failed
    // read before it left behind.
    CScenFile b;
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        // A block of exactly the cut's size: a read past it is caught by the address checks.
        const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        const bool ok = ReadScenario(b, part);
        if (cut == namesAt) {
            EXPECT_TRUE(ok);
            // This read succeeds, so there is no error text to look at.
            continue;
        }
        ASSERT_FALSE(ok) << "cut at " << cut;
        // The message must hold the file name in brackets and the word "offset", so rewording it
        // breaks this test.
        ASSERT_NE(b.readError.Find("[test.xscn]"), -1) << "cut at " << cut;
        ASSERT_NE(b.readError.Find("offset"), -1) << "cut at " << cut << ": " << b.readError.GetString();
    }
}

TEST(CGameXscn, ReadXscnFileShowsTheFileOfADamagedScenario)
{
    tktest::TempDir dir;
    CScenFile a;
    tktest::BuildScenario(a);
    auto bytes = WriteScenario(a);
    // The header and game data end at 1071, so they read whole and the damage is met in a later
    // section.
    bytes.resize(1200);
    const CString file = dir / "cut.xscn";
    ASSERT_TRUE(plat::WriteWholeFile(file, bytes));
    tktest::ScriptedUiHost ui;
    CScenFile b;
    EXPECT_FALSE(b.ReadXscnFile(file, FALSE));
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The box names the full path, not just the file's own name.
    EXPECT_NE(ui.boxes[0].text.Find(file), -1);
    EXPECT_FALSE(b.ReadXscnFile(dir / "missing.xscn", FALSE));
    EXPECT_EQ(ui.boxes.size(), 1u); // a missing file is the caller's to report
}

TEST(CGameXscn, WriteAndReadThroughAFile)
{
    tktest::TempDir dir;
    CScenFile a;
    tktest::BuildScenario(a);
    const CString file = dir / "s.xscn";
    ASSERT_TRUE(a.WriteXscnFile(file));
    CScenFile b;
    ASSERT_TRUE(b.ReadXscnFile(file, FALSE));
    EXPECT_EQ(b.path, file);
    EXPECT_EQ(b.isXscn, 1);
    CScenFile c;
    ASSERT_TRUE(c.ReadXscnFile(file, TRUE)); // the data block alone
    EXPECT_EQ(c.unitCount, 0);
    // A read of the data block alone also sets loaded, so that field does not tell whether units
    // and map were read.
    EXPECT_EQ(c.loaded, 1);
    EXPECT_EQ(c.player[0].prestige, 1200);
}

TEST(CGameXscn, MissingSectionTagsFail)
{
    CScenFile a;
    tktest::BuildScenario(a);
    auto bytes = WriteScenario(a);
    const Sections s = SectionSizes(a);
    auto m = bytes;
    // Index 1 is the letter in the tag: "<M:" becomes "<X:".
    m[s.header + s.data + 1] = 'X';
    CScenFile b;
    EXPECT_FALSE(ReadScenario(b, m));
    auto u = bytes;
    u[s.header + s.data + s.map + 1] = 'X';
    CScenFile c;
    EXPECT_FALSE(ReadScenario(c, u));
    // The units' tag is checked before the count is taken, so the game keeps no units.
    EXPECT_EQ(c.unitCount, 0);
}

TEST(CGameXscn, UnitCountsAndIndexesFromTheFileAreChecked)
{
    // A units section claiming more records than the file holds.
    CScenFile a;
    tktest::BuildScenario(a);
    auto bytes = WriteScenario(a);
    const Sections s = SectionSizes(a);
    // Skips the 8-byte tag to reach the count, stored low byte first: 0x40, 0x06 is 0x0640. That
    // is within the table's limit, so the refusal must come from the records running out.
    const size_t countAt = s.header + s.data + s.map + 8;
    bytes[countAt] = 0x40;
    bytes[countAt + 1] = 0x06; // 1600
    CScenFile b;
    EXPECT_FALSE(ReadScenario(b, bytes));
    EXPECT_NE(b.readError.Find("test.xscn"), -1);
}

TEST(CGameXscn, MoreThan1600UnitsAreCutAndTheNamesStillFound)
{
    CScenFile a;
    a.UseOwnUnits();
    a.kind = 2;
    a.title = "Big";
    CByteWriter w;
    a.WriteXscnHeader(w);
    a.WriteGameData(w);
    a.WriteMapSection(w);
    // Written by hand, since the unit table holds 1600 and this section needs one more.
    w.Bytes("<U:0007>", 8);
    w.U16(1601);
    for (int i = 1; i <= 1601; ++i) {
        CUnit u;
        u.unitNumber = static_cast<uint16_t>(i);
        u.eqpCode = static_cast<uint16_t>(i);
        u.WriteRecord(w);
    }
    a.WriteNamesSection(w);
    tktest::ScriptedUiHost ui;
    CScenFile b;
    ASSERT_TRUE(ReadScenario(b, w.Data())) << b.readError.GetString();
    EXPECT_EQ(b.unitCount, 1600);
    EXPECT_EQ(b.units[1600].eqpCode, 1600);
    // The title can be right only if the reader consumed the 1601st record although it had no
    // place to store it.
    EXPECT_EQ(b.title, "Big");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Cannot read more than 1600 units\nSome units will be discarded when saving");
}

namespace {

// A map section of one version holding the given cells.
std::vector<uint8_t>
MapSection(unsigned version, uint8_t rows, uint8_t cols,
           const std::vector<std::pair<std::pair<int, int>, std::vector<uint8_t>>>& cells)
{
    // Builds the section from raw record bytes, so records of any length and positions off the
    // grid can be made. The tag comes to 8 characters, such as "<M:0010>", and its terminator is
    // not written.
    CByteWriter w;
    char tag[16];
    std::snprintf(tag, sizeof tag, "<M:%04u>", version);
    w.Bytes(tag, 8);
    w.U8(rows);
    w.U8(cols);
    w.U16(static_cast<uint16_t>(cells.size()));
    for (const auto& [rc, rec] : cells) {
        // Each position is a row byte and a column byte in front of the record.
        w.U8(static_cast<uint8_t>(rc.first));
        w.U8(static_cast<uint8_t>(rc.second));
        w.Bytes(rec.data(), rec.size());
    }
    return w.Data();
}

} // namespace

// Overlay, intro and music names fill their 20-byte fields to the last byte: every byte of
// them comes back.
TEST(CGameXscn, FullTwentyByteNameFieldsKeepEveryByte)
{
    CScenFile a;
    tktest::BuildScenario(a);
    // Exactly 20 bytes leave no room for a terminator, which is why the checks below build strings
    // with an explicit length instead of reading up to a zero.
    std::memcpy(a.m_OverlayName, "ABCDEFGHIJKLMNOPQRST", 20);
    std::memcpy(a.introName, "abcdefghijklmnopqrst", 20);
    std::memcpy(a.music1, "01234567890123456.wa", 20);
    std::memcpy(a.music2, "Long_music_name_.mp3", 20);
    const auto bytes = WriteScenario(a);
    CScenFile b;
    ASSERT_TRUE(ReadScenario(b, bytes));
    EXPECT_EQ(std::string(b.m_OverlayName, 20), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(std::string(b.introName, 20), "abcdefghijklmnopqrst");
    EXPECT_EQ(std::string(b.music1, 20), "01234567890123456.wa");
    EXPECT_EQ(std::string(b.music2, 20), "Long_music_name_.mp3");
    EXPECT_TRUE(WriteScenario(b) == bytes);
}

TEST(CGameXscn, OldCellRecordsConvert)
{
    // Version 1: 20 bytes; byte 13 (high flags) 0xE3, word 18 0x4ABC.
    std::vector<uint8_t> v1(20, 0);
    // The byte numbers above include the two position bytes that MapSection puts first, so byte 13
    // is v1[11] and word 18 is v1[16] and v1[17], low byte first.
    v1[0] = 5;
    v1[11] = 0xE3;
    v1[16] = 0xBC;
    v1[17] = 0x4A;
    // Version 10: 28 bytes; garrison 9, trigger text 3, mined without a side's bit.
    std::vector<uint8_t> v10(28, 0);
    v10[0] = 1;
    v10[11] = 0x10; // 0x1000 mined
    v10[24] = 3;
    v10[26] = 2;
    v10[27] = 9;
    CScenFile g;
    // Used by the version 10 record further down, where a mined cell without a side's bit gets its
    // mine bit from the players' sides.
    g.player[1].side = 1;
    g.SetTriggerLineCount(3);
    // Three copies of one record: one inside the grid, one in row 111 and one in column 122, both
    // just past the last the grid has.
    const auto s1 = MapSection(1, 10, 10, {{{1, 1}, v1}, {{111, 3}, v1}, {{2, 122}, v1}});
    CByteReader in1(s1, "m1");
    ASSERT_TRUE(g.ReadMapSection(in1));
    EXPECT_TRUE(in1.AtEnd());
    const SHex& a = g.GetCellRC(1, 1);
    EXPECT_EQ(a.terrain, 5);
    // The top two bits of 0xE3 are marks that move to the state word, leaving 0x23. There they
    // replace bits 0x0200 and 0x0100, so 0x4ABC becomes 0x4BBC.
    EXPECT_EQ(a.hexFlags >> 8, 0x23);
    EXPECT_EQ(a.hexState, 0x4BBC);
    EXPECT_EQ(g.GetCellRC(110, 3).terrain, 0); // rows past the grid are consumed, not stored

    // The grid's spare row 110 and column 121 hold what the file puts there, and a save keeps it.
    const auto spare = MapSection(1, 10, 10, {{{110, 5}, v1}, {{7, 121}, v1}});
    CByteReader inSpare(spare, "spare");
    ASSERT_TRUE(g.ReadMapSection(inSpare));
    EXPECT_EQ(g.GetCellRC(110, 5).terrain, 5);
    EXPECT_EQ(g.GetCellRC(7, 121).terrain, 5);
    CByteWriter wSpare;
    g.WriteMapSection(wSpare);
    CScenFile back;
    CByteReader inBack(wSpare.Data(), "back");
    ASSERT_TRUE(back.ReadMapSection(inBack));
    EXPECT_EQ(back.GetCellRC(110, 5).terrain, 5);
    EXPECT_EQ(back.GetCellRC(7, 121).terrain, 5);

    const auto s10 = MapSection(10, 10, 10, {{{4, 4}, v10}});
    CByteReader in10(s10, "m10");
    ASSERT_TRUE(g.ReadMapSection(in10));
    const SHex& b = g.GetCellRC(4, 4);
    // The garrison of 9 in the record is not kept as it stands.
    EXPECT_EQ(b.fortStrength, 5);
    EXPECT_EQ(b.trigText, 3);                // kept on reading, though past the three lines
    EXPECT_EQ(b.mineBits, 0x04);             // the second player is on the second side
    EXPECT_EQ(g.GetCellRC(1, 1).terrain, 0); // the grid was zeroed first
}

// An old record read into a cell that already holds other values: its state and flag bits
// are those of the record, never mixed with the cell's stale ones.
TEST(CGameXscn, OldCellRecordsReplaceTheCellsBitsInsteadOfAddingToThem)
{
    for (unsigned version : {0u, 1u}) {
        SCOPED_TRACE(version);
        std::vector<uint8_t> rec(20, 0);
        rec[11] = 0x03; // no Dirt packing bits
        rec[16] = 0x12;
        SHex cell{};
        // With all bits set beforehand, any bit the reader fails to replace shows up. rec[16] =
        // 0x12 must give a state of 0x0012, and rec[11] = 0x03 is the high byte of the flags,
        // 0x0300.
        cell.hexState = 0xFFFF;
        cell.hexFlags = 0xFFFF;
        // ReadHexRecord takes the record alone, without the two position bytes a map section has
        // before it.
        CByteReader in(rec, "old");
        ASSERT_TRUE(ReadHexRecord(in, &cell, version, FALSE, SHexRecordCtx{}));
        EXPECT_EQ(cell.hexState, 0x0012);
        EXPECT_EQ(cell.hexFlags, 0x0300);

        // A map-only read takes the marks of the record, cleared ones too.
        CByteReader again(rec, "old");
        cell.hexState = 0xFFFF;
        ASSERT_TRUE(ReadHexRecord(again, &cell, version, TRUE, SHexRecordCtx{}));
        EXPECT_EQ(cell.hexState & (kStateDirt | kStatePaint), 0);
        EXPECT_EQ(cell.hexFlags & kHexRailStation, 0);

        // The state word's own 0x0100 and 0x0200 bits are not the marks: with the flag byte's
        // 0x80 and 0x40 clear, neither is set.
        rec[16] = 0x00;
        rec[17] = 0x03;
        CByteReader word(rec, "old");
        ASSERT_TRUE(ReadHexRecord(word, &cell, version, FALSE, SHexRecordCtx{}));
        EXPECT_EQ(cell.hexState, 0x0000);
    }
}

TEST(CGameXscn, EmptyMapSectionKeepsTheDefinedMark)
{
    CScenFile g;
    // Put there so the read can be seen to clear it: a section with no cells still zeroes the grid
    // and sets the map size, but does not mark the map as defined.
    g.GetCellRC(3, 3).terrain = 4;
    g.m_MapDefined = 0;
    const auto s = MapSection(10, 40, 45, {});
    CByteReader in(s, "m");
    ASSERT_TRUE(g.ReadMapSection(in));
    EXPECT_EQ(g.GetCellRC(3, 3).terrain, 0);
    EXPECT_EQ(g.m_Rows, 40);
    EXPECT_EQ(g.m_Cols, 45);
    EXPECT_EQ(g.m_MapDefined, 0);
}

TEST(CGameXscn, FortressOnlyCellIsNotStored)
{
    CScenFile g;
    g.GetCellRC(1, 1).fortLevel = 3;
    g.GetCellRC(1, 1).fortStrength = 5;
    CByteWriter w;
    g.WriteMapSection(w);
    // Just the head of the section: fort values alone do not make a cell worth storing, so they
    // are not in the file.
    EXPECT_EQ(w.Size(), 12u);
}

TEST(CGameData, Version17BlockConvertsTheVictoryFlags)
{
    CScenFile a;
    tktest::BuildScenario(a);
    a.options3 = 0x10004050; // 0x4000 always cleared; 0x0010 and 0x0040 give victory bits
    CByteWriter w;
    a.WriteGameData(w);
    auto part = w.Data();
    ASSERT_EQ(part.size(), 1057u);
    // options4 takes bytes 1003 to 1006 and the victory flags 1007 to 1010. Without these 8 bytes
    // the block is 1049 long.
    part.erase(part.begin() + 1003, part.begin() + 1011); // no options4, no victory flags
    const std::string h = "Halvard 0017-2";
    // ReadGameData reads the header line itself, whereas WriteGameData does not write it, so the
    // test must put one in front.
    std::vector<uint8_t> bytes(h.begin(), h.end());
    bytes.insert(bytes.end(), part.begin(), part.end());

    CScenFile b;
    // Values set beforehand show what happens to fields the old block lacks: options4 and
    // unitsToBuy stay as they were, and the converted victory bits are added to the 0x100 already
    // there.
    b.options4 = 0x77;
    b.victoryFlags = 0x100;
    b.player[0].unitsToBuy = 9;
    CByteReader in(bytes, "v21");
    ASSERT_TRUE(b.ReadGameData(in, TRUE));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(b.version, 17);
    EXPECT_EQ(b.options4, 0x77u);
    EXPECT_EQ(b.victoryFlags, 0x100u | 0x02 | 0x04 | 0x20 | 0x40);
    EXPECT_EQ(b.options3, 0x00000050u); // 0x4000 and (below 18) 0x1000 of the high half cleared
    EXPECT_EQ(b.player[0].unitsToBuy, 9);
    EXPECT_EQ(b.player[1].turnPrestige[49], 147);
    EXPECT_EQ(b.useAi, 2);
}

TEST(CGameData, PlayerRecordsAndTheTriggerTurnCopy)
{
    CScenFile a;
    // Stored as 0, a default strength comes back as 10.
    a.player[2].defaultStrength = 0;
    a.player[2].unitCount = 33; // never stored
    a.lastTriggerTurn = 5;
    CByteWriter w;
    a.WritePlayer(w, 2);
    // One player record is 142 bytes, and the reader must consume exactly as many.
    EXPECT_EQ(w.Size(), 142u);
    // Writing also changes the game: the last trigger turn is copied into lastTriggerTurn2. These
    // bytes follow the player record, so reading that record below is not affected.
    a.WriteGameData(w);
    EXPECT_EQ(a.lastTriggerTurn2, 5);
    CScenFile b;
    // A lone player record has no header line to take the version from, so it is set by hand.
    b.version = 27;
    CByteReader in(w.Data(), "p");
    b.ReadPlayer(in, 2);
    EXPECT_EQ(in.Offset(), 142u);
    EXPECT_EQ(b.player[2].defaultStrength, 10);
    EXPECT_EQ(b.player[2].unitCount, 0);
}

TEST(CGameData, StatusBlockRoundTrip)
{
    CScenFile a;
    a.version = 27;
    a.campaign = 1;
    std::strcpy(a.playerStatus[1].generalName, "Hoth");
    a.playerStatus[0].killed[5] = 17;
    a.leaders[16].skill1 = 3;
    a.gameState[71] = 9;
    // Row 109, column 120 is the last cell the file holds. This array has 122 entries to a row,
    // while the file stores 121 columns, so the two index cells differently.
    a.hexState[109 * 122 + 120][1] = 0xABCD;
    a.hexByte[122] = 4;
    a.hexRecord[13309][7] = 8;
    a.status948[1] = 6;
    std::strcpy(a.campaignName, "Blitz");
    a.dossierCount = 3;
    std::strcpy(a.dossierText[99], "last");
    CByteWriter w;
    a.WriteStatusBlock(w);
    // The per-cell parts cover 110 * 121 = 13310 cells, with 5 bytes each for state and 8 each for
    // records (106480). The 856 at the front is four player blocks of 214 bytes.
    EXPECT_EQ(w.Size(),
              856u + 4200u + 72u + 13310u * 5u + 106480u + 2u + 24u + 4u + 100u + 12u + 200u + 800u + 20000u);
    CScenFile b;
    b.version = 27;
    b.campaign = 1;
    CByteReader in(w.Data(), "status");
    ASSERT_TRUE(b.ReadStatusBlock(in, 27));
    EXPECT_TRUE(in.AtEnd());
    CByteWriter w2;
    b.WriteStatusBlock(w2);
    // Comparing a second write catches differences in fields that no single check here names.
    EXPECT_EQ(w2.Data(), w.Data());
    EXPECT_EQ(CString(b.playerStatus[1].generalName), "Hoth");

    a.campaign = 0;
    CByteWriter w3;
    a.WriteStatusBlock(w3);
    // Without a campaign the block ends after the 2 bytes; the parts from the 24 on are written
    // for campaigns.
    EXPECT_EQ(w3.Size(), 856u + 4200u + 72u + 13310u * 5u + 106480u + 2u);
}

TEST(CGameData, OldMedalsOnlyForUnitsTheTableHolds)
{
    CScenFile g;
    g.UseOwnUnits();
    g.version = 13;
    g.campaign = 1;
    g.unitCount = 2;
    g.units[1].unitNumber = 400;
    g.units[2].unitNumber = 401;
    g.units[2].medals[0] = 77;
    CByteWriter w;
    // Four player blocks of 52 + 1 + 39 + 64 + 58 = 214 bytes, the same 856 as in the current
    // layout.
    for (int i = 0; i < 4; ++i) {
        w.Zeros(52 + 1 + 39);
        w.Zeros(16 * 4);
        w.Zeros(8 + 50);
    }
    w.Zeros(4200 + 72);
    // version 13: no per-hex state, no hex records, no 948 bytes
    w.Zeros(24 + 4);
    // Five bytes for each unit number from 0 to 400. Unit 400's medals start at 2000, but number
    // 401 would start at 2005, past the end, so that unit keeps the 77 it had.
    std::vector<uint8_t> medals(2005, 0);
    medals[400 * 5] = 42;
    w.Bytes(medals.data(), medals.size());
    w.Zeros(100 + 4 + 2 + 1 + 1 + 4 + 200 + 800 + 20000);
    CByteReader in(w.Data(), "old");
    ASSERT_TRUE(g.ReadStatusBlock(in, 13)) << g.readError.GetString();
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(g.units[1].medals[0], 42);
    EXPECT_EQ(g.units[2].medals[0], 77);
}

TEST(CGameNames, EmptyTitleAndNoNames)
{
    CScenFile g;
    CByteWriter w;
    g.WriteNamesSection(w);
    // An empty title is written as "No title", because a title of length 0 is an error on reading.
    // The zeros are the two empty name counts, and the explicit lengths keep them from ending the
    // strings early.
    const std::string want =
        std::string("<N:0001") + ">" + std::string("\x08\x00", 2) + "No title" + std::string("\0\0\0\0", 4);
    EXPECT_EQ(std::string(w.Data().begin(), w.Data().end()), want);
}

TEST(CGameNames, TitleOfLengthZeroIsAnError)
{
    CByteWriter w;
    w.Bytes("<N:0001>", 8);
    w.U16(0);
    tktest::ScriptedUiHost ui;
    CScenFile g;
    CByteReader in(w.Data(), "n");
    // Read on its own, the section fails. A scenario read instead goes on without names, as the
    // next test shows.
    EXPECT_FALSE(g.ReadNamesSection(in));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Error loading names...\nwill be removed");
}

// A scenario whose names section has a title of length 0 opens without its names, as the box
// says; the data, map and units read before it stay.
TEST(CGameNames, ScenarioWithATitleOfLengthZeroOpensWithoutNames)
{
    tktest::TempDir dir;
    CScenFile a;
    tktest::BuildScenario(a);
    const Sections sizes = SectionSizes(a);
    auto bytes = WriteScenario(a);
    // The names are the last section, so shortening by their size leaves the file ending right
    // after its units.
    bytes.resize(bytes.size() - sizes.names);
    const char tag[] = "<N:0001>";
    bytes.insert(bytes.end(), tag, tag + 8);
    // A title length of 0, then a well-formed name "abc" that must not be picked up as title or
    // name.
    bytes.insert(bytes.end(), {0, 0, 3, 0, 'a', 'b', 'c'});
    const CString file = dir / "untitled.xscn";
    ASSERT_TRUE(plat::WriteWholeFile(file, bytes));
    tktest::ScriptedUiHost ui;
    CScenFile b;
    ASSERT_TRUE(b.ReadXscnFile(file, FALSE)) << b.readError.GetString();
    EXPECT_EQ(b.loaded, 1);
    EXPECT_TRUE(b.readError.IsEmpty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Error loading names...\nwill be removed");
    EXPECT_EQ(b.unitCount, a.unitCount);
    EXPECT_EQ(b.player[0].prestige, 1200);
    EXPECT_TRUE(b.title.IsEmpty());
    EXPECT_EQ(b.m_Names, std::vector<CString>{"No name"});
    EXPECT_EQ(b.unitNames, std::vector<CString>{"No name"});

    // With the older names text file beside it, the names come from there.
    dir.Write("untitled.TXT", "From the text file\n");
    CScenFile c;
    ASSERT_TRUE(c.ReadXscnFile(file, FALSE)) << c.readError.GetString();
    EXPECT_EQ(c.title, "From the text file");
}

TEST(CGameNames, EmptyEntryKeepsTheIndexesAfterIt)
{
    CScenFile a;
    a.UseOwnUnits();
    a.title = "T";
    a.CGameMap::AddName("m1");
    a.CGameMap::AddName("m2");
    a.unitCount = 3;
    a.AddUnitName("u1", &a.units[1]);
    // An empty name still takes index 2. Skipping it in the file would make the third unit point
    // at the wrong entry.
    a.AddUnitName("", &a.units[2]);
    a.AddUnitName("u3", &a.units[3]);
    CByteWriter w;
    a.WriteNamesSection(w);
    CScenFile b;
    b.UseOwnUnits();
    b.unitCount = 3;
    // The units must be in place before the names are read, as in a file, because the reader
    // checks their name indexes against the table.
    for (int i = 1; i <= 3; ++i)
        b.units[i] = a.units[i];
    CByteReader in(w.Data(), "n");
    ASSERT_TRUE(b.ReadNamesSection(in));
    EXPECT_EQ(b.m_Names, (std::vector<CString>{"No name", "m1", "m2"}));
    EXPECT_EQ(b.unitNames, (std::vector<CString>{"No name", "u1", "", "u3"}));
    // The count includes entry 0, "No name".
    EXPECT_EQ(b.nameCount, 4);
}

TEST(CGameNames, UnitPastTheTableGetsNameErrorAndOneWarning)
{
    CByteWriter w;
    w.Bytes("<N:0001>", 8);
    w.U16(1);
    w.Bytes("T", 1);
    w.U16(0);
    w.U16(3);
    for (const char* n : {"a", "b", "c"}) {
        w.U16(1);
        w.Bytes(n, 1);
    }
    CScenFile g;
    g.UseOwnUnits();
    g.unitCount = 2;
    for (int i = 1; i <= 2; ++i) {
        g.units[i].flagsA |= kUnitA_Named;
        // "No name" and the three names take indexes 0 to 3, so 5 is past the table. The first
        // "Name Error" entry lands at 4, which still leaves 5 past the end for the second unit.
        g.units[i].nameIndex = 5;
    }
    tktest::ScriptedUiHost ui;
    CByteReader in(w.Data(), "n");
    ASSERT_TRUE(g.ReadNamesSection(in));
    EXPECT_EQ(g.units[1].nameIndex, 4);
    EXPECT_EQ(g.units[2].nameIndex, 5);
    EXPECT_EQ(g.NameEntry(4), "Name Error");
    EXPECT_EQ(ui.boxes.size(), 1u);
    // A quiet game mends the index without a box. The index is pushed out of range again because
    // the first read had already changed it.
    g.quiet = 1;
    g.units[1].nameIndex = 9;
    CByteReader again(w.Data(), "n");
    ASSERT_TRUE(g.ReadNamesSection(again));
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST(CGameNames, OlderCountedListRebuildsTheTables)
{
    CScenFile g;
    g.UseOwnUnits();
    g.unitCount = 2;
    g.units[1].flagsA |= kUnitA_Named;
    g.units[1].nameIndex = 2;
    g.units[2].flagsA |= kUnitA_Named;
    g.units[2].nameIndex = 7;        // past the list
    g.GetCellRC(0, 0).nameIndex = 2; // list entry 1
    g.GetCellRC(0, 1).nameIndex = 3; // list entry 2
    g.GetCellRC(0, 2).nameIndex = 2;
    CByteWriter w;
    // This older tag has a single list shared by title, map names and unit names. Units count it
    // from 0, so index 2 is "Lviv"; cells count from 1, so the same index 2 is "Kiev".
    w.Bytes("<N:0000>", 8);
    w.U16(3);
    for (const char* n : {"Title", "Kiev", "Lviv"}) {
        w.U16(static_cast<uint16_t>(std::strlen(n)));
        w.Bytes(n, std::strlen(n));
    }
    tktest::ScriptedUiHost ui;
    CByteReader in(w.Data(), "n");
    ASSERT_TRUE(g.ReadNamesSection(in));
    EXPECT_EQ(g.title, "Title");
    EXPECT_EQ(g.unitNames, (std::vector<CString>{"No name", "Lviv", "Name Error"}));
    EXPECT_EQ(g.units[1].nameIndex, 1);
    EXPECT_EQ(g.units[2].nameIndex, 2);
    EXPECT_EQ(g.m_Names, (std::vector<CString>{"No name", "Kiev", "Lviv"}));
    EXPECT_EQ(g.GetCellRC(0, 0).nameIndex, 1);
    EXPECT_EQ(g.GetCellRC(0, 1).nameIndex, 2);
    // Two cells with the same name share one entry instead of getting a copy each.
    EXPECT_EQ(g.GetCellRC(0, 2).nameIndex, 1);
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST(CGameNames, NamesTextFileOfAnOlderScenario)
{
    tktest::TempDir dir;
    dir.Write("old.TXT", "My title\r\nfirst\r\nlast without end");
    CScenFile g;
    g.UseOwnUnits();
    g.unitCount = 1;
    g.units[1].flagsA |= kUnitA_Named;
    g.units[1].nameIndex = 2;
    ASSERT_TRUE(g.LoadNamesTextFile(dir / "old.xscn"));
    EXPECT_EQ(g.title, "My title");
    EXPECT_EQ(g.NameEntry(g.units[1].nameIndex), "last without end");
}

TEST(CGame, PlayersAndSides)
{
    CScenFile g;
    EXPECT_EQ(g.unitsPerPlayer, 0);
    g.player[0].country = 1;
    g.player[1].country = 2;
    // Slot 2 is left without a country: players are counted by their countries, not up to the
    // first gap. 1600 units shared by three gives 533.
    g.player[3].country = 3;
    g.CountPlayers();
    EXPECT_EQ(g.players, 3);
    EXPECT_EQ(g.unitsPerPlayer, 533);

    // IsSide1Player looks at the shared theGame rather than at g, so the test starts and ends with
    // a reset.
    theGame.Reset();
    EXPECT_FALSE(IsSide1Player(1)); // nothing loaded
    theGame.loaded = 1;
    theGame.player[1].side = 1;
    EXPECT_TRUE(IsSide1Player(1));
    EXPECT_FALSE(IsSide1Player(2));
    EXPECT_FALSE(IsSide1Player(0));
    // A number past the player table answers false instead of being used as an index.
    EXPECT_FALSE(IsSide1Player(5));
    theGame.Reset();
}

TEST(CGameXscn, MapSizeFromTheSizeFileOfAPlainPictureName)
{
    tktest::TempDir dir;
    const CString keep = theSettings.GameFolder;
    theSettings.GameFolder = dir.Path() + "/";
    // Columns come first in this file: 45 columns, 40 rows.
    dir.Write("MAP/map17_sizeCR.txt", "45;40\r\n");
    CScenFile a;
    tktest::BuildScenario(a);
    a.m_Rows = 110; // 110 rows asks the size file
    a.m_Cols = 45;
    CScenFile b;
    ASSERT_TRUE(ReadScenario(b, WriteScenario(a)));
    EXPECT_EQ(b.m_Rows, 40);
    EXPECT_EQ(b.m_Cols, 45);

    // A picture name that is a path is kept as the file holds it and names no size file: the
    // size file of its last part (another map's) is not read for it.
    std::strcpy(a.m_PictureName, "../../map17");
    CScenFile c;
    ASSERT_TRUE(ReadScenario(c, WriteScenario(a)));
    EXPECT_EQ(c.GetPictureName(), "../../map17");
    EXPECT_NE(c.m_Rows, 40);
    theSettings.GameFolder = keep;
}

TEST(CGameXscn, TriggerIndexesAreKeptOnReadingAndJudgedByTheWritersList)
{
    tktest::TempDir dir;
    const CString keepFolder = theSettings.EFileFolder;
    theSettings.EFileFolder = dir.Path() + "/";
    CScenFile a;
    tktest::BuildScenario(a); // trigger text 2 at (2, 2)
    const auto bytes = WriteScenario(a);

    CScenFile scratch; // no trigger list of its own: every index kept
    ASSERT_TRUE(ReadScenario(scratch, bytes));
    EXPECT_EQ(scratch.GetCellRC(2, 2).trigText, 2);

    theGame.Reset();
    CByteReader in(bytes, "test.xscn");
    ASSERT_TRUE(theGame.ReadXscnSections(in, "test.xscn", FALSE));
    EXPECT_EQ(theGame.GetCellRC(2, 2).trigText, 2); // a read keeps the link, whatever the list
    // Writing the current game drops it against the scenario's known one-line list...
    std::strcpy(theGame.scenarioName, "test");
    dir.Write("SCENARIO/test.xtrig", "None\n");
    LoadScenarioTriggers();
    ASSERT_EQ(theGame.TriggerLineCount(), 1);
    CByteWriter w;
    theGame.WriteMapSection(w);
    CScenFile back;
    CByteReader again(w.Data(), "again");
    ASSERT_TRUE(back.ReadMapSection(again));
    // One line makes index 0 the only valid one, so link 2 is written as 0.
    EXPECT_EQ(back.GetCellRC(2, 2).trigText, 0);
    // ...and keeps it when the scenario has no list file (the list is unknown).
    ASSERT_TRUE(plat::DeleteFile(dir / "SCENARIO/test.xtrig"));
    LoadScenarioTriggers();
    ASSERT_EQ(theGame.TriggerLineCount(), -1);
    CByteWriter w2;
    // The earlier write dropped the link from its output alone; the cell in theGame still holds 2,
    // and this write can therefore store it.
    theGame.WriteMapSection(w2);
    CByteReader again2(w2.Data(), "again");
    ASSERT_TRUE(back.ReadMapSection(again2));
    EXPECT_EQ(back.GetCellRC(2, 2).trigText, 2);
    theGame.Reset();
    theSettings.EFileFolder = keepFolder;
}

TEST(CGameUnitsCore, CoreUnitsOfAScenarioBelongToTheFirstPlayer)
{
    theGame.Reset();
    theGame.unitCount = 2;
    theGame.units[1].player = 0;
    theGame.units[2].player = 1;
    // In a scenario the owner decides: units of player 0 are core. In a saved game the owner does
    // not matter, and a unit is core unless its Aux flag is set.
    theGame.saveType = kSaveScenario;
    EXPECT_TRUE(theGame.IsCore(1));
    EXPECT_FALSE(theGame.IsCore(2));
    // Units are numbered from 1, so 0 is no unit.
    EXPECT_FALSE(theGame.IsCore(0));
    theGame.saveType = kSaveSav;
    EXPECT_TRUE(theGame.IsCore(2));
    theGame.units[2].flagsA |= kUnitA_Aux;
    EXPECT_FALSE(theGame.IsCore(2));
    theGame.Reset();
}

TEST(CGameXscn, AGameWithoutUnitsWritesNoneAndBorrowsNothing)
{
    CScenFile s;
    s.unitCount = 3; // a count without an array
    CByteWriter w;
    s.WriteUnitSection(w);
    // The tag and a zero count. The writer also sets the game's own unitCount to 0, so the two
    // agree afterwards.
    EXPECT_EQ(w.Size(), 10u);
    EXPECT_EQ(s.units, nullptr);
    EXPECT_EQ(s.unitCount, 0);
}

// Where the fields stand in the written scenario part (after the 14-byte header line).
TEST(CGameData, FieldPositionsInTheScenarioPart)
{
    CScenFile a;
    tktest::BuildScenario(a);
    CByteWriter w;
    a.WriteGameData(w);
    const auto& p = w.Data();
    ASSERT_EQ(p.size(), 1057u);
    // Reads two bytes, low byte first.
    auto u16 = [&](size_t at) { return p[at] | p[at + 1] << 8; };
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p[3])), "Kursk43");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p[53])), "map17");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p[93])), "intro");
    EXPECT_EQ(p[153], 8);           // player 1 country
    // Player records follow one another at steps of 142 bytes.
    EXPECT_EQ(p[153 + 142], 20);    // player 2 country
    EXPECT_EQ(u16(153 + 20), 1200); // player 1 prestige
    EXPECT_EQ(u16(805), 5);         // start day
    EXPECT_EQ(p[812], 2);           // turns per day (offset 733)
    EXPECT_EQ(p[827], 5);           // last trigger turn
    EXPECT_EQ(p[828], 5);           // and its copy
    EXPECT_EQ(p[835], 0x11);        // fronts mask of player 1, slot 0
    EXPECT_EQ(u16(995), 0x0240);    // options1
    EXPECT_EQ(p[1003], 0x10);       // options4
    // This and options4 above are the 8 bytes that the version 17 test cuts out.
    EXPECT_EQ(p[1007], 0x1C);       // victory flags
    EXPECT_EQ(p[1012], 10);         // victory turns, element 1
    EXPECT_EQ(p[1023], 2);          // retreat units of side 0
    EXPECT_EQ(p[1028], 5);          // kill units of side 1
    EXPECT_EQ(p[1049], 2);          // use AI
    // The last two bytes of the 1057-byte block, so a field of the wrong size anywhere before them
    // shows up here.
    EXPECT_EQ(u16(1055), 0xBEEF);
}
