#pragma once
// The equipment data CSV: one ";"-separated line per item for editing in a spreadsheet, and the
// re-import that writes the edited values back into the items named by their e-code. The lines
// are positional: a line is read field by field by its place; the header only tells this file
// from the other ";"-separated reports (and whether it carries the custom-name column).
//
// Text fields that hold a ";", an apostrophe or a double quote are written in double quotes (a
// quote inside doubled), so a name can never shift the columns after it. Only a line whose
// first character is an apostrophe is a comment. An empty field keeps the item's value and the
// fields after it are still read. Numbers are clamped to their field, never wrapped.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

class EFile;

// The text up to the first character that is one of the separators or a line feed; the whole
// text when none occurs.
CString CutAtFieldEnd(const CString& text, const char* separators);

// "%s%s_data.csv": the log folder and the name of the e-file's folder.
CString EqpDataCsvDefaultPath(const EFile& efile);

// The header line and one data line per code (codes outside the e-file skipped), each ending
// with a line feed. pediaFolder: the folder whose "<code>.jpg" and "<code>.txt" are looked for.
std::string EqpDataCsvText(EFile& efile, const std::vector<int>& codes, const CString& pediaFolder);

// Writes the text to path (text mode, the old file replaced only once every byte is written);
// the number of items written, -1 when the file could not be written.
int WriteEqpDataCsv(EFile& efile, const std::vector<int>& codes, const CString& path);

// What a re-import did beyond the lines it read.
struct SEqpDataCsvOutcome {
    int changedItems = 0;       // items some byte of which changed
    BOOL entry0Skipped = FALSE; // a line named item 0, the e-file's description: not applied
    CString firstLine;          // of a refused file, at most 80 characters
    // Fields that should hold a number and hold something else ("abc", "1o0"), as
    // "line 5, column 7 HA: \"1o0\"": the item kept those values (a code field: the line skipped).
    std::vector<CString> refused;
};
// The closing message's part on refused fields; every one of them is also written to the log
// "EquipDataCsv" in the log folder.
CString EqpDataCsvRefusedText(const SEqpDataCsvOutcome& outcome, const CString& path);
// Returned for a text whose first line is not the export's header: nothing was changed.
constexpr int kEqpDataCsvRefused = -2;

// Reads an equipment data CSV into the e-file's items. The first line must be the export's
// header (either layout; see ReadHeader), else kEqpDataCsvRefused and no item is touched. The
// number of lines that named an item, -1 when the file cannot be opened. *changed: some byte of
// an item changed. A line for item 0 is skipped.
int ImportEqpDataCsv(EFile& efile, const CString& path, BOOL* changed = nullptr,
                     SEqpDataCsvOutcome* outcome = nullptr);
int ImportEqpDataCsvText(EFile& efile, const std::string& text, BOOL* changed = nullptr,
                         SEqpDataCsvOutcome* outcome = nullptr);

// The commands with their questions and messages, on the current e-file. The export: the codes
// of the view's list rows; the import: TRUE when an item changed (the caller then marks the
// e-file modified and refreshes).
int RunEqpDataCsvExport(const std::vector<int>& codes);
int RunEqpDataCsvWrite(const std::vector<int>& codes);
BOOL RunEqpDataCsvImport();
