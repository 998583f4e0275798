#include "CDialog.h"

#include "platform/base/UiHost.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/ScrolledForm.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace plat {

CDialog::CDialog(UINT templateId, wxWindow* parent, const CString& caption)
    : CTimerHost(this), m_templateId(templateId), m_parent(parent), m_caption(caption)
{
}

CDialog::~CDialog() = default;

BOOL CDialog::EnsureWindow(wxWindow* parent)
{
    if (m_created)
        return TRUE;
    if (!wxDialog::Create(parent ? parent : m_parent, wxID_ANY, ToWx(m_caption), wxDefaultPosition,
                          wxDefaultSize, m_style))
        return FALSE;
    m_created = true;
    m_createdAt = GetPosition();
    Bind(wxEVT_BUTTON, &CDialog::OnButton, this);
    Bind(wxEVT_CLOSE_WINDOW, &CDialog::OnCloseEvent, this);
    // A dialog that grows once shown (a list or label filled late, the toolkit's own natural
    // size) is brought back inside the screen rather than left running off its edge.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        if (IsShown() && !m_keepQueued) {
            m_keepQueued = true;
            CallAfter([this] {
                m_keepQueued = false;
                KeepInsideWorkArea();
            });
        }
    });
    BuildControls();
    SetKeys();
    return TRUE;
}

int CDialog::DoModal()
{
    if (!EnsureWindow(nullptr))
        return -1;
    m_modeless = false;
    if (!OnInitDialog())
        return IDCANCEL;
    FitToScreen();
    CallAfter([this] { FocusDefaultButton(); });
    return ShowModal();
}

void CDialog::FocusDefaultButton()
{
    // Opened with nothing to type in first, the focus starts on the default button, so that Enter
    // does what the dialog is for rather than press whichever button or box comes first (a
    // "Tic ALL", a picture viewer's tool button, a drop-down list opened by the key).
    auto* def = dynamic_cast<wxButton*>(GetDefaultItem());
    if (!IsModal() || !def || !def->IsShown() || !def->IsEnabled())
        return;
    wxWindow* focus = FindFocus();
    const bool inside = focus && focus != this && IsDescendant(focus);
    if (inside && !dynamic_cast<wxButton*>(focus) && !dynamic_cast<wxCheckBox*>(focus)
        && !dynamic_cast<wxRadioButton*>(focus)
        && !(dynamic_cast<wxChoice*>(focus) && !dynamic_cast<wxComboBox*>(focus)))
        return; // a text field, a list or a tree: it keeps the focus the dialog gave it
    def->SetFocus();
    // The box or button GTK gave the focus first may have scrolled a form to show it; the form
    // opens at its top left again unless the default button itself is what it scrolled to.
    std::vector<wxWindow*> pending(GetChildren().begin(), GetChildren().end());
    while (!pending.empty()) {
        wxWindow* w = pending.back();
        pending.pop_back();
        if (w->IsTopLevel())
            continue;
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w); scrolled && !scrolled->IsDescendant(def)) {
            scrolled->Scroll(0, 0);
            continue;
        }
        pending.insert(pending.end(), w->GetChildren().begin(), w->GetChildren().end());
    }
}

BOOL CDialog::CreateModeless(wxWindow* parent)
{
    if (!EnsureWindow(parent))
        return FALSE;
    m_modeless = true;
    OnInitDialog();
    FitToScreen();
    Show(true);
    return TRUE;
}

BOOL CDialog::DestroyWindow()
{
    return Destroy() ? TRUE : FALSE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return dx.m_failed ? FALSE : TRUE;
}

void CDialog::EndDialog(int result)
{
    if (IsModal())
        EndModal(result);
    else
        Show(false);
}

