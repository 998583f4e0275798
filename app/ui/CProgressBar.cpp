/*
 * Shows a message, and optionally a gauge, in one pane of the main window's status bar. Create
 * saves the pane's text before showing its own; SetText and StepText change the message, and
 * OffsetPos moves the gauge. New messages reach the pane through Resize, which also refits the
 * gauge to the text. The destructor runs Clear, which gives the pane a text back.
 */
#include "CProgressBar.h"

#include "app/AppGlobals.h"
#include "app/FrameGeometry.h"
#include "app/ui/CMainFrame.h"
#include "platform/ui/CStatusBar.h"
#include "platform/ui/CmdIds.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/dcclient.h>

namespace {
constexpr const char* kIdleText = "Ready";
}

CProgressBar::CProgressBar(const char* text, int size, int max, BOOL smooth, int pane)
{
    Create(text, size, max, smooth, pane);
}

CProgressBar::~CProgressBar()
{
    Clear();
}

// Tries the application's top window first, then theFrame. A main window that is not a CFrameWnd
// is searched for a status bar by id. The result can be null, so callers test it.
plat::CStatusBar* CProgressBar::GetStatusBar()
{
    wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!main && theFrame)
        main = theFrame;
    if (!main)
        return nullptr;
    if (auto* frame = dynamic_cast<plat::CFrameWnd*>(main))
        return frame->GetMessageBar();
    return dynamic_cast<plat::CStatusBar*>(main->FindWindow(plat::WxIdFromCommand(59393)));
}

BOOL CProgressBar::Create(const char* text, int size, int max, BOOL smooth, int pane)
{
    plat::CStatusBar* bar = GetStatusBar();
    if (!bar || m_created)
        return FALSE;
    long style = wxGA_HORIZONTAL | (smooth ? wxGA_SMOOTH : 0);
    CRect paneRect;
    bar->GetItemRect(pane, paneRect);
    if (!wxGauge::Create(bar, 1, max > 0 ? max : 1, wxPoint(paneRect.left, paneRect.top),
                         wxSize(std::max(paneRect.Width(), 1), std::max(paneRect.Height(), 1)), style))
        return FALSE;
    m_created = true;
    SetRange(0, max, 1);
    SetStep(1);
    m_message = text ? text : "";
    m_size = size;
    m_pane = pane;
    // Must be read before Resize writes the new message, or the pane's earlier text would be lost.
    m_prevText = bar->GetPaneText(pane);
    m_stepCount = 0;
    m_baseMessage = m_message;
    Bind(wxEVT_ERASE_BACKGROUND, [this](wxEraseEvent& e) {
        Resize();
        e.Skip();
    });
    Resize();
    return TRUE;
}

void CProgressBar::SetRange(int lower, int upper, int step)
{
    (void)step;
    m_max = upper - lower;
    // The gauge gets a range of at least 1, while m_max keeps the real span: with max 0 the range
    // is 1, but OffsetPos clamps to 0 and the gauge stays empty.
    wxGauge::SetRange(m_max > 0 ? m_max : 1);
}

void CProgressBar::SetStep(int step)
{
    (void)step;
    m_visible = true;
    Show(m_barRect.Width() > 0);
}

void CProgressBar::SetText(const char* text)
{
    m_message = text ? text : "";
    Resize();
}

void CProgressBar::OffsetPos(int delta)
{
    if (!m_created)
        return;
    m_visible = true;
    Show(m_barRect.Width() > 0);
    // With m_max 10 and m_pos 8, a delta of 5 stops at 10.
    m_pos = std::clamp(m_pos + delta, 0, std::max(m_max, 0));
    SetValue(std::min(m_pos, GetRange()));
}

void CProgressBar::StepText(CString text)
{
    if (!m_created)
        return;
    SetText(ProgressStepText(text, m_baseMessage, m_stepCount));
}

BOOL CProgressBar::Resize()
{
    plat::CStatusBar* bar = GetStatusBar();
    if (!m_created || !bar)
        return FALSE;
    if (m_visible)
        bar->SetPaneText(m_pane, m_message, TRUE);
    wxClientDC dc(bar);
    dc.SetFont(bar->GetFont());
    int textWidth = dc.GetTextExtent(plat::ToWx(m_message)).GetWidth();
    int spaceWidth = dc.GetTextExtent(" ").GetWidth();
    CRect paneRect;
    bar->GetItemRect(m_pane, paneRect);
    CRect rect = ProgressBarRect(paneRect, m_message, textWidth, spaceWidth, m_size);
    // Refresh can raise another erase event, whose handler calls Resize again; acting only on a
    // changed rectangle ends that cycle.
    if (rect != m_barRect) {
        // A bar without width (the busy-indicator use) stays hidden: the toolkit cannot size a
        // control to nothing.
        if (rect.Width() > 0 && rect.Height() > 0)
            SetSize(rect.left, rect.top, rect.Width(), rect.Height());
        Show(m_visible && rect.Width() > 0 && rect.Height() > 0);
        Refresh();
        m_barRect = rect;
    }
    return TRUE;
}

void CProgressBar::Clear()
{
    if (!m_created)
        return;
    // While this is off, Resize no longer writes the message over the restored text.
    m_visible = false;
    Show(false);
    CString text = m_pane == 0 ? CString(kIdleText) : m_prevText;
    if (plat::CStatusBar* bar = GetStatusBar())
        bar->SetPaneText(m_pane, text, TRUE);
    m_stepCount = 0;
}
