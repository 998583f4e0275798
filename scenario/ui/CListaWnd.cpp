/*
 * Lists the scenarios of a folder with details and a picture of the selected one, and lets the
 * user report on them or pick one to load. Rescan has CListaData read the folder and then calls
 * FillList, which rebuilds the list from the options and ends in ShowSelected. A change of option
 * needs only FillList. A list index is also an index into m_items, whose row field leads to the
 * entry in m_data.rows. The dialog only records the choice; RunCheckScenarios opens the file after
 * it has closed.
 */
#include "scenario/ui/CListaWnd.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/FolderSelect.h"
#include "app/ui/CStaticPic.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "data/FileGAM.h"
#include "platform/base/FileSys.h"
#include "platform/ui/WxText.h"
#include "platform/ui/FormBinding.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

CListaWnd::CListaWnd(wxWindow* parent) : plat::CDialog(IDD, parent, "Check Scenarios")
{
    // The added border makes the dialog resizable; the extra room goes to the body, shared by the
    // list and the details column.
    SetCreateStyle(wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
}

void CListaWnd::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    const int cv = wxALIGN_CENTER_VERTICAL;

    auto* folder = new wxBoxSizer(wxHORIZONTAL);
    auto* edit =
        new wxTextCtrl(this, IDC_FOLDER, "", wxDefaultPosition, ConvertDialogToPixels(wxSize(200, -1)));
    edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        // Skip leaves the text box its own focus handling, and the check keeps a focus lost during
        // destruction from starting a scan.
        e.Skip();
        if (!IsBeingDeleted())
            OnFolderLeft();
    });
    folder->Add(edit, 1, cv | wxRIGHT, 6);
    auto* pick = new wxButton(this, IDC_PICK_FOLDER, "EFolder ...");
    pick->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPickFolder(); });
    folder->Add(pick, 0, cv);
    top->Add(folder, 0, wxALL | wxEXPAND, 6);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    auto* list = new wxListBox(this, IDC_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(200, 180)));
    list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChange(); });
    list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnLoad(); });
    body->Add(list, 1, wxEXPAND | wxRIGHT, 6);

    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* options = new wxFlexGridSizer(2, 2, 12);
    // Picks the event that suits the control and returns the control, so it can be added to the
    // sizer in the same expression. Controls wrapped in this rebuild the list on each click; the
    // two report boxes are not wrapped, as OnReport reads them when it runs.
    auto option = [this](wxWindow* w) {
        w->Bind(w->IsKindOf(wxCLASSINFO(wxRadioButton)) ? wxEVT_RADIOBUTTON : wxEVT_CHECKBOX,
                [this](wxCommandEvent&) { OnOptionChanged(); });
        return w;
    };
    options->Add(option(new wxRadioButton(this, IDC_SORT_TITLE, "Sort by Title", wxDefaultPosition,
                                          wxDefaultSize, wxRB_GROUP)));
    options->Add(option(new wxCheckBox(this, IDC_SHOWN, "Include nornal (visible) scenarios")));
    options->Add(option(new wxRadioButton(this, IDC_SORT_FILE, "Sort by Filename")));
    options->Add(option(new wxCheckBox(this, IDC_HIDDEN, "Include hidden scenarios")));
    options->Add(option(new wxCheckBox(this, IDC_SHOW_MAP, "Map")));
    options->AddSpacer(0);
    options->Add(new wxCheckBox(this, IDC_CSV, "Report as .CSV"));
    options->Add(new wxCheckBox(this, IDC_MISSING_ONLY, "Report only if missing any "));
    right->Add(options, 0, wxBOTTOM, 6);
    // Long titles and paths end in an ellipsis where the column is too narrow for them.
    const int ellipsize = wxST_ELLIPSIZE_END;
    auto line = [this, ellipsize](int id, const char* text) {
        return new wxStaticText(this, id, text, wxDefaultPosition, wxDefaultSize, ellipsize);
    };
    right->Add(line(IDC_ITEMS, "#items"), 0, wxEXPAND | wxBOTTOM, 2);
    right->Add(line(IDC_TITLE, "Scen"), 0, wxEXPAND | wxBOTTOM, 2);
    right->Add(line(IDC_FILE, "Scen"), 0, wxEXPAND | wxBOTTOM, 2);
    right->Add(line(IDC_MAP, "Pic"), 0, wxEXPAND | wxBOTTOM, 2);
    auto* intro = new wxBoxSizer(wxHORIZONTAL);
    intro->Add(line(IDC_INTRO, "Intro TXT file"), 1, cv | wxRIGHT, 6);
    auto* e = new wxButton(this, IDC_EDIT_INTRO, "E", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    e->SetToolTip("Edit the intro file");
    e->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditIntro(); });
    intro->Add(e, 0, cv);
    right->Add(intro, 0, wxEXPAND | wxBOTTOM, 2);
    right->Add(line(IDC_FOLDER_LINE, "User help"), 0, wxEXPAND | wxBOTTOM, 2);
    // Hidden and outside the sizers; ShowSelected still gives it the folder line.
    auto* show = new wxStaticText(this, IDC_SHOW, "Show ?");
    show->Hide();
    // The picture's frame: the control is placed inside it, never larger than the picture.
    m_picture = new CStaticPic(this, IDC_PICTURE, wxDefaultPosition, ConvertDialogToPixels(wxSize(180, 120)));
    right->Add(m_picture, 1, wxEXPAND | wxTOP, 4);
    body->Add(right, 1, wxEXPAND);
    top->Add(body, 1, wxLEFT | wxRIGHT | wxEXPAND, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* report = new wxButton(this, IDC_REPORT, "&REPORT");
    report->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReport(); });
    buttons->Add(report);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDOK, "Load"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(buttons, 0, wxALL | wxEXPAND, 6);
    SetSizerAndFit(top);

    // Id 1 is IDOK, the Load button.
    FindWindow(1)->SetToolTip("Load the selected scenario, you will be warned if current is modified");
    report->SetToolTip("Create report to a file, with scenarios in this folder");
    FindWindow(IDC_CSV)->SetToolTip("Gets data in some wider format");
    FindWindow(IDC_MISSING_ONLY)->SetToolTip("Include only those scenarios that should be shown in game");
}

