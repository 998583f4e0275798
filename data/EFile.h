#pragma once
// An equipment file in memory: the entries indexed by equipment code, with the format version,
// the names-text path and the game text tables of its folder. The current equipment file is the
// FileEQP of FileEQP.h; the editors' dialogs build further EFile objects beside it.
//
// The units of the current game keep pointers into the current equipment file's entries: every
// operation that replaces that array has them re-cached (CacheUnitsEqp, EqpGameLink.h).
#include "data/ComboList.h"
#include "data/FileGUI.h"
#include "data/FileZrv.h"
#include "data/SEqp.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

class EFile : public FileZrv {
public:
    explicit EFile(int mode = 0);
    ~EFile() override;
    EFile(const EFile&) = delete;
    EFile& operator=(const EFile&) = delete;

    BOOL IsEmpty() const { return entries == nullptr; }
    BOOL HasEntries() const { return entries != nullptr; }
    int ValidIndex(int index) const;
    void ClearEqp(int index);
    void FreeEqps();
    BOOL SetSize(int n);
    void CreateNew(const CString& description);
    void ShareFrom(EFile* source);
    void AppendEqps(int n, const SEqp* model);
    void DeleteEqp(int index, BOOL renumber);
    void InsertEqp(int index, BOOL duplicate, BOOL renumber);

    // Lookups never fail: entry 0 for a code at or above the count, the blank entry for a
    // negative code or an empty file. GetEqp also makes this file's texts the lookup texts.
    SEqp* GetEqp(int code);
    SEqp* GetEqpAt(int code);
    CString GetEqpCountryName(int code);
    BOOL IsEqpOfCountry(int code, int country);
    BOOL IsEqpOnPlayerFronts(int code, int player, int slot);
    int SetEqpCountry(int code, int country);
    int CountNameChars();
    void CountCustomNames();

    void FillCountryCombo(IComboList* combo, const char* firstItem) const;
    void FillClassCombo(IComboList* combo, const char* firstItem, int firstClass) const;
    int LoadTexts();
    // 3 for an index outside the entries; else 1 when the item dialog saved the item.
    int ShowEqpDialog(int index, BOOL readOnly);

    // Files (EFile.cpp / EFileIO.cpp). Load keeps everything as it was when it fails.
    BOOL Load(CString filePath, int16_t tag);
    [[nodiscard]] BOOL Save(CString filePath);
    // The .xeqp file Save writes for a path asked for: the game's names are lower case, and the
    // old game's "EQUIP97" is saved as "EQUIP.xeqp" (an empty path: the e-file folder's EQUIP).
    static CString SaveTarget(const CString& filePath);
    CString AskEFilePath(BOOL open, CString filePath, CString title);
    CString ResolvePath(CString filePath);

    // List texts, sort keys and the sounds list (EFileTexts.cpp).
    CString GetEqpDescription(int code);
    CString GetEqpShortText(int index);
    CString GetEqpListText(int index, int mode, int iconSet);
    CString GetEqpModeValue(int index, int mode, int iconSet);
    BOOL ExportSoundsList(CString listPath);
    // Reads a sounds list into the items it names; *changedSounds (when given): the sound numbers
    // it changed.
    BOOL ImportSoundsList(CString listPath, int* changedSounds = nullptr);

    SEqp blank;
    SEqp* entries = nullptr;
    int shared = 0;
    int mode = 0;
    uint16_t version = 0;
    uint16_t count = 0;
    CString namesPath;
    int nameLength = 0;
    int customNameCount = 0;
    // Made in memory (a new file, a conversion) and not yet written: path is only a proposed
    // name, which may be a file of the user's, so the first save asks for the name.
    int neverWritten = 0;
    FileGUI texts;

protected:
    // Puts a new owned array in place of the old one (freed when owned) and has the units
    // re-cache when this is the current equipment file.
    void ReplaceEntries(SEqp* array, int n);
    BOOL IsCurrentEFile() const;
};

// The program's current equipment file (FileEQP.h).
EFile* CurrentEFile();

// The equipment editor's item dialog, installed by the editor: returns 1 when it was closed
// with OK and saved the item.
using EqpDialogFn = int (*)(EFile& file, int index, BOOL readOnly);
EqpDialogFn InstallEqpDialog(EqpDialogFn fn);
// Whether an item dialog is installed (callers disable their item buttons otherwise).
BOOL HasEqpDialog();
