/*
 * Keeps a most-recent-first list of texts and carries it between memory and numbered keys of the
 * settings store. LoadHistory sets the section and key names that AddString and SaveHistory then
 * depend on, so it comes first. Changes stay in memory until SaveHistory rewrites the keys from 0
 * up.
 */
#include "HistoryList.h"

#include "core/Paths.h"
#include "core/TextFormat.h"
#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"

#include <algorithm>

// A negative n means no limit and drops nothing. The stored keys are untouched until the next
// SaveHistory.
void CHistoryList::SetMaxHistoryItems(int n)
{
    m_max = n;
    if (n >= 0 && GetCount() > n)
        m_entries.resize(static_cast<size_t>(n));
}

CString CHistoryList::EntryKey(int i) const
{
    return FormatStr("%s%04d", m_prefix.GetString(), i);
}

// The bare prefix cannot clash with an entry, since entry keys carry at least four digits after
// it: "Folder" against "Folder0000".
CString CHistoryList::LastValueKey() const
{
    if (!m_lastKey.IsEmpty())
        return m_lastKey;
    if (!m_prefix.IsEmpty())
        return m_prefix;
    return "Last";
}

int CHistoryList::FindExact(const CString& text) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_entries[static_cast<size_t>(i)] == text) // folders that differ in case are two
            return i;
    return -1;
}

CString CHistoryList::LoadHistory(const char* section, const char* keyPrefix, BOOL saveRestoreLast,
                                  const char* lastKey)
{
    if (!section || !*section || !keyPrefix || !*keyPrefix)
        return CString();
    m_section = section;
    m_prefix = keyPrefix;
    m_lastKey = lastKey ? lastKey : "";
    m_saveRestoreLast = saveRestoreLast ? 1 : 0;
    m_entries.clear();
    // The maximum counts keys read, not entries kept: with a maximum of 3 and key 1 naming a
    // missing path, the list gets keys 0 and 2 and key 3 is not tried.
    for (int i = 0; m_max < 0 || i < m_max; ++i) {
        CString value = plat::ProfileGetString(m_section, EntryKey(i), "");
        if (value.IsEmpty())
            break;
        if (m_onlyExisting && !FileExists(value))
            continue;
        m_entries.push_back(value);
    }
    if (!m_saveRestoreLast)
        return CString();
    return plat::ProfileGetString(m_section, LastValueKey(), "");
}

int CHistoryList::AddString(const char* text)
{
    CString t = text ? text : "";
    // Before a successful LoadHistory the list is plain: the text is appended untrimmed, with no
    // duplicate check or maximum.
    if (m_section.IsEmpty() || m_prefix.IsEmpty()) {
        m_entries.push_back(t);
        return GetCount() - 1;
    }
    t.Trim();
    if (t.IsEmpty())
        return -1;
    // One folder is one entry: two folders whose names differ only in case are two, another
    // spelling of one existing folder is not.
    const std::string key = plat::ResolvePath(t);
    m_entries.insert(m_entries.begin(), t);
    // The search starts at 1 because position 0 is the new entry itself, which would always match.
    for (size_t i = 1; i < m_entries.size(); ++i)
        if (plat::ResolvePath(m_entries[i]) == key) {
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    if (m_max >= 0 && GetCount() > m_max)
        m_entries.resize(static_cast<size_t>(m_max));
    return 0;
}

BOOL CHistoryList::SaveHistory(BOOL addCurrent, const CString& currentText)
{
    if (m_section.IsEmpty())
        return TRUE;
    CString current = currentText;
    current.Trim();
    if (addCurrent && !current.IsEmpty())
        AddString(current);
    plat::ProfileBatch batch;
    const int count = m_max < 0 ? GetCount() : std::min(GetCount(), m_max + 1);
    for (int i = 0; i < count; ++i)
        plat::ProfileWriteString(m_section, EntryKey(i), m_entries[static_cast<size_t>(i)]);
    // Keys left from a longer list would come back at the next load.
    for (int i = count; i < 1000; ++i) {
        // If five entries were stored and three remain, keys 0003 and 0004 are deleted and the
        // empty 0005 ends the loop.
        CString key = EntryKey(i);
        if (plat::ProfileGetString(m_section, key, "").IsEmpty())
            break;
        plat::ProfileDeleteEntry(m_section, key);
    }
    // The last value is stored as typed, blanks included, even when it was not added to the list.
    if (m_saveRestoreLast)
        plat::ProfileWriteString(m_section, LastValueKey(), currentText);
    return batch.Commit() ? TRUE : FALSE;
}
