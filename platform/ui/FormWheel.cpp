/*
 * Walks a form's window tree and hooks the mouse wheel on the controls that would change value
 * with it. The handler leaves the turn to a control that has the focus and otherwise scrolls the
 * nearest scrolled ancestor. A control created after the walk is not hooked.
 */
#include "FormWheel.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>

#include <algorithm>

namespace plat {

namespace {

bool TakesWheelForItsValue(wxWindow* w)
{
    return dynamic_cast<wxChoice*>(w) || dynamic_cast<wxComboBox*>(w) || dynamic_cast<wxSpinCtrl*>(w) ||
           dynamic_cast<wxSpinCtrlDouble*>(w) || dynamic_cast<wxSpinButton*>(w) || dynamic_cast<wxSlider*>(w);
}

void OnControlWheel(wxMouseEvent& e)
{
    auto* ctrl = dynamic_cast<wxWindow*>(e.GetEventObject());
    if (!ctrl || ctrl->HasFocus()) {
        e.Skip();
        return;
    }
    // Not skipped: the control keeps its value. The nearest scrolled window moves instead.
    for (wxWindow* w = ctrl->GetParent(); w; w = w->GetParent()) {
        auto* scrolled = dynamic_cast<wxScrolledWindow*>(w);
        if (!scrolled)
            continue;
        const int delta = e.GetWheelDelta() > 0 ? e.GetWheelDelta() : 120;
        // The division comes first, so only whole notches count: a rotation of -120 with delta 120
        // and 3 lines gives -3, which moves the view 3 units down, while a rotation of 60 gives 0.
        const int lines = e.GetWheelRotation() / delta * std::max(e.GetLinesPerAction(), 1);
        int x = 0, y = 0;
        scrolled->GetViewStart(&x, &y);
        if (e.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL)
            scrolled->Scroll(std::max(x + lines, 0), y);
        else
            scrolled->Scroll(x, std::max(y - lines, 0));
        return;
    }
}

void Apply(wxWindow* w)
{
    for (wxWindow* child : w->GetChildren()) {
        if (TakesWheelForItsValue(child))
            child->Bind(wxEVT_MOUSEWHEEL, &OnControlWheel);
        Apply(child);
    }
}

} // namespace

void KeepWheelForFocusedControls(wxWindow* form)
{
    if (form)
        Apply(form);
}

} // namespace plat
