#include "app/DocTools.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/FolderSelect.h"
#include "app/MapFolderTools.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "core/WaitCursor.h"
#include "data/CGameUnits.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/SNacInfo.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

bool HasKilledUnits(const CGameUnits& game)
{
    if (!game.units)
        return false;
    for (int i = 1; i <= game.unitCount && i < kUnitSlots; ++i)
        if (game.units[i].deploy == kDeployKilled)
            return true;
    return false;
}

BOOL SaveScenarioWithoutKilledUnits(FileGAM& game, const CString& path)
{
    if (!game.units)
        return game.SaveGameFile(path);
    // What leaving the killed units out changes, put back once the file is written.
    const std::vector<CUnit> units(game.units, game.units + kUnitSlots);
    const uint16_t unitCount = game.unitCount;
    SPlayer players[kPlayers];
    std::copy(std::begin(game.player), std::end(game.player), players);
    std::vector<SNacInfo> nations(std::begin(NacInfo), std::end(NacInfo));
    const CString oldPath = game.path;
    char oldName[sizeof game.scenarioName];
    std::memcpy(oldName, game.scenarioName, sizeof oldName);
    const int modified = game.modified;

    game.RemoveKilledUnits();
    const BOOL saved = game.SaveGameFile(path);

    std::copy(units.begin(), units.end(), game.units);
    game.unitCount = unitCount;
    std::copy(std::begin(players), std::end(players), game.player);
    std::copy(nations.begin(), nations.end(), NacInfo);
    game.path = oldPath;
    std::memcpy(game.scenarioName, oldName, sizeof oldName);
    game.modified = modified;
    return saved;
}

void ExportSavedGameAsScenario()
{
    if (!theGame.loaded || theGame.IsScenario()) {
        MsgNotice("No save file is loaded");
        return;
    }
    const CString proposed = FormatStr("%s%s.xscn", theSettings.GetScenarioFolder(TRUE).GetString(),
                                       SplitPath(theGame.path, 1).GetString());
    CString answer;
    theGame.AskScenarioFile(answer, FALSE, proposed, CString());
    if (answer.IsEmpty())
        return;
    const CString path = plat::WithKindExtension(answer, "xscn");
    if (plat::FileExists(path) &&
        !MsgYesNo("Do you really want to overwrite existing:\n%s file ?\n", path.GetString()))
        return;
    if (!SaveScenarioWithoutKilledUnits(theGame, path))
        return;
    if (MsgYesNo("%s \n Created, do you want to load it now ?", path.GetString()) && theDoc)
        theDoc->OpenFile(path);
    if (theDoc) {
        theDoc->UpdateAllViews(nullptr, 1);
        theDoc->UpdateTitle();
    }
}

namespace {

// Reads a saved game into game through the saved-game readers, without the open's questions
// and log lines: a file that does not read is reported once by the caller.
bool ReadSavedGameForCheck(FileGAM& game, const CString& path)
{
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes))
        return false;
    const CString ext = GetExtLower(path);
    if (ext == ".xsav" || ext == ".xcsv") {
        // The loader answers a file of another kind with a box of its own: its header is read
        // here first, so that a folder of odd files gives log lines, not a box per file.
        FileGAM probe;
        probe.quiet = 1;
        CByteReader head(bytes, path);
        if (!probe.ReadXscnHeader(head))
            return false;
        // The body alone, as for the older game's saves below: a check is no open, so no
        // picture is looked for (nor its picker), no leader-name file asked for, no message or
        // trigger list read, and the kind of saved game last opened stays as it was.
        game.Reset();
        game.saveType = ext == ".xcsv" ? kSaveCsv : kSaveSav;
        game.path = path;
        CByteReader in(bytes, path);
        if (!game.ReadXscnHeader(in))
            return false;
        bool read;
        if (game.version < 10) {
            read = game.ReadOldSaveBody(in) ? true : false;
        } else {
            if (game.version > 10)
                in.Bytes(game.comment, sizeof game.comment);
            game.comment[sizeof game.comment - 1] = 0;
            read = game.ReadXsavBody(in, game.version) ? true : false;
        }
        // The log names units by side and number as the open shows them; the numbers are
        // given in memory only (the file keeps what it holds).
        if (read)
            game.Renumber();
        return read;
    }
    // The older game's saves: the body only (units and names), never the open's unit checks,
    // which would log and ask for every file.
    game.Reset();
    game.saveType = ext == ".csv" ? kSaveCsv : ext == ".sav" ? kSaveSav : kSaveNone;
    game.path = path;
    CByteReader in(bytes, path);
    std::vector<CString> names;
    return game.ReadPg2SaveBody(in, names) ? true : false;
}

} // namespace

