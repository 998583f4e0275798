// Saved games of the game's own format: ".xsav" (a single saved game, kind digit 2) and ".xcsv"
// (a saved game inside a campaign, kind digit 1), read into and written from the current game.
//
// File layout as written (version 27):
//   header line    14 bytes    "Halvard %04d-%d"
//   comment        200 bytes   (version 11 on; version 10 keeps it in the status block)
//   data block     1,057 bytes the scenario part
//   map section, units section (as in a scenario file)
//   status block   players' status, leaders, per-hex state, campaign part when campaign is set
//   names section  to the end
// Bodies older than version 10 are read by the old-body reader of the installed host.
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
#include <vector>

namespace {

CString NaxPathFor(const CString& file)
{
    return SplitPath(file, 4) + ".nax";
}

void UpdateDocTitle()
{
    if (IDocHost* doc = GetDocHost())
        doc->UpdateTitle();
}

} // namespace

CString FileGAM::AskSavedGameFile(CString initialPath, BOOL forOpen, CString title)
{
    if (initialPath.IsEmpty()) {
        if (forOpen)
            initialPath.Format("%sSAVE%c*.x*", WithTrailingSep(theSettings.EFileFolder).GetString(),
                               kPathSep);
        else
            initialPath = path;
    }
    plat::FilePickRequest req;
    req.title = title.IsEmpty() ? CString("Select File") : title;
    CString ext = GetExtLower(initialPath);
    if (!ext.IsEmpty() && ext[0] == '.')
        ext = ext.Mid(1);
    req.defExt = ext;
    if (forOpen) {
        req.path = initialPath;
        req.filter =
            "Halv Saved Games (XCsv,XSav) |*.xcsv;*.xsav|Pg2 Saved Games (CSV,SAV) |*.csv;*.sav|All Files "
            "(*.*)|*.*|";
        req.open = true;
    } else {
        // Saved games are written in this program's format only: the older game's name is
        // proposed with the extension of its kind (.csv -> .xcsv, anything else -> .xsav).
        CString own = GetExtLower(initialPath);
        if (own != ".xsav" && own != ".xcsv")
            own = own == ".csv" || (own.IsEmpty() && saveType == kSaveCsv) ? ".xcsv" : ".xsav";
        req.path = SplitPath(initialPath, 4) + own;
        req.defExt = own.Mid(1);
        req.filter = "Halv Saved Games (XCSV,XSAV) |*.xcsv;*.xsav|";
        req.open = false;
        // The game's kind decides the extension: the replace question is about that name.
        req.finalName = [this](const CString& chosen) {
            const CString name = SaveNameFor(chosen);
            return name.IsEmpty() ? chosen : name;
        };
        // The save writes the game's nations beside it: an existing .nax of the chosen name is
        // in the replace question.
        if (IsCurrentGame())
            req.alsoWritten = [](const CString& chosen) {
                std::vector<CString> found;
                const CString nax = NaxPathFor(chosen);
                if (NationsLoaded && CurrentTexts && plat::FileExists(nax))
                    found.push_back(nax);
                return found;
            };
    }
    return plat::UiHost().PickFile(req);
}

