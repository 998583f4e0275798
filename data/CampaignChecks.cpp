// The missing-file checks of a campaign and the Report command for a folder of campaigns.
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "core/WaitCursor.h"
#include "data/CampaignReports.h"
#include "data/ScnSummary.h"
#include "map/MapId.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Name fields of a campaign are 20 bytes, not always zero-terminated.
constexpr size_t kNameField = 20;

// Null until InstallCamMissingFilesReport sets it. ReportCampaignsFolder tests it before asking
// its yes/no question, so a null pointer leads straight on to the detailed reports.
CamMissingFilesReportFn g_missingFilesReport = nullptr;
CampaignFolderQuestionFn g_folderQuestion = nullptr;

// The base name of a stored name (no extension); empty when the name is not a plain file name.
CString BaseOf(const char* name)
{
    // A null name gives the same empty result as a blank field, and the callers take an empty base
    // as "no file named here", not as a missing file.
    if (!name)
        return CString();
    // strnlen stops at the first zero or after 20 bytes, whichever comes first. "Kursk" followed
    // by zeros gives length 5; a name that fills the field gives 20, where a plain string
    // conversion would run on into the next field.
    return StoredBaseName(CString(name, static_cast<int>(strnlen(name, kNameField))));
}

// The constant 1 lets a collector record and count in one return statement. emplace leaves an
// existing key alone, so the slot kept is that of the first entry that missed the file.
int Record(CamMissingMap& missing, const CString& key, int slot)
{
    missing.emplace(key, slot);
    return 1;
}

// Prints the keys alone; the slot stored with a key is not shown. A key that should tell its entry
// must carry the number in its text, as the "Scen #" key of CheckScenarioFiles does.
void WriteKeys(CFileLog& log, const CamMissingMap& missing)
{
    if (missing.empty()) {
        log.Log("  - All found");
        return;
    }
    for (const auto& [key, slot] : missing)
        log.Log("  %s", key.GetString());
}

} // namespace

CampaignFolderQuestionFn InstallCampaignFolderQuestion(CampaignFolderQuestionFn fn)
{
    // Hands back the previous function, so a caller can put it back later. Installing null brings
    // back the UI host's folder dialog.
    return std::exchange(g_folderQuestion, fn);
}

CamMissingFilesReportFn InstallCamMissingFilesReport(CamMissingFilesReportFn fn)
{
    return std::exchange(g_missingFilesReport, fn);
}

// Logs at once and keeps no record, unlike CollectMissingText, so a name checked twice is logged
// twice. The folder must end with a separator because the file name is appended directly. A null
// log means theMainLog.
void LogMissingText(const CString& folder, int slot, const char* name, CFileLog* log)
{
    const CString base = BaseOf(name);
    if (base.IsEmpty())
        return;
    const CString file = base + ".txt";
    if (plat::FileExists((folder + file).GetString()))
        return;
    if (!log)
        log = &theMainLog;
    if (slot < 0)
        log->Log("Scen #%d [Intro %s] %s", slot, "missing", file.GetString());
    else
        log->Log("Scen #%d [%s] %s", slot, "missing", file.GetString());
}

int CollectMissingMovie(const CString& folder, int slot, const char* name, CamMissingMap& missing)
{
    const CString base = BaseOf(name);
    if (base.IsEmpty())
        return 0;
    // Already recorded: missing (the same name is used again and again).
    if (missing.count(Lower(base + ".avi")))
        return 1;
    for (const CString& root : {GetUpperFolder(folder), theSettings.GameFolder})
        if (plat::FileExists(FormatStr("%sSMACK/%s.avi", root.GetString(), base.GetString()).GetString()))
            return 0;
    // Only the key is lower-cased; the lookup above uses the name as stored. "Intro1" and "INTRO1"
    // therefore share the key "intro1.avi" and make one line in the list.
    return Record(missing, Lower(base + ".avi"), slot);
}

int CollectMissingMusic(const CString&, int slot, const char* name, CamMissingMap& missing)
{
    const CString base = BaseOf(name);
    if (base.IsEmpty())
        return 0;
    // A known miss still returns 1 although nothing is added, so the sum of the return values
    // counts uses, not distinct files. Testing the map first also saves another sound search.
    if (missing.count(Lower(base + ".mp3")))
        return 1;
    if (!FindSoundFile(base).IsEmpty())
        return 0;
    return Record(missing, Lower(base + ".mp3"), slot);
}

int CollectMissingText(const CString& folder, int slot, const char* name, CamMissingMap& missing)
{
    const CString base = BaseOf(name);
    if (base.IsEmpty())
        return 0;
    if (missing.count(Lower(base + ".txt")))
        return 1;
    if (plat::FileExists(FormatStr("%s%s.txt", folder.GetString(), base.GetString()).GetString()))
        return 0;
    return Record(missing, Lower(base + ".txt"), slot);
}

// Convenience form with a summary of its own for one entry; its log argument is ignored.
// CheckFiles calls the other overload in its loop, so that one ScnSummary serves all entries.
int FileCAM::CheckScenarioFiles(const CString& folder, int slot, CamMissingMap& missing, CFileLog*) const
{
    ScnSummary work;
    return CheckScenarioFiles(folder, slot, missing, work);
}

