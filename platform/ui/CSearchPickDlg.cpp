/*
 * Narrows a set of lines by the words typed and shows the matches in a virtual list. Refilter does
 * the central work: it rebuilds m_shown, which maps each visible row to an index in m_lines, then
 * updates the list's row count and selection. Chosen maps the selected row back, so callers get an
 * index into their own lines whatever the filter is. Lower-cased copies are made once in the
 * constructor, so each keystroke costs just the substring searches.
 */
#include "platform/ui/CSearchPickDlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

namespace plat {

// Words match as substrings: "ab x" keeps the lowered line "x-cab". Runs of blanks yield no empty
// words, and a query without words lets each line through. The result is in ascending order.
std::vector<int> MatchingLines(const std::vector<wxString>& lowered, const wxString& query)
{
    std::vector<wxString> words;
    wxStringTokenizer tok(query.Lower(), " \t", wxTOKEN_STRTOK);
    while (tok.HasMoreTokens())
        words.push_back(tok.GetNextToken());
    std::vector<int> out;
    out.reserve(lowered.size());
    for (size_t i = 0; i < lowered.size(); ++i) {
        bool all = true;
        for (const wxString& w : words)
            if (lowered[i].find(w) == wxString::npos) {
                all = false;
                break;
            }
        if (all)
            out.push_back(int(i));
    }
    return out;
}

// Draws only the rows in sight: the text of each comes from the owner's line on demand.
class CSearchPickDlg::CList : public wxListCtrl {
public:
    CList(CSearchPickDlg* owner)
        : wxListCtrl(owner, wxID_ANY, wxDefaultPosition, owner->FromDIP(wxSize(420, 320)),
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_NO_HEADER),
          m_owner(owner)
    {
        AppendColumn("", wxLIST_FORMAT_LEFT, owner->FromDIP(400));
    }

protected:
    wxString OnGetItemText(long item, long) const override
    {
        // While Refilter runs, m_shown can already be shorter than the count the list knows, so a
        // row past its end gets an empty text.
        if (item < 0 || item >= long(m_owner->m_shown.size()))
            return wxString();
        return m_owner->m_lines[size_t(m_owner->m_shown[size_t(item)])];
    }

private:
    CSearchPickDlg* m_owner;
};

// m_lines is a reference to the caller's vector, which must outlive the dialog and stay unchanged,
// since m_lowered and m_shown go by its indices.
CSearchPickDlg::CSearchPickDlg(wxWindow* parent, const wxString& title, const std::vector<wxString>& lines,
                               int current, const wxString& query)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_lines(lines)
{
    m_lowered.reserve(lines.size());
    for (const wxString& s : lines)
        m_lowered.push_back(s.Lower());
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_search = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    m_search->SetHint("Search");
    top->Add(m_search, 0, wxEXPAND | wxALL, 6);
    m_list = new CList(this);
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    auto* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    // ChangeValue sends no wxEVT_TEXT, so the first filtering is called directly, with the
    // caller's current line as the one to keep.
    m_search->ChangeValue(query);
    Refilter(current);
    // Chosen is evaluated before Refilter replaces m_shown, so the selected row is still read
    // against the old rows.
    m_search->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Refilter(Chosen()); });
    m_search->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Accept(); });
    m_search->Bind(wxEVT_KEY_DOWN, &CSearchPickDlg::OnSearchKey, this);
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CSearchPickDlg::OnActivated, this);
    // The event is not skipped, so the dialog's own OK handling does not run and Accept alone
    // decides the result.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
    m_search->SetFocus();
    // With the caret at the end, further typing continues after the key that opened the picker.
    m_search->SetInsertionPointEnd();
}

void CSearchPickDlg::SetQuery(const wxString& query)
{
    m_search->ChangeValue(query);
    Refilter(Chosen());
}

wxString CSearchPickDlg::Query() const
{
    return m_search->GetValue();
}

void CSearchPickDlg::Refilter(int keepLine)
{
    m_shown = MatchingLines(m_lowered, m_search->GetValue());
    m_list->SetItemCount(long(m_shown.size()));
    int row = m_shown.empty() ? -1 : 0;
    for (size_t i = 0; i < m_shown.size(); ++i)
        if (m_shown[i] == keepLine) {
            row = int(i);
            break;
        }
    SelectRow(row);
    // The row count can stay the same while the rows stand for other lines, so the list is
    // repainted in any case.
    m_list->Refresh();
}

void CSearchPickDlg::SelectRow(int row)
{
    const long old = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (old >= 0 && old != row)
        m_list->SetItemState(old, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (row < 0 || row >= int(m_shown.size()))
        return;
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(row);
}

int CSearchPickDlg::SelectedRow() const
{
    return int(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

int CSearchPickDlg::Chosen() const
{
    const int row = SelectedRow();
    return row >= 0 && row < int(m_shown.size()) ? m_shown[size_t(row)] : -1;
}

void CSearchPickDlg::OnSearchKey(wxKeyEvent& e)
{
    // The arrows and page keys walk the list while the caret stays in the search field.
    const int rows = int(m_shown.size());
    if (rows == 0) {
        e.Skip();
        return;
    }
    // A page step is one less than the rows in sight, so one row stays as context: 10 visible rows
    // give a step of 9.
    const int page = std::max(1, m_list->GetCountPerPage() - 1);
    int row = SelectedRow();
    switch (e.GetKeyCode()) {
    // With no row selected, row is -1 and Down goes to row 0.
    case WXK_DOWN: row = std::min(rows - 1, row + 1); break;
    case WXK_UP: row = std::max(0, row - 1); break;
    case WXK_PAGEDOWN: row = std::min(rows - 1, row + page); break;
    case WXK_PAGEUP: row = std::max(0, row - page); break;
    default: e.Skip(); return;
    }
    SelectRow(row);
}

void CSearchPickDlg::OnActivated(wxListEvent&)
{
    Accept();
}

void CSearchPickDlg::Accept()
{
    // Nothing matched: OK is the same as Cancel.
    EndModal(Chosen() >= 0 ? wxID_OK : wxID_CANCEL);
}

} // namespace plat