void CDialog::FitToScreen()
{
    wxWindow* anchor = GetParent() ? GetParent() : this;
    const int n = wxDisplay::GetFromWindow(anchor);
    const wxRect area = wxDisplay(n == wxNOT_FOUND ? 0u : static_cast<unsigned>(n)).GetClientArea();
    const wxSize frame = GetSize() - GetClientSize(); // the decorations the toolkit knows of
    const wxSize room(area.width - frame.x, area.height - frame.y);
    wxSize client = GetClientSize();
    wxSizer* content = GetSizer();
    // What the controls need, not only the size the dialog got: GTK may already have clamped a
    // window wider than the screen to the screen, squeezing the controls inside.
    const wxSize need = content ? content->CalcMin() : client;
    if (client.x > room.x || client.y > room.y || need.x > client.x || need.y > client.y) {
        if (need.x > room.x || need.y > room.y) {
            // The controls move into a scrolled area that takes the dialog's whole client area.
            auto* scroller = new CScrolledForm(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                              wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL);
            for (wxWindow* c : wxWindowList(GetChildren()))
                if (c != scroller && !c->IsTopLevel())
                    c->Reparent(scroller);
            if (content) {
                SetSizer(nullptr, false);
                scroller->SetSizer(content);
            } else {
                scroller->SetVirtualSize(client);
            }
            // The toolkit's default button is set on the window it sits in: set it again now
            // that it sits in the scrolled area, or Enter in a field presses nothing.
            if (auto* def = dynamic_cast<wxButton*>(GetDefaultItem()))
                def->SetDefault();
            scroller->SetScrollRate(10, 10);
            // The area scrolls over the controls at their own sizes, never squeezes them.
            scroller->FitInside();
            ShowScrollBarsAlways(scroller);
            auto* outer = new wxBoxSizer(wxVERTICAL);
            outer->Add(scroller, 1, wxEXPAND);
            SetSizer(outer);
            const int bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
            client = wxSize(std::min(need.x + (need.y > room.y ? bar : 0), room.x),
                            std::min(need.y + (need.x > room.x ? bar : 0), room.y));
        } else {
            // Controls filled since the dialog was sized (lists, choices) get their room.
            client = wxSize(std::min(std::max(client.x, need.x), room.x), std::min(std::max(client.y, need.y), room.y));
        }
        SetMinSize(wxDefaultSize);
        SetMinClientSize(wxSize(std::min(client.x, 200), std::min(client.y, 150)));
        SetClientSize(client);
        Layout();
    }
    // Inside the work area: over the parent unless the dialog placed itself.
    if (GetPosition() == m_createdAt)
        CentreOnParent();
    wxRect r = GetRect();
    r.x = std::max(area.x, std::min(r.x, area.GetRight() + 1 - r.width));
    r.y = std::max(area.y, std::min(r.y, area.GetBottom() + 1 - r.height));
    if (r.GetPosition() != GetPosition())
        Move(r.GetPosition());
}

void CDialog::KeepInsideWorkArea()
{
    wxWindow* anchor = GetParent() ? GetParent() : this;
    const int n = wxDisplay::GetFromWindow(anchor);
    const wxRect area = wxDisplay(n == wxNOT_FOUND ? 0u : static_cast<unsigned>(n)).GetClientArea();
    wxRect r = GetRect();
    if (area.Contains(r))
        return;
    r.width = std::min(r.width, area.width);
    r.height = std::min(r.height, area.height);
    r.x = std::max(area.x, std::min(r.x, area.GetRight() + 1 - r.width));
    r.y = std::max(area.y, std::min(r.y, area.GetBottom() + 1 - r.height));
    SetSize(r);
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnButton(wxCommandEvent& e)
{
    int id = e.GetId();
    if (id == IDOK || id == wxID_OK)
        OnOK();
    else if (id == IDCANCEL || id == wxID_CANCEL)
        OnCancel();
    else
        e.Skip();
}

wxButton* CDialog::ButtonOf(int id) const
{
    auto* b = dynamic_cast<wxButton*>(FindWindow(id));
    return b && b->IsShown() ? b : nullptr;
}

void CDialog::SetKeys()
{
    // Enter presses the dialog's OK button unless the dialog named another default. A dialog
    // without OK (a viewer, a tool whose actions have their own buttons) is left by Enter through
    // its closing button, as through Esc. A dialog with neither has only buttons that change
    // data, and Enter presses none of them.
    if (!GetDefaultItem()) {
        for (int id : {static_cast<int>(IDOK), static_cast<int>(wxID_OK), static_cast<int>(IDCANCEL),
                       static_cast<int>(wxID_CANCEL), static_cast<int>(wxID_CLOSE)})
            if (wxButton* b = ButtonOf(id)) {
                b->SetDefault();
                break;
            }
    }
    // Esc is handled here for every dialog (the toolkit knows only its own button ids).
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, &CDialog::OnCharHookEvent, this);
}

