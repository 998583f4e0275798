// The older game's campaign file (.cam) and equipment record (.eqp).
#include "GameFileFixture.h"
#include "tests/support/Pg2Fixtures.h"

#include "data/Pg2Formats.h"

#include <gtest/gtest.h>

namespace pg2 = tktest::pg2;

namespace {

// Builds the converted form of a country set, in which country n is bit n: {3, 9} gives 0x208. The
// file numbers its bits the other way round within each byte.
uint32_t Mask(std::initializer_list<int> countries)
{
    uint32_t m = 0;
    for (int c : countries)
        m |= 1u << c;
    return m;
}

// The countries set of the file: country n is bit 7 - n % 8 of byte n / 8.
void SetMember(uint8_t* set, int n)
{
    // Country 9 is bit 6 of byte 1, the value 0x40. Country 0 would be 0x80 in byte 0.
    set[n / 8] = static_cast<uint8_t>(set[n / 8] | (0x80 >> (n % 8)));
}

// Turns the fixture's record into file bytes and reads them with the real reader, so the tests
// below set fields by name and still cover the byte layout.
SEqp Convert(const pg2::EqpRec& r)
{
    const pg2::Bytes b = pg2::EqpRecordBytes(r);
    CByteReader in(b, "EQUIP.eqp");
    SEqp e;
    EXPECT_TRUE(ReadPg2EqpRecord(in, e));
    return e;
}

} // namespace

TEST(Pg2Equipment, CountriesClassesAndMonths)
{
    // country0Bit stands apart from members because the top bit of the first byte is not treated
    // as an ordinary country.
    struct Case {
        const char* what;
        uint8_t country;
        std::vector<int> members;
        bool country0Bit;
        uint8_t expectCountry;
        uint32_t expectMask;
    };
    // A given country wins; without one the lowest member is taken. A set with a single member
    // leaves the mask at 0. If the top bit of the first byte is set and there is a country, the
    // result is 255 and the mask holds the set's bytes unconverted, low byte first: members 3 and
    // 9 give 0x90 and 0x40, so 0x4090. The top bit alone gives neither country nor mask.
    const Case cases[] = {
        {"country from the set", 0, {3, 9}, false, 3, Mask({3, 9})},
        {"given country, two members", 4, {3, 9, 30}, false, 4, Mask({3, 9, 30})},
        {"a single member", 5, {3}, false, 5, 0},
        {"single member names the country", 0, {6}, false, 6, 0},
        {"no country, empty set", 0, {}, false, 0, 0},
        {"no country, only bit 7", 0, {}, true, 0, 0},
        {"country and bit 7: all countries", 4, {3}, true, 255, 0x00000090u},
        {"bit 7 with a country from the set", 0, {3, 9}, true, 255, 0x00004090u},
    };
    for (const Case& k : cases) {
        pg2::EqpRec r;
        r.country = k.country;
        for (int n : k.members)
            SetMember(r.set, n);
        if (k.country0Bit)
            r.set[0] |= 0x80;
        const SEqp e = Convert(r);
        EXPECT_EQ(e.Country, k.expectCountry) << k.what;
        // The unary plus makes a copy of the value, so EXPECT_EQ binds its reference to that and
        // not to the field inside the record.
        EXPECT_EQ(+(e.CountryMask), k.expectMask) << k.what;
    }

    struct ClassCase {
        uint8_t file, cls, super;
    };
    // The class numbers shift on the way in: 0 and 7 stay, 8 to 13 move up by one and 14 to 17 by
    // two. File class 14 therefore becomes 16. SuperClass is 1 for file classes 12 and 13, and 2
    // for 14 and 17.
    for (const ClassCase& k :
         {ClassCase{0, 0, 0}, ClassCase{7, 7, 0}, ClassCase{8, 9, 0}, ClassCase{9, 10, 0},
          ClassCase{12, 13, 1}, ClassCase{13, 14, 1}, ClassCase{14, 16, 2}, ClassCase{17, 19, 2}}) {
        pg2::EqpRec r;
        r.cls = k.file;
        const SEqp e = Convert(r);
        EXPECT_EQ(e.Class, k.cls) << int(k.file);
        EXPECT_EQ(e.SuperClass, k.super) << int(k.file);
    }

    pg2::EqpRec r;
    // Months past December are held at 12.
    r.availMonth = 15;
    r.expiryMonth = 13;
    SEqp e = Convert(r);
    EXPECT_EQ(e.MonthAvail, 12);
    EXPECT_EQ(e.MonthExpired, 12);
    // From here on the expected numbers come from the values pg2::EqpRec starts with, since this
    // test sets only the months.
    EXPECT_EQ(e.YearAvail, 39);
    EXPECT_EQ(+(e.atkMel), 2001);
    EXPECT_EQ(+(e.movMel), 1002);
    EXPECT_EQ(+(e.dieMel), 3003);
    EXPECT_EQ(+(e.Cost), 30);
    EXPECT_EQ(+(e.GtpW), 4);
    EXPECT_EQ(e.AtpW, 5);
    EXPECT_EQ(e.NtpW, 5);
    EXPECT_EQ(+(e.Fronts), 0x0Fu);
    EXPECT_EQ(+(e.Factions), 0xF0u);
    // The record has one icon name, which is given to the entry's icon slots.
    EXPECT_EQ(e.GetIcon(0), "PZIV");
    EXPECT_EQ(e.GetIcon(3), "PZIV");
    r.icon = "ABCDEFGH";
    // An icon name keeps six letters at most.
    EXPECT_EQ(Convert(r).GetIcon(2), "ABCDEF");
}

