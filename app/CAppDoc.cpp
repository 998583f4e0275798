#include "CAppDoc.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/AppVersion.h"
#include "app/DocObjects.h"
#include "app/DocTools.h"
#include "app/FileSelect.h"
#include "app/FrameServices.h"
#include "app/RecentLists.h"
#include "app/SwitchView.h"
#include "app/ViewKinds.h"
#include "core/CAppState.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/EFile.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameLinks.h"
#include "data/GameTexts.h"
#include "icons/CDat2.h"
#include "icons/IconServices.h"
#include "map/CGameMap.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <utility>


namespace {

// What the title and Ctrl+S read of the object the current view shows.
struct SViewObject {
    bool known = false;
    bool loaded = false;
    bool modified = false;
    CString path;
    bool neverWritten = false;
};

SViewObject ObjectOfView(const SDocState& s, int viewKind)
{
    SViewObject o;
    switch (viewKind) {
    case kViewCampaign:
        o = {true, s.campaignLoaded, s.campaignModified, s.campaignPath, s.campaignNeverWritten};
        break;
    case kViewScenario:
    case kViewUnits:
    case kViewMapSettings: o = {true, s.gameLoaded, s.gameModified, s.gamePath, s.gameNeverWritten}; break;
    case kViewEquipment: o = {true, s.efileLoaded, s.efileModified, s.efilePath, s.efileNeverWritten}; break;
    case kViewMapEditor:
        // The editor edits the game's own map when it has no map file of its own.
        if (s.mapEditorOnGame)
            o = {true, s.gameLoaded, s.gameModified, s.gamePath, s.gameNeverWritten};
        else
            o = {true, s.mapDefined, s.mapModified, s.mapPath, s.mapNeverWritten};
        break;
    default: break;
    }
    return o;
}

bool AnyModified(const SDocState& s)
{
    return s.gameModified || s.efileModified || s.campaignModified || s.mapModified;
}

// The document a view shows, as the save path numbers them (0: none).
int SavedDocOfView(const SDocState& s, int viewKind)
{
    switch (viewKind) {
    case kViewCampaign: return kSaveDocCampaign;
    case kViewScenario:
    case kViewUnits:
    case kViewMapSettings: return kSaveDocGame;
    case kViewEquipment: return kSaveDocEFile;
    case kViewMapEditor: return s.mapEditorOnGame ? kSaveDocGame : kSaveDocMap;
    default: return 0;
    }
}

// What the save path reads of one loaded document.
struct SSavedDoc {
    bool loaded = false;
    bool modified = false;
    bool neverWritten = false;
    CString path;
};

SSavedDoc SavedDocOf(const SDocState& s, int docKind)
{
    switch (docKind) {
    case kSaveDocGame: return {s.gameLoaded, s.gameModified, s.gameNeverWritten, s.gamePath};
    case kSaveDocEFile: return {s.efileLoaded, s.efileModified, s.efileNeverWritten, s.efilePath};
    case kSaveDocCampaign: return {s.campaignLoaded, s.campaignModified, s.campaignNeverWritten, s.campaignPath};
    case kSaveDocMap: return {s.mapDefined, s.mapModified, s.mapNeverWritten, s.mapPath};
    default: return {};
    }
}

} // namespace

