/*
 * Runs the import dialog: it lays out the controls, lists the source files and the maps already in
 * the output folder, and moves values between the controls and m_data, which makes the decisions.
 * Picking a source takes the edit fields into m_data, reads that file, then writes the name,
 * number and texts back. OK goes through Accept, which reads the chosen source once more and lets
 * the dialog close only when that succeeds. m_index links the list to m_data.sources, so the list
 * has to be refilled whenever the sources change.
 */
#include "mapview/ui/CMapPG1.h"

#include "app/FolderSelect.h"
#include "core/Paths.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
enum : int {
    IDC_SOURCES = 1986,
    IDC_DATA_FOLDER = 1980,
    IDC_DATA_BUTTON = 1684,
    IDC_INSTRUCTION = 2001,
    IDC_INFO = 1998,
    IDC_OUT_NAME = 1973,
    IDC_MAP_NUMBER = 2000,
    IDC_OUT_FOLDER = 1009,
    IDC_MAPS = 1932,
    IDC_OUT_BUTTON = 1711,
};

// A list of names in columns (as wide as the longest name), as many rows as the height allows.
wxListCtrl* ColumnList(wxWindow* parent, int id)
{
    auto* l = new wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                             wxLC_LIST | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    // The minimum width is 4 * 122 + 8 = 496 pixels and the minimum height is eight character
    // heights; the dialog adds its lists with proportion 1, so they share any extra height.
    l->SetMinSize(wxSize(4 * 122 + 8, l->GetCharHeight() * 8));
    return l;
}

void SetTextOf(wxWindow* dlg, int id, const CString& text)
{
    // An id without a control is skipped silently.
    if (wxWindow* w = dlg->FindWindow(id))
        w->SetLabel(plat::ToWx(text));
}

} // namespace

CMapPG1::CMapPG1(wxWindow* parent) : plat::CDialog(419, parent, "Create map from PG / AG scenario")
{
}

void CMapPG1::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The line break in the empty label makes the fitted layout reserve two lines, which the
    // two-line instruction set in OnInitDialog then fills. The info label below reserves its lines
    // in the same way.
    top->Add(new wxStaticText(this, IDC_INSTRUCTION, "\n", wxDefaultPosition, wxDefaultSize,
                              wxALIGN_CENTRE_HORIZONTAL),
             0, wxEXPAND | wxALL, 8);
    auto* data = new wxBoxSizer(wxHORIZONTAL);
    data->Add(new wxStaticText(this, IDC_DATA_FOLDER, "Select file for Picture"), 1, wxALIGN_CENTER_VERTICAL);
    auto* dataButton = new wxButton(this, IDC_DATA_BUTTON, "PG Data Folder");
    dataButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDataFolder(); });
    data->Add(dataButton, 0, wxLEFT, 8);
    top->Add(data, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    m_sources = ColumnList(this, IDC_SOURCES);
    m_sources->Bind(wxEVT_LIST_ITEM_SELECTED,
                    [this](wxListEvent& e) { SelectSource(static_cast<int>(e.GetIndex())); });
    // Activating an entry takes the same path as the OK button, checks included.
    m_sources->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnOK(); });
    top->Add(m_sources, 1, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, IDC_INFO, "PG data for selected\n\n\n"), 0, wxEXPAND | wxLEFT | wxRIGHT,
             8);

    auto* out = new wxFlexGridSizer(4, 6, 6);
    out->Add(new wxStaticText(this, wxID_ANY, "Create Mapfile"), 0, wxALIGN_CENTER_VERTICAL);
    auto* name = new wxTextCtrl(this, IDC_OUT_NAME, "");
    // The width comes from a long sample name measured in the control's own font, so it follows
    // the font instead of a fixed pixel count.
    name->SetMinSize(wxSize(name->GetTextExtent("PG_WWWWWWWWWWWWWW.map").x + 16, -1));
    out->Add(name, 1, wxEXPAND);
    out->Add(new wxStaticText(this, wxID_ANY, "Map#"), 0, wxALIGN_CENTER_VERTICAL);
    auto* number = new wxTextCtrl(this, IDC_MAP_NUMBER, "0");
    number->SetMinSize(wxSize(number->GetTextExtent("000000").x + 16, -1));
    out->Add(number);
    top->Add(out, 0, wxALL, 8);

    auto* folder = new wxBoxSizer(wxHORIZONTAL);
    folder->Add(new wxStaticText(this, wxID_ANY, "Maps on folder"), 0, wxALIGN_CENTER_VERTICAL);
    folder->Add(new wxStaticText(this, IDC_OUT_FOLDER, ""), 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    auto* outButton = new wxButton(this, IDC_OUT_BUTTON, "Select Folder");
    outButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOutputFolder(); });
    folder->Add(outButton, 0, wxLEFT, 8);
    top->Add(folder, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    m_maps = ColumnList(this, IDC_MAPS);
    top->Add(m_maps, 1, wxEXPAND | wxALL, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"));
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 4);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
}

