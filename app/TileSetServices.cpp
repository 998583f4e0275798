/*
 * Links the tile set to the current game and the frame through two installed callbacks. Clearing
 * m_loaded marks the tiles as stale, and m_redrawNeeded asks for a new painting.
 */
#include "app/TileSetServices.h"

#include "app/FrameServices.h"
#include "data/FileGAM.h"

STileGameInfo CurrentGameTileInfo()
{
    STileGameInfo info;
    if (theGame.loaded) {
        info.tileSetNumber = theGame.latitude;
        info.ground = theGame.ground;
    }
    return info;
}

void ReloadTileSet(int number)
{
    theTileSet.m_loaded = 0;
    theTileSet.m_redrawNeeded = 1;
    theTileSet.LoadTiles(number);
}

void TilesFollowZoneAndGround(int zoneBefore, int groundBefore)
{
    // Call this after theGame has changed: the arguments are the old values, compared with the
    // present ones.
    if (!theTileSet.m_loaded || (zoneBefore == theGame.latitude && groundBefore == theGame.ground))
        return;
    theTileSet.m_loaded = 0;
    theTileSet.m_redrawNeeded = 1;
}

void InstallTileSetServices()
{
    InstallTileGameQuery(&CurrentGameTileInfo);
    FrameServices().reloadTiles = &ReloadTileSet;
}
