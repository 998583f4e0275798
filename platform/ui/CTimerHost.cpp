/*
 * Keeps one repeating wxTimer per id and passes its ticks from the owner's event handling to
 * OnTimer. The owner must still be alive when this object is destroyed, because the destructor
 * unbinds from it.
 */
#include "CTimerHost.h"

#include <wx/timer.h>

namespace plat {

CTimerHost::CTimerHost(wxEvtHandler* owner) : m_owner(owner)
{
    m_owner->Bind(wxEVT_TIMER, &CTimerHost::OnTimerEvent, this);
}

CTimerHost::~CTimerHost()
{
    for (auto& t : m_timers)
        t.second->Stop();
    m_owner->Unbind(wxEVT_TIMER, &CTimerHost::OnTimerEvent, this);
}

UINT CTimerHost::SetTimer(UINT id, UINT elapseMs)
{
    auto& t = m_timers[id];
    // A known id reuses its timer, and Start restarts it with the new interval.
    if (!t)
        t = std::make_unique<wxTimer>(m_owner, static_cast<int>(id));
    t->Start(static_cast<int>(elapseMs == 0 ? 1 : elapseMs));
    return id;
}

BOOL CTimerHost::KillTimer(UINT id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end() || !it->second->IsRunning())
        return FALSE;
    it->second->Stop();
    return TRUE;
}

bool CTimerHost::IsTimerRunning(UINT id) const
{
    auto it = m_timers.find(id);
    return it != m_timers.end() && it->second->IsRunning();
}

void CTimerHost::OnTimerEvent(wxTimerEvent& e)
{
    UINT id = static_cast<UINT>(e.GetId());
    // Ticks of timers not started here go on to other handlers.
    if (m_timers.count(id))
        OnTimer(id);
    else
        e.Skip();
}

} // namespace plat
