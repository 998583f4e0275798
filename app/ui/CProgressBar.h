#pragma once
// A progress control inside a pane of the main window's status bar, after a message drawn in
// the pane. Most long operations use it as a status line with a busy indicator (size 0, a run
// of dots that grows per item); one shows a real bar over part of the pane. When the object
// goes, the pane gets its earlier text back ("Ready" for pane 0).
#include "platform/base/CString.h"
#include "platform/base/Geom.h"
#include "platform/base/WinTypes.h"

#include <wx/gauge.h>

namespace plat {
class CStatusBar;
}

class CProgressBar : public wxGauge {
public:
    // Uncreated: every call does nothing.
    CProgressBar() = default;
    CProgressBar(const char* text, int size, int max, BOOL smooth, int pane);
    ~CProgressBar() override;

    BOOL Create(const char* text, int size, int max, BOOL smooth, int pane);
    void SetText(const char* text);
    // Makes the bar visible and advances it by delta.
    void OffsetPos(int delta);
    // The busy indicator: text (or the first message when empty) followed by the dots.
    void StepText(CString text);

    bool IsCreated() const { return m_created; }
    const CString& GetMessage() const { return m_message; }
    const CRect& GetBarRect() const { return m_barRect; }
    int GetPosition() const { return m_pos; }

private:
    static plat::CStatusBar* GetStatusBar();
    void SetRange(int lower, int upper, int step);
    void SetStep(int step);
    BOOL Resize();
    void Clear();

    bool m_created = false;
    bool m_visible = false;
    int m_size = 0;
    CString m_baseMessage;
    int m_pane = 0;
    CString m_message;
    CString m_prevText;
    CRect m_barRect;
    int m_stepCount = 0;
    int m_pos = 0;
    int m_max = 0;
};
