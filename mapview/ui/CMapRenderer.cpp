#include "mapview/ui/CMapRenderer.h"

#include "mapview/MapPictureCommands.h"

#include "icons/CDat2.h"
#include "icons/ui/IcoUd.h"
#include "graphics/CMapImgList.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/WxText.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

wxColour ToWx(COLORREF c)
{
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

void CutTerrainCells(std::vector<wxBitmap>& cells)
{
    cells.clear();
    const CMapImgList& l = theMapImgList;
    if (!l.IsLoaded() || l.GetCellCount() <= 0 || l.GetCellWidth() <= 0)
        return;
    const CImage& pic = l.Picture();
    const int w = pic.GetWidth(), h = l.GetCellHeight();
    wxImage img(w, h, false);
    unsigned char* rgb = img.GetData();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = pic.GetPixel(x, y);
            unsigned char* d = rgb + (static_cast<size_t>(y) * w + x) * 3;
            d[0] = GetRValue(c);
            d[1] = GetGValue(c);
            d[2] = GetBValue(c);
        }
    const COLORREF t = l.GetTransparentColor();
    img.SetMaskColour(GetRValue(t), GetGValue(t), GetBValue(t));
    for (int i = 0; i < l.GetCellCount(); ++i)
        cells.emplace_back(img.GetSubImage(wxRect(i * l.GetCellWidth(), 0, l.GetCellWidth(), h)));
}

struct CMapRenderer::Painter::Impl {
    explicit Impl(wxDC& dc) : wdc(dc) {}
    plat::CWxDC wdc;
};

CMapRenderer::Painter::Painter(CMapRenderer& r, wxDC& dc, const CHexCell& metrics)
    : m_r(r), m_dc(dc), m_metrics(metrics), m_impl(new Impl(dc))
{
    if (m_r.m_terrainGeneration != theMapImgList.GetGeneration()) {
        CutTerrainCells(m_r.m_terrainCells);
        m_r.m_terrainGeneration = theMapImgList.GetGeneration();
    }
    m_dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
}

CMapRenderer::Painter::~Painter()
{
    delete m_impl;
}

void CMapRenderer::Painter::Strip(int strip, int cell, int x, int y)
{
    if (strip >= 0 && strip < kMapStripCount)
        m_r.m_strips[strip].Draw(m_dc, cell, x, y);
}

void CMapRenderer::Painter::TerrainMark(int cell, int x, int y)
{
    if (cell >= 0 && cell < static_cast<int>(m_r.m_terrainCells.size()))
        m_dc.DrawBitmap(m_r.m_terrainCells[cell], x, y, true);
}

void CMapRenderer::Painter::Flag(int flag, int x, int y)
{
    theIconLib.DrawFlag(&m_impl->wdc, flag, x, y, TRUE);
}

void CMapRenderer::Painter::Digit(int player, int n, int x, int y)
{
    const SUnitMarkLists& lists = UnitMarkLists();
    if (player >= 0 && player < 4 && lists.strength[player])
        lists.strength[player]->Draw(m_dc, n, x, y);
}

int CMapRenderer::Painter::DigitCount(int player) const
{
    const SUnitMarkLists& lists = UnitMarkLists();
    if (player < 0 || player >= 4 || !lists.strength[player])
        return 0;
    return lists.strength[player]->GetImageCount();
}

int CMapRenderer::Painter::TextWidth(const CString& text)
{
    wxCoord w = 0, h = 0;
    m_dc.GetTextExtent(plat::ToWx(text), &w, &h);
    return w;
}

