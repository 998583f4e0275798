#include "CDocument.h"

#include <algorithm>

namespace plat {

void CDocument::AddView(CDocView* view)
{
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CDocument::RemoveView(CDocView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CDocument::UpdateAllViews(CDocView* sender, long hint)
{
    // A view may leave the list while it updates itself: work on a copy.
    std::vector<CDocView*> views = m_views;
    for (CDocView* v : views)
        if (v != sender)
            v->OnUpdate(sender, hint);
}

void CDocument::SetTitle(const char* title)
{
    SetTitleBase(title);
}

void CDocument::SetTitleBase(const char* title)
{
    m_title = title;
    if (m_sink)
        m_sink->OnDocumentTitle(m_title);
}

} // namespace plat
