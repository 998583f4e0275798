/*
 * Checks that equipment records, and the set of files saved around them, survive writing, reading,
 * damage and failed saves. The record tests push one SEqp through WriteEqpRecord into memory and
 * back through ReadEqpRecord, which is told the version whose layout to expect. The file tests do
 * the same on disk: EFile::Save writes .xeqp records, .xeqa attachments, .txt names and .txt2
 * custom names, and EFile::Load joins them again by entry position. Dialogs raised on the way are
 * recorded in ui, so a test queues its answers before the call and looks at the boxes and file
 * picks after it.
 */
#include "data/EqpFileIO.h"

#include "EqpFixture.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// A record with every stored field set to a distinct value.
SEqp FullRecord(int code)
{
    SEqp e;
    // The 124 bytes from 128 to 251 get a pattern in which no value repeats, because 7 is odd and
    // the products are taken modulo 256; a swapped or shifted field therefore shows. With code 7,
    // byte 128 becomes 903 - 768 = 135. The named fields are set after the fill so that the
    // pattern cannot replace them.
    for (int i = 128; i < 252; ++i)
        e.Bytes()[i] = static_cast<uint8_t>(i * 7 + code);
    e.ECode = static_cast<uint16_t>(code);
    // A range above 3 does not come back as it was set (see
    // InterceptRangeAboveThreeFallsBackToRange), so a value that survives the round trip is needed
    // here.
    e.SetInterceptRange(2);
    // Must not be 0: EFile::Save turns a BaseStrength of 0 into 10, and entries made here are also
    // saved and compared.
    e.BaseStrength = 12;
    std::memcpy(e.DefIcon, "ABCDEF\0\0", 8);
    return e;
}

} // namespace

TEST(EqpRecordFormat, VersionSixEntryRoundTripsEveryStoredField)
{
    SEqp in = FullRecord(7);
    // The mask is stored lowest byte first, 01 01 00 80 at offsets 3 to 6, so checking offsets 3
    // and 6 settles both its place and its byte order.
    in.CountryMask = 0x80000101;
    in.reserved131 = 0x5A;
    CByteWriter w;
    ASSERT_TRUE(WriteEqpRecord(&w, in));
    ASSERT_EQ(w.Size(), 122u);
    // The mask follows the country byte; the reserved byte comes after it.
    EXPECT_EQ(w.Data()[3], 0x01);
    EXPECT_EQ(w.Data()[6], 0x80);
    EXPECT_EQ(w.Data()[7], 0x5A);

    SEqp out;
    CByteReader r(w.Data(), "x.xeqp");
    ASSERT_TRUE(ReadEqpRecord(&r, out, 6));
    EXPECT_TRUE(r.AtEnd());
    // Attachs (the .xeqa's), UsedCount and LinkCode are not in the entry.
    out.Attachs = in.Attachs;
    // Copied across so that the comparison of record bytes 128 to 255 fails only for a field the
    // entry should have carried.
    out.UsedCount = in.UsedCount;
    out.LinkCode = in.LinkCode;
    EXPECT_EQ(std::memcmp(out.Bytes() + 128, in.Bytes() + 128, 128), 0);
    // A null reader or writer is reported as a failure, not dereferenced.
    EXPECT_FALSE(ReadEqpRecord(nullptr, out, 6));
    EXPECT_FALSE(WriteEqpRecord(nullptr, out));
}

TEST(EqpRecordFormat, ShortDataIsAnError)
{
    SEqp e = FullRecord(1);
    CByteWriter w;
    WriteEqpRecord(&w, e);
    // The buffer holds all 122 bytes but the reader is told of 100, so the end it must respect is
    // the given length. The name passed here has to turn up in the error text.
    CByteReader r(w.Data().data(), 100, "x.xeqp");
    SEqp out;
    EXPECT_FALSE(ReadEqpRecord(&r, out, 6));
    EXPECT_NE(r.Error().Find("x.xeqp"), -1);
}

