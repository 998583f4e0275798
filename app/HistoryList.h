#pragma once
// The remembered texts of a history combo box (the folder picker's folder box is one): the
// list, newest first, and its storage in the settings store. Entry i sits in the store's
// section under "<prefix>NNNN" (four digits: Folder0000, Folder0001, ...); the box's text when
// it was last confirmed sits under the last-value key (that key, else the prefix itself, else
// "Last"). The combo box window (app/ui/CHistoryCombo) shows this list and keeps its edit text.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CHistoryList {
public:
    // Stores n and drops the entries from position n on.
    void SetMaxHistoryItems(int n);
    int GetMaxHistoryItems() const { return m_max; }
    // Only entries naming an existing file or folder are read (off at construction).
    void SetCheckPathExists(BOOL on) { m_onlyExisting = on ? 1 : 0; }

    // Reads the entries of the section from key 0 up to the first empty value or the maximum,
    // and (with saveRestoreLast) returns the last value. Nothing is read, and the result is
    // empty, when the section or the prefix is missing or the section holds nothing.
    CString LoadHistory(const char* section, const char* keyPrefix, BOOL saveRestoreLast,
                        const char* lastKey);
    // The text trimmed goes to the top; an older entry equal to it without regard to case is
    // removed and entries beyond the maximum dropped. -1 for a text of blanks (nothing changes),
    // else 0, the position of the new entry. Without a section it is only appended.
    int AddString(const char* text);
    // Writes the entries (and, with saveRestoreLast, the current text under the last-value
    // key) and deletes the stored keys after the last entry up to the first free one. With
    // addCurrent the current text is added first. Nothing without a section. FALSE when the
    // store could not be written.
    [[nodiscard]] BOOL SaveHistory(BOOL addCurrent, const CString& currentText);

    const std::vector<CString>& Entries() const { return m_entries; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // The entry equal to text without regard to case, -1 when none.
    int FindExact(const CString& text) const;
    // The stored key of entry i ("Folder0003").
    CString EntryKey(int i) const;
    CString LastValueKey() const;
    const CString& Section() const { return m_section; }

private:
    std::vector<CString> m_entries;
    CString m_section;
    CString m_prefix;
    CString m_lastKey;
    int m_saveRestoreLast = 1;
    int m_max = 100;
    int m_onlyExisting = 0;
};
