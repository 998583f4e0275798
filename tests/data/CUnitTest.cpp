/*
 * Checks how a CUnit passes between its fields, its fixed-size memory image and the stored record,
 * whose length depends on the file version. FilledUnit fills a unit through SetImage, and Write
 * turns a copy into record bytes that ReadRecord can take back. Other tests cover the label texts
 * and the name index, which is checked against the current game's name table, so that test sets up
 * and clears theGame.
 */
#include "data/CUnit.h"

#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A unit whose every stored field holds a distinct value.
CUnit FilledUnit()
{
    CUnit u;
    uint8_t image[kUnitImageSize];
    // As 7 is odd, values repeat only after 256 bytes: bytes 0, 1 and 2 hold 3, 10 and 17. A field
    // taken from the wrong offset therefore shows up.
    for (int i = 0; i < kUnitImageSize; ++i)
        image[i] = static_cast<uint8_t>(i * 7 + 3);
    u.SetImage(image);
    // WriteRecord puts a unit with a reinforcement turn back in the HQ; a zero turn keeps the
    // filled deploy value.
    u.reinfTurn = 0;
    return u;
}

// Takes the unit by value, because writing can change its deploy state.
std::vector<uint8_t> Write(CUnit u, unsigned version)
{
    CByteWriter w;
    u.WriteRecord(w, version);
    return w.Data();
}

} // namespace

TEST(CUnit, NewRecordState)
{
    CUnit u;
    EXPECT_EQ(u.deploy, kDeployHQ);
    EXPECT_EQ(u.flagsA, 0x4008);
    EXPECT_TRUE(u.IsInHQ());
    EXPECT_TRUE(u.IsCore());
    EXPECT_EQ(u.CheckName(FALSE), 0);
    uint8_t image[kUnitImageSize];
    u.GetImage(image);
    // Byte 44 is the deploy state, and 56 and 57 hold flagsA, 0x4008, low byte first.
    for (int i = 0; i < kUnitImageSize; ++i)
        if (i != 44 && i != 56 && i != 57) {
            EXPECT_EQ(image[i], 0) << "byte " << i;
        }
}

TEST(CUnit, RecordSizeByVersion)
{
    // The record grows by 16 bytes in version 2, then by 1, 2, 1 and 6, which takes 94 to 120 at
    // version 6.
    const struct {
        unsigned version;
        size_t size;
    } cases[] = {{0, 94}, {1, 94}, {2, 110}, {3, 111}, {4, 113}, {5, 114}, {6, 120}, {7, 120}, {8, 120}};
    for (const auto& c : cases) {
        EXPECT_EQ(Write(FilledUnit(), c.version).size(), c.size) << "version " << c.version;
        EXPECT_EQ(static_cast<size_t>(UnitRecordSize(c.version)), c.size);
    }
}

TEST(CUnit, Version7RecordRoundTripsEveryStoredField)
{
    CUnit a = FilledUnit();
    const auto bytes = Write(a, 7);
    CUnit b;
    CByteReader in(bytes, "unit");
    ASSERT_TRUE(b.ReadRecord(in, 7));
    EXPECT_TRUE(in.AtEnd());
    uint8_t ia[kUnitImageSize], ib[kUnitImageSize];
    a.GetImage(ia);
    b.GetImage(ib);
    for (int i = 0; i < kUnitImageSize; ++i) {
        if ((i >= 2 && i < 18) || i >= 136)
            continue; // run-time bytes are not stored
        EXPECT_EQ(ia[i], ib[i]) << "byte " << i;
    }
    EXPECT_EQ(Write(b, 7), bytes);
}

TEST(CUnit, WritingPutsAReinforcementBackInTheHQ)
{
    CUnit u;
    u.reinfTurn = 5;
    u.deploy = kDeployDeployed;
    CByteWriter w;
    u.WriteRecord(w, 7);
    const auto& bytes = w.Data();
    // The sum is offset 28, eight bytes into the run that starts at record byte 20. The unit
    // itself is changed too, not just its record.
    EXPECT_EQ(bytes[2 + 8 + 4 + 4 + 2 + 8], kDeployHQ); // deploy state is byte 8 of the run at 36
    EXPECT_EQ(u.deploy, kDeployHQ);
    EXPECT_EQ(u.GetDeployState(), 1);
}

