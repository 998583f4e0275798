#pragma once
// The single-document main frame: menu, toolbar, status bar, accelerators and the active view.
// Every command (menu item, toolbar button, accelerator) is offered to the active view, the
// view's document, the frame and the application, in that order; items are enabled and
// checked by the same chain's update handlers before they are shown or chosen.
#include "platform/base/CString.h"
#include "platform/base/CmdTarget.h"
#include "platform/base/Geom.h"
#include "platform/ui/CStatusBar.h"
#include "platform/ui/WndMsg.h"

#include <wx/bmpbndl.h>
#include <wx/frame.h>

#include <vector>

namespace plat {

class CToolBar;
class CView;

// One toolbar position: id 0 is a separator; picture is the button's picture, drawn at the
// bar's size.
struct ToolButtonDesc {
    UINT id = 0;
    wxBitmapBundle picture;
    CString tooltip;
    CString prompt;
};

// One accelerator: wx key code and wx modifier flags.
struct AccelDesc {
    int flags = 0;
    int keyCode = 0;
    UINT id = 0;
};

class CFrameWnd : public wxFrame, public CCmdTarget, public CMessageMap {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window (outer size given).
    BOOL Create(const CString& title, const CPoint& pos, const CSize& size, long style);

    // The toolbar: square buttons with pictures of size x size pixels; FALSE when a button
    // has no picture.
    BOOL LoadToolBar(int size, const std::vector<ToolButtonDesc>& buttons, int id);
    CToolBar* GetToolBarCtrl() const { return m_toolBar; }
    CStatusBar* GetMessageBar() const { return m_statusBar; }
    // The status bar with count separator panes.
    BOOL CreateMessageBar(int id, int count);
    void SetAccelerators(const std::vector<AccelDesc>& accels);

    CView* GetActiveView() const { return m_activeView; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    // The direct child view with this control id.
    CView* FindViewById(int id) const;
    // Places the tool bar at the top and the active view under it.
    virtual void RecalcLayout();
    int ToolBarHeight() const;

    // Offers a command along the routing chain; TRUE when someone carried it out.
    BOOL RouteCommand(UINT id);
    // The state of a command's items along the routing chain.
    CCmdUI RouteUpdate(UINT id);
    // The application's command target (null when the running application has none).
    static CCmdTarget* AppTarget();

    void PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) override;
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) { return WindowProc(msg, wParam, lParam); }

    // The window's outer rectangle and client rectangle (client coordinates) and the client
    // area in screen coordinates.
    CRect GetWindowRectangle() const;
    CRect GetClientRectangle() const;
    CRect ClientToScreenRect(const CRect& r) const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The frame's close; the base destroys the window.
    virtual void OnClose();

private:
    void OnMenuEvent(wxCommandEvent& e);
    void OnUpdateUiEvent(wxUpdateUIEvent& e);
    void OnSizeEvent(wxSizeEvent& e);
    void OnCloseEvent(wxCloseEvent& e);

    CToolBar* m_toolBar = nullptr;
    CStatusBar* m_statusBar = nullptr;
    CView* m_activeView = nullptr;
    bool m_inClose = false;
};

} // namespace plat
