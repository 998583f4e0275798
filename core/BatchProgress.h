#pragma once
// The progress of long batch work over many files (the scenarios of a folder or a campaign),
// with a way to cancel it. The windows install how it is shown (a progress window with Cancel);
// without them the work runs to its end and nothing is shown. Tests install a scripted one.
#include "platform/base/CString.h"

class IBatchProgress {
public:
    virtual ~IBatchProgress() = default;
    // The work begins: its title and the number of steps.
    virtual void Begin(const CString& title, int steps) = 0;
    // Step `done` (0-based) begins, at the file named by text; false: the user cancelled.
    virtual bool Step(int done, const CString& text) = 0;
    virtual void End() = 0;
};

// Installs the windows' progress (nullptr: none); returns the previous one.
IBatchProgress* InstallBatchProgress(IBatchProgress* progress);

// One batch's progress while the object lives: Begin when made, End when it goes. A cancel ends
// the whole batch: once cancelled, Step answers false without asking again.
class CBatchProgress {
public:
    CBatchProgress(const CString& title, int steps);
    ~CBatchProgress();
    CBatchProgress(const CBatchProgress&) = delete;
    CBatchProgress& operator=(const CBatchProgress&) = delete;

    // The next step, at the file named by text: false once the user cancelled.
    bool Step(const CString& text);
    bool Cancelled() const { return m_cancelled; }
    // Steps begun so far.
    int Done() const { return m_done; }

private:
    IBatchProgress* m_host = nullptr;
    int m_done = 0;
    bool m_cancelled = false;
};
