/*
 * Fills a CGame supplied by the caller, in place and with the same values each time, so that tests
 * can compare fields against known numbers. Header data comes first, then the map, then the units,
 * since later steps refine what the loops have set. Many values vary with their index, which makes
 * a shifted or swapped entry visible.
 */
#pragma once
// A synthetic scenario built from field values: two players with allies and leaders, victory
// conditions, a 20 x 15 map with roads, rivers, owners and names, and a dozen units with own
// names, a carrier with two units aboard and organic transports.
#include "data/CScenFile.h"

#include <cstring>

namespace tktest {

inline void BuildScenario(CGame& g)
{
    g.UseOwnUnits();
    g.SetTriggerLineCount(4);
    g.version = 27;
    g.kind = 2;
    std::strcpy(g.scenarioName, "Kursk43");
    std::strcpy(g.m_PictureName, "map17");
    std::strcpy(g.introName, "intro");
    std::strcpy(g.music1, "m1");
    for (auto& p : g.player)
        p.defaultStrength = 10; // a stored 0 reads back as 10
    g.player[0].country = 8;
    g.player[0].allies[0] = 9;
    g.player[0].prestige = 1200;
    g.player[0].defaultStrength = 10;
    g.player[0].unitsToBuy = 3;
    g.player[1].country = 20;
    g.player[1].side = 1;
    g.player[1].aiPlayer = 1;
    g.player[1].defaultStrength = 12;
    // Each turn gets its own amount, from 0 up to 147 at index 49, so an array read one place off
    // does not compare equal.
    for (int t = 0; t < 50; ++t)
        g.player[1].turnPrestige[t] = static_cast<uint16_t>(t * 3);
    g.CountPlayers();
    g.startDay = 5;
    g.startMonth = 7;
    g.startYear = 43;
    g.turnsPerDay = 2;
    g.lastTriggerTurn = 5;
    g.frontsMask[0] = 0x11;
    g.factionsMask[5] = 0x80000001u;
    g.options1 = 0x0240;
    g.options3 = 0x08001000;
    g.options4 = 0x10;
    g.victoryFlags = 0x1C;
    g.victoryTurns[1] = 10;
    g.victoryHexes[1][2] = 3;
    g.retreatUnits[0] = 2;
    g.killUnits[1] = 5;
    g.useAi = 2;
    g.word1028 = 0xBEEF;
    g.title = "Operation Citadel";

    g.m_Rows = 15;
    g.m_Cols = 20;
    // AddName returns the index that the cells store below, so the names have to be added before
    // the cells can refer to them.
    const uint16_t kharkov = g.CGameMap::AddName("Kharkov");
    const uint16_t prok = g.CGameMap::AddName("Prokhorovka");
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 20; ++c) {
            SHex& h = g.GetCellRC(r, c);
            // The running cell number modulo 17 cycles through terrains 0 to 16; row 9, column 12
            // gives 192 % 17 = 5. Column 4 is overwritten with 10 further down.
            h.terrain = static_cast<uint8_t>((r * 20 + c) % 17);
            if (r == 7)
                h.roadSides = 0x12;
            if (c == 4) {
                h.terrain = 10;
                h.riverSides = 0x09;
            }
            if (c >= 15)
                h.owner = 2;
        }
    g.GetCellRC(3, 3).nameIndex = kharkov;
    g.GetCellRC(9, 12).nameIndex = prok;
    g.GetCellRC(9, 12).victory = 0x0012;
    g.GetCellRC(2, 2).trigType = 3;
    g.GetCellRC(2, 2).trigText = 2;
    g.GetCellRC(2, 2).fortLevel = 4;
    g.GetCellRC(2, 2).fortStrength = 5;
    g.GetCellRC(5, 5).hexFlags = 0x0003;

    g.unitCount = 12;
    for (int i = 1; i <= 12; ++i) {
        CUnit& u = g.units[i];
        u.Clear();
        u.unitNumber = static_cast<uint16_t>(i);
        u.eqpCode = static_cast<uint16_t>(100 + i);
        u.appearanceCode = u.eqpCode;
        u.player = static_cast<uint8_t>(i > 8 ? 1 : 0);
        u.side = u.player;
        u.country = u.player ? 20 : 8;
        u.x = static_cast<int16_t>(i);
        u.y = static_cast<int16_t>(i % 15);
        u.strength = 10;
        u.baseStrength = 10;
        u.deploy = kDeployDeployed;
        u.flagsB = kUnitB_Valid;
        u.flagsA = kUnitA_CanMove | kUnitA_New;
        // Numbering restarts for each player: units 1 to 8 keep their number, and units 9 to 12
        // become 1 to 4 of the second player.
        u.playerNumber = static_cast<uint16_t>(u.player ? i - 8 : i);
        u.kills[3] = static_cast<uint16_t>(i * 11);
        u.medals[0] = static_cast<uint8_t>(i);
        u.nameIndex = u.eqpCode;
    }
    g.units[2].transportCode = 300;
    g.units[3].transportCode = 301;
    // Unit 6 is a carrier with units 7 and 8 in its hangar.
    g.units[6].hangar[0] = 7;
    g.units[6].hangar[1] = 8;
    g.units[6].hangarCount = 2;
    for (int i : {7, 8}) {
        // The link has to hold both ways: the carrier lists units 7 and 8, and each of them names
        // unit 6.
        g.units[i].carrierLink = 6;
        g.units[i].carrierCode = 400;
        g.units[i].flagsB |= kUnitB_InHangar;
    }
    g.units[10].reinfTurn = 4;
    // Replaces the deployed state from the loop, so this reinforcement waits off the map until its
    // turn.
    g.units[10].deploy = kDeployHQ;
    // Own names are added after the loop, because Clear and the nameIndex assignment there would
    // undo them.
    g.AddUnitName("1st Panzer", &g.units[1]);
    g.AddUnitName("Totenkopf/SS", &g.units[4]);
    g.AddUnitName("", &g.units[5]);
    g.AddUnitName("5th Guards", &g.units[9]);
}

} // namespace tktest
