/*
 * Shows the country replacement table as an editable list and leaves the loading, saving and
 * rewriting to m_data. The list and m_data.rows hold the same table: UpdateData(TRUE) rebuilds the
 * rows from the cells, and FillTable writes the rows back and refreshes the other controls. The
 * nations and "<<" handlers therefore read the list before they refill or reload anything, or
 * typed replacements would be lost. The two functions at the end open the dialog on one folder and
 * connect it to the frame's command.
 */
#include "campaign/ui/CGlobalCamNac.h"

#include "app/FolderSelect.h"
#include "app/FrameServices.h"
#include "app/ui/CListCtrlEx2.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/FileGAM.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

CGlobalCamNac::CGlobalCamNac(wxWindow* parent)
    : plat::CDialog(IDD, parent, "Global country replacement in scenarios")
{
}

void CGlobalCamNac::BuildControls()
{
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    // The action is captured by value because the click comes after BuildControls has returned. A
    // button inside a frame gets the static box as its parent, as wxWidgets wants for controls in
    // a wxStaticBoxSizer.
    auto button = [this](int id, const char* text, const char* tip, std::function<void()> run,
                         wxWindow* parent = nullptr) {
        auto* b = new wxButton(parent ? parent : this, id, text);
        b->SetToolTip(tip);
        b->Bind(wxEVT_BUTTON, [run](wxCommandEvent&) { run(); });
        return b;
    };
    auto framed = [this, gap](const char* text) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this);
        auto* t = new wxStaticText(box->GetStaticBox(), wxID_ANY, text);
        t->Wrap(ConvertDialogToPixels(wxSize(150, 0)).x);
        box->Add(t, 0, wxALL, gap / 2);
        return box;
    };
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_table = new CListCtrlEx2(this, IDC_GN_TABLE, wxDefaultPosition, ConvertDialogToPixels(wxSize(220, 330)),
                               wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    // The source column is not editable and the replacement is edited in its cell, so typed text
    // exists only in the list until an exchange copies it into m_data.rows.
    m_table->InsertEditColumn(0, "Source country to change ", 200, kEditNone);
    m_table->InsertEditColumn(1, "Replacement country ", 0, kEditBox);
    top->Add(m_table, 1, wxEXPAND | wxALL, gap);

    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* files = new wxBoxSizer(wxHORIZONTAL);
    files->Add(button(IDC_GN_LOAD_TABLE, "Load table", "Load table from text-file",
                      [this] {
                          // The list is refilled only on success, so a load that returns false
                          // leaves the rows on screen as they are.
                          if (m_data.OnLoadTable())
                              FillTable();
                      }),
               0, wxRIGHT, gap);
    files->Add(button(IDC_GN_SAVE_TABLE, "Save table", "Load table to a text-file",
                      [this] {
                          if (UpdateData(TRUE))
                              m_data.OnSaveTable();
                      }),
               0);
    right->Add(files, 0, wxBOTTOM, gap);
    right->Add(framed("To change a country: click its row, then click its replacement cell and type the "
                      "replacement country's number (or pick one below and press \"<<\")."),
               0, wxEXPAND | wxBOTTOM, gap);
    auto* source = framed("The source column can be filled from any Nations.txt");
    source->Add(button(
                    IDC_GN_SOURCE_NATIONS, "Select Nations on \"Source\"",
                    "Load source countries from Nations.txt file",
                    [this] {
                        if (!UpdateData(TRUE))
                            return;
                        m_data.OnLoadSourceNations();
                        FillTable();
                    },
                    source->GetStaticBox()),
                0, wxALL, gap / 2);
    right->Add(source, 0, wxEXPAND | wxBOTTOM, gap);
    auto* combo = framed("Can load a different Nations.txt to check country's replacements");
    combo->Add(button(
                   IDC_GN_COMBO_NATIONS, "Select Nations.txt", "Load combo with another Nations.txt",
                   [this] {
                       if (!UpdateData(TRUE))
                           return;
                       // The closing UpdateData(FALSE) rebuilds the combo box from the new
                       // nations; the list itself is not refilled here.
                       m_data.OnLoadComboNations();
                       UpdateData(FALSE);
                   },
                   combo->GetStaticBox()),
               0, wxALL, gap / 2);
    right->Add(combo, 0, wxEXPAND | wxBOTTOM, gap);
    auto* pick = new wxBoxSizer(wxHORIZONTAL);
    pick->Add(button(IDC_GN_SET, "<<",
                     "Change replacement country (in selected row) with country in combo-box",
                     [this] {
                         // OnSetReplacement is given only the row, so the country picked in the
                         // combo box must first reach m_data.comboSel through this exchange.
                         if (!UpdateData(TRUE))
                             return;
                         m_data.OnSetReplacement(m_table->GetSelectedIndex());
                         FillTable();
                     }),
              0, wxRIGHT, gap);
    pick->Add(new wxChoice(this, IDC_GN_COMBO), 1);
    right->Add(pick, 0, wxEXPAND | wxBOTTOM, gap);
    auto* apply = new wxStaticBoxSizer(wxVERTICAL, this, "Apply changes to");
    apply->Add(new wxCheckBox(apply->GetStaticBox(), IDC_GN_PLAYERS, "Scenario's countries"), 0, wxALL,
               gap / 2);
    apply->Add(new wxCheckBox(apply->GetStaticBox(), IDC_GN_UNITS, "Units' country"), 0, wxALL, gap / 2);
    apply->Add(new wxCheckBox(apply->GetStaticBox(), IDC_GN_HEXES, "Hex's owners"), 0, wxALL, gap / 2);
    right->Add(apply, 0, wxEXPAND | wxBOTTOM, gap);
    right->AddStretchSpacer();
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "Make changes"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    right->Add(buttons, 0, wxALIGN_RIGHT);
    top->Add(right, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, gap);
    SetSizerAndFit(top);
}

