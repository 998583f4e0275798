/*
 * Finds, loads and checks the current equipment file and sets the globals that follow from it.
 * LoadByName turns a name into a path with EFilePathByName, LoadForFile asks the user when the
 * game's folder holds no such file, and the path goes on to Load. Load has EFile::Load read the
 * entries and, only if that succeeds, renews the texts, special mode, base year and icon use
 * counts. Its checks write to the log and change no entry.
 */
#include "data/FileEQP.h"
#include "data/EFilePathByName.h"

#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/GameTexts.h"
#include "platform/base/FileSys.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <utility>

FileEQP theFileEQP(1);
// Both point at the current equipment file's texts from the start (an address constant, so
// they are set before any constructor runs).
FileGUI* CurrentTexts = &theFileEQP.texts;
FileGUI* LookupTexts = &theFileEQP.texts;

BOOL SModeActive = FALSE;
BOOL BaseValuesMode = FALSE;

namespace {
IconLibraryLoadFn g_iconLibraryLoad = nullptr;
}

// Returns the function installed before, so a caller can put it back; with nullptr installed, Load
// skips the call.
IconLibraryLoadFn InstallIconLibraryLoad(IconLibraryLoadFn fn)
{
    return std::exchange(g_iconLibraryLoad, fn);
}

EFile* CurrentEFile()
{
    return &theFileEQP;
}

FileEQP::FileEQP(int mode_) : EFile(mode_)
{
}

FileEQP::~FileEQP()
{
    IconUseMap.clear();
}

BOOL FileEQP::CanEdit() const
{
    // The lock option stops editing unless the file was opened as a document. LoadByName clears
    // that mark, so a file loaded through it obeys the option.
    return !((theSettings.OptionsHigh & kOptHiLockEquip) && !OpenedAsDocument);
}

void FileEQP::LoadByName(CString name)
{
    OpenedAsDocument = 0;
    Load(EFilePathByName(name));
}

// Only the folder part of name counts. With kOptLocalEFile the order is EQUIP.xeqp in that folder,
// then EQUIP.xeqp and last EQUIP97.eqp in EFileFolder; without it the first step is left out. When
// none exists, the EQUIP97.eqp path is still returned, so the result may name no file.
CString EFilePathByName(CString name)
{
    if (name.IsEmpty())
        name = theSettings.OpenedPath;
    CString candidate;
    if (theSettings.OptionsLow & kOptLocalEFile) {
        candidate = SplitPath(name, 0) + "EQUIP.xeqp";
        if (!plat::FileExists(candidate))
            candidate = theSettings.EFileFolder + "EQUIP.xeqp";
    } else {
        candidate = theSettings.EFileFolder + "EQUIP.xeqp";
    }
    if (!plat::FileExists(candidate))
        candidate = theSettings.EFileFolder + "EQUIP97.eqp";
    // The name as the disk spells it ("equip.xeqp" found for "EQUIP.xeqp"): it is shown in the
    // title and written back on save.
    if (plat::FileExists(candidate))
        candidate = plat::FromOsPath(plat::ResolvePath(candidate));
    return candidate;
}

BOOL FileEQP::LoadForFile(CString filePath, BOOL setFolder)
{
    CString folder = GetUpperFolder(filePath);
    if (plat::FileExists(folder + "EQUIP.xeqp") || plat::FileExists(folder + "EQUIP97.eqp")) {
        LoadByName(filePath);
        return TRUE;
    }
    CString answer = AskEFilePath(TRUE, CString(), CString());
    if (answer.IsEmpty()) {
        MsgNotice("Error loading efile from: %s", folder.GetString());
        return FALSE;
    }
    // Set before Load, which looks for SMode.cfg in EFileFolder.
    if (setFolder)
        theSettings.EFileFolder = SplitPath(answer, 0);
    Load(answer);
    return TRUE;
}

