#pragma once
// Paints the map area of the map settings view: the map picture (kept scaled once per view
// mode, so that a repaint only copies), the marks of every visible hex, the units and the
// current-hex frame, composed in a memory bitmap and copied to the window in one blit. The
// same pieces draw the whole map at picture size for the screenshot.
#include "graphics/CDibPic.h"
#include "mapview/CMapViewData.h"
#include "mapview/MapDrawing.h"
#include "mapview/ui/MapOverlayDraw.h"
#include "mapview/ui/MarkCache.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/PictureTiles.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

class wxMemoryDC;

class wxDC;

// The shared terrain-mark strip cut into masked cells, one per terrain; empty when it is not
// loaded. Both map views draw their terrain marks from these.
void CutTerrainCells(std::vector<wxBitmap>& cells);

class CMapRenderer {
public:
    CMapRenderer();
    ~CMapRenderer();

    // The thirteen strips of the view, from the pictures built into the program.
    BOOL LoadStrips();
    const plat::CImageList& GetStrip(int strip) const { return m_strips[strip]; }

    // The map picture changed (a load, a new tiled picture): the scaled copies are stale.
    void PictureChanged() { ++m_pictureGeneration; }

    // Composes the map area into `buffer` (made at the area's size when it has another) and
    // returns it; nothing when the map cannot be drawn.
    BOOL RenderArea(wxBitmap& buffer, CMapViewData& v, CDibPic& picture);
    // The whole map at the picture's real size with its marks and, when shown, its units.
    BOOL RenderWholeMap(wxBitmap& out, CMapViewData& v, CDibPic& picture);
    // The whole map in the strategic view's size with its marks (no units), reduced to `size`
    // when that is smaller (a map too large for the screen): the full map window's picture.
    BOOL RenderStrategicWholeMap(wxBitmap& out, CMapViewData& v, CDibPic& picture, CSize size);

    // The painter over a wx device context (the window's memory bitmap).
    class Painter;

    // How the strategic view is composed: from the kept small picture of the map with its
    // marks, drawn again only where they changed (the default), or every mark through the
    // device context. Both give the same picture.
    enum class Strategic { Kept, Device };
    void SetStrategicMode(Strategic mode) { m_strategicMode = mode; }
    // The kept small picture's rectangles drawn again by the last redraw (tests, benches).
    const std::vector<wxRect>& StrategicDrawnAgain() const { return m_marks.LastDrawn(); }

private:
    plat::CPictureTiles* ScaledPicture(CMapViewData& v, CDibPic& picture);
    void RefreshTerrainCells();
    BOOL RenderStrategicKept(wxBitmap& buffer, CMapViewData& v, CDibPic& picture);
    class Recorder;

    std::array<plat::CImageList, kMapStripCount> m_strips;
    // Index 0 the strategic view's scaled picture, 1 the real-size one, each made in pieces as
    // they are first shown.
    plat::CPictureTiles m_scaled[2];
    const void* m_scaledBits[2] = {nullptr, nullptr};
    int m_scaledGeneration[2] = {-1, -1};
    int m_scaledW[2] = {0, 0};
    int m_scaledH[2] = {0, 0};
    int m_pictureGeneration = 0;
    Strategic m_strategicMode = Strategic::Kept;
    // The strategic view's small picture of the whole map with its marks.
    CMarkCache m_marks;
    // The shared terrain-mark strip cut into masked cells, as of its generation.
    std::vector<wxBitmap> m_terrainCells;
    int m_terrainGeneration = -1;
    CMapOverlayDraw m_overlay;
};

class CMapRenderer::Painter final : public IMapPainter {
public:
    Painter(CMapRenderer& r, wxDC& dc, const CHexCell& metrics);
    ~Painter() override;
    void Strip(int strip, int cell, int x, int y) override;
    void TerrainMark(int cell, int x, int y) override;
    void Flag(int flag, int x, int y) override;
    void Digit(int player, int n, int x, int y) override;
    int DigitCount(int player) const override;
    int TextWidth(const CString& text) override;
    void Text(int x, int y, const CString& text, COLORREF fg, COLORREF bg) override;
    void Unit(int unit, int x, int y) override;

private:
    CMapRenderer& m_r;
    wxDC& m_dc;
    const CHexCell& m_metrics;
    struct Impl;
    Impl* m_impl;
};
