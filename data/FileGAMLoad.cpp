// Scenarios into and out of the current game: the scenario file dialogs, the loader with its
// equipment file, side files, unit checks and map picture, the saver with its warnings and
// side files, and the sides check run before the program closes.
#include "data/FileGAM.h"

#include "core/AppServices.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/FileEQP.h"
#include "data/FileGUI.h"
#include "data/GameLinks.h"
#include "data/ScenarioSideFiles.h"
#include "data/GameTexts.h"
#include "data/SNacInfo.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr const char* kLoading = "Loading ";

CString PickFile(const CString& path, const CString& title, const char* filter, const char* defExt, bool open,
                 std::vector<CString> (*alsoWritten)(const CString&) = nullptr)
{
    plat::FilePickRequest req;
    if (alsoWritten)
        req.alsoWritten = alsoWritten;
    req.path = path;
    req.title = title.IsEmpty() ? CString("Select File") : title;
    req.filter = filter;
    req.defExt = defExt;
    req.open = open;
    // A scenario or choice file is written under its kind's extension only: the replace
    // question is about that name.
    if (!open) {
        const CString ext = defExt;
        req.finalName = [ext](const CString& chosen) { return plat::WithKindExtension(chosen, ext); };
    }
    return plat::UiHost().PickFile(req);
}

} // namespace

CString FileGAM::AskScenarioFile(CString& out, BOOL forOpen, CString name, CString title)
{
    const CString folder = theSettings.GetScenarioFolder(TRUE);
    if (name.IsEmpty()) {
        if (path.IsEmpty())
            name = folder + "new_xscn.xscn";
        else
            name.Format("%s%s.xscn", folder.GetString(), SplitPath(path, 1).GetString());
    }
    if (title.IsEmpty())
        title = forOpen ? "Select Scenario file" : "Save scenario as new format";
    CString chosen;
    if (forOpen) {
        // The scenario picker with its preview; it always has its own title.
        chosen = PickFile(
            name, "Select Scenario file",
            "Halv scenario Files (*.XScn)|*.xscn|Pg2 Scenario Files (*.SCN)|*.scn|All Files (*.*)|*.*|",
            "xscn", true);
    } else {
        // The save writes the scenario's side files under the chosen name too: the replace
        // question names those it would write over with the .xscn.
        chosen = PickFile(SplitPath(name, 4) + ".xscn", title, "Halv scenario Files (*.XSCN)|*.xscn|", "xscn",
                          false, &ScenarioSideFilesAt);
    }
    out = chosen;
    return chosen;
}

CString FileGAM::AskChoiceScenarioFile(CString& out, BOOL forOpen, CString name, CString title)
{
    if (name.IsEmpty())
        name = theSettings.GetScenarioFolder(TRUE) + "*.xsch";
    if (title.IsEmpty())
        title = "Select Choice-Scenario";
    if (!forOpen)
        name = SplitPath(name, 4) + ".xsch";
    out = PickFile(name, title, "Choice scenario Files (*.XSch)|*.xsch|All Files (*.*)|*.*|", "xsch",
                   forOpen != 0);
    return out;
}

BOOL FileGAM::ProbeGameFile(const std::vector<uint8_t>& bytes, const CString& file, BOOL savedGame)
{
    auto probe = std::make_unique<FileGAM>();
    probe->quiet = 1;
    probe->UseOwnUnits();
    CByteReader in(bytes, file);
    BOOL ok = FALSE;
    if (!savedGame) {
        ok = probe->ReadXscnSections(in, file, FALSE);
    } else if (probe->ReadXscnHeader(in)) {
        if (probe->version < 10) {
            ok = probe->ReadOldSaveBody(in);
        } else {
            if (probe->version > 10)
                in.Bytes(probe->comment, sizeof probe->comment);
            ok = probe->ReadXsavBody(in, probe->version);
        }
    } else {
        MsgError("It is not an Halvard save-game file !");
        return FALSE;
    }
    if (!ok) {
        theMainLog.Log("Error loading %s", file.GetString());
        if (!probe->readError.IsEmpty())
            theMainLog.Log("%s", probe->readError.GetString());
        else if (!in.ok())
            theMainLog.Log("%s", in.Error().GetString());
    }
    return ok;
}

