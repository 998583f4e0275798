/*
 * Lets the user pick a second map and the side of the current map to append it to, and shows the
 * size of the merged map. A pick is read into a CGameMap that the dialog owns; each new pick or
 * change of side runs Recalc and then ShowFields, in that order, because the fields show what
 * Recalc stored. AppendRequest then packs the result for the caller. The folder, file row and map
 * reading helpers are free functions that do not need this dialog.
 */
#include "mapview/ui/CDlgAppendMapx.h"

#include "app/MapFileSelect.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "mapview/MapEditCommands.h"
#include "platform/base/FileSys.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
enum : int {
    IDC_FIRST_ROW = 2902,
    IDC_FIRST_COL = 2903,
    IDC_MERGED_COLS = 2906,
    IDC_MERGED_ROWS = 2907,
    IDC_APP_COLS = 2908,
    IDC_APP_ROWS = 2909,
    IDC_CUR_COLS = 2912,
    IDC_CUR_ROWS = 2913,
    IDC_RIGHT = 2963,
    IDC_BOTTOM = 1255,
    IDC_BROWSE = 2964,
    IDC_FILE = 2965,
};
} // namespace

// Gives the MAP folder under EFileFolder when that setting is filled and the folder exists,
// otherwise the one under GameFolder, whose existence is not checked. The result ends with a
// separator either way.
CString SecondMapFolder()
{
    const CString eqp = WithTrailingSep(theSettings.EFileFolder);
    if (!theSettings.EFileFolder.IsEmpty() && plat::FolderExists((eqp + "MAP").GetString()))
        return FormatStr("%sMAP%c", eqp.GetString(), kPathSep);
    return FormatStr("%sMAP%c", WithTrailingSep(theSettings.GameFolder).GetString(), kPathSep);
}

// The text field is read-only, so a path gets in only through the button. The caller adds the
// returned sizer to its own, which then owns it.
wxSizer* SecondMapFileRow(wxWindow* dialog, int editId, int browseId, std::function<void()> onBrowse)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* edit = new wxTextCtrl(dialog, editId, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    edit->SetMinSize(wxSize(edit->GetTextExtent("M").x * 40, -1));
    row->Add(edit, 1, wxALIGN_CENTER_VERTICAL);
    auto* browse = new wxButton(dialog, browseId, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    // The callback is moved into the handler and lives as long as the button, so whatever it
    // captures must live that long too.
    browse->Bind(wxEVT_BUTTON, [onBrowse = std::move(onBrowse)](wxCommandEvent&) { onBrowse(); });
    row->Add(browse, 0, wxLEFT, 4);
    return row;
}

CDlgAppendMapx::CDlgAppendMapx(wxWindow* parent)
    : plat::CDialog(593, parent, "Append MapX file ( expanding current)")
{
}

CDlgAppendMapx::~CDlgAppendMapx() = default;

void CDlgAppendMapx::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(SecondMapFileRow(this, IDC_FILE, IDC_BROWSE, [this] { OnBrowse(); }), 0, wxEXPAND | wxALL, 8);
    auto* grid = new wxFlexGridSizer(3, 6, 12);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, "Cols"));
    grid->Add(new wxStaticText(this, wxID_ANY, "Rows"));
    const struct {
        const char* label;
        int cols, rows;
    } kLines[] = {{"Current map", IDC_CUR_COLS, IDC_CUR_ROWS},
                  {"Map to append", IDC_APP_COLS, IDC_APP_ROWS},
                  {"Appended from", IDC_FIRST_COL, IDC_FIRST_ROW},
                  {"Merged map", IDC_MERGED_COLS, IDC_MERGED_ROWS}};
    for (const auto& l : kLines) {
        grid->Add(new wxStaticText(this, wxID_ANY, l.label));
        grid->Add(new wxStaticText(this, l.cols, "000"));
        grid->Add(new wxStaticText(this, l.rows, "000"));
    }
    top->Add(grid, 0, wxLEFT | wxRIGHT, 8);
    // The group style starts a new group and the next button joins it, so choosing one side clears
    // the other.
    auto* right = new wxRadioButton(this, IDC_RIGHT, "Append at right side", wxDefaultPosition, wxDefaultSize,
                                    wxRB_GROUP);
    auto* bottom = new wxRadioButton(this, IDC_BOTTOM, "Append at bottom side");
    for (wxRadioButton* r : {right, bottom})
        r->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
            // Both buttons share this handler, so the side is read from the bottom button's state:
            // 0 is right, 1 is bottom.
            m_side = dynamic_cast<wxRadioButton*>(FindWindow(IDC_BOTTOM))->GetValue() ? 1 : 0;
            Recalc();
            ShowFields();
        });
    top->Add(right, 0, wxLEFT | wxTOP, 8);
    top->Add(bottom, 0, wxLEFT | wxTOP, 8);
    auto* ok = new wxBoxSizer(wxHORIZONTAL);
    ok->Add(new wxButton(this, wxID_OK, "OK"));
    ok->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 4);
    top->Add(ok, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
}

