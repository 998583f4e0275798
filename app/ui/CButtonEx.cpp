/*
 * Draws a push, check or radio button by itself and turns mouse and key input into wxEVT_BUTTON.
 * The look depends on a few flags (held, hovered, checked, default, menu open): the mouse handlers
 * and Click change them and call Refresh, and OnPaint works out the picture from them. A press on
 * the menu part goes to OpenMenu instead of Click, and the chosen command is passed on to the
 * parent.
 */
#include "CButtonEx.h"

#include "platform/ui/WxText.h"

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

namespace {

wxColour Sys(wxSystemColour c)
{
    return wxSystemSettings::GetColour(c);
}

// The right and bottom of a CRect lie just outside it, so plain differences give width and height.
wxRect ToWxRect(const CRect& r)
{
    return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A 3D rectangle: topLeft on the top and left edges, bottomRight on the others.
void Draw3dRect(wxDC& dc, const wxRect& r, const wxColour& topLeft, const wxColour& bottomRight)
{
    dc.SetPen(wxPen(topLeft));
    dc.DrawLine(r.x, r.y, r.GetRight(), r.y);
    dc.DrawLine(r.x, r.y, r.x, r.GetBottom());
    dc.SetPen(wxPen(bottomRight));
    // DrawLine leaves out its end point, so these two lines run one pixel further to fill the
    // bottom right corner: in a 10 by 10 rectangle at 0,0 GetBottom is 9 and the line goes to 10.
    // The top right and bottom left corners take the second colour.
    dc.DrawLine(r.GetRight(), r.y, r.GetRight(), r.GetBottom() + 1);
    dc.DrawLine(r.x, r.GetBottom(), r.GetRight() + 1, r.GetBottom());
}

} // namespace

// The border and the menu part move with the size, hence the full repaint on resize. wxWANTS_CHARS
// lets Return reach the key handler instead of the dialog's default button.
XButton::XButton(wxWindow* parent, int id, const CString& caption, int type, const wxPoint& pos,
                 const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS)
{
    SetLabel(plat::ToWx(caption));
    // A default push button is a push button that holds the default state.
    m_type = type;
    if (type == BS_DEFPUSHBUTTON) {
        m_type = BS_PUSHBUTTON;
        m_isDefault = TRUE;
    }
}

// Switches only the default mark; m_type keeps its value from the constructor, and other styles
// leave both alone.
void XButton::SetButtonStyle(int type, BOOL redraw)
{
    if (type == BS_DEFPUSHBUTTON)
        m_isDefault = TRUE;
    else if (type == BS_PUSHBUTTON)
        m_isDefault = FALSE;
    if (redraw)
        Refresh();
}

// Sends no wxEVT_BUTTON, so Click can clear the other radio buttons without setting off their
// handlers.
void XButton::SetCheck(int check)
{
    m_checked = check != 0;
    Refresh();
}

CButtonEx::CButtonEx(wxWindow* parent, int id, const CString& caption, int type, const wxPoint& pos,
                     const wxSize& size)
    : XButton(parent, id, caption, type, pos, size)
{
    // wxAutoBufferedPaintDC needs this style; it also stops the separate erasing of the
    // background, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetInitialSize(size);
    Bind(wxEVT_PAINT, &CButtonEx::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CButtonEx::OnLeftDown, this);
    // The second press of a quick pair arrives as a double click; without this line fast clicking
    // would lose presses.
    Bind(wxEVT_LEFT_DCLICK, &CButtonEx::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CButtonEx::OnLeftUp, this);
    Bind(wxEVT_ENTER_WINDOW, &CButtonEx::OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &CButtonEx::OnLeave, this);
    Bind(wxEVT_KEY_DOWN, &CButtonEx::OnKey, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { Refresh(), e.Skip(); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { Refresh(), e.Skip(); });
    Bind(wxEVT_MENU, &CButtonEx::OnMenuCommand, this);
    // When the system takes the capture away, the press ends without a click. wxWidgets expects
    // this handler in a window that captures the mouse.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_held = false, Refresh(); });
}

// The size follows from the caption's extent in the current font and from the menu part, so a
// change of the style must call InvalidateBestSize.
wxSize CButtonEx::DoGetBestSize() const
{
    wxClientDC dc(const_cast<CButtonEx*>(this));
    dc.SetFont(GetFont());
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(GetLabelText(), &w, &h);
    CSize s = ButtonSizeForCaption(w, h, (m_style & kBtnMenuPart) != 0);
    return wxSize(s.cx, s.cy);
}

void CButtonEx::SizeToCaption()
{
    wxSize s = DoGetBestSize();
    SetSize(s);
    // The minimum is set too, so that a sizer does not squeeze the button below its caption.
    SetMinSize(s);
    InvalidateBestSize();
}

void CButtonEx::SetStyle(int flags)
{
    // Replaces the whole flag word, while SetMenu only adds kBtnMenuPart; a call after SetMenu
    // must pass that flag again to keep the part.
    m_style = flags;
    if (m_style & kBtnSizeToCaption)
        SizeToCaption();
    InvalidateBestSize();
    Refresh();
}

int CButtonEx::SetMenu(UINT menuId)
{
    // Set before SizeToCaption, which reads the flag to leave room for the menu part.
    m_style |= kBtnMenuPart;
    m_menu.Unload();
    const bool loaded = m_menu.Load(menuId);
    if (m_style & kBtnSizeToCaption)
        SizeToCaption();
    InvalidateBestSize();
    Refresh();
    return loaded ? 1 : 0;
}

void CButtonEx::SetTooltipText(const char* text, BOOL activate)
{
    if (!text)
        return;
    // The text is kept even when activate is false and the tip is taken off the window.
    m_tip = text;
    if (activate)
        SetToolTip(plat::ToWx(m_tip));
    else
        UnsetToolTip();
}

void CButtonEx::SetTooltipTextId(UINT stringId, BOOL activate)
{
    CString text = LoadStringResource(stringId);
    if (!text.IsEmpty())
        SetTooltipText(text, activate);
}

int CButtonEx::GetDrawState() const
{
    // OnPaint works out the state in the same way; change both together, or the state reported
    // here differs from the one drawn.
    const bool pressed = ButtonLooksPressed(m_type, m_held, m_checked);
    return ButtonDrawState(!IsEnabled(), pressed, m_hovered);
}

void CButtonEx::DrawBackground(wxDC& dc, const wxRect& r, int state)
{
    (void)state; // every state has the button face (no caller sets colours of its own)
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(Sys(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(r);
}

void CButtonEx::DrawBorder(wxDC& dc, const wxRect& r, bool pressed)
{
    switch (ButtonBorder((m_style & kBtnFlat) != 0, pressed, m_hovered)) {
    case EButtonBorder::Sunken:
        Draw3dRect(dc, r, Sys(wxSYS_COLOUR_BTNSHADOW), Sys(wxSYS_COLOUR_BTNHIGHLIGHT));
        break;
    case EButtonBorder::Raised:
        Draw3dRect(dc, r, Sys(wxSYS_COLOUR_BTNHIGHLIGHT), Sys(wxSYS_COLOUR_BTNSHADOW));
        break;
    case EButtonBorder::Push:
        // Two nested frames, so this border takes two pixels where the others take one.
        Draw3dRect(dc, r, Sys(wxSYS_COLOUR_BTNHIGHLIGHT), Sys(wxSYS_COLOUR_3DDKSHADOW));
        Draw3dRect(dc, wxRect(r).Deflate(1), Sys(wxSYS_COLOUR_BTNFACE), Sys(wxSYS_COLOUR_BTNSHADOW));
        break;
    case EButtonBorder::None: break;
    }
}

void CButtonEx::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    const CRect client(0, 0, size.x, size.y);
    const bool flat = (m_style & kBtnFlat) != 0;
    const bool menuPart = (m_style & kBtnMenuPart) != 0;
    const bool pressed = ButtonLooksPressed(m_type, m_held, m_checked);
    const int state = ButtonDrawState(!IsEnabled(), pressed, m_hovered);
    wxRect r(0, 0, size.x, size.y);
    dc.SetBackground(wxBrush(GetParent() ? GetParent()->GetBackgroundColour() : Sys(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    // A default button gives up one pixel on each side for its black frame, so at 80 by 24 the
    // face is 78 by 22. When it is flat or disabled the frame is left out and the parent's colour,
    // cleared above, shows there.
    if (m_isDefault) {
        r.Deflate(1);
        if (IsEnabled() && !flat) {
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(0, 0, size.x, size.y);
        }
    }
    DrawBackground(dc, r, state);
    DrawBorder(dc, r, pressed);
    // Drawn over the border, so it has to follow DrawBorder: a pressed default button shows a
    // plain shadow line at its edge.
    if (m_isDefault && IsEnabled() && !flat && pressed && !m_menuOpen) {
        dc.SetPen(wxPen(Sys(wxSYS_COLOUR_BTNSHADOW)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(r);
    }

    // Measured from the full client area, not from r, so the default frame does not shift the
    // text.
    const wxRect caption = ToWxRect(ButtonCaptionRect(client, menuPart));
    if (ButtonShowsFocusRect(HasFocus(), pressed, flat, m_type, m_menuOpen)) {
        dc.SetPen(wxPen(Sys(wxSYS_COLOUR_BTNTEXT), 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(caption);
    }
    // A format with neither DT_CENTER nor DT_RIGHT leaves the text at the left.
    int align = wxALIGN_CENTER_VERTICAL;
    if (m_format & DT_CENTER)
        align |= wxALIGN_CENTER_HORIZONTAL;
    else if (m_format & DT_RIGHT)
        align |= wxALIGN_RIGHT;
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString text = GetLabelText();
    if (state == 3) {
        // Etched: a light copy one pixel down and right, the grey text over it.
        dc.SetTextForeground(Sys(wxSYS_COLOUR_WINDOW));
        dc.DrawLabel(text, wxRect(caption.x + 1, caption.y + 1, caption.width, caption.height), align);
        dc.SetTextForeground(Sys(wxSYS_COLOUR_GRAYTEXT));
    } else {
        dc.SetTextForeground(Sys(wxSYS_COLOUR_BTNTEXT));
    }
    dc.DrawLabel(text, caption, align);

    if (menuPart) {
        const wxRect part = ToWxRect(ButtonMenuPartRect(client));
        // On a flat button the groove between caption and menu part shows only under the mouse.
        if (!flat || m_hovered) {
            dc.SetPen(wxPen(Sys(wxSYS_COLOUR_BTNSHADOW)));
            dc.DrawLine(part.x, part.y, part.x, part.GetBottom() + 1);
            dc.SetPen(wxPen(Sys(wxSYS_COLOUR_BTNHIGHLIGHT)));
            dc.DrawLine(part.x + 1, part.y, part.x + 1, part.GetBottom() + 1);
        }
        // A downward triangle 7 wide and 4 high, its tip at the part's centre.
        const int shift = pressed ? 1 : 0;
        const int cx = part.x + part.width / 2 + shift;
        const int tipY = part.y + part.height / 2 + shift;
        const wxColour arrow = state == 3 ? Sys(wxSYS_COLOUR_GRAYTEXT) : Sys(wxSYS_COLOUR_WINDOWTEXT);
        dc.SetPen(wxPen(arrow));
        // The rows are 7, 5, 3 and 1 pixels wide: row 0 covers cx - 3 to cx + 3, row 3 only cx at
        // tipY. The end x is one further because DrawLine leaves it out.
        for (int row = 0; row < 4; ++row)
            dc.DrawLine(cx - 3 + row, tipY - 3 + row, cx + 4 - row, tipY - 3 + row);
        if (m_menuOpen)
            Draw3dRect(dc, wxRect(part).Inflate(1), Sys(wxSYS_COLOUR_BTNSHADOW),
                       Sys(wxSYS_COLOUR_BTNHIGHLIGHT));
    }
}

void CButtonEx::OnLeftDown(wxMouseEvent& e)
{
    if (!IsEnabled())
        return;
    // A press that arrives while the menu is up ends here: it neither opens the menu again nor
    // starts a click.
    if (m_menuOpen) {
        m_menuOpen = false;
        Refresh();
        return;
    }
    // Tested before m_held is set, so letting go after a press on the menu part causes no click.
    if (IsMenuPartClick(e.GetX(), GetClientSize().x, m_style, m_menu.IsLoaded())) {
        OpenMenu();
        return;
    }
    m_held = true;
    if (AcceptsFocus())
        SetFocus();
    // The capture brings the release here even when the mouse has left the button; without it
    // m_held could stay set. wxWidgets objects to a second capture by the same window, hence the
    // test.
    if (IsShownOnScreen() && !HasCapture())
        CaptureMouse();
    Refresh();
}

void CButtonEx::OnLeftUp(wxMouseEvent& e)
{
    if (!m_held)
        return;
    // Cleared before Click, so that a handler of the event already finds the button up.
    m_held = false;
    if (HasCapture())
        ReleaseMouse();
    Refresh();
    // Letting go outside the button drops the press without a click.
    if (wxRect(GetClientSize()).Contains(e.GetPosition()))
        Click();
}

void CButtonEx::OnEnter(wxMouseEvent& e)
{
    m_hovered = true;
    Refresh();
    e.Skip();
}

void CButtonEx::OnLeave(wxMouseEvent& e)
{
    m_hovered = false;
    Refresh();
    e.Skip();
}

void CButtonEx::OnKey(wxKeyEvent& e)
{
    // These keys click at once on key down, without passing through m_held; other keys are skipped
    // on to the default handling.
    if (e.GetKeyCode() == WXK_SPACE || e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER)
        Click();
    else
        e.Skip();
}

void CButtonEx::Click()
{
    // A check type flips with each click, a radio type can only be turned on here, and a push type
    // keeps its state.
    if (IsCheckType(m_type)) {
        m_checked = !m_checked;
    } else if (IsRadioType(m_type) && GetParent()) {
        // The radio buttons of one parent form the group: this one checked, the others not.
        for (wxWindow* w : GetParent()->GetChildren())
            if (auto* other = dynamic_cast<CButtonEx*>(w);
                other && other != this && IsRadioType(other->m_type))
                other->SetCheck(0);
        m_checked = true;
    }
    Refresh();
    // Sent after the state has changed, so a handler reads the new state from GetInt.
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    click.SetInt(m_checked ? 1 : 0);
    ProcessWindowEvent(click);
}

void CButtonEx::OpenMenu()
{
    wxMenu popup;
    for (const CButtonMenu::SItem& item : m_menu.Items()) {
        if (item.command == 0) {
            popup.AppendSeparator();
            continue;
        }
        // wxWidgets allows Check only on checkable items, so an item that is to show a mark is
        // made one.
        wxMenuItem* mi = popup.Append(static_cast<int>(item.command), plat::ToWx(item.text), wxString(),
                                      item.checked ? wxITEM_CHECK : wxITEM_NORMAL);
        if (item.checked)
            mi->Check(true);
        mi->Enable(!item.grayed);
    }
    // PopupMenu returns only when the menu has closed, so the flag, and the sunken frame OnPaint
    // draws for it, last just as long as the menu.
    m_menuOpen = true;
    Refresh();
    const wxSize size = GetClientSize();
    // The menu drops from the bottom edge at the left of the menu part; max keeps x at 0 when the
    // button is narrower than that part.
    PopupMenu(&popup, wxPoint(std::max(0, size.x - kMenuPartWidth), size.y));
    m_menuOpen = false;
    Refresh();
}

void CButtonEx::OnMenuCommand(wxCommandEvent& e)
{
    // The menu's commands go to the button's parent.
    if (!GetParent()) {
        e.Skip();
        return;
    }
    // The new event names the button as its source, so the parent can tell which one sent it. The
    // event e is not skipped, or it would also travel up and reach the parent twice.
    wxCommandEvent cmd(wxEVT_MENU, e.GetId());
    cmd.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(cmd);
}
