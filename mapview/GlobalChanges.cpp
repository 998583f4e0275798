/*
 * Counts and rewrites hexes in bulk, for a map alone or for a loaded game together with its units
 * and players. The map functions visit the grid through ForEachGridHex, compare each hex with a
 * choice and mark the map modified only if a hex changed. Choices arrive as combo indexes where 0
 * means no change, so a terrain, country or name index is one above the stored value, while a
 * player index equals the hex owner. The item builders must therefore keep their entries in
 * exactly that order.
 */
#include "mapview/GlobalChanges.h"

#include "core/TextFormat.h"
#include "data/CGame.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "map/SHex.h"

#include <cstdio>

namespace {

// Calls fn for each cell, row by row. A return inside the callback ends the work on that one hex
// and not the walk.
template <typename Fn> void ForEachGridHex(CGameMap& map, Fn fn)
{
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c)
            fn(map.GetCellRC(r, c));
}

template <typename Fn> void ForEachGridHex(const CGameMap& map, Fn fn)
{
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c)
            fn(map.GetCellRC(r, c));
}

// Bit of hexFlags; the hex panel shows a hex that has it as modifier 0.
constexpr uint16_t kNoPrestige = 0x0100;

// Moves player x's bit of a four-bit set (bit 0 player 1) to player y; TRUE when x was in it.
BOOL MovePlayerBit(uint16_t& word, int shift, int x, int y)
{
    // With shift 8, x 1 and y 3, from is 0x0100 and to is 0x0400. A word that holds both, 0x0500,
    // ends as 0x0400, so the two marks merge into one.
    const uint16_t from = static_cast<uint16_t>(1u << (shift + x - 1));
    const uint16_t to = static_cast<uint16_t>(1u << (shift + y - 1));
    if (!(word & from))
        return FALSE;
    word = static_cast<uint16_t>((word & ~from) | to);
    return TRUE;
}

} // namespace

std::vector<CString> TerrainChoiceItems()
{
    std::vector<CString> items{CString("No change")};
    char buf[96];
    for (int t = 0; t < 19; ++t) {
        std::snprintf(buf, sizeof buf, "%02d %s", t, TerrainTypeNames[t]);
        items.push_back(buf);
    }
    return items;
}

SGlobalMapCounts CountMapHexes(const CGameMap& map)
{
    SGlobalMapCounts n;
    ForEachGridHex(map, [&n](const SHex& h) {
        // Codes past the 19 known ones would index outside the arrays. Such a hex is left out of
        // the terrain counts but still counted by owner below.
        if (h.terrain < 19) {
            ++n.terrain[h.terrain];
            if (h.nameIndex)
                ++n.named[h.terrain];
        }
        if (h.owner)
            ++((h.hexFlags & kNoPrestige) ? n.notGiving : n.giving);
    });
    return n;
}

int ChangeMapTerrain(CGameMap& map, int fromIndex, int toIndex)
{
    if (fromIndex < 1 || fromIndex > 19 || toIndex < 1 || toIndex > 19)
        return 0;
    const uint8_t from = static_cast<uint8_t>(fromIndex - 1), to = static_cast<uint8_t>(toIndex - 1);
    int changed = 0;
    ForEachGridHex(map, [&](SHex& h) {
        if (h.terrain == from && from != to) {
            h.terrain = to;
            // Runs after the new code is stored, since the hex itself is all the helper gets to
            // judge by.
            DropPaintTheTerrainCannotCarry(h);
            ++changed;
        }
    });
    if (changed)
        map.SetModified();
    return changed;
}

BOOL SetNamesForTerrain(CGameMap& map, int terrainIndex, const CString& name, int& changed, CString& message)
{
    changed = 0;
    // Checked before AddName, so a terrain without hexes does not put an unused name into the map.
    if (terrainIndex < 1 || terrainIndex > 19 || CountMapHexes(map).terrain[terrainIndex - 1] == 0) {
        message = "Nothing to change ...";
        return FALSE;
    }
    uint16_t index = 0;
    if (!name.IsEmpty()) {
        // Index 0 stands for no name, which is why an empty text skips this call and why 0 coming
        // back means failure.
        index = map.AddName(name);
        if (index == 0) {
            message = "Could not add new name ...";
            return FALSE;
        }
    }
    const uint8_t terrain = static_cast<uint8_t>(terrainIndex - 1);
    ForEachGridHex(map, [&](SHex& h) {
        if (h.terrain == terrain && h.nameIndex != index) {
            h.nameIndex = index;
            ++changed;
        }
    });
    if (changed)
        map.SetModified();
    // Also TRUE with changed at 0, when all hexes of the terrain had this name already.
    return TRUE;
}

int ResetMapPrestige(CGameMap& map)
{
    int changed = 0;
    ForEachGridHex(map, [&changed](SHex& h) {
        // Hexes already marked are passed over, so a second run returns 0.
        if (h.owner && !(h.hexFlags & kNoPrestige)) {
            h.hexFlags |= kNoPrestige;
            ++changed;
        }
    });
    if (changed)
        map.SetModified();
    return changed;
}

std::vector<CString> NacsCountryItems()
{
    std::vector<CString> items{CString("No change")};
    const int countries = CurrentTexts ? CurrentTexts->countryCount : 0;
    for (int c = 0; c < countries && c < kCountrySlots; ++c)
        items.push_back(FormatStr("%-3d %s", c, CurrentTexts->GetCountryName(c).GetString()));
    return items;
}

