#pragma once
// What GTK itself knows of a window, for the GUI tests (built into every GUI suite's main).
#include <wx/image.h>
#include <wx/window.h>

namespace tktest {

// A window as GTK draws it, into a picture of its own (not copied from the screen, which may
// still show what was there before the window was first painted). Empty for a window not
// realized yet.
wxImage DrawnWindow(wxWindow* w);

// The least height the vertical scroll bar of a window GTK scrolls (a multi-line text, a list)
// takes; 0 for a window without one. A window shorter than this makes GTK complain
// ("gtk_box_gadget_distribute: assertion 'size >= 0' failed in GtkScrollbar") as soon as its
// content needs the bar.
int ScrollBarLength(wxWindow* w);

} // namespace tktest