TEST(EqpRecordFormat, OlderVersionsReadTheirOwnLayout)
{
    // Version 4: one-byte cost then a skipped byte; HangarW present; defaults for attachments.
    SEqp e = FullRecord(3);
    // The version 6 writer stores this as 33 00 at offsets 10 and 11. Once 0x77 replaces the
    // second byte, a reader that took both for version 4 would return 0x7733 instead of 0x33.
    e.Cost = 0x33;
    e.Air = 0;
    e.Class = 1;
    CByteWriter w;
    // Versions 4 and 6 both take 122 bytes, so the current writer's output can stand as the base
    // for the older layouts cut from it below.
    WriteEqpRecord(&w, e);
    std::vector<uint8_t> v4 = w.Data();
    v4[11] = 0x77; // the skipped byte
    SEqp out;
    CByteReader r4(v4);
    ASSERT_TRUE(ReadEqpRecord(&r4, out, 4));
    EXPECT_EQ(out.Cost, 0x33);
    EXPECT_EQ(out.HangarW, e.HangarW);
    EXPECT_EQ(out.MaxUnits, e.MaxUnits);
    // Running EqpDefaultAttachs again on a copy must change nothing if the reader has already
    // filled Attachs from it.
    SEqp def = out;
    EqpDefaultAttachs(&def);
    EXPECT_EQ(out.Attachs, def.Attachs);

    // Version 1: no HangarW and nothing after the icon names (104 bytes); base strength 10.
    std::vector<uint8_t> v1(v4.begin(), v4.begin() + 46);
    // Skips offsets 46 and 47, where version 4 keeps HangarW, and stops at 106, where the 32 bytes
    // of icon names end: 46 + 58 = 104.
    v1.insert(v1.end(), v4.begin() + 48, v4.begin() + 106);
    ASSERT_EQ(v1.size(), 104u);
    SEqp o1;
    CByteReader r1(v1);
    ASSERT_TRUE(ReadEqpRecord(&r1, o1, 1));
    EXPECT_TRUE(r1.AtEnd());
    EXPECT_EQ(o1.HangarW, 0);
    EXPECT_EQ(o1.Fronts, e.Fronts);
    EXPECT_EQ(std::memcmp(o1.DefIcon, e.DefIcon, 32), 0);
    EXPECT_EQ(o1.BaseStrength, 10);
    EXPECT_EQ(o1.MaxUnits, 0);

    // Version 2: seven words over record bytes 236..249, then HangarCap and MaxUnits (120).
    std::vector<uint8_t> v2 = v1;
    // Each byte tells its own position: i = 0 and 1 land on record bytes 236 and 237 and read as
    // the word 0xA1A0, while i = 12 and 13 land on 248 and 249, which are FaceOffset (0xAC) and
    // BaseStrength (0xAD).
    for (int i = 0; i < 14; ++i)
        v2.push_back(static_cast<uint8_t>(0xA0 + i));
    v2.push_back(4);
    v2.push_back(9);
    SEqp o2;
    CByteReader r2(v2);
    ASSERT_TRUE(ReadEqpRecord(&r2, o2, 2));
    EXPECT_TRUE(r2.AtEnd());
    EXPECT_EQ(o2.reserved236[0], 0xA1A0);
    EXPECT_EQ(o2.FaceOffset, 0xAC);
    EXPECT_EQ(o2.BaseStrength, 0xAD);
    EXPECT_EQ(o2.HangarCap, 4);
    EXPECT_EQ(o2.MaxUnits, 9);
    EXPECT_EQ(EqpRecordSize(1), 104);
    EXPECT_EQ(EqpRecordSize(2), 120);
    // The two bytes more than version 2 are HangarW.
    EXPECT_EQ(EqpRecordSize(4), 122);
}

