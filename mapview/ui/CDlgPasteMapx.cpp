/*
 * Lets the user choose a second map and a start hex, and shows the size the paste would give; the
 * pasting itself is left to the caller. OnInitDialog takes the current map's size once and then
 * opens the file picker straight away. OnBrowse renews the pasted map and OnLeave the start
 * position, and both pass through Recalc, which fills m_result, to ShowFields, which displays it.
 * The dialog owns the second map, and PasteRequest only lends it out.
 */
#include "mapview/ui/CDlgPasteMapx.h"

#include "app/MapFileSelect.h"
#include "core/MsgBox.h"
#include "map/CPos.h"
#include "mapview/ui/CDlgAppendMapx.h"
#include "platform/base/NumberText.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <climits>
#include <utility>

namespace {
enum : int {
    IDC_START_ROW = 2902,
    IDC_START_COL = 2903,
    IDC_RESULT_COLS = 2906,
    IDC_RESULT_ROWS = 2907,
    IDC_PASTE_COLS = 2908,
    IDC_PASTE_ROWS = 2909,
    IDC_CUR_COLS = 2912,
    IDC_CUR_ROWS = 2913,
    IDC_BROWSE = 2964,
    IDC_FILE = 2965,
    IDC_COPY_FROM = 1400,
    IDC_SIZE_TITLE = 1399,
    IDC_ENLARGED = 2871,
};
} // namespace

CDlgPasteMapx::CDlgPasteMapx(wxWindow* parent)
    : plat::CDialog(594, parent, "Paste MapX file starting in a pos (will replace content)")
{
}

CDlgPasteMapx::~CDlgPasteMapx() = default;

void CDlgPasteMapx::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(SecondMapFileRow(this, IDC_FILE, IDC_BROWSE, [this] { OnBrowse(); }), 0, wxEXPAND | wxALL, 8);
    auto* grid = new wxFlexGridSizer(3, 6, 12);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, "Cols"));
    grid->Add(new wxStaticText(this, wxID_ANY, "Rows"));
    grid->Add(new wxStaticText(this, IDC_SIZE_TITLE, "Current Size is (Cols x Rows )"));
    grid->Add(new wxStaticText(this, IDC_CUR_COLS, "000"));
    grid->Add(new wxStaticText(this, IDC_CUR_ROWS, "000"));
    grid->Add(new wxStaticText(this, wxID_ANY, "Map to paste"));
    grid->Add(new wxStaticText(this, IDC_PASTE_COLS, "000"));
    grid->Add(new wxStaticText(this, IDC_PASTE_ROWS, "000"));
    grid->Add(new wxStaticText(this, wxID_ANY, "Paste at"), 0, wxALIGN_CENTER_VERTICAL);
    // Column before row, because the grid is filled from left to right, three cells to a line, and
    // these must fall under the "Cols" and "Rows" headings.
    for (int id : {IDC_START_COL, IDC_START_ROW}) {
        auto* e = new wxTextCtrl(this, id, "0");
        e->SetMinSize(wxSize(e->GetTextExtent("00000").x + 16, -1));
        e->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& ev) {
            ev.Skip();
            OnLeave();
        });
        grid->Add(e);
    }
    grid->Add(new wxStaticText(this, wxID_ANY, "Result"));
    grid->Add(new wxStaticText(this, IDC_RESULT_COLS, "000"));
    grid->Add(new wxStaticText(this, IDC_RESULT_ROWS, "000"));
    top->Add(grid, 0, wxLEFT | wxRIGHT, 8);
    top->Add(new wxStaticText(this, IDC_COPY_FROM, "Will copy from (0,0)"), 0, wxLEFT | wxTOP, 8);
    top->Add(new wxStaticText(this, IDC_ENLARGED, "Map won't be enlarged"), 0, wxLEFT | wxTOP, 8);
    auto* ok = new wxBoxSizer(wxHORIZONTAL);
    ok->Add(new wxButton(this, wxID_OK, "OK"));
    ok->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 4);
    top->Add(ok, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
}

BOOL CDlgPasteMapx::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    // Without a current map both sizes stay 0 and the picker below is not opened.
    if (m_current) {
        m_curRows = m_current->m_Rows;
        m_curCols = m_current->m_Cols;
    }
    // Computed and shown before the picker opens, so the fields hold the current size even if the
    // user cancels it.
    Recalc(FALSE);
    ShowFields();
    if (m_current)
        OnBrowse();
    return TRUE;
}

