#pragma once
// What a hex of a game's map is worth in prestige: to its owner, and to a side that takes it.
// The hex data panel, the map data report and the scenario report all count with these.
class CGame;

// The prestige the hex is worth to its owner: 0 when it has no owner or gives no prestige;
// else f = base prestige x (modifier + 1), twice f for a victory mark, twice f for a supply
// mark or a port, and f for an airfield or a plain hex.
int HexPrestige(const CGame& game, int row, int col);
// The prestige side 0 or 1 gains by taking the hex: 0 when it has no owner, gives no prestige
// or is already held by a player of that side. Only the victory marks of the side's enemy and
// the supply marks of defined players of the other side count.
int HexPrestigeForSide(const CGame& game, int row, int col, int side);

// The same over the loaded game's map.
int HexPrestige(int row, int col);
int HexPrestigeForSide(int row, int col, int side);
