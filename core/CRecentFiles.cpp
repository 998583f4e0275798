#include "core/CRecentFiles.h"

#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"

CRecentFiles::CRecentFiles(UINT firstCommandId, const char* section, const char* entryFormat, int size,
                           int displayLength)
    : m_firstId(firstCommandId), m_section(section), m_entryFormat(entryFormat),
      m_displayLength(displayLength), m_entries(static_cast<size_t>(size > 0 ? size : 0))
{
}

CString CRecentFiles::EntryName(int index) const
{
    // The format holds one %d: the entry's number, counted from 1.
    CString name = m_entryFormat;
    name.Replace("%d", FormatString("%d", index + 1));
    return name;
}

CString CRecentFiles::GetEntry(int index) const
{
    if (index < 0 || index >= GetSize())
        return CString();
    return m_entries[static_cast<size_t>(index)];
}

void CRecentFiles::SetEntry(int index, const CString& path)
{
    if (index >= 0 && index < GetSize())
        m_entries[static_cast<size_t>(index)] = path;
}

void CRecentFiles::Add(const CString& path)
{
    if (m_entries.empty() || path.IsEmpty())
        return;
    // One file is one entry: paths are compared as the file system resolves them, so two
    // files whose names differ only in case stay two entries, while another spelling of one
    // existing file does not make a second.
    const std::string key = plat::ResolvePath(path);
    size_t at = m_entries.size() - 1;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].IsEmpty() && plat::ResolvePath(m_entries[i]) == key) {
            at = i;
            break;
        }
    for (size_t i = at; i > 0; --i)
        m_entries[i] = m_entries[i - 1];
    m_entries[0] = path;
}

void CRecentFiles::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    m_entries.erase(m_entries.begin() + index);
    m_entries.push_back(CString());
}

void CRecentFiles::ReadList()
{
    for (int i = 0; i < GetSize(); ++i)
        m_entries[static_cast<size_t>(i)] = plat::ProfileGetString(m_section, EntryName(i), "");
}

BOOL CRecentFiles::WriteList(BOOL clearSection) const
{
    plat::ProfileBatch batch;
    if (clearSection)
        plat::ProfileDeleteSection(m_section);
    for (int i = 0; i < GetSize(); ++i)
        if (!m_entries[static_cast<size_t>(i)].IsEmpty())
            plat::ProfileWriteString(m_section, EntryName(i), m_entries[static_cast<size_t>(i)]);
    return batch.Commit() ? TRUE : FALSE;
}
