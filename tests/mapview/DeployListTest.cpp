// The deploy list: which units it lists, the unit a refill keeps selected, the face buttons, and
// what a click on the map does while it is open (deploy, place a reinforcement, take back).
#include "tests/mapview/MapViewFixture.h"

#include "data/CarrierHangars.h"
#include "mapview/DeployList.h"
#include "mapview/MapUnitTools.h"

#include <cstring>

namespace {

class DeployList : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        theGame.modified = 0;
    }
    CDeployData list{theGame};
};

} // namespace

TEST_F(DeployList, AClickTakesBackADeployedUnitOfTheListsLayerOnly)
{
    Place(1, kInfantry, 0, 0, 0, kDeployHQ);
    Place(2, kInfantry, 4, 5, 1); // enemy ground unit on the map
    Place(3, kFighter, 6, 7, 0);  // air unit on the map
    list.Fill(0);
    ASSERT_EQ(list.Lines().size(), 1u);
    EXPECT_EQ(list.currentUnit, 1);

    // A ground unit of either side goes back to the HQ and into the list, where it is selected.
    const CDeployData::SClick back = list.ClickHex(4, 5, 2);
    EXPECT_TRUE(back.tookBack);
    EXPECT_EQ(Unit(2).deploy, kDeployHQ);
    EXPECT_EQ(list.Lines().size(), 2u);
    EXPECT_EQ(list.currentUnit, 2);
    EXPECT_TRUE(theGame.modified);

    // An air unit is not the list's layer: the list's unit is put on its hex instead.
    const CDeployData::SClick placed = list.ClickHex(6, 7, 3);
    EXPECT_FALSE(placed.tookBack);
    EXPECT_EQ(placed.placed, 2);
    EXPECT_EQ(Unit(3).deploy, kDeployDeployed);
    EXPECT_EQ(Unit(2).deploy, kDeployDeployed);
    EXPECT_EQ(Unit(2).y, 6);
    EXPECT_EQ(Unit(2).x, 7);
    EXPECT_EQ(list.Lines().size(), 1u);
    EXPECT_EQ(list.currentUnit, 1);
}

TEST_F(DeployList, APlacedReinforcementLeavesTheListButStaysInHq)
{
    CUnit& r = Place(1, kInfantry, 0, 0, 0, kDeployHQ);
    r.reinfTurn = 3;
    Place(2, kInfantry, 0, 0, 0, kDeployHQ); // in HQ, not a reinforcement
    list.reinforcements = 1;
    list.Fill(1);
    ASSERT_EQ(list.Lines().size(), 1u);
    const CDeployData::SClick c = list.ClickHex(5, 2, 0);
    EXPECT_EQ(c.placed, 1);
    EXPECT_EQ(Unit(1).deploy, kDeployHQ);
    EXPECT_EQ(Unit(1).reinfTurn, 3);
    EXPECT_EQ(Unit(1).y, 5);
    EXPECT_EQ(Unit(1).x, 2);
    list.Fill(0);
    EXPECT_TRUE(list.Lines().empty());
    EXPECT_EQ(list.currentUnit, 0);

    // An empty list places nothing.
    theGame.modified = 0;
    EXPECT_FALSE(list.ClickHex(1, 1, 0).changed);
    EXPECT_FALSE(theGame.modified);
}

TEST_F(DeployList, FaceButtonsWrapAndSameFaceKeepsTheFace)
{
    Place(1, kInfantry, 0, 0, 0, kDeployHQ).face = 0;
    Place(2, kInfantry, 0, 0, 0, kDeployHQ).face = 9;
    list.Fill(1);
    EXPECT_EQ(list.face, 0);
    ASSERT_TRUE(list.FaceNext());
    EXPECT_EQ(list.face, 15);
    ASSERT_TRUE(list.FacePrev());
    EXPECT_EQ(list.face, 0);

    list.face = 6;
    list.sameFace = 1;
    list.ClickHex(2, 2, 0);
    list.ClickHex(3, 3, 0);
    EXPECT_EQ(Unit(1).face, 6);
    EXPECT_EQ(Unit(2).face, 6);

    // Without a unit the buttons do nothing.
    EXPECT_FALSE(list.FaceNext());
}

