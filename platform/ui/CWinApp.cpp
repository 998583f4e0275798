#include "CWinApp.h"

namespace plat {

CWinApp::CWinApp()
{
    Bind(wxEVT_IDLE, &CWinApp::OnIdleEvent, this);
}

BOOL CWinApp::OnIdle(LONG)
{
    return FALSE;
}

bool CWinApp::OnInit()
{
    // The program reads its own command line; the toolkit's option parser is not used.
    if (!InitInstance())
        return false;
    if (m_pMainWnd)
        SetTopWindow(m_pMainWnd);
    return true;
}

void CWinApp::OnIdleEvent(wxIdleEvent& e)
{
    e.Skip();
    if (OnIdle(m_idleCount++))
        e.RequestMore();
    else
        m_idleCount = 0;
}

} // namespace plat
