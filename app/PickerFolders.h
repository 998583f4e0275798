#pragma once
// What the program's own pickers list (the folder picker and the map and picture pickers): the
// folders and files of one folder, the entries of a file filter and whether a name matches
// one, the parent of a folder.
#include "platform/base/CString.h"

#include <vector>

// Sub-folders and files of folder, each sorted without regard to case; names starting with a
// dot (hidden) are left out.
void ListFolderEntries(const CString& folder, std::vector<CString>& folders, std::vector<CString>& files);

struct SFilterEntry {
    CString description;
    CString patterns; // "*.png;*.bmp"
};
// "Desc|*.a;*.b|Other|*.c|" -> its entries (an entry without patterns is dropped).
std::vector<SFilterEntry> ParseFileFilter(const CString& filter);
// The name matches one of the ";"-separated patterns (case ignored).
bool MatchesPatterns(const CString& name, const CString& patterns);
// The folder above (with its separator); the folder itself at the root.
CString ParentFolder(const CString& folder);
