#pragma once
// The frame's tool bar: flat square buttons with a picture each, with separators, a tooltip each and a prompt shown in the status bar while the mouse is over a button. A button
// sends its command to the frame; the frame's update handlers enable and disable it. Buttons
// are drawn here, at the size of their pictures, so that the bar keeps the width the program
// was laid out for.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/panel.h>

#include <vector>

namespace plat {

class CToolButton : public wxWindow {
public:
    // picture is drawn at pictureSize x pictureSize logical pixels (sharper on a scaled
    // screen: the bundle gives the size the window's scale asks for).
    CToolButton(wxWindow* parent, int wxId, const wxBitmapBundle& picture, int pictureSize,
                const CString& tooltip, const CString& prompt, int size);
    UINT GetCommand() const;
    const CString& GetTooltipText() const { return m_tooltip; }
    const CString& GetPrompt() const { return m_prompt; }
    const wxBitmap& GetBitmap() const { return m_bitmap; }
    // What a click does: the command goes up to the frame (when enabled).
    void Click();
    // A click leaves the keyboard focus where it was, as a tool bar's buttons do: a button
    // that took it and then became disabled would leave the window with no focus at all, and
    // the frame's accelerators with no window to hear them.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

private:
    void OnPaint(wxPaintEvent& e);
    void OnMouse(wxMouseEvent& e);
    wxBitmapBundle m_picture;
    wxBitmap m_bitmap;
    wxBitmap m_disabled;
    CString m_tooltip;
    CString m_prompt;
    bool m_hover = false;
    bool m_pressed = false;
};

class CToolBar : public wxPanel {
public:
    CToolBar(wxWindow* parent, int wxId);
    // The bar never holds the keyboard focus either (see CToolButton).
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    void AddButton(int wxId, const wxBitmapBundle& picture, int pictureSize, const CString& tooltip,
                   const CString& prompt);
    void AddSeparator();
    // Lays the buttons out from the left.
    void Realize();

    // Positions, separators included; a separator's button is null.
    int GetPositionCount() const { return static_cast<int>(m_items.size()); }
    CToolButton* GetButtonAt(int pos) const;
    int GetButtonCount() const;
    CToolButton* FindButton(UINT command) const;

private:
    std::vector<CToolButton*> m_items;
    int m_buttonSize = 30;
};

} // namespace plat
