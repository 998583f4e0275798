/*
 * Asks for the first and last column and row of a map in a modal dialog and hands them back when
 * OK is pressed. The two public functions at the end copy the caller's numbers into an SAskData2,
 * run the dialog on a copy of it and write back on OK alone, so a cancel leaves the caller's
 * values as they were. While the dialog is open, leaving a field reads the four fields into
 * m_data, lets SAskData2 adjust them and shows the result with the new size.
 */
#include "mapview/ui/CAskData2.h"

#include "platform/base/NumberText.h"
#include "platform/ui/WxText.h"
#include <wx/app.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <climits>

namespace {
// The ids do not follow one pattern: the first pair has the row below the column, the last pair
// the column below the row. Go by the names, not by counting up.
enum : int {
    IDC_FIRST_ROW = 2902,
    IDC_FIRST_COL = 2903,
    IDC_LAST_COL = 2904,
    IDC_LAST_ROW = 2905,
    IDC_NEW_COLS = 2906,
    IDC_NEW_ROWS = 2907,
};
} // namespace

CAskData2::CAskData2(wxWindow* parent) : plat::CDialog(563, parent, "Enter data to define map size")
{
}

void CAskData2::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Three cells to a line: label, column, row. The spacer fills the corner so that the headings
    // stand over their fields.
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, "Col"), 0, wxALIGN_CENTER_HORIZONTAL);
    grid->Add(new wxStaticText(this, wxID_ANY, "Row"), 0, wxALIGN_CENTER_HORIZONTAL);
    const struct {
        const char* label;
        int col, row;
    } kRows[] = {{"First", IDC_FIRST_COL, IDC_FIRST_ROW}, {"Last", IDC_LAST_COL, IDC_LAST_ROW}};
    for (const auto& r : kRows) {
        grid->Add(new wxStaticText(this, wxID_ANY, r.label), 0, wxALIGN_CENTER_VERTICAL);
        for (int id : {r.col, r.row}) {
            auto* e = new wxTextCtrl(this, id, "0");
            e->SetMinSize(wxSize(e->GetTextExtent("00000").x + 16, -1));
            e->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& ev) {
                // The focus event must go on to the native control, or the text field's own focus
                // handling breaks.
                ev.Skip();
                OnLeave(id);
            });
            grid->Add(e);
        }
    }
    grid->Add(new wxStaticText(this, wxID_ANY, "New size"), 0, wxALIGN_CENTER_VERTICAL);
    // The zeros hold room for three digits, as the window is fitted before the real size is known.
    grid->Add(new wxStaticText(this, IDC_NEW_COLS, "000"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, IDC_NEW_ROWS, "000"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(grid, 0, wxALL, 8);
    auto* ok = new wxBoxSizer(wxHORIZONTAL);
    ok->Add(new wxButton(this, wxID_OK, "OK"));
    ok->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 4);
    top->Add(ok, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
}

BOOL CAskData2::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    // With a fixed start the caption is not looked at, and the first column and row are set to 0
    // whatever the caller gave.
    if (m_data.fixedStart) {
        m_data.firstCol = m_data.firstRow = 0;
        FindWindow(IDC_FIRST_COL)->Disable();
        FindWindow(IDC_FIRST_ROW)->Disable();
    } else if (!m_data.caption.IsEmpty()) {
        SetTitle(plat::ToWx(m_data.caption));
    }
    ShowNewSize();
    UpdateData(FALSE);
    return TRUE;
}

void CAskData2::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Text(pDX, IDC_FIRST_COL, m_data.firstCol);
    plat::DDX_Text(pDX, IDC_FIRST_ROW, m_data.firstRow);
    plat::DDX_Text(pDX, IDC_LAST_COL, m_data.lastCol);
    plat::DDX_Text(pDX, IDC_LAST_ROW, m_data.lastRow);
}

void CAskData2::ShowNewSize()
{
    FindWindow(IDC_NEW_COLS)->SetLabel(wxString::Format("%d", m_data.NewCols()));
    FindWindow(IDC_NEW_ROWS)->SetLabel(wxString::Format("%d", m_data.NewRows()));
}

void CAskData2::OnLeave(int id)
{
    // Leaving a field shows the size the fields give. A text that is no number is refused
    // once, by OK, with the focus in its field: refused here, it would be refused again as
    // the next field is left, a second box over the first.
    for (int field : {IDC_FIRST_COL, IDC_FIRST_ROW, IDC_LAST_COL, IDC_LAST_ROW}) {
        // The full int range is allowed, so only a text that is no int stops here. The return
        // comes before UpdateData, which leaves m_data and the shown size as they were.
        int v = 0;
        auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(field));
        if (e && !plat::ParseIntInRange(plat::FromWx(e->GetValue()), INT_MIN, INT_MAX, v))
            return;
    }
    if (!UpdateData(TRUE))
        return;
    // The first column has its own rule; the other three fields share one. The write-back below
    // shows whatever these calls changed.
    if (id == IDC_FIRST_COL)
        m_data.OnFirstColumn();
    else
        m_data.OnCheckLimits();
    ShowNewSize();
    UpdateData(FALSE);
}

namespace {

BOOL RunAskData2(SAskData2& data)
{
    CAskData2 dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    dlg.m_data = data;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // Enter can press OK with the focus still in a field, so OnLeave may not have run for the last
    // edit. Both adjustments are therefore made again.
    dlg.m_data.OnFirstColumn();
    dlg.m_data.OnCheckLimits();
    data = dlg.m_data;
    return TRUE;
}

} // namespace

BOOL AskMapSizeByDialog(SMapSizeRequest& req)
{
    SAskData2 d;
    d.caption = req.text;
    d.firstCol = req.firstCol;
    d.firstRow = req.firstRow;
    d.lastCol = req.lastCol;
    d.lastRow = req.lastRow;
    if (!RunAskData2(d))
        return FALSE;
    req.firstCol = d.firstCol;
    req.firstRow = d.firstRow;
    req.lastCol = d.lastCol;
    req.lastRow = d.lastRow;
    return TRUE;
}

// Mind the order of the arguments, row before column. The first pair is not handed back, since its
// fields are disabled and start at 0.
BOOL AskNewTiledMapSize(int& lastRow, int& lastCol)
{
    SAskData2 d;
    d.fixedStart = 1;
    d.lastRow = lastRow;
    d.lastCol = lastCol;
    if (!RunAskData2(d))
        return FALSE;
    lastRow = d.lastRow;
    lastCol = d.lastCol;
    return TRUE;
}
