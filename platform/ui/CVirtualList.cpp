/*
 * Keeps the lines in m_lines and gives the control only their count, so that it asks OnGetItemText
 * for the text of the rows it draws. Selection state lives in the control by row number, not with
 * the lines, so replacing the lines clears it first. Selection changes made from code run under
 * m_quiet, which the selection handlers check before turning a list event into a list box event.
 * m_longest feeds FitColumn, which runs after new lines and on each size event.
 */
#include "platform/ui/CVirtualList.h"

namespace plat {

CVirtualList::CVirtualList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, bool multiple)
    : wxListCtrl(parent, id, pos, size,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | (multiple ? 0 : wxLC_SINGLE_SEL) | wxBORDER_THEME)
{
    AppendColumn("");
    FitColumn();
    Bind(wxEVT_LIST_ITEM_SELECTED, &CVirtualList::OnSelected, this);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &CVirtualList::OnDeselected, this);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &CVirtualList::OnActivated, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        // Skip lets the list's own size handling see the event as well.
        e.Skip();
        FitColumn();
    });
}

void CVirtualList::SetLines(std::vector<wxString> lines)
{
    // Comes before the swap: the control remembers selected row numbers, which would otherwise
    // mark unrelated new lines.
    DeselectAll();
    m_lines = std::move(lines);
    m_longest = 0;
    for (const wxString& s : m_lines)
        m_longest = std::max(m_longest, s.length());
    SetItemCount(long(m_lines.size()));
    FitColumn();
    Refresh();
}

void CVirtualList::Append(const wxArrayString& lines)
{
    // Works on a copy and goes through SetLines, which drops the selection. The selected rows are
    // noted first and selected again after; their numbers still fit because lines are added only
    // at the end.
    std::vector<wxString> all = m_lines;
    all.insert(all.end(), lines.begin(), lines.end());
    wxArrayInt keep;
    GetSelections(keep);
    SetLines(std::move(all));
    m_quiet = true;
    for (int row : keep)
        SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_quiet = false;
}

void CVirtualList::Clear()
{
    SetLines({});
}

void CVirtualList::SetString(unsigned n, const wxString& s)
{
    if (n >= m_lines.size())
        return;
    m_lines[n] = s;
    // m_longest grows here but does not shrink when the longest line gets shorter; SetLines counts
    // it afresh.
    if (s.length() > m_longest) {
        m_longest = s.length();
        FitColumn();
    }
    RefreshItem(long(n));
}

void CVirtualList::FitColumn()
{
    // As wide as the view, or as the longest line when that is wider (the list then scrolls
    // sideways). The width of a line of that many average characters stands for the longest:
    // measuring thousands of lines is the cost this list avoids.
    if (GetColumnCount() == 0)
        return;
    int width = GetClientSize().x;
    // With 100 characters of average width 7 the column needs 700 pixels plus the margin of 16
    // DIPs.
    if (m_longest > 0)
        width = std::max(width, GetCharWidth() * int(m_longest) + FromDIP(16));
    if (GetColumnWidth(0) != width)
        SetColumnWidth(0, width);
}

void CVirtualList::SetSelection(int n)
{
    // DeselectAll puts back the value it found, so m_quiet stays true through the SetItemState
    // below.
    m_quiet = true;
    // As a list box: the multiple kind adds the row to those selected; wxNOT_FOUND clears.
    if (HasFlag(wxLC_SINGLE_SEL) || n == wxNOT_FOUND)
        DeselectAll();
    if (n >= 0 && n < int(m_lines.size())) {
        SetItemState(n, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        EnsureVisible(n);
    }
    m_quiet = false;
}

int CVirtualList::GetSelection() const
{
    const long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row >= 0 ? int(row) : wxNOT_FOUND;
}

bool CVirtualList::IsSelected(int n) const
{
    return n >= 0 && n < int(m_lines.size()) && GetItemState(n, wxLIST_STATE_SELECTED) != 0;
}

void CVirtualList::DeselectAll()
{
    const bool quiet = m_quiet;
    m_quiet = true;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
    m_quiet = quiet;
}

int CVirtualList::GetSelections(wxArrayInt& rows) const
{
    rows.clear();
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(int(row));
    return int(rows.size());
}

wxString CVirtualList::OnGetItemText(long item, long) const
{
    // SetLines swaps the lines before it sets the new count, so the control could still ask for a
    // row past the end; it gets an empty text.
    return item >= 0 && item < long(m_lines.size()) ? m_lines[size_t(item)] : wxString();
}

void CVirtualList::SendListBoxEvent(long row, bool selected)
{
    wxCommandEvent ev(wxEVT_LISTBOX, GetId());
    ev.SetEventObject(this);
    ev.SetInt(int(row));
    if (row >= 0 && row < long(m_lines.size()))
        ev.SetString(m_lines[size_t(row)]);
    ev.SetExtraLong(selected ? 1 : 0);
    ProcessWindowEvent(ev);
}

void CVirtualList::OnSelected(wxListEvent& e)
{
    if (m_quiet)
        return;
    SendListBoxEvent(e.GetIndex(), true);
}

void CVirtualList::OnDeselected(wxListEvent& e)
{
    // In the single kind a row is deselected only by selecting another, which says so itself.
    if (m_quiet || HasFlag(wxLC_SINGLE_SEL))
        return;
    SendListBoxEvent(e.GetIndex(), false);
}

void CVirtualList::OnActivated(wxListEvent& e)
{
    wxCommandEvent ev(wxEVT_LISTBOX_DCLICK, GetId());
    ev.SetEventObject(this);
    ev.SetInt(int(e.GetIndex()));
    ProcessWindowEvent(ev);
}

} // namespace plat
