#include "ScrollBars.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace plat {

void ShowScrollBarsAlways(wxWindow* scrolled)
{
    // A wx window with scroll bars is a GtkScrolledWindow around its drawing area.
    if (!scrolled)
        return;
    auto* widget = static_cast<GtkWidget*>(scrolled->GetHandle());
    if (widget && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}

} // namespace plat