TEST(EqpRecordFormat, InterceptRangeAboveThreeFallsBackToRange)
{
    SEqp e = FullRecord(1);
    // 6 is out of range and Range is set to a known 2, so the 2 expected after the round trip can
    // only be the fallback.
    e.SetInterceptRange(6);
    e.Range = 2;
    CByteWriter w;
    WriteEqpRecord(&w, e);
    SEqp out;
    CByteReader r(w.Data());
    ReadEqpRecord(&r, out, 6);
    EXPECT_EQ(out.GetInterceptRange(), 2);
}

using EqpFiles = EqpTest;

TEST_F(EqpFiles, SaveLoadSaveIsByteIdentical)
{
    EFile f;
    ASSERT_TRUE(f.SetSize(3));
    for (int i = 0; i < 3; ++i)
        f.entries[i] = FullRecord(i);
    f.entries[0].SetName("Tiger \xE9\xA7");
    // An unnamed entry still takes a line in the names text; without it "Panther" would move up to
    // entry 1 on the next load.
    f.entries[1].SetName("");
    f.entries[2].SetName("Panther");
    f.entries[1].SetCustomName("Custom \xE9");
    f.entries[2].CountryMask = 0x00010004;
    f.entries[2].BaseStrength = 0;
    ASSERT_TRUE(f.Save(Folder() + "My.Xeqp"));
    EXPECT_EQ(f.entries[2].BaseStrength, 10);
    EXPECT_EQ(f.path, Folder() + "my.xeqp"); // the file name is lowered
    EXPECT_EQ(f.modified, 0);
    EXPECT_EQ(f.customNameCount, 1);
    std::string xeqp = dir.Read("my.xeqp");
    std::string xeqa = dir.Read("my.xeqa");
    // Both binary files start with a 16-bit version and a 16-bit count; then come 122 bytes per
    // entry here and 2 per entry in the .xeqa, giving 370 and 10 bytes.
    EXPECT_EQ(xeqp.size(), 4u + 3 * 122);
    EXPECT_EQ(xeqa.size(), 4u + 3 * 2);
    std::string names = dir.Read("my.txt");
    EXPECT_EQ(names, "Tiger \xE9\xA7\r\n\r\nPanther\r\n");
    EXPECT_EQ(dir.Read("my.txt2"), "\r\nCustom \xE9\r\n\r\n");

    EFile g;
    ui.boxAnswers.clear();
    ASSERT_TRUE(g.Load(Folder() + "my.xeqp", -1));
    EXPECT_EQ(g.version, 6);
    ASSERT_EQ(g.count, 3);
    EXPECT_STREQ(g.entries[0].Denomination, "Tiger \xE9\xA7");
    EXPECT_STREQ(g.entries[1].CustomName, "Custom \xE9");
    EXPECT_EQ(g.entries[2].CountryMask, 0x00010004u);
    EXPECT_EQ(g.entries[1].Attachs, f.entries[1].Attachs);
    EXPECT_EQ(g.entries[0].LinkCode, -1);
    // The load gives the names path a stem in capitals although the save wrote my.txt; the file
    // functions find it regardless of case.
    EXPECT_EQ(g.namesPath, Folder() + "MY.txt");
    // Saving the loaded copy under a second name and comparing all four files catches a field that
    // is lost on reading, even one that no check above looks at.
    ASSERT_TRUE(g.Save(Folder() + "again.xeqp"));
    EXPECT_EQ(dir.Read("again.xeqp"), xeqp);
    EXPECT_EQ(dir.Read("again.xeqa"), xeqa);
    EXPECT_EQ(dir.Read("again.txt"), names);
    EXPECT_EQ(dir.Read("again.txt2"), dir.Read("my.txt2"));
    // Covers both saves and the load: a complete set of files is handled without a message or a
    // question.
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.filePicks.empty());
}

