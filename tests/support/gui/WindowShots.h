#pragma once
// Pictures of windows kept beside a GUI test run (under TK_ARTIFACT_DIR): what a reviewer opens
// to see a dialog as GTK laid it out.
#include "tests/support/gui/GtkProbes.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtest/gtest.h>

namespace tktest {

// An artifact's path: under TK_ARTIFACT_DIR, else in the current folder.
inline wxString ArtifactPath(const char* name)
{
    wxString dir;
    if (!wxGetEnv("TK_ARTIFACT_DIR", &dir) || dir.empty())
        dir = wxGetCwd();
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return dir + "/" + name;
}

// What a window shows, saved as <TK_ARTIFACT_DIR>/name; nothing when the variable is not set.
// Drawn by GTK off the screen; copied from the screen (frame included) when GTK cannot draw it.
inline void SaveScreenShot(wxWindow* w, const char* name)
{
    wxString dir;
    if (!wxGetEnv("TK_ARTIFACT_DIR", &dir) || dir.empty())
        return;
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    for (int i = 0; i < 3; ++i)
        wxYield();
    w->Update();
    wxImage drawn = DrawnWindow(w);
    if (drawn.IsOk()) {
        EXPECT_TRUE(drawn.SaveFile(dir + "/" + name, wxBITMAP_TYPE_PNG));
        return;
    }
    const wxRect r = w->GetScreenRect();
    wxScreenDC screenDc;
    wxBitmap bmp(r.width, r.height);
    {
        wxMemoryDC mem(bmp);
        mem.Blit(0, 0, r.width, r.height, &screenDc, r.x, r.y);
    }
    EXPECT_TRUE(bmp.SaveFile(dir + "/" + name, wxBITMAP_TYPE_PNG));
}

// A window's client area saved as ArtifactPath(name), copied from the screen (GTK 3 cannot read
// a window back through a client DC: such a copy is black). A dialog is not on screen yet when
// a modal hook sees it: a hidden window is shown for the picture and hidden again. Returns the
// picture.
inline wxImage SaveClientShot(wxWindow* w, const char* name)
{
    const bool hidden = !w->IsShown();
    if (hidden)
        w->Show();
    w->Raise();
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    w->Update();
    const wxSize size = w->GetClientSize();
    const wxPoint origin = w->ClientToScreen(wxPoint(0, 0));
    wxBitmap bmp(size);
    {
        wxScreenDC screenDc;
        wxMemoryDC mdc(bmp);
        mdc.Blit(0, 0, size.x, size.y, &screenDc, origin.x, origin.y);
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    bmp.SaveFile(ArtifactPath(name), wxBITMAP_TYPE_PNG);
    if (hidden)
        w->Hide();
    return bmp.ConvertToImage();
}

// Whether a picture shows anything: more than one colour in it.
inline bool IsUniform(const wxImage& img)
{
    if (!img.IsOk() || img.GetWidth() == 0 || img.GetHeight() == 0)
        return true;
    const unsigned char* p = img.GetData();
    const size_t n = static_cast<size_t>(img.GetWidth()) * static_cast<size_t>(img.GetHeight());
    for (size_t i = 1; i < n; ++i)
        if (p[3 * i] != p[0] || p[3 * i + 1] != p[1] || p[3 * i + 2] != p[2])
            return false;
    return true;
}

} // namespace tktest
