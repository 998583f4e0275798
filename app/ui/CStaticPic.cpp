#include "CStaticPic.h"

#include "app/PromptData.h"
#include "platform/ui/DibImage.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <cstdint>

wxImage StretchPicture(const CImage& picture, int w, int h)
{
    if (picture.IsNull() || w <= 0 || h <= 0)
        return wxImage();
    const int height = picture.GetHeight();
    // The rows lie bottom-up from the last row's address, as a DIB's do.
    const void* bits =
        static_cast<const uint8_t*>(picture.GetBits()) + static_cast<ptrdiff_t>(height - 1) * picture.GetPitch();
    return plat::StretchDibToImage(w, h, 0, 0, picture.GetWidth(), height, bits, picture.GetInfoHeader());
}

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
    m_scaled = wxBitmap();
    if (area)
        m_area = area;
    // A file that cannot be read, or one past the pixel limit, leaves the control without a
    // picture.
    return m_picture.Load(file.GetString()) ? TRUE : FALSE;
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
    if (!m_picture.IsNull() && r.Width() > 0 && r.Height() > 0) {
        // Stretched over the whole area: the aspect ratio is not kept.
        if (!m_scaled.IsOk() || m_scaled.GetWidth() != r.Width() || m_scaled.GetHeight() != r.Height()) {
            const wxImage img = StretchPicture(m_picture, r.Width(), r.Height());
            m_scaled = img.IsOk() ? wxBitmap(img) : wxBitmap();
        }
        if (m_scaled.IsOk())
            dc.DrawBitmap(m_scaled, r.left, r.top);
    }
}