TEST_F(EqpFiles, OlderVersionUpgradesOnSave)
{
    SEqp e = MakeEqp(0, "", 1, 1);
    e.Cost = 0x21;
    CByteWriter w;
    w.U16(4);
    w.U16(1);
    WriteEqpRecord(&w, e);
    std::vector<uint8_t> bytes = w.Data();
    bytes[4 + 11] = 0; // version 4 keeps one byte of cost
    std::string s(bytes.begin(), bytes.end());
    dir.Write("OLD.xeqp", s);
    dir.Write("OLD.txt", "Old one\n");
    // Had this block been used, entry 0 would have Attachs 0xFFFF instead of the default 0x1BFE.
    dir.Write("OLD.xeqa", std::string("\x06\x00\x01\x00\xFF\xFF", 6)); // ignored below version 6
    EFile f;
    ASSERT_TRUE(f.Load(Folder() + "OLD.xeqp", 0));
    EXPECT_EQ(f.version, 4);
    EXPECT_EQ(f.entries[0].Cost, 0x21);
    EXPECT_EQ(f.entries[0].Attachs, 0x1BFE);
    // An empty path saves to the file's own path, here over the version 4 file just loaded.
    ASSERT_TRUE(f.Save(""));
    // "old.xeqp" is the existing "OLD.xeqp" to the case-insensitive file functions.
    EXPECT_EQ(f.path, Folder() + "old.xeqp");
    std::string out = dir.Read("OLD.xeqp");
    ASSERT_EQ(out.size(), 4u + 122);
    EXPECT_EQ(out[0], 6);
    // The default attachments that the load worked out are now stored, 0x1BFE as the bytes FE 1B,
    // under a version 6 header.
    EXPECT_EQ(dir.Read("OLD.xeqa"), std::string("\x06\x00\x01\x00\xFE\x1B", 6));
    EXPECT_EQ(f.version, 4); // the version read stays until the next load
}

TEST_F(EqpFiles, AttachmentBlockMustMatchVersionAndCount)
{
    // The two classes have different default attachments, 0x1BFE for class 1 and 0x1AB6 for class
    // 18, so an entry given the other one's default would be noticed.
    std::vector<SEqp> entries = {MakeEqp(0, "a", 1, 1), MakeEqp(1, "b", 1, 18)};
    dir.Write("E.xeqp", XeqpBytes(entries));
    dir.Write("E.txt", "a\nb\n");
    struct Case {
        std::string xeqa;
        uint16_t first, second;
    } cases[] = {
        {std::string("\x06\x00\x02\x00\x11\x00\x22\x00", 8), 0x11, 0x22},
        {std::string("\x06\x00\x02\x00\x11\x00\x22\x00\x33\x00", 10), 0x11, 0x22}, // extra value ignored
        {std::string("\x05\x00\x02\x00\x11\x00\x22\x00", 8), 0x1BFE, 0x1AB6},      // wrong version
        {std::string("\x06\x00\x03\x00\x11\x00\x22\x00", 8), 0x1BFE, 0x1AB6},      // wrong count
        {std::string("\x06\x00\x02\x00\x11\x00", 6), 0x11, 0x1AB6},                // short: defaults after
        {std::string(), 0x1BFE, 0x1AB6},                                           // no file
    };
    for (const auto& c : cases) {
        // The .xeqa of the case before is still on disk and has to go first; if it were read
        // again, entry 0 would get 0x11 instead of its default.
        if (c.xeqa.empty())
            plat::DeleteFile(Folder() + "E.xeqa");
        else
            dir.Write("E.xeqa", c.xeqa);
        // A fresh EFile for each case, so no attachment value can be left over from the case
        // before.
        EFile f;
        ASSERT_TRUE(f.Load(Folder() + "E.xeqp", 0));
        EXPECT_EQ(f.entries[0].Attachs, c.first);
        EXPECT_EQ(f.entries[1].Attachs, c.second);
    }
}

