// Buying units: which items and transports a player is offered, the record a bought unit gets,
// the strengths of an SPBASE file, and removing or embarking the units bought in the same run.
#include "UnitsFixture.h"

#include "data/EFile.h"
#include "units/CUnitPurchaseData.h"
#include "app/EditorLinks.h"

#include <algorithm>
#include <vector>

namespace {

// The values double as indexes into theFileEQP.entries. They reuse numbers of the fixture's own
// enum, code 3 being kCarrier there and kHeavyTruck here, which works because Purchase::SetUp
// replaces the fixture's records. kEntries has to stay one above the highest code.
enum : int {
    kRifles = 1,     // leg infantry of country 1, weight 0x1, default strength 8
    kTruck = 2,      // ground transport, weight 0x1
    kHeavyTruck = 3, // ground transport, weight 0x2
    kBunker = 4,     // fortification, weight 0x4
    kTank = 5,       // tracked
    kLate = 6,       // available from 1942-07
    kExpired = 7,    // expired 1942-05
    kExact = 8,      // available and expiring 1942-06
    kForeign = 9,    // country 2
    kEntries = 10,
};

// Starts from a country 1, class 1 record available from 1939-01 to 1945-12 and changes only what
// sets a code apart. Code 0 takes the plain defaults as well, yet no expected item list contains
// it.
SEqp Item(int code)
{
    SEqp e;
    e.ECode = uint16_t(code);
    e.Country = 1;
    e.Class = 1;
    e.MovMethod = 3;
    e.YearAvail = 39;
    e.MonthAvail = 1;
    e.YearExpired = 45;
    e.MonthExpired = 12;
    switch (code) {
    case kRifles:
        e.MovRange = 3;
        e.Fuel = 0;
        e.Ammo = 7;
        e.GtpW = 0x1;
        e.BaseStrength = 8;
        break;
    case kTruck:
        e.Class = 7;
        e.MovMethod = 2;
        e.MovRange = 6;
        e.Fuel = 40;
        e.GtpW = 0x1;
        break;
    case kHeavyTruck:
        e.Class = 7;
        e.MovMethod = 2;
        e.GtpW = 0x2;
        break;
    case kBunker:
        e.Class = 6;
        e.MovMethod = 2;
        e.GtpW = 0x4;
        break;
    case kTank:
        e.Class = 2;
        e.MovMethod = 0;
        break;
    case kLate: e.YearAvail = 42, e.MonthAvail = 7; break;
    case kExpired: e.YearExpired = 42, e.MonthExpired = 5; break;
    // Start and end fall in the same month, so this item is listed under 1942-06 only if both
    // bounds are inclusive.
    case kExact:
        e.YearAvail = e.YearExpired = 42;
        e.MonthAvail = e.MonthExpired = 6;
        break;
    case kForeign: e.Country = 2; break;
    default: break;
    }
    return e;
}

// Adds a two-player game to the base fixture: player 0 of country 1 owns units 1 to 3 and player 1
// of country 2 owns none, so the first unit bought gets index 4.
class Purchase : public UnitsTest {
protected:
    void SetUp() override
    {
        // The base call comes first because it resets the game and loads its own records, which
        // would undo what is set below.
        UnitsTest::SetUp();
        ASSERT_TRUE(theFileEQP.SetSize(kEntries));
        for (int code = 0; code < kEntries; ++code)
            theFileEQP.entries[code] = Item(code);
        theGame.loaded = 1;
        theGame.saveType = kSaveScenario;
        theGame.player[0].country = 1;
        theGame.player[0].side = 0;
        theGame.player[1].country = 2;
        theGame.player[1].side = 1;
        theGame.CountPlayers();
        // The records must be in place by now, since AddUnit calls CacheEqp. Experience 101 to 103
        // acts as a name tag that shows which unit sits at an index after others were removed.
        for (int i = 1; i <= 3; ++i)
            AddUnit(i, kRifles).experience = uint16_t(100 + i);
        theGame.Renumber();
        baseMode = BaseValuesMode;
    }
    void TearDown() override
    {
        // BaseValuesMode and the embark hook outlive the fixture object, so a value left behind
        // would reach later tests.
        BaseValuesMode = baseMode;
        EditorLinks().askUnitEquipment = nullptr;
        UnitsTest::TearDown();
    }
    // Sorting lets the tests compare what a list contains and not its order; a duplicate row would
    // still show up as an extra element.
    static std::vector<int> Codes(const std::vector<SPurchaseLine>& lines)
    {
        std::vector<int> out;
        for (const auto& l : lines)
            out.push_back(l.code);
        std::sort(out.begin(), out.end());
        return out;
    }
    // SelectItem takes a row index, while selectedItem holds the equipment code. A code that is
    // not listed leads to no call, and the assertion then sees the earlier selection.
    static void Select(CUnitPurchaseData& d, int code)
    {
        for (size_t i = 0; i < d.items.size(); ++i)
            if (d.items[i].code == code)
                d.SelectItem(int(i));
        ASSERT_EQ(d.selectedItem, code);
    }
    static void SelectTransport(CUnitPurchaseData& d, int code)
    {
        for (size_t i = 0; i < d.transports.size(); ++i)
            if (d.transports[i].code == code)
                d.SelectTransport(int(i));
        ASSERT_EQ(d.selectedTransport, code);
    }
    BOOL baseMode = FALSE;
};

// AnswerEmbark has no access to the test object, so its answer goes in and the unit it was asked
// about comes out through these two variables.
int theEmbarkAnswer = 0;
int theEmbarkAskedFor = 0;
int AnswerEmbark(int code, CUnit* unit, int kind, wxWindow*)
{
    EXPECT_EQ(kind, kEqpKindCarrier);
    // Experience identifies the unit even after a removal has shifted the indexes; -1 marks a call
    // without a unit.
    theEmbarkAskedFor = unit ? unit->experience : -1;
    (void)code;
    return theEmbarkAnswer;
}

} // namespace

