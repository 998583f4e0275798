// Carriers: which item fits which carrier, boarding, and the hangar lists rebuilt from the
// units' links after a load.
#include "UnitsFixture.h"

#include "data/GameLinks.h"
#include "data/CarrierHangars.h"
#include "units/UnitEditorServices.h"

#include <vector>

namespace {

// Copies the listed unit numbers in slot order, stopping at the count or at kHangarSlots,
// whichever comes first, so a wrong count cannot read past the array.
std::vector<int> HangarList(const CUnit& carrier)
{
    std::vector<int> out;
    for (int i = 0; i < carrier.hangarCount && i < kHangarSlots; ++i)
        out.push_back(carrier.hangar[i]);
    return out;
}

// The flag is kept apart from carrierLink, and a unit can have one without the other, so the tests
// check both.
bool InHangar(const CUnit& u)
{
    return (u.flagsB & kUnitB_InHangar) != 0;
}

} // namespace

// Each case starts from fixture entries and changes at most one property of an item or carrier, so
// a failure points to a single rule.
TEST(EqpFitsCarrier, RulesInTheirOrder)
{
    // Works on a copy of the fixture entry, so a change made for one case does not show in
    // another.
    auto with = [](int code, auto change) {
        SEqp e = FixtureEqp(code);
        change(e);
        return e;
    };
    auto same = [](SEqp&) {};
    // The same fighter with 2 hangars takes a plane; unchanged, it serves below as the carrier
    // without hangars and takes nothing.
    const SEqp airCarrier = with(kFighter, [](SEqp& e) { e.HangarCap = 2; });
    struct Case {
        const char* what;
        SEqp item;
        SEqp carrier;
        bool fits;
    } cases[] = {
        {"deck plane on a carrier", FixtureEqp(kNavalFighter), FixtureEqp(kCarrier), true},
        {"other plane on a carrier", FixtureEqp(kFighter), FixtureEqp(kCarrier), false},
        {"other plane on an air carrier-class", FixtureEqp(kFighter),
         with(kCarrier, [](SEqp& e) { e.Air = 1; }), false},
        {"plane at an air base", FixtureEqp(kFighter), FixtureEqp(kAirBase), true},
        {"no-dirt plane at an air base", with(kFighter, [](SEqp& e) { e.SetSpecial(kSpNoDirt, TRUE); }),
         FixtureEqp(kAirBase), false},
        {"plane in an air carrier", FixtureEqp(kFighter), airCarrier, true},
        {"ground unit on a rail carrier", FixtureEqp(kInfantry), FixtureEqp(kRailGun), false},
        {"rail-transportable unit on a rail carrier", FixtureEqp(kRailInfantry), FixtureEqp(kRailGun), true},
        {"ground unit in an air base", FixtureEqp(kInfantry), FixtureEqp(kAirBase), true},
        {"weights without a common bit", with(kInfantry, [](SEqp& e) { e.HangarW = 1; }),
         with(kAirBase, [](SEqp& e) { e.HangarW = 2; }), false},
        {"weights with a common bit", with(kInfantry, [](SEqp& e) { e.HangarW = 3; }),
         with(kAirBase, [](SEqp& e) { e.HangarW = 2; }), true},
        {"one weight 0", with(kInfantry, [](SEqp& e) { e.HangarW = 1; }), with(kAirBase, same), true},
        {"carrier into a carrier", FixtureEqp(kCarrier), FixtureEqp(kAirBase), false},
        {"carrier without hangars", FixtureEqp(kInfantry), FixtureEqp(kFighter), false},
    };
    // Weights are compared as bits: 3 and 2 share bit 2 and fit, 1 and 2 share none and do not. An
    // entry whose weight is 0 sets no limit, so 1 against 0 fits.
    for (const Case& c : cases)
        EXPECT_EQ(EqpFitsCarrier(&c.item, &c.carrier) != 0, c.fits) << c.what;
    EXPECT_FALSE(EqpFitsCarrier(nullptr, &cases[0].carrier));
}

class Hangars : public UnitsTest {};

