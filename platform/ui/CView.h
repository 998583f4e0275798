#pragma once
// A view of the document inside the main frame, and the form view that the program's editors
// are: a panel built once, kept for the program's life, shown while its kind is current. It
// takes commands before the document and the frame, and messages posted to it.
#include "platform/base/CDocument.h"
#include "platform/base/CmdTarget.h"
#include "platform/ui/CTimerHost.h"
#include "platform/ui/WndMsg.h"

#include <wx/panel.h>

namespace plat {

class CView : public wxPanel, public CCmdTarget, public CDocView, public CMessageMap, public CTimerHost {
public:
    CView();
    ~CView() override;

    // Creates the view's window as a bordered child of parent with the given control id.
    virtual BOOL Create(wxWindow* parent, int id);

    // The control id (the program's number; the toolkit's window id may differ).
    UINT GetControlId() const;
    void SetControlId(UINT id);

    CDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocument* doc) { m_pDocument = doc; }

    // Called once after creation; the base offers a full update.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0); }
    void OnUpdate(CDocView* sender, long hint) override
    {
        (void)sender;
        (void)hint;
    }
    // The frame made this view active (or took activation from it).
    virtual void OnActivateView(BOOL activate) { (void)activate; }

    void PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) override;
    // Runs a posted or sent message through the view's message map.
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) { return WindowProc(msg, wParam, lParam); }

protected:
    CDocument* m_pDocument = nullptr;
};

// A view laid out from a dialog template (the form id).
class CFormView : public CView {
public:
    explicit CFormView(UINT formId) : m_formId(formId) {}
    UINT GetFormId() const { return m_formId; }

private:
    UINT m_formId;
};

} // namespace plat