int FileCAM::CheckScenarioFiles(const CString& folder, int slot, CamMissingMap& missing,
                                ScnSummary& work) const
{
    // A slot outside 0..EntryCount()-1 returns 0, just as a free entry does, so 0 does not prove
    // that a scenario was checked.
    if (slot < 0 || slot >= EntryCount())
        return 0;
    const SCamScenario& e = scenario[slot];
    const CString base = BaseOf(e.name);
    if (base.IsEmpty())
        return 0; // a free entry
    CString file;
    if (e.options & kCamOptChoice) {
        file = folder + base + ".xsch";
    } else {
        file = folder + base + ".xscn";
        if (!plat::FileExists(file.GetString()))
            file = folder + base + ".scn";
    }
    // When neither scenario file exists, file already holds the .scn path, so the key names the
    // .scn and not the .xscn. The slot is part of the key, so two entries naming the same absent
    // scenario get a line each.
    if (!plat::FileExists(file.GetString())) {
        missing[FormatStr("Scen #%d [%s] %s", slot, "missing", SplitPath(file, 3).GetString())] = slot;
        return 1;
    }
    work.Read(file, CString());
    // A missing text is recorded but does not end the check or raise the return value. Only a
    // missing scenario, map file or map picture returns 1.
    if (!work.textFileFound)
        missing.emplace(PathWithTxtExt(file), slot);
    if (!work.mapFileFound) {
        // The key is the map path alone, so scenarios sharing an absent map give one line, under
        // the first slot, while each of them still returns 1.
        missing.emplace(work.mapFile, slot);
        return 1;
    }
    if (!work.mapPictureFound) {
        // The game writes the map's number after "N" and the ordinal sign of its code page.
        missing.emplace(
            FormatStr("Map N\xBA:%3d  (%s) ", work.mapNumber, SplitPath(work.mapFile, 3).GetString()), slot);
        return 1;
    }
    return 0;
}

void FileCAM::CheckFiles(CFileLog* log) const
{
    if (!log)
        log = &theMainLog;
    // Taken before anything is logged, because it decides at the end who closes. A log that is
    // already open, as ReportWith passes in mode 0, keeps its name and stays open for the caller's
    // remaining text.
    const bool own = log->GetStream() == nullptr;
    if (own)
        log->SetName(SplitPath(path, 1) + "_checking");
    const CString folder = Folder();
    log->Log("\n%s %s [%s]", "Checking ", titleText.GetString(), path.GetString());
    log->Log("%s", CString('*', 80).GetString());

    CamMissingMap missing;
    ScnSummary work;
    log->Log("* Important files not found");
    log->Log("  -------------------------");
    // Slot -1 marks a file of the campaign itself. With the intro text and one entry's scenario
    // absent, fatal ends at 2. The results of the second pass below are not added, so missing
    // media alone still end in "No fatal errors".
    int fatal = CollectMissingText(folder, -1, introName, missing);
    for (int i = 0; i < EntryCount(); ++i)
        fatal += CheckScenarioFiles(folder, i, missing, work);
    WriteKeys(*log, missing);
    // Emptied so that the second list starts afresh. The collectors look for their key in this map
    // first, and leftovers would be printed again under the second heading.
    missing.clear();

    log->Log("\n* Other files not found ");
    log->Log("  -------------------------");
    CollectMissingMovie(folder, -1, victoryMovie, missing);
    CollectMissingMovie(folder, -1, defeatMovie, missing);
    for (int i = 0; i < EntryCount(); ++i) {
        const SCamScenario& e = scenario[i];
        CollectMissingText(folder, i, e.text, missing);
        CollectMissingMovie(folder, i, e.video, missing);
        CollectMissingMusic(folder, i, e.music, missing);
        for (const SCamOutcome& o : e.outcome) {
            CollectMissingMovie(folder, i, o.video, missing);
            CollectMissingMovie(folder, i, o.videoAfter, missing);
            CollectMissingMusic(folder, i, o.music, missing);
            CollectMissingText(folder, i, o.text, missing);
        }
    }
    WriteKeys(*log, missing);
    log->Log(fatal < 1 ? "\n- No fatal errors" : "\n- Fatal Errors found ! ");
    if (own)
        log->CloseEx(TRUE, FALSE);
}

void ReportCampaignsFolder()
{
    const CString start = theSettings.GetScenarioFolder(TRUE);
    CString folder =
        g_folderQuestion ? g_folderQuestion(start, CString()) : plat::UiHost().PickFolder(start, CString());
    if (folder.IsEmpty())
        return;
    // The search pattern here, and the file checker's report below, get the folder with its
    // separator, whatever the picker returned.
    folder = WithTrailingSep(folder);
    std::vector<CString> files;
    CFileFind find;
    bool more = find.FindFile((folder + "*.cam").GetString());
    while (more) {
        // FindNextFile steps to the next match and tells whether another follows, so the match is
        // used even when more has just become false. Testing more before the push would lose the
        // last campaign.
        more = find.FindNextFile();
        if (!find.IsDirectory())
            files.push_back(find.GetFilePath());
    }
    if (files.empty()) {
        MsgError("No cams on folder: %s\n", folder.GetString());
        return;
    }
    if (g_missingFilesReport &&
        MsgYesNo(
            "You can get a full detailed campaigns report\nor just to check for any missing files, which "
            "will allow\nto download any missing map\n\nDo you want to skip the full detailed report\nand "
            "just check (and optionally download) your missing files ?\n")) {
        g_missingFilesReport(folder, CString());
        return;
    }
    CWaitCursor wait;
    CFileLog log;
    log.SetName("CAMs_REPORT");
    // The log has to be open before the batch starts. ReportWith changes mode 1 to mode 0 for a
    // log without a stream, and would then close and show the log after a single campaign.
    if (!log.Open())
        return;
    ReportCampaignFiles(files, &log);
    log.Close(TRUE);
}
