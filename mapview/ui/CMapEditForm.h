#pragma once
// The map editor (view 7, "MAPEDIT"): the edited map's picture with the hexes' roads,
// railways, marks, grid and selection, the current hex's controls (terrain, name, road,
// railway and river sides, surface and station flags), the painting tools and the option
// buttons with their menus. A thin form over CMapEditData: the controls carry the form's ids,
// the form moves values between them and the rules and paints the map area in one blit.
#include "app/ui/CMapEdit.h"
#include "mapview/CMapEditData.h"
#include "mapview/ui/MapOverlayDraw.h"
#include "mapview/ui/MarkCache.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/PictureTiles.h"

#include <wx/bitmap.h>

#include <array>
#include <vector>

class wxDC;
class wxScrolledWindow;
class wxWindow;

// Composes the editor's map area: the visible part of the picture at the zoom's scale, then
// the hexes' overlays and names, in a memory bitmap the window copies in one blit.
class CMapEditRenderer {
public:
    // The editor's strips, from the pictures built into the program.
    BOOL LoadStrips();
    const plat::CImageList& GetStrip(int strip) const { return m_strips[strip]; }
    // Renders tiles again when an edit asked for it; FALSE when the map cannot be drawn.
    BOOL Render(wxBitmap& buffer, CMapEditData& data);
    // Whether the smallest zoom draws from a kept small picture of the whole map with its marks,
    // drawn again only where they changed (the default), or every mark on every redraw. Both
    // give the same pixels.
    void KeepSmallestZoom(bool keep) { m_keep = keep; }
    // The kept picture's rectangles drawn again by the last redraw (tests, benches).
    const std::vector<wxRect>& KeptDrawnAgain() const { return m_marks.LastDrawn(); }

private:
    // The picture converted once at the zoom's scale, so that a scroll only copies.
    plat::CPictureTiles* ScaledPicture(CMapEditData& data);
    BOOL RenderKept(wxBitmap& buffer, CMapEditData& data);
    class Recorder;

    std::array<plat::CImageList, kMapEditStripCount> m_strips;
    std::vector<wxBitmap> m_terrainCells;
    int m_terrainGeneration = -1;
    plat::CPictureTiles m_scaled;
    int m_scaledGeneration = -1;
    int m_scaledZoom = -1;
    const void* m_scaledBits = nullptr;
    CMapOverlayDraw m_overlay;
    bool m_keep = true;
    CMarkCache m_marks;
    // Parts of the scaled picture converted again since the last redraw, at its scale.
    std::vector<wxRect> m_scaledChanged;
    // Raised whenever the scaled picture is made whole again.
    long long m_scaledVersion = 0;
};

class CMapEditForm : public CMapEdit {
public:
    CMapEditForm();
    ~CMapEditForm() override;

    BOOL Create(wxWindow* parent, int id) override;
    void OnInitialUpdate() override;
    void OnUpdate(plat::CDocView* sender, long hint) override;
    void OnActivateView(BOOL activate) override;
    void LayoutMapArea(BOOL keepVisible) override;
    void ScrollByWheel(short delta, int x, int y) override;
    void OnTimer(UINT id) override;

    // keepTiles: a tiled picture already painted stays as it is (the caller paints again the
    // tiles of the hexes that changed); else the picture is made anew.
    void RefillView(BOOL keepTiles = FALSE);
    void PushControls();
    void ReadControls();
    // A control of the form changed (the tests call this as the controls' events do).
    void OnFieldChanged(int id);
    // The mouse on the map window (the tests call these as the window's events do).
    void OnLButtonDown(int x, int y, BOOL ctrl, BOOL shift);
    void OnRButtonDown(int x, int y, BOOL ctrl, BOOL shift);
    void OnMouseMove(int x, int y, BOOL leftDown);
    void OnLButtonUp();
    void OnLButtonDblClk(int id);
    void OnLoadMap();
    void OnCreateTiledMap();
    void OnFullView();
    void OnSaveMapx();
    void OnUnloadMap();
    void OnCreateSizeFile();
    // The commands on the map's picture, shape and files (CMapEditFormMap.cpp).
    void OnWholeMapCommand(UINT id);
    // Load Picture (33117) or Load SHP / S16 (33118).
    void OnLoadPicture(BOOL tiles);
    void ShowMapStatus();
    void ShowModeHelp();
    void InvalidateMapArea();
    // Composes the map area as the paint does; FALSE when there is nothing to draw.
    BOOL ComposeMapArea();

    CMapEditData& Data() { return m_data; }
    wxWindow* MapWindow() const { return m_mapWnd; }
    const wxBitmap& Composed() const { return m_buffer; }

private:
    void BuildControls();
    void RegisterCommands();
    void RegisterMapCommands();
    void RegisterNameCommands();
    void RegisterWholeMapCommands();
    // A shape tool changed the map: drawn from tiles again, modified, laid out.
    void AfterReshape();
    void ApplyZoomAfterPicture();
    // The imports from old-game data and templates, and the tile sheet tools.
    void RegisterImportCommands();
    void OnImportOldMap(int mode);
    void OnTemplateBitmap();
    void SetTips();
    void FillNameCombo();
    void SyncMenus();
    void PaintPreview(wxDC& dc, int id);
    void PaintMap(wxDC& dc);
    void AfterEdit();
    void ApplyZoom();
    void OnKey(wxKeyEvent& e);

    CMapEditData m_data;
    CMapEditRenderer m_renderer;
    wxBitmap m_buffer;
    wxScrolledWindow* m_form = nullptr;
    wxWindow* m_mapWnd = nullptr;
    BOOL m_showing = FALSE;
    // While the editor's own "Map Globals" runs, the refill its updates ask for waits until the
    // dialog is over (held: one was asked for), so that the tiles it did not change stay.
    BOOL m_holdRefill = FALSE, m_refillHeld = FALSE;
};

// Installs the map editor as the frame's view 7 (at start-up, before the frame is made).
void InstallMapEditorView();