int FileGAM::LoadXsav(CString file, BOOL keepEfile)
{
    const CString ext = GetExtLower(file);
    if (ext != ".xcsv" && ext != ".xsav")
        return -1;
    std::vector<uint8_t> bytes;
    CString opened = file;
    while (!plat::ReadWholeFile(opened, bytes)) {
        opened = AskSavedGameFile(opened, TRUE, CString());
        if (opened.IsEmpty())
            return -1;
    }

    // The file is read whole into a scratch game first: one that does not read changes nothing
    // here, neither the game nor the e-file, the nations or the side files it would switch.
    if (!ProbeGameFile(bytes, opened, TRUE))
        return -1;

    theSettings.OptionsHigh |= kOptHiLastSavegameType;
    Reset();
    // The kind is that of the path asked for, even when another file was chosen.
    saveType = ext == ".xcsv" ? kSaveCsv : kSaveSav;
    path = opened;
    loaded = 1;
    modified = 0;
    if (!keepEfile)
        theFileEQP.LoadForFile(path, TRUE);

    CByteReader in(bytes, path);
    readError.Empty();
    if (!ReadXscnHeader(in)) {
        MsgError("It is not an Halvard save-game file !");
        Reset();
        return -1;
    }
    if (IsCurrentGame())
        units = theUnitArray;
    BOOL body;
    if (version < 10) {
        body = GameFileHost().ReadOldSaveBody(*this, in);
    } else {
        if (version > 10)
            in.Bytes(comment, sizeof comment);
        comment[sizeof comment - 1] = 0;
        body = ReadXsavBody(in, version);
    }

    if (IsCurrentGame() && CurrentTexts) {
        const CString nax = NaxPathFor(path);
        if (plat::FileExists(nax))
            CurrentTexts->ReadNax(nax);
        else
            CurrentTexts->ClearNations();
    }
    if (saveType == kSaveCsv) {
        player[0].aiPlayer = 0;
        player[1].aiPlayer = 1;
    }
    if (!body) {
        // Why it failed goes to the main log; the game stays empty.
        theMainLog.Log("Error loading %s", path.GetString());
        if (!readError.IsEmpty())
            theMainLog.Log("%s", readError.GetString());
        else if (!in.ok())
            theMainLog.Log("%s", in.Error().GetString());
        Reset();
        return -1;
    }

    if (campaign)
        LoadSavedGameCampaign();
    Renumber();
    if (version < 10)
        GameFileHost().ReadPg2MapFile(*this);
    char field[20];
    std::memcpy(field, m_PictureName, sizeof field);
    if (!LoadMapPicture(*this, PlainStoredName(GetPictureName()))) {
        // No picture: the map is drawn from its tiles; the name read is written back by a save.
        m_PictureName[0] = 0;
        if (field[0])
            KeepUnfoundPicture(field);
    }
    LoadLeaderNames(CString());
    GameFileHost().RebuildUnitIcons();
    return 0;
}

BOOL FileGAM::ReadXsavBody(CByteReader& in, int fileVersion)
{
    if (!ReadGameData(in, FALSE))
        return FALSE;
    // The trigger list bounds the trigger indexes of the map cells: it is read first. A saved
    // game names its scenario: its side files are those of the SCENARIO folder as it is now.
    if (IsCurrentGame()) {
        SetScenarioSideFolder(theSettings.GetScenarioFolder(TRUE));
        LoadTurnMessages();
        LoadScenarioTriggers();
    }
    if (!ReadMapSection(in) || !ReadUnitSection(in, FALSE))
        return FALSE;
    if (!ReadStatusBlock(in, fileVersion))
        return FALSE;
    {
        CUnitsInUseScope inUse(this);
        ReadNamesSection(in);
    }
    if (m_Rows == 0 || m_Rows > 109 || m_Cols == 0 || m_Cols > 120) {
        // The size file is named after the map picture: only ever a plain file name inside the
        // game's MAP folder.
        const CString name = PlainStoredName(GetPictureName());
        if (!name.IsEmpty() && !theSettings.GameFolder.IsEmpty()) {
            CString sizeFile;
            sizeFile.Format("%sMAP%c%s_sizeCR.txt", WithTrailingSep(theSettings.GameFolder).GetString(),
                            kPathSep, name.GetString());
            ReadSizeFile(sizeFile);
            if (m_Rows > kMapMaxRows)
                m_Rows = kMapMaxRows;
            if (m_Cols > kMapMaxCols)
                m_Cols = kMapMaxCols;
        }
    }
    return TRUE;
}