TEST(CUnit, OlderVersionsFillOnlyTheirItems)
{
    const CUnit src = FilledUnit();
    for (unsigned v : {0u, 1u, 5u, 8u}) {
        CUnit before;
        // Markers in fields that came with later versions: a record lacking such an item must
        // leave the value set here. Version 5 replaces the hangar count, but byte130 stays 17.
        before.hangar[0] = 11;
        before.word124 = 12;
        before.carrierLink = 13;
        before.turnPrestige = 14;
        before.word104 = 15;
        before.hangarCount = 16;
        before.byte130 = 17;
        before.medals[4] = 18;
        const auto bytes = Write(src, v);
        CUnit u = before;
        CByteReader in(bytes, "unit");
        ASSERT_TRUE(u.ReadRecord(in, v)) << v;
        EXPECT_TRUE(in.AtEnd()) << v;
        EXPECT_EQ(u.eqpCode, src.eqpCode);
        EXPECT_EQ(u.carried108[3], src.carried108[3]);
        if (v <= 1) {
            EXPECT_EQ(u.hangar[0], 11);
            EXPECT_EQ(u.carrierLink, 13);
            EXPECT_EQ(u.turnPrestige, 14);
            EXPECT_EQ(u.word104, 15);
            EXPECT_EQ(u.hangarCount, 16);
            EXPECT_EQ(u.medals[4], 18);
        }
        if (v == 5) {
            EXPECT_EQ(u.hangarCount, src.hangarCount);
            EXPECT_EQ(u.byte130, 17);
        }
        if (v == 8) {
            EXPECT_EQ(u.medals[4], src.medals[4]);
        }
        // Records older than version 7 lose the new-record mark.
        EXPECT_EQ((u.flagsA & kUnitA_New) != 0, v >= 7 && (src.flagsA & kUnitA_New) != 0) << v;
    }
}

TEST(CUnit, ARecordCutShortChangesNothing)
{
    auto bytes = Write(FilledUnit(), 7);
    // A full record has 120 bytes. The equipment code lies within the 100 left here, yet it stays
    // 0: a record is taken whole or not at all.
    bytes.resize(100);
    CUnit u;
    CByteReader in(bytes, "short.xscn");
    EXPECT_FALSE(u.ReadRecord(in, 7));
    EXPECT_EQ(u.eqpCode, 0);
    EXPECT_NE(in.Error().Find("short.xscn"), -1);
}

TEST(CUnit, ImageKeepsRunTimeBytesOfTheReceiver)
{
    CUnit a = FilledUnit();
    CUnit b;
    b.mapMark = 77;
    uint8_t image[kUnitImageSize];
    a.GetImage(image);
    b.SetImage(image);
    EXPECT_EQ(b.mapMark, 77u);
    EXPECT_EQ(b.eqpCode, a.eqpCode);
    EXPECT_EQ(b.medals[0], a.medals[0]);
}

TEST(CUnit, NameIndexRules)
{
    theGame.ClearUnits(-1);
    theGame.unitCount = 1;
    CUnit& u = theGame.units[1];
    theGame.AddUnitName("A", &u);
    theGame.AddUnitName("B", &u); // table: No name, A, B -> count 3
    ASSERT_EQ(theGame.nameCount, 3);

    // With 3 names, 3 is accepted and 4 is refused. A refusal clears the named mark and puts the
    // equipment code in nameIndex.
    u.SetNameIndex(3); // equal to the count: taken
    EXPECT_EQ(u.nameIndex, 3);
    EXPECT_TRUE(u.flagsA & kUnitA_Named);
    u.SetNameIndex(4);
    EXPECT_FALSE(u.HasCustomName());
    EXPECT_EQ(u.nameIndex, u.eqpCode);

    u.flagsA |= kUnitA_Named2;
    u.nameIndex = 2;
    EXPECT_EQ(u.CheckName(FALSE), 0);
    CString name;
    u.GetName(name, FALSE);
    EXPECT_EQ(name, "B");
    // Index 9 is past the table: GetName only gives the marker text, while CheckName(TRUE) also
    // takes the custom name away.
    u.nameIndex = 9;
    u.GetName(name, FALSE);
    EXPECT_EQ(name, "NameError");
    EXPECT_EQ(u.CheckName(TRUE), 1);
    EXPECT_FALSE(u.HasCustomName());

    u.eqpCode = 5;
    // An unnamed unit must hold its equipment code in nameIndex, so 6 against 5 is reported with
    // 1.
    u.nameIndex = 6;
    EXPECT_EQ(u.CheckName(FALSE), 1);
    theGame.ClearUnits(-1);
}

