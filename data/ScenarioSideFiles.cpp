#include "data/ScenarioSideFiles.h"

#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SNacInfo.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <cstdio>
#include <cstring>
#include <string>

std::array<CString, kTurnMessageSlots> theTurnMessages;
int theTurnMessagesModified = 0;
std::vector<CString> theTriggerMessages{CString("None")};

namespace {

// The file the turn messages were last loaded from or saved to (or would have been: a load that
// found none). The same name in another folder is another file.
CString s_messagesPath;
// The folder fixed by the last load (see SetScenarioSideFolder).
CString s_sideFolder;
// Whether the trigger list was read from the scenario's own file. Without it (a scenario copied
// alone to another folder) the list holds only "None" and says nothing of the cells' links.
bool s_triggersRead = false;
// A side file that was there but could not be read (no permission, a lock on a share, a folder
// of that name): what is in memory is not what it holds, so no save replaces or deletes it while
// the game that failed to read it is loaded.
CString s_unreadableMessages;
CString s_unreadableTriggers;

CString CurrentScenarioName()
{
    // The field is 50 bytes; a name from a file may fill it without a terminating zero.
    return CString(theGame.scenarioName, static_cast<int>(strnlen(theGame.scenarioName, 49)));
}

// The side file of scenario `name` with an extension, for a game whose scenario file is
// `scenarioPath` (empty: none yet). See ScenarioSideFilePath.
CString SideFilePath(const CString& name, const CString& scenarioPath, const char* extension)
{
    if (!IsPlainScenarioName(name))
        return CString();
    // A scenario with a file of its own keeps its side files beside it (a Save As into another
    // folder takes them along); a saved game, or a new scenario never written, uses the folder
    // its load fixed.
    CString folder;
    if (theGame.IsScenario() && !scenarioPath.IsEmpty())
        folder = SplitPath(scenarioPath, 0);
    else if (!s_sideFolder.IsEmpty())
        folder = s_sideFolder;
    else
        folder = theSettings.GetScenarioFolder(TRUE);
    if (folder.IsEmpty())
        return CString();
    return WithTrailingSep(folder) + name + extension;
}

// Something is at `path` (a file, or anything else a side file's name is taken by).
bool Present(const CString& path)
{
    return plat::FileExists(path) || plat::FolderExists(path);
}

// Opens a side file for reading: null when there is none. One that is there and cannot be read
// is remembered in `unreadable` and logged.
FILE* OpenSideFile(const CString& path, CString& unreadable)
{
    unreadable.Empty();
    if (path.IsEmpty() || !Present(path))
        return nullptr;
    FILE* fp = plat::FileExists(path) ? plat::FOpen(path, "rt") : nullptr;
    if (!fp) {
        unreadable = path;
        theMainLog.Log("Cannot read [%s]: it is kept as it is, and no save replaces it", path.GetString());
    }
    return fp;
}

// False (with the box) when `path` is the side file that could not be read: writing or deleting
// it would lose what it holds.
bool MayReplace(const CString& path, const CString& unreadable)
{
    if (unreadable.IsEmpty() || !plat::SamePath(path, unreadable))
        return true;
    MsgCannotOpen(path);
    return false;
}

// Whether the messages must go to `path` (the .tmsg a save writes): they changed, or they came
// from another file and there is something to write or a stale file to overwrite.
bool MessagesNeedSavingTo(const CString& path)
{
    if (theTurnMessagesModified)
        return true;
    if (path.IsEmpty())
        return false;
    if (plat::SamePath(path, s_messagesPath))
        return false;
    return AnyTurnMessage() || plat::FileExists(path);
}

// One line of a text-mode stream without its line feed; false at the end of the stream.
bool ReadLine(FILE* fp, std::string& line)
{
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(fp)) != EOF) {
        any = true;
        if (c == '\n')
            return true;
        line += static_cast<char>(c);
    }
    return any;
}

void ReportRefused(const char* extension)
{
    theMainLog.Log("Scenario name [%s] is not a plain file name: its %s file is neither read nor written",
                   CurrentScenarioName().GetString(), extension);
}

void ReportSaved(const CString& path)
{
    if (!(theSettings.Options2 & kOpt2SkipOKs))
        MsgInfo("%s\n.. Succesfully saved\n", path.GetString());
}

// Writes the lines ("%s\n" each) in place of the file; reports a file that cannot be written.
bool WriteLines(const CString& path, const CString* lines, size_t count)
{
    plat::CAtomicFile out;
    if (!out.Open(path, "wt")) {
        MsgErrorCreating(path);
        return false;
    }
    for (size_t i = 0; i < count; ++i)
        std::fprintf(out.fp(), "%s\n", lines[i].GetString());
    if (!out.Commit()) {
        MsgErrorCreating(path);
        return false;
    }
    return true;
}


} // namespace

BOOL IsPlainScenarioName(const CString& name)
{
    const int n = name.GetLength();
    if (n < 1 || n > 49 || name.Find("..") >= 0)
        return FALSE;
    for (int i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':')
            return FALSE;
    }
    return TRUE;
}

CString ScenarioSideFilePath(const char* extension)
{
    return SideFilePath(CurrentScenarioName(), theGame.path, extension);
}

