#pragma once
// Command routing as the program's windows expect it: every menu item, toolbar button and
// accelerator carries a command id; the id is offered along a chain of targets (active view,
// document, frame, application) and the first target with a handler takes it. Before an item
// is shown or chosen its update handlers decide whether it is enabled, checked or retitled; an
// item whose command nobody on the chain handles is disabled, whatever its update handler says.
// No windowing here, so the document and the program's logic can hold command maps too.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

namespace plat {

// The state an update handler gives to one command's items.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}

    void Enable(BOOL on = TRUE)
    {
        m_enabled = on != FALSE;
        m_enableSet = true;
    }
    void SetCheck(int check = 1)
    {
        m_checked = check;
        m_checkSet = true;
    }
    void SetText(const char* text)
    {
        m_text = text;
        m_textSet = true;
    }

    UINT m_nID;
    bool m_enabled = true;
    bool m_enableSet = false;
    int m_checked = 0;
    bool m_checkSet = false;
    CString m_text;
    bool m_textSet = false;
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Runs the handler of id; FALSE when this target has none.
    virtual BOOL OnCmdMsg(UINT id);
    // Runs the update handler of id; FALSE when this target has none.
    virtual BOOL OnUpdateCmdMsg(CCmdUI* ui);
    // TRUE when this target has a command handler for id.
    virtual BOOL HasCommand(UINT id) const;

    // Offers id along the chain (null entries are skipped); TRUE when a target took it. A
    // command whose items are disabled is not carried out, as a disabled menu item or button
    // cannot be chosen.
    static BOOL RouteCommand(std::initializer_list<CCmdTarget*> chain, UINT id);
    // Works out the state of id's items along the chain.
    static CCmdUI RouteUpdate(std::initializer_list<CCmdTarget*> chain, UINT id);

protected:
    void OnCommand(UINT id, std::function<void()> handler);
    void OnCommandRange(UINT first, UINT last, std::function<void(UINT)> handler);
    void OnUpdate(UINT id, std::function<void(CCmdUI*)> handler);
    void OnUpdateRange(UINT first, UINT last, std::function<void(CCmdUI*)> handler);

private:
    struct Range {
        UINT first;
        UINT last;
        std::function<void(UINT)> command;
        std::function<void(CCmdUI*)> update;
    };
    std::map<UINT, std::function<void()>> m_commands;
    std::map<UINT, std::function<void(CCmdUI*)>> m_updates;
    std::vector<Range> m_ranges;
};

} // namespace plat
