#pragma once
// The hex data panel of the map settings view without its windows: what the panel shows of
// the current hex, and what each of its controls writes back.
#include "map/SHex.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CGame;

// Control ids of the panel.
enum : int {
    IDC_HP_TERRAIN = 1300,
    IDC_HP_ROAD_N = 1301, // 1301..1306 N, NE, SE, S, SW, NW
    IDC_HP_RAIL_N = 1311, // 1311..1316
    IDC_HP_STATION = 2568,
    IDC_HP_DIRT = 2468,
    IDC_HP_PAINT = 2645,
    IDC_HP_BLOWN = 2386,
    IDC_HP_NAME = 1125,
    IDC_HP_OWNER = 1168,
    IDC_HP_FLAG = 1194,
    IDC_HP_MINE_AXIS = 2277,
    IDC_HP_MINE_ALLIED = 2278,
    IDC_HP_BV1 = 1200,
    IDC_HP_V1 = 2147,
    IDC_HP_TV1 = 2148,
    IDC_HP_BV2 = 1203,
    IDC_HP_V2 = 2149,
    IDC_HP_TV2 = 2150,
    IDC_HP_ESC_GND = 2797,
    IDC_HP_ESC_AIR = 2796,
    IDC_HP_TURN_ENABLE = 2581,
    IDC_HP_MODIFIER = 2532,
    IDC_HP_PRES = 1584,
    IDC_HP_BASE = 2533,
    IDC_HP_TURN_BASE = 2534,
    IDC_HP_TURN_HEX = 1585,
};
// Supply and deploy check boxes of players 1..4.
constexpr int kSupplyIds[4] = {1196, 1198, 1226, 1228};
constexpr int kDeployIds[4] = {1206, 1210, 1229, 1230};

struct SHexPanel {
    int terrain = 0;
    int roads[6] = {};
    int rails[6] = {};
    int station = 0, stationEnabled = 0;
    int dirt = 0, dirtEnabled = 0;
    int paint = 0, paintEnabled = 0;
    int blown = 0;
    int flag = 0, owner = 0, nameIndex = 0;
    int escAir = 0, escGround = 0, escEnabled = 0;
    int marksEnabled = 1;  // supply, BV and deploy boxes: not on an escape hex
    int gradedVictory = 0; // the V and TV boxes are usable
    int deploy[4] = {};
    int supply[4] = {};
    int victory[6] = {}; // side 1 BV, V, TV, side 2 BV, V, TV
    int mineAxis = 0, mineAllied = 0;
    int turnPrestige = 0, turnEnabled = 0;
    int modifier = 0;
    int prestigeBase = 0, turnBase = 0, turnHex = 0;
    int escapeConflict = 0; // an escape hex the rules or its other marks do not allow
};

// A hex may be an escape hex: the scenario's escape rule is on and the hex has no victory,
// supply or deploy mark.
BOOL CanBeEscapeHex(const CGame& game, const SHex& hex);
SHexPanel ReadHexPanel(const CGame& game, const SHex& hex);

// One control changed to value (a check box 0 or 1, a combo's index, an edit's number).
// TRUE when the hex changed; warning is set when the user should be told something first.
BOOL ApplyHexPanelChange(CGame& game, SHex& hex, int controlId, int value, CString& warning);
// Whether a change of the hex changed what the tiles of a tiled map draw for it: terrain (Dirt
// on an owned plain hex makes an airfield of it, for one), roads, railways, the rail station.
BOOL ChangeRedrawsTiles(const SHex& before, const SHex& after);
