#pragma once
// The loaded objects as the document sees them: the kind of file a path names, the loaders,
// savers and file questions of each kind, their loaded and modified state, and the views'
// refill flags that an open touches. The document reaches them only through the installed
// CDocObjects, so that tests can put recording loaders in their place. The base class works on
// the program's own objects: the current game, the current equipment file, the map editor's
// map, and the document's campaign.
#include "core/AppServices.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CGameMap;

// The map editor's own map, and the map the map views show (the game's or the editor's).
extern CGameMap theEditorMap;
extern CGameMap* theViewMap;
// The map editor stands and shows the game's own map (entered from the map settings view with
// no map file of its own, or sent there by the view): what it edits, saves and names is the game.
bool MapEditorShowsGame();

// File kinds an open can name, tested in this order.
enum EDocFileKind : int {
    kDocUnknown = 0,
    kDocScenario,  // .SCN .XSCN
    kDocPg2Save,   // .SAV .CSV .EML
    kDocSave,      // .XSAV .XCSV
    kDocEquipment, // .EQP .XEQP
    kDocCampaign,  // .CAM .XCAM
    kDocMap,       // .MAP .MAPX
};

// By the extension, whatever its case.
int DocFileKindOf(const CString& path);
// The view kind that shows a file kind (0 for an unknown one).
int ViewKindOfDocFile(int fileKind);
// The recent list (RecentListKind) of a file kind, -1 for an unknown one.
int RecentListOfDocFile(int fileKind);

// What the title and the save questions read of the four loaded objects.
struct SDocState {
    bool gameLoaded = false;
    bool gameModified = false;
    bool gameNeverWritten = false; // a new game: its first save goes through Save As
    int gameSaveKind = 0; // kSaveScenario, kSaveCsv, kSaveSav
    CString gamePath;
    bool efileLoaded = false;
    bool efileModified = false;
    bool efileToFix = false;
    bool efileNeverWritten = false; // a new, imported or converted e-file: first saved through Save As
    CString efilePath;
    bool campaignLoaded = false;
    bool campaignModified = false;
    bool campaignNeverWritten = false;
    CString campaignPath;
    bool mapDefined = false;
    bool mapModified = false;
    bool mapNeverWritten = false; // a new or imported map: its first save goes through Save As
    // The map editor shows the game's own map: view 7's object is then the game.
    bool mapEditorOnGame = false;
    CString mapPath;
    CString checkerFolder; // the folder the file checker lists
};

class CDocObjects {
public:
    virtual ~CDocObjects() = default;

    virtual SDocState State();

    // Loaders. The game loaders answer a negative value when nothing was loaded; the others
    // FALSE when the file was not read (the loader told the user why).
    virtual int LoadXscn(const CString& path);
    virtual int LoadPg2Save(const CString& path);
    virtual int LoadXsav(const CString& path);
    virtual BOOL LoadEquipment(const CString& path);
    virtual BOOL LoadCampaign(const CString& path);
    virtual BOOL LoadMap(const CString& path);

    // The checks after a game load: map picture and tile flags, the carriers' hangars and the
    // leader table, the river connections, then (scenario: after, saved game: before) the
    // other views marked for refilling, the map views back on the editor's map.
    virtual void AfterGameLoad(BOOL scenario);
    // The equipment file opened on its own: counts as the document's, not modified.
    virtual void MarkEquipmentOpened();
    // Tiles of the tile set reloaded at the next painting.
    virtual void ResetTileSet();
    // The map views show the editor's map.
    virtual void ShowEditorMap();
    // The view of kind refills itself when shown next (when it exists).
    virtual void ClearViewFilled(int viewKind);
    // The map picture list starts again.
    virtual void ResetMapPictureList();
    // The file checker rebuilds its lists.
    virtual void RefreshChecker();

    // Savers, each under the path given: TRUE when the file was written, FALSE when not (the
    // saver told the user why, and the object stays modified).
    [[nodiscard]] virtual BOOL SaveXscn(const CString& path);
    [[nodiscard]] virtual BOOL SaveXsav(const CString& path);
    virtual void SaveConex(const CString& scenarioPath);
    [[nodiscard]] virtual BOOL SaveGameFile(const CString& path);
    [[nodiscard]] virtual BOOL SaveEquipment(const CString& path);
    [[nodiscard]] virtual BOOL SaveCampaign(const CString& path);
    [[nodiscard]] virtual BOOL SaveMapx(const CString& path);
    // The one name a document of kind (ESavedDoc) is written under for a name chosen: the
    // kind's extension (the game's own name for an e-file); empty when it has none.
    virtual CString SaveNameFor(int docKind, const CString& chosen);
    // The editor's map counts as modified (a map in the old format, or without a file).
    virtual void SetMapModified();

    // File questions of each kind (open or save form); empty when cancelled.
    virtual CString AskScenarioFile(BOOL open, const CString& path, const CString& title);
    virtual CString AskSavedGameFile(BOOL open, const CString& path, const CString& title);
    virtual CString AskEFilePath(BOOL open, const CString& path, const CString& title);
    virtual CString AskCampaignPath(BOOL open, const CString& path, const CString& title);
    virtual CString AskMapxFile(BOOL open, const CString& path);
    // The all-on-one-side question of the game before the program closes; 2 when cancelled.
    virtual int CheckPlayerSides();
};

// The folder the file checker lists (the checker view installs it; empty without one).
using CheckerFolderFn = CString (*)();
CheckerFolderFn InstallCheckerFolder(CheckerFolderFn fn);
// The file checker's rebuild of its lists (the checker view installs it).
using CheckerRefreshFn = void (*)();
CheckerRefreshFn InstallCheckerRefresh(CheckerRefreshFn fn);

// Installs the objects (nullptr: the program's own); returns the previous one.
CDocObjects* InstallDocObjects(CDocObjects* objects);
CDocObjects& DocObjects();
