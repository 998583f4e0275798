// The unit's lookups in the current equipment file.
#include "data/CScenFile.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/SEqp.h"
#include "tests/data/ScenarioFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The current equipment file with five entries: 1 infantry, 2 a truck, 3 an air transport,
// 4 a naval transport (with hangars), 5 a fighter.
struct CurrentFile {
    CurrentFile()
    {
        // Size 6 gives codes 0 to 5, where 0 means no equipment. A fatal ASSERT cannot stand in a
        // constructor, so this is an EXPECT.
        EXPECT_TRUE(theFileEQP.SetSize(6));
        auto set = [](int code, int cls, int air, const char* name) {
            SEqp& e = theFileEQP.entries[code];
            e.ECode = static_cast<uint16_t>(code);
            e.Class = static_cast<uint8_t>(cls);
            e.Air = static_cast<uint8_t>(air);
            e.BaseStrength = 8;
            std::strcpy(e.Denomination, name);
        };
        set(1, 1, 0, "Grenadiers");
        theFileEQP.entries[1].MovMethod = 3;
        theFileEQP.entries[1].MovRange = 3;
        theFileEQP.entries[1].Fuel = 0;
        theFileEQP.entries[1].Ammo = 9;
        set(2, 7, 0, "Opel");
        set(3, 14, 1, "Ju52");
        set(4, 20, 0, "Barge");
        theFileEQP.entries[4].HangarCap = 2;
        set(5, 12, 1, "Bf109");
    }
    ~CurrentFile()
    {
        // Both modes are program-wide and the base-strength test turns them on. Resetting them
        // here also works when an ASSERT leaves that test early.
        theFileEQP.FreeEqps();
        BaseValuesMode = FALSE;
        SModeActive = FALSE;
    }
};

} // namespace

TEST(CUnitEqp, CodesAtOrPastTheCountReadAsNone)
{
    CurrentFile f;
    CUnit u;
    u.eqpCode = 6; // the entry count
    u.transportCode = 2;
    u.carrierCode = 7;
    u.appearanceCode = 6;
    // Codes 6 and 7 lie past the last entry and read as 0, while 2 passes. The name lookup then
    // gives Err, and the class lookup gives the text of class 0.
    EXPECT_EQ(u.GetEqpCode(), 0);
    EXPECT_EQ(u.GetTransportCode(), 2);
    EXPECT_EQ(u.GetEmbarkCode(), 0);
    EXPECT_EQ(u.GetCode(7), 0);
    CString s;
    u.GetEqpName(s, kEqpKindEquipment);
    EXPECT_EQ(s, "Err");
    u.GetEqpName(s, kEqpKindTransport);
    EXPECT_EQ(s, "Opel");
    u.GetClassAbbrev(s, kEqpKindEquipment);
    EXPECT_EQ(s, EqpClassAbbrev[0]);
}

TEST(CUnitEqp, KindTests)
{
    CurrentFile f;
    CUnit u;
    u.eqpCode = 1;
    u.carrierCode = 3;
    // The kind picks which of the unit's codes is looked up: the same unit is ground by its
    // equipment, 1, and air by its carrier, 3.
    EXPECT_TRUE(u.IsGround(kEqpKindEquipment));
    EXPECT_TRUE(u.IsAir(kEqpKindCarrier));
    EXPECT_TRUE(u.IsAirEmbarked());
    EXPECT_FALSE(u.IsSeaEmbarked());
    EXPECT_TRUE(u.CanHaveTransport());
    u.carrierCode = 4;
    EXPECT_TRUE(u.IsSeaEmbarked());
    EXPECT_TRUE(u.IsNaval(kEqpKindCarrier));
    u.SetMoveFuelAmmoFromEqp();
    EXPECT_EQ(u.movesLeft, 3);
    EXPECT_EQ(u.ammo, 9);
}