TEST_F(EqpFiles, FailedLoadsLeaveThePreviousFileIntact)
{
    EFile f;
    std::vector<SEqp> good = {MakeEqp(0, "a", 1, 1), MakeEqp(1, "b", 1, 1)};
    dir.Write("G.xeqp", XeqpBytes(good));
    dir.Write("G.txt", "a\nb\n");
    ASSERT_TRUE(f.Load(Folder() + "G.xeqp", 0));
    // The address is kept as well as the contents: a failed load must not even swap the entries
    // for an equal copy, since callers may hold pointers into them.
    SEqp* before = f.entries;

    // The header promises two entries, but only the first is whole; the second has 50 of its 122
    // bytes.
    std::string truncated = XeqpBytes(good).substr(0, 4 + 122 + 50);
    dir.Write("T.xeqp", truncated);
    dir.Write("Z.xeqp", std::string("\x00\x00\x01\x00", 4));
    dir.Write("P.eqp", std::string("\x01\x00", 2));
    for (const char* bad : {"T.xeqp", "Z.xeqp", "P.eqp"}) {
        // Cleared on each pass so that the count below belongs to one load, which must report its
        // failure exactly once.
        ui.boxes.clear();
        EXPECT_FALSE(f.Load(Folder() + bad, 0)) << bad;
        ASSERT_EQ(ui.boxes.size(), 1u) << bad;
        EXPECT_EQ(f.path, Folder() + "G.xeqp");
        EXPECT_EQ(f.entries, before);
        EXPECT_EQ(f.count, 2);
        EXPECT_STREQ(f.entries[1].Denomination, "b");
    }
    // The box left over from the last pass of the loop, the two-byte P.eqp.
    EXPECT_EQ(ui.boxes[0].text.Left(12), "Cannot read ");
    ui.boxes.clear();
    f.Load(Folder() + "Z.xeqp", 0);
    EXPECT_EQ(ui.boxes[0].text, "Read wrong version number from\n" + Folder() + "Z.xeqp");

    // A missing file asks for one; cancelling changes nothing.
    EXPECT_FALSE(f.Load(Folder() + "none.xeqp", 0));
    // With no answer queued the picker counts as cancelled. The total of one also shows that the
    // damaged files above did not lead to a picker: only a missing file does.
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].title, "Select E-File");
    EXPECT_EQ(f.entries, before);
}

TEST_F(EqpFiles, NamesTextLinesAreReadWhole)
{
    std::vector<SEqp> entries = {MakeEqp(0, "", 1, 1), MakeEqp(1, "", 1, 1), MakeEqp(2, "", 1, 1)};
    // Entries 0 and 1 get the same icon name, yet after the load entry 0 shows TBDC while entry 1
    // keeps 0ABC, so the replacement does not go by the icon name alone.
    std::memcpy(entries[0].DefIcon, "0ABC", 4);
    std::memcpy(entries[1].DefIcon, "0ABC", 4);
    dir.Write("N.xeqp", XeqpBytes(entries));
    // A name line longer than the names hold and no line end after the last name.
    // A name ends at a zero byte; the custom names keep their own lines, empty ones included.
    dir.Write("N.txt", std::string(1500, 'n') + "\r\nSecond\r\nThi" + std::string(1, '\0') + "rd");
    dir.Write("N.txt2", "\nCustom two\r\n");
    EFile f;
    ASSERT_TRUE(f.Load(Folder() + "N.xeqp", 0));
    // The field is 128 bytes, so 127 of the 1500 characters fit before the closing zero. The rest
    // of the line must be dropped, or it would be taken for the name of entry 1.
    EXPECT_EQ(std::strlen(f.entries[0].Denomination), 127u);
    EXPECT_STREQ(f.entries[1].Denomination, "Second");
    EXPECT_STREQ(f.entries[2].Denomination, "Thi");
    for (int i = 0; i < 3; ++i) {
        // Everything after the name must be zero up to the end of the field; for entry 2 this
        // shows that the "rd" behind the zero byte was not copied along.
        const char* field = f.entries[i].Denomination;
        const size_t len = std::strlen(field);
        EXPECT_TRUE(std::all_of(field + len, field + 128, [](char c) { return c == 0; })) << i;
    }
    EXPECT_STREQ(f.entries[0].CustomName, "");
    EXPECT_STREQ(f.entries[1].CustomName, "Custom two");
    // The custom names text has two lines for three entries; an entry without a line gets an empty
    // name.
    EXPECT_STREQ(f.entries[2].CustomName, "");
    EXPECT_EQ(f.entries[0].GetIcon(0), "TBDC");
    EXPECT_EQ(f.entries[1].GetIcon(0), "0ABC");
}

