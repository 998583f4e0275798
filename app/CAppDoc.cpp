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

// An e-file is saved under the game's own name for it (EQUIP97 becomes EQUIP.xeqp, any other
// name goes lower case with .xeqp): a file of that final name that is neither the loaded file
// nor the one the user just chose (whose dialog asked already) is replaced only when the user
// says so.
BOOL SaveEquipmentAsked(CDocObjects& obj, const CString& path)
{
    const CString target = EFile::SaveTarget(path.IsEmpty() ? obj.State().efilePath : path);
    if (plat::FileExists(target) && !plat::SamePath(target, obj.State().efilePath) &&
        !plat::SamePath(target, path) &&
        !MsgYesNo("%s already exists.\nDo you want to replace it?", target.GetString()))
        return FALSE;
    return obj.SaveEquipment(path);
}

} // namespace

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
    case kViewEquipment: o = {true, s.efileLoaded, s.efileModified, s.efilePath}; break;
    case kViewMapEditor: o = {true, s.mapDefined, s.mapModified, s.mapPath}; break;
    default: break;
    }
    return o;
}

bool AnyModified(const SDocState& s)
{
    return s.gameModified || s.efileModified || s.campaignModified || s.mapModified;
}

// The old game's saved games are never written in their own format.
bool IsOldSavedGame(const CString& path)
{
    const CString ext = GetExtUpper(path);
    return ext == ".SAV" || ext == ".CSV" || ext == ".EML";
}

