#pragma once
// Saving that never loses the old file: the new content goes to a temporary file in the same
// folder, which replaces the target by a rename only after every byte was written and flushed.
// A writer that fails or is abandoned leaves the target as it was and removes the temporary.
#include "platform/base/CString.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace plat {

class CAtomicFile {
public:
    CAtomicFile() = default;
    ~CAtomicFile() { Abort(); }
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // mode "wb" or "wt" (Windows text mode). False when the temporary cannot be made.
    bool Open(const char* path, const char* mode = "wb");
    FILE* fp() const { return m_fp; }
    // Flushes, checks every write, syncs and renames over the target. False (and the target
    // untouched) on any failure.
    bool Commit();
    void Abort();
    const CString& Path() const { return m_path; }

private:
    FILE* m_fp = nullptr;
    int m_fd = -1;
    CString m_path;
    std::string m_osTarget;
    std::string m_osTemp;
};

// Stands in for a full disk in tests: while a hook is installed, Commit asks it about each
// target (program path) and, when it answers true, fails as a write on a full disk would,
// leaving the target untouched. Returns the previous hook.
using AtomicCommitFailHook = bool (*)(const CString& target);
AtomicCommitFailHook SetAtomicCommitFailHook(AtomicCommitFailHook hook);

// Whole-file helpers on the same safe path.
bool WriteWholeFile(const char* path, const void* data, size_t size);
inline bool WriteWholeFile(const char* path, const std::vector<uint8_t>& bytes)
{
    return WriteWholeFile(path, bytes.data(), bytes.size());
}
// Reads a file in binary. False when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& out);

} // namespace plat
