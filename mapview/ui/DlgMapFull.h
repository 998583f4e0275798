#pragma once
// "Full Map View": a whole map picture, reduced by its caller to fit the screen, in a window
// sized to it; the title gives the full picture's size.
#include "platform/ui/CDialog.h"

#include <wx/bitmap.h>

class DlgMapFull : public plat::CDialog {
public:
    explicit DlgMapFull(wxWindow* parent = nullptr);

    wxBitmap m_picture;
    int m_mapWidth = 0, m_mapHeight = 0;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
};
