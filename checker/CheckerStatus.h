#pragma once
// The checker's long operations show their progress in the main window's status bar; the
// windows install the bar. Without one (tests, batch use) the calls do nothing.
#include "platform/base/CString.h"

#include <memory>

class ICheckerBar {
public:
    virtual ~ICheckerBar() = default;
    virtual void StepText(const CString& text) = 0;
    virtual void SetText(const CString& text) = 0;
    virtual void OffsetPos(int delta) = 0;
};
using CheckerBarFactory = std::unique_ptr<ICheckerBar> (*)(const char* text, int size, int max);
CheckerBarFactory InstallCheckerBar(CheckerBarFactory factory);

// One bar for the length of a scope.
class CCheckerBar {
public:
    CCheckerBar(const char* text, int size, int max);
    void StepText(const CString& text)
    {
        if (m_bar)
            m_bar->StepText(text);
    }
    void SetText(const CString& text)
    {
        if (m_bar)
            m_bar->SetText(text);
    }
    void OffsetPos(int delta)
    {
        if (m_bar)
            m_bar->OffsetPos(delta);
    }
    void Close() { m_bar.reset(); }

private:
    std::unique_ptr<ICheckerBar> m_bar;
};

// HTML-escapes a data text for a report (&, <, >, " and ').
CString HtmlEscape(const CString& text);
