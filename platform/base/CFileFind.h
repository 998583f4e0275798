#pragma once
// Folder scan with Windows wildcards ('*', '?', "*.*" for everything), case-insensitive, in
// name order. The folder part of the pattern is resolved like any program path.
#include "platform/base/CString.h"

#include <cstdint>
#include <vector>

class CFileFind {
public:
    // pattern: "folder\*.xscn", "folder/*", or nullptr for "*.*" in the current folder.
    bool FindFile(const char* pattern = nullptr);
    // Moves to the next match; returns false when the match it moved to is the last one (it is
    // still valid then), as the framework's scan does. Call once before the first Get.
    bool FindNextFile();
    void Close();

    CString GetFileName() const;   // name with extension
    CString GetFilePath() const;   // root + separator + name
    CString GetFileTitle() const;  // name without extension
    CString GetRoot() const { return m_root; }
    bool IsDirectory() const;
    bool IsDots() const;           // "." or ".." (never listed here, kept for callers' loops)
    int64_t GetLength() const;
    int64_t GetLastWriteTime() const;

    // Windows wildcard match on windows-1252 names, ignoring case.
    static bool MatchWildcard(const char* pattern, const char* name);

private:
    struct Entry {
        CString name;
        bool dir = false;
        int64_t size = 0;
        int64_t mtime = 0;
    };
    const Entry* Cur() const;

    CString m_root;
    char m_sep = '/';
    std::vector<Entry> m_entries;
    int m_index = -1;
};
