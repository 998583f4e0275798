#pragma once
// The icon zoom window (dialog 468 "Icon"): the nine frames of one icon at once, enlarged by
// 5/4, frames 1 to 3 in the top row, 4 to 6 in the middle, 7 to 9 at the bottom, each in a
// 126 x 76 cell. Modal; changes nothing (the library's facing and decoded picture are as the
// opener left them afterwards).
#include "platform/base/Geom.h"
#include "platform/ui/CDialog.h"

class CDC;

class IconExpand : public plat::CDialog {
public:
    explicit IconExpand(wxWindow* parent = nullptr);

    int m_top = 0;  // added to the window's top when positive (the equipment view gives 128)
    int m_left = 0; // added to its left when positive (18)
    CString m_name;
    CRect m_client;

    // Fills the client area with the library's background and draws the nine cells.
    void Paint(CDC* dc);

protected:
    BOOL OnInitDialog() override;

private:
    void OnPaint(wxPaintEvent& e);
};