TEST(Pg2Equipment, TransportsAndSpecialAttributes)
{
    // cls is the number in the file, before the shift to the new classes. Bits in neither set nor
    // clear are not checked.
    struct Case {
        const char* what;
        uint8_t cls, transport, moveMethod, bomb;
        uint32_t special;
        uint16_t transportFlags;
        std::vector<int> set, clear;
    };
    // Transport kinds build on each other: 1 gives naval, 2 adds air, 3 adds airborne. Rail does
    // not depend on the kind but on the class: file classes 10, 11 and 12 go without it. Several
    // specials depend on the class too: bit 24 gives class 9 all four engineering abilities but
    // class 10 only the two for mines, and class 1 clears mines without any bit. Movement method 8
    // means no station for class 1 but not for class 7, which needs method 11.
    const Case cases[] = {
        {"kind 3 ground", 0, 3, 0, 0, 0, kTrNaval | kTrAir | kTrAirborne | kTrRail, {}, {}},
        {"kind 1 air class", 12, 1, 0, 0, 0, kTrNaval, {}, {}},
        {"kind 2 ground", 3, 2, 0, 0, 0, kTrNaval | kTrAir | kTrRail, {}, {}},
        {"bits 0 and 1 dropped", 3, 0, 0, 0, 0x00000403u, kTrRail, {kSpRecon}, {kSpDropMines, kSpCanBlow}},
        {"bit 24, class 9",
         9,
         0,
         0,
         0,
         1u << 24,
         kTrRail,
         {kSpDropMines, kSpCanBlow, kSpClearMines, kSpCanBuild},
         {}},
        {"bit 24, class 10", 10, 0, 0, 0, 1u << 24, 0, {kSpDropMines, kSpClearMines}, {kSpCanBlow}},
        {"class 1 clears mines", 1, 0, 0, 0, 0, kTrRail, {kSpClearMines}, {kSpCanBlow}},
        {"class 1 with bit 2", 1, 0, 0, 0, 1u << 2, kTrRail, {kSpClearMines, kSpCanBlow, kSpEngineer}, {}},
        {"no station, class 1", 1, 0, 8, 0, 0, kTrRail, {kSpNoStation}, {}},
        {"class 7, method 8", 7, 0, 8, 0, 0, kTrRail, {}, {kSpNoStation}},
        {"class 7, method 11", 7, 0, 11, 0, 0, kTrRail, {kSpNoStation}, {}},
        {"bombardment",
         2,
         0,
         0,
         3,
         (1u << 18) | 0x80000000u,
         kTrRail,
         {kSpLastingSup, kSpEvade},
         {kSpCantNavalAtk, kSpNoLeader}},
        {"bombardment, class 12", 11, 0, 0, 3, 0, 0, {}, {kSpLastingSup}},
    };
    for (const Case& k : cases) {
        pg2::EqpRec r;
        r.cls = k.cls;
        r.transport = k.transport;
        r.moveMethod = k.moveMethod;
        r.bomb = k.bomb;
        r.special = k.special;
        const SEqp e = Convert(r);
        // The flags are compared as a whole, so one flag too many fails as surely as a missing
        // one.
        EXPECT_EQ(+(e.TransportFlags), k.transportFlags) << k.what;
        for (int bit : k.set)
            EXPECT_TRUE(e.HasSpecial(bit)) << k.what << " bit " << bit;
        for (int bit : k.clear)
            EXPECT_FALSE(e.HasSpecial(bit)) << k.what << " bit " << bit;
    }
}

