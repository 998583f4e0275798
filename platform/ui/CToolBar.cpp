/*
 * Draws a bar of flat buttons and sends their commands as menu events. AddButton and AddSeparator
 * append positions in order, a separator being a null pointer, and Realize must follow to place
 * the buttons. In a button, the mouse handler sets m_hover and m_pressed, the paint handler draws
 * from them, and Click sends a wxEVT_MENU that climbs the parent windows to the frame. The buttons
 * are child windows, so wx destroys them with the bar.
 */
#include "CToolBar.h"

#include "platform/ui/CmdIds.h"
#include "platform/ui/WxText.h"

#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/settings.h>

namespace plat {

namespace {
constexpr int kSeparatorWidth = 8;
constexpr int kMargin = 3;
} // namespace

CToolButton::CToolButton(wxWindow* parent, int wxId, const wxBitmapBundle& picture, int pictureSize,
                         const CString& tooltip, const CString& prompt, int size)
    : wxWindow(parent, wxId, wxDefaultPosition, wxSize(size, size), wxBORDER_NONE), m_picture(picture),
      m_tooltip(tooltip), m_prompt(prompt)
{
    // The bundle is asked for physical pixels: a picture of 24 at scale 1.5 is fetched at 36.
    m_bitmap = picture.GetBitmap(wxSize(pictureSize, pictureSize) * GetDPIScaleFactor());
    m_bitmap.SetScaleFactor(GetDPIScaleFactor());
    m_disabled = wxBitmap(m_bitmap.ConvertToImage().ConvertToDisabled());
    // The way through wxImage loses the scale factor, so it is set again.
    m_disabled.SetScaleFactor(GetDPIScaleFactor());
    // wxAutoBufferedPaintDC requires this style; OnPaint then has to clear the whole background
    // itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetToolTip(ToWx(tooltip));
    Bind(wxEVT_PAINT, &CToolButton::OnPaint, this);
    Bind(wxEVT_ENTER_WINDOW, &CToolButton::OnMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, &CToolButton::OnMouse, this);
    Bind(wxEVT_LEFT_DOWN, &CToolButton::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &CToolButton::OnMouse, this);
}

UINT CToolButton::GetCommand() const
{
    return CommandFromWxId(GetId());
}

void CToolButton::Click()
{
    if (!IsEnabled())
        return;
    wxCommandEvent ev(wxEVT_MENU, GetId());
    ev.SetEventObject(this);
    HandleWindowEvent(ev);
}

void CToolButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    wxSize sz = GetClientSize();
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    if (IsEnabled() && (m_hover || m_pressed)) {
        wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
        wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
        // The button looks sunk just while the mouse is over it, which shows that letting go
        // elsewhere does nothing.
        bool sunk = m_pressed && m_hover;
        dc.SetPen(wxPen(sunk ? dark : light));
        dc.DrawLine(0, 0, sz.x - 1, 0);
        dc.DrawLine(0, 0, 0, sz.y - 1);
        dc.SetPen(wxPen(sunk ? light : dark));
        dc.DrawLine(sz.x - 1, 0, sz.x - 1, sz.y);
        dc.DrawLine(0, sz.y - 1, sz.x, sz.y - 1);
    }
    const wxBitmap& bmp = IsEnabled() ? m_bitmap : m_disabled;
    int off = (m_pressed && m_hover) ? 1 : 0;
    const wxSize bs = bmp.GetLogicalSize();
    // A picture of 24 in a button of 30 starts at 3, or at 4 when sunk.
    dc.DrawBitmap(bmp, (sz.x - bs.x) / 2 + off, (sz.y - bs.y) / 2 + off, true);
}

void CToolButton::OnMouse(wxMouseEvent& e)
{
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
    if (e.Entering()) {
        m_hover = true;
        if (frame)
            frame->DoGiveHelp(ToWx(m_prompt), true);
    } else if (e.Leaving()) {
        m_hover = false;
        if (frame)
            frame->DoGiveHelp(wxString(), false);
    } else if (e.LeftDown() && IsEnabled()) {
        m_pressed = true;
        // Capture brings the release here even when the mouse has left the button, so m_pressed
        // cannot stay set.
        CaptureMouse();
    } else if (e.LeftUp() && m_pressed) {
        m_pressed = false;
        // The capture ends before Click, since the command runs inside that call and may open a
        // window that needs the mouse.
        if (HasCapture())
            ReleaseMouse();
        if (wxRect(GetClientSize()).Contains(e.GetPosition()))
            Click();
    }
    Refresh();
    e.Skip();
}

CToolBar::CToolBar(wxWindow* parent, int wxId)
    : wxPanel(parent, wxId, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE)
{
}

void CToolBar::AddButton(int wxId, const wxBitmapBundle& picture, int pictureSize, const CString& tooltip,
                         const CString& prompt)
{
    // This leaves 3 pixels around the picture. Realize gives all buttons the size from the last
    // AddButton, so one bar should use one picture size.
    m_buttonSize = pictureSize + 6;
    m_items.push_back(new CToolButton(this, wxId, picture, pictureSize, tooltip, prompt, m_buttonSize));
}

void CToolBar::AddSeparator()
{
    m_items.push_back(nullptr);
}

void CToolBar::Realize()
{
    // Two buttons of 30 with a separator between them stand at 3 and 41, and the bar becomes 74
    // wide and 36 high.
    int x = kMargin;
    for (CToolButton* b : m_items) {
        if (!b) {
            x += kSeparatorWidth;
            continue;
        }
        b->SetSize(x, kMargin, m_buttonSize, m_buttonSize);
        x += m_buttonSize;
    }
    SetMinSize(wxSize(-1, m_buttonSize + 2 * kMargin));
    SetSize(wxSize(x + kMargin, m_buttonSize + 2 * kMargin));
}

CToolButton* CToolBar::GetButtonAt(int pos) const
{
    return pos >= 0 && pos < GetPositionCount() ? m_items[static_cast<size_t>(pos)] : nullptr;
}

int CToolBar::GetButtonCount() const
{
    int n = 0;
    for (CToolButton* b : m_items)
        n += b != nullptr;
    return n;
}

CToolButton* CToolBar::FindButton(UINT command) const
{
    // If several buttons carry the same command, the leftmost is returned.
    for (CToolButton* b : m_items)
        if (b && b->GetCommand() == command)
            return b;
    return nullptr;
}

} // namespace plat