BOOL FileEQP::Load(CString filePath)
{
    if (filePath.IsEmpty())
        filePath = ResolvePath(path);
    // Only the call that named the log closes it. When an outer load such as LoadGameFile has
    // already named it, these lines join that log and it stays open.
    BOOL hadLogName = theMainLog.IsNamed();
    if (!hadLogName)
        theMainLog.SetName(filePath);
    mode = 1;

    if (!EFile::Load(filePath, 0)) {
        // The e-file still loaded keeps its own folder's special mode.
        MsgInfo("Cannot load file [%s]", filePath.GetString());
        if (!hadLogName)
            theMainLog.CloseEx(TRUE, FALSE);
        return FALSE;
    }
    theSettings.RunFlags |= kRunEFileLoaded;
    // The special mode belongs to the folder of the e-file that is now loaded.
    SModeActive = plat::FileExists(theSettings.EFileFolder + "SMode.cfg") ? TRUE : FALSE;

    texts.path = SplitPath(path, 0) + "Nations.txt";
    texts.LoadTexts(texts.path);

    for (int i = 0; i < count; ++i) {
        const SEqp& e = entries[i];
        CString icon = e.GetIcon(0);
        // Both icon checks pass over entries with ECode 0, and an entry of Class 0 may lack an
        // icon without a log line.
        if (e.ECode != 0 && icon.IsEmpty() && e.Class != 0)
            theMainLog.Log("%s %s: No icon for %s", "Loading ", path.GetString(),
                           GetEqpListText(i, 21, 0).GetString());
        if (e.ECode != 0 && icon.GetLength() > 6)
            theMainLog.Log("%s%s%s%s%s%d%s%s", "Loading ", path.GetString(), ": icon name [",
                           icon.GetString(), "] lenght (", icon.GetLength(),
                           ") more than 6 for E:", GetEqpListText(i, 21, 0).GetString());
        // Dates compare as year * 100 + month: available in year 41, month 6 gives 4106, so an
        // ExpiryKey of 4012 is logged and one of 4106 is not.
        if ((theSettings.OptionsHigh & kOptHiCheckWrongDates) &&
            e.ExpiryKey() < e.YearAvail * 100 + e.MonthAvail)
            theMainLog.Log("%s %s: %s * Expires before Avail date (A:%s < E:%s)", "Loading ",
                           path.GetString(), GetEqpListText(i, 22, 0).GetString(),
                           e.GetAvailDate().GetString(), e.GetExpireDate().GetString());
    }

    if (g_iconLibraryLoad)
        g_iconLibraryLoad(CString(), 0);

    // A file without entries acts like one whose entry 0 names nothing: base year 1900 and
    // BaseValuesMode off.
    const char* name0 = count > 0 ? entries[0].Denomination : "";
    if (const char* by = std::strstr(name0, "BYEAR")) {
        // Steps past the 5 letters of BYEAR and whatever stands before the first digit, so
        // "BYEAR=1938" gives 1938.
        const char* p = by + 5;
        while (*p && !std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
        if (*p) {
            const int year = static_cast<uint16_t>(std::atoi(p));
            if (year != theSettings.BaseYear)
                theSettings.BaseYear = year;
        }
    } else {
        // Every date of the file is an offset from its base year: a file whose entry 0 names
        // none counts from 1900, never from the year of the file loaded before it.
        theSettings.BaseYear = 1900;
    }
    BaseValuesMode = std::strstr(name0, "SPBASE") != nullptr;

    CountNameChars();
    BuildIconUseMap();
    CountCustomNames();
    if (nameLength > 262144)
        theMainLog.Log("%s %s: Read %d chars > 262144 as equipment names, some can be cut off", "Loading ",
                       path.GetString(), nameLength);
    if (!hadLogName)
        theMainLog.CloseEx(TRUE, FALSE);
    return TRUE;
}

void FileEQP::BuildIconUseMap()
{
    IconUseMap.clear();
    // Counts icon fields, not entries: an entry with "tank" in one set and "TANK" in another adds
    // 2 under "TANK". The null test on entries lets this run with no file loaded, which leaves the
    // map empty.
    for (int i = 0; entries && i < count; ++i)
        for (int set = 0; set < kEqpIconSets; ++set) {
            CString icon = entries[i].GetIcon(set);
            icon.MakeUpper();
            if (!icon.IsEmpty())
                ++IconUseMap[icon];
        }
}
