#include "ToolPictures.h"

#include <wx/artprov.h>
#include <wx/log.h>

wxBitmapBundle ToolPicture(const char* art, const char* pictogram, int size)
{
    const wxSize px(size, size);
    if (art && *art) {
        // A theme without the icon makes GTK log a warning; the pictogram stands in for it.
        wxLogNull quiet;
        wxBitmapBundle themed = wxArtProvider::GetBitmapBundle(wxString::FromAscii(art), wxART_TOOLBAR, px);
        if (themed.IsOk())
            return themed;
    }
    if (const char* svg = ToolPictureSvg(pictogram))
        return wxBitmapBundle::FromSVG(svg, px);
    return wxBitmapBundle();
}
