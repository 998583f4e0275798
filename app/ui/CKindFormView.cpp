/*
 * Gives the editor views a shared life cycle. The constructor registers the address of m_filled
 * under the view's kind, so code outside the view can reach the flag, and OnUpdate fills the view
 * when the flag is clear or the hint asks for it.
 */
#include "CKindFormView.h"

#include "app/AppGlobals.h"
#include "app/SwitchView.h"
#include "app/ViewKinds.h"
#include "app/ui/CMainFrame.h"
#include "platform/ui/WxText.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

CKindFormView::CKindFormView(int kind)
    : plat::CFormView(ViewKindInfo(kind) ? ViewKindInfo(kind)->formId : 0), m_kind(kind)
{
    RegisterFilledFlag(m_kind, &m_filled);
}

CKindFormView::~CKindFormView()
{
    // The registered address points into this object, so it must be withdrawn before the object
    // goes.
    RegisterFilledFlag(m_kind, nullptr);
}

BOOL CKindFormView::Create(wxWindow* parent, int id)
{
    if (!plat::CFormView::Create(parent, id))
        return FALSE;
    const SViewKindInfo* info = ViewKindInfo(m_kind);
    m_caption = new wxStaticText(this, wxID_ANY, plat::ToWx(info ? info->tooltip : ""));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_caption, 0, wxALL, 8);
    SetSizer(sizer);
    // The frame hears the wheel of every view, as a window's unhandled wheel goes to its parent.
    Bind(wxEVT_MOUSEWHEEL, &CKindFormView::OnMouseWheelEvent, this);
    return TRUE;
}

void CKindFormView::OnUpdate(plat::CDocView*, long hint)
{
    // Once filled, the view ignores hint 0, while hint 1 fills it again.
    if (hint > 0 || !m_filled) {
        FillView();
        ++m_fillCount;
        m_filled = 1;
    }
}

void CKindFormView::OnMouseWheelEvent(wxMouseEvent& e)
{
    if (theFrame) {
        // The event's position is relative to this view; the frame is given screen coordinates.
        wxPoint p = ClientToScreen(e.GetPosition());
        theFrame->OnMouseWheel(e.GetWheelRotation(), p.x, p.y);
    }
    e.Skip();
}