void CMapRenderer::Painter::Text(int x, int y, const CString& text, COLORREF fg, COLORREF bg)
{
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    m_dc.SetTextForeground(ToWx(fg));
    m_dc.SetTextBackground(ToWx(bg));
    m_dc.DrawText(plat::ToWx(text), x, y);
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

void CMapRenderer::Painter::Unit(int unit, int x, int y)
{
    theIconLib.DrawMapUnit(&m_impl->wdc, x, y, unit, &m_metrics, &m_r.m_strips[kStripMarks]);
}

CMapRenderer::CMapRenderer() = default;
CMapRenderer::~CMapRenderer() = default;

BOOL CMapRenderer::LoadStrips()
{
    BOOL all = TRUE;
    for (int s = 0; s < kMapStripCount; ++s) {
        const SMapStripDef& d = MapStripDef(s);
        const SMapPictureBytes bytes = MapViewPicture(d.resourceId);
        if (!m_strips[s].Create(bytes.data, bytes.size, d.cellWidth, 0, d.mask))
            all = FALSE;
    }
    return all;
}

const wxBitmap* CMapRenderer::ScaledPicture(CMapViewData& v, CDibPic& picture)
{
    if (!picture.GetBits() || picture.GetWidth() <= 0 || picture.GetHeight() <= 0)
        return nullptr;
    const CGameMap& m = v.Map();
    const int k = v.strategic ? 0 : 1;
    int w = m.m_PicWidth, h = m.m_PicHeight;
    if (k == 0) {
        w = m.m_Scale.scaleX > 0 ? static_cast<int>(m.m_PicWidth / m.m_Scale.scaleX) : w;
        h = m.m_Scale.scaleY > 0 ? static_cast<int>(m.m_PicHeight / m.m_Scale.scaleY) : h;
    }
    if (w <= 0 || h <= 0)
        return nullptr;
    if (m_scaledGeneration[k] != m_pictureGeneration || m_scaledW[k] != w || m_scaledH[k] != h ||
        !m_scaled[k].IsOk()) {
        m_scaled[k] = wxBitmap(w, h, 24);
        wxMemoryDC mdc(m_scaled[k]);
        plat::CWxDC dc(mdc);
        dc.SetStretchBltMode(COLORONCOLOR);
        // The map's part of the picture, rows counted from the bottom of the picture.
        picture.Draw(&dc, 0, 0, w, h, 0, picture.GetHeight() - m.m_PicHeight, m.m_PicWidth, m.m_PicHeight);
        mdc.SelectObject(wxNullBitmap);
        m_scaledGeneration[k] = m_pictureGeneration;
        m_scaledW[k] = w;
        m_scaledH[k] = h;
    }
    return &m_scaled[k];
}

BOOL CMapRenderer::RenderArea(wxBitmap& buffer, CMapViewData& v, CDibPic& picture)
{
    CGameMap& m = v.Map();
    if (!v.IsMapUsable() || m.cx <= 0 || m.cy <= 0)
        return FALSE;
    if (!buffer.IsOk() || buffer.GetWidth() != m.cx || buffer.GetHeight() != m.cy)
        buffer = wxBitmap(m.cx, m.cy, 24);
    wxMemoryDC mdc(buffer);
    mdc.SetBackground(wxBrush(wxColour(192, 192, 192)));
    mdc.Clear();
    mdc.SetClippingRegion(0, 0, m.m_VisWidth, m.m_VisHeight);
    int sx = m.m_Scale.area.x, sy = m.m_Scale.area.y;
    if (v.strategic) {
        sx = m.m_Scale.scaleX > 0 ? static_cast<int>(sx / m.m_Scale.scaleX) : 0;
        sy = m.m_Scale.scaleY > 0 ? static_cast<int>(sy / m.m_Scale.scaleY) : 0;
    }
    if (!v.hideStrategicPicture) {
        if (const wxBitmap* pic = ScaledPicture(v, picture)) {
            wxMemoryDC src(const_cast<wxBitmap&>(*pic));
            mdc.Blit(0, 0, m.m_VisWidth, m.m_VisHeight, &src, sx, sy);
        }
    }
    if (v.showOverlay)
        m_overlay.Draw(mdc, MapOverlay(m), sx, sy, m.m_VisWidth, m.m_VisHeight,
                       v.strategic ? m.m_Scale.scaleX : 1.0, v.strategic ? m.m_Scale.scaleY : 1.0);
    const SMapDrawEnv env = CurrentMapDrawEnv();
    {
        Painter p(*this, mdc, m);
        DrawMapLayers(p, v, env, FALSE);
        if (v.showUnits && !v.strategic)
            DrawUnits(p, v, env, FALSE);
        CPos cur;
        m.HexToPos(cur, v.curRow, v.curCol, 1);
        if (v.IsHexDrawable(cur))
            p.Strip(v.strategic ? kStripMarksSmall : kStripMarks, 0, cur.sx - m.x, cur.sy - m.y);
    }
    mdc.DestroyClippingRegion();
    mdc.SelectObject(wxNullBitmap);
    return TRUE;
}

BOOL CMapRenderer::RenderWholeMap(wxBitmap& out, CMapViewData& v, CDibPic& picture)
{
    CGameMap& m = v.Map();
    if (!v.IsMapUsable() || m.m_PicWidth <= 0 || m.m_PicHeight <= 0)
        return FALSE;
    out = wxBitmap(m.m_PicWidth, m.m_PicHeight, 24);
    if (!out.IsOk())
        return FALSE;
    wxMemoryDC mdc(out);
    mdc.SetBackground(wxBrush(wxColour(192, 192, 192)));
    mdc.Clear();
    if (const wxBitmap* pic = ScaledPicture(v, picture)) {
        wxMemoryDC src(const_cast<wxBitmap&>(*pic));
        mdc.Blit(0, 0, m.m_PicWidth, m.m_PicHeight, &src, 0, 0);
    }
    if (v.showOverlay)
        m_overlay.Draw(mdc, MapOverlay(m), 0, 0, m.m_PicWidth, m.m_PicHeight);
    const SMapDrawEnv env = CurrentMapDrawEnv();
    {
        Painter p(*this, mdc, m);
        DrawMapLayers(p, v, env, TRUE);
        if (v.showUnits)
            DrawUnits(p, v, env, TRUE);
    }
    mdc.SelectObject(wxNullBitmap);
    return TRUE;
}
