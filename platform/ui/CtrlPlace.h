#pragma once
// Placing pictures, lists and pop-ups beside a control of a dialog or form view, found by its
// id, and showing a number in an edit field.
#include "platform/base/Geom.h"

class wxWindow;

// The control's top-left relative to the dialog window's top-left, 28 pixels (the caption)
// taken from y.
CPoint GetCtrlOffsetInDlg(int id, wxWindow* dlg);
// The control's rectangle in the window's client coordinates, one pixel wider; its top-left.
CPoint GetCtrlClientRect(int id, CRect& rect, wxWindow* wnd);
// The control's top-left in the window's client coordinates.
CPoint GetCtrlClientPos(int id, wxWindow* wnd);
// The control's text becomes the decimal value.
void SetDlgItemNum(int id, int value, wxWindow* wnd);