TEST(Pg2Equipment, ShortRecordIsRefusedAndLeavesTheEntry)
{
    const pg2::Bytes b = pg2::EqpRecordBytes(pg2::EqpRec{});
    // Each length from 0 to one byte short of a record is tried, so a missing length check on any
    // field would show.
    for (size_t n = 0; n < b.size(); ++n) {
        CByteReader in(b.data(), n, "EQUIP.eqp");
        SEqp e;
        // The 99 is a marker: the reader may fill the entry only once the whole record has been
        // read.
        e.ECode = 99;
        ASSERT_FALSE(ReadPg2EqpRecord(in, e));
        ASSERT_EQ(+(e.ECode), 99);
        ASSERT_NE(in.Error().Find("EQUIP.eqp"), -1);
    }
}

// Gives these tests their own suite name on top of the temporary game tree.
class Pg2EquipmentFile : public GameFileTest {};

TEST_F(Pg2EquipmentFile, AnEqpFileLoadsThroughTheEquipmentLoader)
{
    // The equipment loader reads .eqp records through this hook, which is taken out again at the
    // end of the test.
    InstallPg2EqpRecordReader(&ReadPg2EqpRecord);
    pg2::Bytes file;
    // The file is a 16-bit count followed by that many records. The names are not in it: they come
    // from the .txt of the same name, one line for each entry.
    pg2::Append16(file, 2);
    for (uint16_t code : {0, 1}) {
        pg2::EqpRec r;
        r.code = code;
        r.cls = code == 0 ? 0 : 14;
        pg2::Append(file, pg2::EqpRecordBytes(r));
    }
    dir.Write("OLD.eqp", pg2::AsString(file));
    dir.Write("OLD.txt", "Nothing\nBattleship\n");
    ASSERT_TRUE(theFileEQP.Load(dir / "OLD.eqp"));
    EXPECT_EQ(theFileEQP.count, 2);
    EXPECT_EQ(theFileEQP.entries[1].Class, 16);
    EXPECT_STREQ(theFileEQP.entries[1].Denomination, "Battleship");

    // A file cut inside its second record is refused and names the file.
    file.resize(file.size() - 1);
    dir.Write("CUT.eqp", pg2::AsString(file));
    // Without this, boxes[0] could be a message from the load before.
    ui.boxes.clear();
    // The count still says 2 while the last record lacks one byte. Entries are counted from 0, so
    // the message names entry 1.
    EXPECT_FALSE(theFileEQP.Load(dir / "CUT.eqp"));
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(std::string(ui.boxes[0].text.GetString()).find("the file ends inside entry 1 of 2"),
              std::string::npos)
        << ui.boxes[0].text.GetString();
    InstallPg2EqpRecordReader(nullptr);
}

class Pg2Campaign : public GameFileTest {
protected:
    // Reads a campaign from memory. The path is still needed, because the intro file is looked for
    // beside it. FALSE here does not mean damaged bytes: the reader must stay ok, and the result
    // only tells whether the intro file was found.
    BOOL Read(const pg2::Bytes& bytes, SCamfile& cam, CString* title = nullptr)
    {
        CByteReader in(bytes, dir / "SCENARIO/camp.cam");
        const BOOL ok = ReadPg2Campaign(in, cam, dir / "SCENARIO/camp.cam", title);
        EXPECT_TRUE(in.ok());
        return ok;
    }
};

