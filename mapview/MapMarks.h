#pragma once
// The terrain filter dialog's buttons and the fortress values of a hex, without their windows.
#include "map/SHex.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <cstdint>

using TerrainChecks = std::array<int, 19>;

// "Set &All", "&Reaset All", "Set Water" (which leaves the other terrains as they are).
void SetAllTerrain(TerrainChecks& checks);
void ResetAllTerrain(TerrainChecks& checks);
void SetWaterTerrain(TerrainChecks& checks);

// Defence (byte 28), garrison (byte 29) and the sieged bit (0x80 of byte 4) of a hex.
struct SFortressValues {
    int defence = 0;
    int garrison = 0;
    int sieged = 0;
};
SFortressValues ReadFortress(const SHex& hex);
// Stores the values; a value outside 0..255 is refused (error set, the hex unchanged), as it
// would not fit its byte.
BOOL ApplyFortress(SHex& hex, const SFortressValues& values, CString& error);
