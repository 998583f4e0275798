#include "CStaticPic.h"

#include "app/PromptData.h"
#include "platform/base/FileSys.h"

#include <wx/dcbuffer.h>
#include <wx/log.h>
#include <wx/settings.h>

namespace {
void EnsureHandlers()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
}
} // namespace

CStaticPic::CStaticPic(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CStaticPic::OnPaint, this);
}

BOOL CStaticPic::LoadPicture(const CString& path, CRect* area)
{
    const CString file = FindPictureFile(path);
    if (file.IsEmpty())
        return FALSE;
    m_picture.Destroy();
    if (area)
        m_area = area;
    EnsureHandlers();
    wxLogNull quiet; // a file that cannot be read leaves the control without a picture
    return m_picture.LoadFile(wxString::FromUTF8(plat::ResolvePath(file.GetString())), wxBITMAP_TYPE_ANY)
               ? TRUE
               : FALSE;
}

CRect CStaticPic::DrawArea() const
{
    if (m_area)
        return *m_area;
    wxSize s = GetClientSize();
    return CRect(0, 0, s.x, s.y);
}

void CStaticPic::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const CRect r = DrawArea();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBrush(wxBrush(face));
    dc.SetPen(wxPen(face, 1));
    dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
    if (m_picture.IsOk() && r.Width() > 0 && r.Height() > 0) {
        // Stretched over the whole area: the aspect ratio is not kept.
        wxBitmap bmp(m_picture.Scale(r.Width(), r.Height(), wxIMAGE_QUALITY_NORMAL));
        dc.DrawBitmap(bmp, r.left, r.top);
    }
}
