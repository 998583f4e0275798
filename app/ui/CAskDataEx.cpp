/*
 * Asks for up to six labelled values in one dialog. BuildControls lays out all six rows, and
 * DoDataExchange moves their values and checks to and from m_rows. OnInitDialog then hides the
 * rows not in use and pulls the buttons and the bottom edge up, so the rows must be added before
 * the dialog opens.
 */
#include "CAskDataEx.h"

#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
constexpr int kTop = 16;
constexpr int kButtonsGap = 12;
} // namespace

CAskDataEx::CAskDataEx(wxWindow* parent) : plat::CDialog(462, parent, "Enter data")
{
}

void CAskDataEx::BuildControls()
{
    // 324 x 168 dialog units; six rows 17 units apart, the buttons under them.
    for (int row = 0; row < CAskDataRows::kMaxRows; ++row) {
        // The ids run along with the row: row 2 has label 1397, edit 2103 and check 2097, at y =
        // 16 + 2 * 34 = 84.
        int y = kTop + row * kRowPitch;
        new wxStaticText(this, 1395 + row, "", wxPoint(10, y), wxSize(220, 30), wxALIGN_CENTRE_HORIZONTAL);
        new wxTextCtrl(this, 2101 + row, "", wxPoint(240, y), wxSize(280, 26));
        auto* check = new wxCheckBox(this, 2095 + row, "Apply to all selected items", wxPoint(530, y));
        // Kept hidden and disabled, as in the template.
        check->Hide();
        check->Disable();
    }
    int buttonsY = kTop + CAskDataRows::kMaxRows * kRowPitch + kButtonsGap;
    auto* ok = new wxButton(this, IDOK, "OK", wxPoint(330, buttonsY), wxSize(90, 28));
    new wxButton(this, IDCANCEL, "Cancel", wxPoint(430, buttonsY), wxSize(90, 28));
    ok->SetDefault();
    SetClientSize(648, buttonsY + 28 + kButtonsGap);
}

void CAskDataEx::DoDataExchange(plat::CDataExchange* pDX)
{
    // Unused rows take part too; their controls are only hidden, so they are still found by id.
    for (int row = 0; row < CAskDataRows::kMaxRows; ++row) {
        plat::DDX_Text(pDX, 2101 + row, m_rows.m_values[row]);
        plat::DDX_Check(pDX, 2095 + row, m_rows.m_checks[row]);
    }
}

BOOL CAskDataEx::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    const int rows = m_rows.GetRowCount();
    if (rows < 1)
        return TRUE; // no rows: the whole template, six empty rows
    for (int row = 0; row < rows; ++row)
        if (auto* label = dynamic_cast<wxStaticText*>(FindWindow(1395 + row)))
            label->SetLabel(plat::ToWx(m_rows.m_labels[row]));
    for (int row = rows; row < CAskDataRows::kMaxRows; ++row)
        for (int id : {1395 + row, 2101 + row, 2095 + row})
            if (wxWindow* w = FindWindow(id))
                w->Hide();
    // The buttons move up with the dialog's bottom edge.
    const int lift = kRowPitch * (CAskDataRows::kMaxRows - rows);
    // With two rows, lift is 34 * 4 = 136: the buttons go from y 232 to 96 and the client height
    // from 272 to 136.
    for (int id : {IDOK, IDCANCEL})
        if (wxWindow* w = FindWindow(id))
            w->Move(w->GetPosition().x, w->GetPosition().y - lift);
    wxSize size = GetClientSize();
    SetClientSize(size.x, size.y - lift);
    return TRUE;
}
