#pragma once
// What one scenario of a campaign gives the first player in prestige: the turn prestige summed
// up to each result's turn limit, and what taking the enemy's hexes would bring. Every sum is
// 16 bits, as the campaign's prestige report has always shown them (they wrap on overflow).
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

class CGame;

struct ScnPrestigeTotals {
    uint16_t turnBV = 0; // turn prestige up to the Brilliant Victory turn limit
    uint16_t turnV = 0;  // ... plus the turns up to the Victory limit
    uint16_t turnTV = 0; // ... plus the turns up to the Tactical Victory limit
    uint16_t turnLS = 0; // ... plus one further turn
    uint16_t available = 0;
    // How many enemy hexes are marked as giving no prestige (what they would give is 0 by
    // that mark, so a sum of their values would always be 0).
    uint16_t noPrestige = 0;

    // Loads the scenario (path, an .xscn; the older .scn of the same name when there is no
    // .xscn) into a batch scenario of its own, never the loaded game, and evaluates it. FALSE,
    // with the totals cleared, when neither file reads; notes (when given) then gets the
    // reason, and lines for hexes whose owner names no player.
    BOOL Evaluate(CString path, std::vector<CString>* notes = nullptr);
    // The same over a game already in memory.
    void EvaluateGame(const CGame& game, std::vector<CString>* notes = nullptr);
};
