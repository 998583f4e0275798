/*
 * Shows a CHistoryList in a combo box. m_history owns the entries and the control holds only a
 * copy, so each method that changes the history calls Refill afterwards to rebuild the list.
 */
#include "CHistoryCombo.h"

#include "platform/ui/WxText.h"

CHistoryCombo::CHistoryCombo(wxWindow* parent, int id, BOOL allowSort)
    : wxComboBox(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_DROPDOWN)
{
    (void)allowSort;
    IgnoreWheelUnlessFocused(this);
}

void IgnoreWheelUnlessFocused(wxWindow* control)
{
    // Skipping the event lets the focused control handle the wheel itself. Otherwise the event is
    // consumed here and handed to the parent, so a form can still scroll.
    control->Bind(wxEVT_MOUSEWHEEL, [control](wxMouseEvent& e) {
        if (control->HasFocus())
            e.Skip();
        else if (wxWindow* parent = control->GetParent())
            parent->GetEventHandler()->ProcessEvent(e);
    });
}

void CHistoryCombo::Refill()
{
    // Clear also empties the edit field, so the typed text is saved first and put back without a
    // text event.
    const wxString text = GetValue();
    Clear();
    for (const CString& e : m_history.Entries())
        Append(plat::ToWx(e));
    ChangeValue(text);
}

void CHistoryCombo::SetMaxHistoryItems(int n)
{
    m_history.SetMaxHistoryItems(n);
    Refill();
}

CString CHistoryCombo::LoadHistory(const char* section, const char* keyPrefix, BOOL saveRestoreLast,
                                   const char* lastKey)
{
    CString last = m_history.LoadHistory(section, keyPrefix, saveRestoreLast, lastKey);
    Refill();
    if (!last.IsEmpty()) {
        // Refill appends the entries in order, so an index in m_history is also the combo's index.
        int at = m_history.FindExact(last);
        if (at >= 0)
            SetSelection(at);
        else
            ChangeValue(plat::ToWx(last));
    }
    return last;
}

BOOL CHistoryCombo::SaveHistory(BOOL addCurrent)
{
    BOOL ok = m_history.SaveHistory(addCurrent, GetEditText());
    Refill();
    return ok;
}

int CHistoryCombo::AddString(const char* text)
{
    int at = m_history.AddString(text);
    if (at < 0)
        return at;
    Refill();
    SetSelection(at);
    return at;
}

CString CHistoryCombo::GetEditText() const
{
    return plat::FromWx(GetValue());
}

void CHistoryCombo::SetEditText(const CString& text)
{
    ChangeValue(plat::ToWx(text));
}
