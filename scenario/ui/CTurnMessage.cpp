/*
 * Lays out a dialog of turn buttons and one text box, and passes text between the box and m_edit,
 * which holds the current turn, its text and the count label. Opening loads m_edit and then shows
 * it; a turn click hands over the typed text before the new turn is shown; OK takes the box's
 * text, saves and closes.
 */
#include "scenario/ui/CTurnMessage.h"

#include "platform/ui/WxText.h"
#include "data/ScenarioSideFiles.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kColumns = 4;
constexpr int kRowsPerColumn = 10;

} // namespace

CTurnMessage::CTurnMessage(wxWindow* parent) : plat::CDialog(IDD, parent, "Turn messages")
{
}

void CTurnMessage::BuildControls()
{
    new wxStaticText(this, wxID_ANY, "Select turn message to view / edit", wxPoint(10, 8));
    for (int turn = 0; turn < kTurnMessageTurns; ++turn) {
        const int id = IDC_FIRST_TURN + turn;
        // Fills column by column: turn 12 ("Turn 13") falls in column 1, row 2, at x 90, y 76.
        const wxPoint at(10 + (turn / kRowsPerColumn) * 80, 32 + (turn % kRowsPerColumn) * 22);
        auto* radio = new wxRadioButton(this, id, wxString::Format("Turn %d", turn + 1), at, wxDefaultSize,
                                        turn == 0 ? wxRB_GROUP : 0);
        radio->Bind(wxEVT_RADIOBUTTON, [this, turn](wxCommandEvent&) { OnTurnClicked(turn); });
    }
    // The message side starts right of the last column: 10 + 4 * 80 + 10 = 340.
    const int right = 10 + kColumns * 80 + 10;
    auto* box = new wxTextCtrl(this, IDC_MESSAGE, "", wxPoint(right, 32), wxSize(300, 170),
                               wxTE_MULTILINE | wxTE_WORDWRAP | wxTE_NO_VSCROLL);
    // The box takes no more than a message may hold. (GTK has no length limit for a
    // multi-line box: a longer text is cut back as it is typed or pasted.)
    box->Bind(wxEVT_TEXT, [box](wxCommandEvent&) {
        const wxString text = box->GetValue();
        if (text.length() > static_cast<size_t>(kTurnMessageMaxChars)) {
            // ChangeValue sends no text event, so the handler does not call itself; the caret is
            // then put at the end.
            box->ChangeValue(text.Left(kTurnMessageMaxChars));
            box->SetInsertionPointEnd();
        }
    });
    new wxStaticText(this, IDC_COUNT, "#/# characters", wxPoint(right, 208));
    new wxButton(this, IDOK, "Save to file", wxPoint(right, 240));
    new wxButton(this, IDCANCEL, "Cancel", wxPoint(right + 110, 240));
    SetDefaultItem(FindWindow(IDOK));
    SetClientSize(right + 310, 280);
}

void CTurnMessage::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Text(pDX, IDC_MESSAGE, m_edit.m_text);
    // Saving moves the text alone; the radio choice and the count are only ever shown.
    if (pDX->m_bSaveAndValidate)
        return;
    if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(IDC_FIRST_TURN + m_edit.m_turn)))
        radio->SetValue(true);
    if (auto* count = FindWindow(IDC_COUNT))
        count->SetLabel(plat::ToWx(m_edit.m_count));
}

BOOL CTurnMessage::OnInitDialog()
{
    // Must come before UpdateData, which shows what m_edit holds.
    m_edit.Open();
    UpdateData(FALSE);
    return TRUE;
}

void CTurnMessage::OnTurnClicked(int turn)
{
    CString typed;
    // Read straight from the box, so m_edit receives the typed text together with the switch.
    if (auto* box = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_MESSAGE)))
        typed = plat::FromWx(box->GetValue());
    m_edit.SwitchTurn(turn, typed);
    UpdateData(FALSE);
}

void CTurnMessage::OnOK()
{
    UpdateData(TRUE);
    m_edit.SaveToFile(m_edit.m_text);
    EndDialog(IDOK);
}
