#pragma once
// Splitting, rebuilding and testing file paths. Paths arrive in Windows form (drive, colon,
// backslashes) from game data and old settings, and in native form from the file system here:
// both separators are accepted everywhere. Folder strings handed around the program end with a
// separator; where one has to be added it follows the separator the path already uses, the
// native one when it has none.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The separator the program builds new paths with.
constexpr char kPathSep = '/';

inline bool IsPathSep(char c)
{
    return c == '\\' || c == '/';
}
// The path with a separator at its end (unchanged when it already has one, or when it is empty).
CString WithTrailingSep(const CString& path);

// Optional out-record of SplitPath.
struct SPathParts {
    CString folder;    // drive and folder, ending with the separator
    CString name;      // name without extension, as split
    CString extension; // with its leading dot, or empty
};

// part: -1 nothing, 0 drive and folder, 1 name (trailing dots removed), 2 extension with its dot,
// 3 name and extension, 4 drive, folder and name, anything else the whole path.
CString SplitPath(CString path, int part, SPathParts* parts = nullptr);

BOOL FileExists(CString path);                   // a file or a folder
BOOL FileExistsIn(CString name, CString folder); // folder + name, no separator inserted
BOOL FolderExistsIn(CString name, CString parent);

CString GetProgramFolder(); // with a trailing separator
CString GetCurrentFolder(); // with a trailing separator

CString GetExtUpper(CString path);
CString GetExtLower(CString path);
CString AddDefaultExt(CString path, CString ext);

CString GetParentFolder(CString path);
CString GetUpperFolder(CString path);
CString GetFolderName(CString path);
CString GetLastPathItem(CString path, char append);
CString ShortenPath(CString path, int maxLen);
CString BaseNameWithExt(CString path, CString ext, int maxLen);

// Fixed file-name fields of the game records.
void TerminateAt(char* buffer, int index);
void KeepBaseNameInBuf(char* buffer, int size);
// buffer holds size + 1 bytes.
BOOL FixFileNameBuf(char* buffer, const char* defExt, int size);

CString FindFileIn(CString pattern, CString defFolder);
BOOL CopyToBackup(CString source, BOOL appendToName, CString suffix);
// Size of the first file matching path (wildcards allowed); "File not found" and 0 when none.
int GetFileSizeFF(CString path);
