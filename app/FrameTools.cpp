#include "FrameTools.h"

#include "app/FileSelect.h"
#include "app/FolderSelect.h"
#include "app/MapFolderTools.h"
#include "core/CFileLog.h"
#include "core/CRegConfigData.h"
#include "core/CSet.h"
#include "core/MediaPlayback.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFiles.h"
#include "core/TextFormat.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

int CleanTextFilesInFolder(const CString& folder, CFileLog* log, int* scanned)
{
    int cleaned = 0;
    int seen = 0;
    for (const char* pattern : {"*.ply", "*.txt"})
        for (const CString& path : MatchingFiles(folder, pattern)) {
            ++seen;
            // A file that cannot be read or written is told in a box, never in a log of
            // someone else's.
            const int removed = CleanTextFile(path, FALSE);
            if (removed > 0) {
                ++cleaned;
                if (log)
                    log->Log("removed %d chars from %s", removed, path.GetString());
            }
        }
    if (scanned)
        *scanned = seen;
    return cleaned;
}

void OnCleanTextFiles()
{
    MsgInfo("\n Will scan .txt and .ply files in the folder you selec to strip unsupported charsets \n");
    CString folder = SelectFolder(theSettings.GetScenarioFolder(TRUE), "Select folder for text files");
    if (folder.IsEmpty())
        return;
    folder = WithTrailingSep(folder);
    // Its own log: the main log keeps naming the last opened file's.
    CFileLog log;
    log.SetPath(folder + "cleaming.log", TRUE);
    int scanned = 0;
    const int cleaned = CleanTextFilesInFolder(folder, &log, &scanned);
    if (cleaned > 0)
        log.Log("%d files have been cleaned.", cleaned);
    log.CloseEx(TRUE, FALSE); // shown only when it holds something
    if (cleaned == 0)
        MsgInfo("%d files scanned, none has been modified", scanned);
}

void OnTestMedia(int which)
{
    const CString game = WithTrailingSep(theSettings.GameFolder);
    CString start, title, filter;
    switch (which) {
    case 0:
    case 1:
        start = game + (which == 0 ? "SOUND" : "SFX") + CString(kPathSep) + "*.mp3";
        title = "Sound files (MP3,WAV)";
        filter = "Sound files (MP3,WAV) |*.mp3;*.wav|";
        break;
    default:
        start = game + "SMACK" + CString(kPathSep) + "*.avi";
        title = "Video files (AVI)";
        filter = "Files (*.AVI)|*.avi|All Files (*.*)|*.*|";
        break;
    }
    const CString path = SelectFile(start, title, filter, "", TRUE);
    if (path.IsEmpty())
        return;
    if (!plat::FileExists(path)) {
        MsgNotFound(path);
        return;
    }
    if (which == 2)
        PlayAvi(path, nullptr);
    else
        PlayMediaFile(path, FALSE);
}

BOOL CanViewErrorLog()
{
    // An open that logged nothing leaves its log's name but no file (a fresh log without lines
    // is deleted when it closes): there is nothing to show then.
    const CString log = theMainLog.GetFileName();
    return !log.IsEmpty() && plat::FileExists(log) ? TRUE : FALSE;
}

void OnViewErrorLog()
{
    if (CanViewErrorLog())
        plat::UiHost().ShellOpen(theMainLog.GetFileName());
}

void OnEditTextFile()
{
    const CString path = SelectFileOfKind(9, WithTrailingSep(theSettings.LogFolder) + "*.log", "", 4);
    if (!path.IsEmpty())
        plat::UiHost().ShellOpen(path);
}

void OnCheckForUpdates()
{
    plat::UiHost().ShellOpen(HomePageLink());
}
