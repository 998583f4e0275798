#pragma once
// One reading of a folder, for a tool that tests many names in it in one go: a name is matched
// as the file functions (FileSys.h) match a path's last component (as spelled first, else in any
// case, the first listed winning a clash), without a call to the OS per name. The listing is not
// refreshed: keep it only while nothing in the folder changes.
#include "platform/base/CString.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace plat {

class FolderListing {
public:
    // folder: a program path, with or without a trailing separator; empty for the current folder.
    explicit FolderListing(const CString& folder);

    // The OS path of the regular file (or link to one) that name (a bare file name, program
    // path bytes) names in the folder, or empty when there is none.
    std::string FindFile(const CString& name);

private:
    struct Entry {
        std::string name;   // on disk (UTF-8)
        signed char isFile; // 1 regular file, 0 not, -1 not known yet (asked of the OS once)
    };
    std::string m_prefix; // the folder's OS path with a trailing '/', empty for the current one
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_exact;  // on-disk name -> entry
    std::unordered_map<std::string, size_t> m_folded; // folded name -> first entry listed
};

} // namespace plat