CAppDoc::CAppDoc()
{
    theDoc = this;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    m_previousHost = InstallDocHost(this);
    m_previousInvalidate = InstallInvalidateOtherViews([](BOOL all) { ClearOtherViewsFilled(all); });
    m_previousGameHost = InstallGameFileHost(&m_gameHost);
    OnCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    OnCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    // "New Campaign..." shows the campaign view, then the campaign editor's dialog.
    OnCommand(ID_NEW_CAMPAIGN, [this] {
        if (!FrameServices().newCampaign)
            return;
        SwitchTo(kViewCampaign);
        FrameServices().newCampaign();
    });
    OnUpdate(ID_NEW_CAMPAIGN,
             [](plat::CCmdUI* ui) { ui->Enable(FrameServices().newCampaign != nullptr ? TRUE : FALSE); });
    // "New Scenario..." shows the summary view, then asks what to make and makes it there.
    OnCommand(ID_NEW_SCENARIO, [this] {
        if (!FrameServices().newScenarioDialog)
            return;
        SwitchTo(kViewScenario);
        theGame.NewScenario();
    });
    OnUpdate(ID_NEW_SCENARIO, [](plat::CCmdUI* ui) {
        ui->Enable(FrameServices().newScenarioDialog != nullptr ? TRUE : FALSE);
    });
    OnCommand(ID_LOAD_ICON_DAT, [] {
        const CString file = theIconLib.SelectDatFile();
        if (!file.IsEmpty())
            theIconLib.Load(file, FALSE);
    });
    // The current text tables from a Nations.txt or GUI97.txt the user picks.
    OnCommand(ID_LOAD_NATIONS, [this] {
        if (!CurrentTexts)
            return;
        const CString file = CurrentTexts->AskNationsFile(CString(), TRUE);
        if (file.IsEmpty())
            return;
        CurrentTexts->LoadTexts(file);
        UpdateAllViews(nullptr, 2);
    });
    RegisterGameTools();
}

void CAppDoc::RegisterGameTools()
{
    auto gameLoaded = [](plat::CCmdUI* ui) { ui->Enable(theGame.loaded ? TRUE : FALSE); };

    // The game map's names that no hex uses; in the map editor its own handler cleans the
    // edited map instead.
    OnCommand(ID_CLEAN_MAP_NAMES, [this] {
        if (!theGame.loaded)
            return;
        int changed = 0;
        theGame.CleanMapNames(&changed);
        if (changed)
            theGame.SetModified(1);
        UpdateAllViews(nullptr, 2);
    });
    OnUpdate(ID_CLEAN_MAP_NAMES, gameLoaded);

    // The unit-name table: clean, empty, and the round trip through "<game>_names.log".
    const std::pair<UINT, void (*)()> nameTools[] = {
        {ID_CLEAN_UNIT_NAMES, [] { theGame.CleanUnitNames(); }},
        {ID_REMOVE_UNIT_NAMES, [] { theGame.RemoveAllUnitNames(); }},
        {ID_EXPORT_UNIT_NAMES, [] { theGame.ExportUnitNames(TRUE); }},
        {ID_IMPORT_UNIT_NAMES, [] { theGame.ImportUnitNames(TRUE); }},
    };
    for (auto [cmd, run] : nameTools) {
        OnCommand(cmd, [this, run] {
            if (!theGame.loaded)
                return;
            run();
            // A name change that marked the game modified shows in the title too.
            UpdateTitle();
            UpdateAllViews(nullptr, 2);
        });
        OnUpdate(cmd, gameLoaded);
    }
    // The names file opens in the desktop's editor; there is nothing to open before an export
    // (or the user) made it.
    OnCommand(ID_EDIT_UNIT_NAMES, [] {
        if (!theGame.loaded)
            return;
        const CString file = theGame.UnitNamesFilePath();
        if (plat::FileExists(file))
            ShowTextFile(file, TRUE);
    });
    OnUpdate(ID_EDIT_UNIT_NAMES, [](plat::CCmdUI* ui) {
        ui->Enable(theGame.loaded && plat::FileExists(theGame.UnitNamesFilePath()) ? TRUE : FALSE);
    });

    // The killed units leave the game; the units after them move down into their places.
    OnCommand(ID_REMOVE_KILLED_UNITS, [this] {
        if (!theGame.loaded)
            return;
        const int before = theGame.unitCount;
        const SUnitMoves moves = theGame.RemoveKilledUnits();
        if (theGame.unitCount != before) {
            theGame.SetModified(1);
            // The views' own unit numbers follow before they are drawn again.
            if (m_frame)
                m_frame->FollowMovedUnits(moves);
            // The icons are kept per unit number: the moved units take theirs along.
            RebuildUnitIconsIfInstalled();
        }
        UpdateAllViews(nullptr, 1);
        UpdateTitle();
    });
    // With no killed unit there is nothing to remove.
    OnUpdate(ID_REMOVE_KILLED_UNITS,
             [](plat::CCmdUI* ui) { ui->Enable(theGame.loaded && HasKilledUnits(theGame) ? TRUE : FALSE); });

    // The scenario part of a campaign saved game from its scenario file (the frame enables it
    // for a saved game of the .xcsv kind only).
    OnCommand(ID_RELOAD_SCEN_DATA, [this] {
        if (!theGame.loaded || !theGame.IsCsvSave())
            return;
        if (!theGame.ReloadScenarioData())
            return;
        UpdateAllViews(nullptr, 1);
        UpdateTitle();
    });

    // The loaded scenario's file and side files under a new name; the game, still naming the
    // old file, is unloaded after.
    OnCommand(ID_RENAME_SCENARIO, [this] {
        if (!theGame.loaded || !theGame.IsScenario())
            return;
        if (!theGame.RenameScenario())
            return;
        theGame.Reset();
        UpdateTitle();
        if (m_frame)
            m_frame->ClearGameViews();
        UpdateAllViews(nullptr, 1);
    });
    OnUpdate(ID_RENAME_SCENARIO,
             [](plat::CCmdUI* ui) { ui->Enable(theGame.loaded && theGame.IsScenario() ? TRUE : FALSE); });
}

