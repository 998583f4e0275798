#include "core/BatchWriter.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <algorithm>

bool CBatchWriter::Covers(const CString& path) const
{
    return std::any_of(m_paths.begin(), m_paths.end(), [&](const CString& p) {
        return p == path || plat::SamePath(p.GetString(), path.GetString());
    });
}

void CBatchWriter::Wrote(const CString& path)
{
    const bool known = std::any_of(m_written.begin(), m_written.end(), [&](const CString& p) {
        return p == path || plat::SamePath(p.GetString(), path.GetString());
    });
    if (!known)
        m_written.push_back(path);
}

bool CBatchWriter::Write(const CString& path, const std::function<bool()>& write)
{
    if (!m_go || !Covers(path))
        return false;
    if (!write())
        return false;
    Wrote(path);
    return true;
}

bool CBatchWriter::WriteWholeFile(const CString& path, const void* data, size_t size)
{
    return Write(path, [&] { return plat::WriteWholeFile(path.GetString(), data, size); });
}

bool CBatchWriter::WriteWholeFile(const CString& path, const std::vector<uint8_t>& bytes)
{
    return Write(path, [&] { return plat::WriteWholeFile(path.GetString(), bytes); });
}

bool CBatchWriter::PatchFile(const CString& path, size_t offset, const void* data, size_t size)
{
    return Write(path, [&] { return plat::PatchFile(path.GetString(), offset, data, size); });
}

bool CBatchWriter::RenameNoReplace(const CString& from, const CString& to)
{
    if (!m_go || !Covers(from))
        return false;
    return plat::RenameNoReplace(from.GetString(), to.GetString());
}
