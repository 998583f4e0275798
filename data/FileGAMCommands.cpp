// Menu commands that work on scenario files as files: renaming a scenario with its side files,
// a new scenario, and reloading the scenario part of a campaign saved game from its scenario.
#include "data/FileGAM.h"

#include "core/AppServices.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/FileEQP.h"
#include "data/GameLinks.h"
#include "data/GameTexts.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The side files that follow a scenario's name, in the order they are renamed.
constexpr const char* kSideFileExts[] = {".buy", ".ai",    ".buy4", ".cfg",   ".proto", ".xproto",
                                         ".jpg", ".conex", ".tmsg", ".xtrig", ".nax"};

// A one-line question for a new name; empty when cancelled (the document's AskText, which
// keeps the initial text on Cancel, would make the rename loop ask forever).
CString AskNewName(const CString& prompt, const CString& initial)
{
    CString value = initial;
    if (!plat::UiHost().PromptText(AppTitle(), prompt, value))
        return CString();
    return value;
}

void UpdateDocTitle()
{
    if (IDocHost* doc = GetDocHost())
        doc->UpdateTitle();
}

} // namespace

int FileGAM::RenameScenario()
{
    if (!loaded || saveType != kSaveScenario)
        return 0;
    // The loaded file itself, wherever it was opened from and whatever name its data block
    // carries: a name rebuilt from the content could be another scenario's file.
    return RenameScenarioFiles(SplitPath(path, 1), CString(), SplitPath(path, 0));
}

int RenameScenarioFiles(CString oldName, CString newName, const CString& inFolder)
{
    // The old name may come from a file (a campaign's entry): only a plain name inside the
    // scenario folder is ever renamed, never the plain name at the end of a longer one.
    if (oldName.IsEmpty())
        return 0;
    if (!plat::IsPlainFileName(oldName)) {
        MsgInfo("%s", NotPlainNameText(oldName).GetString());
        return 0;
    }
    const CString folder = inFolder.IsEmpty() ? theSettings.GetScenarioFolder(TRUE) : WithTrailingSep(inFolder);
    CString oldFile;
    oldFile.Format("%s%s.xscn", folder.GetString(), oldName.GetString());
    if (!plat::FileExists(oldFile)) {
        MsgInfo("File: %s\n doesn't exist...", oldFile.GetString());
        return 0;
    }
    // Whichever file the loaded game is, its unsaved edits are offered for saving first: when
    // it is the scenario renamed here, the document unloads it after the rename, and an edit
    // not written into the old file would be gone.
    if (theGame.loaded && !GameFileHost().AskSaveGame())
        return 0;

    if (newName.IsEmpty())
        newName = AskNewName("Select new filename", oldName);
    CString newFile;
    for (;;) {
        if (newName.IsEmpty())
            return 0;
        if (!plat::IsPlainFileName(newName)) {
            MsgInfo("%s", NotPlainNameText(newName).GetString());
            newName = AskNewName("Select new filename", oldName);
            continue;
        }
        newName = SplitPath(newName, 1);
        if (newName.IsEmpty())
            return 0;
        if (newName.CompareNoCase(oldName) == 0) {
            MsgInfo("Must choose a different new filename .. or make empty to cancel");
            newName = AskNewName("Select a different new filename", newName);
            continue;
        }
        newFile.Format("%s%s.xscn", folder.GetString(), newName.GetString());
        if (plat::FileExists(newFile)) {
            MsgInfo("%s already exists...\nChoose a different new filename", newFile.GetString());
            newName = AskNewName("Selecta different new filename", newName);
            continue;
        }
        break;
    }

    // A side file of the new name that is already there (left by another scenario of that
    // name) is never replaced: the old one keeps its name then.
    std::vector<std::pair<CString, CString>> sideFiles;
    for (const char* ext : kSideFileExts) {
        const CString from = folder + oldName + ext;
        const CString to = folder + newName + ext;
        if (plat::FileExists(from) && from != to && !plat::FileExists(to))
            sideFiles.emplace_back(from, to);
    }
    const int count = static_cast<int>(sideFiles.size());
    if (!MsgYesNo("Please confirm to rename the scenario:\n*** %s (and %d aux files)\nwith new scenario "
                  "filename:\n*** %s\n",
                  oldName.GetString(), count, newName.GetString()))
        return 0;

    // The renamed scenario is written under the new name first; the old file goes only once the
    // new one is complete, so a failure at any step leaves the old file, and the loaded game
    // that may be it, as they were.
    {
        // A game of its own: its units and names never reach the current game, and with no
        // trigger list of its own it keeps every trigger index of the cells as they are.
        FileGAM temp;
        temp.quiet = 1;
        CUnitsInUseScope inUse(&temp);
        if (!temp.ReadXscnFile(oldFile, FALSE)) {
            MsgError("error loading scenario file: %s", oldName.GetString());
            return 0;
        }
        CopyTextField(temp.scenarioName, sizeof temp.scenarioName, newName, 49);
        CByteWriter out;
        if (!temp.WriteXscnBody(out) || !plat::WriteWholeFile(newFile, out.Data(), plat::WriteMode::MustNotExist)) {
            MsgError("error updating scenario file: %s", newName.GetString());
            return 0;
        }
    }
    if (!plat::DeleteFile(oldFile)) {
        const int err = errno;
        plat::DeleteFile(newFile);
        MsgError("Error deleting: %d", err);
        return 0;
    }

    // A loaded game that is the renamed file follows it (its edits were offered for saving
    // above): a later Save must not bring the old file back beside the new one.
    if (theGame.loaded && theGame.IsScenario() && plat::SamePath(theGame.path, oldFile)) {
        theGame.path = newFile;
        CopyTextField(theGame.scenarioName, sizeof theGame.scenarioName, newName, 49);
    }

    // A side file that cannot be moved keeps its old name, and the count says so.
    int moved = 0;
    for (const auto& [from, to] : sideFiles)
        moved += plat::MoveFile(from, to, false) ? 1 : 0;
    if (moved < count)
        MsgError("%d aux files could not be renamed and keep the name %s", count - moved, oldName.GetString());

    UpdateDocTitle();
    MsgInfo("Renamed scenario %s.xscn and %d aux files as %s.xscn", oldName.GetString(), moved,
            newName.GetString());
    return 1;
}

