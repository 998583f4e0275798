#pragma once
// The decisions of the "Global Unit's Code Changes" dialog: the codes the units of a scope use,
// the list of replacement pairs with their marks, replacing codes in a unit, the conversion
// table text file and the rewrite of every scenario of a folder or of a campaign.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <map>
#include <vector>

class CBatchWriter;
class CGame;
class CGameUnits;
class CFileLog;
class EFile;
class CUnit;
class FileCAM;

enum { kCodesScopeScenario = 0, kCodesScopeCampaign = 1, kCodesScopeFolder = 2 };

// One replacement pair and its options.
struct SCodePair {
    uint16_t oldCode = 0;
    uint16_t newCode = 0;
    BOOL noTransport = FALSE; // " * noTRA": the unit loses its transport
    BOOL expired = FALSE;     // "  #EXPIRED": only when the old item expired at the date
    BOOL notAvail = FALSE;    // "  #NOAVAIL": only when the old item is not yet available
    BOOL valid = FALSE;       // "  +VALID": only when the new item is valid at the date
};

// The marks of a pair, in their fixed order.
CString CodePairMarks(const SCodePair& pair);
// year offset x 100 + month, the form dates are compared in.
int ScenarioDateKey(const CGame& game);

// One line of the code lists: its text and the code it carries.
struct SCodeLine {
    int code;
    CString text;
};

// The filters of one code list.
struct SCodeListFilter {
    int country = 0; // 0 none, else country - 1
    int unitClass = 0;
    int mode = 0; // display mode of the lines
    BOOL keyFilter = FALSE;
    CString key;
};

enum EPairMark { kMarkNoTransport, kMarkExpired, kMarkNotAvail, kMarkValid };

class CGlobalCodesData {
public:
    // FALSE when a pair for the old code is already listed.
    BOOL AddPair(int oldCode, int newCode);
    void RemovePair(int index);
    // Toggles a mark of a pair; "expired" and "not available" exclude each other.
    void ToggleMark(int index, EPairMark mark);

    // The codes of the code-use table that pass the filter, sorted by their text.
    std::vector<SCodeLine> UsedCodeLines(const SCodeListFilter& filter) const;
    // The entries of the second e-file that pass the filter; onlyPurchasable keeps the items
    // that can be bought and, with a game, those valid at its date for one of its players.
    std::vector<SCodeLine> NewCodeLines(const SCodeListFilter& filter, BOOL onlyPurchasable,
                                        CGame* game) const;
    // The pair's line: "E:%05d  name - class country  >>  new item's description" and marks.
    CString PairText(const SCodePair& pair) const;

    // Counts the codes the units 1..count of units use (entryCount: entries of the e-file).
    void CountCodes(CGameUnits& units, int entryCount);
    // The .xscn files of a folder, in name order.
    static std::vector<CString> FolderScenarios(const CString& folder);
    // Counts the codes of every scenario of the folder; the paths that could not be loaded.
    std::vector<CString> CountFolder(const CString& folder, int entryCount);

    // The scenario files of a campaign's slots, in slot order. Choice slots are no scenarios;
    // a slot whose stored name is no bare file name is refused (it would lead out of the
    // campaign's folder); a slot with only an older .scn is not changed here.
    struct SCampaignFiles {
        std::vector<CString> xscn;      // the .xscn files that exist
        std::vector<CString> oldFormat; // slots with an older .scn and no .xscn
        std::vector<CString> missing;   // slots with neither file
        std::vector<CString> refused;   // the stored names that are no bare file names
    };
    static SCampaignFiles CampaignScenarios(const FileCAM& cam);
    // Counts the codes of every .xscn of the campaign; the paths that could not be loaded
    // (missing files included).
    std::vector<CString> CountCampaign(const FileCAM& cam, int entryCount);
    // Counts the codes of each scenario file; the ones that could not be loaded go to failed.
    void CountFiles(const std::vector<CString>& paths, int entryCount, std::vector<CString>& failed);

    // Applies the pairs to one unit; each code is looked up once, on the value it had before,
    // so that pairs A to B and B to C turn A into B. The number of codes replaced (equipment,
    // transport and carrier; the appearance follows uncounted).
    int ReplaceUnitCodes(CUnit& unit, int dateKey) const;
    // Every unit 1..count of units.
    int ReplaceGameCodes(CGameUnits& units, int dateKey) const;

    // The conversion table's path: beside the subject for a scenario, named after the folder
    // in the log folder for a folder.
    CString TablePath() const;
    // FALSE when the file cannot be created.
    BOOL WriteTable(const CString& path, const CString& eqpPath, const CString& secondPath) const;
    // "Save Items to chart text file": the table written at TablePath. A table already there (it
    // may be one the user keeps for "Change Equipment (by Table)") is replaced only after Yes.
    // kTableRefused: the user said No, nothing is to be changed; kTableFailed: it could not be
    // created ("[path] Not found" was shown).
    enum ETableSave { kTableWritten, kTableRefused, kTableFailed };
    ETableSave SaveTable(const CString& eqpPath, const CString& secondPath) const;

    struct SFolderResult {
        int replaced = 0;
        int rewritten = 0;
        std::vector<CString> notOpened;
        std::vector<CString> notSaved;
    };
    // Loads, changes and rewrites every scenario of the folder, each backed up first as
    // "<file>.bak" (".bak2", ".bak3" ... when taken); the log gets every file passed over.
    // Written through batch, opened over FolderScenarios(folder).
    SFolderResult RunFolder(CBatchWriter& batch, const CString& folder, CFileLog& log) const;
    // The same over the .xscn files of the campaign's slots; the log also names every slot
    // passed over (older format, missing file, refused name). Written through batch, opened
    // over CampaignScenarios(cam).xscn.
    SFolderResult RunCampaign(CBatchWriter& batch, const FileCAM& cam, CFileLog& log) const;
    // The rewrite of the files given, each backed up first.
    SFolderResult RunFiles(CBatchWriter& batch, const std::vector<CString>& paths, CFileLog& log) const;

    int scope = kCodesScopeScenario;
    CString subject;
    CString folder;
    BOOL setCountry = FALSE;
    EFile* current = nullptr; // the e-file whose dates the marks test
    EFile* second = nullptr;  // the e-file the new codes come from
    std::map<int, int> codeUse;
    std::vector<SCodePair> pairs; // in ascending old code
};
