/*
 * Edits list cells in place by laying a child control over the clicked cell. A click in the item
 * area is queued, turned into a row and column by CellAt, and the column's entry in m_kinds picks
 * the control. PlaceEditor first ends an editor still open, so at most one is recorded in
 * m_editor. The control hands its text back through EndEdit from its Finish, which runs once,
 * clears m_editor and queues the control's own destruction.
 */
#include "CListCtrlEx2.h"

#include "platform/ui/WxText.h"

#include <wx/app.h>

namespace {
// Only the low two bits carry the alignment, so higher format flags do not disturb the choice; 0
// and 3 both end as left.
long EditAlign(int format)
{
    switch (format & 3) {
    case LVCFMT_RIGHT: return wxTE_RIGHT;
    case LVCFMT_CENTER: return wxTE_CENTER;
    default: return wxTE_LEFT;
    }
}
} // namespace

CEditItem::CEditItem(CListCtrlEx2* list, int row, int col, const CString& text, const wxRect& cell,
                     int format)
    : wxTextCtrl(list, IDC_EDIT_ITEM, plat::ToWx(text), cell.GetPosition(), cell.GetSize(),
                 wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB | wxBORDER_SIMPLE | EditAlign(format)),
      m_row(row), m_col(col), m_initial(text), m_list(list)
{
    SetFont(list->GetFont());
    Bind(wxEVT_KEY_DOWN, &CEditItem::OnKey, this);
    // Esc and Enter end the cell edit, before the dialog around the list sees them as its
    // Cancel and default button.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        const int k = e.GetKeyCode();
        if (k == WXK_ESCAPE || k == WXK_RETURN || k == WXK_NUMPAD_ENTER)
            OnKey(e);
        else
            e.Skip();
    });
    Bind(wxEVT_TEXT, &CEditItem::OnText, this);
    // Losing the focus stores the text. Hiding the box in Finish can raise this event again, and
    // m_done stops the second pass.
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        Finish(false);
    });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        e.Skip();
        // Selecting at once would be undone by the click's own handling, which places the caret
        // after this handler returns.
        CallAfter([this] { SelectAll(); });
    });
    SetFocus();
    SetInsertionPoint(0);
}

void CEditItem::OnKey(wxKeyEvent& e)
{
    switch (e.GetKeyCode()) {
    case WXK_ESCAPE:
        m_cancelled = 1;
        Finish(true);
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_TAB: Finish(false); break;
    default: e.Skip(); break;
    }
}

void CEditItem::OnText(wxCommandEvent& e)
{
    e.Skip();
    // The box widens to its text, never past the list's right edge.
    const int need = GetTextExtent(GetValue()).x + 5;
    const wxRect r = GetRect();
    if (need > r.width) {
        // A box at x 200, 80 wide, with 145 pixels of text needs 150; in a list 320 wide, right is
        // min(350, 320) = 320 and the new width max(80, 120) = 120. The box never shrinks when
        // text is removed.
        const int right = std::min(r.x + need, m_list->GetClientSize().x);
        SetSize(r.x, r.y, std::max(r.width, right - r.x), r.height);
    }
}

void CEditItem::Finish(bool cancelled)
{
    if (m_done)
        return;
    m_done = true;
    if (cancelled)
        m_cancelled = 1;
    const CString text = plat::FromWx(GetValue());
    m_list->EndEdit(m_row, m_col, m_cancelled ? nullptr : &text);
    if (m_list->m_editor == this)
        m_list->m_editor = nullptr;
    Hide();
    // Finish runs inside the box's own event handlers, so the object must outlive the call;
    // deleting it here would return into freed memory.
    wxTheApp->ScheduleForDestruction(this);
}

