/*
 * Shows a list of campaign entries beside the fields of the selected one and lets the user edit,
 * add, remove and save them. The handlers pull the four edits into m_data with UpdateData(TRUE),
 * call a decision there, then redraw through FillList or ShowSelected, which push the members back
 * with UpdateData(FALSE). List rows are positions in m_data.rows, whose values index
 * m_data.entries, and m_data.selectedRow is such a position. m_filling is raised while code
 * changes the widgets, so that their events neither store nor reselect. The last function hooks
 * the dialog into the frame services.
 */
#include "campaign/ui/CDlgCamsCsv.h"

#include "platform/ui/FormBinding.h"
#include "app/FrameServices.h"
#include "app/ui/CListCtrlEx.h"
#include "core/WaitCursor.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>

#include <algorithm>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CDlgCamsCsv::CDlgCamsCsv(wxWindow* parent) : plat::CDialog(IDD, parent, CDlgCamsCsvData::kCaption)
{
}

// DoDataExchange and FillPicks find these controls by id and cast them, so each id they use must
// be created here with the control class they expect.
void CDlgCamsCsv::BuildControls()
{
    // Four dialog units turned into pixels, so the spacing follows the dialog's font.
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    auto button = [this](int id, const char* text, std::function<void()> run) {
        auto* b = new wxButton(this, id, text);
        b->Bind(wxEVT_BUTTON, [run](wxCommandEvent&) { run(); });
        return b;
    };
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* file = new wxBoxSizer(wxHORIZONTAL);
    file->Add(button(IDC_SELECT_FOLDER, "...",
                     [this] {
                         // The edits are read before the decision runs, because the redraw that
                         // follows writes the members over whatever was typed. The other buttons
                         // keep the same order.
                         UpdateData(TRUE);
                         m_data.OnSelectCsvFolder();
                         FillList();
                     }),
              0, wxRIGHT, gap);
    file->Add(new wxStaticText(this, IDC_FILE, "EFILE/S"), 1, wxALIGN_CENTER_VERTICAL);
    top->Add(file, 0, wxEXPAND | wxALL, gap);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    m_list = new CListCtrlEx(this, IDC_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(300, 200)),
                             wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->InsertColumn(0, "Equipment", wxLIST_FORMAT_LEFT, 130);
    m_list->InsertColumn(1, "Campaign file", wxLIST_FORMAT_LEFT, 130);
    m_list->InsertColumn(2, "Title", wxLIST_FORMAT_LEFT, 300);
    m_list->InsertColumn(3, "Year", wxLIST_FORMAT_LEFT, 45);
    // FillList selects a row itself, which raises this event too; m_filling tells that apart from
    // a user's click.
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
        if (m_filling)
            return;
        // What was typed for the entry shown is stored before another shows, whichever of the
        // click and the edit's focus loss comes first.
        const int row = static_cast<int>(e.GetIndex());
        plat::SwitchRecord(
            [this] {
                // This step runs while m_data.selectedRow still names the old row, so the typed
                // text goes to the entry it was typed for.
                UpdateData(TRUE);
                m_data.OnEditKillFocus();
                return true;
            },
            [this, row] {
                m_data.selectedRow = row;
                ShowSelected();
            });
    });
    m_list->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) {
        UpdateData(TRUE);
        m_data.OnColumnClick(e.GetColumn());
        FillList();
    });
    body->Add(m_list, 3, wxEXPAND | wxRIGHT, gap);

    auto* side = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(3, gap, gap);
    grid->AddGrowableCol(1);
    // Adds one line of the three-column grid: label, edit and pick list. The event handlers
    // capture by value what they need of the parameters, as they run long after this helper has
    // returned.
    auto addRow = [&](const char* label, int editId, int pickId) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        auto* edit = new wxTextCtrl(this, editId);
        edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
            // wxWidgets needs the focus event passed on, or the native edit misses its own
            // handling of the loss.
            e.Skip();
            if (!m_filling && IsShown()) {
                UpdateData(TRUE);
                m_data.OnEditKillFocus();
                ShowSelected();
            }
        });
        grid->Add(edit, 1, wxEXPAND);
        if (pickId == 0) {
            // Fills the third cell, otherwise the next label would slide into this row.
            grid->AddSpacer(0);
            return;
        }
        auto* pick = new wxComboBox(this, pickId, wxEmptyString, wxDefaultPosition,
                                    wxSize(ConvertDialogToPixels(wxSize(80, 0)).x, -1), 0, nullptr,
                                    wxCB_DROPDOWN | wxCB_SORT);
        pick->Bind(wxEVT_COMBOBOX, [this, pickId, pick](wxCommandEvent&) {
            UpdateData(TRUE);
            // The choice is passed as text, not as an index: the combo sorts its items, so its
            // positions need not match those of the vectors in m_data.
            const CString text = plat::FromWx(pick->GetStringSelection());
            if (pickId == IDC_AUTHOR_PICK)
                m_data.OnSelAuthor(text);
            else if (pickId == IDC_COUNTRY_PICK)
                m_data.OnSelCountry(text);
            else
                m_data.OnSelPeriod(text);
            ShowSelected();
        });
        grid->Add(pick, 0, wxEXPAND);
    };
    addRow("Title", IDC_TITLE, 0);
    addRow("Author/s", IDC_AUTHOR, IDC_AUTHOR_PICK);
    addRow("Country", IDC_COUNTRY, IDC_COUNTRY_PICK);
    addRow("Period", IDC_PERIOD, IDC_PERIOD_PICK);
    side->Add(grid, 0, wxEXPAND | wxBOTTOM, gap);
    auto* labels = new wxFlexGridSizer(2, gap, gap);
    labels->Add(new wxStaticText(this, wxID_ANY, "Efile"));
    labels->Add(new wxStaticText(this, IDC_EFILE, wxEmptyString), 1, wxEXPAND);
    labels->Add(new wxStaticText(this, wxID_ANY, "Camfile"));
    labels->Add(new wxStaticText(this, IDC_CAMFILE, wxEmptyString), 1, wxEXPAND);
    labels->AddGrowableCol(1);
    side->Add(labels, 0, wxEXPAND | wxBOTTOM, gap);
    side->Add(new wxTextCtrl(this, IDC_INTRO, wxEmptyString, wxDefaultPosition,
                             ConvertDialogToPixels(wxSize(180, 90)), wxTE_MULTILINE | wxTE_READONLY),
              1, wxEXPAND);
    body->Add(side, 2, wxEXPAND);
    top->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT, gap);

    top->Add(new wxStaticText(this, IDC_SHOWING, "Showing ## campaigns"), 0, wxALL, gap);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(button(IDC_REMOVE_ENTRY, "Remove entry for selected campaign",
                        [this] {
                            UpdateData(TRUE);
                            m_data.OnRemoveEntry();
                            FillList();
                        }),
                 0, wxRIGHT, gap);
    buttons->Add(button(IDC_REMOVE_EFILE, "Remove entries for selected EFILE",
                        [this] {
                            UpdateData(TRUE);
                            m_data.OnRemoveEfileEntries();
                            FillList();
                        }),
                 0, wxRIGHT, gap);
    buttons->Add(button(IDC_ADD_FOLDER, "Add entries for campaigns in folder",
                        [this] {
                            UpdateData(TRUE);
                            m_data.OnAddFolder();
                            SetTitle(plat::ToWx(m_data.caption));
                            FillList();
                        }),
                 0, wxRIGHT, gap);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "Save file"), 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0);
    top->Add(buttons, 0, wxEXPAND | wxALL, gap);
    // Lets m_data change the title while one of its calls is still running. The callback holds
    // this dialog, so it must not be called once the dialog is gone.
    m_data.onCaption = [this](const CString& text) { SetTitle(plat::ToWx(text)); };
    SetSizerAndFit(top);
}

