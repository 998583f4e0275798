#pragma once
// A report list whose cells are edited in place: a click on a cell of an editable column opens
// a borderless editor over exactly that cell, an edit box (CEditItem) or a drop-down list
// (CComboItem). Enter, Tab or leaving the editor stores the text in the cell, Esc keeps the
// cell as it was. The Delete key removes the selected row without asking.
#include "app/ui/CListCtrlEx.h"

#include <vector>
#include <wx/combobox.h>
#include <wx/textctrl.h>

class CListCtrlEx2;

// Editor kinds of a column.
enum : int { kEditBox = 0, kEditDropDown = 1, kEditNone = -1 };

class CEditItem : public wxTextCtrl {
public:
    enum : int { IDC_EDIT_ITEM = 4660 };
    CEditItem(CListCtrlEx2* list, int row, int col, const CString& text, const wxRect& cell, int format);
    // Ends the edit: the list stores the text unless cancelled; the editor then goes.
    void Finish(bool cancelled);
    int m_row, m_col;
    CString m_initial;
    int m_cancelled = 0;

private:
    void OnKey(wxKeyEvent& e);
    void OnText(wxCommandEvent& e);
    CListCtrlEx2* m_list;
    bool m_done = false;
};

class CComboItem : public wxComboBox {
public:
    enum : int { IDC_COMBO_ITEM = 4661 };
    CComboItem(CListCtrlEx2* list, int row, int col, const std::vector<CString>& choices, const CString& text,
               const wxRect& cell);
    void Finish(bool cancelled);
    int m_row, m_col;
    std::vector<CString> m_choices;
    int m_cancelled = 0;

private:
    void OnKey(wxKeyEvent& e);
    CListCtrlEx2* m_list;
    bool m_done = false;
};

class CListCtrlEx2 : public CListCtrlEx {
public:
    CListCtrlEx2(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL);

    // A width of 0 or less fits the heading; editKind kEditBox, kEditDropDown, anything else
    // not editable.
    void InsertEditColumn(int col, const char* heading, int width, int editKind, int format = LVCFMT_LEFT);
    // The choices every drop-down column offers.
    void SetChoices(std::vector<CString> choices) { m_choices = std::move(choices); }

    // Opens the edit box or the drop-down list on a cell; nullptr when the row is not there.
    CEditItem* EditSubItem(int row, int col);
    CComboItem* ComboSubItem(int row, int col);
    // A click at pt (the list's client coordinates): the editor of the clicked cell's column.
    void OnClickAt(const wxPoint& pt);
    // The row and column under pt; false below the rows or beside the columns.
    bool CellAt(const wxPoint& pt, int& row, int& col) const;
    // An editor ended: the cell gets the text unless there is none (cancelled).
    void EndEdit(int row, int col, const CString* text);
    // The editor open now, if any.
    wxWindow* ActiveEditor() const { return m_editor; }

private:
    bool PlaceEditor(int row, int col, wxRect& cell);
    void OnItemAreaDown(wxMouseEvent& e);
    void OnKeyDown(wxListEvent& e);

    std::vector<int> m_kinds;
    std::vector<CString> m_choices;
    wxWindow* m_itemArea = nullptr;
    wxWindow* m_editor = nullptr;
    friend class CEditItem;
    friend class CComboItem;
};