CComboItem::CComboItem(CListCtrlEx2* list, int row, int col, const std::vector<CString>& choices,
                       const CString& text, const wxRect& cell)
    : wxComboBox(list, IDC_COMBO_ITEM, wxString(), cell.GetPosition(), wxSize(cell.width, -1), 0, nullptr,
                 wxCB_READONLY | wxCB_DROPDOWN),
      m_row(row), m_col(col), m_choices(choices), m_list(list)
{
    SetFont(list->GetFont());
    for (const CString& c : m_choices)
        Append(plat::ToWx(c));
    const int at = FindString(plat::ToWx(text), true);
    // Text that is not among the choices leaves nothing selected, and Finish then leaves the cell
    // untouched unless the user picks something.
    if (at != wxNOT_FOUND)
        SetSelection(at);
    Bind(wxEVT_KEY_DOWN, &CComboItem::OnKey, this);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        const int k = e.GetKeyCode();
        if (k == WXK_ESCAPE || k == WXK_RETURN || k == WXK_NUMPAD_ENTER)
            OnKey(e);
        else
            e.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        Finish(false);
    });
    Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent& e) {
        e.Skip();
        // Queued, so that the combo box completes its own closing before the selection is read and
        // the control hidden.
        CallAfter([this] { Finish(false); });
    });
    SetFocus();
    if (IsShownOnScreen())
        Popup();
}

void CComboItem::OnKey(wxKeyEvent& e)
{
    if (e.GetKeyCode() == WXK_ESCAPE)
        Finish(true);
    else if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER)
        Finish(false);
    else
        e.Skip();
}

void CComboItem::Finish(bool cancelled)
{
    if (m_done)
        return;
    m_done = true;
    if (cancelled)
        m_cancelled = 1;
    const int at = GetSelection();
    if (at != wxNOT_FOUND) {
        const CString text = plat::FromWx(GetString(at));
        m_list->EndEdit(m_row, m_col, m_cancelled ? nullptr : &text);
    }
    if (m_list->m_editor == this)
        m_list->m_editor = nullptr;
    Hide();
    wxTheApp->ScheduleForDestruction(this);
}