BOOL CListaWnd::OnInitDialog()
{
    // A folder already set in m_data before the dialog opens is kept; otherwise the E-file folder
    // from the settings is used.
    if (m_data.folder.IsEmpty())
        m_data.folder = WithTrailingSep(theSettings.EFileFolder);
    m_data.resultPath = theGame.path.IsEmpty() ? CString() : SplitPath(theGame.path, 3);
    // The options go to the controls before the scan, because later handlers read all of them back
    // with UpdateData(TRUE).
    UpdateData(FALSE);
    Rescan();
    return TRUE;
}

void CListaWnd::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Text(pDX, IDC_FOLDER, m_data.folder);
    // The two sort buttons are not numbered in a row: each is read on its own.
    if (!pDX->m_bSaveAndValidate)
        static_cast<wxRadioButton*>(FindWindow(m_data.sortBy ? IDC_SORT_FILE : IDC_SORT_TITLE))
            ->SetValue(true);
    else
        m_data.sortBy = static_cast<wxRadioButton*>(FindWindow(IDC_SORT_FILE))->GetValue() ? 1 : 0;
    plat::DDX_Check(pDX, IDC_SHOWN, m_data.includeShown);
    plat::DDX_Check(pDX, IDC_HIDDEN, m_data.includeHidden);
    plat::DDX_Check(pDX, IDC_SHOW_MAP, m_data.showMap);
    plat::DDX_Check(pDX, IDC_CSV, m_data.reportCsv);
    plat::DDX_Check(pDX, IDC_MISSING_ONLY, m_data.reportMissingOnly);
    auto* list = static_cast<wxListBox*>(FindWindow(IDC_LIST));
    // Reading takes the list's selection, which is -1 when nothing is selected. Showing sets it
    // only if the index is within the list, so the first exchange, made while the list is still
    // empty, selects nothing.
    if (pDX->m_bSaveAndValidate)
        m_selected = list->GetSelection();
    else if (m_selected >= 0 && m_selected < static_cast<int>(list->GetCount()))
        list->SetSelection(m_selected);
}

void CListaWnd::Rescan()
{
    wxBusyCursor wait;
    m_data.Scan();
    FillList();
}

void CListaWnd::FillList()
{
    auto* list = static_cast<wxListBox*>(FindWindow(IDC_LIST));
    list->Clear();
    // Items are kept in the order they are appended, which is what lets m_selected serve as an
    // index into m_items as well as into the list. Any sorting has to happen in ListItems, not in
    // the list box.
    m_items = m_data.ListItems();
    for (const CListaData::SItem& it : m_items)
        list->Append(plat::ToWx(it.text));
    m_selected = m_data.PreselectIndex(m_items);
    ShowSelected();
}

void CListaWnd::ShowSelected()
{
    // Detail is asked even for an empty list, with index 0, because the item count line is shown
    // in that case too. Then m_selected returns to -1, so that OnEditIntro and OnLoad find no row.
    if (m_selected < 0)
        m_selected = 0;
    const CListaData::SDetail d = m_data.Detail(m_items, m_selected);
    FindWindow(IDC_ITEMS)->SetLabel(plat::ToWx(d.items));
    if (m_items.empty()) {
        m_selected = -1;
        return;
    }
    FindWindow(IDC_TITLE)->SetLabel(plat::ToWx(d.title));
    FindWindow(IDC_FILE)->SetLabel(plat::ToWx(d.fileLine));
    FindWindow(IDC_MAP)->SetLabel(plat::ToWx(d.mapLine));
    FindWindow(IDC_INTRO)->SetLabel(plat::ToWx(d.introLine));
    FindWindow(IDC_FOLDER_LINE)->SetLabel(plat::ToWx(d.folderLine));
    FindWindow(IDC_SHOW)->SetLabel(plat::ToWx(d.folderLine));
    ShowPicture(d.picturePath);
    // Puts the selection chosen by FillList onto the list box.
    UpdateData(FALSE);
}