// The name of a saved game to write in this program's format: a name it cannot be written under
// (the older game's .sav, say) gets the reason and the question again. Empty when the user gave
// up.
CString AskOwnSavedGameName(CDocObjects& obj, CString target, const CString& title)
{
    for (;;) {
        target = obj.AskSavedGameFile(FALSE, target, title);
        if (target.IsEmpty())
            return target;
        const CString ext = GetExtUpper(target);
        if (ext == ".XSAV" || ext == ".XCSV")
            return target;
        MsgError("Saved games are written as .xsav or .xcsv");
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
        theGame.RemoveKilledUnits();
        if (theGame.unitCount != before) {
            theGame.SetModified(1);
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
    default: return TRUE;
    }
}

BOOL CAppDoc::OpenFile(const CString& pathIn)
{
    CString path = pathIn;
    const int fileKind = DocFileKindOf(path);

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
        if (fileKind != kDocUnknown)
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
        // The question's No left the edits in memory: the title and the modified flag show them.
        RefreshModified();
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
    RefreshModified();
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

BOOL CAppDoc::SaveCurrent(const CString& pathIn)
{
    CDocObjects& obj = DocObjects();
    CString path = pathIn;
    const CString ext = GetExtUpper(path);
    BOOL saved = FALSE;
    // A scenario's save writes its own river connections after a good save; a saved game
    // writes no side file of a scenario (it would be found by the name stored in the save).
    if (ext == ".SCN" || ext == ".XSCN") {
        if (ext == ".SCN") {
            path = obj.AskScenarioFile(FALSE, path, "Save as new format");
            if (path.IsEmpty())
                return FALSE;
        }
        saved = obj.SaveXscn(path);
    } else if (ext == ".XSAV" || ext == ".XCSV" || IsOldSavedGame(path)) {
        if (IsOldSavedGame(path)) {
            path = obj.AskSavedGameFile(FALSE, path, "Save as new format");
            if (path.IsEmpty())
                return FALSE;
        }
        saved = obj.SaveXsav(path);
    } else if (ext == ".XEQP" || ext == ".EQP") {
        if (ext == ".EQP") {
            path = obj.AskEFilePath(FALSE, path, "Save as new format");
            if (path.IsEmpty())
                return FALSE;
        }
        saved = SaveEquipmentAsked(obj, path);
    } else if (ext == ".XCAM" || ext == ".CAM") {
        if (ext == ".CAM") {
            path = obj.AskCampaignPath(FALSE, path, CString());
            if (path.IsEmpty())
                return FALSE;
        }
        saved = obj.SaveCampaign(path);
    } else if (ext == ".MAPX" || ext == ".MAP") {
        if (ext == ".MAP") {
            path = SelectSaveFile(SplitPath(obj.State().mapPath, 4) + ".mapx", "Select MAPX file",
                                  "HV Mapx definition Files (*.MAPX)|*.mapx|", ".mapx");
            if (path.IsEmpty())
                return FALSE;
        }
        saved = obj.SaveMapx(path);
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
    if (kind == 0 || kind == 5) {
        if (s.mapDefined && GetExtLower(s.mapPath) != ".mapx") {
            obj.SetMapModified();
            s.mapModified = true;
        }
        if (s.mapDefined && s.mapModified) {
            int a = MsgYesNoCancel("%s\nIS modified\nSave changes ?", s.mapPath.GetString());
            if (a == IDCANCEL)
                return FALSE;
            if (a == IDYES) {
                CString target = s.mapPath;
                // A map that never had a file gets one before it is written.
                if (SplitPath(target, 1).IsEmpty()) {
                    target = obj.AskMapxFile(FALSE, target);
                    if (target.IsEmpty())
                        return FALSE;
                }
                // A save that did not happen stops whatever asked: the next file must not
                // replace the edits that are still only in memory.
                if (!obj.SaveMapx(target))
                    return FALSE;
            }
        }
    }
    if ((kind == 0 || kind == 1) && s.gameLoaded && s.gameModified) {
        int a = MsgYesNoCancel("%s\nIS modified\nSave changes ?", s.gamePath.GetString());
        if (a == IDCANCEL)
            return FALSE;
        if (a == IDYES) {
            CString target = s.gamePath;
            // A new game's path is only a proposal: it is asked for, with the question about a
            // file of that name.
            if (s.gameNeverWritten) {
                target = obj.AskScenarioFile(FALSE, target, CString());
                if (target.IsEmpty())
                    return FALSE;
            }
            // The old game's saved games are written in the new format only, under a new name.
            if (IsOldSavedGame(target)) {
                target = AskOwnSavedGameName(obj, target, "Save as new format");
                if (target.IsEmpty())
                    return FALSE;
            }
            if (!obj.SaveGameFile(target))
                return FALSE;
        }
    }
    if ((kind == 0 || kind == 3) && s.efileLoaded && s.efileModified) {
        int a = MsgYesNoCancel("%s\nIS modified\nSave changes ?", s.efilePath.GetString());
        if (a == IDCANCEL)
            return FALSE;
        if (a == IDYES && !SaveEquipmentAsked(obj, s.efilePath))
            return FALSE;
    }
    if ((kind == 0 || kind == 2) && s.campaignLoaded && s.campaignModified) {
        int a = MsgYesNoCancel("%s\nIS modified\nSave changes ?", s.campaignPath.GetString());
        if (a == IDCANCEL)
            return FALSE;
        if (a == IDYES) {
            CString target = s.campaignPath;
            if (s.campaignNeverWritten) {
                target = obj.AskCampaignPath(FALSE, target, CString());
                if (target.IsEmpty())
                    return FALSE;
            }
            if (!obj.SaveCampaign(target))
                return FALSE;
        }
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
    if (theViewKind == kViewMapEditor && GetExtLower(o.path) != ".mapx") {
        obj.SetMapModified();
        o.modified = true;
    }
    // A document that was never written goes through Save As: its path is only the name the
    // New command proposed, and a file of that name may be the user's.
    if (o.neverWritten) {
        if (!SaveAs(o.path))
            UpdateTitle();
        return;
    }
    if (!o.modified && !MsgYesNo("%s\nIS NOT modified\nSave anyway ?", o.path.GetString())) {
        UpdateTitle();
        return;
    }
    if (!SaveCurrent(o.path))
        UpdateTitle();
}

void CAppDoc::OnFileSaveAs()
{
    if (!SaveAs(CString()))
        UpdateTitle();
}

BOOL CAppDoc::SaveAs(const CString& proposal)
{
    CDocObjects& obj = DocObjects();
    CString path;
    BOOL saved = FALSE;
    switch (theViewKind) {
    case kViewCampaign:
        path = obj.AskCampaignPath(FALSE, proposal, CString());
        saved = !path.IsEmpty() && obj.SaveCampaign(path);
        break;
    case kViewScenario:
    case kViewUnits:
    case kViewMapSettings:
        path = obj.State().gameSaveKind == kSaveScenario ? obj.AskScenarioFile(FALSE, proposal, CString())
                                                         : AskOwnSavedGameName(obj, proposal, CString());
        saved = !path.IsEmpty() && obj.SaveGameFile(path);
        break;
    case kViewEquipment:
        path = obj.AskEFilePath(FALSE, proposal, CString());
        saved = !path.IsEmpty() && SaveEquipmentAsked(obj, path);
        break;
    case kViewMapEditor:
        path = obj.AskMapxFile(FALSE, proposal);
        saved = !path.IsEmpty() && obj.SaveMapx(path);
        break;
    default: break;
    }
    UpdateTitle();
    return saved;
}