// Every record layout cut at every byte: the reader stops at the record's first byte with the
// file's name and offset, and a load of a file cut anywhere is refused, the loaded file kept.
TEST_F(EqpFiles, ARecordOrFileCutAtAnyByteFailsCleanly)
{
    const SEqp full = FullRecord(5);
    for (unsigned version : {1u, 2u, 4u, 6u}) {
        const size_t size = static_cast<size_t>(EqpRecordSize(version));
        CByteWriter w;
        w.Bytes(full.Bytes() + 128, size); // any bytes of the record's length will do
        for (size_t cut = 0; cut < size; ++cut) {
            CByteReader r(w.Data().data(), cut, "cut.xeqp");
            SEqp out;
            EXPECT_FALSE(ReadEqpRecord(&r, out, version)) << version << " at " << cut;
            // The reader checks for the whole record before taking a byte, hence offset 0 for
            // every cut. Version 4 cut at 100 reports 122 bytes needed and 100 left.
            EXPECT_EQ(r.Error(),
                      FormatStr("[cut.xeqp] ends early: %zu bytes needed at offset 0, %zu left", size, cut))
                << version;
        }
    }

    std::vector<SEqp> good = {MakeEqp(0, "a", 1, 1), MakeEqp(1, "b", 1, 1)};
    dir.Write("G.xeqp", XeqpBytes(good));
    dir.Write("G.txt", "a\nb\n");
    EFile f;
    ASSERT_TRUE(f.Load(Folder() + "G.xeqp", 0));
    const SEqp* before = f.entries;
    const std::string bytes = XeqpBytes(good);
    // The file is 4 + 2 * 122 = 248 bytes, so the cuts run from 0 to 247. Cut 126 leaves the
    // header and one whole entry, which is still refused because the header counts two.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        dir.Write("C.xeqp", bytes.substr(0, cut));
        ui.boxes.clear();
        EXPECT_FALSE(f.Load(Folder() + "C.xeqp", 0)) << cut;
        EXPECT_EQ(ui.boxes.size(), 1u) << cut;
        EXPECT_EQ(f.entries, before);
    }
}

TEST_F(EqpFiles, MissingNamesTextIsAskedFor)
{
    dir.Write("M.xeqp", XeqpBytes({MakeEqp(0, "", 1, 1)}));
    dir.Write("names/other.txt", "Picked\n");
    EFile f;
    // Only one answer is queued: the first load uses it, and the second load below finds none and
    // so is cancelled.
    ui.pickAnswers.push_back(Folder() + "names/other.txt");
    ASSERT_TRUE(f.Load(Folder() + "M.xeqp", 0));
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].title, "Select text file");
    EXPECT_STREQ(f.entries[0].Denomination, "Picked");
    // A picked path is kept as it was chosen, with no change to its capitals.
    EXPECT_EQ(f.namesPath, Folder() + "names/other.txt");

    EFile g;
    ASSERT_TRUE(g.Load(Folder() + "M.xeqp", 0)); // cancelled: loaded without names
    EXPECT_STREQ(g.entries[0].Denomination, "");
}