TEST_F(Hangars, CanBoardNeedsTheSameDeployStateAndWithTheFlagAFreeHangar)
{
    CUnit& carrier = AddUnit(1, kRailGun);
    CUnit& unit = AddUnit(2, kRailInfantry);
    EXPECT_TRUE(CanBoardCarrier(&unit, &carrier, TRUE));
    // Only the count is set, with no unit linked: that is enough to make the carrier full when the
    // flag asks for a free hangar. With FALSE the same full carrier still accepts the unit.
    carrier.hangarCount = 2;
    EXPECT_FALSE(CanBoardCarrier(&unit, &carrier, TRUE));
    EXPECT_TRUE(CanBoardCarrier(&unit, &carrier, FALSE));
    unit.deploy = kDeployHQ;
    EXPECT_FALSE(CanBoardCarrier(&unit, &carrier, FALSE));
    // A carrier shares its own deploy state, so that rule cannot be what refuses it here.
    EXPECT_FALSE(CanBoardCarrier(&carrier, &carrier, FALSE));
    EXPECT_FALSE(CanBoardCarrier(nullptr, &carrier, FALSE));
}

// Boarding ends whatever the unit had on the map: entrenchment goes to 0, the transport it was
// embarked on is dropped, and its appearance is that of its own equipment.
TEST_F(Hangars, BoardingADeployedUnitListsItAndTakesTheCarriersHex)
{
    CUnit& carrier = AddUnit(1, kCarrier);
    CUnit& plane = AddUnit(2, kNavalFighter);
    plane.entrench = 3;
    plane.entrenchAux = 1;
    plane.carrierCode = kCarrier; // embarked on a transport
    // Fills the cache while the transport code is still set, so that the check for a null carrier
    // entry below shows that boarding refreshed the cache too.
    plane.CacheEqp();

    ASSERT_TRUE(BoardCarrier(&plane, &carrier));
    EXPECT_EQ(HangarList(carrier), std::vector<int>{2});
    EXPECT_EQ(plane.carrierLink, 1);
    EXPECT_TRUE(InHangar(plane));
    EXPECT_EQ(plane.x, carrier.x);
    EXPECT_EQ(plane.y, carrier.y);
    EXPECT_EQ(plane.entrench, 0);
    EXPECT_EQ(plane.entrenchAux, 0);
    EXPECT_EQ(plane.carrierCode, 0);
    EXPECT_EQ(plane.appearanceCode, kNavalFighter);
    EXPECT_EQ(plane.CachedEqp(kEqpKindCarrier), nullptr);

    // Boarding again does not list it twice.
    ASSERT_TRUE(BoardCarrier(&plane, &carrier));
    EXPECT_EQ(HangarList(carrier), std::vector<int>{2});
}

// For a unit in the HQ, boarding sets the link and the flag but leaves the carrier's list alone.
// The rebuild works from the links, and as both units are in the HQ it accepts this one.
TEST_F(Hangars, AUnitInTheHQIsLinkedNowAndListedByTheNextRebuild)
{
    CUnit& carrier = AddUnit(1, kCarrier, kDeployHQ);
    CUnit& plane = AddUnit(2, kNavalFighter, kDeployHQ);
    ASSERT_TRUE(BoardCarrier(&plane, &carrier));
    EXPECT_TRUE(HangarList(carrier).empty());
    EXPECT_EQ(plane.carrierLink, 1);
    EXPECT_TRUE(InHangar(plane));

    RebuildAllHangars();
    EXPECT_EQ(HangarList(carrier), std::vector<int>{2});
}

TEST_F(Hangars, AUnitInAnotherCarriersHangarIsRefused)
{
    CUnit& carrier = AddUnit(1, kCarrier);
    AddUnit(2, kCarrier);
    CUnit& plane = AddUnit(3, kNavalFighter);
    plane.carrierLink = 2;
    plane.flagsB |= kUnitB_InHangar;
    // A copy, not a reference: plane refers to the unit itself, so its old values must be kept
    // apart to show that the refusal changed nothing.
    const CUnit before = plane;
    EXPECT_FALSE(BoardCarrier(&plane, &carrier));
    EXPECT_EQ(plane.carrierLink, before.carrierLink);
    EXPECT_EQ(plane.x, before.x);
    EXPECT_TRUE(HangarList(carrier).empty());
}

