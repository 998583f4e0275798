#pragma once
// What is loaded, as the frame's enabling rules and commands test it. The current game, the
// equipment file and the campaign belong to the game data model; until their owners install a
// query, nothing counts as loaded.
#include "platform/base/WinTypes.h"

struct SLoadState {
    bool gameLoaded = false;     // the current game's loaded flag
    bool scenario = false;       // its save kind is 1 (a scenario)
    bool csvSave = false;        // its save kind is 2 (.xcsv or .csv saved game)
    bool dossierByte = false;    // byte 3 of its data block is not 0
    int tileSetNumber = 0;       // byte 736 of its data block
    bool efileLoaded = false;    // the current equipment file's loaded flag
    bool efileLocked = false;    // it may not be edited (LockEquip on, the file came with a scenario)
    bool campaignLoaded = false; // the current campaign's loaded flag
    bool savSave = false;        // the game's save kind is 3 (.xsav or .sav saved game)
    bool mapDefined = false;     // the map editor's own map holds a map
    // The map editor shows the game's own map (entered from the map settings view with no map
    // file of its own): its Save and Save As write the game.
    bool mapEditorOnGame = false;
    // Modified flags of the four loaded objects.
    bool gameModified = false;
    bool efileModified = false;
    bool campaignModified = false;
    bool mapModified = false; // the editor's map
};

using LoadStateQuery = SLoadState (*)();

// Installs the query (nullptr: nothing loaded); returns the previous one.
LoadStateQuery InstallLoadStateQuery(LoadStateQuery query);
SLoadState CurrentLoadState();
