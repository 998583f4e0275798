#pragma once
// The application object: start-up in InitInstance, idle work in OnIdle, and the last place on
// the command chain.
#include "platform/base/CmdTarget.h"
#include "platform/ui/WndMsg.h"

#include <wx/app.h>

class wxWindow;

namespace plat {

class CWinApp : public wxApp, public CCmdTarget {
public:
    CWinApp();

    // The program's start-up; FALSE ends the program before its message loop.
    virtual BOOL InitInstance() { return TRUE; }
    // Runs whenever the message loop has nothing else to do; count grows while the loop stays
    // idle. TRUE asks for more idle passes.
    virtual BOOL OnIdle(LONG count);

    wxWindow* m_pMainWnd = nullptr;

    bool OnInit() override;

private:
    void OnIdleEvent(wxIdleEvent& e);
    LONG m_idleCount = 0;
};

} // namespace plat
