#pragma once
// The map data report of a scenario or saved game: per player the victory, supply, port,
// deployment, airfield, owned and escape hexes, the prestige the hexes are worth, terrain
// usage, rail stations, and lists of inconsistencies, triggers, blown hexes, escape hexes and
// fortresses, in "<path without extension>_map_data.txt".
#include "analysis/HexPrestige.h"
#include "platform/base/CString.h"

class CGame;

// Replaces the loaded game's HexPrestigeForSide (tests count with their own values); nullptr
// goes back to the real one. Returns the one installed before.
using HexPrestigeFn = int (*)(int row, int col, int side);
HexPrestigeFn InstallHexPrestigeForSide(HexPrestigeFn fn);

// Writes the report of game's map beside path through a log of its own (the main log is not
// touched) and returns the report's path; empty when it could not be written.
CString ReportMapData(CGame& game, const CString& path);
