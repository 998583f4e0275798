/*
 * Looks up a control by id and works out its place from screen coordinates, so a control nested in
 * inner panels is measured correctly too; when the window or control is missing, the position
 * functions return a default CPoint.
 */
#include "CtrlPlace.h"

#include <wx/textctrl.h>
#include <wx/window.h>

namespace {

wxWindow* Ctrl(int id, wxWindow* wnd)
{
    return wnd ? wnd->FindWindow(id) : nullptr;
}

} // namespace

CPoint GetCtrlOffsetInDlg(int id, wxWindow* dlg)
{
    wxWindow* c = Ctrl(id, dlg);
    if (!c)
        return CPoint();
    wxPoint cp = c->GetScreenPosition();
    wxPoint dp = dlg->GetScreenPosition();
    // A control at screen position (130, 250) in a dialog at (100, 200) gives (30, 22).
    return CPoint(cp.x - dp.x, cp.y - dp.y - 28);
}

CPoint GetCtrlClientRect(int id, CRect& rect, wxWindow* wnd)
{
    wxWindow* c = Ctrl(id, wnd);
    if (!c) {
        rect.SetRectEmpty();
        return CPoint();
    }
    wxRect sr = c->GetScreenRect();
    wxPoint tl = wnd->ScreenToClient(sr.GetTopLeft());
    rect = CRect(tl.x, tl.y, tl.x + sr.width + 1, tl.y + sr.height);
    return rect.TopLeft();
}

CPoint GetCtrlClientPos(int id, wxWindow* wnd)
{
    wxWindow* c = Ctrl(id, wnd);
    if (!c)
        return CPoint();
    wxPoint tl = wnd->ScreenToClient(c->GetScreenPosition());
    return CPoint(tl.x, tl.y);
}

void SetDlgItemNum(int id, int value, wxWindow* wnd)
{
    wxWindow* c = Ctrl(id, wnd);
    // ChangeValue, unlike SetValue, sends no text event, so handlers do not take the number for
    // typing.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(c))
        edit->ChangeValue(wxString::Format("%d", value));
    else if (c)
        c->SetLabel(wxString::Format("%d", value));
}