BOOL FileGAM::SaveXsav(CString file)
{
    if (file.IsEmpty())
        file = path;
    // The kind decides the extension, and the name was decided (and asked about) before: a
    // name this kind is not written under, or a kind written under none, is refused before
    // anything changes.
    const CString target = SavedGameNameFor(file);
    if (target.IsEmpty()) {
        MsgError("Unhandled save-game type\n");
        return FALSE;
    }
    if (target != file) {
        MsgError("This saved game is written as %s\n%s", GetExtLower(target).GetString(), file.GetString());
        return FALSE;
    }

    int perPlayer[kPlayers] = {};
    for (int i = 1; i <= unitCount; ++i) {
        CUnit& u = units[i];
        if (!(u.flagsB & kUnitB_Valid)) {
            if (u.deploy != kDeployRetreated)
                u.deploy = kDeployKilled;
        } else if (u.player < kPlayers) {
            ++perPlayer[u.player];
        }
    }
    CString excess;
    for (int p = 0; p < kPlayers; ++p)
        if (perPlayer[p] != 0 && perPlayer[p] >= unitsPerPlayer) {
            CString line;
            line.Format("Player %d has: %d/%d units, units in excess will be removed when playing... \n",
                        p + 1, perPlayer[p], unitsPerPlayer);
            excess += line;
        }
    if (!excess.IsEmpty())
        MsgNotice("%s", excess.GetString());

    // A copy of the file about to be replaced goes into "edited" beside it, under its own name
    // with ".bak" added; an earlier backup is never replaced. A backup that cannot be made does
    // not stop the save.
    if (plat::FileExists(target)) {
        const CString backupFolder = SplitPath(target, 0) + "edited";
        if (plat::CreateFolder(backupFolder))
            static_cast<void>(plat::MakeBackup(target, WithTrailingSep(backupFolder) + SplitPath(target, 3) + ".bak"));
    }

    const CString oldPath = path;
    const auto oldKind = kind;
    const auto oldAi0 = player[0].aiPlayer;
    const auto oldAi1 = player[1].aiPlayer;
    kind = static_cast<decltype(kind)>(SavedGameKindToWrite());
    if (kind == 1) {
        player[0].aiPlayer = 0;
        player[1].aiPlayer = 1;
    }
    // A save that fails leaves the game as it was: its path, kind and players.
    auto failed = [&] {
        path = oldPath;
        kind = oldKind;
        player[0].aiPlayer = oldAi0;
        player[1].aiPlayer = oldAi1;
        return FALSE;
    };
    path = target;

    plat::CAtomicFile out;
    if (!out.Open(path, "wb")) {
        MsgCannotOpen(path);
        return failed();
    }
    CByteWriter body;
    const char* failure = nullptr;
    WriteXscnHeader(body);
    body.Bytes(comment, sizeof comment);
    if (!WriteGameData(body))
        failure = "Error\nCould not write scenario data\n";
    else if (!WriteMapSection(body))
        failure = "Error\nCould not write map data\n";
    else if (!WriteUnitSection(body))
        failure = "Error\nCould not write units data\n";
    else if (!WriteStatusBlock(body))
        failure = "Error\nCould not write status data\n";
    if (failure) {
        out.Abort();
        MsgError("%s", failure);
        return failed();
    }
    WriteNamesSection(body);
    // The new file replaces the old one only once every byte is on the disk.
    bool ok = std::fwrite(body.Data().data(), 1, body.Size(), out.fp()) == body.Size();
    if (ok)
        ok = out.Commit();
    if (!ok) {
        out.Abort();
        MsgErrorCreating(path);
        return failed();
    }

    if (NationsLoaded && CurrentTexts && IsCurrentGame())
        CurrentTexts->WriteNax(NaxPathFor(path));
    // A saved game's save writes no turn-message file: messages edited while it is loaded reach
    // their file only through the messages dialog's own save, so the game stays marked (and
    // leaving asks) until they do.
    modified = theTurnMessagesModified ? 1 : 0;
    UpdateDocTitle();
    if (!(theSettings.Options2 & kOpt2SkipOKs))
        MsgInfo("File %s saved (ver: %d)", path.GetString(), version);
    return TRUE;
}

CString FileGAM::ConexScenarioFile(const CString& file) const
{
    const CString ext = GetExtUpper(file);
    if (ext == ".XSCN" || ext == ".SCN")
        return file;
    const CString name(scenarioName, static_cast<int>(strnlen(scenarioName, sizeof scenarioName)));
    const CString bare = StoredBaseName(name);
    if (bare.IsEmpty())
        return CString();
    return theSettings.GetScenarioFolder(TRUE) + bare + ".xscn";
}

void FileGAM::LoadSavedGameCampaign()
{
    campaignFile = SGameCampaign{};
    // The campaign's name comes from the file: only its plain name is looked for.
    const CString campaignText(campaignName, static_cast<int>(strnlen(campaignName, sizeof campaignName)));
    const CString name = StoredBaseName(campaignText);
    CString candidate;
    candidate.Format("%s%s.xcam", theSettings.GetScenarioFolder(TRUE).GetString(), name.GetString());
    if (!plat::FileExists(candidate))
        candidate.Format("%s%s.cam", SplitPath(path, 0).GetString(), name.GetString());
    if (!name.IsEmpty() && plat::FileExists(candidate)) {
        campaignFile.path = candidate;
        campaignFile.loaded = GameFileHost().LoadCampaign(candidate, campaignFile) ? 1 : 0;
        return;
    }
    campaignFile.path = candidate;
    campaignFile.title = "Not found";
}