int FileGAM::LoadXscn(CString file, BOOL light)
{
    if (!plat::FileExists(file)) {
        CString chosen;
        if (AskScenarioFile(chosen, TRUE, file, CString()).IsEmpty())
            return -1;
        file = chosen;
    }
    // The whole file is read before anything of the current game changes: a cancelled
    // dialog leaves the game as it was.
    std::vector<uint8_t> bytes;
    while (!plat::ReadWholeFile(file, bytes)) {
        CString chosen;
        if (AskScenarioFile(chosen, TRUE, file, CString()).IsEmpty())
            return -1;
        file = chosen;
    }

    // The file is read whole into a scratch game first: one that does not read changes nothing
    // here, neither the game nor the e-file, the nations or the side files it would switch.
    if (!ProbeGameFile(bytes, file, FALSE))
        return -1;

    Reset();
    saveType = kSaveScenario;
    kind = 2;
    if (!light)
        theFileEQP.LoadForFile(file, TRUE);
    CopyTextField(scenarioName, sizeof scenarioName, SplitPath(file, 1), 49);

    if (IsCurrentGame() && CurrentTexts) {
        const CString nax = SplitPath(file, 4) + ".nax";
        if (plat::FileExists(nax))
            CurrentTexts->ReadNax(nax);
        else
            CurrentTexts->ClearNations();
    }
    // The trigger list bounds the trigger indexes of the map cells: it is read first, from
    // beside the file being loaded.
    if (IsCurrentGame()) {
        SetScenarioSideFolder(SplitPath(file, 0));
        LoadTurnMessages();
        LoadScenarioTriggers();
    }
    if (IsCurrentGame())
        units = theUnitArray;

    CByteReader in(bytes, file);
    if (!ReadXscnSections(in, file, FALSE)) {
        theMainLog.Log("Error loading %s", file.GetString());
        if (!readError.IsEmpty())
            theMainLog.Log("%s", readError.GetString());
        // Nothing half-read stays behind.
        Reset();
        return -1;
    }

    // The scenario is known by its file's name, whatever name the data block holds (the saver
    // writes the file's name into it).
    CopyTextField(scenarioName, sizeof scenarioName, SplitPath(file, 1), 49);
    path = file;
    saveType = kSaveScenario;
    loaded = 1;
    modified = 0;
    theSettings.NameErrorCount = 0;

    CUnitsInUseScope inUse(this);
    const int eqpCount = theFileEQP.count;
    int found = 0;
    int hidden = 0;
    for (int i = 1; i <= unitCount; ++i) {
        CUnit& u = units[i];
        const int p = u.player + 1;
        const int n = u.playerNumber + 1;
        if (BaseValuesMode && SModeActive) {
            if (const SEqp* e = theFileEQP.GetEqpAt(u.eqpCode)) {
                u.baseStrength = e->BaseStrength;
                u.strength = u.baseStrength;
            }
        }
        if (u.deploy == kDeployRemoveIfCampaign)
            ++hidden;
        if (u.eqpCode >= eqpCount) {
            theMainLog.Log("%s %s: P%d-%03d e-code=%d out of range", kLoading, path.GetString(), p, n,
                           u.eqpCode);
            ++found;
        }
        if (u.transportCode >= eqpCount) {
            theMainLog.Log("%s %s: P%d-%03d transp=%d out of range", kLoading, path.GetString(), p, n,
                           u.transportCode);
            ++found;
        }
        if (u.reinfTurn != 0 && u.deploy != kDeployHQ) {
            theMainLog.Log("%s %s: P%d-%03d is deployed and reinforce (%d", kLoading, path.GetString(), p, n,
                           u.reinfTurn);
            ++found;
        }
        if (u.carrierCode >= eqpCount) {
            theMainLog.Log("%s %s: P%d-%03d appearance=%d out of range", kLoading, path.GetString(), p, n,
                           u.carrierCode);
            ++found;
        }
        if (u.y > 109 || u.x > 120 || u.y < 0 || u.x < 0) {
            CString eqpName, classAbbrev;
            u.GetEqpName(eqpName, kEqpKindEquipment);
            u.GetClassAbbrev(classAbbrev, kEqpKindEquipment);
            const CString country = CurrentTexts ? CurrentTexts->GetCountryName(u.country) : CString();
            theMainLog.Log(
                "U:%d P%d-%03d %s [%s - %s] had bad coordinates (%d,%d) * Deployed:%d Reinforce:%d\n\t"
                "Relocated on (1,1)",
                i, p, n, eqpName.GetString(), classAbbrev.GetString(), country.GetString(), u.y, u.x,
                u.deploy, u.reinfTurn);
            u.x = 1;
            u.y = 1;
        }
    }
    if (hidden > 0 && MsgYesNo(" I've found %d units that \nyou'll see on the Tesselkit but not in game \nDo "
                               "you want to make it "
                               "visible also in game ? ",
                               hidden)) {
        for (int i = 1; i <= unitCount; ++i)
            if (units[i].deploy == kDeployRemoveIfCampaign)
                units[i].deploy = kDeployHQ;
        // The user's Yes changed the game just read: it is an edit to save like any other.
        modified = 1;
    }
    int nameErrors = 0;
    for (int i = 1; i <= unitCount; ++i)
        nameErrors += units[i].CheckName(FALSE);
    if (nameErrors > 0)
        theSettings.NameErrorCount = static_cast<int16_t>(nameErrors);
    if (found > 0)
        theMainLog.Log("%s %s:Found %d Units that doesn't match with EQUIP97.EQP", kLoading, path.GetString(),
                       found);
    player[0].aiPlayer = 0;
    Renumber();

    if (!light) {
        CString picture = GetPictureName();
        picture.TrimRight();
        // A name from the file is a bare file name: no folder of the data reaches the path.
        char field[20];
        std::memcpy(field, m_PictureName, sizeof field);
        if (!LoadMapPicture(*this, PlainStoredName(picture))) {
            // No picture: the map is drawn from its tiles. A name the file gave is kept for
            // the next save (the picture may be downloaded later); only a picked one replaces it.
            SetTiledMarker();
            if (field[0])
                KeepUnfoundPicture(field);
            m_MapDefined = 1;
        }
        GameFileHost().RebuildUnitIcons();
    }
    return found;
}