void FileGAM::NewScenario()
{
    SNewScenarioChoice choice;
    if (!GameFileHost().RunNewScenarioDialog(choice))
        return;
    if (!GameFileHost().AskSaveGame())
        return;

    Reset();
    path.Format("%s%s.xscn", WithTrailingSep(choice.folder).GetString(),
                SplitPath(choice.scenarioFile, 1).GetString());
    CopyTextField(introName, sizeof introName, SplitPath(choice.introFile, 1), 19);

    hidden = 1;
    useAi = 2;
    turnsPerDay = 3;
    victoryTurns[1] = 16;
    victoryTurns[2] = 18;
    victoryTurns[3] = 20;
    startDay = 1;
    startMonth = 9;
    startYear = 36;
    baseHexPrestige = 40;
    baseHexTurnPrestige = 0;
    player[0].side = 0;
    player[0].country = 8;
    player[1].side = 1;
    player[1].country = 1;
    CopyTextField(music1, sizeof music1, " ", 19);
    CopyTextField(music2, sizeof music2, " ", 19);

    // A fresh intro text beside the scenario; an intro file that is already there (another
    // scenario's, say) is kept as it is.
    CString intro;
    intro.Format(
        "%s%s.ply", WithTrailingSep(choice.folder).GetString(),
        SplitPath(CString(introName, static_cast<int>(strnlen(introName, sizeof introName))), 1).GetString());
    if (!plat::FileExists(intro)) {
        plat::CAtomicFile f;
        bool written = f.Open(intro, "wt", plat::WriteMode::MustNotExist);
        if (written) {
            std::fprintf(f.fp(), "Intro for %s\n", choice.title.GetString());
            std::fprintf(f.fp(), "* Intro text *\n");
            written = f.Commit();
        }
        if (!written)
            MsgErrorCreating(intro);
    }

    saveType = kSaveScenario;
    loaded = 1;
    modified = 1;
    neverWritten = 1;

    options3 |= kOpt3NewScenarioHigh;
    options4 &= ~static_cast<uint32_t>(kOpt4ClearedForNew);
    options3 |= kOpt3NewScenarioLow;
    options1 |= kOpt1CustomMusic;

    if (choice.mapMode == 2) {
        SetTiledMarker();
        m_Rows = static_cast<uint8_t>(choice.rows);
        m_Cols = static_cast<uint8_t>(choice.cols);
    } else {
        CString map = choice.mapFile;
        map.MakeLower();
        CString pictureName = map;
        if (GetExtLower(map) == ".shp") {
            pictureName = SplitPath(map, 1);
            pictureName = pictureName.Left(pictureName.GetLength() >= 2 ? pictureName.GetLength() - 2 : 0);
        }
        std::memset(m_PictureName, 0, sizeof m_PictureName);
        // The picked file's name (not its folder) goes into the map's 20-byte field.
        SetPictureName(SplitPath(pictureName, 3));
        if (choice.mapMode == 1) {
            LoadMap(map, TRUE, TRUE);
        } else {
            LoadMapPicture(*this, PlainStoredName(GetPictureName()));
            const uint16_t number = GetMapNumber(GetPictureName());
            if (number < kNoMapNumber)
                LoadNamesForMap(number, CString());
        }
    }
    m_MapDefined = 1;
    m_Modified = 0;
    title = choice.title;

    theFileEQP.Load(CString());
    theFileEQP.OpenedAsDocument = 0;
    unitsPerPlayer = 800;

    GameFileHost().DetachMapViews(this);
    InvalidateOtherViews(FALSE);
    UpdateDocTitle();
    GameFileHost().UpdateAllViews(1);
}