TEST_F(EqpFiles, SavePathRulesAndTheLeftoverCustomNames)
{
    EFile f;
    ASSERT_TRUE(f.SetSize(1));
    f.path = Folder() + "EQUIP97.eqp";
    dir.Write("equip.txt2", "old\n");
    // Queued before the save, because the question about the leftover custom names comes up while
    // Save runs.
    ui.boxAnswers.push_back(IDNO);
    // The old format's name is turned into the game's own before the save (the document asks
    // about it); the writer takes only that name.
    ASSERT_TRUE(f.Save(EFile::SaveTarget(f.path)));
    EXPECT_EQ(f.path, Folder() + "EQUIP.xeqp");
    EXPECT_TRUE(plat::FileExists(Folder() + "EQUIP.xeqa"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "There are no Custom text\nDo you want to remove EQUIP.txt2\n");
    EXPECT_EQ(dir.Read("equip.txt2"), "old\n");
    // The same question again, now with yes: the leftover file goes only when the user agrees.
    ui.boxAnswers.push_back(IDYES);
    ASSERT_TRUE(f.Save(""));
    EXPECT_FALSE(plat::FileExists(Folder() + "equip.txt2"));

    EFile g;
    // An EFile with no entries and no path saves as EQUIP.xeqp in the e-file folder. That replaces
    // the one-entry file above, so reading back a count of 0 proves that the new file was written.
    g.SetSize(0);
    ASSERT_TRUE(g.Save(""));
    EXPECT_EQ(g.path, Folder() + "EQUIP.xeqp");
    EFile back;
    ASSERT_TRUE(back.Load(Folder() + "EQUIP.xeqp", 0));
    EXPECT_EQ(back.count, 0);
}

TEST_F(EqpFiles, AFailedSaveKeepsTheOldFiles)
{
    EFile f;
    ASSERT_TRUE(f.SetSize(1));
    ASSERT_TRUE(f.Save(Folder() + "K.xeqp"));
    std::string before = dir.Read("k.xeqp");
    ASSERT_TRUE(plat::DeleteFile(Folder() + "k.txt"));
    dir.Write("k.txt/blocker", ""); // a folder where the names text should go
    // Gives the set different contents; otherwise an overwritten k.xeqp would look the same as a
    // kept one.
    f.AppendEqps(1, nullptr);
    EXPECT_FALSE(f.Save(Folder() + "K.xeqp"));
    EXPECT_EQ(dir.Read("k.xeqp"), before);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text.Left(19), "Error on creating [");
}

namespace {
// The extension whose replacement is to fail. It is a global because the hook receives nothing but
// the target path.
std::string g_failingExt;
bool FailMember(const CString& target)
{
    // Returning true makes the commit of that file fail.
    return GetExtLower(target) == g_failingExt.c_str();
}
} // namespace

