#pragma once
// A recent-file list: a fixed number of entries, the newest first, stored in a section of the
// per-user store under names made from a numbered format ("File SCN %d", numbered from 1).
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CRecentFiles {
public:
    CRecentFiles(UINT firstCommandId, const char* section, const char* entryFormat, int size,
                 int displayLength);

    int GetSize() const { return static_cast<int>(m_entries.size()); }
    // Entry by index 0..size-1; an index outside gives an empty text.
    CString GetEntry(int index) const;
    void SetEntry(int index, const CString& path);
    // Puts a path at the top; an entry of the same path (any case) moves up instead of repeating.
    void Add(const CString& path);
    void Remove(int index);

    // Reads every entry from the store (a missing one is empty).
    void ReadList();
    // Writes the non-empty entries; with clearSection set the section is emptied first.
    BOOL WriteList(BOOL clearSection) const;

    const CString& GetSection() const { return m_section; }
    UINT GetFirstCommandId() const { return m_firstId; }
    int GetDisplayLength() const { return m_displayLength; }

private:
    CString EntryName(int index) const;

    UINT m_firstId;
    CString m_section;
    CString m_entryFormat;
    int m_displayLength;
    std::vector<CString> m_entries;
};
