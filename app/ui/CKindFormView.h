#pragma once
// The common base of the seven editor views: a form view that knows its kind, shows its caption
// and keeps the filled flag that tells whether it has filled its controls from the loaded data.
// On an update with a hint above 0, or while the flag is clear, the view refills itself.
#include "platform/ui/CView.h"

class wxStaticText;

class CKindFormView : public plat::CFormView {
public:
    explicit CKindFormView(int kind);
    ~CKindFormView() override;

    BOOL Create(wxWindow* parent, int id) override;
    void OnUpdate(plat::CDocView* sender, long hint) override;

    int GetKind() const { return m_kind; }
    // How many times the view filled itself (a view that fills nothing yet still counts).
    int GetFillCount() const { return m_fillCount; }

    // Whether the view has its own tool for a frame command that goes to the active view
    // ("Report", "Global editing"). A view whose editor is not there yet has none, so the frame
    // disables the command rather than run a tool that does nothing.
    virtual BOOL HasViewTool(UINT command) const
    {
        (void)command;
        return FALSE;
    }

    int m_filled = 0;

protected:
    // Fills the controls from the loaded data; the editors' own views do the work.
    virtual void FillView() {}

private:
    void OnMouseWheelEvent(wxMouseEvent& e);
    int m_kind;
    int m_fillCount = 0;
    wxStaticText* m_caption = nullptr;
};
