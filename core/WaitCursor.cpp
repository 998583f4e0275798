/*
 * Passes true to the installed function when a CWaitCursor is built and false when it is
 * destroyed.
 */
#include "core/WaitCursor.h"

#include <utility>

namespace {
WaitCursorFn g_waitCursor = nullptr;
}

WaitCursorFn InstallWaitCursor(WaitCursorFn fn)
{
    return std::exchange(g_waitCursor, fn);
}

CWaitCursor::CWaitCursor()
{
    if (g_waitCursor)
        g_waitCursor(true);
}

CWaitCursor::~CWaitCursor()
{
    if (g_waitCursor)
        g_waitCursor(false);
}
