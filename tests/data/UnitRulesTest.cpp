/*
 * Checks the rules for what a unit counts as and where it may stand: air, ground or naval,
 * stacking, boarding a sea transport, icon refresh and the deploy window. Hexes are passed as row
 * then column, while Add takes x then y, so a unit added at (3, 4) is looked up at (4, 3). Refresh
 * and deploy requests go through installed hooks, which the last test swaps for recorders and then
 * puts back.
 */
#include "UnitGameFixture.h"

#include <vector>

using namespace unitfix;

namespace {

using UnitRulesTest = UnitGameTest;

// The hook is a plain function pointer that carries no state, so the record is global and has to
// be cleared before use.
std::vector<int> g_refreshed;
void CountRefresh(int index)
{
    g_refreshed.push_back(index);
}

struct FakeDeployList final : IDeployList {
    BOOL open = FALSE;
    std::vector<std::vector<int>> calls;
    BOOL IsOpen() override { return open; }
    BOOL Open(int index, BOOL reinforcementMode, int face) override
    {
        calls.push_back({index, reinforcementMode, face});
        // Nothing here closes the window again, so a second request finds it open.
        open = TRUE;
        return TRUE;
    }
};

} // namespace

TEST_F(UnitRulesTest, KindTests)
{
    const int tiger = game->Add(kTiger);
    const int bf = game->Add(kBf109);
    const int carrier = game->Add(kCarrier);
    const int aboard = game->Add(kTiger);
    // For kind 2 the tank now answers as its barge, naval and not ground, while kind 0 still
    // answers for the tank itself.
    game->units[aboard].carrierCode = kBarge;
    const int flying = game->Add(kGrenadier);
    game->units[flying].carrierCode = kJu52;
    const int beyond = game->Add(40);

    EXPECT_EQ(game->IsAirUnit(bf, 2), 1);
    EXPECT_EQ(game->IsAirUnit(tiger, 2), 0);
    EXPECT_EQ(game->IsAirUnit(flying, 2), 1); // kind 2 answers for the carrier
    EXPECT_EQ(game->IsAirUnit(flying, 0), 0);
    EXPECT_EQ(game->IsGroundUnit(tiger, 2), 1);
    EXPECT_EQ(game->IsGroundUnit(aboard, 2), 0);
    EXPECT_EQ(game->IsGroundUnit(aboard, 0), 1);
    EXPECT_EQ(game->IsNavalUnit(carrier, 0), 1);
    EXPECT_EQ(game->IsNavalUnit(aboard, 2), 1);
    EXPECT_EQ(game->IsGroundUnit(beyond, 0), 0); // counts as entry 0
    EXPECT_EQ(game->IsAirUnit(0, 2), 0);
    EXPECT_EQ(game->IsAirUnit(game->unitCount + 1, 2), 0);

    EXPECT_EQ(game->IsEmbarked(aboard), 1);
    EXPECT_EQ(game->IsEmbarked(flying), 1);
    EXPECT_EQ(game->IsEmbarked(tiger), 0);
    EXPECT_EQ(game->IsSeaEmbarked(aboard), 1);
    EXPECT_EQ(game->IsSeaEmbarked(flying), 0);

    EXPECT_EQ(CGameUnits::EqpCanHaveTransport(kGrenadier), 1);
    EXPECT_EQ(CGameUnits::EqpCanHaveTransport(kTiger), 0);
    EXPECT_EQ(CGameUnits::EqpCanHaveTransport(0), 0);
    // kEqpCount is 9, the first code past the end.
    EXPECT_EQ(CGameUnits::EqpCanHaveTransport(kEqpCount), 0);
}