BOOL CDlgAppendMapx::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    // Setting a radio button in code sends no event, so the handler above does not run and
    // ShowFields is called below.
    dynamic_cast<wxRadioButton*>(FindWindow(m_side ? IDC_BOTTOM : IDC_RIGHT))->SetValue(true);
    if (m_current) {
        m_curRows = m_current->m_Rows;
        m_curCols = m_current->m_Cols;
    }
    ShowFields();
    // The file choice opens at once, with the current map's size already in the fields. Cancelling
    // it leaves the dialog open with no map to append.
    if (m_current)
        OnBrowse();
    return TRUE;
}

std::unique_ptr<CGameMap> ReadSecondMap(const CString& path)
{
    // The file picked is the file read: the map reader's search of the scenario and map
    // folders for a file of that name is for names stored in scenarios, not for a pick.
    CString error;
    // Checked before a map object is made, and the reason is shown to the user here, so callers
    // need only test for null.
    if (!CGameMap::CheckMapFile(path, error)) {
        MsgErrorStr(error);
        return nullptr;
    }
    auto second = std::make_unique<CGameMap>();
    // The cells take their name indexes: the merge carries the names over by them.
    second->m_RecCtx.mapOnlyNames = TRUE;
    // Only a result of 1 counts as read; otherwise the partly loaded map is freed on return.
    if (second->LoadMap(path, TRUE, TRUE) != 1)
        return nullptr;
    return second;
}

void CDlgAppendMapx::OnBrowse()
{
    const CString path = SelectMapFile(SecondMapFolder(), "Select Mapx file to append");
    if (path.IsEmpty())
        return;
    // A file that does not read leaves the previous file and sizes.
    auto second = ReadSecondMap(path);
    if (!second)
        return;
    // This frees the map picked before, so a pointer from an earlier AppendRequest is no longer
    // valid. The path and sizes change together with it.
    m_appended = std::move(second);
    m_file = path;
    m_appRows = m_appended->m_Rows;
    m_appCols = m_appended->m_Cols;
    Recalc();
    ShowFields();
}

// Needs both sizes and the side up to date. Rows come before columns in the arguments, the reverse
// of the order on screen.
void CDlgAppendMapx::Recalc()
{
    const SMergedSize s = CalcMergedSize(m_curRows, m_curCols, m_appRows, m_appCols, m_side);
    m_merged.rows = s.rows;
    m_merged.cols = s.cols;
    m_merged.firstRow = s.firstRow;
    m_merged.firstCol = s.firstCol;
}

void CDlgAppendMapx::ShowFields()
{
    auto put = [this](int id, int v) { FindWindow(id)->SetLabel(wxString::Format("%d", v)); };
    put(IDC_CUR_ROWS, m_curRows);
    put(IDC_CUR_COLS, m_curCols);
    put(IDC_APP_ROWS, m_appRows);
    put(IDC_APP_COLS, m_appCols);
    put(IDC_FIRST_ROW, m_merged.firstRow);
    put(IDC_FIRST_COL, m_merged.firstCol);
    put(IDC_MERGED_ROWS, m_merged.rows);
    put(IDC_MERGED_COLS, m_merged.cols);
    dynamic_cast<wxTextCtrl*>(FindWindow(IDC_FILE))->ChangeValue(plat::ToWx(m_file));
    // The new numbers may be wider or narrower than the old text, so the sizers place the labels
    // again.
    Layout();
}

// The second map is lent, not given: the dialog keeps ownership, so the request must be used while
// the dialog lives. The pointer is null as long as no file has been read, which the caller has to
// expect.
SAppendMapx CDlgAppendMapx::AppendRequest() const
{
    SAppendMapx r;
    r.second = m_appended.get();
    r.firstRow = m_merged.firstRow;
    r.firstCol = m_merged.firstCol;
    r.bottom = m_side;
    r.newRows = m_merged.rows;
    r.newCols = m_merged.cols;
    return r;
}
