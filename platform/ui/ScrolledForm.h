#pragma once
// A scrolled window for a form whose controls may be hidden. wxGTK scrolls a window by shifting
// the allocation of every child GTK holds in it, hidden ones included, and GTK answers each
// hidden child with a Gtk-CRITICAL (gtk_widget_set_allocation on a widget that is not visible).
// A form hides rows by state, and the scroll comes whenever the user scrolls or a field takes
// the focus below the fold. Here the scroll moves the children itself, through the toolkit's
// own Move (which keeps a hidden child's place for when it shows), and repaints the form.
#include <wx/scrolwin.h>

namespace plat {

class CScrolledForm : public wxScrolledWindow {
public:
    CScrolledForm(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxScrolledWindowStyle);

    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
};

} // namespace plat
