#pragma once
// What a tool that rewrites game files on disk (scenarios of a campaign or a folder, maps of a
// folder, saved games) writes through. Only the document's bracket makes one (CBatchRewriteScope
// in app/; tests make their own): a function that rewrites such files takes a CBatchWriter&, so
// it cannot be called without the bracket. The bracket is opened over the list of files the
// tool will write, and the writer refuses any other file: the document, which offered the
// loaded ones among them for saving, is never left holding old bytes of a file written outside
// that list. Each file written is kept, so that the document reads again only those.
#include "platform/base/CString.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class CBatchWriter {
public:
    CBatchWriter(const CBatchWriter&) = delete;
    CBatchWriter& operator=(const CBatchWriter&) = delete;

    // false when the user cancelled the bracket's question: the tool writes nothing (every
    // write below refuses).
    bool Go() const { return m_go; }
    // The files the bracket was opened over, in the tool's order.
    const std::vector<CString>& Paths() const { return m_paths; }
    // path is among them, compared as the file system resolves names.
    bool Covers(const CString& path) const;
    // The files written so far (each once).
    const std::vector<CString>& Written() const { return m_written; }

    // The writes. Each refuses (false, nothing written) a file the bracket was not opened over,
    // and keeps a file it wrote.
    [[nodiscard]] bool WriteWholeFile(const CString& path, const void* data, size_t size);
    [[nodiscard]] bool WriteWholeFile(const CString& path, const std::vector<uint8_t>& bytes);
    [[nodiscard]] bool PatchFile(const CString& path, size_t offset, const void* data, size_t size);
    // Renames a listed file to a name that is not taken. Its bytes do not change: nothing is
    // read again for it (what followed the file to its new name is the tool's business).
    [[nodiscard]] bool RenameNoReplace(const CString& from, const CString& to);
    // Any other writer of a whole file (a scenario's own writer, say): write runs only for a
    // listed path, and the path is kept when it returns true.
    [[nodiscard]] bool Write(const CString& path, const std::function<bool()>& write);

protected:
    CBatchWriter() = default;
    virtual ~CBatchWriter() = default;
    void Open(std::vector<CString> paths, bool go)
    {
        m_paths = std::move(paths);
        m_go = go;
        m_written.clear();
    }

private:
    void Wrote(const CString& path);

    std::vector<CString> m_paths;
    std::vector<CString> m_written;
    bool m_go = false;
};
