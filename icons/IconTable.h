#pragma once
// The decisions of the icon table dialog (IconTool): which icons the table shows with which
// texts, what its filters keep, what an edited row changes, what "Save Icons file" writes and
// where, and the list of descriptions whose icon the libraries do not hold. The dialog only
// moves these rows and texts into its controls.
#include "icons/IconDescriptions.h"

#include <set>
#include <vector>

// The description an icon without any description shows (and is saved empty).
extern const char kNoTextFound[];

// The eight filter texts, the source (0 any library, 1 the main library, 2 the second) and the
// description terms.
struct SIconTableFilter {
    CString name;
    CString usage;
    CString texts[kIconTextCount]; // Description, Color, Type, Country, Chassis, Style / Family
    int source = 0;
    std::vector<CString> terms;

    // Upper-cases the name and the six texts (the usage stays as typed) and splits the
    // description at every '$' into terms, dropping empty pieces.
    void Prepare();
    // Empties the eight texts and the terms; the source stays.
    void Clear();
};

// One row of the table: column 0 is the name, 1 the library mark, 2 the usage text, 3..8 the
// six texts.
struct SIconRow {
    CString name;
    SIconCSV rec;
    CString Column(int column) const;
};
constexpr int kIconTableColumns = 9;
extern const char* const kIconTableHeadings[kIconTableColumns];

// The usage column: the count, then " [>5]" for a name longer than 6 characters.
CString IconUsedText(int count, const CString& name);
// Whether a row passes the filter (prepared with Prepare).
BOOL IconRowPasses(const CString& name, const SIconCSV& rec, const SIconTableFilter& filter);
// The line "Save Icons file" writes for a row: NAME;six texts each followed by ';'. The
// placeholder of icons without a description is written as an empty description.
CString IconDescriptionLine(const SIconRow& row);

class CIconTable {
public:
    // The descriptions of the loaded libraries, a placeholder for every library icon without
    // one, each icon's library mark and, with an equipment file, its usage count (else a
    // notice). The number of icons in the libraries.
    int LoadTable();
    // The rows the filter keeps, sorted by name.
    std::vector<SIconRow> FillRows(const SIconTableFilter& filter);
    // The six texts of an edited row into the icon's record; modified is set.
    void SetRowTexts(const CString& name, const CString values[kIconTextCount]);
    // The library an icon's description is written with: 1 the main library ('E'), else 2.
    int SourceOf(const CString& name) const;
    // Whether an icon of that library (1 or 2) has an edit not yet written.
    bool HasEditsIn(int source) const;
    // The edits of one library were written; modified stays while the other has some.
    void MarkSaved(int source);

    IconDescMap map;
    // Set while any edit is unsaved.
    int modified = 0;
    // The icons edited since their library's descriptions were last written.
    std::set<CString> edited;
};

// The file "Save Icons file" proposes and the source it shows: "HalvIconsLoc.csv" of the
// equipment-file folder (source 2) when the second library lies in that folder, else
// "EquipIcons.csv" there (source 1).
CString ProposedDescriptionFile(int* source);
// The file the descriptions of one library (1 main, 2 second) are proposed to: the file
// ProposedDescriptionFile names for its own source, else the description file beside that
// library.
CString DescriptionFileFor(int source);
// Copies path to path + "bak" (a further "bak" while such a file exists); the backup's path,
// empty when there is no file to back up or the copy failed.
CString BackupIconFile(const CString& path);
// The header and the rows' lines, replacing the file whole; FALSE (old file kept) on failure.
BOOL WriteIconDescriptions(const CString& path, const std::vector<SIconRow>& rows);
// The whole save of the dialog with its questions. Each library's descriptions go to a file of
// their own (a reader takes the main library's file first, so a mixed file would lose edits):
// the proposed library, then the other one when it holds edits, each with its question, file
// choice and backup. The filter is emptied and its source set to the library written (any
// library when both were); rows receives the rows written. 1 saved, 0 when the user stopped
// every write, -1 when a file could not be written (said). Edits not written keep the table
// modified.
[[nodiscard]] int SaveIconDescriptions(CIconTable& table, SIconTableFilter& filter, std::vector<SIconRow>* rows);
// Closing (Cancel, or OK in picker mode) with unsaved edits: asks and saves on Yes.
// FALSE when the user said Yes and nothing was saved (cancelled or failed).
BOOL AskSaveIconDescriptions(CIconTable& table, SIconTableFilter& filter, std::vector<SIconRow>* rows);
// "Icons_not_inDat.txt" in the log folder with the descriptions whose icon the libraries do
// not hold, opened; or "All items found" and no file. The number of such descriptions, -1
// when the file cannot be made.
int ReportIconOrphans(const IconDescMap& map);
// The icon a picker preselects for an equipment code: the name given or the item's icon for
// the game's icon set, as the library knows it; empty when none.
CString PreselectIconName(int eqpCode, const CString& given);
