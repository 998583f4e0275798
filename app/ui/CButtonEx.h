#pragma once
// The owner-drawn push buttons of the dialogs. XButton keeps the kind the dialog declared
// (push, default push, check box or radio button) and whether it is the default button;
// CButtonEx draws itself (flat or raised look, hover highlight, etched text when disabled), can
// carry a popup menu opened from a 16-pixel arrow part at its right, and a tooltip. What it
// looks like in each state is decided in app/ButtonRules.h. A click reaches the parent as an
// ordinary button event (wxEVT_BUTTON with the button's id); menu commands reach the parent as
// menu events.
#include "app/ButtonRules.h"

#include <wx/control.h>

class XButton : public wxControl {
public:
    XButton(wxWindow* parent, int id, const CString& caption, int type = BS_PUSHBUTTON,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    int GetButtonType() const { return m_type; }
    BOOL IsDefaultButton() const { return m_isDefault; }
    // The dialog moving the default state: BS_DEFPUSHBUTTON makes it the default button,
    // BS_PUSHBUTTON takes that away; the kind stays.
    void SetButtonStyle(int type, BOOL redraw = TRUE);

    int GetCheck() const { return m_checked ? 1 : 0; }
    void SetCheck(int check);

    bool AcceptsFocus() const override { return IsEnabled(); }

protected:
    int m_mayBeDefault = 1;
    BOOL m_isDefault = FALSE;
    int m_type = 15; // until the kind is known
    bool m_checked = false;
};

class CButtonEx : public XButton {
public:
    CButtonEx(wxWindow* parent, int id, const CString& caption, int type = BS_PUSHBUTTON,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // kBtnFlat, kBtnMenuPart, kBtnSizeToCaption; the default state is left as it is.
    void SetStyle(int flags);
    int GetStyle() const { return m_style; }
    void SetTextFormat(UINT dtFlags) { m_format = dtFlags, Refresh(); }
    // Attaches the first popup of a registered menu (app/ButtonRules.h) and shows the arrow
    // part. Returns whether the menu was found.
    int SetMenu(UINT menuId);
    BOOL HasMenu() const { return m_menu.IsLoaded(); }
    // Previous state, or -1 when no menu is loaded (or it has no such item).
    int CheckMenuItem(UINT id, UINT check) { return m_menu.CheckMenuItem(id, check); }
    int EnableMenuItem(UINT id, UINT enable) { return m_menu.EnableMenuItem(id, enable); }
    // Nothing for a null text; activate FALSE keeps the text but shows no tip.
    void SetTooltipText(const char* text, BOOL activate = TRUE);
    void SetTooltipTextId(UINT stringId, BOOL activate = TRUE);

    // What the last painting decided (0 normal, 1 hover, 2 pressed, 3 disabled).
    int GetDrawState() const;
    BOOL IsHovered() const { return m_hovered; }
    BOOL IsMenuOpen() const { return m_menuOpen; }

protected:
    wxSize DoGetBestSize() const override;
    // The two drawing steps, background then border, in the state given.
    virtual void DrawBackground(wxDC& dc, const wxRect& r, int state);
    virtual void DrawBorder(wxDC& dc, const wxRect& r, bool pressed);

private:
    void OnPaint(wxPaintEvent& e);
    void OnLeftDown(wxMouseEvent& e);
    void OnLeftUp(wxMouseEvent& e);
    void OnEnter(wxMouseEvent& e);
    void OnLeave(wxMouseEvent& e);
    void OnKey(wxKeyEvent& e);
    void OnMenuCommand(wxCommandEvent& e);
    void Click();
    void OpenMenu();
    void SizeToCaption();

    CButtonMenu m_menu;
    int m_style = kBtnFlat;
    UINT m_format = DT_CENTER | DT_VCENTER;
    bool m_hovered = false;
    bool m_held = false;
    bool m_menuOpen = false;
    CString m_tip;
};
