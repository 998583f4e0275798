#pragma once
// A choice among thousands of items that measures none of them: a read-only field showing the
// selected line and a button that opens a search picker (CSearchPickDlg). It keeps the item
// interface of a wxChoice (Append, Clear, GetCount, SetSelection, GetSelection, client data), sets
// its selection only from code or from the picker's OK, and sends wxEVT_CHOICE when the user picks
// a line other than the current one, as a drop-down does. A key typed on the field opens the picker
// with that key already in its search.
#include <wx/compositewin.h>
#include <wx/ctrlsub.h>

#include <vector>

class wxButton;
class wxTextCtrl;

namespace plat {

class CPickChoice : public wxCompositeWindow<wxControlWithItems> {
public:
    CPickChoice(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);
    ~CPickChoice() override;

    // The picker's title (the field's purpose); empty: the field's tool tip or "Choose".
    void SetPickTitle(const wxString& title) { m_title = title; }
    // Opens the picker (query: the search it starts with); returns whether a line was taken.
    bool Pick(const wxString& query = wxString());
    wxTextCtrl* Field() const { return m_text; }
    wxButton* PickButton() const { return m_button; }

    unsigned int GetCount() const override { return unsigned(m_items.size()); }
    wxString GetString(unsigned int n) const override;
    void SetString(unsigned int n, const wxString& s) override;
    void SetSelection(int n) override;
    int GetSelection() const override { return m_sel; }

protected:
    int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                      wxClientDataType type) override;
    void DoSetItemClientData(unsigned int n, void* clientData) override;
    void* DoGetItemClientData(unsigned int n) const override;
    void DoClear() override;
    void DoDeleteOneItem(unsigned int pos) override;
    wxSize DoGetBestSize() const override;

private:
    wxWindowList GetCompositeWindowParts() const override;
    void ShowSelection();

    std::vector<wxString> m_items;
    std::vector<void*> m_data;
    int m_sel = wxNOT_FOUND;
    wxString m_title;
    wxTextCtrl* m_text = nullptr;
    wxButton* m_button = nullptr;
};

} // namespace plat