TEST_F(Pg2Campaign, FiftyEntriesAndTheTitleFromTheIntroFile)
{
    dir.Write("SCENARIO/camintro.txt", "Road to Moscow\nsecond line\n");
    auto cam = std::make_unique<SCamfile>();
    // The fill pattern shows any field the reader leaves untouched, such as the face and the
    // entries past the fiftieth, which must come out as 0.
    std::memset(static_cast<void*>(cam.get()), 0xEE, sizeof *cam);
    CString title;
    EXPECT_TRUE(Read(pg2::CamBytes(12), *cam, &title));
    EXPECT_EQ(+(cam->version), 0);
    EXPECT_EQ(+(cam->scenarioCount), 12);
    EXPECT_EQ(+(cam->startPrestige), 800);
    EXPECT_STREQ(cam->victoryMovie, "win");
    EXPECT_STREQ(cam->defeatMovie, "lose");
    // All 50 entries are read although the campaign counts only 12 scenarios.
    for (int i = 0; i < 50; ++i) {
        const SCamScenario& e = cam->scenario[i];
        ASSERT_EQ(+(e.prestigeCap), 100 + i);
        ASSERT_EQ(+(e.capDisabled), 1);
        ASSERT_EQ(e.hqCoreFace, 0);
        ASSERT_EQ(std::string(e.name), "scen" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        ASSERT_EQ(+(e.outcome[0].prestige), -20);
        ASSERT_EQ(+(e.branch[0].next), i + 1);
        ASSERT_EQ(+(e.options), 0x0101u);
        ASSERT_EQ(e.carried567[68], 0x77);
    }
    const SCamScenario zero{};
    for (int i = 50; i < kCamEntries; ++i)
        ASSERT_EQ(std::memcmp(&cam->scenario[i], &zero, sizeof zero), 0) << i;
    EXPECT_STREQ(cam->introName, "camintro.txt");
    EXPECT_STREQ(cam->titleCopy, "Road to Moscow");
    // The title handed back is the same text as the copy in the campaign: the first line of the
    // intro file.
    EXPECT_EQ(title, "Road to Moscow");
    EXPECT_EQ(cam->country, 8);
    EXPECT_EQ(cam->aiVersion, 2);

    // A first line without a line end keeps all its letters; a long one is cut to 77.
    dir.Write("SCENARIO/camintro.txt", "Kursk");
    EXPECT_TRUE(Read(pg2::CamBytes(3), *cam));
    EXPECT_STREQ(cam->titleCopy, "Kursk");
    dir.Write("SCENARIO/camintro.txt", std::string(100, 'k') + "\n");
    EXPECT_TRUE(Read(pg2::CamBytes(3), *cam));
    EXPECT_EQ(std::string(cam->titleCopy), std::string(77, 'k'));
    // An empty intro file leaves the title copy of the .cam.
    dir.Write("SCENARIO/camintro.txt", "");
    EXPECT_TRUE(Read(pg2::CamBytes(3), *cam));
    EXPECT_STREQ(cam->titleCopy, "Title in file");

    // No intro file: FALSE, the title copy as read; a count above 50 names only 50 entries.
    pg2::Bytes b = pg2::CamBytes(60);
    // The .cam keeps the name of its intro file at this offset.
    pg2::PutStr(b, 31844, "none.txt");
    EXPECT_FALSE(Read(b, *cam));
    EXPECT_STREQ(cam->titleCopy, "Title in file");
    EXPECT_EQ(+(cam->scenarioCount), 50);
    // An intro name with a folder in it is looked for beside the campaign only.
    dir.Write("elsewhere.txt", "Outside\n");
    pg2::PutStr(b, 31844, "../elsewhere.txt");
    // The file one folder up does exist, so following the name as written would find it and return
    // TRUE.
    EXPECT_FALSE(Read(b, *cam));
}

TEST_F(Pg2Campaign, CutAtEveryOffsetFailsWithFileAndOffset)
{
    const pg2::Bytes whole = pg2::CamBytes(5);
    const CString name = dir / "SCENARIO/cut.cam";
    auto cam = std::make_unique<SCamfile>();
    // Unlike a missing intro file, a cut file also leaves the reader in its error state, with the
    // file's name in the message. No cut may leave a scenario count behind, even when the count
    // itself could still be read.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        CByteReader in(whole.data(), cut, name);
        ASSERT_FALSE(ReadPg2Campaign(in, *cam, name));
        ASSERT_FALSE(in.ok());
        ASSERT_NE(in.Error().Find(name), -1);
        ASSERT_EQ(+(cam->scenarioCount), 0);
    }
}

TEST(Pg2CampaignEntry, EntryWrittenAndReadBackIsTheSame)
{
    SCamScenario e{};
    uint8_t* raw = reinterpret_cast<uint8_t*>(&e);
    // Steps of 7 wrap at 256 without repeating a value within 256 bytes, so swapped or shifted
    // fields change the bytes that are compared.
    for (size_t i = 0; i < sizeof e; ++i)
        raw[i] = static_cast<uint8_t>(i * 7 + 1);
    CByteWriter out;
    WriteCamScenario(out, e);
    ASSERT_EQ(out.Size(), 636u);
    // The entry's file layout is its memory layout.
    EXPECT_EQ(std::memcmp(out.Data().data(), &e, 636), 0);
    // Starts from zeros, so a field that is written but not read back would differ from the
    // pattern.
    SCamScenario back{};
    CByteReader in(out.Data());
    ASSERT_TRUE(ReadCamScenario(in, back));
    EXPECT_EQ(std::memcmp(&back, &e, sizeof e), 0);
}
