#include "scenario/ReverseScenario.h"

#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/FileGAM.h"
#include "data/SNacInfo.h"

#include <algorithm>
#include <utility>

namespace {

// Exchanges two bits of a word.
uint16_t SwapBits(uint16_t word, uint16_t a, uint16_t b)
{
    const bool hasA = (word & a) != 0;
    const bool hasB = (word & b) != 0;
    word = static_cast<uint16_t>(word & ~(a | b));
    if (hasA)
        word |= b;
    if (hasB)
        word |= a;
    return word;
}

} // namespace

void ReverseGamePlayers(CGame& game)
{
    std::swap(game.player[0], game.player[1]);
    // The fronts and factions masks, the leaders and the general records are kept per player
    // slot: they travel with the player record, or the leader numbers of the units and the
    // country slots would point at the other player's.
    for (int slot = 0; slot < 5; ++slot) {
        std::swap(game.frontsMask[slot], game.frontsMask[5 + slot]);
        std::swap(game.factionsMask[slot], game.factionsMask[5 + slot]);
    }
    for (int i = 0; i < kLeadersPerPlayer; ++i)
        std::swap(game.leaders[i], game.leaders[kLeadersPerPlayer + i]);
    std::swap(game.playerStatus[0], game.playerStatus[1]);
    if (game.IsCurrentGame()) {
        std::swap(NationPlayerLists[0], NationPlayerLists[1]);
        for (SNacInfo& n : NacInfo)
            if (n.player < 2)
                n.player = static_cast<uint8_t>(1 - n.player);
    }

    for (int r = 0; r < 110; ++r)
        for (int c = 0; c < 121; ++c) {
            SHex& h = game.GetCellRC(r, c);
            if (h.owner == 1)
                h.owner = 2;
            else if (h.owner == 2)
                h.owner = 1;
            h.victory = SwapBits(h.victory, 0x0100, 0x0200);
            // The other marks of the word (prestige, mines, rail station...) belong to the hex,
            // not to a player: they stay.
            h.hexFlags = SwapBits(h.hexFlags, 0x0001, 0x0002);
        }

    for (int i = 1; i <= game.unitCount && i < kUnitSlots; ++i) {
        CUnit& u = game.units[i];
        if (u.eqpCode == 0)
            continue;
        if (u.player == 0)
            u.player = 1;
        else if (u.player == 1)
            u.player = 0;
    }
    game.Renumber();
}

BOOL ReverseScenario()
{
    if (!theGame.loaded || !theGame.IsScenario()) {
        MsgError("%s", "You need an scenario already loaded");
        return FALSE;
    }
    ReverseGamePlayers(theGame);
    return TRUE;
}

CString ReverseDoneText()
{
    return FormatStr("Done !\nSides have been exchanged\nPlayer 1 is now: %d - %d", theGame.player[0].country,
                     theGame.player[0].side);
}
