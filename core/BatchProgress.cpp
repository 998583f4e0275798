#include "core/BatchProgress.h"

#include <utility>

namespace {
IBatchProgress* g_progress = nullptr;
}

IBatchProgress* InstallBatchProgress(IBatchProgress* progress)
{
    return std::exchange(g_progress, progress);
}

CBatchProgress::CBatchProgress(const CString& title, int steps) : m_host(g_progress)
{
    if (m_host)
        m_host->Begin(title, steps);
}

CBatchProgress::~CBatchProgress()
{
    if (m_host)
        m_host->End();
}

bool CBatchProgress::Step(const CString& text)
{
    if (m_cancelled)
        return false;
    if (m_host && !m_host->Step(m_done, text))
        m_cancelled = true;
    else
        ++m_done;
    return !m_cancelled;
}
