#pragma once
// Dialogs: modal (DoModal returns IDOK or IDCANCEL) or modeless (Create, then DestroyWindow),
// with data exchange between controls and members in DoDataExchange, both ways (UpdateData).
// Every dialog takes Enter as its OK button (unless it names another default) and Esc as
// Cancel. The other DDX_* helpers are in FormBinding.h.
// A dialog class builds its controls in BuildControls, giving each the id of its template.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/CTimerHost.h"
#include "platform/ui/WndMsg.h"

#include <wx/dialog.h>

class wxButton;

namespace plat {

class CDialog;

// One pass of data exchange.
class CDataExchange {
public:
    CDataExchange(CDialog* dlg, BOOL saveAndValidate) : m_pDlgWnd(dlg), m_bSaveAndValidate(saveAndValidate) {}
    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    bool m_failed = false;
    // Marks the pass failed (a bad value); UpdateData then returns FALSE.
    void Fail() { m_failed = true; }
};

class CDialog : public wxDialog, public CMessageMap, public CTimerHost {
public:
    explicit CDialog(UINT templateId, wxWindow* parent = nullptr, const CString& caption = CString());
    ~CDialog() override;

    // Runs the dialog modally; IDOK or IDCANCEL (-1 when its window cannot be made).
    int DoModal();
    // Creates and shows the dialog modeless.
    BOOL CreateModeless(wxWindow* parent = nullptr);
    // Destroys a modeless dialog's window (the object goes with it).
    BOOL DestroyWindow();

    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    void EndDialog(int result);
    UINT GetTemplateId() const { return m_templateId; }
    // The window style the dialog is created with (before it is created; a caption, a system
    // menu and a sizing border by default).
    void SetCreateStyle(long style) { m_style = style; }
    bool IsModeless() const { return m_modeless; }

    void PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) override;

protected:
    virtual void BuildControls() {}
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX) { (void)pDX; }
    virtual void OnOK();
    virtual void OnCancel();

private:
    BOOL EnsureWindow(wxWindow* parent);
    void OnButton(wxCommandEvent& e);
    void OnCloseEvent(wxCloseEvent& e);
    void OnCharHookEvent(wxKeyEvent& e);
    // The default button and the Esc key, once the controls are built.
    void SetKeys();
    void FocusDefaultButton();
    // Before the dialog shows: no larger than the screen's work area (its controls scroll in
    // it when they need more room) and placed inside it.
    void FitToScreen();
    // Once shown: moved (and at most shrunk) back inside the work area when it runs off it.
    void KeepInsideWorkArea();
    wxButton* ButtonOf(int id) const;

    UINT m_templateId;
    wxWindow* m_parent;
    CString m_caption;
    bool m_created = false;
    wxPoint m_createdAt; // where the toolkit put the window: a dialog moved since placed itself
    bool m_modeless = false;
    bool m_keepQueued = false;
    // Every dialog can be resized: one larger than a small screen shrinks to it and scrolls.
    long m_style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
};

// Data exchange of one control of the dialog by id: an edit's text, an edit's integer (a bad
// number fails the pass with a message), a check box's state (0 or 1).
void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Check(CDataExchange* pDX, int id, int& value);

} // namespace plat