TEST_F(UnitRulesTest, StackingAndPlacement)
{
    const int tiger = game->Add(kTiger, 0, 3, 4);
    const int bf = game->Add(kBf109, 0, 3, 4);
    // The copy equals the tank in every field, unit number included, but has its own address. That
    // is why CanPlaceAt treats it as another unit and shows the message.
    const CUnit other = game->units[tiger];
    EXPECT_TRUE(CGameUnits::CanStack(&game->units[bf], &game->units[tiger]));
    EXPECT_FALSE(CGameUnits::CanStack(&other, &game->units[tiger]));
    EXPECT_TRUE(CGameUnits::CanStack(&game->units[tiger], nullptr));
    EXPECT_FALSE(CGameUnits::CanStack(nullptr, &game->units[tiger]));

    // Another tank may not join; the message is shown.
    EXPECT_FALSE(game->CanPlaceAt(&other, 4, 3, "Already used"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Already used");
    // The unit itself standing there blocks too, but silently.
    EXPECT_FALSE(game->CanPlaceAt(&game->units[tiger], 4, 3, "Already used"));
    EXPECT_EQ(ui.boxes.size(), 1u);
    // Free hex, units in the HQ do not count, reinforcements always fit.
    EXPECT_TRUE(game->CanPlaceAt(&other, 5, 3, "Already used"));
    CUnit reinforcement = other;
    reinforcement.reinfTurn = 3;
    EXPECT_TRUE(game->CanPlaceAt(&reinforcement, 4, 3, "Already used"));
    // The tank keeps its coordinates; the deploy state alone takes it out of the hex. The fighter
    // still there does not bar a tank.
    game->units[tiger].deploy = kDeployHQ;
    EXPECT_TRUE(game->CanPlaceAt(&other, 4, 3, ""));
    EXPECT_FALSE(game->CanPlaceAt(nullptr, 4, 3, ""));
}

TEST_F(UnitRulesTest, EmbarkOnOceanAndDisembarkOnLand)
{
    // 255 closes a terrain to a movement method and 1 opens it, so the infantry needs a transport
    // on the ocean and the transport cannot stay on clear land.
    theSettings.MoveCost[kOcean][kLeg][0] = 255;
    theSettings.MoveCost[kOcean][kNavalMove][0] = 1;
    theSettings.MoveCost[kClear][kLeg][0] = 1;
    theSettings.MoveCost[kClear][kNavalMove][0] = 255;
    game->GetCellRC(2, 2).terrain = kOcean;
    game->GetCellRC(2, 3).terrain = kClear;
    link.countries[0][0] = 1;

    // Dropped on the ocean, the infantry boards its own country's transport, not the first one.
    const int gren = game->Add(kGrenadier, 0, 2, 2);
    game->FitEmbarkToTerrain(gren);
    CUnit& u = game->units[gren];
    // The landing craft of country 2 has the lower code, 5, so a search from the start that
    // ignored countries would have taken it before the barge, 6.
    EXPECT_EQ(u.carrierCode, kBarge);
    EXPECT_EQ(u.appearanceCode, kBarge);
    EXPECT_EQ(u.CachedEqp(kEqpKindCarrier), &theFileEQP.entries[kBarge]);
    // Embarked, it is no longer a ground unit by kind 2: not embarked again.
    EXPECT_EQ(game->EmbarkOnSea(gren), 0);

    // Back on clear terrain.
    u.x = 3;
    // The unit now stands in column 3, the clear cell. Carrier code, appearance and cached entries
    // must all go back together.
    game->FitEmbarkToTerrain(gren);
    EXPECT_EQ(u.carrierCode, 0);
    EXPECT_EQ(u.appearanceCode, kGrenadier);
    EXPECT_EQ(u.CachedEqp(kEqpKindCarrier), nullptr);
    EXPECT_EQ(u.CachedEqp(kEqpKindAppearance), &theFileEQP.entries[kGrenadier]);

    // Terrain it can enter: nothing changes.
    game->FitEmbarkToTerrain(gren);
    EXPECT_EQ(u.carrierCode, 0);
}

TEST_F(UnitRulesTest, EmbarkFallsBackToThePlayersTransport)
{
    // Country 3 has no transport of its own; the first one of the player's countries is taken.
    const int gren = game->Add(kGrenadier, 0);
    game->units[gren].country = 3;
    // This puts country 2, the owner of the landing craft, among the countries of player 0.
    link.countries[0][1] = 2;
    EXPECT_EQ(game->EmbarkOnSea(gren), 1);
    EXPECT_EQ(game->units[gren].carrierCode, kLanding);

    // Neither: nothing.
    const int other = game->Add(kGrenadier, 1);
    game->units[other].country = 3;
    EXPECT_EQ(game->EmbarkOnSea(other), 0);
    EXPECT_EQ(game->units[other].carrierCode, 0);
}

TEST_F(UnitRulesTest, IconsAndDeployList)
{
    game->Add(kTiger, 0, 3, 4);
    // If row and column were mixed up, this unit would be reported instead of units 1 and 3.
    game->Add(kTiger, 0, 4, 3);
    game->Add(kBf109, 0, 3, 4);
    g_refreshed.clear();
    RefreshUnitIconFn prev = InstallRefreshUnitIcon(&CountRefresh);
    game->RefreshIconsAt(4, 3);
    InstallRefreshUnitIcon(prev);
    EXPECT_EQ(g_refreshed, (std::vector<int>{1, 3}));

    FakeDeployList list;
    IDeployList* prevList = InstallDeployList(&list);
    game->units[2].face = 7;
    game->ShowDeployDialog(2, TRUE);
    game->ShowDeployDialog(1, FALSE); // one window at a time
    // The list is a local object, so the hook must be put back before it goes out of scope, and
    // before the ASSERT below, which may return early.
    InstallDeployList(prevList);
    ASSERT_EQ(list.calls.size(), 1u);
    EXPECT_EQ(list.calls[0], (std::vector<int>{2, 1, 7}));
}