BOOL CMapPG1::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    m_data.Init();
    FillMapFiles();
    const bool pg = m_data.mode == CMapPG1Data::kPanzerGeneral;
    SetTextOf(this, IDC_DATA_BUTTON, pg ? "PG Dat Folder" : "AG Scenario Folder");
    SetTextOf(this, IDC_INSTRUCTION,
              pg ? "Select a PG-SET file to read map from it\nSelect your PG-DAT folder"
                 : "Select the AG-SCN file to read map from it\nSelect your AG-SCENARIO folder");
    m_index = 0;
    // m_data is filled before the controls: FillSources copies m_data.sources into the list, and
    // the texts and edit fields then show what m_data holds.
    m_data.FillSourceList();
    FillSources();
    ShowTexts();
    UpdateData(FALSE);
    // The labels have changed since the sizer was fitted, so the layout is run again.
    Layout();
    return TRUE;
}

void CMapPG1::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Text(pDX, IDC_OUT_NAME, m_data.outName);
    // The map keeps its number in 16 bits, 65535 meaning none.
    plat::DDX_IntRange(pDX, IDC_MAP_NUMBER, m_data.mapNumber, 0, 65534);
}

void CMapPG1::ShowTexts()
{
    SetTextOf(this, IDC_DATA_FOLDER, m_data.dataFolder);
    SetTextOf(this, IDC_INFO, m_data.info);
    SetTextOf(this, IDC_OUT_FOLDER, m_data.outFolder);
}

// Setting the item state raises the same selection event as a click. m_filling makes SelectSource
// return at once, so a refill neither reads the edit fields nor reads a source.
void CMapPG1::FillSources()
{
    // Selecting the first entry here is not the user's pick.
    m_filling = true;
    m_sources->DeleteAllItems();
    for (size_t i = 0; i < m_data.sources.size(); ++i)
        m_sources->InsertItem(static_cast<long>(i), plat::ToWx(m_data.sources[i]));
    if (!m_data.sources.empty())
        m_sources->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // The index is 0 for an empty list too, so it does not prove that an entry exists.
    m_index = 0;
    m_filling = false;
}

void CMapPG1::FillMapFiles()
{
    m_maps->DeleteAllItems();
    CFileFind ff;
    // The pattern is appended directly, so outFolder has to end with a separator. FindNextFile
    // steps onto an entry and tells whether another follows, which is why the last file is still
    // handled after more has become false.
    bool more = ff.FindFile(m_data.outFolder + "*.map");
    long at = 0;
    while (more) {
        more = ff.FindNextFile();
        if (!ff.IsDirectory())
            m_maps->InsertItem(at++, plat::ToWx(ff.GetFileName()));
    }
    if (at > 0)
        m_maps->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CMapPG1::SelectSource(int index)
{
    if (m_filling)
        return;
    // The typed values go into m_data first; otherwise the UpdateData(FALSE) below would put older
    // ones back over them.
    UpdateData(TRUE);
    m_index = index;
    m_data.ReadSelected(index);
    ShowTexts();
    UpdateData(FALSE);
}

void CMapPG1::OnDataFolder()
{
    const bool pg = m_data.mode == CMapPG1Data::kPanzerGeneral;
    const CString folder =
        SelectFolder(m_data.dataFolder, pg ? "Folder for PG Set files" : "Folder for AG Scn files");
    // An empty result leaves the folder, the list and the fields as they were.
    if (folder.IsEmpty())
        return;
    UpdateData(TRUE);
    m_data.dataFolder = folder;
    m_data.FillSourceList();
    FillSources();
    ShowTexts();
    UpdateData(FALSE);
}

void CMapPG1::OnOutputFolder()
{
    const CString folder = SelectFolder(m_data.outFolder, "Folder for Mapfiles");
    if (folder.IsEmpty())
        return;
    m_data.outFolder = SplitPath(folder, 0);
    SetTextOf(this, IDC_OUT_FOLDER, m_data.outFolder);
    // Only the map list depends on the output folder; the sources and the edit fields stay
    // untouched.
    FillMapFiles();
}

// The checks run from cheap to costly: the fields and the name, then reading the source, then the
// file's existence. The first failure returns FALSE.
BOOL CMapPG1::Accept()
{
    if (!UpdateData(TRUE) || !m_data.MapNameFits())
        return FALSE;
    // What the user typed is kept: reading the source again proposes nothing new here.
    const CString typedName = m_data.outName;
    const int typedNumber = m_data.mapNumber;
    const BOOL read = m_data.ReadSelected(m_index);
    // The entries are restored before the result is tested, so a failed read leaves them in place
    // as well.
    m_data.outName = typedName;
    m_data.mapNumber = typedNumber;
    ShowTexts();
    if (!read)
        return FALSE;
    m_data.sourcePath = m_data.dataFolder + m_data.sources[static_cast<size_t>(m_index)];
    if (!plat::FileExists(m_data.sourcePath))
        return FALSE;
    // The folder is stored only after every check has passed, so a refused OK does not change the
    // remembered one.
    m_data.StoreFolder();
    return TRUE;
}

void CMapPG1::OnOK()
{
    // After a refusal the dialog stays open with its entries, ready for another try.
    if (Accept())
        EndDialog(IDOK);
}
