#pragma once
// Window timers: SetTimer (id, milliseconds) starts a repeating timer whose ticks reach the
// window's OnTimer (id); KillTimer stops it. The timers die with the window.
#include "platform/base/WinTypes.h"

#include <map>
#include <memory>

class wxEvtHandler;
class wxTimer;
class wxTimerEvent;

namespace plat {

class CTimerHost {
public:
    explicit CTimerHost(wxEvtHandler* owner);
    virtual ~CTimerHost();

    UINT SetTimer(UINT id, UINT elapseMs);
    BOOL KillTimer(UINT id);
    bool IsTimerRunning(UINT id) const;

protected:
    virtual void OnTimer(UINT id) { (void)id; }

private:
    void OnTimerEvent(wxTimerEvent& e);
    wxEvtHandler* m_owner;
    std::map<UINT, std::unique_ptr<wxTimer>> m_timers;
};

} // namespace plat
