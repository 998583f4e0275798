#pragma once
// Pictures of windows kept beside a GUI test run (under TK_ARTIFACT_DIR): what a reviewer opens
// to see a dialog as GTK laid it out.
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

// What the screen shows of a window, frame included, saved as <TK_ARTIFACT_DIR>/name; nothing
// when the variable is not set.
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
    const wxRect r = w->GetScreenRect();
    wxScreenDC screenDc;
    wxBitmap bmp(r.width, r.height);
    {
        wxMemoryDC mem(bmp);
        mem.Blit(0, 0, r.width, r.height, &screenDc, r.x, r.y);
    }
    EXPECT_TRUE(bmp.SaveFile(dir + "/" + name, wxBITMAP_TYPE_PNG));
}

// A window's client area saved as ArtifactPath(name). A dialog is not on screen yet when a
// modal hook sees it: a hidden window is shown for the picture and hidden again.
inline void SaveClientShot(wxWindow* w, const char* name)
{
    const bool hidden = !w->IsShown();
    if (hidden) {
        w->Show();
        for (int i = 0; i < 5; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxYield();
        }
    }
    w->Update();
    wxClientDC dc(w);
    const wxSize size = w->GetClientSize();
    wxBitmap bmp(size);
    wxMemoryDC mdc(bmp);
    mdc.Blit(0, 0, size.x, size.y, &dc, 0, 0);
    mdc.SelectObject(wxNullBitmap);
    bmp.SaveFile(ArtifactPath(name), wxBITMAP_TYPE_PNG);
    if (hidden)
        w->Hide();
}

} // namespace tktest
