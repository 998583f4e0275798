#pragma once
// The picker behind a choice among thousands of items: a search field over a virtual list. Each
// word typed narrows the list to the lines holding it (any case, any order); Enter, a double click
// or OK takes the selected line, Cancel or Escape takes nothing.
#include <wx/dialog.h>
#include <wx/string.h>

#include <vector>

class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

namespace plat {

// The indices of lines that hold every word of query (case-insensitive); all lines for an empty
// query. lowered holds each line already lower-cased.
std::vector<int> MatchingLines(const std::vector<wxString>& lowered, const wxString& query);

class CSearchPickDlg : public wxDialog {
public:
    // current: the line selected when the picker opens (-1: none); query: what the search field
    // starts with (a key typed on the closed field).
    CSearchPickDlg(wxWindow* parent, const wxString& title, const std::vector<wxString>& lines, int current,
                   const wxString& query = wxString());

    void SetQuery(const wxString& query); // as if typed into the search field
    wxString Query() const;
    int VisibleCount() const { return int(m_shown.size()); }
    int VisibleLine(int row) const { return m_shown[size_t(row)]; }
    void SelectRow(int row); // -1: none
    int SelectedRow() const;
    // The line of the selected row (an index into lines), or -1 when no row is selected.
    int Chosen() const;

private:
    class CList;
    void Refilter(int keepLine);
    void OnSearchKey(wxKeyEvent& e);
    void OnActivated(wxListEvent& e);
    void Accept();

    const std::vector<wxString>& m_lines;
    std::vector<wxString> m_lowered;
    std::vector<int> m_shown;
    wxTextCtrl* m_search = nullptr;
    CList* m_list = nullptr;
};

} // namespace plat
