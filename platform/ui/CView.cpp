#include "CView.h"

namespace plat {

CView::CView() : CTimerHost(this) {}

CView::~CView() = default;

BOOL CView::Create(wxWindow* parent, int id)
{
    return wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxTAB_TRAVERSAL)
               ? TRUE
               : FALSE;
}

void CView::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    CallAfter([this, msg, wParam, lParam] { WindowProc(msg, wParam, lParam); });
}

} // namespace plat
