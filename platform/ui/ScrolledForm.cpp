#include "platform/ui/ScrolledForm.h"

#include <vector>

namespace plat {

CScrolledForm::CScrolledForm(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style)
{
}

void CScrolledForm::ScrollWindow(int dx, int dy, const wxRect*)
{
    if (dx == 0 && dy == 0)
        return;
    // The children are moved in client coordinates, as a sizer places them in a scrolled window
    // (at the scrolled origin), so a later layout puts them where this put them.
    const std::vector<wxWindow*> children(GetChildren().begin(), GetChildren().end());
    for (wxWindow* c : children) {
        if (c->IsTopLevel())
            continue;
        const wxPoint at = c->GetPosition();
        c->Move(at.x + dx, at.y + dy);
    }
    Refresh();
}

} // namespace plat
