#pragma once
// The two global-change dialogs of the map views without their windows.
//
// "Map Globals" works on any map: how many hexes of each terrain type it has and how many of
// them are named, one terrain replaced by another, one map name given to all hexes of a
// terrain, and every owned hex marked as giving no prestige.
//
// "Global Scenario and Map Changes" works on the loaded game: one hex flag replaced by
// another, the owner of the hexes that show a flag, one map name for a terrain type, and every
// piece of one player's data (owned hexes, supply and deploy marks, units) moved to another
// player, the first being removed.
//
// Both cover the whole grid (rows 0..109, columns 0..120), whatever the map's own size.
#include "map/CGameMap.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <vector>

class CGame;
class FileGAM;

// "No change", then "%02d %s" for the 19 terrain codes.
std::vector<CString> TerrainChoiceItems();

// ---- Map Globals ----
struct SGlobalMapCounts {
    std::array<int, 19> terrain{}; // hexes per terrain code
    std::array<int, 19> named{};   // of those, hexes with a map name
    int giving = 0;                // owned hexes giving prestige
    int notGiving = 0;             // owned hexes marked as giving none
};
SGlobalMapCounts CountMapHexes(const CGameMap& map);
// Combo indexes: 0 "No change", k = terrain k - 1. The number of hexes changed; the map is
// marked modified when there was one.
int ChangeMapTerrain(CGameMap& map, int fromIndex, int toIndex);
// Every hex of the terrain gets the name (an empty text removes the names). FALSE with
// message set when nothing was done: no terrain chosen or none of its hexes ("Nothing to
// change ..."), or a name that could not be added.
BOOL SetNamesForTerrain(CGameMap& map, int terrainIndex, const CString& name, int& changed, CString& message);
// Every owned hex gives no prestige; the number of hexes that changed.
int ResetMapPrestige(CGameMap& map);

// ---- Global Scenario and Map Changes ----
struct SGlobalNacs {
    int replaceFlag = 0;   // 0 no change, k country k - 1
    int withFlag = 0;      // the same; index 1 (country 0) clears nothing
    int flagForPlayer = 0; // the same
    int setPlayer = 0;     // 0 no change, 1..4 player, 5 clear the owner
    int nameTerrain = 0;   // 0 no change, k terrain k - 1
    int setMapName = 0;    // 0 no change, 1 "None", k >= 2 map name k - 1
    int moveFrom = 0;      // 0 no change, 1..4
    int moveTo = 0;
    BOOL changed = FALSE;
};
struct SNacsCounts {
    int flags = 0, names = 0, players = 0;
};
struct SNacsResult {
    int moved = 0, flags = 0, players = 0, names = 0, terrain = 0, units = 0;
};

// The combos' entries.
std::vector<CString> NacsCountryItems();
std::vector<CString> NacsPlayerItems(const CGame& game, BOOL withClear);
std::vector<CString> NacsNameItems(const CGameMap& map);
// The hexes each of the three first choices would touch.
SNacsCounts CountNacsMatches(const CGame& game, const SGlobalNacs& choice);
// Moving a player's data onto the same player would only remove that player; refused.
BOOL IsNacsMoveRefused(const SGlobalNacs& choice);
// Applies the choices hex by hex, then moves the units and removes the moved player; sets
// choice.changed and marks the game modified when anything changed.
SNacsResult ApplyGlobalNacs(FileGAM& game, SGlobalNacs& choice);
// The closing message.
CString GlobalNacsMessage(const SGlobalNacs& choice, const SNacsResult& r);
