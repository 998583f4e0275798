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

    // mode "wb" or "wt" (Windows text mode). False when the temporary cannot be made, or when
    // the target is read-only or not a plain file (nothing is replaced then). A symbolic link
    // is written through: the file it names gets the new content and the link stays.
    bool Open(const char* path, const char* mode = "wb");
    FILE* fp() const { return m_fp; }
    // Flushes, checks every write, syncs and renames over the target. False (and the target
    // untouched) on any failure.
    bool Commit();
    void Abort();
    // Commit in two steps, for a set of files that must change together: Prepare flushes,
    // syncs and closes the temporary (false, and the temporary gone, on any failure); Install
    // renames it over the target.
    bool Prepare();
    bool Install();
    const CString& Path() const { return m_path; }

private:
    friend bool CommitAll(const std::vector<CAtomicFile*>& files, CString* failedPath);
    FILE* m_fp = nullptr;
    FILE* m_raw = nullptr; // the binary stream under a text-mode m_fp (m_fp itself in "wb")
    int m_fd = -1;
    CString m_path;
    std::string m_osTarget;
    std::string m_osTemp;
};

// Replaces the targets of a set of open files together: all of them, or (on any failure) none,
// every old file left as it was, and failedPath (when given) names the member that failed.
// Null entries are skipped.
bool CommitAll(const std::vector<CAtomicFile*>& files, CString* failedPath = nullptr);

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
