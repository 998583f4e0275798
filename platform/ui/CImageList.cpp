/*
 * Cuts a PNG strip held in memory into equal cells of a wxImageList and draws single cells from
 * it. Create sets the list and the cell size together, DeleteImageList clears both, and counting
 * or drawing without a list gives 0 or FALSE.
 */
#include "CImageList.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/mstream.h>

namespace plat {

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

BOOL CImageList::Create(const unsigned char* png, size_t pngSize, int cx, int, COLORREF mask)
{
    // The old list goes first, so a failed call leaves the object empty instead of keeping the
    // previous pictures.
    DeleteImageList();
    if (!png || pngSize == 0 || cx <= 0)
        return FALSE;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream in(png, pngSize);
    wxImage strip(in, wxBITMAP_TYPE_PNG);
    if (!strip.IsOk() || strip.GetWidth() < cx)
        return FALSE;
    // Masked cells: the mask colour becomes transparent, as the lists are drawn over maps.
    if (strip.HasAlpha())
        strip.ClearAlpha();
    strip.SetMaskColour(GetRValue(mask), GetGValue(mask), GetBValue(mask));
    // Integer division drops a partial last cell: a strip 100 pixels wide with cx 16 gives 6
    // cells, and its last 4 columns are unused.
    int cells = strip.GetWidth() / cx;
    m_cx = cx;
    m_cy = strip.GetHeight();
    m_list = std::make_unique<wxImageList>(m_cx, m_cy, true, cells);
    for (int i = 0; i < cells; ++i)
        m_list->Add(wxBitmap(strip.GetSubImage(wxRect(i * cx, 0, cx, m_cy))));
    return TRUE;
}

void CImageList::DeleteImageList()
{
    m_list.reset();
    m_cx = m_cy = 0;
}

int CImageList::GetImageCount() const
{
    return m_list ? m_list->GetImageCount() : 0;
}

BOOL CImageList::Draw(wxDC& dc, int image, int x, int y) const
{
    if (!m_list || image < 0 || image >= m_list->GetImageCount())
        return FALSE;
    return m_list->Draw(image, dc, x, y, wxIMAGELIST_DRAW_TRANSPARENT) ? TRUE : FALSE;
}

} // namespace plat