void CAppDoc::SaveSettingsAtExit()
{
    if (!m_saveSettingsOnClose)
        return;
    m_saveSettingsOnClose = false;
    // A failed save was reported by the save itself; a good one needs no box at exit.
    static_cast<void>(theAppState.SaveSettings(false));
}

CAppDoc::~CAppDoc()
{
    // The program is going without its window having closed (the window was never made).
    SaveSettingsAtExit();
    InstallDocHost(m_previousHost);
    InstallInvalidateOtherViews(m_previousInvalidate);
    InstallGameFileHost(m_previousGameHost);
    if (theDoc == this)
        theDoc = nullptr;
}

BOOL CAppDoc::CGameHost::AskSaveGame()
{
    return m_doc.AskSave(1);
}

BOOL CAppDoc::CGameHost::AskSaveEquipment()
{
    return m_doc.AskSave(3);
}

BOOL CAppDoc::CGameHost::RunNewScenarioDialog(SNewScenarioChoice& choice)
{
    const auto& run = FrameServices().newScenarioDialog;
    return run ? run(choice) : FALSE;
}

void CAppDoc::CGameHost::UpdateAllViews(int hint)
{
    m_doc.plat::CDocument::UpdateAllViews(nullptr, hint);
}

void CAppDoc::CGameHost::RebuildUnitIcons()
{
    RebuildUnitIconsIfInstalled();
}

void CAppDoc::CGameHost::DetachMapViews(CGameMap* map)
{
    if (theViewMap == map)
        DocObjects().ShowEditorMap();
}

void CAppDoc::SetModifiedFlag(BOOL modified)
{
    plat::CDocument::SetModifiedFlag(modified);
}

BOOL CAppDoc::RefreshModified()
{
    BOOL modified = AnyModified(DocObjects().State()) ? TRUE : FALSE;
    plat::CDocument::SetModifiedFlag(modified);
    return modified;
}

