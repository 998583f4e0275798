#pragma once
// A combo box with an edit field that remembers the texts entered in it in the settings store
// (the folder picker's folder box). The list and its storage are CHistoryList's
// (app/HistoryList.h); this window shows the list, newest first, and keeps the edit text.
#include "app/HistoryList.h"

#include <wx/combobox.h>

// The wheel over a list control that has not been clicked into leaves its choice alone.
void IgnoreWheelUnlessFocused(wxWindow* control);

class CHistoryCombo : public wxComboBox {
public:
    // allowSort is kept for the callers' sake: the list is always in history order.
    CHistoryCombo(wxWindow* parent, int id, BOOL allowSort = FALSE);

    void SetMaxHistoryItems(int n);
    // Reads the history and, with saveRestoreLast, restores the last text: selected when it is
    // in the list (without regard to case), else put into the edit field. Returns it.
    CString LoadHistory(const char* section, const char* keyPrefix, BOOL saveRestoreLast = TRUE,
                        const char* lastKey = nullptr);
    // Writes the history; with addCurrent the edit text is added first.
    [[nodiscard]] BOOL SaveHistory(BOOL addCurrent = TRUE);
    // The trimmed text on top of the list and selected; -1 for a blank text.
    int AddString(const char* text);

    CString GetEditText() const;
    void SetEditText(const CString& text);
    const CHistoryList& History() const { return m_history; }

private:
    void Refill();
    CHistoryList m_history;
};
