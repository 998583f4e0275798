#pragma once
// The hex-side and terrain commands of the map settings view without its windows: road and
// rail sides by hotkey, river sides and the two river ends into the sea, the terrain of a hex
// with its river links, and the fortress of a hex under the extended rules.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

class CGameMap;
struct SHex;

// Side bits of side 0..5 (N, NE, SE, S, SW, NW) in road, rail and river bytes.
extern const uint8_t kHexSideBits[6];

// Ctrl+NumPad: side k of the roads (roads set) or rails flips; a hex left without rails loses
// its rail station. TRUE when the hex changed (always).
BOOL FlipRoadOrRailSide(SHex& hex, BOOL roads, int side);
// Alt+NumPad 8, 9, 3, 2, 1, 7: river side k flips; a sea end (254, 255) becomes side k alone.
// The map keeps river connections from then on.
void RiverSideCommand(CGameMap& map, SHex& hex, int side);
// Alt+NumPad 5: 255 becomes 254, 254 becomes 255, anything else 254.
void RiverSpecialCommand(CGameMap& map, SHex& hex);
// The terrain combo: the hex's terrain; the paint bit only stays on a port, airfield or
// fortification; a river terrain on a map that keeps river connections joins its river
// neighbours. TRUE when the hex changed.
BOOL ChangeHexTerrain(CGameMap& map, int row, int col, int terrain);
// The hex's river byte from its river-like neighbours, each neighbour gaining the opposite side.
void ConnectRiverNeighbours(CGameMap& map, int row, int col);
// Alt+= (step +1) and Alt+- (step -1): the fortress defence of an owned hex, 0..9, with the
// garrison 5 when it becomes 1 and 0 when it becomes 0. FALSE with message for an unowned hex.
BOOL FortressStep(SHex& hex, int step, CString& message);
