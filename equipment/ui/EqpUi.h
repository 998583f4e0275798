#pragma once
// Pieces the equipment dialogs share: combo boxes as the data model's combo lists, the 4 x 4
// block of statistics with their header pictures, and the icon preview box.
#include "app/ui/CResEx.h"
#include "data/ComboList.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <wx/panel.h>

#include <array>
#include <functional>

class wxChoice;
class wxSizer;
class wxWindow;

// A wxChoice filled by the data model's combo fillers.
class ChoiceList final : public IComboList {
public:
    explicit ChoiceList(wxChoice* choice) : m_choice(choice) {}
    void ResetContent() override;
    void AddString(const CString& line) override;

private:
    wxChoice* m_choice;
};

// Header picture ids of the sixteen statistics, in the boxes' order.
extern const int kEqpStatHeaderIds[16];
// The built-in header bitmaps of the sixteen statistics, in the same order.
extern const int kEqpStatHeaderBitmaps[16];

// The sixteen statistics in four rows of four: header picture, label and a value box (a
// read-only text, or an edit when edits is set) with the ids of kEqpStatIds.
class CEqpStatBlock {
public:
    wxSizer* Build(wxWindow* parent, bool edits);
    // With the option "CustomRes" the headers show the interface pictures "eq_COST".."eq_RDM".
    void LoadHeaders(wxWindow* parent);
    // The interface pictures of the e-file folder where they exist, else the built-in ones.
    void LoadPictures(wxWindow* parent);
    void Show(wxWindow* parent, const int values[16]);
    void Clear(wxWindow* parent);
    // The label before a value box ("Mov" is a link in some dialogs).
    wxWindow* Label(int index) const { return m_labels[static_cast<size_t>(index)]; }

private:
    std::array<CResEx, 16> m_headers;
    std::array<wxWindow*, 16> m_labels = {};
};

// The 104 x 64 icon preview box (the hidden frame of the dialogs' templates); paint draws it.
class CEqpIconBox : public wxPanel {
public:
    CEqpIconBox(wxWindow* parent, int id);
    // What to draw: an icon name with a country's flag from a flag set, or the empty box.
    void SetIcon(const CString& name, int country, int flagSet);
    void SetEmpty();

    CString m_name;
    int m_country = 0;
    int m_flagSet = 0;
    bool m_empty = true;

private:
    void OnPaint(wxPaintEvent&);
};

// Sets the text of a child control found by id (static, edit or check box label).
void SetCtrlText(wxWindow* parent, int id, const CString& text);
// Opens the movement-cost dialog of a method when a label is clicked.
void BindClick(wxWindow* label, std::function<void()> action);
