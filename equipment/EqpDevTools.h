#pragma once
// Two icon tools for the game's developers, run from the equipment view only while the game
// folder holds the marker file "Tracer.dbg": the pictures of the icons the listed items use
// copied into one "NN_Country" folder per country, and the description table HalvIconsLoc.csv
// of the local icon library HalvIconsLoc.dat.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class EFile;

// "Tracer.dbg" exists in the game folder.
BOOL DeveloperToolsOn();

// Deletes every file and every subfolder (with its contents) of a folder; the folder stays.
// Links are removed, never followed. FALSE when something could not be deleted.
BOOL DeleteFolderContents(const CString& folder);

// The folder the copy makes for a country: "NN_<country name>" (the name made fit for a file
// name); empty for a country without a name.
CString CountryFolderName(EFile& efile, int country);
// The country folders of the copy that exist in the source folder (full paths, with separator).
std::vector<CString> ExistingCountryFolders(EFile& efile, const CString& source);

struct SIconCopyResult {
    int copied = 0;
    std::vector<CString> missing; // "NN ICON"
};
// Copies the default icon picture ("<source><icon>.png") of every listed item of a country 1..33
// and a class 1..5 or 10 into its country folder (made when missing), replacing a picture of
// the same name. With filtered FALSE the user may first have the existing country folders
// emptied (listed and confirmed). Writes "missing.log" into the source folder and opens it when
// pictures were missing.
SIconCopyResult CopyIconsByCountry(EFile& efile, const std::vector<int>& listCodes, const CString& source,
                                   BOOL filtered);

// HalvIconsLoc.csv of the e-file folder, from the directory of HalvIconsLoc.dat there and the
// items that name its icons as default icon. Asks first; FALSE when nothing was written.
BOOL MakeIconsLocCsv(EFile& efile);
