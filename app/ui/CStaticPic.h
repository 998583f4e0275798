#pragma once
// A picture control: paints a picture file stretched over its area (its own window, or a
// rectangle the caller keeps), on the button-face colour while it has no picture.
#include "platform/base/CString.h"
#include "platform/base/Geom.h"
#include "platform/base/WinTypes.h"
#include "platform/image/CImage.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/window.h>

// A picture read by the program's own decoder (CImage: its kind by signature, the pixel limit
// checked before decoding) stretched to w x h for a window to draw; empty without a picture.
wxImage StretchPicture(const CImage& picture, int w, int h);

class CStaticPic : public wxWindow {
public:
    CStaticPic(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    // Loads base name of path with ".png", ".jpg" or ".bmp" (the first that exists). FALSE
    // when none exists (the old picture stays) or it could not be read (no picture then). The
    // file comes from the user's folders: it is read as every picture the program decodes is
    // (its kind by its signature, the pixel limit checked before decoding).
    // area, when given, is where the picture is drawn from then on; it stays the caller's.
    BOOL LoadPicture(const CString& path, CRect* area);
    int GetImageWidth() const { return m_picture.IsNull() ? 0 : m_picture.GetWidth(); }
    int GetImageHeight() const { return m_picture.IsNull() ? 0 : m_picture.GetHeight(); }
    // The rectangle painted: the caller's, or the whole control.
    CRect DrawArea() const;

private:
    void OnPaint(wxPaintEvent& e);

    CImage m_picture;
    // The picture at the size last painted, made again only when that size changes.
    wxBitmap m_scaled;
    CRect* m_area = nullptr;
};
