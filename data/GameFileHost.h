#pragma once
// What the loaders, savers and file commands of the current game need of the windows and
// editors above them: the document's save question and views, the new-scenario dialog, the
// map views' map pointer, the unit icons, the campaign file of a campaign saved game and the
// reader of the oldest saved-game bodies. The application and the editors install one host at
// start-up; tests install their own. The base class is the host that nothing installed: it
// answers as a user who keeps everything as it is would.
#include "platform/base/ByteIO.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CGameMap;
class FileGAM;

// What the new-scenario dialog (DlgScnNew, "Create New Scenario") holds after OK.
struct SNewScenarioChoice {
    CString folder;       // scenario folder, ending with a separator
    CString scenarioFile; // the scenario's file (its name part is used)
    CString introFile;    // the intro text file (its name part is used)
    CString mapFile;      // map file or map picture
    CString title;
    int mapMode = 0; // 0 picture only, 1 import from a map file, 2 tiled
    int cols = 0;    // tiled map only
    int rows = 0;
};

// The campaign of a campaign saved game, as far as the game keeps it: the campaign file found
// (or looked for), its title ("Not found" when there was none) and whether it was loaded.
struct SGameCampaign {
    CString path;
    CString title;
    int loaded = 0;
};

class IGameFileHost {
public:
    virtual ~IGameFileHost() = default;

    // The document's question to save a modified game (CAppDoc::AskSave for the game); FALSE
    // when the user cancelled.
    virtual BOOL AskSaveGame() { return TRUE; }
    // The loaded equipment file's unsaved edits, offered for saving before a tool replaces the
    // e-file in memory; FALSE when cancelled (or the save failed): the tool stops.
    virtual BOOL AskSaveEquipment() { return TRUE; }
    // The document's UpdateAllViews with a hint (1 data loaded, 2 names changed).
    virtual void UpdateAllViews(int hint) { (void)hint; }
    // Runs the new-scenario dialog modally; TRUE after OK with choice filled.
    virtual BOOL RunNewScenarioDialog(SNewScenarioChoice& choice)
    {
        (void)choice;
        return FALSE;
    }
    // The map views point at the map editor's own map when they point at map.
    virtual void DetachMapViews(CGameMap* map) { (void)map; }
    // Rebuilds the unit icons of the current game.
    virtual void RebuildUnitIcons() {}
    // Loads a campaign file quietly into the campaign of the game (theGameCampaign); TRUE when
    // loaded, with its title.
    virtual BOOL LoadCampaign(const CString& path, SGameCampaign& campaign);
    // The scenario name of entry index of a campaign file (read quietly, without asking);
    // FALSE when the campaign did not load or has no such entry.
    virtual BOOL ReadCampaignScenarioName(const CString& campaignPath, int index, CString& scenarioName);
    // The body of a saved game older than version 10, after its header line; and the old
    // game's map file of such a game. The base host reads them with the game's own readers.
    virtual BOOL ReadOldSaveBody(FileGAM& game, CByteReader& in);
    virtual void ReadPg2MapFile(FileGAM& game);
};

// Installs a host (nullptr: the default one); returns the previous one.
IGameFileHost* InstallGameFileHost(IGameFileHost* host);
IGameFileHost& GameFileHost();