TEST_F(Purchase, DateFilterAndCountriesDecideTheItemsListed)
{
    CUnitPurchaseData d(theGame);
    d.Open(0, "1942-06");
    // Transports are left out (a fortification is no transport), 1942-07 is too late, 1942-05
    // too early, country 2 is not the player's; an item of exactly 1942-06 is listed.
    EXPECT_EQ(Codes(d.items), (std::vector<int>{kRifles, kBunker, kTank, kExact}));
    EXPECT_EQ(d.ItemsLine(), "4 / 10 items");
    d.dateFilter.Empty();
    d.FillEquipmentList(0);
    EXPECT_EQ(Codes(d.items), (std::vector<int>{kRifles, kBunker, kTank, kLate, kExpired, kExact}));
    // Choosing country 2 in the country filter admits its items too.
    d.ChooseCountryFilter(1 + 2);
    EXPECT_EQ(Codes(d.items), (std::vector<int>{kRifles, kBunker, kTank, kLate, kExpired, kExact, kForeign}));
}

TEST_F(Purchase, TransportsFollowMovementWeightAndFortifications)
{
    CUnitPurchaseData d(theGame);
    d.Open(0, "");
    Select(d, kTank);
    EXPECT_EQ(Codes(d.transports), (std::vector<int>{0}));
    Select(d, kRifles);
    EXPECT_EQ(Codes(d.transports), (std::vector<int>{0, kTruck}));
    // The bunker's weight 0x4 shares no bit with the rifles' 0x1, yet it is expected while weight
    // matching still holds back the heavy truck (0x2), so fortifications bypass that match.
    d.incForts = 1;
    d.FillTransportList();
    EXPECT_EQ(Codes(d.transports), (std::vector<int>{0, kTruck, kBunker}));
    d.matchWeight = 0;
    d.FillTransportList();
    EXPECT_EQ(Codes(d.transports), (std::vector<int>{0, kTruck, kHeavyTruck, kBunker}));
}

