#pragma once
// Batch tools over the map files of one folder: picture-size files turned into grid-size files,
// .mapx files renamed to the "number_name" convention, and .mapx files with their side files
// rebuilt from the map pictures beside them. Each writes its lines into the log it is given.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <utility>
#include <vector>

class CBatchWriter;
class CFileLog;
class CGameMap;

// Columns and rows of the hex grid over a picture of that size (capped at 5400 x 5500 first).
struct SGridSize {
    int cols = 0;
    int rows = 0;
};
SGridSize GridForPictureSize(int width, int height);

// The files of folder (ending with a separator) whose names match the wildcard, sorted.
std::vector<CString> MatchingFiles(const CString& folder, const char* pattern);

// "<name>_size.txt" holding "width;height" gives "<name>_sizeCR.txt" holding "cols;rows".
// FALSE when the file cannot be read, has no line, a width or height below 1, or the new file
// cannot be written.
BOOL ConvertSizeFileToCR(const CString& sizeFile, CFileLog* log);
// Every "*_size.txt" of the folder; failures logged "<name> could not be converted". The count
// converted.
int ConvertSizeFilesInFolder(const CString& folder, CFileLog* log);

// Renames each .mapx of the folder to "<picture>_<old name>" ("tiled_<old name>" for a map
// without picture). Names starting with a digit or with "tiled_" are left alone; so are files
// whose picture field is no plain file name and files whose new name is taken (both logged).
// The count renamed; each rename (old path, new path) is added to renames when given.
// Renamed through batch, opened over MatchingFiles(folder, "*.mapx").
int NormalizeMapxNames(CBatchWriter& batch, const CString& folder, CFileLog* log,
                       std::vector<std::pair<CString, CString>>* renames = nullptr);

// Loads the .mapx, sizes its grid from "<picture>.png" in folder and writes "<picture>.JPG",
// "<picture>_size.txt", "<picture>_sizeCR.txt" and the .mapx with the new size. FALSE (logged,
// nothing written) when the map cannot be read or its picture is missing or unreadable. Without
// replaceSideFiles a picture's .JPG and size files that exist already are kept (and logged).
// The .mapx is written through batch (a file it was not opened over is not written).
BOOL RepairMapxFromPicture(CBatchWriter& batch, CGameMap* map, const CString& mapxPath, const CString& folder,
                           CFileLog* log, bool replaceSideFiles = true);
// Every .mapx of the folder, written through batch (opened over MatchingFiles(folder,
// "*.mapx")); the count repaired.
int RepairMapxFolder(CBatchWriter& batch, const CString& folder, CFileLog* log, bool replaceSideFiles = true);
// The .JPG and size files a repair of the folder would write over: those of the folder's .png
// pictures that exist already.
std::vector<CString> ExistingRepairSideFiles(const CString& folder);

// The Tools menu's commands over these: each asks (where it does) and for the folder, runs
// with a wait cursor and shows its log (written in the log folder, not in the folder of the
// user's maps). A cancelled answer ends silently.
void OnConvertSizeFiles(); // log shown only when something was converted
void OnNormalizeMapxNames();
void OnRepairMapxFolder();
