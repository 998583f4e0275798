#include "analysis/HexPrestige.h"

#include "data/CGame.h"
#include "data/FileGAM.h"

namespace {

constexpr uint16_t kNoPrestige = 0x0100;
constexpr uint16_t kDirtAirfield = 0x0100; // word 18: an airfield made by the Dirt switch

BOOL InGrid(int row, int col)
{
    return row >= 0 && row < kGridRows && col >= 0 && col < kGridStride;
}

// f: the base prestige times the hex's modifier (bits 9..10 hold modifier - 1).
int HexFactor(const CGame& game, const SHex& h)
{
    return game.baseHexPrestige * (((h.hexFlags >> 9) & 3) + 1);
}

int Sum(const SHex& h, int f, BOOL victory, BOOL supply)
{
    const BOOL dirtMade = (h.hexState & kDirtAirfield) != 0;
    const BOOL airfield = h.terrain == kTerAirfield && !dirtMade;
    const BOOL plain = !victory && !supply && !airfield && !dirtMade;
    return (victory ? 2 * f : 0) + (supply ? 2 * f : 0) + (airfield || plain ? f : 0);
}

const SHex* OwnedGivingHex(const CGame& game, int row, int col)
{
    if (!InGrid(row, col))
        return nullptr;
    const SHex& h = game.GetCellRC(row, col);
    if (h.owner == 0 || (h.hexFlags & kNoPrestige))
        return nullptr;
    return &h;
}

} // namespace

int HexPrestige(const CGame& game, int row, int col)
{
    const SHex* h = OwnedGivingHex(game, row, col);
    if (!h)
        return 0;
    const BOOL supply = h->IsSupplyHex() || h->terrain == kTerPort;
    return Sum(*h, HexFactor(game, *h), h->IsVictoryHex(), supply);
}

int HexPrestigeForSide(const CGame& game, int row, int col, int side)
{
    const SHex* h = OwnedGivingHex(game, row, col);
    if (!h)
        return 0;
    // An owner byte past the four players belongs to no side: nothing to take from it.
    if (h->owner > kPlayers || game.player[h->owner - 1].side == side)
        return 0;
    const BOOL victory = side == 1 ? h->IsVictoryHexSide2() : h->IsVictoryHexSide1();
    BOOL supply = h->terrain == kTerPort;
    for (int p = 0; p < kPlayers && !supply; ++p) {
        if (!(h->victory & (0x0100 << p)) || game.player[p].side == side)
            continue;
        // Players 1 and 2 always take part; 3 and 4 only once they have a country.
        if (p < 2 || game.player[p].country != 0)
            supply = TRUE;
    }
    return Sum(*h, HexFactor(game, *h), victory, supply);
}

int HexPrestige(int row, int col)
{
    return HexPrestige(theGame, row, col);
}
