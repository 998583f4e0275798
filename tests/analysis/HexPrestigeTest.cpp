/*
 * Checks the prestige value of a single hex, once for its owner and once for a side that would
 * take it. The fixture builds a CGame of its own, with two players on opposite sides and a base
 * value of 40. Hex writes each case into the same cell, which the function under test then reads.
 */
#include "analysis/HexPrestige.h"
#include "data/CGame.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct PrestigeCase {
    const char* what;
    int terrain;
    // Low byte: victory marks, where 0x0001 and 0x0004 count for side 0 and 0x0010 for side 1.
    // High byte: supply marks, one bit per player, so 0x0400 belongs to player 3.
    uint16_t victory;  // word 10
    uint16_t hexFlags; // word 12
    uint16_t hexState; // word 18
    int owner;
    int worth;
};

class HexPrestigeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = std::make_unique<CGame>();
        game->baseHexPrestige = 40;
        game->player[0].side = 0;
        game->player[0].country = 8;
        game->player[1].side = 1;
        game->player[1].country = 1;
    }
    SHex& Hex(const PrestigeCase& c)
    {
        // Row 3, column 4 is reused by all cases, so each field a case can vary is written again
        // and nothing carries over.
        SHex& h = game->GetCellRC(3, 4);
        h.terrain = static_cast<uint8_t>(c.terrain);
        h.victory = c.victory;
        h.hexFlags = c.hexFlags;
        h.hexState = c.hexState;
        h.owner = static_cast<uint8_t>(c.owner);
        return h;
    }
    std::unique_ptr<CGame> game;
};

} // namespace

TEST_F(HexPrestigeTest, OwnerWorthByMarksTerrainAndModifier)
{
    // Victory and supply count 80 each, and a port counts as supply. An airfield adds 40 unless it
    // is dirt-made: 80 + 80 + 40 = 200. The modifier multiplies the sum, so the victory port with
    // modifier 1 gives (80 + 80) x 2 = 320.
    const PrestigeCase cases[] = {
        {"unowned", 0, 0x0001, 0, 0, 0, 0},
        {"no prestige", 0, 0x0001, 0x0100, 0, 1, 0},
        {"plain", 0, 0, 0, 0, 1, 40},
        {"airfield", 2, 0, 0, 0, 1, 40},
        {"victory", 1, 0x0002, 0, 0, 1, 80},
        {"supply", 0, 0x0400, 0, 0, 1, 80},
        {"port", 12, 0, 0, 0, 2, 80},
        {"victory and supply", 1, 0x0110, 0, 0, 1, 160},
        {"victory airfield", 2, 0x0001, 0, 0, 1, 120},
        {"supply airfield", 2, 0x0100, 0, 0, 1, 120},
        {"victory and supply airfield", 2, 0x0101, 0, 0, 1, 200},
        {"dirt-made airfield", 2, 0, 0, 0x0100, 1, 0},
        {"dirt-made victory airfield", 2, 0x0001, 0, 0x0100, 1, 80},
        {"modifier bits 1: victory port", 12, 0x0001, 0x0200, 0, 1, 320},
        {"modifier bits 3", 0, 0, 0x0600, 0, 1, 160},
    };
    for (const PrestigeCase& c : cases) {
        Hex(c);
        EXPECT_EQ(HexPrestige(*game, 3, 4), c.worth) << c.what;
    }
    // A row or column outside the grid is worth 0.
    EXPECT_EQ(HexPrestige(*game, -1, 4), 0);
    EXPECT_EQ(HexPrestige(*game, 3, 122), 0);
}

TEST_F(HexPrestigeTest, WhatASideGainsByTakingIt)
{
    // Player 3 is on side 0 but has no country yet; player 4 is on side 0 with one.
    game->player[2].side = 0;
    game->player[3].side = 0;
    // The country is what makes a player count: supply bit 0x0800 then raises the hex to 80, while
    // 0x0400 of player 3 leaves it at 40.
    game->player[3].country = 3;
    struct SideCase {
        const char* what;
        PrestigeCase hex;
        // Sides count from 0 but the hex's owner from 1: owner 1 is player[0] on side 0.
        int side;
        int worth;
    } cases[] = {
        {"own side takes nothing", {"", 1, 0x0011, 0, 0, 1, 0}, 0, 0},
        {"side 1 takes side 2's victory mark", {"", 1, 0x0010, 0, 0, 1, 0}, 1, 80},
        {"side 1 ignores side 1's victory mark", {"", 1, 0x0001, 0, 0, 1, 0}, 1, 40},
        {"side 0 takes side 1's victory mark", {"", 1, 0x0004, 0, 0, 2, 0}, 0, 80},
        {"supply of undefined player 3 counts nothing", {"", 0, 0x0400, 0, 0, 1, 0}, 1, 40},
        {"supply of defined player 4", {"", 0, 0x0800, 0, 0, 1, 0}, 1, 80},
        {"supply of a player of the taking side", {"", 0, 0x0200, 0, 0, 1, 0}, 1, 40},
        {"port always supplies", {"", 12, 0, 0, 0, 1, 0}, 1, 80},
        {"no prestige", {"", 1, 0x0010, 0x0100, 0, 1, 0}, 1, 0},
        {"owner byte past the players", {"", 0, 0, 0, 0, 7, 0}, 1, 0},
    };
    for (const SideCase& c : cases) {
        Hex(c.hex);
        EXPECT_EQ(HexPrestigeForSide(*game, 3, 4, c.side), c.worth) << c.what;
    }
}
