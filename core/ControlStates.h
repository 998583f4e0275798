#pragma once
// What a form's decisions say of its controls besides their values: whether each control is
// enabled and whether it is shown, by control id. A control never named is both. The views and
// dialogs read these when they write the decisions into their windows.
#include "platform/base/WinTypes.h"

#include <map>

class CControlStates {
public:
    BOOL IsEnabled(int id) const { return Get(m_enabled, id); }
    BOOL IsShown(int id) const { return Get(m_shown, id); }

protected:
    void SetEnabled(int id, BOOL on) { m_enabled[id] = on ? TRUE : FALSE; }
    void SetShown(int id, BOOL on) { m_shown[id] = on ? TRUE : FALSE; }

private:
    static BOOL Get(const std::map<int, BOOL>& states, int id)
    {
        auto it = states.find(id);
        return it == states.end() ? TRUE : it->second;
    }
    std::map<int, BOOL> m_enabled, m_shown;
};
