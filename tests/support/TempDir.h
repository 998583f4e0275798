#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end
// of the test.
#include "platform/base/CString.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tktest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, without a trailing separator.
    const CString& Path() const { return m_path; }
    // The folder joined with a relative path ("a/b.txt").
    CString operator/(const char* rel) const;
    // Writes a file (creating folders on the way) with exactly these bytes.
    void Write(const char* rel, const std::string& bytes) const;
    std::string Read(const char* rel) const;

private:
    CString m_path;
};

std::string ReadFileBytes(const char* path);

} // namespace tktest
