#pragma once
// The tile set's links to the loaded objects and the frame: the tile-set number and ground
// condition of the current game for its paintings, and the reload that the frame's tile-source
// toggle asks for. The program entry installs them.
#include "map/CTileFileSet.h"

// The current game's tile-set number (byte 736) and ground condition (byte 738); no game
// loaded gives -1 and dry ground.
STileGameInfo CurrentGameTileInfo();
// Clears the tile set's loaded flag and loads it again; its pictures are to be painted anew.
void ReloadTileSet(int number);
// After a store or an import changed the current game's climate zone (which tile set) or ground
// condition (which rows of it) from the values given: loaded tiles are dropped, so that the next
// painting loads the set the game now names and draws the map anew. Nothing happens when
// neither changed or no tiles are loaded.
void TilesFollowZoneAndGround(int zoneBefore, int groundBefore);
// Installs both (the game query in the map library, the reload among the frame's services).
void InstallTileSetServices();
