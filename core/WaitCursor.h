#pragma once
// The wait cursor of long batch work (reports over many files), shown while an object lives.
// The windows install how it is shown; without them nothing is shown.

using WaitCursorFn = void (*)(bool busy);
WaitCursorFn InstallWaitCursor(WaitCursorFn fn);

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