BOOL CListaWnd::ShowPicture(const CString& path)
{
    // The frame is the control's rectangle as the sizer placed it. It is read again on each call
    // until a picture has been shown; from then on the control has the size of a picture, and
    // measuring it again would shrink the frame from one picture to the next.
    if (!m_frameTaken) {
        const wxRect r = m_picture->GetRect();
        m_frame = CRect(r.x, r.y, r.x + r.width, r.y + r.height);
    }
    if (path.IsEmpty()) {
        m_picture->Hide();
        return FALSE;
    }
    // The fallback picture is tried only if the scenario's own fails to load; if both fail, the
    // control is hidden.
    if (!m_picture->LoadPicture(path, nullptr) &&
        !m_picture->LoadPicture(CListaData::FallbackPicture(path), nullptr)) {
        m_picture->Hide();
        return FALSE;
    }
    m_frameTaken = true;
    int w = 0, h = 0;
    FitPictureInFrame(m_picture->GetImageWidth(), m_picture->GetImageHeight(), m_frame.Width(),
                      m_frame.Height(), w, h);
    // Placed by hand inside its frame: the sizer keeps the frame's place, not the picture's size.
    m_picture->SetSize(m_frame.left, m_frame.top, w + 1, h);
    m_picture->Show();
    m_picture->Refresh();
    return TRUE;
}

void CListaWnd::OnSelChange()
{
    // The new selection must reach m_selected first, as ShowSelected works from that and not from
    // the list box.
    UpdateData(TRUE);
    ShowSelected();
}

void CListaWnd::OnOptionChanged()
{
    // The options only filter and order what was already scanned, so the folder is not read again;
    // the selection is chosen anew by PreselectIndex.
    UpdateData(TRUE);
    FillList();
}

void CListaWnd::OnPickFolder()
{
    // The boxes read only when used (the report's kind) keep what the user set: the dialog is
    // shown again from its data below.
    UpdateData(TRUE);
    const CString folder = SelectFolder(m_data.folder, "Select efile folder");
    // An empty result means no folder was picked, so the current list stays.
    if (folder.IsEmpty())
        return;
    m_data.folder = WithTrailingSep(folder);
    Rescan();
    // Needed when the new folder yields no items: ShowSelected then returns before its own
    // UpdateData, and the folder box would still show the old path.
    UpdateData(FALSE);
}

void CListaWnd::OnFolderLeft()
{
    auto* edit = static_cast<wxTextCtrl*>(FindWindow(IDC_FOLDER));
    // Scans only if m_data reports the text as a change. The box is rewritten in either case, so
    // it shows the folder as m_data holds it.
    if (m_data.SetFolderText(plat::FromWx(edit->GetValue())))
        Rescan();
    edit->ChangeValue(plat::ToWx(m_data.folder));
}

void CListaWnd::OnReport()
{
    if (m_items.empty())
        return;
    // Brings in the two report boxes, which have no handler of their own.
    UpdateData(TRUE);
    wxBusyCursor wait;
    m_data.WriteReport(m_items, TRUE);
}

void CListaWnd::OnEditIntro()
{
    if (m_selected < 0 || m_selected >= static_cast<int>(m_items.size()))
        return;
    // Two steps: with m_selected 2 and m_items[2].row 5, the scenario is rows[5]. The list can be
    // filtered and sorted, so the two numbers need not agree.
    const ScnInfo& row = m_data.rows[static_cast<size_t>(m_items[static_cast<size_t>(m_selected)].row)];
    if (row.Has(kScnIntro))
        ShowTextFile(row.folder + row.introText, FALSE);
}

void CListaWnd::OnLoad()
{
    UpdateData(TRUE);
    // Stays null when nothing is selected, and ChooseRow is asked all the same. The dialog closes
    // only if it accepts; the pointer leads into m_data.rows and must not be kept across a scan.
    const ScnInfo* row = nullptr;
    if (m_selected >= 0 && m_selected < static_cast<int>(m_items.size()))
        row = &m_data.rows[static_cast<size_t>(m_items[static_cast<size_t>(m_selected)].row)];
    if (m_data.ChooseRow(row))
        EndDialog(IDOK);
}

void CListaWnd::OnOK()
{
    // Replaces the plain closing, so the Load button takes the same path as a double click and an
    // unaccepted choice leaves the dialog open.
    OnLoad();
}

void RunCheckScenarios()
{
    CListaWnd dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    dlg.DoModal();
    if (!dlg.m_data.loaded || !theDoc)
        return;
    // Asked only once a scenario has been chosen; if AskSave returns false, the current document
    // stays open and nothing is loaded.
    if (!theDoc->AskSave(1))
        return;
    theDoc->OpenFile(dlg.m_data.resultPath);
}
