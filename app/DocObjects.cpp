/*
 * Puts one face on the program's global game, equipment file, campaign and editor map, so that the
 * document can load, save and query them alike. A path is first sorted into a file kind, which
 * decides the view and the recent list; the caller then uses the loader for that kind. Calls go
 * through DocObjects(), which gives the installed object or the built-in one. Most methods only
 * forward to the globals, while State gathers their flags into one copy and AfterGameLoad brings
 * the map, tiles and views in line with a new game.
 */
#include "DocObjects.h"

#include "app/AppGlobals.h"
#include "app/FileSelect.h"
#include "app/LoadState.h"
#include "app/SwitchView.h"
#include "app/ViewKinds.h"
#include "core/CAppState.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/GameLinks.h"
#include "map/CGameMap.h"
#include "map/CTileFileSet.h"
#include "platform/base/UiHost.h"
#include <utility>

CGameMap theEditorMap;
CGameMap* theViewMap = &theGame;

namespace {

CDocObjects g_ownObjects;
CDocObjects* g_objects = nullptr;
CheckerFolderFn g_checkerFolder = nullptr;
CheckerRefreshFn g_checkerRefresh = nullptr;

// Extensions are compared as whole strings, dot included, so a new row needs its dot and capitals.
// For example, a.xcsv gives .XCSV, which does not match the .CSV row and ends as kDocSave rather
// than kDocPg2Save.
struct SExtRow {
    const char* ext;
    int kind;
};
// In the order the kinds are tested.
const SExtRow kExtRows[] = {
    {".SCN", kDocScenario},   {".XSCN", kDocScenario}, {".SAV", kDocPg2Save},   {".CSV", kDocPg2Save},
    {".EML", kDocPg2Save},    {".XSAV", kDocSave},     {".XCSV", kDocSave},     {".EQP", kDocEquipment},
    {".XEQP", kDocEquipment}, {".CAM", kDocCampaign},  {".XCAM", kDocCampaign}, {".MAP", kDocMap},
    {".MAPX", kDocMap},
};

} // namespace

int DocFileKindOf(const CString& path)
{
    const CString ext = GetExtUpper(path);
    for (const SExtRow& r : kExtRows)
        if (ext == r.ext)
            return r.kind;
    return kDocUnknown;
}

int ViewKindOfDocFile(int fileKind)
{
    switch (fileKind) {
    case kDocScenario:
    case kDocPg2Save:
    case kDocSave: return kViewScenario;
    case kDocEquipment: return kViewEquipment;
    case kDocCampaign: return kViewCampaign;
    case kDocMap: return kViewMapEditor;
    default: return 0;
    }
}

// Scenarios and saved games share a view but keep separate recent lists. Unknown is -1 here, not
// the 0 that ViewKindOfDocFile gives.
int RecentListOfDocFile(int fileKind)
{
    switch (fileKind) {
    case kDocScenario: return kRecentScn;
    case kDocPg2Save:
    case kDocSave: return kRecentSav;
    case kDocEquipment: return kRecentEqp;
    case kDocCampaign: return kRecentCam;
    case kDocMap: return kRecentMap;
    default: return -1;
    }
}

// Returns the callback that was installed before, so a caller can put it back when it is done.
CheckerFolderFn InstallCheckerFolder(CheckerFolderFn fn)
{
    return std::exchange(g_checkerFolder, fn);
}

CheckerRefreshFn InstallCheckerRefresh(CheckerRefreshFn fn)
{
    return std::exchange(g_checkerRefresh, fn);
}

// Only the pointer is kept: the caller still owns the object and must install another, or nullptr,
// before destroying it.
CDocObjects* InstallDocObjects(CDocObjects* objects)
{
    return std::exchange(g_objects, objects);
}

CDocObjects& DocObjects()
{
    return g_objects ? *g_objects : g_ownObjects;
}

bool MapEditorShowsGame()
{
    return theMapEdit != nullptr && theViewMap == static_cast<CGameMap*>(&theGame);
}

