#pragma once
// Data files of the older games built from field values: a map set block (the whole of a
// MAPnn.SET, or the part of a GAMEnnn.SCN after "SetFile"), a terrain layer, the map-name
// table and the scenario list.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tktest {

using HexFn = std::function<int(int row, int col)>;

// cols x rows hexes: name numbers, road bytes and tile numbers per hex; the 12-byte map file
// name and the 18-byte scenario name of the Allied General block.
std::string OldMapSetBlock(int cols, int rows, const HexFn& name, const HexFn& road, const HexFn& tile,
                           const char* mapFile = "", const char* scenario = "");
// cols x rows 16-bit terrain codes.
std::string OldMapTerrainLayer(int cols, int rows, const HexFn& code);
// MAPNAMES.STR of count names, the given ones set.
std::string OldMapNamesFile(int count, const std::vector<std::pair<int, const char*>>& names);
// SCENSTAT.BIN with record k set.
std::string OldMapScenStat(int k, const char* name, const char* description);
void Put16(std::string& s, size_t at, int v);

} // namespace tktest