void CDialog::OnCharHookEvent(wxKeyEvent& e)
{
    if ((e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER) && !e.HasAnyModifiers()) {
        // On a check box, a radio button or a drop-down list Enter presses the default button,
        // as it does in a one-line field; the toolkit would tick the box or open the list
        // instead (and the open list then takes the Esc meant for the dialog). A default that
        // is disabled (its action not ready yet) is not pressed, and the key does nothing.
        wxWindow* focus = FindFocus();
        if (focus && focus != this && IsDescendant(focus)
            && (dynamic_cast<wxCheckBox*>(focus) || dynamic_cast<wxRadioButton*>(focus)
                || (dynamic_cast<wxChoice*>(focus) && !dynamic_cast<wxComboBox*>(focus)))) {
            auto* def = dynamic_cast<wxButton*>(GetDefaultItem());
            if (def && def->IsShown() && def->IsEnabled()) {
                wxCommandEvent click(wxEVT_BUTTON, def->GetId());
                click.SetEventObject(def);
                def->GetEventHandler()->ProcessEvent(click);
            }
            return;
        }
        e.Skip();
        return;
    }
    if (e.GetKeyCode() != WXK_ESCAPE || e.HasAnyModifiers()) {
        e.Skip();
        return;
    }
    // Esc is Cancel: the dialog's Cancel button when it has one (its handler may do more than
    // close), else a plain Cancel, as the close box does. A dialog with only OK is cancelled
    // too, never OK'd: what is still typed in it is dropped, not stored (only what it wrote
    // before, through its own buttons, stays written).
    for (int id : {static_cast<int>(IDCANCEL), static_cast<int>(wxID_CANCEL)})
        if (wxButton* b = ButtonOf(id); b && b->IsEnabled()) {
            wxCommandEvent click(wxEVT_BUTTON, id);
            click.SetEventObject(b);
            b->GetEventHandler()->ProcessEvent(click);
            return;
        }
    OnCancel();
}

void CDialog::OnCloseEvent(wxCloseEvent&)
{
    OnCancel();
}

void CDialog::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    CallAfter([this, msg, wParam, lParam] { WindowProc(msg, wParam, lParam); });
}

namespace {

wxWindow* Control(CDataExchange* pDX, int id)
{
    return pDX && pDX->m_pDlgWnd ? pDX->m_pDlgWnd->FindWindow(id) : nullptr;
}

} // namespace

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(Control(pDX, id));
    if (!edit)
        return;
    if (pDX->m_bSaveAndValidate)
        value = FromWx(edit->GetValue());
    else
        edit->ChangeValue(ToWx(value));
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(Control(pDX, id));
    if (!edit)
        return;
    if (!pDX->m_bSaveAndValidate) {
        edit->ChangeValue(wxString::Format("%d", value));
        return;
    }
    if (pDX->m_failed)
        return; // one message a pass
    if (!ReadIntField(edit, INT_MIN, INT_MAX, value))
        pDX->Fail();
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    auto* box = dynamic_cast<wxCheckBox*>(Control(pDX, id));
    if (!box)
        return;
    if (pDX->m_bSaveAndValidate)
        value = box->GetValue() ? 1 : 0;
    else
        box->SetValue(value != 0);
}

} // namespace plat
