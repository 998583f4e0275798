// The units view's tools over many units: codes by a conversion table, supply resets, full
// strength, the transport-weight log and the per-player totals.
#include "units/UnitBatchTools.h"
#include "data/CGame.h"
#include "data/GameTexts.h"
#include "tests/units/UnitsFixture.h"

namespace {

using UnitBatchToolsTest = UnitsTest;

// Which lines survive is what matters here: the heading, a line with no comma, a line with an
// empty first code and those with a zero on either side are dropped, and blanks around a code are
// ignored. Of two lines for the same code the first wins, so 1203 becomes 1355 and not 1400.
TEST_F(UnitBatchToolsTest, ConversionTableLinesAndTheirEdges)
{
    // The last line has no line end and still converts whole.
    dir.Write("t.tbl", "Converting units\n1203,1355\n0,5\n7,0\n8\n,9\n1203,1400\n  12 , 13\n44,1234");
    std::map<int, int> table;
    ASSERT_TRUE(ReadConversionTable(dir / "t.tbl", table));
    EXPECT_EQ(table, (std::map<int, int>{{1203, 1355}, {12, 13}, {44, 1234}}));
    EXPECT_FALSE(ReadConversionTable(dir / "none.tbl", table));
}

// A unit's codes each go through the table, and the fields that mirror them must move too: the
// appearance and name of unit 1 follow its new equipment code, while the appearance of unit 2
// follows its carrier.
TEST_F(UnitBatchToolsTest, ChangeByTableMovesCodesAndTheirFollowers)
{
    CUnit& a = AddUnit(1, kInfantry);
    a.transportCode = kRailGun;
    CUnit& b = AddUnit(2, kFighter);
    b.carrierCode = kCarrier;
    b.appearanceCode = kCarrier;
    AddUnit(3, kAirBase);
    const int changed = ChangeEquipmentByTable(
        theGame, {{kInfantry, kRailInfantry}, {kRailGun, kAirBase}, {kCarrier, kHugeCarrier}});
    // Units are counted, not codes: unit 1 has two codes replaced and still adds one. Unit 3 holds
    // a code that appears in the table only as a target, so it stays as it is.
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(Unit(1).eqpCode, kRailInfantry);
    EXPECT_EQ(Unit(1).appearanceCode, kRailInfantry);
    EXPECT_EQ(Unit(1).nameIndex, kRailInfantry);
    EXPECT_EQ(Unit(1).transportCode, kAirBase);
    EXPECT_EQ(Unit(2).carrierCode, kHugeCarrier);
    EXPECT_EQ(Unit(2).appearanceCode, kHugeCarrier);
    EXPECT_EQ(Unit(3).eqpCode, kAirBase);
}

// Fuel comes from the unit's own item, or from its transport when that item has none: unit 2 is
// infantry with 0 and gets the 30 of its transport. Unit 3 has neither source, so it keeps its 7
// and is left out of the count.
TEST_F(UnitBatchToolsTest, SupplyResetsCoverEveryUnit)
{
    theFileEQP.entries[kInfantry].Fuel = 0;
    theFileEQP.entries[kRailGun].Fuel = 30;
    theFileEQP.entries[kFighter].Fuel = 50;
    theFileEQP.entries[kFighter].Ammo = 200;
    AddUnit(1, kFighter);
    AddUnit(2, kInfantry).transportCode = kRailGun;
    AddUnit(3, kInfantry).fuel = 7;
    EXPECT_EQ(ResetUnitsFuel(theGame), 2);
    EXPECT_EQ(Unit(1).fuel, 50);
    EXPECT_EQ(Unit(2).fuel, 30);
    EXPECT_EQ(Unit(3).fuel, 7);
    ResetUnitsAmmo(theGame);
    // Twice 200 does not fit the byte: it stops at 255, as a refit gives, never wraps to 144.
    EXPECT_EQ(Unit(1).ammo, 255);
    // Emptied first, so that the 255 below can only come from the refill and not from the reset
    // before it.
    Unit(1).ammo = 0;
    theGame.RefillUnit(1);
    EXPECT_EQ(Unit(1).ammo, 255);
    EXPECT_EQ(Unit(0).fuel, 0); // record 0 is never a unit
}

// Bars rise to one per 100 experience, at most 5, and strength rises to base plus bars: 250 gives
// 2 bars and 10 + 2 = 12. Strength already above that is kept, as with 16 against 13 in the fourth
// case. The fifth case counts as changed through its bars alone.
TEST_F(UnitBatchToolsTest, FullStrength)
{
    struct Case {
        int exp, bars, base, strength, wantBars, wantStrength;
        bool changed;
    } cases[] = {
        {250, 1, 10, 8, 2, 12, true},   {700, 0, 10, 10, 5, 15, true}, {0, 0, 10, 10, 0, 10, false},
        {300, 3, 10, 16, 3, 16, false}, {500, 2, 10, 16, 5, 16, true}, {100, 1, 12, 14, 1, 14, false},
    };
    for (const Case& c : cases) {
        CUnit u;
        u.Clear();
        u.experience = uint16_t(c.exp);
        u.bars = uint8_t(c.bars);
        u.baseStrength = uint8_t(c.base);
        u.strength = uint8_t(c.strength);
        EXPECT_EQ(FullStrengthUnit(u) != 0, c.changed) << c.exp << " " << c.strength;
        EXPECT_EQ(u.bars, c.wantBars);
        EXPECT_EQ(u.strength, c.wantStrength);
    }
    AddUnit(1, kInfantry).baseStrength = 10;
    CUnit& aux = AddUnit(2, kInfantry);
    aux.baseStrength = 10;
    aux.flagsA |= kUnitA_Aux;
    // The auxiliary unit is passed over and keeps strength 0.
    EXPECT_EQ(RefitCoreUnits(theGame), 1);
    EXPECT_EQ(Unit(1).strength, 10);
    EXPECT_EQ(Unit(2).strength, 0);
}

TEST_F(UnitBatchToolsTest, WeightLogNamesOnlyMismatchedPairs)
{
    theFileEQP.entries[kInfantry].GtpW = 0x0001;
    theFileEQP.entries[kRailInfantry].GtpW = 0x0004;
    theFileEQP.entries[kRailGun].GtpW = 0x0006;
    theFileEQP.entries[kAirBase].GtpW = 0;
    theFileEQP.entries[kRailGun].SetName("Opel");
    theFileEQP.entries[kInfantry].SetName("Grenadiers");
    AddUnit(1, kInfantry).transportCode = kRailGun;     // no bit in common
    AddUnit(2, kRailInfantry).transportCode = kRailGun; // shares 0x0004
    AddUnit(3, kInfantry).transportCode = kAirBase;     // transport weight 0
    AddUnit(4, kInfantry).transportCode = 99;           // transport not in the file
    const auto texts = CheckTransportWeights(theGame);
    // A pair is wrong only when both weights are known and share no bit: 1 & 6 is 0, while 4 & 6
    // is 4.
    ASSERT_EQ(texts.size(), 1u);
    CString label;
    theGame.GetUnitLabel(label, 1);
    ASSERT_TRUE(WriteWeightsLog(dir / "logs/w.log", texts));
    // The bits are printed lowest first in groups of four, so 6 reads 0110 and 1 reads 1000.
    EXPECT_EQ(LogFile("w.log"), std::string("Found 1 units with wrong transport weight...\n\nErr:1 ") +
                                    label.GetString() +
                                    "\ndoesn't match Transp:Opel\nunit weight is: 1 (1000 0000 0000 0000)  * "
                                    "transport weight is: 6 (0110 0000 0000 0000)\n");
}

TEST_F(UnitBatchToolsTest, TotalsTable)
{
    theGame.player[0].country = 3;
    theGame.player[1].country = 4;
    theGame.player[1].side = 1;
    SEqp& inf = theFileEQP.entries[kInfantry];
    inf.SA = 5;
    inf.HA = 2;
    inf.GD = 6;
    CUnit& a = AddUnit(1, kInfantry);
    a.strength = 10;
    a.experience = 200;
    a.bars = 2;
    // The attachment columns go by the number stored, not by the field holding it: these two count
    // under attach3 and attach12.
    a.attach1 = 3;
    a.attach2 = 12;
    a.leader = 1;
    CUnit& b = AddUnit(2, kInfantry);
    b.strength = 5;
    b.experience = 100;
    b.randBonus = 51; // (100 + 51) / 2
    b.reinfTurn = 2;
    b.bars = 1;
    AddUnit(3, kInfantry).strength = 0; // no strength: not counted
    ASSERT_TRUE(WriteUnitTotals(dir / "logs/t.csv", theGame));
    // The expected rows take the side names from the loaded texts, or leave them empty when none
    // are loaded.
    const std::string side0 = CurrentTexts ? CurrentTexts->GetSideName(0, 6).GetString() : "";
    const std::string side1 = CurrentTexts ? CurrentTexts->GetSideName(1, 6).GetString() : "";
    // Experience is 200 + 75 = 275, the bonus average being rounded down. The second row weights
    // each unit's values by its strength: 200 * 10 + 75 * 5 = 2375, and bars 2 * 10 + 1 * 5 = 25.
    // Counts of units, reinforcements, leaders and attachments, and strength itself, stay
    // unweighted. A player without units still gets both rows, filled with zeros.
    EXPECT_EQ(LogFile("t.csv"),
              "Player ;Units ;Reinf ;Ldrs ;SP ;Exp ;Bars ;SA ;HA ;AA ;NA ;GD ;AD ;CD ;RDM ;attach1 ;attach2 "
              ";attach3 "
              ";attach4 ;attach5 ;attach6 ;attach7 ;attach8 ;attach9 ;attach10 ;attach11 ;attach12 \n"
              "P1 " +
                  side0 +
                  " - actual stats;2;1;1;15;275;3;10;4;0;0;12;0;0;0;0;0;1;0;0;0;0;0;0;0;0;1\n"
                  "P1 " +
                  side0 +
                  " - sp*stats;2;1;1;15;2375;25;75;30;0;0;90;0;0;0;0;0;1;0;0;0;0;0;0;0;0;1\n"
                  "P2 " +
                  side1 +
                  " - actual stats;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0\n"
                  "P2 " +
                  side1 + " - sp*stats;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0\n");
}

} // namespace