TEST_F(DeployList, ARefillSortedByTextKeepsTheWantedUnitSelected)
{
    Place(1, kRailInfantry, 0, 0, 0, kDeployHQ);
    Place(2, kInfantry, 0, 0, 0, kDeployHQ);
    Place(3, kAirBase, 0, 0, 0, kDeployHQ);
    list.sort = 5; // "Equip.Code": the lines begin with the code
    list.Fill(1);
    const auto& lines = list.Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_LE(std::strcmp(lines[i - 1].text, lines[i].text), 0);
    ASSERT_GE(list.selection, 0);
    EXPECT_EQ(lines[list.selection].unit, 1);
    EXPECT_EQ(list.currentUnit, 1);
    EXPECT_EQ(list.CountText(), CString("3 Units to deploy"));
}

TEST_F(DeployList, TheMapFilterFollowsTheListsLayerAndMode)
{
    SUnitFilter f;
    list.airUnits = 1;
    list.reinforcements = 1;
    list.SetMapFilter(f);
    EXPECT_EQ(f.kind, kFilterAir);
    EXPECT_EQ(f.deploy, kFilterReinforcements);
    list.airUnits = 0;
    list.reinforcements = 0;
    list.SetMapFilter(f);
    EXPECT_EQ(f.kind, kFilterGroundOrSea);
    EXPECT_EQ(f.deploy, kFilterDeployed);
}

TEST_F(DeployList, ReinforcementsGoBackToThePool)
{
    Place(1, kInfantry, 3, 3);
    EXPECT_EQ(MoveReinforcementsToPool(theGame), 0);
    EXPECT_FALSE(theGame.modified);

    Place(2, kInfantry, 4, 4, 0, kDeployHQ).reinfTurn = 2;
    Place(3, kInfantry, 5, 5, 1, kDeployHQ).reinfTurn = 5;
    EXPECT_EQ(MoveReinforcementsToPool(theGame), 2);
    for (int n : {2, 3}) {
        EXPECT_EQ(Unit(n).x, 0);
        EXPECT_EQ(Unit(n).y, 0);
        EXPECT_EQ(Unit(n).deploy, kDeployHQ);
    }
    EXPECT_EQ(Unit(1).y, 3);
    EXPECT_TRUE(theGame.modified);
}

// A unit waiting in the HQ aboard a carrier (its hangar list is kept for the HQ too): when the
// list offers it and a click deploys it on a hex of its own, it stands there as a unit of the
// map, out of the carrier that stays in the HQ, shown on that hex and clickable to take back.
TEST_F(DeployList, AUnitDeployedFromACarrierInTheHqStandsOnItsHex)
{
    Place(1, kCarrier, 0, 0, 0, kDeployHQ);
    Place(2, kNavalFighter, 0, 0, 0, kDeployHQ);
    ASSERT_TRUE(MoveToCarrier(theGame, Unit(2), Unit(1)));
    ASSERT_EQ(Unit(2).carrierLink, 1);
    list.airUnits = 1;
    list.Fill(2);
    if (list.currentUnit != 2)
        return; // not offered while aboard: nothing to deploy
    const CDeployData::SClick c = list.ClickHex(5, 6, 0);
    ASSERT_EQ(c.placed, 2);
    EXPECT_EQ(Unit(2).deploy, kDeployDeployed);
    EXPECT_EQ(Unit(2).carrierLink, 0) << "a deployed unit aboard a carrier still in the HQ";
    EXPECT_EQ(Unit(2).flagsB & kUnitB_InHangar, 0);
    view.RebuildUnitIndex();
    EXPECT_EQ(view.HexUnitsAt(5, 6).shownUnit, 2) << "the unit just deployed is not on the map";
}

