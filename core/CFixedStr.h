#pragma once
// A text in a fixed buffer that is overwritten, formatted into and appended to without ever
// growing. The two status texts of the main window's status bar are instances: writers set
// them, the application's idle pass copies them into the panes.
#include "platform/base/CString.h"

class CFixedStr {
public:
    CFixedStr() = default;

    // The result cut to capacity - 1 characters; a null pattern changes nothing.
    void Format(const char* pattern, ...) TK_PRINTF(2, 3);
    // The first capacity characters; a null text changes nothing, an empty one clears.
    void Set(const char* text);
    // As Set, but an empty string changes nothing.
    void SetStr(const CString& text);
    // Appends what fits; a null text is ignored.
    void Append(const char* text);
    // As Append; an empty string is ignored.
    void AppendStr(const CString& text);

    int GetLength() const;
    // The text from a given index on (0: all of it).
    const char* GetText(int index = 0) const { return m_text + index; }
    operator const char*() const { return m_text; }
    int GetCapacity() const { return m_capacity; }

private:
    char m_text[2048] = {};
    int m_capacity = 2047;
};

// Texts of status-bar panes 0 and 1.
extern CFixedStr theStatusText0;
extern CFixedStr theStatusText1;
