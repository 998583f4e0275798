// A window drawn by GTK into a picture of its own, off the screen: what the window shows, even
// when another window covers it or the X server has not been asked to paint it yet (a copy from
// the screen then keeps whatever was there before).
#include "tests/support/gui/WindowShots.h"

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

} // namespace tktest
