#pragma once
// The decisions of the prompt dialogs: the one-line question AskText and the rows of the
// six-line prompt, and the picture file a picture control shows.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// Asks for one line of text ("Enter data"). OK gives the edited text; Cancel gives initial
// back unchanged (callers that need a way out ask the user to clear the text).
CString AskText(CString prompt, CString initial);

// Up to six labelled rows of the six-line prompt.
class CAskDataRows {
public:
    static constexpr int kMaxRows = 6;
    // A seventh row is ignored. extra is taken only when not empty.
    void AddRow(const CString& label, const CString& value, const CString& extra, int check);
    CString GetValue(int row) const;
    int GetCheck(int row) const;
    int GetRowCount() const { return m_rows; }

    int m_rows = 0;
    CString m_values[kMaxRows];
    CString m_labels[kMaxRows];
    CString m_extras[kMaxRows];
    int m_checks[kMaxRows] = {};
};

// The picture file of path: the first existing of its name with ".png", ".jpg", ".bmp" (its
// own extension replaced); empty when none exists.
CString FindPictureFile(const CString& path);