CString CAppDoc::BuildTitle(int pathLength) const
{
    auto shorten = [pathLength](const CString& path) {
        return pathLength > 0 ? ShortenPath(path, pathLength) : path;
    };
    const SDocState s = DocObjects().State();
    CString fileText;
    if (theViewKind == kViewCheckFiles) {
        fileText = shorten(s.checkerFolder);
    } else {
        SViewObject o = ObjectOfView(s, theViewKind);
        if (o.known && o.loaded) {
            fileText = shorten(o.path);
            if (theViewKind == kViewEquipment && s.efileToFix)
                fileText += " to FIX";
        }
    }
    if (AnyModified(s)) {
        fileText += " <Modif:";
        if (s.gameModified)
            fileText += s.gameSaveKind == kSaveCsv ? " CSV" : (s.gameSaveKind == kSaveSav ? " SAV" : " SCN");
        if (s.efileModified)
            fileText += " EQP";
        if (s.campaignModified)
            fileText += " CAM";
        if (s.mapModified)
            fileText += " MAPX";
        fileText += "> ";
    }
    const char* prefix = (theSettings.OptionsHigh & kOptHiDebugTitle) ? "DBG * " : "";
    CString version = AppVersionLine();
    const char* view = ViewTitleWord(theViewKind);
    if (theViewKind == kViewCheckFiles)
        return FormatString("%s%s  - %s  %s", prefix, version.GetString(), view, fileText.GetString());
    return FormatString("%s%s - %s - File: %s", prefix, version.GetString(), view, fileText.GetString());
}

void CAppDoc::UpdateTitle()
{
    RefreshModified();
    SetTitleBase(BuildTitle());
}

void CAppDoc::SetTitle(const char*)
{
    UpdateTitle();
}

void CAppDoc::SwitchTo(int kind)
{
    if (m_frame)
        m_frame->SwitchView(kind);
    else
        theViewKind = kind;
}

BOOL CAppDoc::LoadKind(int fileKind, CString& path)
{
    CDocObjects& obj = DocObjects();
    switch (fileKind) {
    case kDocScenario:
    case kDocPg2Save:
    case kDocSave: {
        int r = fileKind == kDocScenario  ? obj.LoadXscn(path)
                : fileKind == kDocPg2Save ? obj.LoadPg2Save(path)
                                          : obj.LoadXsav(path);
        if (r < 0)
            return FALSE;
        obj.AfterGameLoad(fileKind == kDocScenario ? TRUE : FALSE);
        path = obj.State().gamePath;
        return TRUE;
    }
    case kDocEquipment: {
        BOOL ok = obj.LoadEquipment(path);
        obj.ClearViewFilled(kViewEquipment);
        SwitchTo(kViewEquipment);
        if (!ok)
            return FALSE;
        obj.MarkEquipmentOpened();
        path = obj.State().efilePath;
        return TRUE;
    }
    case kDocCampaign: {
        obj.ResetTileSet();
        BOOL ok = obj.LoadCampaign(path);
        obj.ClearViewFilled(kViewCampaign);
        SwitchTo(kViewCampaign);
        if (!ok)
            return FALSE;
        path = obj.State().campaignPath;
        return TRUE;
    }
    case kDocMap: {
        obj.ResetTileSet();
        BOOL ok = obj.LoadMap(path);
        obj.ShowEditorMap();
        obj.ClearViewFilled(kViewMapEditor);
        SwitchTo(kViewMapEditor);
        if (!ok)
            return FALSE;
        theSettings.SetMapxFolder(path);
        return TRUE;
    }
    default: return FALSE; // nothing loaded
    }
}

BOOL CAppDoc::OpenFile(const CString& pathIn)
{
    CString path = pathIn;
    const int fileKind = DocFileKindOf(path);
    if (fileKind == kDocUnknown) {
        // The command line, the shell and "Open Last File" can hand over any file. One of no
        // kind the program reads loads nothing, so it changes nothing either: the e-file folder
        // the loaded objects were found by and the file opened again at the next start stay.
        MsgError("Tesselkit opens scenarios, saved games, equipment files, campaigns and maps "
                 "only; this file is none of them:\n%s",
                 path.GetString());
        return FALSE;
    }

    // The questions come before anything changes: a Cancel leaves the loaded objects, the
    // e-file folder, the log and the view as they were.
    BOOL go = TRUE;
    switch (fileKind) {
    case kDocScenario:
    case kDocPg2Save:
    case kDocSave: go = AskSave(1) && AskSave(3); break;
    case kDocEquipment: go = AskSave(3); break;
    case kDocCampaign: go = AskSave(2) && AskSave(3); break;
    case kDocMap: go = AskSave(5); break;
    default: break;
    }
    if (!go) {
        UpdateTitle();
        return FALSE;
    }
    return OpenAnswered(path, fileKind);
}