TEST_F(Purchase, BoughtUnitRecordFollowsTheFieldTable)
{
    CUnitPurchaseData d(theGame);
    d.Open(0, "");
    Select(d, kRifles);
    SelectTransport(d, kTruck);
    d.facing = 9;
    d.entrench = 2;
    d.reinfTurn = 4;
    d.experience = 250;
    d.bars = 2;
    // Base 10 lies above the item's default of 8 and is kept here; the next test turns on the mode
    // that lowers it.
    d.baseStrength = 10;
    d.strength = 9;
    d.unitName = "Grenadiers";
    const int n = d.Buy();
    ASSERT_EQ(n, 4);
    const CUnit& u = theGame.units[n];
    EXPECT_EQ(u.eqpCode, kRifles);
    EXPECT_EQ(u.appearanceCode, kRifles);
    EXPECT_EQ(u.transportCode, kTruck);
    EXPECT_EQ(u.carrierCode, 0);
    EXPECT_EQ(u.player, 0);
    EXPECT_EQ(u.side, 0);
    EXPECT_EQ(u.reinfTurn, 4);
    EXPECT_EQ(u.deploy, kDeployHQ);
    // kUnitA_FreeCore is in the mask but not in the expected value, which checks that the flag is
    // clear.
    EXPECT_EQ(u.flagsA & (kUnitA_Aux | kUnitA_FreeCore | kUnitA_CanMove | kUnitA_CanFire),
              kUnitA_Aux | kUnitA_CanMove | kUnitA_CanFire);
    EXPECT_EQ(u.flagsB & (kUnitB_Valid | kUnitB_CanResupply), kUnitB_Valid | kUnitB_CanResupply);
    EXPECT_EQ(u.face, 9);
    EXPECT_EQ(u.movesLeft, 3); // the item's movement
    EXPECT_EQ(u.fuel, 40);     // the transport's fuel
    EXPECT_EQ(u.ammo, 14);     // twice the item's ammo
    EXPECT_EQ(u.country, 1);
    EXPECT_EQ(u.experience, 250);
    EXPECT_EQ(u.bars, 2);
    EXPECT_EQ(u.entrench, 2);
    EXPECT_EQ(u.baseStrength, 10);
    EXPECT_EQ(u.strength, 9);
    ASSERT_TRUE(u.HasCustomName());
    EXPECT_EQ(theGame.unitNames[u.nameIndex], "Grenadiers");
    // The purchase uses up the name, so the next unit does not inherit it.
    EXPECT_TRUE(d.unitName.IsEmpty());
    EXPECT_EQ(d.unitsAdded, 1);
    EXPECT_EQ(d.lastUnit, 4);
    ASSERT_EQ(d.added.size(), 1u);
    EXPECT_EQ(d.CountLine(), "UNITS FOR PLAYER 1 = 4 / 800");
}

TEST_F(Purchase, SpbaseHoldsStrengthsToTheItemsDefault)
{
    // Base and current strength are each held to the default 8: 10/5 becomes 8/5, while 6/6 stays
    // because the limit does not raise a value.
    const struct {
        int base, current, wantBase, wantCurrent;
    } cases[] = {{10, 10, 8, 8}, {10, 5, 8, 5}, {6, 6, 6, 6}};
    BaseValuesMode = TRUE;
    for (const auto& c : cases) {
        // The purchase data is new for each case, but the bought units stay in the game, so n
        // differs from case to case.
        CUnitPurchaseData d(theGame);
        d.Open(0, "");
        Select(d, kRifles);
        d.baseStrength = c.base;
        d.strength = c.current;
        const int n = d.Buy();
        ASSERT_GT(n, 0);
        EXPECT_EQ(theGame.units[n].baseStrength, c.wantBase) << c.base << "/" << c.current;
        EXPECT_EQ(theGame.units[n].strength, c.wantCurrent) << c.base << "/" << c.current;
    }
}

TEST_F(Purchase, NothingIsBoughtWithoutARealItemOrAfterNo)
{
    CUnitPurchaseData d(theGame);
    d.Open(0, "1900-01"); // nothing available yet: an empty list
    EXPECT_TRUE(d.items.empty());
    EXPECT_EQ(d.Buy(), -1);
    EXPECT_EQ(theGame.unitCount, 3);

    d.dateFilter.Empty();
    d.FillEquipmentList(0);
    // Strength 0 makes Buy ask first, and the scripted IDNO must stop it before a unit is added.
    d.strength = 0;
    ui.boxAnswers = {IDNO};
    EXPECT_EQ(d.Buy(), -1);
    EXPECT_EQ(theGame.unitCount, 3);
    EXPECT_NE(ui.boxes.at(0).text.Find("strenght 0"), -1);
}

