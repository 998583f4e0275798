#include "UnitGameFixture.h"

using namespace unitfix;

namespace {
using UnitValueTest = UnitGameTest;
} // namespace

TEST_F(UnitValueTest, RefillDoublesAmmunitionAndStopsAt255)
{
    const int tiger = game->Add(kTiger);
    const int gren = game->Add(kGrenadier);
    game->RefillUnit(tiger);
    EXPECT_EQ(game->units[tiger].ammo, 140);
    EXPECT_EQ(game->units[tiger].fuel, 50);
    EXPECT_EQ(game->units[tiger].movesLeft, 4);
    // 2 x 130 would wrap to 4 in a byte.
    game->RefillUnit(gren);
    EXPECT_EQ(game->units[gren].ammo, 255);
}

TEST_F(UnitValueTest, RefillTransportAndEmbarkedUnits)
{
    // A tank cannot take an organic transport: it loses it.
    const int tiger = game->Add(kTiger);
    game->units[tiger].transportCode = kOpel;
    game->RefillUnit(tiger);
    EXPECT_EQ(game->units[tiger].transportCode, 0);

    // Infantry with a truck keeps its moves, and its fuel because its own fuel byte is 0.
    const int gren = game->Add(kGrenadier);
    CUnit& g = game->units[gren];
    g.transportCode = kOpel;
    g.movesLeft = 9;
    g.fuel = 33;
    game->RefillUnit(gren);
    EXPECT_EQ(g.transportCode, kOpel);
    EXPECT_EQ(g.movesLeft, 9);
    EXPECT_EQ(g.fuel, 33);

    // Embarked: ammunition only.
    const int t2 = game->Add(kTiger);
    CUnit& e = game->units[t2];
    e.carrierCode = kBarge;
    e.movesLeft = 1;
    e.fuel = 2;
    game->RefillUnit(t2);
    EXPECT_EQ(e.ammo, 140);
    EXPECT_EQ(e.movesLeft, 1);
    EXPECT_EQ(e.fuel, 2);

    // Equipment 0 or beyond the file: nothing.
    const int none = game->Add(kDummy);
    const int beyond = game->Add(50);
    game->RefillUnit(none);
    game->RefillUnit(beyond);
    EXPECT_EQ(game->units[none].ammo, 0);
    EXPECT_EQ(game->units[beyond].ammo, 0);
}

TEST_F(UnitValueTest, UnitValue)
{
    const int tiger = game->Add(kTiger); // stored cost 20, strength 10
    EXPECT_EQ(game->GetUnitValue(tiger, FALSE), 240);

    // The larger of current and base strength counts; the transport is scaled the same way.
    const int gren = game->Add(kGrenadier);
    game->units[gren].strength = 7;
    game->units[gren].baseStrength = 12;
    game->units[gren].transportCode = kOpel;
    EXPECT_EQ(game->GetUnitValue(gren, FALSE), 10 * 12 * 12 / 10 + 5 * 12 * 12 / 10);

    // A transport code beyond the file names no transport and adds nothing.
    game->units[gren].transportCode = 77;
    EXPECT_EQ(game->GetUnitValue(gren, FALSE), 10 * 12 * 12 / 10);

    // An equipment code beyond the file is valued as entry 0.
    const int beyond = game->Add(60);
    EXPECT_EQ(game->GetUnitValue(beyond, FALSE), 3 * 12);

    // Auxiliary and free core units are skipped on request.
    game->units[tiger].flagsA |= kUnitA_Aux;
    EXPECT_EQ(game->GetUnitValue(tiger, TRUE), 0);
    EXPECT_EQ(game->GetUnitValue(tiger, FALSE), 240);
    game->units[tiger].flagsA = kUnitA_FreeCore;
    EXPECT_EQ(game->GetUnitValue(tiger, TRUE), 0);

    EXPECT_EQ(game->GetUnitValue(-1, FALSE), 0);
    EXPECT_EQ(game->GetUnitValue(game->unitCount + 1, FALSE), 0);
    game->loaded = 0;
    EXPECT_EQ(game->GetUnitValue(tiger, FALSE), 0);
}

TEST_F(UnitValueTest, PlayerValues)
{
    game->Add(kTiger, 0);                                       // 240
    game->units[game->Add(kGrenadier, 0)].flagsA |= kUnitA_Aux; // 120, auxiliary
    game->Add(kBf109, 1);                                       // 192
    EXPECT_EQ(game->GetPlayerValue(0, FALSE), 360);
    EXPECT_EQ(game->GetPlayerValue(0, TRUE), 240);
    EXPECT_EQ(game->GetPlayerCoreValue(0), 240);
    EXPECT_EQ(game->GetPlayerValue(1, FALSE), 192);
}

TEST_F(UnitValueTest, ArmyValue)
{
    // A lone unit is an army worth its value.
    const int tiger = game->Add(kTiger, 0);
    EXPECT_EQ(game->GetArmyValue(0, FALSE), 240);
    EXPECT_EQ(game->GetArmyValue(1, FALSE), 0);

    // A unit with equipment beyond the file, or an auxiliary one when skipped, leaves the rest
    // of the army counted.
    game->Add(99, 0);
    const int gren = game->Add(kGrenadier, 0);
    game->units[gren].flagsA |= kUnitA_Aux;
    game->Add(kBf109, 1);
    EXPECT_EQ(game->GetArmyValue(0, FALSE), 240 + 120);
    EXPECT_EQ(game->GetArmyValue(0, TRUE), 240);
    EXPECT_EQ(game->GetArmyValue(1, TRUE), 192);
    game->units[tiger].transportCode = kOpel;
    EXPECT_EQ(game->GetArmyValue(0, TRUE), 240 + 60);
}

TEST_F(UnitValueTest, ChangeCost)
{
    const int gren = game->Add(kGrenadier); // stored cost 10, strength 10
    int cost = 99;
    // To a dearer equipment: half the old cost comes back.
    EXPECT_EQ(game->GetChangeCost(gren, kBf109, 0, cost, FALSE), 1);
    EXPECT_EQ(cost, -132);
    // No change.
    EXPECT_EQ(game->GetChangeCost(gren, kGrenadier, 0, cost, FALSE), 0);
    EXPECT_EQ(cost, 0);
    // To a cheaper one: nothing to pay, a refund only at full price.
    EXPECT_EQ(game->GetChangeCost(gren, kOpel, 0, cost, FALSE), 0);
    EXPECT_EQ(cost, 0);
    EXPECT_EQ(game->GetChangeCost(gren, kOpel, 0, cost, TRUE), 0);
    EXPECT_EQ(cost, 60);
    // Adding a transport pays it in full; strength scales.
    game->units[gren].strength = 5;
    EXPECT_EQ(game->GetChangeCost(gren, kGrenadier, kOpel, cost, FALSE), 0);
    EXPECT_EQ(cost, -(5 * 12 * 5 / 10));
}
