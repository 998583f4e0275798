#pragma once
// A list of one text column that draws only the rows in sight, for lists that can hold thousands
// of lines (a list box measures and lays out every line it holds). It keeps the part of the list
// box's interface the views use (Append, Clear, GetCount, GetString, SetString, SetSelection,
// GetSelection, IsSelected, DeselectAll, GetSelections) and sends the list box's events: a row
// the user selects sends wxEVT_LISTBOX with its index (IsSelection() true), a double click or
// Enter wxEVT_LISTBOX_DCLICK. In the multiple kind a row the user deselects (a control click on
// a selected row) sends wxEVT_LISTBOX with its index and IsSelection() false, as a list box of
// several rows does. Selections made from code send nothing, as with a list box.
#include <wx/listctrl.h>

#include <functional>
#include <vector>

namespace plat {

class CVirtualList : public wxListCtrl {
public:
    // multiple: several rows can be selected (shift and control clicks).
    CVirtualList(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, bool multiple = false);

    // The lines all at once: the old selection goes.
    void SetLines(std::vector<wxString> lines);
    void Append(const wxArrayString& lines);
    void Clear();
    unsigned GetCount() const { return unsigned(m_lines.size()); }
    wxString GetString(unsigned n) const { return n < m_lines.size() ? m_lines[n] : wxString(); }
    void SetString(unsigned n, const wxString& s);

    // Selects row n and makes it the focused row; the single kind drops the old selection, the
    // multiple kind adds to it, as a list box does. wxNOT_FOUND: no row selected.
    void SetSelection(int n);
    // The first selected row, or wxNOT_FOUND.
    int GetSelection() const;
    bool IsSelected(int n) const;
    void DeselectAll();
    int GetSelections(wxArrayInt& rows) const;

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    void FitColumn();
    void OnSelected(wxListEvent& e);
    void OnDeselected(wxListEvent& e);
    void SendListBoxEvent(long row, bool selected);
    void OnActivated(wxListEvent& e);

    std::vector<wxString> m_lines;
    bool m_quiet = false; // selection changes made from code
    size_t m_longest = 0; // characters of the longest line
};

} // namespace plat
