#pragma once
// What the application object keeps for its settings, without any window: the five recent-file
// lists with their size, the print-preview page count, the flag for storing recent files, the
// version text, the profile functions on the per-user store, and the settings store itself
// (the choice between the INI file and the per-user store, reading, deriving the folders,
// writing back). The wx application owns the start-up and exit and calls these.
#include "core/CRecentFiles.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <memory>

// The five recent-file lists, in the order they are created and stored.
enum RecentListKind { kRecentCam = 0, kRecentScn, kRecentSav, kRecentEqp, kRecentMap, kRecentListCount };

class CAppState {
public:
    CAppState() = default;

    int m_recentListSize = 4;
    std::unique_ptr<CRecentFiles> m_recentLists[kRecentListCount];
    int m_previewPages = 0;
    // Set from the negation of Options2 "UseRecentFiles" at start and by the settings dialog.
    int m_storeRecentFiles = 1;
    CString m_version; // written as "Release"

    // The profile functions: values of the per-user store, whatever IniMode says.
    int GetProfileInt(const char* section, const char* entry, int def) const;
    CString GetProfileString(const char* section, const char* entry, const char* def) const;
    BOOL WriteProfileInt(const char* section, const char* entry, int value);
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);

    CRecentFiles* GetRecentList(int kind) const;
    void DeleteRecentLists();
    // Empties every entry of each list that exists; the lists stay.
    void ClearRecentLists();
    // When recent files are stored: the five lists (the first clears the section) and a
    // non-zero "PreviewPages". FALSE when the store could not be written.
    [[nodiscard]] BOOL SaveStdProfileSettings();

    // Start-up: creates the lists, reads "PreviewPages", then LoadSettings.
    void LoadStdProfileSettings(unsigned listSize);
    // Chooses the storage (the INI file in the base folder, else the per-user store), reads it
    // and derives the folders that are not stored.
    void LoadSettings();
    // Writes to the storage chosen; "Settings saved" only when that worked. The result says it.
    // tellSaved: a box says "Settings saved..." (unless the user turned such boxes off); the
    // save at exit says nothing but a failure.
    [[nodiscard]] BOOL SaveSettings(bool tellSaved = true);
    BOOL ReadIniSettings(CString folder);
    BOOL WriteIniSettings();
    BOOL ReadRegistrySettings();
    BOOL WriteRegistrySettings();

    // The base folder: the program's folder when it holds "panzer2.dat" or "HalvIcons.dat",
    // else the current folder.
    static CString GetBaseFolder();

private:
    CString m_eqpFileFallback; // "EQP file" while no equipment-file link is installed
};

extern CAppState theAppState;

// Links to the higher layers, installed at start-up (none in tests unless a test installs one).
// The settings dialog, run at the first start (it updates the window title itself).
using ShowSettingsFn = void (*)();
ShowSettingsFn InstallShowSettings(ShowSettingsFn fn);
// The file path of the current equipment file, read and written as "EQP file".
using GetEFilePathFn = CString (*)();
using SetEFilePathFn = void (*)(const CString& path);
void InstallEFilePathLink(GetEFilePathFn get, SetEFilePathFn set);
