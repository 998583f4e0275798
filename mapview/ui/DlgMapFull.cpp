/*
 * Shows a ready-made bitmap unscaled in a window of its size; the caller sets m_picture and the
 * map size before the dialog starts.
 */
#include "mapview/ui/DlgMapFull.h"

#include "mapview/MapEditCommands.h"
#include "platform/ui/WxText.h"

#include <wx/dcclient.h>

DlgMapFull::DlgMapFull(wxWindow* parent) : plat::CDialog(600, parent, "Full Map View")
{
}

void DlgMapFull::BuildControls()
{
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(this);
        if (m_picture.IsOk())
            dc.DrawBitmap(m_picture, 0, 0, false);
    });
}

BOOL DlgMapFull::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    // Without a picture the dialog keeps its first title and size, and painting draws nothing.
    if (!m_picture.IsOk())
        return TRUE;
    SetTitle(plat::ToWx(FullMapTitle(m_mapWidth, m_mapHeight)));
    SetClientSize(m_picture.GetWidth(), m_picture.GetHeight());
    Move(12, 12);
    Refresh();
    return TRUE;
}
