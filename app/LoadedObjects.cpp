/*
 * Gathers the flags of the current game, equipment file, editor map and campaign into one
 * SLoadState. The function fits LoadStateQuery, so it can be installed as the query behind
 * CurrentLoadState.
 */
#include "LoadedObjects.h"

#include "app/DocObjects.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "map/CGameMap.h"

SLoadState QueryLoadedObjects()
{
    // The result is a snapshot: later changes to the objects show only in a new call.
    SLoadState s;
    s.gameLoaded = theGame.loaded != 0;
    s.scenario = theGame.IsScenario() != FALSE;
    s.csvSave = theGame.IsCsvSave() != FALSE;
    s.savSave = theGame.IsSavSave() != FALSE;
    s.dossierByte = theGame.campaign != 0; // byte 3 of the data block
    s.tileSetNumber = theGame.latitude;    // byte 736: the tile set follows the climate zone
    s.gameModified = theGame.modified != 0;
    s.efileLoaded = theFileEQP.loaded != 0;
    // The sense is reversed here: locked means that CanEdit said no.
    s.efileLocked = theFileEQP.CanEdit() == FALSE;
    s.efileModified = theFileEQP.modified != 0;
    s.mapDefined = theEditorMap.m_MapDefined != 0;
    s.mapEditorOnGame = MapEditorShowsGame();
    s.campaignLoaded = theCampaign.loaded != 0;
    s.campaignModified = theCampaign.modified != 0;
    return s;
}
