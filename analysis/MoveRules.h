#pragma once
// Small rules the movement, fire and sight walks share.
#include <cstdint>

// Scenario option bits of the 32-bit option word at byte 920 of the data block (the word at 922
// is its high half).
constexpr uint32_t kScnPg2Mode = 0x0001;              // the old game's rules: no rails, roads enter anywhere
constexpr uint32_t kScnUnitsBlockDLOF = 0x2000;       // friendly units block the direct line of fire
constexpr uint32_t kScnSpotEx = 0x8000;               // terrain hides hexes and stops sight
constexpr uint32_t kScnRoadsOnImpass = 0x0002u << 16; // roads lead through impassable terrain

// The neighbour of (row, col) in direction d (0..5), clamped into the largest map.
void NeighbourRC(int row, int col, int d, int& nr, int& nc);