BOOL CAppDoc::OpenAnswered(const CString& pathIn, int fileKind)
{
    CString path = pathIn;
    theMainLog.SetName(path);
    theSettings.OpenedPath = path;
    const CString oldEFileFolder = theSettings.EFileFolder;
    if (fileKind == kDocEquipment)
        theSettings.EFileFolder = SplitPath(path, 0);
    else if (fileKind != kDocMap)
        theSettings.EFileFolder = GetParentFolder(path);
    DocObjects().ClearViewFilled(kViewEquipment);
    SwitchTo(kViewScenario);

    BOOL loaded = LoadKind(fileKind, path);
    if (loaded) {
        AddRecentFile(RecentListOfDocFile(fileKind), path);
        DocObjects().ResetMapPictureList();
        theSettings.LastOpen = path;
        UpdateAllViews(nullptr, 1);
    } else if (fileKind != kDocMap) {
        // Nothing was loaded: the objects still loaded keep the folder they came from.
        theSettings.EFileFolder = oldEFileFolder;
        // A game loader that failed after it had emptied the game leaves no game behind: the
        // views must not go on showing (and editing) the one that was there.
        const bool gameKind = fileKind == kDocScenario || fileKind == kDocPg2Save || fileKind == kDocSave;
        if (gameKind && !DocObjects().State().gameLoaded) {
            if (m_frame)
                m_frame->ClearGameViews();
            UpdateAllViews(nullptr, 0);
        }
    }
    UpdateTitle();
    theMainLog.CloseEx(TRUE, FALSE);
    return loaded;
}

BOOL CAppDoc::BeginBatchRewrite(const std::vector<CString>& paths)
{
    m_reloadAfterBatch.clear();
    RefreshModified();
    const SDocState s = DocObjects().State();
    const struct {
        bool loaded;
        CString path;
        int askKind;
    } objects[] = {{s.gameLoaded, s.gamePath, 1},
                   {s.efileLoaded, s.efilePath, 3},
                   {s.campaignLoaded, s.campaignPath, 2},
                   {s.mapDefined, s.mapPath, 5}};
    std::vector<CString> found;
    for (const auto& o : objects) {
        if (!o.loaded || o.path.IsEmpty())
            continue;
        const bool among = std::any_of(paths.begin(), paths.end(),
                                       [&](const CString& p) { return plat::SamePath(p, o.path); });
        if (!among)
            continue;
        // The tool writes under the loaded object: its unsaved edits are saved first (or let
        // go), never written back over the tool's work by a later Save.
        const CQuestionNote note("(No: these changes are lost if the tool rewrites this file)");
        if (!AskSave(o.askKind)) {
            UpdateTitle();
            return FALSE;
        }
        found.push_back(o.path);
    }
    m_reloadAfterBatch = std::move(found);
    return TRUE;
}

void CAppDoc::EndBatchRewrite(const std::vector<CString>& written)
{
    std::vector<CString> found = std::move(m_reloadAfterBatch);
    m_reloadAfterBatch.clear();
    // Only what the tool wrote: a file it left alone (its dialog cancelled, nothing to change)
    // still holds what the loaded object was read from, and the object keeps its edits.
    std::vector<CString> reload;
    for (const CString& path : found)
        if (std::any_of(written.begin(), written.end(),
                        [&](const CString& w) { return w == path || plat::SamePath(w, path); }))
            reload.push_back(path);
    if (reload.empty()) {
        // The question's No left the edits in memory: the title and the modified flag show them
        // (UpdateTitle recomputes the flag).
        UpdateTitle();
        return;
    }
    const int view = theViewKind;
    // The equipment file first: a game that is read again reads its own then.
    std::stable_sort(reload.begin(), reload.end(), [](const CString& a, const CString& b) {
        return (DocFileKindOf(a) == kDocEquipment) > (DocFileKindOf(b) == kDocEquipment);
    });
    for (const CString& path : reload)
        if (plat::FileExists(path))
            OpenAnswered(path, DocFileKindOf(path));
    if (theViewKind != view)
        SwitchTo(view);
    UpdateAllViews(nullptr, 1);
    UpdateTitle();
}