BOOL CDlgCamsCsv::OnInitDialog()
{
    // Comes first because the picks, the rows and the caption are read from m_data below.
    m_data.OnInitDialog();
    FillPicks();
    FillList();
    SetTitle(plat::ToWx(m_data.caption));
    CentreOnParent();
    return TRUE;
}

void CDlgCamsCsv::FillPicks()
{
    auto fill = [this](int id, const std::vector<CString>& items) {
        auto* combo = dynamic_cast<wxComboBox*>(FindWindow(id));
        combo->Clear();
        for (const CString& s : items)
            combo->Append(plat::ToWx(s));
        // Never narrower than its longest line, however narrow it was made before it was filled.
        combo->InvalidateBestSize();
        // Takes the larger width: a minimum of 120 with a best size of 150 becomes 150, while a
        // best size of 90 keeps 120. The -1 leaves the height to the control.
        combo->SetMinSize(wxSize(std::max(combo->GetMinSize().x, combo->GetBestSize().x), -1));
    };
    fill(IDC_PERIOD_PICK, m_data.periodPicks);
    fill(IDC_COUNTRY_PICK, m_data.countryPicks);
    fill(IDC_AUTHOR_PICK, m_data.authorPicks);
}

void CDlgCamsCsv::FillList()
{
    m_filling = true;
    m_list->Freeze();
    m_list->DeleteAllItems();
    for (size_t r = 0; r < m_data.rows.size(); ++r) {
        const efile_camp& e = m_data.entries[static_cast<size_t>(m_data.rows[r])];
        const int row = m_list->SetCell(static_cast<int>(r), 0, e.Efile.GetString());
        for (int c = 1; c < 4; ++c)
            m_list->SetCell(row, c, CDlgCamsCsvData::ColumnText(e, c).GetString());
        m_list->SetItemData(row, m_data.rows[r]);
    }
    // A selectedRow of -1, or one past the end after a removal, leaves the list without a
    // selection.
    if (m_data.selectedRow >= 0 && m_data.selectedRow < m_list->GetItemCount())
        m_list->SetItemState(m_data.selectedRow, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->Thaw();
    // Lowered before ShowSelected, which raises and lowers the flag itself; it is a plain flag,
    // not a counter, so nested use would clear it early.
    m_filling = false;
    ShowSelected();
}

// Without a valid row the entry is not loaded, but the controls are still refreshed from the
// members as they stand.
void CDlgCamsCsv::ShowSelected()
{
    m_filling = true;
    const int row = m_data.selectedRow;
    if (row >= 0 && row < static_cast<int>(m_data.rows.size())) {
        m_data.ShowEntry(row);
        // An edited title shows in its row at once.
        m_list->SetItem(
            row, 2,
            plat::ToWx(m_data.entries[static_cast<size_t>(m_data.rows[static_cast<size_t>(row)])].CamTitle));
    }
    UpdateData(FALSE);
    m_filling = false;
}

void CDlgCamsCsv::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Text(pDX, IDC_TITLE, m_data.title);
    plat::DDX_Text(pDX, IDC_AUTHOR, m_data.author);
    plat::DDX_Text(pDX, IDC_COUNTRY, m_data.country);
    plat::DDX_Text(pDX, IDC_PERIOD, m_data.period);
    // Only the four edits above travel both ways; the controls below are output, so a read stops
    // here.
    if (pDX->m_bSaveAndValidate)
        return;
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    dynamic_cast<wxTextCtrl*>(FindWindow(IDC_INTRO))->ChangeValue(plat::ToWx(m_data.introText));
    dynamic_cast<wxStaticText*>(FindWindow(IDC_FILE))->SetLabel(plat::ToWx(m_data.filePath));
    dynamic_cast<wxStaticText*>(FindWindow(IDC_SHOWING))->SetLabel(plat::ToWx(m_data.showingText));
    dynamic_cast<wxStaticText*>(FindWindow(IDC_EFILE))->SetLabel(plat::ToWx(m_data.efolderLabel));
    dynamic_cast<wxStaticText*>(FindWindow(IDC_CAMFILE))->SetLabel(plat::ToWx(m_data.camfileLabel));
}

void CDlgCamsCsv::OnOK()
{
    // "Save file" saves and keeps the editor open.
    UpdateData(TRUE);
    // The typed text must reach its entry before the save, since the focus may still be in an edit
    // whose loss handler has not run.
    m_data.StoreEntryEdits();
    m_data.OnOK();
    ShowSelected();
}

void CDlgCamsCsv::OnCancel()
{
    UpdateData(TRUE);
    m_data.StoreEntryEdits();
    // Asked after the edits are stored, so the decision takes the last typing into account. A
    // false answer keeps the dialog open.
    if (m_data.OnCancel())
        EndDialog(IDCANCEL);
}

void InstallCampaignsCsvEditor()
{
    FrameServices().campaignsCsvEditor = [] {
        CDlgCamsCsv dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        // Set before DoModal, because OnInitDialog runs inside it.
        dlg.Data().rootFolder = CamsCsvStartFolder();
        dlg.DoModal();
        // Runs however the dialog ended, as the result of DoModal is not looked at.
        StoreCamsCsvFolder(dlg.Data().rootFolder);
    };
}
