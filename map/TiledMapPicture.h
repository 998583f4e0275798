#pragma once
// The picture of a map without a picture of its own, painted from the tile set: made at the
// size the hex grid needs, painted again after edits, and saved.
#include "graphics/CDibPic.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CGameMap;

// Gives pic the size of map's grid ((columns - 1) * 45 + 15 by rows * 50; a side below 1
// becomes 1920), sets the map's geometry to a tiled picture at real size, recomputes its river
// connections and paints it. The picture's valid flag is the result.
BOOL CreateTiledMapPicture(CDibPic& pic, CGameMap* map);
// Recomputes the river connections and paints the map again (after edits of terrain, roads,
// railways, rivers or size).
BOOL RenderTiledMap(CDibPic& pic, CGameMap* map);
// Paints the map and saves the picture by the path's extension (.shp and .s16 as map tiles).
[[nodiscard]] BOOL SaveTiledMapPicture(CDibPic& pic, CGameMap* map, const CString& path);