void CDlgPasteMapx::DoDataExchange(plat::CDataExchange* pDX)
{
    // The second map's first hex lands inside the grid; outside it the paste would do nothing.
    plat::DDX_IntRange(pDX, IDC_START_ROW, m_startRow, 0, kMapMaxRows - 1);
    plat::DDX_IntRange(pDX, IDC_START_COL, m_startCol, 0, kMapMaxCols - 1);
}

void CDlgPasteMapx::OnBrowse()
{
    // The position typed is read first: a refused one keeps its text and the focus.
    if (!UpdateData(TRUE))
        return;
    const CString path = SelectMapFile(SecondMapFolder(), "Select Mapx file to append");
    if (path.IsEmpty())
        return;
    auto second = ReadSecondMap(path);
    if (!second)
        return;
    // Map, path and sizes change together, and only after a successful read; a cancelled picker or
    // refused file has returned above with the earlier choice intact. HasSecondMap goes by m_file
    // alone, so the path must not be set without the map.
    m_pasted = std::move(second);
    m_file = path;
    m_pasteRows = m_pasted->m_Rows;
    m_pasteCols = m_pasted->m_Cols;
    // A newly chosen file is the one case where the result's message is shown; opening the dialog
    // and leaving a field recalculate quietly.
    Recalc(TRUE);
    ShowFields();
}

void CDlgPasteMapx::OnLeave()
{
    // Leaving a field shows the result of the position typed. A text that is no number, or a
    // position outside the grid, is refused once, by OK (or "..."), with the focus in its
    // field: refused here, it would be refused again as the other field is left, a second box
    // over the first.
    for (const auto& [field, last] : {std::pair{IDC_START_COL, kMapMaxCols - 1}, std::pair{IDC_START_ROW, kMapMaxRows - 1}}) {
        int v = 0;
        auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(field));
        // This check shows no message. A column of -1, for example, returns here and the earlier
        // result stays on display; UpdateData is reached only when both texts are numbers in
        // range.
        if (e && !plat::ParseIntInRange(plat::FromWx(e->GetValue()), 0, last, v))
            return;
    }
    if (!UpdateData(TRUE))
        return;
    Recalc(FALSE);
    ShowFields();
}

void CDlgPasteMapx::Recalc(BOOL showMessage)
{
    // Each pair goes in as rows then columns, the reverse of the order on screen. Until a file is
    // read the pasted size is 0 by 0.
    m_result = CalcPasteResult(m_curRows, m_curCols, m_pasteRows, m_pasteCols, m_startRow, m_startCol);
    if (showMessage && !m_result.message.IsEmpty())
        MsgNoticeStr(m_result.message);
}

void CDlgPasteMapx::ShowFields()
{
    auto put = [this](int id, int v) { FindWindow(id)->SetLabel(wxString::Format("%d", v)); };
    put(IDC_CUR_ROWS, m_result.curRows);
    put(IDC_CUR_COLS, m_result.curCols);
    put(IDC_PASTE_ROWS, m_pasteRows);
    put(IDC_PASTE_COLS, m_pasteCols);
    put(IDC_RESULT_ROWS, m_result.rows);
    put(IDC_RESULT_COLS, m_result.cols);
    FindWindow(IDC_COPY_FROM)->SetLabel(plat::ToWx(m_result.copyFrom));
    FindWindow(IDC_SIZE_TITLE)->SetLabel(plat::ToWx(m_result.sizeTitle));
    FindWindow(IDC_ENLARGED)->SetLabel(plat::ToWx(m_result.enlarged));
    // ChangeValue, unlike SetValue, sends no text-changed event.
    dynamic_cast<wxTextCtrl*>(FindWindow(IDC_FILE))->ChangeValue(plat::ToWx(m_file));
    // Writes m_startRow and m_startCol over the edit fields, so typed positions must already have
    // been read; OnBrowse and OnLeave both do that first.
    UpdateData(FALSE);
    // The new texts can differ in length from the old ones, so the sizers have to place them
    // again.
    Layout();
}

// The request holds a plain pointer to the map owned by m_pasted: use it while the dialog still
// exists, and fetch a new one after another browse, which frees the former map. Before a map has
// been read the pointer is null.
SPasteMapx CDlgPasteMapx::PasteRequest() const
{
    SPasteMapx r;
    r.second = m_pasted.get();
    r.pasteRow = m_startRow;
    r.pasteCol = m_startCol;
    return r;
}
