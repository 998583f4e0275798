/*
 * Moves numbers, list selections and radio states between a dialog's controls and plain ints, in
 * the direction given by m_bSaveAndValidate. A control that is not found, or is of another class,
 * is skipped and its value stays as it was. DDX_IntRange is the one exchange here that can fail
 * the pass; FillChoice loads items and has to run before DDX_Choice selects one.
 */
#include "scenario/ui/DlgControls.h"

#include "core/TextFormat.h"
#include "platform/base/UiHost.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <cstdlib>

void DDX_IntRange(plat::CDataExchange* pDX, int id, int& value, int low, int high)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(pDX->m_pDlgWnd->FindWindow(id));
    if (!edit)
        return;
    if (!pDX->m_bSaveAndValidate) {
        // ChangeValue sends no wxEVT_TEXT, so loading does not set off typing handlers.
        edit->ChangeValue(wxString::Format("%d", value));
        return;
    }
    if (pDX->m_failed)
        return; // one message a pass
    CString text = plat::FromWx(edit->GetValue());
    // strtol stops at a trailing space, which the *end test would then refuse.
    text.Trim();
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.GetString(), &end, 10);
    // An empty text needs its own test, since strtol gives 0 with *end at the terminator. "12a"
    // stops at the a.
    if (text.IsEmpty() || *end != '\0' || errno == ERANGE || v < low || v > high) {
        plat::UiHost().MessageBox(FormatStr("Please enter an integer between %d and %d.", low, high),
                                  plat::FromWx(wxTheApp ? wxTheApp->GetAppDisplayName() : ""),
                                  MB_OK | MB_ICONWARNING);
        edit->SetFocus();
        edit->SelectAll();
        pDX->Fail();
        return;
    }
    value = static_cast<int>(v);
}

void DDX_Choice(plat::CDataExchange* pDX, int id, int& sel)
{
    auto* c = dynamic_cast<wxChoice*>(pDX->m_pDlgWnd->FindWindow(id));
    if (!c)
        return;
    if (pDX->m_bSaveAndValidate)
        sel = c->GetSelection() == wxNOT_FOUND ? -1 : c->GetSelection();
    else
        c->SetSelection(sel >= 0 && sel < static_cast<int>(c->GetCount()) ? sel : wxNOT_FOUND);
}

void DDX_Radio(plat::CDataExchange* pDX, int first, int count, int& sel)
{
    // On saving, sel keeps its old value when no button is pressed.
    for (int i = 0; i < count; ++i) {
        auto* r = dynamic_cast<wxRadioButton*>(pDX->m_pDlgWnd->FindWindow(first + i));
        if (!r)
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (r->GetValue())
                sel = i;
        } else if (i == sel) {
            r->SetValue(true);
        }
    }
}

void FillChoice(wxWindow* window, int id, const std::vector<CString>& items)
{
    auto* c = dynamic_cast<wxChoice*>(window ? window->FindWindow(id) : nullptr);
    if (!c)
        return;
    c->Clear();
    for (const CString& s : items)
        c->Append(plat::ToWx(s));
}
