#pragma once
// "Create new Equipment file (Export)": chosen items of the current equipment file written as a
// new .xeqp with its names text and, on request, a log of old and new e-codes; optionally the
// units of the loaded scenario are moved to the new codes. The source list offers every item
// (or the items the game's units use), the export list keeps the order of the new file.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <map>
#include <vector>

class EFile;
class CGame;

// One list line: its text and the item code it stands for.
struct SEqpLine {
    CString text;
    int code = 0;
};

class CEqpExport {
public:
    enum Kind : int { kAllItems = 0, kUsedByUnits = 1 };
    enum Rule : int { kKeepCodes = 0, kCodesInOrder = 1, kCodesFrom = 2 };
    // Entries of the display-mode combo and what each shows (the list mode of the e-file).
    static const char* const kDisplayModes[19];
    static int ListModeOf(int displayMode);

    // efile: the current equipment file; game: the loaded game, or null.
    CEqpExport(EFile& efile, CGame* game, int kind);

    // Path, description, log path and switches as the dialog starts; the source list filled.
    void Start(const CString& today, int classFilter, int countryFilter);
    BOOL GameIsScenario() const;

    // Source list: sorted lines, each item offered once.
    void FillSource();
    CString SourceCountText() const;
    // Clear Filter: class, country, movement, side, player and both dates.
    void ClearFilter();
    // The two date edits left: texts normalised to "YYYY-MM".
    void NormalizeDates();

    // Export list. Add: FALSE when the line is already listed (after its message unless
    // quiet). AddAllInFilter and AddSelected add in list order.
    BOOL Add(int code, BOOL quiet = FALSE);
    void AddAllInFilter();
    void AddSelected(const std::vector<int>& sourceRows);
    void Remove(int row);
    void Clear();
    CString ExportCountText() const;
    // "Load...": the export list read back from a code log (every line whose leading number is
    // 1 or more names an item). FALSE when the file cannot be read, or when it is the log of
    // another e-file's export and the user does not take it anyway.
    BOOL LoadList(const CString& logPath);
    // The path chosen with "...": takes its folder and name with ".xeqp" unless it is the
    // current e-file itself. TRUE when the path changed.
    // replaceAsked: the save dialog already asked about a file of that name.
    // The code log follows the path while it is the name the program gave it.
    BOOL SetPathFrom(const CString& chosen, BOOL replaceAsked = FALSE);
    // "<export path without extension>.LOG".
    static CString LogPathFor(const CString& exportPath);

    // The e-code entry k (1-based, in export order) gets under the code rule.
    int NewCode(int k, int oldCode) const;
    // Empty when every entry of the new file gets its own e-code, else the message that says
    // which code two entries would share.
    CString CheckCodes() const;

    // "OK, Export" with a non-empty list: 0 when nothing was written (the user was told why),
    // 1 when the files are in place (and the units changed when asked). The set is the .xeqp,
    // its names, its attachments (.xeqa) and, when one was there, a .txt2 without custom names.
    int Write();
    // The units of the game moved to the new codes, and codes of items not exported set to 0 (no
    // item); returns how many codes changed.
    int RemapUnits();
    // One line per item not exported that units of the game use (with how many units), or empty.
    CString UnitsLeftBehindText() const;

    EFile& efile;
    CGame* game;
    int kind;

    CString description;
    CString path;
    std::vector<SEqpLine> exportList;
    std::vector<SEqpLine> source;
    int classFilter = 0, countryFilter = 0, movementFilter = 0, displayMode = 0;
    int sideFilter = 0, playerFilter = 0;
    CString validFrom, endTo;
    CString search; // lower case
    int codeRule = kCodesInOrder;
    int firstCode = 0;
    BOOL writeLog = TRUE;
    CString logPath;
    BOOL changeUnits = FALSE;
    uint16_t counter = 0;
    // Old e-code -> new e-code of the last write.
    std::map<uint16_t, uint16_t> codeMap;
    CString namesPath; // of the last write
    CString replaceAgreed; // the path the save dialog asked about

private:
    // A code that names an item of the current file which is not in the export list.
    bool LeftBehind(uint16_t code) const;
    void TryCode(int code, int unit);
    void FollowLogPath();
    CString programLogPath; // the log name the program gave last (a typed one differs)
    CString LineOf(int code) const;
};
