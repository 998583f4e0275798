#include "CFrameWnd.h"

#include "platform/ui/FormBinding.h"
#include "platform/ui/ModalTips.h"

#include "platform/ui/CToolBar.h"
#include "platform/ui/CView.h"
#include "platform/ui/CmdIds.h"
#include "platform/ui/WxText.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>

#include <algorithm>

namespace plat {

CFrameWnd::CFrameWnd()
{
    // The framework's standard bars can be shown and hidden from the View menu.
    OnCommand(59392, [this] {
        if (m_toolBar) {
            m_toolBar->Show(!m_toolBar->IsShown());
            RecalcLayout();
        }
    });
    OnUpdate(59392, [this](CCmdUI* ui) { ui->SetCheck(m_toolBar && m_toolBar->IsShown() ? 1 : 0); });
    OnCommand(59393, [this] {
        if (m_statusBar) {
            m_statusBar->Show(!m_statusBar->IsShown());
            SendSizeEvent();
        }
    });
    OnUpdate(59393, [this](CCmdUI* ui) { ui->SetCheck(m_statusBar && m_statusBar->IsShown() ? 1 : 0); });
    OnMessage(WM_CLOSE, [this](WPARAM, LPARAM) {
        Close(false);
        return LRESULT(0);
    });
}

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(const CString& title, const CPoint& pos, const CSize& size, long style)
{
    if (!wxFrame::Create(nullptr, wxID_ANY, ToWx(title), wxPoint(pos.x, pos.y), wxSize(size.cx, size.cy),
                         style))
        return FALSE;
    InstallPendingValueFilter();
    InstallModalTipGuard();
    Bind(wxEVT_MENU, &CFrameWnd::OnMenuEvent, this);
    Bind(wxEVT_UPDATE_UI, &CFrameWnd::OnUpdateUiEvent, this);
    Bind(wxEVT_SIZE, &CFrameWnd::OnSizeEvent, this);
    Bind(wxEVT_CLOSE_WINDOW, &CFrameWnd::OnCloseEvent, this);
    return TRUE;
}

BOOL CFrameWnd::LoadToolBar(int size, const std::vector<ToolButtonDesc>& buttons, int id)
{
    // An ordinary child placed by RecalcLayout, not the toolkit's managed bar: a bar wider than
    // the window is clipped at its right edge instead of widening the window.
    m_toolBar = new CToolBar(this, WxIdFromCommand(static_cast<UINT>(id)));
    for (const ToolButtonDesc& b : buttons) {
        if (b.id == 0) {
            m_toolBar->AddSeparator();
            continue;
        }
        if (!b.picture.IsOk())
            return FALSE;
        m_toolBar->AddButton(WxIdFromCommand(b.id), b.picture, size, b.tooltip, b.prompt);
    }
    m_toolBar->Realize();
    RecalcLayout();
    return TRUE;
}

BOOL CFrameWnd::CreateMessageBar(int id, int count)
{
    auto* bar = new CStatusBar;
    if (!bar->Create(this, WxIdFromCommand(static_cast<UINT>(id)))) {
        delete bar;
        return FALSE;
    }
    SetStatusBar(bar);
    m_statusBar = bar;
    SetStatusBarPane(0); // fly-by prompts go to pane 0
    return bar->SetIndicators(count);
}

void CFrameWnd::SetAccelerators(const std::vector<AccelDesc>& accels)
{
    std::vector<wxAcceleratorEntry> entries;
    for (const AccelDesc& a : accels)
        entries.emplace_back(a.flags, a.keyCode, WxIdFromCommand(a.id));
    wxAcceleratorTable table(static_cast<int>(entries.size()), entries.data());
    SetAcceleratorTable(table);
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* old = m_activeView;
    if (notify && old != view)
        TakePendingValues(); // a value being typed in the view that is left lands first
    m_activeView = view;
    if (notify && old != view) {
        if (old)
            old->OnActivateView(FALSE);
        if (view)
            view->OnActivateView(TRUE);
    }
}

CView* CFrameWnd::FindViewById(int id) const
{
    for (wxWindow* child : GetChildren()) {
        auto* view = dynamic_cast<CView*>(child);
        if (view && view->GetControlId() == static_cast<UINT>(id))
            return view;
    }
    return nullptr;
}

int CFrameWnd::ToolBarHeight() const
{
    return m_toolBar && m_toolBar->IsShown() ? m_toolBar->GetMinSize().GetHeight() : 0;
}

void CFrameWnd::RecalcLayout()
{
    wxSize cs = GetClientSize();
    int top = ToolBarHeight();
    if (m_toolBar && m_toolBar->IsShown())
        m_toolBar->SetSize(0, 0, cs.GetWidth(), top);
    if (m_activeView)
        m_activeView->SetSize(0, top, cs.GetWidth(), std::max(cs.GetHeight() - top, 0));
}

CCmdTarget* CFrameWnd::AppTarget()
{
    return dynamic_cast<CCmdTarget*>(wxTheApp);
}

BOOL CFrameWnd::RouteCommand(UINT id)
{
    // A value still being typed is taken before any command sees the data; a refused one
    // stops the command (the field has the focus back, to be mended).
    if (!TakePendingValues())
        return TRUE;
    CDocument* doc = m_activeView ? m_activeView->GetDocument() : nullptr;
    return CCmdTarget::RouteCommand({m_activeView, doc, this, AppTarget()}, id);
}

CCmdUI CFrameWnd::RouteUpdate(UINT id)
{
    CDocument* doc = m_activeView ? m_activeView->GetDocument() : nullptr;
    return CCmdTarget::RouteUpdate({m_activeView, doc, this, AppTarget()}, id);
}

void CFrameWnd::OnMenuEvent(wxCommandEvent& e)
{
    if (e.GetId() < 0 || !RouteCommand(CommandFromWxId(e.GetId())))
        e.Skip();
}

void CFrameWnd::OnUpdateUiEvent(wxUpdateUIEvent& e)
{
    // Only menu items and toolbar buttons follow the command chain; the controls of views and
    // dialogs keep their own state.
    wxObject* source = e.GetEventObject();
    bool fromBar = source && (dynamic_cast<wxMenu*>(source) || dynamic_cast<CToolButton*>(source));
    if (e.GetId() < 0 || !fromBar) {
        e.Skip();
        return;
    }
    CCmdUI ui = RouteUpdate(CommandFromWxId(e.GetId()));
    e.Enable(ui.m_enabled);
    if (ui.m_checkSet)
        e.Check(ui.m_checked != 0);
    if (ui.m_textSet)
        e.SetText(ToWx(ui.m_text));
}

void CFrameWnd::OnSizeEvent(wxSizeEvent& e)
{
    e.Skip();
    RecalcLayout();
}

void CFrameWnd::OnCloseEvent(wxCloseEvent& e)
{
    if (m_inClose) {
        e.Veto();
        return;
    }
    m_inClose = true;
    if (!TakePendingValues()) {
        m_inClose = false;
        if (e.CanVeto())
            e.Veto();
        return;
    }
    OnClose();
    m_inClose = false;
}

void CFrameWnd::OnClose()
{
    Destroy();
}

void CFrameWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    CallAfter([this, msg, wParam, lParam] { WindowProc(msg, wParam, lParam); });
}

LRESULT CFrameWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CMessageMap::WindowProc(msg, wParam, lParam);
}

CRect CFrameWnd::GetWindowRectangle() const
{
    wxRect r = IsShownOnScreen() ? GetScreenRect() : GetRect();
    return CRect(r.x, r.y, r.x + r.width, r.y + r.height);
}

CRect CFrameWnd::GetClientRectangle() const
{
    // The area under the tool bar, where the views lie.
    wxSize s = GetClientSize();
    return CRect(0, ToolBarHeight(), s.GetWidth(), s.GetHeight());
}

CRect CFrameWnd::ClientToScreenRect(const CRect& r) const
{
    if (!IsShownOnScreen())
        return r;
    // While the window is being mapped the toolkit cannot tell yet and says so in its debug
    // log; the rectangle is read again at the next size or move.
    wxLogNull quiet;
    wxPoint tl = ClientToScreen(wxPoint(r.left, r.top));
    return CRect(tl.x, tl.y, tl.x + r.Width(), tl.y + r.Height());
}

} // namespace plat