// The rebuild trusts the units' links, not the stored list or the flag. Units 2 and 5 have a link
// but no flag and are listed by unit number; the stale entry 4 disappears. Unit 3 is in another
// deploy state and loses link and flag, and unit 4 loses a flag that had no link behind it.
TEST_F(Hangars, RebuildAfterLoadKeepsOnlyLinksOfTheCarriersDeployState)
{
    CUnit& carrier = AddUnit(1, kCarrier);
    AddUnit(2, kNavalFighter).carrierLink = 1;
    CUnit& inHq = AddUnit(3, kNavalFighter, kDeployHQ);
    inHq.carrierLink = 1;
    inHq.flagsB |= kUnitB_InHangar;
    CUnit& stray = AddUnit(4, kFighter);
    stray.flagsB |= kUnitB_InHangar; // flag without a link
    AddUnit(5, kNavalFighter).carrierLink = 1;
    carrier.hangar[0] = 4; // stale list from the file
    carrier.hangarCount = 1;

    RebuildAllHangars();

    EXPECT_EQ(HangarList(carrier), (std::vector<int>{2, 5}));
    EXPECT_EQ(carrier.hangar[2], 0);
    EXPECT_EQ(inHq.carrierLink, 0);
    EXPECT_FALSE(InHangar(inHq));
    EXPECT_FALSE(InHangar(stray));
}

// When more units are linked than fit, the lower unit numbers keep their places. With 5 linked and
// 4 places, units 2 to 5 stay and unit 6 is taken out; with 8 linked and 6 places, units 2 to 7
// stay and units 8 and 9 are taken out.
TEST_F(Hangars, NoMoreUnitsAreListedThanTheCarrierHasHangarsOrSlots)
{
    struct Case {
        int carrierCode;
        int linked;
        int listed;
    } cases[] = {{kCarrier, 5, 4}, {kHugeCarrier, 8, 6}};
    for (const Case& c : cases) {
        // Empties the unit list, so that the second case can number its units from 1 again.
        theGame.unitCount = 0;
        CUnit& carrier = AddUnit(1, c.carrierCode);
        for (int i = 0; i < c.linked; ++i) {
            CUnit& u = AddUnit(2 + i, kNavalFighter);
            u.carrierLink = 1;
            u.flagsB |= kUnitB_InHangar;
        }
        RebuildAllHangars();
        EXPECT_EQ(carrier.hangarCount, c.listed) << c.carrierCode;
        for (int i = 0; i < c.linked; ++i)
            EXPECT_EQ(Unit(2 + i).carrierLink, i < c.listed ? 1 : 0) << c.carrierCode << " " << i;
    }
    // Read once after both cases, so it holds the messages of both: unit 6 can only come from the
    // first case and unit 9 only from the second.
    const std::string log = MainLogText();
    EXPECT_NE(log.find("Unit:006 P:1 .. carrier Unit:001 has no free hangar (4): unit taken out of it\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Unit:009 P:1 .. carrier Unit:001 has no free hangar (6): unit taken out of it\n"),
              std::string::npos)
        << log;
}

TEST_F(Hangars, TheInstalledEditorRebuildsAfterALoadAndARemovalRebuildsByItself)
{
    // Installing the editor is what makes RunGameLoadChecks rebuild the hangars; the test does not
    // call RebuildAllHangars itself.
    InstallUnitEditor();
    CUnit& carrier = AddUnit(1, kCarrier);
    AddUnit(2, kNavalFighter).carrierLink = 1;
    AddUnit(3, kNavalFighter).carrierLink = 1;
    theGame.saveType = kSaveScenario;
    RunGameLoadChecks();
    EXPECT_EQ(HangarList(carrier), (std::vector<int>{2, 3}));

    // The game data rebuild the carrier's list themselves: no editor needs to be installed.
    InstallGameLoadChecks(nullptr);
    // Removing unit 2 moves unit 3 down to number 2, so the list must both lose an entry and
    // follow the new number: {2, 3} becomes {2}.
    theGame.RemoveUnit(2);
    EXPECT_EQ(HangarList(carrier), std::vector<int>{2}); // the old unit 3, now number 2
}