int CheckScenarioUnitCodes(CBatchWriter& batch, const CString& path, int eqpCount, CFileLog& log)
{
    FileGAM game;
    game.quiet = 1;
    CUnitsInUseScope inUse(&game);
    if (!ReadSavedGameForCheck(game, path) || !game.units) {
        log.Log("Cannot open: %s", path.GetString());
        return 0;
    }
    log.Log("Checking: %s", path.GetString());
    // The highest valid code: the messages name it as the limit.
    const int maxCode = eqpCount - 1;
    int fixed = 0;
    for (int i = 0; i <= game.unitCount; ++i) {
        CUnit& u = game.units[i];
        const int p = u.player + 1;
        const int n = u.playerNumber;
        if (u.carrierCode != 0 && u.carrierCode >= eqpCount)
            log.Log("Unit P:%d-%d has a wrong Appear Code = %d (out of range : max is %d)", p, n,
                    u.carrierCode, maxCode);
        if (u.eqpCode != 0 && u.eqpCode >= eqpCount)
            log.Log("Unit P:%d-%d has a wrong Main Code = %d (out of range : max is %d)", p, n, u.eqpCode,
                    maxCode);
        if (u.transportCode != 0 && u.transportCode >= eqpCount)
            log.Log("Unit P:%d-%d has a wrong Transport Code = %d (out of range : max is %d)", p, n,
                    u.transportCode, maxCode);
        if (u.appearanceCode != u.carrierCode && u.appearanceCode != u.transportCode &&
            u.appearanceCode != u.eqpCode) {
            log.Log("Unit P:%d-%d had a wrong Show Code = %d * Changed to %d (Main Code)", p, n,
                    u.appearanceCode, u.eqpCode);
            u.appearanceCode = u.eqpCode;
            u.CacheEqp();
            ++fixed;
        }
    }
    if (fixed == 0) {
        log.Log("All units checked OK");
        return 0;
    }
    if (UnitECodesRewritable({path}).empty()) {
        log.Log("Not saved: %s is a saved game of the older game, it is never rewritten", path.GetString());
        return fixed;
    }
    // Only the show codes change: their two bytes are patched in the file as it is, so that
    // everything else (the picture name of a map not on this machine, the leaders, the status)
    // stays byte for byte as the game wrote it.
    std::vector<uint8_t> bytes;
    if (game.unitRecordBytes < 4 || !plat::ReadWholeFile(path, bytes)) {
        log.Log("Not saved: %s keeps its units in an older layout", path.GetString());
        return fixed;
    }
    for (int i = 1; i <= game.unitCount; ++i) {
        const size_t at = game.unitRecordsOffset + static_cast<size_t>(i - 1) * game.unitRecordBytes + 2;
        if (at + 2 > bytes.size())
            break;
        const uint16_t code = game.units[i].appearanceCode;
        bytes[at] = static_cast<uint8_t>(code & 0xFF);
        bytes[at + 1] = static_cast<uint8_t>(code >> 8);
    }
    if (!batch.WriteWholeFile(path, bytes))
        log.Log("Error: could not save %s", path.GetString());
    return fixed;
}

std::vector<CString> UnitECodesFiles(const CString& folder)
{
    std::vector<CString> files;
    for (const char* pattern : {"*.csv", "*.sav", "*.eml", "*.xcsv", "*.xsav"})
        for (const CString& file : MatchingFiles(folder, pattern))
            files.push_back(file);
    return files;
}

std::vector<CString> UnitECodesRewritable(const std::vector<CString>& files)
{
    std::vector<CString> out;
    for (const CString& file : files) {
        const CString ext = GetExtLower(file);
        if (ext == ".xsav" || ext == ".xcsv")
            out.push_back(file);
    }
    return out;
}

void CheckUnitECodes()
{
    CString folder = SelectFolder(theSettings.GetSaveFolder(TRUE), CString());
    if (folder.IsEmpty())
        return;
    folder = WithTrailingSep(folder);
    theMainLog.SetName("ECodes_checking.log");
    theMainLog.Log("Checking units e-codes for savegames in folder %s", folder.GetString());
    // Without a current equipment file the folder's own is used while the check runs, and the
    // program is left without one again afterwards.
    const BOOL borrowed = theFileEQP.IsEmpty();
    const CString oldPath = theFileEQP.path;
    if (borrowed)
        theFileEQP.EFile::Load(theSettings.GetEquipXeqpPath(TRUE), 0);
    theMainLog.Log("Using EFile: %s", theFileEQP.path.GetString());
    if (theFileEQP.HasEntries()) {
        // The loaded saved game may be one of them: offered for saving first, read again when
        // its show codes were written.
        const std::vector<CString> files = UnitECodesFiles(folder);
        CBatchRewriteScope batch(UnitECodesRewritable(files));
        if (batch.Go()) {
            CWaitCursor wait;
            for (const CString& file : files)
                CheckScenarioUnitCodes(batch, file, theFileEQP.count, theMainLog);
        }
    } else {
        // Against no items every unit would be wrong.
        theMainLog.Log("No equipment file: no unit checked");
    }
    theMainLog.CloseEx(TRUE, FALSE);
    if (borrowed) {
        theFileEQP.FreeEqps();
        theFileEQP.path = oldPath;
    }
}
