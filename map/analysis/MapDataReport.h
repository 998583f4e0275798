#pragma once
// The map data report of a scenario or saved game: per player the victory, supply, port,
// deployment, airfield, owned and escape hexes, the prestige the hexes are worth, terrain
// usage, rail stations, and lists of inconsistencies, triggers, blown hexes, escape hexes and
// fortresses, in "<path without extension>_map_data.txt".
#include "platform/base/CString.h"

class CGame;

// The prestige side 0 or 1 gains by taking a hex of the current map; installed by the map
// settings view. Without it every hex counts 0.
using HexPrestigeFn = int (*)(int row, int col, int side);
HexPrestigeFn InstallHexPrestigeForSide(HexPrestigeFn fn);
int HexPrestigeForSide(int row, int col, int side);

// Writes the report of game's map beside path through a log of its own (the main log is not
// touched) and returns the report's path; empty when it could not be written.
CString ReportMapData(CGame& game, const CString& path);
