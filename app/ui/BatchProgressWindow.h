#pragma once
// The progress of long batch work (core/BatchProgress.h) in a small window over the main window:
// the work's title, the file it is at, a bar, and Cancel, which ends the whole batch.
#include "core/BatchProgress.h"

#include <memory>

class wxProgressDialog;

class CBatchProgressWindow final : public IBatchProgress {
public:
    CBatchProgressWindow();
    ~CBatchProgressWindow() override;
    void Begin(const CString& title, int steps) override;
    bool Step(int done, const CString& text) override;
    void End() override;

    // The window while a batch runs (null otherwise).
    wxProgressDialog* Window() const { return m_dialog.get(); }

private:
    std::unique_ptr<wxProgressDialog> m_dialog;
    int m_steps = 0;
    CString m_title;
};

// The program's progress window, installed at start-up.
CBatchProgressWindow& TheBatchProgressWindow();
void InstallBatchProgressWindow();