TEST_F(Purchase, RemoveThenEmbarkHitTheUnitsBoughtNotTheirNeighbours)
{
    CUnitPurchaseData d(theGame);
    d.Open(0, "");
    Select(d, kRifles);
    for (int i = 0; i < 3; ++i) {
        d.experience = 500 + i;
        ASSERT_EQ(d.Buy(), 4 + i);
    }
    // Remove the first unit bought: the two after it move down a place.
    d.addedPos = 0;
    ui.boxAnswers = {IDYES};
    ASSERT_TRUE(d.RemoveAdded());
    EXPECT_EQ(theGame.unitCount, 5);
    ASSERT_EQ(d.added.size(), 2u);
    // The entries in added are unit indexes and must follow the shift: the units with experience
    // 501 and 502 moved from 5 and 6 to 4 and 5.
    EXPECT_EQ(d.added[0].code, 4);
    EXPECT_EQ(d.added[1].code, 5);
    EXPECT_EQ(theGame.units[4].experience, 501);
    EXPECT_EQ(d.unitsAdded, 2);

    // Embark the last one bought: the question is about that unit, the carrier goes to it.
    EditorLinks().askUnitEquipment = &AnswerEmbark;
    theEmbarkAnswer = kTank;
    d.addedPos = 1;
    ASSERT_TRUE(d.EmbarkAdded());
    EXPECT_EQ(theEmbarkAskedFor, 502);
    EXPECT_EQ(theGame.units[5].carrierCode, kTank);
    EXPECT_EQ(theGame.units[4].carrierCode, 0);
    EXPECT_EQ(theGame.units[3].carrierCode, 0);
    EXPECT_TRUE(theGame.modified);

    // Removing the rest leaves nothing added and the game's own units as they were.
    ui.boxAnswers = {IDYES, IDYES};
    // The test does not set addedPos again between the two calls, so the first removal, at
    // position 1, must leave it on the one remaining row.
    ASSERT_TRUE(d.RemoveAdded());
    ASSERT_TRUE(d.RemoveAdded());
    EXPECT_EQ(d.unitsAdded, 0);
    EXPECT_EQ(d.lastUnit, 0);
    EXPECT_EQ(theGame.unitCount, 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(theGame.units[i].experience, 100 + i);
}

TEST_F(Purchase, LimitFacingAndBars)
{
    CUnitPurchaseData d(theGame);
    // Player 0 already owns three units, so the limit is reached without a purchase. It counts per
    // player, which is why player 1 can still buy.
    theGame.unitsPerPlayer = 3;
    d.Open(0, "");
    EXPECT_FALSE(d.CanBuyMore());
    EXPECT_EQ(d.CountLine(), "UNITS FOR PLAYER 1 = 3 / 3");
    d.ChoosePlayer(1);
    EXPECT_TRUE(d.CanBuyMore());
    EXPECT_EQ(d.CountLine(), "UNITS FOR PLAYER 2 = 0 / 3");

    // Stepping wraps within 0 to 15. The expected frames fit facing + 1 up to facing 8; above that
    // they are the negated frame of facing 16 - f, so 9 gives -8 (frame 8 belongs to 7) and 15
    // gives -2 (frame 2 belongs to 1).
    const struct {
        int from, step, to, frame;
    } facings[] = {{15, 1, 0, 1}, {0, -1, 15, -2}, {8, 1, 9, -8}, {7, 1, 8, 9}};
    for (const auto& f : facings) {
        d.facing = f.from;
        d.StepFacing(f.step);
        EXPECT_EQ(d.facing, f.to);
        EXPECT_EQ(d.LibraryFrame(), f.frame);
    }
    // The bars follow the full hundreds up to 5: 730 stops at 5, 250 gives 2.
    d.experience = 730;
    d.ExperienceLeft();
    EXPECT_EQ(d.bars, 5);
    d.experience = 250;
    d.ExperienceLeft();
    EXPECT_EQ(d.bars, 2);
}
