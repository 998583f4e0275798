#pragma once
// The map settings view (view 5, "MAP") as the map editor builds it: the loaded game's map
// with its units, the switches that choose what is marked, the unit filter, the current hex
// and the unit browser. A thin form over CMapViewData: the controls carry the form's ids, the
// view moves values between them and the rules, and the map area is painted by CMapRenderer.
#include "app/ui/CMapView.h"
#include "graphics/CDibPic.h"
#include "mapview/CMapViewData.h"
#include "mapview/MapUnitMoves.h"
#include "mapview/ui/CMapRenderer.h"

class wxScrolledWindow;
class wxSizer;
class wxWindow;

class CMapFormView : public CMapView {
public:
    CMapFormView();
    ~CMapFormView() override;

    BOOL Create(wxWindow* parent, int id) override;
    void OnInitialUpdate() override;
    void OnUpdate(plat::CDocView* sender, long hint) override;
    void OnActivateView(BOOL activate) override;
    void ClearScenario() override;
    // "Global Changes on Unit's data..." on the selected units, or on the units the view's
    // filter lets through.
    void RunGlobalUnitChanges() override;
    BOOL HasViewTool(UINT command) const override;
    void LayoutMapArea(BOOL scrollToCurrent) override;
    void ScrollByWheel(short delta, int x, int y) override;

    // The full refill after a load.
    void RefillView();
    // Copies the state into the controls and back.
    void PushControls();
    void ReadControls();
    // A control of the form changed (the tests call this as the controls' events do).
    void OnFieldChanged(int id);
    // The edge-scroll timer's tick.
    void OnTimer(UINT id) override;
    // Repaints the map area (the window keeps its last composed bitmap until then).
    void InvalidateMapArea();
    // The terrain filter dialog and its result.
    void OnTerrainFilter();
    // Menu 33316: the whole map as it is shown, saved as a picture.
    void OnSaveMapShot();
    // Composes the map area now, as its paint does; FALSE when there is nothing to draw.
    BOOL ComposeMapArea();

    // The mouse on the map area, at a point of the map window (the tests call these as the
    // window's events do).
    void OnLButtonDown(int x, int y, BOOL ctrl, BOOL shift);
    void OnMouseMove(int x, int y, BOOL leftDown);
    void OnLButtonUp(int x, int y);
    void OnRButtonDown(int x, int y, BOOL ctrl, BOOL shift);
    void OnLButtonDblClk();
    // Button 1739: opens the deploy list on the selected unit.
    void OnDeployButton();
    // The deploy list changed the view's filter, or closed.
    void OnDeployFilterChanged(BOOL refillCombos);
    void OnDeployListClosed();
    // Button 1924: the purchase dialog, then the deploy list on the last unit bought.
    void OnBuyUnits();
    // Button 1393 and combo 2960: the selection set.
    void OnToggleSelection();
    void OnSelectionTools();
    // The "Map Names" menu commands.
    void OnMapNameCommand(UINT id);
    // Menu 33074: the reinforcements leave the map and the deploy list opens on the first.
    void OnMoveReinforcementsToPool();
    // The map file, picture and shape commands.
    void OnMapFileCommand(UINT id);
    // Menu 33049: "Map Globals" on the game's map.
    void OnGlobalMapChanges();
    // The picture commands: save the map image, load a picture or SHP tiles, tiles or picture,
    // the overlay (Alt+M, Ctrl+M) and "See +Size".
    void OnPictureCommand(UINT id);
    void OnSeeStoredSize();
    // The unit checker on the game's units, and the equipment-code changes with the selected
    // unit and the view's filter.
    void OnCheckUnits();
    void OnGlobalCodeChanges();
    // Button "+": the whole map with its units in a window of its own.
    void OnFullView();
    // A click on the unit text: the unit dialog on the selected unit.
    void OnUnitText();
    // Insert: the stack of the current hex turned.
    void OnRotateStack();

    CMapViewData& Data() { return m_data; }
    CMapMouse& Mouse() { return m_mouse; }
    CDibPic& Picture() { return m_picture; }
    wxWindow* MapWindow() const { return m_mapWnd; }
    const wxBitmap& Composed() const { return m_buffer; }

private:
    void BuildControls();
    void RegisterCommands();
    void ShowMapArea();
    void RefreshPanel();
    void ApplyFilter(BOOL refillCombos);
    // The filter combos' choices into the view's unit filter.
    void TakeFilterCombos();
    void AfterCurrentMoved();
    void SetTips();
    void BuildHexPanel(wxSizer* left);
    void FillPanelCombos();
    void ShowHexPanel();
    BOOL OnHexPanelChange(int id);
    void OnTriggerFields();
    void OnNameTools();
    void OnUnitTool(int id);
    // After a Cut or Join removed a record: the selection set, the paste tool and the deploy
    // list follow.
    void FollowRemovedUnit(int gone);
    void FollowMovedUnits(const SUnitMoves& moves) override;
    // Back from the units view with a current unit: the filter follows that unit, which becomes
    // the selected unit on the current hex; TRUE when it did.
    BOOL SyncFilterFromUnitsView();
    BOOL SelectedUnitOnCurrentHex() const;
    void FitForm();
    void PaintMap(wxDC& dc);
    void PaintRose(wxDC& dc, BOOL rails);
    BOOL LoadMapPictureForView();

    void ShowHexStatus(int row, int col, int unit, BOOL selected);
    // A side, river, terrain or fortress key changed the current hex.
    void AfterHexSideChange(BOOL redrawTiles);
    // The map changed its shape or file: game modified and the view filled again.
    void AfterMapReshaped();
    void AfterPaste(const SPasteResult& r);
    void RegisterPictureCommands();
    // A new picture (or tile set) is the map's: its size, the spins' ranges and the drawing.
    void AfterPictureLoaded(const CString& path);
    // "See +Size" goes off: the map it showed larger has its own size again.
    void LeaveSeeSize();

    CMapViewData m_data;
    CMapMouse m_mouse{m_data};
    CMapRenderer m_renderer;
    CDibPic m_picture;
    wxBitmap m_buffer;
    wxScrolledWindow* m_form = nullptr;
    wxWindow* m_mapWnd = nullptr;
    BOOL m_showing = FALSE;
    int m_blownEnabled = 1;
    BOOL m_roadKeys = TRUE; // the side hotkeys work on roads, else on rails
    CSize m_seeSizeSaved;   // the picture size "See +Size" put aside
    CSize m_seeSizeRaised;  // the columns and rows "See +Size" gave the map
    CString m_seeSizeGame;  // the file of the game whose map it showed larger
};

// Installs the map settings view as the frame's view 5 (at start-up, before the frame is made).
void InstallMapSettingsView();