CBatchRewriteScope::CBatchRewriteScope(std::vector<CString> paths)
{
    const bool go = !theDoc || theDoc->BeginBatchRewrite(paths) != FALSE;
    m_begun = go && theDoc;
    Open(std::move(paths), go);
}

CBatchRewriteScope::~CBatchRewriteScope()
{
    if (m_begun && theDoc)
        theDoc->EndBatchRewrite(Written());
}

void CAppDoc::LoadByType(int kind)
{
    if (kind < 0)
        kind = theViewKind;
    CDocObjects& obj = DocObjects();
    CString path;
    switch (kind) {
    case kViewCheckFiles:
        obj.RefreshChecker();
        UpdateTitle();
        return;
    case kViewCampaign: path = obj.AskCampaignPath(TRUE, CString(), CString()); break;
    case kViewScenario:
    case kViewMapSettings: path = obj.AskScenarioFile(TRUE, CString(), CString()); break;
    case kViewUnits: path = obj.AskSavedGameFile(TRUE, CString(), CString()); break;
    case kViewEquipment: path = obj.AskEFilePath(TRUE, CString(), CString()); break;
    case kViewMapEditor: path = obj.AskMapxFile(TRUE, CString()); break;
    default: return;
    }
    if (!path.IsEmpty())
        OpenFile(path);
}

CString CAppDoc::AskSaveName(int docKind, const CString& start, const CString& title)
{
    CDocObjects& obj = DocObjects();
    for (;;) {
        CString chosen;
        switch (docKind) {
        case kSaveDocGame:
            chosen = obj.State().gameSaveKind == kSaveScenario ? obj.AskScenarioFile(FALSE, start, title)
                                                               : obj.AskSavedGameFile(FALSE, start, title);
            break;
        case kSaveDocEFile: chosen = obj.AskEFilePath(FALSE, start, title); break;
        case kSaveDocCampaign: chosen = obj.AskCampaignPath(FALSE, start, title); break;
        case kSaveDocMap: chosen = obj.AskMapxFile(FALSE, start); break;
        default: break;
        }
        if (chosen.IsEmpty())
            return chosen;
        const CString target = obj.SaveNameFor(docKind, chosen);
        // No name of this kind: the writer is given the one chosen and says why it refuses it.
        if (target.IsEmpty())
            return chosen;
        // The picker asks about the name it returns; one that the kind writes under another
        // name has the question about that other name here, before anything is written.
        if (!plat::SamePath(target, chosen) && plat::PathExists(target) &&
            !MsgYesNo("%s already exists.\nDo you want to replace it?", target.GetString()))
            continue;
        return target;
    }
}

BOOL CAppDoc::SaveDocument(int docKind, bool saveAs)
{
    return SaveDocumentAs(docKind, saveAs, CString());
}

BOOL CAppDoc::SaveDocumentAs(int docKind, bool saveAs, const CString& proposal)
{
    CDocObjects& obj = DocObjects();
    const SSavedDoc d = SavedDocOf(obj.State(), docKind);
    if (!d.loaded) {
        UpdateTitle();
        return FALSE;
    }
    // The name the document is written under, decided before any question. A document that
    // was never written under it (new, imported or converted, or read from a file of another
    // format or spelling: "Kursk.scn" is written as Kursk.xscn) has its name asked for, and a
    // file of that name asked about; only one written under that very name is saved in place.
    CString target = obj.SaveNameFor(docKind, d.path);
    const bool named = !SplitPath(d.path, 1).IsEmpty();
    const bool writtenThere = named && !d.neverWritten && !target.IsEmpty() && plat::SamePath(target, d.path);
    // Written there: under the name as the document holds it (the file the user opened).
    if (writtenThere)
        target = d.path;
    if (saveAs || !writtenThere) {
        const bool oldFormat = named && !d.neverWritten && !saveAs;
        target = AskSaveName(docKind, saveAs ? proposal : d.path, oldFormat ? CString("Save as new format") : CString());
        if (target.IsEmpty()) {
            UpdateTitle();
            return FALSE;
        }
    }
    BOOL saved = FALSE;
    switch (docKind) {
    case kSaveDocGame: saved = obj.SaveGameFile(target); break;
    case kSaveDocEFile: saved = obj.SaveEquipment(target); break;
    case kSaveDocCampaign: saved = obj.SaveCampaign(target); break;
    case kSaveDocMap: saved = obj.SaveMapx(target); break;
    default: break;
    }
    UpdateTitle();
    return saved;
}