std::vector<CString> ScenarioSideFilesAt(const CString& scenarioFile)
{
    std::vector<CString> found;
    if (scenarioFile.IsEmpty())
        return found;
    // What the scenario saver does once the game is under that name: the name cut as it cuts
    // it, the nations and connections beside the file, the messages and triggers where
    // ScenarioSideFilePath puts them.
    const CString base = SplitPath(scenarioFile, 4);
    const CString name = SplitPath(base, 1).Left(49);
    auto add = [&](const CString& path) {
        if (!path.IsEmpty() && plat::FileExists(path))
            found.push_back(path);
    };
    if (NationsLoaded && CurrentTexts)
        add(base + ".nax");
    const CString tmsg = SideFilePath(name, base + ".xscn", ".tmsg");
    if (MessagesNeedSavingTo(tmsg))
        add(tmsg);
    // Written, or deleted when the list is only "None".
    add(SideFilePath(name, base + ".xscn", ".xtrig"));
    if (theGame.m_HasConex)
        add(CGameMap::ConexPathFor(base + ".xscn"));
    return found;
}

void SetScenarioSideFolder(const CString& folder)
{
    s_sideFolder = folder;
}

void ClearScenarioSideStores()
{
    for (CString& m : theTurnMessages)
        m.Empty();
    theTurnMessagesModified = 0;
    s_messagesPath.Empty();
    theTriggerMessages.assign(1, CString("None"));
    s_triggersRead = false;
    s_unreadableMessages.Empty();
    s_unreadableTriggers.Empty();
}

void LoadTurnMessages()
{
    const CString path = ScenarioSideFilePath(".tmsg");
    for (CString& m : theTurnMessages)
        m.Empty();
    s_messagesPath = path;
    s_unreadableMessages.Empty();
    if (path.IsEmpty()) {
        ReportRefused(".tmsg");
        return;
    }
    FILE* fp = OpenSideFile(path, s_unreadableMessages);
    if (!fp)
        return;
    // Line n is turn n: an empty line keeps its turn empty and the later lines in place.
    std::string line;
    for (int turn = 0; turn < kTurnMessageTurns && ReadLine(fp, line); ++turn)
        theTurnMessages[turn] = CString(line);
    std::fclose(fp);
    theTurnMessagesModified = 0;
}

void SaveTurnMessages()
{
    const CString path = ScenarioSideFilePath(".tmsg");
    if (path.IsEmpty()) {
        ReportRefused(".tmsg");
        return;
    }
    if (!MayReplace(path, s_unreadableMessages))
        return;
    CString lines[kTurnMessageTurns];
    for (int turn = 0; turn < kTurnMessageTurns; ++turn)
        lines[turn] = theTurnMessages[turn];
    if (!WriteLines(path, lines, kTurnMessageTurns))
        return;
    s_messagesPath = path;
    theTurnMessagesModified = 0;
    ReportSaved(path);
}

void LoadScenarioTriggers()
{
    const CString path = ScenarioSideFilePath(".xtrig");
    theTriggerMessages.clear();
    s_triggersRead = false;
    FILE* fp = nullptr;
    if (path.IsEmpty()) {
        s_unreadableTriggers.Empty();
        ReportRefused(".xtrig");
    } else {
        fp = OpenSideFile(path, s_unreadableTriggers);
    }
    if (fp) {
        // Every line is an entry, an empty one too: map cells point at entries by their line.
        std::string line;
        while (ReadLine(fp, line)) {
            CString entry(line);
            entry.Trim("\r\n");
            theTriggerMessages.push_back(entry);
        }
        std::fclose(fp);
        s_triggersRead = true;
    }
    // Entry 0 is "no message": a list without it would turn the first message into none.
    if (theTriggerMessages.empty())
        theTriggerMessages.push_back("None");
}

void SaveScenarioTriggers()
{
    const CString path = ScenarioSideFilePath(".xtrig");
    if (path.IsEmpty()) {
        ReportRefused(".xtrig");
        return;
    }
    if (!MayReplace(path, s_unreadableTriggers))
        return;
    if (theTriggerMessages.size() < 2) {
        if (plat::FileExists(path))
            plat::DeleteFile(path);
        return;
    }
    if (WriteLines(path, theTriggerMessages.data(), theTriggerMessages.size()))
        ReportSaved(path);
}

BOOL AnyTurnMessage()
{
    for (int turn = 0; turn < kTurnMessageTurns; ++turn)
        if (!theTurnMessages[turn].IsEmpty())
            return TRUE;
    return FALSE;
}

BOOL TurnMessagesNeedSaving()
{
    if (theTurnMessagesModified)
        return TRUE;
    // Saved as another file (another name, or the same name in another folder): that file gets
    // the messages; a stale file there is overwritten too, or it would come back as this
    // scenario's messages.
    return MessagesNeedSavingTo(ScenarioSideFilePath(".tmsg")) ? TRUE : FALSE;
}

int ScenarioTriggerLineCount()
{
    if (!s_triggersRead && theTriggerMessages.size() < 2)
        return -1;
    return static_cast<int>(theTriggerMessages.size());
}
