/*
 * Works out how much prestige a scenario offers the first player, both from the turn table and
 * from hexes held by the other side. Evaluate finds and parses the scenario file into a temporary
 * CScenFile, then hands it to EvaluateGame, which does the arithmetic and can also run alone on a
 * game in memory. Both start by resetting the whole struct, so results never accumulate between
 * calls.
 */
#include "campaign/ScnPrestigeTotals.h"

#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CScenFile.h"
#include "map/CPos.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"

#include <memory>

namespace {

constexpr int kPrestigeTurns = 40;
constexpr uint16_t kNoPrestigeHex = 0x0100; // hex flags: the hex gives no prestige
constexpr int kTerrainAirfield = 2;
constexpr int kTerrainPort = 12;

} // namespace

void ScnPrestigeTotals::EvaluateGame(const CGame& g, std::vector<CString>* notes)
{
    *this = ScnPrestigeTotals();
    const uint16_t* p = g.player[0].turnPrestige;
    const int b1 = g.victoryTurns[1], b2 = g.victoryTurns[2], b3 = g.victoryTurns[3];
    int t = 0;
    // The three loops cover adjoining ranges, and each total starts from the one before. With
    // limits 10, 15 and 20, turnBV sums p[0] to p[9], turnV adds p[10] to p[14], turnTV adds p[15]
    // to p[19], and turnLS adds p[20]. The kPrestigeTurns test keeps a larger limit inside the
    // table.
    for (; t < b1 && t < kPrestigeTurns; ++t)
        turnBV = static_cast<uint16_t>(turnBV + p[t]);
    turnV = turnBV;
    for (t = b1; t < b2 && t < kPrestigeTurns; ++t)
        turnV = static_cast<uint16_t>(turnV + p[t]);
    turnTV = turnV;
    for (t = b2; t < b3 && t < kPrestigeTurns; ++t)
        turnTV = static_cast<uint16_t>(turnTV + p[t]);
    // The turn after the Tactical Victory limit: the last one a losing player still plays.
    turnLS = turnTV;
    if (t < kPrestigeTurns)
        turnLS = static_cast<uint16_t>(turnLS + p[t]);

    const int side = g.player[0].side;
    for (int row = 0; row < kMapMaxRows; ++row) {
        for (int col = 0; col < kMapMaxCols; ++col) {
            const SHex& h = g.GetCellRC(row, col);
            // Owners count from 1, so 0 must be skipped before owner - 1 is used as an index.
            if (h.owner == 0)
                continue;
            if (h.owner > kPlayers) {
                // An owner byte past the four players belongs to no side.
                if (notes)
                    notes->push_back(FormatStr("%s: hex (row %d, column %d) has owner %d, which names no "
                                               "player; not counted",
                                               g.path.GetString(), row, col, h.owner));
                continue;
            }
            if (g.player[h.owner - 1].side == side)
                continue;
            const bool marked = (h.hexFlags & kNoPrestigeHex) != 0;
            // Bits 9 and 10 hold a multiplier less one, giving 1 to 4. With baseHexPrestige 50 and
            // both bits set, the base is 200.
            const int base = marked ? 0 : g.baseHexPrestige * (((h.hexFlags >> 9) & 3) + 1);
            const int twice = 2 * base;
            const bool victory = h.IsVictoryHex() != 0;
            bool special = h.terrain == kTerrainPort;
            // The first player's own supply bit never counts; the third and fourth players
            // take part only once they have a country.
            for (int q = 1; q < kPlayers && !special; ++q)
                if ((h.victory & (0x0100 << q)) && g.player[q].side != side &&
                    (q < 2 || g.player[q].country != 0))
                    special = true;
            const bool bonus = h.terrain == kTerrainAirfield && (victory || special);
            // With base 50, a plain hex or an ordinary airfield gives 50, a victory hex 100, and a
            // victory port 200 because both doubles add up. An airfield that is a victory hex
            // gives 150, and 250 if it is special as well.
            const int value = (bonus ? base : 0) + (!victory && !special && !bonus ? base : 0) +
                              (victory ? twice : 0) + (special ? twice : 0);
            if (marked)
                ++noPrestige;
            else
                available = static_cast<uint16_t>(available + value);
        }
    }
}

BOOL ScnPrestigeTotals::Evaluate(CString path, std::vector<CString>* notes)
{
    *this = ScnPrestigeTotals();
    if (!plat::FileExists(path.GetString())) {
        const CString scn = SplitPath(path, 4) + ".scn";
        if (!plat::FileExists(scn.GetString()))
            return FALSE;
        // The copy of the path is replaced so that parsing and any notes name the file really
        // read.
        path = scn;
    }
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path.GetString(), bytes)) {
        if (notes)
            notes->push_back(FormatStr("%s: cannot be read", path.GetString()));
        return FALSE;
    }
    // About a megabyte of map and data: kept off the stack.
    auto scen = std::make_unique<CScenFile>();
    scen->quiet = 1;
    scen->UseOwnUnits();
    scen->path = path;
    CByteReader in(bytes, path);
    if (!scen->ReadXscnSections(in, path, FALSE)) {
        // The parser's own message is preferred; the general one only fills in when it left none.
        if (notes)
            notes->push_back(scen->readError.IsEmpty() ? FormatStr("%s: cannot be read", path.GetString())
                                                       : scen->readError);
        return FALSE;
    }
    EvaluateGame(*scen, notes);
    return TRUE;
}
