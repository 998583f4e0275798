/*
 * Carries a view's control id between the program's numbers and the toolkit's, and delays posted
 * messages until the event loop runs them.
 */
#include "CView.h"

#include "platform/ui/CmdIds.h"

namespace plat {

CView::CView() : CTimerHost(this)
{
}

CView::~CView() = default;

BOOL CView::Create(wxWindow* parent, int id)
{
    return wxPanel::Create(parent, WxIdFromCommand(static_cast<UINT>(id)), wxDefaultPosition, wxDefaultSize,
                           wxBORDER_SIMPLE | wxTAB_TRAVERSAL)
               ? TRUE
               : FALSE;
}

UINT CView::GetControlId() const
{
    return CommandFromWxId(GetId());
}

void CView::SetControlId(UINT id)
{
    SetId(WxIdFromCommand(id));
}

void CView::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Runs after PostMessage has returned, so whatever lParam points to must still exist then.
    CallAfter([this, msg, wParam, lParam] { WindowProc(msg, wParam, lParam); });
}

} // namespace plat
