/*
 * Sets the terrain filter's check marks in bulk and moves a hex's fortress values between its
 * packed fields and a struct of plain ints, ReadFortress and ApplyFortress mirroring each other.
 */
#include "mapview/MapMarks.h"

void SetAllTerrain(TerrainChecks& checks)
{
    checks.fill(1);
}

void ResetAllTerrain(TerrainChecks& checks)
{
    checks.fill(0);
}

void SetWaterTerrain(TerrainChecks& checks)
{
    // Swamp, Ocean, River, Port, Stream, Impassable River, ShallowSea.
    for (int t : {8, 9, 10, 12, 13, 15, 18})
        checks[t] = 1;
}

SFortressValues ReadFortress(const SHex& hex)
{
    SFortressValues v;
    v.defence = hex.fortLevel;
    v.garrison = hex.fortStrength;
    v.sieged = (hex.mineBits & 0x80) ? 1 : 0;
    return v;
}

BOOL ApplyFortress(SHex& hex, const SFortressValues& values, CString& error)
{
    if (values.defence < 0 || values.defence > 255 || values.garrison < 0 || values.garrison > 255) {
        error = "Fortress values must be between 0 and 255";
        return FALSE;
    }
    hex.fortLevel = static_cast<uint8_t>(values.defence);
    hex.fortStrength = static_cast<uint8_t>(values.garrison);
    // Only bit 0x80 is touched: 0x83 becomes 0x03 when the siege is lifted, the other bits of
    // mineBits staying.
    if (values.sieged)
        hex.mineBits |= 0x80;
    else
        hex.mineBits &= static_cast<uint8_t>(~0x80);
    return TRUE;
}
