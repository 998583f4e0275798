#pragma once
// Saving that never loses the old file: the new content goes to a temporary file in the same
// folder, which replaces the target by a rename only after every byte was written and flushed.
// A writer that fails or is abandoned leaves the target as it was and removes the temporary.
#include "platform/base/CString.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace plat {

// What an open may do to a file that is already there.
enum class WriteMode {
    Replace,      // a save: the old file is replaced when the new one is complete
    MustNotExist, // a new file: an existing one (in whatever case it resolves to) is never replaced
    Append,       // as Replace, the new content starting with the old file's bytes (a log that goes on)
};

class CAtomicFile {
public:
    CAtomicFile() = default;
    ~CAtomicFile() { Abort(); }
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // mode "wb" or "wt" (Windows text mode). False when the temporary cannot be made, when the
    // path is not absolute (nothing is ever written into the working folder), or when the
    // target is read-only or not a plain file (nothing is replaced then). A symbolic link is
    // written through: the file it names gets the new content and the link stays.
    // In MustNotExist mode an existing target is refused (Exists() tells) here, a symbolic link
    // of that name too, even one that names nothing (it is never written through), and a file
    // that appears before the commit is not replaced either: the commit fails.
    bool Open(const char* path, const char* mode = "wb", WriteMode how = WriteMode::Replace);
    // The last Open was refused because its target exists (MustNotExist mode).
    bool Exists() const { return m_existed; }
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
    WriteMode m_how = WriteMode::Replace;
    bool m_existed = false;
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

// Stands in for a file system without hard links (vfat, exFAT) in tests: while set, a commit of
// a set keeps the old files aside as it must there. Returns the previous setting.
bool SetAtomicNoHardLinks(bool noLinks);

// Whole-file helpers on the same safe path.
[[nodiscard]] bool WriteWholeFile(const char* path, const void* data, size_t size,
                                  WriteMode how = WriteMode::Replace);
[[nodiscard]] inline bool WriteWholeFile(const char* path, const std::vector<uint8_t>& bytes,
                                         WriteMode how = WriteMode::Replace)
{
    return WriteWholeFile(path, bytes.data(), bytes.size(), how);
}
// Changes size bytes at offset of an existing file, through a complete copy that replaces it:
// a failure leaves the file as it was. False when the file is missing or shorter than the
// range.
[[nodiscard]] bool PatchFile(const char* path, size_t offset, const void* data, size_t size);
// Reads a file in binary. False when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& out);

} // namespace plat
