#pragma once
// Map-size reports of the file checker: for many maps at once, the column and row counts
// stored in the map beside those its picture's pixel size gives and those written in the
// map's size text files, one CSV line per map.
#include "platform/base/CString.h"

// Hex counts of a picture: hexes sit 45 pixels apart across and 50 down; a remainder of 30
// (across) or 25 (down) pixels is worth one more hex. At most 121 columns and 109 rows: a
// picture never yields the 110th row.
void PictureSizeToHexes(int width, int height, int& columns, int& rows);

// The size text files of a map for the base path B: B + "CR.txt" (fetched from the map
// repository when absent) gives "columns[;rows]" on its first line; the result is the first
// line of B + ".txt" as it stands (line end included), empty when missing.
CString ReadMapSizeFiles(const CString& base, int& columns, int& rows);

// The id the size files of a picture are named by: the map number when the name holds one
// (MAP0100 gives 1), else the picture's lower-case name.
CString MapSizeFileId(const CString& pictureName);

// MapSizeReport.csv: every .mapx of mapFolder, pictures looked for in pictureFolder (then in
// mapFolder). false when outPath cannot be written.
bool WriteMapxSizesCsv(const CString& mapFolder, const CString& pictureFolder, const CString& outPath);

// The map of every .xscn of scenarioFolder, pictures and size files in pictureFolder. false
// when outPath cannot be written.
bool WriteScenarioMapSizesCsv(const CString& scenarioFolder, const CString& pictureFolder,
                              const CString& outPath);

// The file checker's buttons: ask where to write (the log folder's default name), write with a
// wait cursor, tell a creation failure, offer to open the result. Cancel writes nothing.
// Returns the path written, empty when nothing was.
CString RunMapxSizesCsv(const CString& mapFolder, const CString& pictureFolder);
CString RunScenarioMapSizesCsv(const CString& scenarioFolder);