TEST(CUnitEqp, AppearanceFollowsTheCarrier)
{
    CurrentFile f;
    CUnit u;
    u.eqpCode = 1;
    u.appearanceCode = 1;
    u.carrierCode = 4;
    // The result tells whether the code changed: the first call switches to the carrier's 4, the
    // second has nothing left to do.
    EXPECT_EQ(u.UpdateAppearance(), 1);
    EXPECT_EQ(u.appearanceCode, 4);
    EXPECT_EQ(u.UpdateAppearance(), 0);
    u.carrierCode = 0;
    EXPECT_EQ(u.UpdateAppearance(), 1); // 4 is none of the unit's own codes
    EXPECT_EQ(u.appearanceCode, 1);
    u.transportCode = 2;
    u.appearanceCode = 2;
    // The transport's code is one of the unit's own, so it may stay. A unit without equipment is
    // left alone, even with a code that is not its own.
    EXPECT_EQ(u.UpdateAppearance(), 0);
    u.eqpCode = 0;
    u.appearanceCode = 3;
    EXPECT_EQ(u.UpdateAppearance(), 0);
    EXPECT_EQ(u.appearanceCode, 3);
}

TEST(CUnitEqp, UnitCodeByKind)
{
    CurrentFile f;
    CScenFile g;
    g.UseOwnUnits();
    g.unitCount = 1;
    CUnit& u = g.units[1];
    u.eqpCode = 1;
    u.appearanceCode = 2;
    EXPECT_EQ(g.GetUnitCode(1, kEqpKindCarrier), 2); // no carrier: the appearance
    u.carrierCode = 9;                               // past the file: the equipment
    EXPECT_EQ(g.GetUnitCode(1, kEqpKindCarrier), 1);
    EXPECT_EQ(g.GetUnitCode(1, 4), 7);
}

TEST(CUnitEqp, ReplacingTheEntriesRecachesEveryGame)
{
    CurrentFile f;
    CScenFile g;
    g.UseOwnUnits();
    g.unitCount = 1;
    g.units[1].eqpCode = 2;
    theGame.ClearUnits(-1);
    theGame.unitCount = 1;
    theGame.units[1].eqpCode = 3;
    // Caching stores pointers into the entries array. SetSize replaces that array, so units of the
    // scratch game and of the current game must both be pointed at the new one; size 4 still holds
    // codes 2 and 3.
    g.units[1].CacheEqp();
    theGame.units[1].CacheEqp();
    ASSERT_TRUE(theFileEQP.SetSize(4)); // a new array
    EXPECT_EQ(g.units[1].CachedEqp(kEqpKindEquipment), &theFileEQP.entries[2]);
    EXPECT_EQ(theGame.units[1].CachedEqp(kEqpKindEquipment), &theFileEQP.entries[3]);
    EXPECT_EQ(theGame.units[1].CachedEqp(kEqpKindAppearance), &theFileEQP.entries[3]);
    theGame.ClearUnits(-1);
}

TEST(CUnitEqp, BaseStrengthsOnReadingAndWriting)
{
    CurrentFile f;
    CScenFile a;
    a.UseOwnUnits();
    a.kind = 2;
    a.unitCount = 2;
    a.units[1].eqpCode = 1;
    // Unit 1 has no strengths and unit 2 has its own, so reading the same bytes under different
    // modes shows which values get replaced.
    a.units[1].baseStrength = 0;
    a.units[1].strength = 0;
    a.units[2].eqpCode = 1;
    a.units[2].baseStrength = 12;
    a.units[2].strength = 11;
    for (int i = 1; i <= 2; ++i)
        a.units[i].flagsB |= kUnitB_Valid;
    CByteWriter w;
    a.WriteXscnBody(w);

    BaseValuesMode = TRUE;
    CScenFile b;
    CByteReader in(w.Data(), "s.xscn");
    ASSERT_TRUE(b.ReadXscnSections(in, "s.xscn", FALSE));
    // This mode fills a zero strength from the entry's BaseStrength, 8, and keeps the stored 12.
    EXPECT_EQ(b.units[1].baseStrength, 8);
    EXPECT_EQ(b.units[1].strength, 8);
    EXPECT_EQ(b.units[2].baseStrength, 12);

    // With this switch on as well, the stored 12 and 11 both give way to 8. The first reader has
    // already run through the bytes, hence a second one.
    SModeActive = TRUE;
    CScenFile c;
    CByteReader in2(w.Data(), "s.xscn");
    ASSERT_TRUE(c.ReadXscnSections(in2, "s.xscn", FALSE));
    EXPECT_EQ(c.units[2].baseStrength, 8);
    EXPECT_EQ(c.units[2].strength, 8);
}
