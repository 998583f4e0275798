#pragma once
// The current equipment file: the one global FileEQP that games, units, views and reports look
// items up in (the editors' dialogs build further ones of mode 0 for a second file). It finds
// and loads the equipment file of a game folder, loads the folder's text tables and icon
// library with it, logs what looks wrong in the entries, and sets the global values that entry
// 0 and the folder decide.
#include "data/EFile.h"

#include <map>

class FileEQP : public EFile {
public:
    explicit FileEQP(int mode = 0);
    ~FileEQP() override;

    BOOL CanEdit() const;
    void LoadByName(CString name);
    BOOL LoadForFile(CString filePath, BOOL setFolder);
    // Loads with the checks; FALSE (after its message) when the file was not loaded.
    BOOL Load(CString filePath);
    void BuildIconUseMap();

    int ToFix = 0;
    int OpenedAsDocument = 0;
    std::map<CString, int> IconUseMap; // upper-cased icon name -> icon fields using it
};

extern FileEQP theFileEQP;

// "SMode.cfg" exists in the current equipment-file folder.
extern BOOL SModeActive;
// Entry 0's name contains "SPBASE": the entries' base strengths are in use.
extern BOOL BaseValuesMode;

// The icon library load that follows every load of the current equipment file (file name,
// flag); the icon library installs it.
using IconLibraryLoadFn = void (*)(const CString& fileName, int flag);
IconLibraryLoadFn InstallIconLibraryLoad(IconLibraryLoadFn fn);
