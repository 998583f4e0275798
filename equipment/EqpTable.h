#pragma once
// "Conversion Equipment Table": pairs of codes from the current equipment file (e-file #1, the
// sources) to a second equipment file (e-file #2, the replacements), each pair with an optional
// source and replacement transport. Units of scenarios and campaigns are later moved from one
// file to the other through the saved table (CGameUnits::ReadCodeTable reads it back).
//
// The editor marks the items a pair uses in the records' LinkCode word (never written to an
// equipment file): negative means not used yet; a source item holds its destination code, a
// destination item its source code.
#include "data/CGameUnits.h"
#include "data/EFile.h"
#include "data/tagEqpTbl.h"
#include "equipment/EqpExport.h"

#include <cstdint>
#include <functional>
#include <vector>

// A name without its attribute suffix (" @PAM", " [BE]"...): a blank, a marker ("@", else the
// last "{", "[" or "(") and only attribute letters up to the end or a closing bracket. Every
// other name comes back unchanged.
CString StripNameAttributes(const CString& name);

// How many of the 17 fields the automatic pairing compares are equal in a and b (0..17).
int EqpSimilarity(const SEqp& a, const SEqp& b);
// b may replace a: same class, target type, air flag and country byte.
bool EqpScanCandidate(const SEqp& a, const SEqp& b);

// The text of a table file: the two header lines, then one line per entry ("src[-t],dst[-t]")
// in the order of the editor's table (by the source code's zero-padded text).
CString EqpTableText(const CString& fromPath, const CString& toPath, const EqpCodeMap& table);

// One row of table #3.
struct SEqpTableRow {
    CString cells[4];   // "SourceCodes", "Equipment #1", "Dest.Codes", "Equipment #2"
    uint32_t value = 0; // destination << 16 | source
    int Source() const { return static_cast<int>(value & 0xFFFF); }
    int Dest() const { return static_cast<int>(value >> 16); }
};

class CEqpTableData {
public:
    static const char* const kSort1[12];
    static const int kSort1Modes[12];
    static const char* const kSort2[15];
    static const int kSort2Modes[15];
    static const char* const kSelFilters[9];
    enum SelFilter : int {
        kSelAll = 0,
        kSelOrphan = 1,
        kSelDifferent = 2,
        kSelSame = 3,
        kSelList2Code = 4,
        kSelList1Code = 5,
        kSelSameDest = 6,
        kSelSrcTransport = 7,
        kSelDestTransport = 8,
    };
    enum Move : int { kHome, kPageUp, kUp, kDown, kPageDown, kEnd };

    explicit CEqpTableData(EFile& current);

    // Opening: every item of e-file #1 not used yet, its path and count taken, the profile read.
    void Open();
    void ReadProfile();
    // Closing: the panels' filters remembered; the profile written when an e-file #2 is set.
    void WriteProfile();

    // E-file #2 from its path with its texts; FALSE (only the texts path shown) when it fails.
    BOOL LoadEFile2();
    // A chosen e-file #2: warns when it is e-file #1 itself, then loads it.
    BOOL SelectEFile2(const CString& chosen);
    BOOL HasEFile2() const { return file2.HasEntries() && count2 > 0; }

    void FillList1();
    void FillList2();
    // Table #3 from the map under the table's filters; every entry marks its two items.
    void FillTable();
    int Code1() const { return Code(list1, row1); }
    int Code2() const { return Code(list2, row2); }
    // Selects the line of a code (-1 when not listed).
    int SelectCode1(int code);
    int SelectCode2(int code);

    // The one way a pair enters the table: -1 when the source already has a pair (with a
    // message when warn) or is item 0, whose line a table reader skips. Else the new row.
    int AddPair(int source, int destination, BOOL warn);
    // The row of a source code, made current; -1 when not shown.
    int FindRow(int code);
    // "Add &Pair #1-2" for the selected items; asks before replacing a pair.
    int AddSelectedPair();
    // "Add >>3 ": every unused item of panel #1 with the item selected in panel #2, after asking.
    int AddAllUnused();
    // "&Remove item" / "Remove All items from table #3". The items are free again.
    BOOL RemoveCurrent();
    void RemoveAll();

    // The transport commands on the current row; FALSE when nothing changed.
    BOOL ResetSourceTransport();
    BOOL ResetReplacementTransport();
    // The picker's answer for the current row's source (on e-file #1) or destination (on #2).
    BOOL SetSourceTransport(int picked);
    BOOL SetReplacementTransport(int picked);
    // The current row's replacement transport onto every entry of its destination; the table
    // then shows only those entries.
    BOOL CopyReplacementTransport();
    const tagEqpTbl* CurrentEntry() const;

    // Pairs items of e-file #1 with items of e-file #2 by statistics and names; progress gets
    // (source code, count) now and then. The row of the last attempt, -1 for none.
    int AutoScan(const std::function<void(int, int)>& progress = {});

    // Writes the table; FALSE (and nothing changed) for an empty table or a write failure.
    [[nodiscard]] BOOL SaveTable(const CString& path);
    // "&Load Table" with the chosen file (empty: cancelled).
    BOOL LoadTable(const CString& chosen);
    BOOL LoadTableFile(const CString& path);

    // Panel filters: "><", "F1=F2"/"F2=F1", "R" and remembering them.
    void FilterFromItem(int panel);
    void CopyFilter(int toPanel);
    void RestoreFilter(int panel);
    void RememberFilter(int panel);

    // The lists follow the current row.
    void SyncLists();
    // "IDB_LOOK": FALSE when list #1's item has no row shown.
    BOOL LookUp();
    void MoveCurrent(Move move);

    void SetModified(BOOL on) { modified = on; }
    CString Title() const;
    CString ListCount(int panel) const;
    CString TableCount() const;
    // The question Cancel asks.
    CString CloseQuestion() const;

    EFile& file1;
    EFile file2{0};
    CString sourcePath, efile2Path, gui2Path, flagsetPath, tablePath;
    BOOL flagsetLoaded = FALSE;
    EqpCodeMap table;
    std::vector<SEqpLine> list1, list2;
    int row1 = -1, row2 = -1;
    std::vector<SEqpTableRow> rows;
    int currentRow = -1;
    int country1 = 0, class1 = 0, sort1 = 0;
    BOOL unused1 = FALSE;
    int country2 = 0, class2 = 0, sort2 = 0;
    BOOL unused2 = FALSE;
    uint32_t rememberedFilter = 0;
    int tableCountry = 0, tableClass = 0, tableSel = 0;
    BOOL sync1 = TRUE, sync2 = FALSE;
    int autoSync = 0; // 0 "Manual: by Double Click on item", 1 "Auto, on selecting #3 item"
    int count1 = 0, count2 = 0;
    BOOL modified = FALSE;
    BOOL saveEnabled = FALSE;
    BOOL compareEnabled = FALSE;

private:
    static int Code(const std::vector<SEqpLine>& list, int row)
    {
        return row >= 0 && row < static_cast<int>(list.size()) ? list[static_cast<size_t>(row)].code : -1;
    }
    void FillList(int panel);
    SEqpTableRow MakeRow(const tagEqpTbl& e);
    int InsertRow(SEqpTableRow row);
    void Mark(EFile& f, int code, int value);
    // Drops a source's entry and frees its items (the destination only when no other entry
    // still uses it).
    void RemoveEntry(int source);
    void ClearMarkers();
};