CListCtrlEx2::CListCtrlEx2(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : CListCtrlEx(parent, id, pos, size, style)
{
    m_itemArea = ItemArea();
    // The rows may lie in a child window of the list, and mouse events do not travel up to a
    // parent, so the handler goes on the item area itself.
    m_itemArea->Bind(wxEVT_LEFT_DOWN, &CListCtrlEx2::OnItemAreaDown, this);
    Bind(wxEVT_LIST_KEY_DOWN, &CListCtrlEx2::OnKeyDown, this);
}

void CListCtrlEx2::InsertEditColumn(int col, const char* heading, int width, int editKind, int format)
{
    if (width <= 0)
        width = HeadingWidth(heading) + 15;
    if (col >= 0) {
        // Columns skipped over are filled as not editable: column 3 into an empty m_kinds makes
        // four entries, 0 to 2 holding kEditNone.
        if (static_cast<size_t>(col) >= m_kinds.size())
            m_kinds.resize(static_cast<size_t>(col) + 1, kEditNone);
        m_kinds[static_cast<size_t>(col)] = editKind;
    }
    InsertColumn(col, plat::ToWx(heading ? heading : ""),
                 format == LVCFMT_RIGHT    ? wxLIST_FORMAT_RIGHT
                 : format == LVCFMT_CENTER ? wxLIST_FORMAT_CENTRE
                                           : wxLIST_FORMAT_LEFT,
                 width);
}

bool CListCtrlEx2::CellAt(const wxPoint& pt, int& row, int& col) const
{
    row = col = -1;
    const int count = GetItemCount();
    const long top = std::max(0L, GetTopItem());
    // Two rows past a full page cover a partly shown last row: with top 10, 20 rows a page and 100
    // items, rows 10 to 31 are tried.
    const long last = std::min<long>(count, top + GetCountPerPage() + 2);
    for (long r = top; r < last; ++r) {
        wxRect rect;
        if (!GetItemRect(r, rect) || pt.y < rect.y || pt.y >= rect.y + rect.height)
            continue;
        for (int c = 0; c < GetColumnCount(); ++c) {
            wxRect cell;
            if (GetSubItemRect(r, c, cell) && pt.x >= cell.x && pt.x < cell.x + cell.width) {
                row = static_cast<int>(r);
                col = c;
                return true;
            }
        }
        return false;
    }
    return false;
}

void CListCtrlEx2::OnItemAreaDown(wxMouseEvent& e)
{
    e.Skip();
    // Rows' window coordinates to the list's, handled once the click has selected its row.
    const wxPoint pt = e.GetPosition() + (m_itemArea != this ? m_itemArea->GetPosition() : wxPoint());
    CallAfter([this, pt] { OnClickAt(pt); });
}

void CListCtrlEx2::OnClickAt(const wxPoint& pt)
{
    if (!HasFocus())
        SetFocus();
    int row = -1, col = -1;
    if (!CellAt(pt, row, col))
        return;
    if (col < 0 || static_cast<size_t>(col) >= m_kinds.size())
        return;
    switch (m_kinds[static_cast<size_t>(col)]) {
    case kEditBox: EditSubItem(row, col); break;
    case kEditDropDown: ComboSubItem(row, col); break;
    default: break;
    }
}

bool CListCtrlEx2::PlaceEditor(int row, int col, wxRect& cell)
{
    if (row < 0 || row >= GetItemCount() || col < 0 || col >= GetColumnCount())
        return false;
    // Scrolling comes first, since it moves the row and the rectangle is measured after it.
    EnsureVisible(row);
    if (!GetSubItemRect(row, col, cell))
        return false;
    cell.width = GetColumnWidth(col);
    const int clientRight = GetClientSize().x;
    // A cell at x 250, 100 wide, in a client area of 300 is cut to 50; one starting at 295 still
    // gets 10 pixels.
    if (cell.x + cell.width > clientRight)
        cell.width = std::max(10, clientRight - cell.x);
    if (m_editor) {
        wxWindow* old = m_editor;
        if (auto* ed = dynamic_cast<CEditItem*>(old))
            ed->Finish(false);
        else if (auto* cb = dynamic_cast<CComboItem*>(old))
            cb->Finish(false);
    }
    return true;
}

CEditItem* CListCtrlEx2::EditSubItem(int row, int col)
{
    wxRect cell;
    if (!PlaceEditor(row, col, cell))
        return nullptr;
    wxListItem info;
    info.SetColumn(col);
    info.SetMask(wxLIST_MASK_FORMAT);
    GetColumn(col, info);
    const int format = info.GetAlign() == wxLIST_FORMAT_RIGHT    ? LVCFMT_RIGHT
                       : info.GetAlign() == wxLIST_FORMAT_CENTRE ? LVCFMT_CENTER
                                                                 : LVCFMT_LEFT;
    // The cell is read after PlaceEditor, so reopening the same cell starts from the text its
    // previous editor has just stored.
    auto* edit = new CEditItem(this, row, col, plat::FromWx(GetItemText(row, col)), cell, format);
    m_editor = edit;
    return edit;
}

CComboItem* CListCtrlEx2::ComboSubItem(int row, int col)
{
    wxRect cell;
    if (!PlaceEditor(row, col, cell))
        return nullptr;
    auto* combo = new CComboItem(this, row, col, m_choices, plat::FromWx(GetItemText(row, col)), cell);
    m_editor = combo;
    return combo;
}

void CListCtrlEx2::EndEdit(int row, int col, const CString* text)
{
    // Rows may have gone while the editor was open, so the row is checked again against the
    // present count.
    if (row < 0 || !text || row >= GetItemCount())
        return;
    SetItem(row, col, plat::ToWx(*text));
    if (col != 0)
        RefreshItem(row);
}

void CListCtrlEx2::OnKeyDown(wxListEvent& e)
{
    // The key is consumed only when a row was deleted; with nothing selected it goes on to other
    // handlers.
    if (e.GetKeyCode() == WXK_DELETE) {
        long at = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (at >= 0) {
            DeleteItem(at);
            return;
        }
    }
    e.Skip();
}
