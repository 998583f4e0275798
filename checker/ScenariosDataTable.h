#pragma once
// The file checker's data table of every scanned scenario (a CSV file in the log folder): one
// line per scenario that is still on disk, with the first player's country, front, faction,
// year, latitude, ground condition, AI version, stance and map picture; a choice file gives
// its choice count and picture.
#include "checker/CamChecker.h"
#include "data/FileGUI.h"
#include "platform/base/CString.h"

#include <string>

// "<log folder><name of the check folder's parent>_ScenariosDataTable.csv".
CString ScenariosDataTablePath(const CString& checkFolder, const CString& logFolder);

// The country names of the table: the text tables of the equipment file the check folder's
// parent folder uses, read into texts. The loaded equipment file's own tables are copied when it
// is that folder's; otherwise the Nations.txt beside the equipment file that folder would load
// is read, and the loaded equipment file stays as it is. FALSE (texts left at their defaults)
// when there is no Nations.txt to read.
BOOL LoadScenariosTableTexts(const CString& checkFolder, FileGUI* texts);

// The table's text: a heading for a folder scan or for campaigns, then one line per row of every
// campaign record whose scenario file is still in the check folder.
std::string ScenariosDataTableText(const CamChecker& checker, const FileGUI& texts);

// Writes the table to path in text mode, replacing an older one only once written whole. FALSE
// when the file cannot be created or written.
BOOL WriteScenariosDataTable(const CString& path, const std::string& text);
