#pragma once
// Window messages between the program's windows: a number and two parameters, sent (handled at
// once, with a result) or posted (queued, handled after the poster's handler has returned).
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <functional>
#include <map>

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LONG = int32_t;

// The one standard message the program posts itself.
constexpr UINT WM_CLOSE = 0x0010;

namespace plat {

// A window's message map. Windows dispatch the messages they receive through WindowProc.
class CMessageMap {
public:
    virtual ~CMessageMap() = default;

    // Handles msg at once; 0 when nothing handles it.
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return WindowProc(msg, wParam, lParam);
    }
    // Queues msg; it is handled after the current handler returns (dropped when the window
    // goes first).
    virtual void PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) = 0;

protected:
    void OnMessage(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> handler)
    {
        m_handlers[msg] = std::move(handler);
    }
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
    {
        auto it = m_handlers.find(msg);
        return it == m_handlers.end() ? 0 : it->second(wParam, lParam);
    }

private:
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> m_handlers;
};

} // namespace plat
