#pragma once
// The report list of most dialogs and views: a wx list control in report mode with columns
// sized to their headings, cells set by row and column, rows found by their label, the selected
// row, and one highlighted row (the current row) moved about without touching the selection.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <set>
#include <wx/listctrl.h>

// Column alignments as the callers give them.
enum : int { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };

class CListCtrlEx : public wxListCtrl {
public:
    CListCtrlEx(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL);

    // Column col with the heading, its width the heading's text width + 15 pixels. A column's
    // cells are addressed by its index (subItem -1 or equal to col). The new index, -1 on failure.
    int InsertColumnFit(const char* heading, int col, int subItem = -1, int format = LVCFMT_LEFT);
    // Sub-item 0 inserts a row at item (the new index); others set that cell of the row (1 on
    // success, 0 when there is no such cell). An image other than -1 becomes the row's image.
    int SetCell(int item, int subItem, const char* text, int image = -1);
    // No rows and no columns.
    void Reset();
    // The first selected row, remembered as the current row; -1 (current row kept) when none.
    int GetSelectedIndex();
    int GetCurSel() { return GetSelectedIndex(); }
    // That column's text of the first selected row; empty when none is selected.
    CString GetSelectedText(int column);
    // The row loses selection, focus and highlight.
    void ClearItemState(int item);
    // The current row loses its states; item becomes the current row, highlighted and focused,
    // and is scrolled into view.
    void HighlightItem(int item);
    // As HighlightItem, with the caller's own current row.
    void MoveHighlight(int* current, int item);
    // The first row whose label equals text exactly; -1 when none.
    int FindItemText(const CString& text) const;

    int GetCurrentRow() const { return m_current; }
    bool IsHighlighted(int item) const { return m_highlighted.count(item) != 0; }
    // The width the heading's text needs in the list's font.
    int HeadingWidth(const char* heading) const;

protected:
    // The child window that holds the rows (mouse events arrive there).
    wxWindow* ItemArea() const;

    int m_current = -1;

private:
    std::set<int> m_highlighted;
};
