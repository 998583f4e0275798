#include "IconExpand.h"

#include "icons/CDat2.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/WxText.h"

#include <wx/dcclient.h>

namespace {
constexpr int kCellWidth = 126;
constexpr int kCellHeight = 76;
} // namespace

IconExpand::IconExpand(wxWindow* parent) : plat::CDialog(468, parent, "Icon")
{
}

BOOL IconExpand::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    wxWindow* parent = GetParent();
    wxPoint at = parent ? parent->GetScreenPosition() : wxPoint(0, 0);
    at += wxPoint(2, 32);
    if (m_top > 0)
        at.y += m_top;
    if (m_left > 0)
        at.x += m_left;
    // Three cells wide and three high; the caption sits above them on every desktop.
    SetClientSize(3 * kCellWidth, 3 * kCellHeight);
    Move(at);
    SetTitle(plat::ToWx(CString("Icon: ") + m_name));
    const wxSize client = GetClientSize();
    m_client = CRect(0, 0, client.x, client.y);
    Bind(wxEVT_PAINT, &IconExpand::OnPaint, this);
    Refresh();
    return TRUE;
}

void IconExpand::OnPaint(wxPaintEvent&)
{
    wxPaintDC pdc(this);
    plat::CWxDC dc(pdc);
    Paint(&dc);
}

void IconExpand::Paint(CDC* dc)
{
    if (!dc)
        return;
    CDat2& lib = theIconLib;
    const int w = m_client.Width() > 0 ? m_client.Width() : 3 * kCellWidth;
    const int h = m_client.Height() > 0 ? m_client.Height() : 3 * kCellHeight;
    dc->FillSolidRect(0, 0, w, h, lib.GetBackground());
    const int saved = lib.m_facing;
    lib.m_facing = 1;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // A frame that does not decode leaves its cell empty rather than showing the last
            // picture again.
            if (lib.LoadIcon(m_name, TRUE))
                lib.DrawFrameZoomed(dc, c * kCellWidth, r * kCellHeight);
            ++lib.m_facing;
        }
    lib.m_facing = saved;
    lib.LoadIcon(m_name, TRUE);
}