BOOL FileGAM::SaveXscn(CString file, BOOL report)
{
    // The scenario is written under the name it was given, or not at all: the question the
    // user answered was about this name.
    const CString target = file.IsEmpty() ? path : file;
    if (!plat::HasKindExtension(target, "xscn")) {
        MsgError("Scenarios are written as .xscn files:\n%s", target.GetString());
        return FALSE;
    }
    if (unitCount == 0 && !MsgYesNo("There are no units defined\nAre you sure you do want to save ?\n"))
        return FALSE;

    int perPlayer[kPlayers] = {};
    for (int i = 1; i <= unitCount; ++i) {
        CUnit& u = units[i];
        if (!u.IsValid()) {
            if (u.deploy != kDeployRetreated)
                u.deploy = kDeployKilled;
        } else if (u.player < kPlayers) {
            ++perPlayer[u.player];
        }
    }
    CString excess;
    for (int p = 0; p < kPlayers; ++p)
        if (perPlayer[p] > 0 && perPlayer[p] >= unitsPerPlayer) {
            CString line;
            line.Format("Player %d has: %d/%d units, units in excess will be removed in game... \n", p + 1,
                        perPlayer[p], unitsPerPlayer);
            excess += line;
        }
    if (!excess.IsEmpty())
        MsgNotice("%s", excess.GetString());

    int noCode = 0;
    for (int i = 1; i <= unitCount; ++i)
        if (units[i].eqpCode == 0)
            ++noCode;
    if (noCode > 0)
        MsgError("You are saving %d units with no equipment code!", noCode);

    // A save that fails leaves the game under its old path and name.
    const CString oldPath = path;
    char oldName[sizeof scenarioName];
    std::memcpy(oldName, scenarioName, sizeof oldName);
    auto failed = [&] {
        path = oldPath;
        std::memcpy(scenarioName, oldName, sizeof oldName);
        return FALSE;
    };
    path = target;
    plat::CAtomicFile out;
    if (!out.Open(path, "wb")) {
        MsgErrorCreating(path);
        return failed();
    }
    CopyTextField(scenarioName, sizeof scenarioName, SplitPath(path, 1), 49);

    // The file replaces the old one only once every byte is on the disk: a save that fails
    // leaves the old scenario as it was, and its side files are not written.
    CByteWriter body;
    bool ok = WriteXscnBody(body) != 0;
    if (ok)
        ok = std::fwrite(body.Data().data(), 1, body.Size(), out.fp()) == body.Size();
    if (ok)
        ok = out.Commit();
    if (!ok) {
        out.Abort();
        MsgError("error saving scenario file\n%s", path.GetString());
        return failed();
    }

    if (NationsLoaded && CurrentTexts && IsCurrentGame())
        CurrentTexts->WriteNax(SplitPath(path, 4) + ".nax");
    if (IsCurrentGame()) {
        if (TurnMessagesNeedSaving())
            SaveTurnMessages();
        SaveScenarioTriggers();
    }
    // The connections' file says itself when it cannot be written; the scenario is saved.
    if (m_HasConex)
        static_cast<void>(SaveConex(path));

    if (report && !(theSettings.Options2 & kOpt2SkipOKs))
        MsgInfo("File %s saved", path.GetString());
    modified = 0;
    neverWritten = 0;
    return TRUE;
}

int FileGAM::CheckPlayerSides()
{
    if (!loaded)
        return 1;
    int defined = 0, side0 = 0, other = 0;
    for (const SPlayer& p : player) {
        if (p.country == 0)
            continue;
        ++defined;
        if (p.side == 0)
            ++side0;
        else
            ++other;
    }
    if (defined == 0 || (side0 > 0 && other > 0))
        return 1;
    const int opposite = player[0].side == 0 ? 1 : 0;
    const CString sideName = CurrentTexts ? CurrentTexts->GetSideName(opposite, 60) : CString();
    const int answer =
        MsgYesNoCancel("%d players defined, but all same side !  \nPress:                            "
                       "\n\tYES    \tto set player 2 as %s  \n\tNO     \tto exit as it is       "
                       "\n\tCANCEL \tto abort exiting       \n",
                       defined, sideName.GetString());
    if (answer == IDYES) {
        player[1].side = static_cast<uint8_t>(opposite);
        UnitsFollowPlayerSides();
        modified = 1;
        if (IDocHost* doc = GetDocHost())
            doc->SetModifiedFlag(TRUE);
    }
    return answer;
}
