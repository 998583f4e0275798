#pragma once
// The program's main window: menu, toolbar, the two status panes and one of the seven views at
// a time. It hosts the commands that belong to no single view (loads, reports, toggles, view
// switching), gives many items their enabling rules, keeps its rectangles and the window state
// for the tool windows, and hands size changes and wheel turns to the map views.
#include "app/CAppDoc.h"
#include "app/FrameGeometry.h"
#include "app/SwitchView.h"
#include "platform/base/CDocument.h"
#include "platform/base/Geom.h"
#include "platform/ui/CFrameWnd.h"

class CKindFormView;

class CMainFrame : public plat::CFrameWnd, public IViewSwitchHost, public IDocFrame, public plat::ITitleSink {
public:
    // Builds the shared image lists and sets theFrame.
    CMainFrame();
    ~CMainFrame() override;

    // Creates the window at (0, 0), 935 x 700 and freely resizable, with its bars; FALSE
    // when the window, a bar or the toolbar picture cannot be made.
    BOOL CreateFrame();
    // Creates the first view (the file checker) as the active pane of the document.
    BOOL CreateFirstView(CAppDoc* doc);

    // 1 after a warning that the work area is smaller than the window, else 0.
    int CheckScreenSize();
    void ReadWorkArea();
    // The map view's full-size picture maximises the window and restores it afterwards; a
    // window the user maximised stays so (FALSE: nothing done).
    BOOL RestoreWindow();
    BOOL MaximizeWindow();

    // Shows view kind 1..7 (IDocFrame too).
    void SwitchView(int kind) override;
    // The units, map settings and scenario views clear their game state (IDocFrame too).
    void ClearGameViews() override;
    void FollowMovedUnits(const SUnitMoves& moves) override;
    void OnNextView();
    void OnPrevView();

    LRESULT OnShowMapSettings(WPARAM, LPARAM);
    LRESULT OnShowUnitSettings(WPARAM, LPARAM);
    LRESULT OnEnterMapEditor(WPARAM, LPARAM);

    void OnReport();
    void OnGlobalEditing();
    // Whether "Report" and "Global editing" reach a tool in the current state (the report
    // functions installed, the target view with its tool).
    bool CanReport();
    bool CanGlobalEdit();
    // "Clear Scenario/SaveGame": false when the user cancelled its save question (the game
    // stays).
    bool OnClearGame();
    // The loaded game unloaded without a question (the caller asked): reset, title, the views'
    // game state cleared; a view that showed the game gives way to another.
    void ClearGameNow(bool switchView);
    void OnToggleTiles();

    // WM_SIZE and WM_MOVE work (the toolkit's size and move events call them).
    void OnSize();
    void OnMove();
    // A wheel turn at a screen point; the map view of the current kind scrolls.
    void OnMouseWheel(int delta, int x, int y);

    // The document's title: shown followed by " - " and the frame's own (empty) title.
    void OnDocumentTitle(const CString& title) override;

    CMapMaximise m_mapMaximise;
    CRect m_rcWindow; // outer rectangle (or the work area when maximised), shrunk
    CRect m_rcClient; // client area, client coordinates
    CRect m_rcView;   // client area, screen coordinates

protected:
    void OnClose() override;

private:
    // IViewSwitchHost
    bool IsModelessOpen(int which) override;
    void DestroyModeless(int which) override;
    View ActiveViewHandle() override;
    View FindViewHandle(int id) override;
    void RefreshClientRects() override;
    View AllocateView(int kind) override;
    bool CreateViewWindow(View view, int kind) override;
    void FreeView(View view) override;
    void InitialUpdate(View view) override;
    void HideView(View view, int id) override;
    void ActivateView(View view) override;
    void AddViewToDocument(View view) override;
    void RemoveViewFromDocument(View view) override;
    void RelayoutFrame() override;
    void RetitleFrame() override;

    void BuildMenu();
    void BuildAccelerators();
    void RegisterCommands();
    void UpdateWindowRects(bool afterSize);
    void OnSizeEvent(wxSizeEvent& e);
    void OnMoveEvent(wxMoveEvent& e);
    void OnDisplayChanged(wxDisplayChangedEvent& e);
};
