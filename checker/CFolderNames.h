#pragma once
// The names of the folders a check looks in, each folder listed once per scan: a check tests
// tens of thousands of names, most of them in the same few folders (SCENARIO, SOUND, SMACK).
// Names match without regard to case, as the game's own platform matches them.
#include "platform/base/CString.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

class CFolderNames {
public:
    // Whether folder (ending with a separator) holds a file or folder of that bare name.
    bool Has(const CString& folder, const CString& name);
    // A file put there during the scan.
    void Add(const CString& folder, const CString& name);
    void Clear() { m_folders.clear(); }

private:
    std::unordered_set<std::string>& Names(const CString& folder);
    std::unordered_map<std::string, std::unordered_set<std::string>> m_folders;
};
