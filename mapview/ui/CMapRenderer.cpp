/*
 * Composes the map into bitmaps: the background picture, the optional overlay, the mark layers,
 * the units and the current hex's frame, in that order, so later parts cover earlier ones. There
 * is one way for the visible window, one for the whole map at full size and one for the strategic
 * map at a requested size. The layer code talks to an IMapPainter: Painter draws straight to a DC,
 * while Recorder notes the operations for m_marks, which keeps the strategic picture between
 * paints. LoadStrips has to run before the marks can appear; terrain cells and scaled pictures are
 * renewed on demand by comparing generation numbers.
 */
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
#include <memory>

namespace {

// A COLORREF holds red in its lowest byte, so the channels are taken one by one: 0x000000FF
// becomes red 255, green 0, blue 0.
wxColour ToWx(COLORREF c)
{
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

void CutTerrainCells(std::vector<wxBitmap>& cells)
{
    // Clearing first means that an unloaded image list leaves no cells, and the range checks on
    // the cell number then draw nothing.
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
            // The image data is packed at three bytes a pixel without row padding: with w = 100,
            // pixel (2, 1) starts at byte (100 + 2) * 3 = 306.
            unsigned char* d = rgb + (static_cast<size_t>(y) * w + x) * 3;
            d[0] = GetRValue(c);
            d[1] = GetGValue(c);
            d[2] = GetBValue(c);
        }
    const COLORREF t = l.GetTransparentColor();
    // The mask is set before the cutting because GetSubImage hands it on to each piece; DrawBitmap
    // with its last argument true then leaves those pixels out.
    img.SetMaskColour(GetRValue(t), GetGValue(t), GetBValue(t));
    // Cells lie side by side in one row: with a width of 60, cell 3 covers columns 180 to 239.
    for (int i = 0; i < l.GetCellCount(); ++i)
        cells.emplace_back(img.GetSubImage(wxRect(i * l.GetCellWidth(), 0, l.GetCellWidth(), h)));
}

// The icon library draws through the platform's DC type, so the wxDC is wrapped once for the
// painter's lifetime. The wxDC has to outlive the painter.
struct CMapRenderer::Painter::Impl {
    explicit Impl(wxDC& dc) : wdc(dc) {}
    plat::CWxDC wdc;
};

CMapRenderer::Painter::Painter(CMapRenderer& r, wxDC& dc, const CHexCell& metrics)
    : m_r(r), m_dc(dc), m_metrics(metrics), m_impl(new Impl(dc))
{
    // The cells are renewed before any drawing, so the cell numbers checked in TerrainMark refer
    // to the current image list.
    m_r.RefreshTerrainCells();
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

// Zero tells the layer code that this player has no digits to draw, under the same conditions in
// which Digit draws nothing.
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
    // The solid mode fills the text's box with bg. It is switched back afterwards because the mode
    // stays on the DC and would affect later text.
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

void CMapRenderer::RefreshTerrainCells()
{
    if (m_terrainGeneration != theMapImgList.GetGeneration()) {
        CutTerrainCells(m_terrainCells);
        // The number is stored even when no cells came out, so an unloaded list is not tried again
        // until its generation changes.
        m_terrainGeneration = theMapImgList.GetGeneration();
    }
}

// Records what the strategic view's layers would draw, on the whole small map, for the kept
// picture. Flags, digits and units are never drawn in the strategic view; should they come, the
// kept picture is not used.
class CMapRenderer::Recorder final : public IMapPainter {
public:
    // The layers give window positions; dx and dy turn them into places on the whole small map.
    // With dx = 300, a mark at window x 40 is recorded at 340.
    Recorder(CMapRenderer& r, int dx, int dy) : m_r(r), m_dx(dx), m_dy(dy) { m_r.RefreshTerrainCells(); }

    // Row and column are folded into one key, which is unique as long as col stays below
    // kMapMaxCols.
    void BeginHex(int pass, int row, int col) override { m_r.m_marks.BeginHex(pass, row * kMapMaxCols + col); }
    void Strip(int strip, int cell, int x, int y) override
    {
        if (strip < 0 || strip >= kMapStripCount)
            return;
        const plat::CImageList& l = m_r.m_strips[strip];
        m_r.m_marks.Add(CMarkCache::Op::Strip(strip, cell, x + m_dx, y + m_dy,
                                              wxSize(l.GetCellWidth(), l.GetCellHeight())));
    }
    void TerrainMark(int cell, int x, int y) override
    {
        if (cell < 0 || cell >= static_cast<int>(m_r.m_terrainCells.size()))
            return;
        m_r.m_marks.Add(CMarkCache::Op::Terrain(cell, x + m_dx, y + m_dy, m_r.m_terrainCells[cell].GetSize()));
    }
    // There is no recorded form for flags, digits or units, so the call only raises a mark that
    // RenderStrategicKept tests after the layers have run.
    void Flag(int, int, int) override { unsupported = true; }
    void Digit(int, int, int, int) override { unsupported = true; }
    int DigitCount(int player) const override
    {
        const SUnitMarkLists& lists = UnitMarkLists();
        if (player < 0 || player >= 4 || !lists.strength[player])
            return 0;
        return lists.strength[player]->GetImageCount();
    }
    // The width is measured by the cache, with the font that the recorded text is later drawn in,
    // so centring and boxes agree with the drawing.
    int TextWidth(const CString& text) override { return m_r.m_marks.TextSize(plat::ToWx(text)).x; }
    void Text(int x, int y, const CString& text, COLORREF fg, COLORREF bg) override
    {
        const wxString t = plat::ToWx(text);
        const wxSize size = m_r.m_marks.TextSize(t);
        CMarkCache::Op op;
        op.x = x + m_dx;
        op.y = y + m_dy;
        op.fg = fg;
        op.bg = bg;
        op.opaque = 1;
        // A little room around the text's box for glyphs that reach past it.
        op.box = wxRect(op.x - 2, op.y - 2, size.x + 4, size.y + 4);
        m_r.m_marks.AddText(op, t);
    }
    void Unit(int, int, int) override { unsupported = true; }

    bool unsupported = false;

private:
    CMapRenderer& m_r;
    int m_dx, m_dy;
};

CMapRenderer::CMapRenderer() = default;
CMapRenderer::~CMapRenderer() = default;

// A strip that fails does not stop the others from loading; the result is TRUE only when all of
// them loaded.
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

plat::CPictureTiles* CMapRenderer::ScaledPicture(CMapViewData& v, CDibPic& picture)
{
    if (!picture.GetBits() || picture.GetWidth() <= 0 || picture.GetHeight() <= 0)
        return nullptr;
    const CGameMap& m = v.Map();
    // The strategic and the full-size picture have a slot each, so switching between the views
    // does not throw the other one away.
    const int k = v.strategic ? 0 : 1;
    int w = m.m_PicWidth, h = m.m_PicHeight;
    if (k == 0) {
        // The division is cut to whole pixels: a width of 1000 at scale 3.0 gives 333. A scale
        // that is not positive keeps the full size.
        w = m.m_Scale.scaleX > 0 ? static_cast<int>(m.m_PicWidth / m.m_Scale.scaleX) : w;
        h = m.m_Scale.scaleY > 0 ? static_cast<int>(m.m_PicHeight / m.m_Scale.scaleY) : h;
    }
    if (w <= 0 || h <= 0)
        return nullptr;
    // A slot is reused only while the picture generation, the target size and the bits pointer all
    // match. The pointer counts because pieces are still made from those bits later. The source
    // starts at picture height less map height: with 800 and 600 rows, at row 200.
    if (m_scaledGeneration[k] != m_pictureGeneration || m_scaledW[k] != w || m_scaledH[k] != h ||
        m_scaledBits[k] != picture.GetBits() || !m_scaled[k].IsOk()) {
        // The map's part of the picture, rows counted from the bottom of the picture, made per
        // picture and zoom straight from the picture's rows, in pieces as they are first shown;
        // what lies outside the picture is black.
        m_scaled[k].Reset(w, h, 0, picture.GetHeight() - m.m_PicHeight, m.m_PicWidth, m.m_PicHeight,
                          picture.GetBits(), picture.GetInfo());
        m_scaledGeneration[k] = m_pictureGeneration;
        m_scaledW[k] = w;
        m_scaledH[k] = h;
        m_scaledBits[k] = picture.GetBits();
    }
    return m_scaled[k].IsOk() ? &m_scaled[k] : nullptr;
}

BOOL CMapRenderer::RenderArea(wxBitmap& buffer, CMapViewData& v, CDibPic& picture)
{
    CGameMap& m = v.Map();
    if (!v.IsMapUsable() || m.cx <= 0 || m.cy <= 0)
        return FALSE;
    // The buffer is kept between paints and made anew only when the window size changes.
    if (!buffer.IsOk() || buffer.GetWidth() != m.cx || buffer.GetHeight() != m.cy)
        buffer = wxBitmap(m.cx, m.cy, 24);
    // The kept picture holds no overlay, so it serves only without one. When it returns FALSE, the
    // direct drawing below composes the area instead.
    if (v.strategic && !v.showOverlay && m_strategicMode == Strategic::Kept && RenderStrategicKept(buffer, v, picture))
        return TRUE;
    wxMemoryDC mdc(buffer);
    mdc.SetBackground(wxBrush(wxColour(192, 192, 192)));
    mdc.Clear();
    // Where the map is smaller than the window, the clipping keeps the rest grey.
    mdc.SetClippingRegion(0, 0, m.m_VisWidth, m.m_VisHeight);
    // The scroll position is in full-size picture pixels and has to be reduced with the picture:
    // 900 at scale 3.0 becomes 300.
    int sx = m.m_Scale.area.x, sy = m.m_Scale.area.y;
    if (v.strategic) {
        sx = m.m_Scale.scaleX > 0 ? static_cast<int>(sx / m.m_Scale.scaleX) : 0;
        sy = m.m_Scale.scaleY > 0 ? static_cast<int>(sy / m.m_Scale.scaleY) : 0;
    }
    if (!v.hideStrategicPicture) {
        if (plat::CPictureTiles* pic = ScaledPicture(v, picture))
            pic->Blit(mdc, 0, 0, wxRect(sx, sy, m.m_VisWidth, m.m_VisHeight));
    }
    if (v.showOverlay)
        m_overlay.Draw(mdc, MapOverlay(m), sx, sy, m.m_VisWidth, m.m_VisHeight,
                       v.strategic ? m.m_Scale.scaleX : 1.0, v.strategic ? m.m_Scale.scaleY : 1.0);
    const SMapDrawEnv env = CurrentMapDrawEnv();
    {
        // The painter refers to mdc, so its block ends before the bitmap is taken out of the DC.
        Painter p(*this, mdc, m);
        DrawMapLayers(p, v, env, FALSE);
        if (v.showUnits && !v.strategic)
            DrawUnits(p, v, env, FALSE);
        // The current hex comes last so that neither marks nor units cover its frame.
        CPos cur;
        m.HexToPos(cur, v.curRow, v.curCol, 1);
        if (v.IsHexDrawable(cur))
            p.Strip(v.strategic ? kStripMarksSmall : kStripMarks, 0, cur.sx - m.x, cur.sy - m.y);
    }
    mdc.DestroyClippingRegion();
    // The bitmap is released from the DC before the caller uses it; a bitmap still selected in one
    // DC cannot be selected in another.
    mdc.SelectObject(wxNullBitmap);
    return TRUE;
}

// Brings the kept whole small map up to date from the recorded marks, then copies the window's
// part. FALSE means that the case does not fit the kept picture, and RenderArea then draws
// directly; every such return comes before the window buffer is touched.
BOOL CMapRenderer::RenderStrategicKept(wxBitmap& buffer, CMapViewData& v, CDibPic& picture)
{
    CGameMap& m = v.Map();
    const CViewScale& s = m.m_Scale;
    if (s.scaleX <= 0 || s.scaleY <= 0)
        return FALSE;
    const int w = static_cast<int>(m.m_PicWidth / s.scaleX), h = static_cast<int>(m.m_PicHeight / s.scaleY);
    const int sx = static_cast<int>(s.area.x / s.scaleX), sy = static_cast<int>(s.area.y / s.scaleY);
    // The kept picture is the whole small map, the scaled picture's pixels under the marks: the
    // window shows its part from (sx, sy), and a hex is drawn there at its own place less that.
    CPos probe;
    // Hex (0, 0) tests the offset: its window place has to be its map place less (sx, sy). If it
    // were not, the recorded marks would land beside their hexes.
    m.HexToPos(probe, 0, 0, 1);
    if (probe.sx - m.x - probe.x != -sx || probe.sy - m.y - probe.y != -sy)
        return FALSE;
    const int visW = std::min(m.m_VisWidth, m.cx), visH = std::min(m.m_VisHeight, m.cy);
    // The window's part has to lie wholly inside the small map: with w = 333, sx = 300 and visW =
    // 40 it would end at 340, so the direct way is taken.
    if (w <= 0 || h <= 0 || sx < 0 || sy < 0 || sx + visW > w || sy + visH > h)
        return FALSE;
    plat::CPictureTiles* pic = v.hideStrategicPicture ? nullptr : ScaledPicture(v, picture);
    // The background is copied with the same rectangle on both sides, which needs equal sizes.
    if (pic && (pic->GetWidth() != w || pic->GetHeight() != h))
        return FALSE;

    // The font is set before recording because the Recorder measures its texts through the cache.
    m_marks.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    m_marks.BeginRecord();
    {
        Recorder rec(*this, sx, sy);
        DrawMapLayers(rec, v, CurrentMapDrawEnv(), FALSE);
        if (rec.unsupported) {
            // The half-recorded list cannot be trusted for a later comparison, so it is dropped
            // with the kept picture.
            m_marks.Invalidate();
            return FALSE;
        }
    }
    // The base names what the kept picture stands on: its size, the background picture and the
    // terrain cells. A hidden or absent picture counts as -1, so showing or hiding it changes the
    // base.
    CMarkCache::Base base;
    base.width = w;
    base.height = h;
    base.picture = pic ? m_pictureGeneration : -1;
    base.marks = theMapImgList.GetGeneration();
    const wxColour grey(192, 192, 192);
    // Repaints the bare background of one rectangle, so that old marks can be removed there. It
    // captures locals by reference, as draw does, so neither may be kept after this call.
    auto under = [&](wxDC& dc, const wxRect& r) {
        if (pic) {
            pic->Blit(dc, r.x, r.y, r);
        } else {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(grey));
            dc.DrawRectangle(r);
        }
    };
    bool fontSet = false;
    auto draw = [&](wxDC& dc, const CMarkCache::Op& op, const wxString& text) {
        switch (op.kind) {
        case CMarkCache::Kind::Strip:
            m_strips[op.strip].Draw(dc, op.cell, op.x, op.y);
            break;
        case CMarkCache::Kind::Terrain:
            dc.DrawBitmap(m_terrainCells[op.cell], op.x, op.y, true);
            break;
        case CMarkCache::Kind::Text:
            // The font is chosen at the first text and stays on the DC for the texts after it.
            if (!fontSet) {
                dc.SetFont(m_marks.Font());
                fontSet = true;
            }
            dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
            dc.SetTextForeground(ToWx(op.fg));
            dc.SetTextBackground(ToWx(op.bg));
            dc.DrawText(text, op.x, op.y);
            dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
            break;
        }
    };
    const wxBitmap* kept = m_marks.Update(base, under, draw);
    if (!kept)
        return FALSE;

    // One copy of the window's part, then the current hex's frame over it.
    wxMemoryDC mdc(buffer);
    mdc.SetBackground(wxBrush(grey));
    mdc.Clear();
    mdc.SetClippingRegion(0, 0, m.m_VisWidth, m.m_VisHeight);
    {
        // The cast is needed because wxMemoryDC takes a non-const bitmap; here it is only a source
        // for the copy.
        wxMemoryDC src(const_cast<wxBitmap&>(*kept));
        mdc.Blit(0, 0, visW, visH, &src, sx, sy);
    }
    CPos cur;
    m.HexToPos(cur, v.curRow, v.curCol, 1);
    // The frame goes on the window's copy and not into the kept picture, so moving the current hex
    // leaves the kept marks as they are.
    if (v.IsHexDrawable(cur)) {
        Painter p(*this, mdc, m);
        p.Strip(kStripMarksSmall, 0, cur.sx - m.x, cur.sy - m.y);
    }
    mdc.DestroyClippingRegion();
    mdc.SelectObject(wxNullBitmap);
    return TRUE;
}

// Draws at the picture's full size from its origin, without scroll offset, clipping or current hex
// frame; the TRUE given to the layers replaces the FALSE of the window drawing.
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
    if (plat::CPictureTiles* pic = ScaledPicture(v, picture))
        pic->Blit(mdc, 0, 0, wxRect(0, 0, m.m_PicWidth, m.m_PicHeight));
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

BOOL CMapRenderer::RenderStrategicWholeMap(wxBitmap& out, CMapViewData& v, CDibPic& picture, CSize size)
{
    CGameMap& m = v.Map();
    const CViewScale& s = m.m_Scale;
    if (!v.IsMapUsable() || !v.strategic || s.scaleX <= 0 || s.scaleY <= 0 || size.cx <= 0 || size.cy <= 0)
        return FALSE;
    // The strategic hex metrics place the marks on the picture reduced by the view's scale.
    const int w = static_cast<int>(m.m_PicWidth / s.scaleX), h = static_cast<int>(m.m_PicHeight / s.scaleY);
    if (w <= 0 || h <= 0)
        return FALSE;
    // The marks have a fixed pixel size and fit only the reduced map, so everything is first drawn
    // at that size. With a picture 3000 wide, scale 3.0 and a requested width of 500, it is drawn
    // 1000 wide and then halved, marks included.
    wxBitmap small(w, h, 24);
    if (!small.IsOk())
        return FALSE;
    {
        wxMemoryDC mdc(small);
        mdc.SetBackground(wxBrush(wxColour(192, 192, 192)));
        mdc.Clear();
        if (plat::CPictureTiles* pic = ScaledPicture(v, picture))
            pic->Blit(mdc, 0, 0, wxRect(0, 0, w, h));
        if (v.showOverlay)
            m_overlay.Draw(mdc, MapOverlay(m), 0, 0, w, h, s.scaleX, s.scaleY);
        {
            Painter p(*this, mdc, m);
            DrawMapLayers(p, v, CurrentMapDrawEnv(), TRUE);
        }
        // The bitmap has to leave the DC before it is converted to an image below.
        mdc.SelectObject(wxNullBitmap);
    }
    // When the requested size equals the drawn one, the bitmap is handed over without resampling.
    // Otherwise width and height are scaled separately, so the proportions are the caller's
    // choice.
    out = size.cx == w && size.cy == h
              ? small
              : wxBitmap(small.ConvertToImage().Scale(size.cx, size.cy, wxIMAGE_QUALITY_NORMAL), 24);
    return out.IsOk() ? TRUE : FALSE;
}
