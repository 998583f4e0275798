/*
 * Keeps item texts and client data in two parallel vectors and shows just the selected text in a
 * read-only field. The button, a double click and the keys all lead to Pick, which runs the modal
 * search dialog over the same texts and turns its answer into a selection. Inserting, deleting and
 * clearing keep both vectors the same length and keep m_sel on its item. SetSelection sends no
 * event; Pick does.
 */
#include "platform/ui/CPickChoice.h"

#include "platform/ui/CSearchPickDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

namespace plat {

CPickChoice::CPickChoice(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxTAB_TRAVERSAL);
    m_text = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_button = new wxButton(this, wxID_ANY, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_button->SetToolTip("Search and pick");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_text, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(m_button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    SetSizer(row);
    m_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Pick(); });
    m_text->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { Pick(); });
    m_text->Bind(wxEVT_CHAR, [this](wxKeyEvent& e) {
        const int key = e.GetUnicodeKey();
        // HasModifiers ignores Shift, so a capital letter still starts a search. Keys that are
        // neither printable nor openers are skipped, which leaves Tab and the Ctrl shortcuts to
        // their normal handling.
        if (key == WXK_NONE || key < ' ' || e.HasModifiers()) {
            if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_DOWN || e.GetKeyCode() == WXK_F4)
                Pick();
            else
                e.Skip();
            return;
        }
        // A space would add no word to the search, so it opens the picker with an empty one.
        Pick(key == ' ' ? wxString() : wxString(wxUniChar(key)));
    });
    SetInitialSize(size);
}

CPickChoice::~CPickChoice()
{
    // The client data objects are ours to delete while the items are still there.
    Clear();
}

wxWindowList CPickChoice::GetCompositeWindowParts() const
{
    wxWindowList parts;
    parts.push_back(m_text);
    parts.push_back(m_button);
    return parts;
}

wxSize CPickChoice::DoGetBestSize() const
{
    // The field is as wide as it was made (or a default), never as its longest line.
    const wxSize text = m_text->GetBestSize();
    const wxSize button = m_button->GetBestSize();
    // The 2 is the gap the sizer puts between the field and the button.
    return wxSize(FromDIP(160) + button.x + 2, std::max(text.y, button.y));
}

bool CPickChoice::Pick(const wxString& query)
{
    if (!IsEnabled() || m_items.empty())
        return false;
    wxString title = m_title;
    if (title.empty() && GetToolTip())
        title = GetToolTip()->GetTip().BeforeFirst('\n');
    if (title.empty())
        title = "Choose";
    // The dialog refers to m_items without copying it, so the items must not change while it is
    // open.
    CSearchPickDlg dlg(this, title, m_items, m_sel, query);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    const int n = dlg.Chosen();
    if (n < 0)
        return false;
    // Taking the line that is already selected returns true but sends no event.
    if (n != m_sel) {
        SetSelection(n);
        SendSelectionChangedEvent(wxEVT_CHOICE);
    }
    return true;
}

wxString CPickChoice::GetString(unsigned int n) const
{
    return n < m_items.size() ? m_items[n] : wxString();
}

void CPickChoice::SetString(unsigned int n, const wxString& s)
{
    if (n >= m_items.size())
        return;
    m_items[n] = s;
    if (int(n) == m_sel)
        ShowSelection();
}

void CPickChoice::SetSelection(int n)
{
    // An index out of range, wxNOT_FOUND included, clears the selection.
    m_sel = n >= 0 && n < int(m_items.size()) ? n : wxNOT_FOUND;
    ShowSelection();
}

void CPickChoice::ShowSelection()
{
    const wxString s = m_sel >= 0 ? m_items[size_t(m_sel)] : wxString();
    if (m_text->GetValue() != s)
        m_text->ChangeValue(s);
}

int CPickChoice::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                               wxClientDataType type)
{
    const unsigned count = unsigned(items.GetCount());
    // Both vectors grow before client data is assigned, because DoSetItemClientData ignores an
    // index past the end of m_data.
    m_items.insert(m_items.begin() + pos, count, wxString());
    m_data.insert(m_data.begin() + pos, count, nullptr);
    for (unsigned i = 0; i < count; ++i) {
        m_items[pos + i] = items[i];
        AssignNewItemClientData(pos + i, clientData, i, type);
    }
    // The selection follows its item: with item 4 selected, inserting 3 items at 2 makes it 7.
    // With no selection, m_sel is -1 and stays so.
    if (m_sel >= int(pos))
        m_sel += int(count);
    return int(pos + count - 1);
}

void CPickChoice::DoSetItemClientData(unsigned int n, void* clientData)
{
    if (n < m_data.size())
        m_data[n] = clientData;
}

void* CPickChoice::DoGetItemClientData(unsigned int n) const
{
    return n < m_data.size() ? m_data[n] : nullptr;
}

void CPickChoice::DoClear()
{
    m_items.clear();
    m_data.clear();
    m_sel = wxNOT_FOUND;
    ShowSelection();
}

void CPickChoice::DoDeleteOneItem(unsigned int pos)
{
    if (pos >= m_items.size())
        return;
    m_items.erase(m_items.begin() + pos);
    m_data.erase(m_data.begin() + pos);
    // With item 5 selected, deleting item 2 moves the selection to 4, while deleting item 5 itself
    // leaves none.
    if (m_sel == int(pos))
        m_sel = wxNOT_FOUND;
    else if (m_sel > int(pos))
        --m_sel;
    ShowSelection();
}

} // namespace plat