std::vector<CString> NacsPlayerItems(const CGame& g, BOOL withClear)
{
    std::vector<CString> items{CString("No change")};
    for (int p = 0; p < kPlayers; ++p) {
        if (g.player[p].country == 0) {
            // The entry keeps its place even for a player without a country, so that index k still
            // means player k.
            items.push_back("Not set");
            continue;
        }
        const CString side = CurrentTexts ? CurrentTexts->GetSideName(g.player[p].side, 0) : CString();
        items.push_back(FormatStr("Player %d  [%s]", p + 1, side.GetString()));
    }
    if (withClear)
        items.push_back("Clear player if any");
    return items;
}

std::vector<CString> NacsNameItems(const CGameMap& map)
{
    std::vector<CString> items{CString("No change"), CString("None")};
    // The loop starts at 1 because "None" is already in the items; names[1] thus lands at index 2,
    // which ApplyGlobalNacs turns back into name 1.
    const std::vector<CString> names = map.NameComboEntries("None");
    for (size_t i = 1; i < names.size(); ++i)
        items.push_back(names[i]);
    return items;
}

SNacsCounts CountNacsMatches(const CGame& g, const SGlobalNacs& q)
{
    SNacsCounts n;
    // Flags are compared as they stand now. ApplyGlobalNacs replaces flags first, so its player
    // count can differ from this one when both choices involve the same country.
    ForEachGridHex(static_cast<const CGameMap&>(g), [&](const SHex& h) {
        if (q.replaceFlag > 0 && h.flag && h.flag == q.replaceFlag - 1)
            ++n.flags;
        if (q.nameTerrain > 0 && h.terrain == q.nameTerrain - 1)
            ++n.names;
        if (q.flagForPlayer > 0 && h.flag && h.flag == q.flagForPlayer - 1)
            ++n.players;
    });
    return n;
}

BOOL IsNacsMoveRefused(const SGlobalNacs& q)
{
    return q.moveFrom >= 1 && q.moveFrom <= kPlayers && q.moveFrom == q.moveTo;
}

SNacsResult ApplyGlobalNacs(FileGAM& g, SGlobalNacs& q)
{
    SNacsResult r;
    q.changed = FALSE;
    const int x = q.moveFrom, y = q.moveTo;
    const BOOL armed = x >= 1 && x <= kPlayers && y >= 1 && y <= kPlayers && x != y;
    ForEachGridHex(static_cast<CGameMap&>(g), [&](SHex& h) {
        // The steps on a hex build on each other: the new flag is what the next test sees, and an
        // owner set there can be moved on further down. With replaceFlag 4, withFlag 8 and
        // flagForPlayer 8, a hex with flag 3 gets flag 7 and then the new owner too.
        if (h.flag && q.replaceFlag > 0 && h.flag == q.replaceFlag - 1 && q.withFlag >= 2) {
            h.flag = static_cast<uint8_t>(q.withFlag - 1);
            ++r.flags;
        }
        if (h.flag && q.flagForPlayer > 0 && h.flag == q.flagForPlayer - 1 && q.setPlayer >= 1) {
            ++r.players;
            // An index above the players is the "Clear player" entry and gives owner 0.
            h.owner = static_cast<uint8_t>(q.setPlayer <= kPlayers ? q.setPlayer : 0);
        }
        if (q.nameTerrain > 0 && h.terrain == q.nameTerrain - 1 && q.setMapName >= 2) {
            h.nameIndex = static_cast<uint16_t>(q.setMapName - 1);
            ++r.names;
        }
        if (!armed)
            return;
        if (h.owner == x) {
            h.owner = static_cast<uint8_t>(y);
            ++r.moved;
        }
        if (!(h.victory & 0xFF00) && !(h.hexFlags & 0x000F))
            return;
        // Each set that changes adds one to moved, so a hex with both an owner and a supply mark
        // of player x counts twice.
        if (MovePlayerBit(h.victory, 8, x, y))
            ++r.moved;
        if (MovePlayerBit(h.hexFlags, 0, x, y))
            ++r.moved;
        if (MovePlayerBit(h.victory, 12, x, y))
            ++r.moved;
    });
    if (armed) {
        if (g.units)
            for (int n = 1; n <= g.unitCount; ++n) {
                CUnit& u = g.units[n];
                // Units number players from 0, hex owners from 1.
                if (u.player != x - 1)
                    continue;
                u.player = static_cast<uint8_t>(y - 1);
                // The side follows the new player, otherwise the unit would keep fighting for the
                // old one.
                u.side = g.player[y - 1].side;
                ++r.moved;
                ++r.units;
            }
        if (r.units)
            g.Renumber();
        // The moved player is removed: no main country, so it reads "Not set".
        SPlayer& from = g.player[x - 1];
        from.country = 0;
        for (uint8_t& a : from.allies)
            a = 0;
    }
    q.changed = r.moved || r.flags || r.players || r.names || r.terrain ? TRUE : FALSE;
    if (q.changed)
        g.FileZrv::SetModified(1);
    return r;
}

CString GlobalNacsMessage(const SGlobalNacs& q, const SNacsResult& r)
{
    // In this text "owner" is the hex flag and "player" is the owner field, so r.flags comes
    // before r.players.
    return FormatStr(
        "\n%d data for player %d has changed to player %d\n%d Hexes have modified owner\n%d Hexes "
        "have modified player\n%d Hexes have been named\n%d Hexes have chenged terrain type\n",
        r.moved, q.moveFrom, q.moveTo, r.flags, r.players, r.names, r.terrain);
}