// A disk that fills up at any member of the set leaves every old file of the set as it was.
TEST_F(EqpFiles, AFailureAtAnyMemberOfTheSetKeepsEveryOldFile)
{
    EFile f;
    ASSERT_TRUE(f.SetSize(2));
    std::strcpy(f.entries[0].Denomination, "Tiger");
    f.entries[1].SetCustomName("Mine");
    ASSERT_TRUE(f.Save(Folder() + "K.xeqp"));
    const char* members[] = {"k.xeqp", "k.xeqa", "k.txt", "k.txt2"};
    std::vector<std::string> before;
    for (const char* m : members)
        before.push_back(dir.Read(m));

    // These three changes alter every member: the added entry the .xeqp and .xeqa, the new name
    // the .txt and the new custom name the .txt2. A member replaced by mistake therefore differs
    // from its old bytes.
    f.AppendEqps(1, nullptr);
    std::strcpy(f.entries[0].Denomination, "Panther");
    f.entries[1].SetCustomName("Yours");
    for (const char* ext : {".xeqp", ".xeqa", ".txt", ".txt2"}) {
        SCOPED_TRACE(ext);
        g_failingExt = ext;
        auto prev = plat::SetAtomicCommitFailHook(FailMember);
        ui.boxes.clear();
        EXPECT_FALSE(f.Save(Folder() + "K.xeqp"));
        // Put back straight after the save and before any ASSERT that could leave the test, or
        // later saves would fail too.
        plat::SetAtomicCommitFailHook(prev);
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(dir.Read(members[i]), before[i]) << members[i];
        ASSERT_EQ(ui.boxes.size(), 1u);
        // The message names the final file, not the temporary one that was being moved into place.
        EXPECT_EQ(ui.boxes[0].text, "Error on creating [" + Folder() + "k" + ext + "]");
    }
    // Nothing of the temporaries is left beside the set.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path().GetString()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// A damaged count is held against the bytes of the file before any record is allocated.
TEST_F(EqpFiles, ACountPastTheFilesBytesIsRefusedBeforeAllocating)
{
    // 65,535 entries would need 65,535 * 122 = 7,995,270 bytes after the header, while the file
    // has 122.
    std::string bytes("\x06\x00\xFF\xFF", 4); // version 6, 65,535 entries
    bytes += std::string(122, '\0');          // one entry's bytes
    dir.Write("D.xeqp", bytes);
    EFile f;
    EXPECT_FALSE(f.Load(Folder() + "D.xeqp", 0));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("fewer than its 65535 entries"), -1) << ui.boxes[0].text.GetString();
    EXPECT_EQ(f.count, 0);
}

// The four icon names are one 4 x 8 block of the record, read and written whole.
TEST(EqpRecordFormat, TheFourIconNamesAreOneBlock)
{
    static_assert(sizeof(SEqp::IconNames) == 32);
    SEqp in;
    // Four names of exactly 8 characters plus the literal's closing zero. No name has a zero of
    // its own, so GetIcon must stop after 8 characters or it would run into the next name.
    const char names[33] = "DEF_ICONSNOWICONDESERTICJUNGLEIC";
    std::memcpy(in.IconNames, names, 32);
    CByteWriter w;
    ASSERT_TRUE(WriteEqpRecord(&w, in));
    SEqp out;
    CByteReader r(w.Data(), "x.xeqp");
    ASSERT_TRUE(ReadEqpRecord(&r, out, 6));
    EXPECT_EQ(out.GetIcon(0), "DEF_ICON");
    EXPECT_EQ(out.GetIcon(1), "SNOWICON");
    EXPECT_EQ(out.GetIcon(2), "DESERTIC");
    EXPECT_EQ(out.GetIcon(3), "JUNGLEIC");
    // JungleIcon is the last 8 bytes of the same block; the length is given because no zero ends
    // it.
    EXPECT_EQ(std::string(out.JungleIcon, 8), "JUNGLEIC");
}

TEST_F(EqpFiles, LoadOfTheCurrentFileRecachesUnits)
{
    dir.Write("C.xeqp", XeqpBytes({MakeEqp(0, "", 1, 1)}));
    dir.Write("C.txt", "x\n");
    EFile other;
    // Set to zero again because SetUp frees the current file after installing the counter, which
    // may already have counted.
    s_recaches = 0;
    ASSERT_TRUE(other.Load(Folder() + "C.xeqp", 0));
    EXPECT_EQ(s_recaches, 0);
    // The qualified name calls the base class's Load directly, even if FileEQP has one of its own.
    // What triggers the re-caching is that the object is theFileEQP; the same load into another
    // EFile above did not count.
    ASSERT_TRUE(theFileEQP.EFile::Load(Folder() + "C.xeqp", 0));
    EXPECT_EQ(s_recaches, 1);
    EXPECT_FALSE(theFileEQP.EFile::Load(Folder() + "missing.xeqp", 0));
    EXPECT_EQ(s_recaches, 1); // nothing replaced
    theFileEQP.FreeEqps();
    EXPECT_EQ(s_recaches, 2);
}