BOOL CAppDoc::AskSave(int kind)
{
    if (!RefreshModified())
        return TRUE;
    CDocObjects& obj = DocObjects();
    SDocState s = obj.State();
    if (kind == kSaveDocAll || kind == kSaveDocMap) {
        // A map in the old game's format (not yet .mapx) is written as a new .mapx, so it
        // counts as modified.
        if (s.mapDefined && GetExtLower(s.mapPath) != ".mapx") {
            obj.SetMapModified();
            s.mapModified = true;
        }
    }
    // The Yes of each question takes exactly the path Ctrl+S takes; a save that did not happen
    // stops whatever asked: the next file must not replace edits that are still only in memory.
    const struct {
        int kind;
        bool ask;
        CString path;
    } order[] = {{kSaveDocMap, s.mapDefined && s.mapModified, s.mapPath},
                 {kSaveDocGame, s.gameLoaded && s.gameModified, s.gamePath},
                 {kSaveDocEFile, s.efileLoaded && s.efileModified, s.efilePath},
                 {kSaveDocCampaign, s.campaignLoaded && s.campaignModified, s.campaignPath}};
    for (const auto& o : order) {
        if (!o.ask || (kind != kSaveDocAll && kind != o.kind))
            continue;
        const int a = MsgYesNoCancel("%s\nIS modified\nSave changes ?", o.path.GetString());
        if (a == IDCANCEL)
            return FALSE;
        if (a == IDYES && !SaveDocument(o.kind, false))
            return FALSE;
    }
    UpdateTitle();
    plat::CDocument::SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CAppDoc::SaveModified()
{
    if (DocObjects().State().gameLoaded && DocObjects().CheckPlayerSides() == 2)
        return FALSE;
    return AskSave(0);
}

void CAppDoc::OnFileSave()
{
    CDocObjects& obj = DocObjects();
    SDocState s = obj.State();
    SViewObject o = ObjectOfView(s, theViewKind);
    // A view with nothing loaded has nothing to save: no question, no mark (as in the checker).
    if (!o.known || !o.loaded) {
        UpdateTitle();
        return;
    }
    // An old game's map (not yet .mapx) is written as a new .mapx, so it counts as modified.
    const int docKind = SavedDocOfView(s, theViewKind);
    if (docKind == kSaveDocMap && GetExtLower(o.path) != ".mapx") {
        obj.SetMapModified();
        o.modified = true;
    }
    // A document that was never written goes through Save As: its path is only the name the
    // New command proposed, and a file of that name may be the user's.
    if (!o.neverWritten && !o.modified && !MsgYesNo("%s\nIS NOT modified\nSave anyway ?", o.path.GetString())) {
        UpdateTitle();
        return;
    }
    static_cast<void>(SaveDocument(docKind, false));
}

void CAppDoc::OnFileSaveAs()
{
    static_cast<void>(SaveAs(CString()));
}

BOOL CAppDoc::SaveAs(const CString& proposal)
{
    const int docKind = SavedDocOfView(DocObjects().State(), theViewKind);
    if (docKind == 0) {
        UpdateTitle();
        return FALSE;
    }
    return SaveDocumentAs(docKind, true, proposal);
}
