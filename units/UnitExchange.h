#pragma once
// The two files units travel in between scenarios: the binary unit file (.xud) and the units
// CSV table meant for a spreadsheet.
//
// .xud, little-endian:
//   offset  size     field
//        0    50     header text "%s (%s)" (scenario file name, title), zero-padded; no
//                    terminating zero when all 50 bytes are used
//       50     2     record count n
//       52  205 x n  SUnitXud records
//
// The CSV table has a header line and one line per unit, ";" between its ten fields. A name
// that holds ";", "," or a quote is written between quotes (quotes doubled) so that it reads
// back whole; the reader also takes "," as a separator, as spreadsheets save it.
#include "data/SUnitXud.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CGameUnits;

constexpr int kXudHeaderSize = 50;
constexpr int kCsvLineMax = 1022;
extern const char kUnitsCsvHeader[];

// "%s (%s)" of the scenario's file name (no folder, no extension) and its title.
CString XudHeaderText(const CString& gamePath, const CString& title);

// Writes the units at indexes of units (in that order) as a .xud file; FALSE with "Error on
// creating [%s]" shown when the file cannot be written.
BOOL WriteXudFile(const CString& path, const CString& header, CGameUnits& units,
                  const std::vector<int>& indexes);
// Reads a .xud file. The header is cut at its first zero or its 50th byte. Only the records
// the file holds are read: a count in the header above them (a cut or damaged file) gives
// fewer records, and declared (when given) says how many the header promised.
enum class EXudRead { Read, NotFound, NotUnitFile };
EXudRead ReadXudFile(const CString& path, CString& header, std::vector<SUnitXud>& records,
                     size_t* declared = nullptr);

// The name as it stands in a CSV field (between quotes when it must be).
CString CsvNameField(const CString& name);
// Writes the header and one line per unit at indexes; FALSE with "Error on creating [%s]".
BOOL WriteUnitsCsv(const CString& path, CGameUnits& units, const std::vector<int>& indexes);
// One CSV line (without its line end) into a cleared record; columns past the tenth are
// ignored, missing ones keep the cleared value.
void ParseUnitsCsvLine(const char* line, SUnitXud& record);
// The lines of a CSV table that carry units (the first line, and lines starting with "#" or
// "U", skipped); FALSE when the file cannot be opened.
BOOL ReadUnitsCsvLines(const CString& path, std::vector<CString>& lines);