BOOL FileGAM::ReloadScenarioData()
{
    const CString folder = theSettings.GetScenarioFolder(TRUE);
    const CString campaignText(campaignName, static_cast<int>(strnlen(campaignName, sizeof campaignName)));
    const CString name = StoredBaseName(campaignText);
    CString campaignPath;
    campaignPath.Format("%s%s.xcam", folder.GetString(), name.GetString());
    if (name.IsEmpty() || !plat::FileExists(campaignPath)) {
        campaignPath.Format("%s%s.cam", folder.GetString(), name.GetString());
        if (name.IsEmpty() || !plat::FileExists(campaignPath)) {
            plat::FilePickRequest req;
            req.path = campaignPath;
            req.title = "Select Campaign file";
            req.filter =
                "Halv Campaign Files (*.XCam)|*.xcam|Pg2 Campaign Files (*.CAM)|*.cam|All Files (*.*)|*.*|";
            req.defExt = "xcam";
            req.open = true;
            campaignPath = plat::UiHost().PickFile(req);
            if (campaignPath.IsEmpty())
                return FALSE;
        }
    }
    CString entryName;
    if (!GameFileHost().ReadCampaignScenarioName(campaignPath, campaignIndex, entryName))
        return FALSE;

    CString scenario;
    scenario.Format("%s%s.scn", SplitPath(campaignPath, 0).GetString(),
                    StoredBaseName(entryName).GetString());
    if (!plat::FileExists(scenario)) {
        CString chosen;
        if (AskScenarioFile(chosen, TRUE, scenario, CString()).IsEmpty())
            return FALSE;
        scenario = chosen;
    }
    std::vector<uint8_t> bytes;
    while (!plat::ReadWholeFile(scenario, bytes)) {
        CString chosen;
        if (AskScenarioFile(chosen, TRUE, scenario, CString()).IsEmpty())
            return FALSE;
        scenario = chosen;
    }

    // Only the scenario part changes, and only once it was read whole: it is read into a game
    // of its own first, at the scenario file's own version. What makes this game a saved game
    // of its campaign (the campaign byte, which decides whether the status block holds the
    // dossier), its kind and its version stay the saved game's.
    FileGAM temp;
    temp.quiet = 1;
    CByteReader in(bytes, scenario);
    BOOL ok = FALSE;
    if (GetExtLower(scenario) == ".xscn") {
        ok = temp.ReadXscnHeader(in) && temp.ReadGameData(in, FALSE);
    } else if (IPg2ScenarioReader* reader = InstallPg2ScenarioReader(nullptr)) {
        InstallPg2ScenarioReader(reader);
        ok = reader->ReadPg2Scenario(temp, in);
    }
    if (!ok) {
        MsgError("Cannot read [%s]\n%s", scenario.GetString(), in.Error().GetString());
        return FALSE;
    }
    const uint8_t keepCampaign = campaign;
    const uint8_t keepKind = kind;
    const uint16_t keepVersion = version;
    std::memcpy(static_cast<SGameData*>(this), static_cast<const SGameData*>(&temp),
                offsetof(SGameData, comment));
    campaign = keepCampaign;
    kind = keepKind;
    version = keepVersion;
    std::memcpy(m_PictureName, temp.m_PictureName, sizeof m_PictureName);
    std::memcpy(m_OverlayName, temp.m_OverlayName, sizeof m_OverlayName);
    CountPlayers();
    CopyTextField(scenarioName, sizeof scenarioName, SplitPath(scenario, 1), 49);
    // The saved game on disk still holds the old part: without the mark, exit would drop the
    // new one without a question.
    SetModified(1);
    return TRUE;
}
