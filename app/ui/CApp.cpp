#include "CApp.h"

#include "core/AppServices.h"
#include "platform/ui/WxText.h"

#include <wx/frame.h>

bool CApp::OnInit()
{
    plat::SetUiHost(&m_uiHost);
    SetAppName(AppTitle());
    auto* frame = new wxFrame(nullptr, wxID_ANY, plat::ToWx(AppTitle()), wxDefaultPosition, wxSize(935, 700));
    frame->Show();
    SetTopWindow(frame);
    return true;
}

int CApp::OnExit()
{
    plat::SetUiHost(nullptr);
    return wxApp::OnExit();
}
