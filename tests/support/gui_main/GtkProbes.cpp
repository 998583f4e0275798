// What GTK itself knows of a window, for the GUI tests: its drawing, off the screen, and the
// room its scroll bar needs.
#include "tests/support/gui/GtkProbes.h"

#include <gtk/gtk.h>

#include <cstdint>
#include <cstring>

namespace tktest {

wxImage DrawnWindow(wxWindow* w)
{
    GtkWidget* widget = w ? static_cast<GtkWidget*>(w->GetHandle()) : nullptr;
    if (!widget || !gtk_widget_get_realized(widget))
        return wxImage();
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    if (width <= 1 || height <= 1)
        return wxImage();
    // A window just laid out again may not have its children's places yet (GTK gives them at
    // its next frame); drawing before that is refused with a Gtk-CRITICAL.
    if (GTK_IS_WINDOW(widget))
        gtk_container_check_resize(GTK_CONTAINER(widget));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    wxImage image(width, height, false);
    const unsigned char* rows = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* out = image.GetData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // RGB24 keeps each pixel as a native 32-bit word 0x00RRGGBB.
            std::uint32_t px;
            std::memcpy(&px, rows + static_cast<size_t>(y) * stride + 4 * x, 4);
            *out++ = static_cast<unsigned char>(px >> 16);
            *out++ = static_cast<unsigned char>(px >> 8);
            *out++ = static_cast<unsigned char>(px);
        }
    cairo_surface_destroy(surface);
    return image;
}

int ScrollBarLength(wxWindow* w)
{
    GtkWidget* widget = w ? static_cast<GtkWidget*>(w->GetHandle()) : nullptr;
    if (!widget || !GTK_IS_SCROLLED_WINDOW(widget))
        return 0;
    GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(widget));
    if (!bar)
        return 0;
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_height(bar, &minimum, &natural);
    return minimum;
}

} // namespace tktest