TEST(CUnit, Labels)
{
    CUnit u;
    // Players count from 0 in the field but from 1 in the label, and numbers are padded to three
    // digits.
    u.player = 1;
    u.playerNumber = 7;
    u.unitNumber = 42;
    CString s;
    u.GetShortLabel(s, FALSE);
    EXPECT_EQ(s, "P2:007");
    u.GetShortLabel(s, TRUE);
    EXPECT_EQ(s, "P2:007-042");
}

TEST(CUnit, PurchaseLabel)
{
    ASSERT_NE(CurrentTexts, nullptr);
    CUnit u;
    u.player = 0;
    u.playerNumber = 3;
    u.side = 1;
    u.country = 8;
    u.leader = 2;
    u.eqpCode = 12;
    CString s;
    u.GetPurchaseLabel(s);
    const CString want =
        "P1:003 " + CurrentTexts->GetSideName(1, 6) + " +L   E:12  " + CurrentTexts->GetCountryName(8);
    EXPECT_EQ(s, want);
    u.leader = 0;
    u.GetPurchaseLabel(s);
    EXPECT_EQ(s, "P1:003 " + CurrentTexts->GetSideName(1, 6) + "  E:12  " + CurrentTexts->GetCountryName(8));
}

// A record of hand-laid bytes (byte i holds i) decodes field by field in the file's order.
TEST(CUnit, HandLaidRecordsDecodeInFileOrder)
{
    for (unsigned v : {4u, 7u}) {
        std::vector<uint8_t> bytes(static_cast<size_t>(UnitRecordSize(v)));
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i);
        CUnit u;
        CByteReader in(bytes, "fixture");
        ASSERT_TRUE(u.ReadRecord(in, v));
        EXPECT_TRUE(in.AtEnd());
        // A value spells out its own offset, low byte first: x reads 0x0F0E because it lies at
        // bytes 14 and 15.
        EXPECT_EQ(u.unitNumber, 0x0100);
        EXPECT_EQ(u.appearanceCode, 0x0302);
        EXPECT_EQ(u.eqpCode, 0x0504);
        EXPECT_EQ(u.carrierCode, 0x0908);
        EXPECT_EQ(u.country, 12);
        EXPECT_EQ(u.x, 0x0F0E);
        EXPECT_EQ(u.experience, 0x1312);
        EXPECT_EQ(u.deploy, 28);
        EXPECT_EQ(u.attach2, 39);
        // Reading a version below 7 clears bit 0x0008, the new-record mark.
        EXPECT_EQ(u.flagsA, v < 7 ? 0x2920 : 0x2928);
        EXPECT_EQ(u.nameIndex, 0x2F2E);
        EXPECT_EQ(u.aiStance, 55);
        EXPECT_EQ(u.aiObjective, 0x3B3A3938);
        EXPECT_EQ(u.kills[11], 0x5756);
        EXPECT_EQ(u.healer, 89);
        EXPECT_EQ(u.hangar[5], 0x6968);
        EXPECT_EQ(u.carrierLink, 0x6D6C);
        EXPECT_EQ(u.turnPrestige, 110);
        EXPECT_EQ(u.word104, 0x706F);
        // The version 4 record ends after byte 112, so the hangar count at 113 and the medals keep
        // the new unit's 0.
        EXPECT_EQ(u.hangarCount, v >= 5 ? 113 : 0);
        EXPECT_EQ(u.medals[4], v >= 6 ? 119 : 0);
    }
}