BOOL CGlobalCamNac::OnInitDialog()
{
    const BOOL ok = m_data.OnInitDialog();
    SetTitle(plat::ToWx(m_data.title));
    FillTable();
    return ok || TRUE;
}

void CGlobalCamNac::FillTable()
{
    m_table->Freeze();
    m_table->DeleteAllItems();
    for (size_t i = 0; i < m_data.rows.size(); ++i) {
        // The replacement goes to the row SetCell returned for the source cell, which keeps both
        // cells of a pair on one line.
        const int row = m_table->SetCell(static_cast<int>(i), 0, m_data.rows[i].source.GetString());
        m_table->SetCell(row, 1, m_data.rows[i].replacement.GetString());
    }
    m_table->Thaw();
    UpdateData(FALSE);
}

// The two directions are not mirror images. Saving rebuilds m_data.rows from the list, one entry
// for each line in list order, so a row index means the same in both afterwards. Loading fills the
// check boxes and the combo box but not the list, which is FillTable's work.
void CGlobalCamNac::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Check(pDX, IDC_GN_PLAYERS, m_data.applyPlayers);
    plat::DDX_Check(pDX, IDC_GN_UNITS, m_data.applyUnits);
    plat::DDX_Check(pDX, IDC_GN_HEXES, m_data.applyHexes);
    auto* combo = dynamic_cast<wxChoice*>(FindWindow(IDC_GN_COMBO));
    if (pDX->m_bSaveAndValidate) {
        m_data.comboSel = combo->GetSelection();
        m_data.rows.clear();
        for (int i = 0; i < m_table->GetItemCount(); ++i)
            m_data.rows.push_back(
                {plat::FromWx(m_table->GetItemText(i, 0)), plat::FromWx(m_table->GetItemText(i, 1))});
        return;
    }
    combo->Clear();
    for (const CString& item : m_data.comboItems)
        combo->Append(plat::ToWx(item));
    // Clear dropped the selection, so it is set again if comboSel names an existing entry: with 40
    // entries 0 to 39 are accepted, while -1 or 40 leaves the box unselected.
    if (m_data.comboSel >= 0 && m_data.comboSel < static_cast<int>(combo->GetCount()))
        combo->SetSelection(m_data.comboSel);
}

void CGlobalCamNac::OnOK()
{
    // The edits must reach m_data before its OnOK works on them. If either step returns false, the
    // dialog stays open with its table.
    if (!UpdateData(TRUE) || !m_data.OnOK())
        return;
    EndDialog(IDOK);
}

BOOL RunCountryReplaceInFolder(const CString& folder)
{
    CGlobalCamNac dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    // Mode and folder are set before DoModal, since OnInitDialog already runs inside it.
    dlg.Data().mode = 0;
    dlg.Data().folder = folder;
    return dlg.DoModal() == IDOK;
}

void InstallCountryReplace()
{
    FrameServices().replaceCountriesInFolder = [] {
        // "Make changes" brackets the rewrite: a loaded scenario of the folder is offered for
        // saving then, and read again when it was written.
        // The scenarios of the equipment set in use: those of the e-file folder.
        const CString folder = SelectFolder(theSettings.GetScenarioFolder(TRUE), "Select folder ...");
        if (!folder.IsEmpty())
            RunCountryReplaceInFolder(folder);
    };
}
