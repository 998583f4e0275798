/*
 * Wraps a report list with row and column helpers and a highlight kept apart from the selection.
 * m_current is the current row, set by GetSelectedIndex and HighlightItem, and m_highlighted
 * records the rows whose colours were changed, so that ClearItemState knows which to restore.
 * Columns must exist before cells are set, and a row's sub-item 0 must be set before its other
 * cells, because that call creates the row.
 */
#include "CListCtrlEx.h"

#include "platform/ui/WxText.h"

#include <wx/settings.h>

namespace {
wxListColumnFormat ToWxFormat(int format)
{
    // Only the two low bits count: 1 is right, 2 is centre, and both 0 and 3 fall to left.
    switch (format & 3) {
    case LVCFMT_RIGHT: return wxLIST_FORMAT_RIGHT;
    case LVCFMT_CENTER: return wxLIST_FORMAT_CENTRE;
    default: return wxLIST_FORMAT_LEFT;
    }
}
} // namespace

CListCtrlEx::CListCtrlEx(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style)
{
}

int CListCtrlEx::HeadingWidth(const char* heading) const
{
    return GetTextExtent(plat::ToWx(heading ? heading : "")).x;
}

int CListCtrlEx::InsertColumnFit(const char* heading, int col, int subItem, int format)
{
    (void)subItem; // a column's cells are those of its index here
    // A heading 40 pixels wide gives a column of 55.
    long at =
        InsertColumn(col, plat::ToWx(heading ? heading : ""), ToWxFormat(format), HeadingWidth(heading) + 15);
    return at < 0 ? -1 : static_cast<int>(at);
}

int CListCtrlEx::SetCell(int item, int subItem, const char* text, int image)
{
    // Sub-item 0 always inserts: a second call for the same item adds another row and pushes the
    // earlier one down.
    if (subItem == 0) {
        long at = image != -1 ? InsertItem(item, plat::ToWx(text ? text : ""), image)
                              : InsertItem(item, plat::ToWx(text ? text : ""));
        return static_cast<int>(at);
    }
    if (item < 0 || item >= GetItemCount() || subItem < 0 || subItem >= GetColumnCount())
        return 0;
    bool ok = SetItem(item, subItem, plat::ToWx(text ? text : ""));
    if (ok && image != -1)
        SetItemImage(item, image);
    return ok ? 1 : 0;
}

void CListCtrlEx::Reset()
{
    DeleteAllItems();
    // The remaining columns move down after each deletion, so index 0 is deleted until none is
    // left.
    while (GetColumnCount() > 0)
        DeleteColumn(0);
    m_highlighted.clear();
}

int CListCtrlEx::GetSelectedIndex()
{
    long at = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (at < 0)
        return -1;
    // Reading the selection moves the current row too, so the next HighlightItem clears this row's
    // states.
    m_current = static_cast<int>(at);
    return m_current;
}

CString CListCtrlEx::GetSelectedText(int column)
{
    long at = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (at < 0)
        return CString();
    return plat::FromWx(GetItemText(at, column));
}

void CListCtrlEx::ClearItemState(int item)
{
    if (item < 0 || item >= GetItemCount())
        return;
    SetItemState(item, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED | wxLIST_STATE_DROPHILITED);
    // erase returns 0 for a row that was not highlighted, and its colours are then left alone.
    if (m_highlighted.erase(item)) {
        SetItemBackgroundColour(item, GetBackgroundColour());
        SetItemTextColour(item, GetForegroundColour());
    }
}

void CListCtrlEx::HighlightItem(int item)
{
    // With row 2 current, a call for row 5 first strips row 2 and then colours row 5. An item out
    // of range, such as -1, still becomes m_current, but no row is highlighted.
    if (m_current >= 0)
        ClearItemState(m_current);
    m_current = item;
    if (item < 0 || item >= GetItemCount())
        return;
    // The drop highlight has no look of its own here: the row takes the selection colours.
    SetItemState(item, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    SetItemBackgroundColour(item, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    SetItemTextColour(item, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    m_highlighted.insert(item);
    EnsureVisible(item);
}

void CListCtrlEx::MoveHighlight(int* current, int item)
{
    if (current) {
        // The caller's row may differ from m_current, so it is cleared here and HighlightItem then
        // clears m_current. A null pointer skips the first step.
        ClearItemState(*current);
        *current = item;
    }
    HighlightItem(item);
}

int CListCtrlEx::FindItemText(const CString& text) const
{
    const wxString wanted = plat::ToWx(text);
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemText(i) == wanted)
            return i;
    return -1;
}

wxWindow* CListCtrlEx::ItemArea() const
{
    // The rows' window is made with the list, before any heading window or cell editor.
    return GetChildren().empty() ? const_cast<CListCtrlEx*>(this) : GetChildren().front();
}