// The result is a copy taken at the moment of the call, so it must be fetched again after a load,
// a save or an edit.
SDocState CDocObjects::State()
{
    const SLoadState l = CurrentLoadState();
    SDocState s;
    s.gameLoaded = l.gameLoaded;
    s.gameModified = l.gameModified;
    // The first match wins: a scenario comes before csvSave, and csvSave before savSave. With
    // scenario false and both save flags set, the kind is kSaveCsv.
    s.gameSaveKind = l.scenario ? kSaveScenario : (l.csvSave ? kSaveCsv : (l.savSave ? kSaveSav : kSaveNone));
    s.gamePath = theGame.path;
    // The never-written mark counts only while a game is loaded, so a mark left on an empty game
    // does not show.
    s.gameNeverWritten = l.gameLoaded && theGame.neverWritten != 0;
    s.efileLoaded = l.efileLoaded;
    s.efileModified = l.efileModified;
    s.efileToFix = theFileEQP.ToFix != 0;
    s.efilePath = theFileEQP.path;
    s.efileNeverWritten = l.efileLoaded && theFileEQP.neverWritten != 0;
    s.campaignLoaded = l.campaignLoaded;
    s.campaignModified = l.campaignModified;
    s.campaignPath = theCampaign.path;
    s.campaignNeverWritten = l.campaignLoaded && theCampaign.neverWritten != 0;
    s.mapDefined = theEditorMap.m_MapDefined != 0;
    s.mapModified = l.mapModified || theEditorMap.m_Modified != 0;
    s.mapPath = theEditorMap.m_FilePath;
    s.mapNeverWritten = s.mapDefined && theEditorMap.m_NeverWritten != 0;
    s.mapEditorOnGame = MapEditorShowsGame();
    s.checkerFolder = g_checkerFolder ? g_checkerFolder() : CString();
    return s;
}

int CDocObjects::LoadXscn(const CString& path)
{
    return theGame.LoadGameFile(path, FALSE);
}

int CDocObjects::LoadPg2Save(const CString& path)
{
    return theGame.LoadGameFile(path, FALSE);
}

int CDocObjects::LoadXsav(const CString& path)
{
    return theGame.LoadGameFile(path, FALSE);
}

BOOL CDocObjects::LoadEquipment(const CString& path)
{
    return theFileEQP.Load(path);
}

BOOL CDocObjects::LoadCampaign(const CString& path)
{
    // The loader works on a local copy, so the caller's path stays as it was.
    CString file = path;
    return theCampaign.Load(file, FALSE);
}

BOOL CDocObjects::LoadMap(const CString& path)
{
    // The map counts as read when the reader took the file and the map is defined afterwards
    // under the name asked for.
    if (!theEditorMap.LoadMap(path, TRUE, FALSE))
        return FALSE;
    // A defined map alone would not prove this load worked, as one could be left from before; the
    // name must match too, ignoring case.
    return theEditorMap.m_MapDefined &&
           SplitPath(theEditorMap.m_FilePath, 1).CompareNoCase(SplitPath(path, 1)) == 0;
}

// Call it after the load has set theGame.path, because the connections file is derived from it.
// The view pointer moves only when a map editor exists and shows the game. ResetTileSet and
// ShowEditorMap are virtual, so overrides in an installed object run here too.
void CDocObjects::AfterGameLoad(BOOL scenario)
{
    theGame.m_Picture.valid = 0;
    ResetTileSet();
    RunGameLoadChecks();
    theGame.LoadConex(theGame.ConexScenarioFile(theGame.path));
    if (scenario) {
        if (theMapEdit && theViewMap == &theGame)
            ShowEditorMap();
        InvalidateOtherViews(TRUE);
    } else {
        InvalidateOtherViews(TRUE);
        if (theMapEdit && theViewMap == &theGame)
            ShowEditorMap();
    }
}

// Belongs directly after a load: it clears the modified mark, so a later call would drop the mark
// of unsaved edits.
void CDocObjects::MarkEquipmentOpened()
{
    theFileEQP.OpenedAsDocument = 1;
    theFileEQP.modified = 0;
}

