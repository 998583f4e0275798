#include "CmdTarget.h"

namespace plat {

void CCmdTarget::OnCommand(UINT id, std::function<void()> handler)
{
    m_commands[id] = std::move(handler);
}

void CCmdTarget::OnCommandRange(UINT first, UINT last, std::function<void(UINT)> handler)
{
    m_ranges.push_back(Range{first, last, std::move(handler), nullptr});
}

void CCmdTarget::OnUpdate(UINT id, std::function<void(CCmdUI*)> handler)
{
    m_updates[id] = std::move(handler);
}

void CCmdTarget::OnUpdateRange(UINT first, UINT last, std::function<void(CCmdUI*)> handler)
{
    m_ranges.push_back(Range{first, last, nullptr, std::move(handler)});
}

BOOL CCmdTarget::OnCmdMsg(UINT id)
{
    auto it = m_commands.find(id);
    if (it != m_commands.end()) {
        it->second();
        return TRUE;
    }
    for (const Range& r : m_ranges)
        if (r.command && id >= r.first && id <= r.last) {
            r.command(id);
            return TRUE;
        }
    return FALSE;
}

BOOL CCmdTarget::OnUpdateCmdMsg(CCmdUI* ui)
{
    auto it = m_updates.find(ui->m_nID);
    if (it != m_updates.end()) {
        it->second(ui);
        return TRUE;
    }
    for (const Range& r : m_ranges)
        if (r.update && ui->m_nID >= r.first && ui->m_nID <= r.last) {
            r.update(ui);
            return TRUE;
        }
    return FALSE;
}

BOOL CCmdTarget::HasCommand(UINT id) const
{
    if (m_commands.count(id))
        return TRUE;
    for (const Range& r : m_ranges)
        if (r.command && id >= r.first && id <= r.last)
            return TRUE;
    return FALSE;
}

CCmdUI CCmdTarget::RouteUpdate(std::initializer_list<CCmdTarget*> chain, UINT id)
{
    CCmdUI ui(id);
    bool updated = false;
    for (CCmdTarget* t : chain)
        if (t && t->OnUpdateCmdMsg(&ui)) {
            updated = true;
            break;
        }
    // An item is enabled only when someone carries the command out: an update handler may
    // disable an item or set its check mark and text, but it cannot make a command that
    // nobody handles into an item that can be chosen and does nothing.
    bool handled = false;
    for (CCmdTarget* t : chain)
        if (t && t->HasCommand(id)) {
            handled = true;
            break;
        }
    if (!handled || !updated)
        ui.Enable(handled ? TRUE : FALSE);
    return ui;
}

BOOL CCmdTarget::RouteCommand(std::initializer_list<CCmdTarget*> chain, UINT id)
{
    CCmdUI state = RouteUpdate(chain, id);
    if (!state.m_enabled)
        return FALSE;
    for (CCmdTarget* t : chain)
        if (t && t->OnCmdMsg(id))
            return TRUE;
    return FALSE;
}

} // namespace plat
