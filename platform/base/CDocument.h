#pragma once
// The document of a single-document program: a command target with a view list, a modified
// flag and a title. It owns no data of its own here; the program's document derives from it.
// No windowing: views join the list through the small interface below.
#include "platform/base/CString.h"
#include "platform/base/CmdTarget.h"
#include "platform/base/WinTypes.h"

#include <vector>

namespace plat {

class CDocView {
public:
    virtual ~CDocView() = default;
    // The document changed; hint says what (0: everything).
    virtual void OnUpdate(CDocView* sender, long hint) = 0;
};

// Receives the document's title (the main frame shows it).
class ITitleSink {
public:
    virtual ~ITitleSink() = default;
    virtual void OnDocumentTitle(const CString& title) = 0;
};

class CDocument : public CCmdTarget {
public:
    void AddView(CDocView* view);
    void RemoveView(CDocView* view);
    const std::vector<CDocView*>& GetViews() const { return m_views; }
    // Offers hint to every view but the sender, in list order.
    void UpdateAllViews(CDocView* sender, long hint = 0);

    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified; }
    BOOL IsModified() const { return m_modified; }

    virtual void SetTitle(const char* title);
    const CString& GetTitle() const { return m_title; }
    void SetTitleSink(ITitleSink* sink) { m_sink = sink; }

protected:
    // The framework's own title setter, which the program's override bypasses to its base.
    void SetTitleBase(const char* title);

private:
    std::vector<CDocView*> m_views;
    BOOL m_modified = FALSE;
    CString m_title;
    ITitleSink* m_sink = nullptr;
};

} // namespace plat