void CDocObjects::ResetTileSet()
{
    // The tile set loads its tiles again at its next painting (the new game may name another
    // tile set), and the map views paint their pictures anew.
    theTileSet.m_loaded = 0;
    theTileSet.m_redrawNeeded = 1;
}

// The test must come before the assignment. A repeated call finds the editor's map already shown
// and leaves its picture valid.
void CDocObjects::ShowEditorMap()
{
    // The editor's one picture was the game's: its own map's is to be loaded again.
    if (theViewMap != &theEditorMap)
        theEditorMap.m_Picture.valid = 0;
    theViewMap = &theEditorMap;
}

void CDocObjects::ClearViewFilled(int viewKind)
{
    ClearViewFilledFlag(viewKind);
}

void CDocObjects::ResetMapPictureList()
{
    // The map views own the picture list; they start it again on the hint of the load.
}

void CDocObjects::RefreshChecker()
{
    if (g_checkerRefresh)
        g_checkerRefresh();
}

BOOL CDocObjects::SaveXscn(const CString& path)
{
    return theGame.SaveXscn(path, TRUE);
}

BOOL CDocObjects::SaveXsav(const CString& path)
{
    return theGame.SaveXsav(path);
}

// Uses the same name rule as the load in AfterGameLoad, so one scenario path leads to the same
// connections file both ways.
void CDocObjects::SaveConex(const CString& scenarioPath)
{
    static_cast<void>(theGame.SaveConex(theGame.ConexScenarioFile(scenarioPath))); // it reports a failure
}

BOOL CDocObjects::SaveGameFile(const CString& path)
{
    return theGame.SaveGameFile(path);
}

BOOL CDocObjects::SaveEquipment(const CString& path)
{
    return theFileEQP.Save(path);
}

BOOL CDocObjects::SaveCampaign(const CString& path)
{
    return theCampaign.Save(path, FALSE);
}

BOOL CDocObjects::SaveMapx(const CString& path)
{
    return theEditorMap.SaveMapx(path);
}

// An empty name stays empty, so a cancelled question never gains an extension. An unknown kind
// also gives an empty name.
CString CDocObjects::SaveNameFor(int docKind, const CString& chosen)
{
    if (chosen.IsEmpty())
        return chosen;
    switch (docKind) {
    case kSaveDocGame: return theGame.SaveNameFor(chosen);
    case kSaveDocEFile: return EFile::SaveTarget(chosen);
    case kSaveDocCampaign: return plat::WithKindExtension(chosen, "xcam");
    case kSaveDocMap: return plat::WithKindExtension(chosen, "mapx");
    default: return CString();
    }
}

// State combines this flag with the load state's own by OR, so setting it is enough for the map to
// be reported as modified.
void CDocObjects::SetMapModified()
{
    theEditorMap.m_Modified = 1;
}

CString CDocObjects::AskScenarioFile(BOOL open, const CString& path, const CString& title)
{
    // Opening shows the picker with the highlighted scenario's title.
    if (open)
        return SelectScenarioFile(path, title, CString());
    CString out;
    return theGame.AskScenarioFile(out, open, path, title);
}

CString CDocObjects::AskSavedGameFile(BOOL open, const CString& path, const CString& title)
{
    return theGame.AskSavedGameFile(path, open, title);
}

CString CDocObjects::AskEFilePath(BOOL open, const CString& path, const CString& title)
{
    return theFileEQP.AskEFilePath(open, path, title);
}

CString CDocObjects::AskCampaignPath(BOOL open, const CString& path, const CString& title)
{
    // The campaign questions carry titles of their own.
    (void)title;
    return theCampaign.AskCampaignPath(open, path);
}

// The given path is not used; the question gets no starting place from the caller.
CString CDocObjects::AskMapxFile(BOOL open, const CString& path)
{
    (void)path;
    CString out;
    return theEditorMap.AskMapxFile(out, open);
}

int CDocObjects::CheckPlayerSides()
{
    return theGame.CheckPlayerSides();
}
