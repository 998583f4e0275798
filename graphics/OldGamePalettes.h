#pragma once
// The palettes of the terrain tile sprites of the older games, which the tile sheet import
// maps onto Pg2DefaultPalette (Pg2Palette.h). 256 red, green, blue triples each.
#include "platform/base/WinTypes.h"

// tacmap.shp of Panzer General and Allied General.
extern const BYTE TacmapPalette[768];
// TIP.pfp of Pacific General.
extern const BYTE PacGenTipPalette[768];