// A carrier taken back into the HQ by a click takes the units aboard with it: they must not stay
// deployed inside a carrier that is no longer on the map.
TEST_F(DeployList, ACarrierTakenBackTakesItsUnitsAboardToTheHq)
{
    Place(1, kCarrier, 3, 3, 0);
    Place(2, kNavalFighter, 3, 3, 0);
    ASSERT_TRUE(MoveToCarrier(theGame, Unit(2), Unit(1)));
    ASSERT_EQ(Unit(2).carrierLink, 1);
    list.airUnits = 0;
    list.Fill(0);
    view.RebuildUnitIndex();
    ASSERT_EQ(view.HexUnitsAt(3, 3).shownUnit, 1);
    const CDeployData::SClick back = list.ClickHex(3, 3, 1);
    ASSERT_TRUE(back.tookBack);
    ASSERT_EQ(Unit(1).deploy, kDeployHQ);
    const bool aboard = Unit(2).carrierLink == 1;
    EXPECT_FALSE(aboard && Unit(2).deploy == kDeployDeployed)
        << "unit 2 is deployed aboard a carrier that is in the HQ";
}

// The sort combo names the key its lines begin with, so that the list is ordered by it: the last
// entry, "Global Unit number", orders the units by their number in the game.
TEST_F(DeployList, TheGlobalUnitNumberSortOrdersByTheUnitsNumber)
{
    ASSERT_STREQ(kDeploySortNames[13], "Global Unit number");
    Place(2, kInfantry, 0, 0, 0, kDeployHQ);
    Place(10, kInfantry, 0, 0, 0, kDeployHQ).aiObjective = CPos(3, 4).GetKey();
    for (int n : {1, 3, 4, 5, 6, 7, 8, 9})
        Place(n, kInfantry, 2, 2, 0); // deployed: not listed
    list.sort = 13;
    list.Fill(0);
    ASSERT_EQ(list.Lines().size(), 2u);
    EXPECT_EQ(list.Lines()[0].unit, 2);
    EXPECT_EQ(list.Lines()[1].unit, 10);
    for (const CDeployData::SLine& line : list.Lines())
        EXPECT_EQ(std::strncmp(line.text, "U:", 2), 0) << line.text.GetString();
}

// The Reinf. box changes a deploy state too: the units aboard a carrier go along with it, and a
// unit aboard whose own state changes leaves its carrier. No unit stays deployed inside a carrier
// in the HQ, nor waits in the HQ inside a carrier on the map.
TEST_F(DeployList, TheUnitsAboardACarrierFollowItsDeployState)
{
    struct Case {
        const char* what;
        int deploy;  // of the carrier and the unit aboard before
        int typedOn; // the unit whose Reinf. is typed
        int reinf;
        int carrierAfter, riderAfter;
        bool aboardAfter;
    };
    const Case cases[] = {
        {"a turn for a carrier on the map", kDeployDeployed, 1, 3, kDeployHQ, kDeployHQ, true},
        {"no turn for a carrier in the HQ", kDeployHQ, 1, 0, kDeployDeployed, kDeployDeployed, true},
        {"a turn for the unit aboard a carrier on the map", kDeployDeployed, 2, 3, kDeployDeployed, kDeployHQ,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theGame.unitCount = 0;
        CUnit& carrier = Place(1, kCarrier, 3, 3, 0, c.deploy);
        Place(2, kNavalFighter, 3, 3, 0, c.deploy);
        carrier.reinfTurn = c.deploy == kDeployHQ ? 2 : 0;
        ASSERT_TRUE(MoveToCarrier(theGame, Unit(2), carrier));
        ASSERT_TRUE(SetUnitReinforceTurn(theGame, c.typedOn, c.reinf));
        EXPECT_EQ(Unit(1).deploy, c.carrierAfter);
        EXPECT_EQ(Unit(2).deploy, c.riderAfter);
        EXPECT_EQ(Unit(2).carrierLink == 1, c.aboardAfter);
        EXPECT_EQ((Unit(2).flagsB & kUnitB_InHangar) != 0, c.aboardAfter);
        EXPECT_EQ(Unit(1).hangarCount, c.aboardAfter ? 1 : 0) << "the carrier lists the units aboard";
        if (c.aboardAfter) {
            EXPECT_EQ(Unit(2).y, Unit(1).y) << "aboard, on the carrier's hex";
            EXPECT_EQ(Unit(2).x, Unit(1).x) << "aboard, on the carrier's hex";
        }
    }
}
