/*
 * Lets the user pick an existing folder by walking a list, choosing from the history or typing.
 * Every move goes through NavigateTo, which sets m_current, refills m_folders and the list in the
 * same order, and makes the folder box and m_path follow. Highlighting a row changes only m_path
 * and the box, not the folder listed. OnOK takes the final choice from the highlight and the box
 * text, and stores the history before it closes. RunFolderPicker wraps one run of the dialog and
 * hands back the path.
 */
#include "CXFolderDialog.h"

#include "app/FolderSelect.h"
#include "app/PickerFolders.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "platform/base/FileSys.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CXFolderDialog::CXFolderDialog(const CString& initialFolder, const CString& title, DWORD flags,
                               wxWindow* owner)
    : plat::CDialog(0, owner, FolderPickerCaption(title)), m_initial(initialFolder), m_title(title),
      m_flags(flags)
{
}

void CXFolderDialog::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* where = new wxBoxSizer(wxHORIZONTAL);
    m_currentLine = new wxStaticText(this, IDC_CURRENT, wxString(), wxDefaultPosition, wxDefaultSize,
                                     wxST_ELLIPSIZE_START);
    where->Add(m_currentLine, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    where->Add(new wxButton(this, IDC_UP, "&Up"), 0);
    top->Add(where, 0, wxEXPAND | wxALL, 8);

    m_list = new wxListBox(this, IDC_FOLDER_LIST, wxDefaultPosition, wxSize(460, 280), 0, nullptr,
                           wxLB_SINGLE | wxLB_NEEDED_SB);
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* panel = new wxBoxSizer(wxHORIZONTAL);
    panel->Add(new wxStaticText(this, IDC_FOLDER_LABEL, "Folder &name:"), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_box = new CHistoryCombo(this, IDC_FOLDER_BOX, FALSE);
    // Wide enough for a few folder levels; the dialog grows with it.
    m_box->SetMinSize(wxSize(40 * GetCharWidth(), -1));
    panel->Add(m_box, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    auto* ok = new wxButton(this, IDOK, "OK");
    ok->SetDefault();
    panel->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    panel->Add(new wxButton(this, IDCANCEL, "Cancel"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(panel, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    // The fitted size becomes the smallest one, so resizing cannot squeeze controls out of view.
    SetMinSize(GetSize());

    m_list->Bind(wxEVT_LISTBOX, &CXFolderDialog::OnListSelect, this);
    m_list->Bind(wxEVT_LISTBOX_DCLICK, &CXFolderDialog::OnListOpen, this);
    m_box->Bind(wxEVT_COMBOBOX, &CXFolderDialog::OnHistoryChoice, this);
    m_box->Bind(wxEVT_KILL_FOCUS, &CXFolderDialog::OnBoxKillFocus, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { NavigateTo(ParentFolder(m_current)); }, IDC_UP);
}

BOOL CXFolderDialog::OnInitDialog()
{
    // With the history option off the box starts without entries, and the history and focus
    // handlers below return early.
    if (FolderHistoryOn()) {
        m_box->SetMaxHistoryItems(kFolderHistoryMax);
        m_box->LoadHistory(kFolderHistorySection, kFolderHistoryPrefix, TRUE, nullptr);
        if (m_box->GetCount() > 0)
            m_box->SetSelection(0);
    }
    SetTitle(plat::ToWx(FolderPickerCaption(m_title)));
    // The list opens on the start folder (or the current folder when that is none), and the
    // folder box then shows it, whatever history entry stood there.
    if (!NavigateTo(m_initial))
        NavigateTo(plat::GetCurrentFolder());
    m_box->SetFocus();
    return TRUE;
}

// Tests the folder before changing any member, so a refused call leaves the list, the box and
// m_path as they were. On success the highlight is gone, because the list is rebuilt.
BOOL CXFolderDialog::NavigateTo(const CString& folder)
{
    if (folder.IsEmpty() || !plat::FolderExists(folder))
        return FALSE;
    m_current = WithTrailingSep(folder);
    std::vector<CString> files;
    ListFolderEntries(m_current, m_folders, files);
    m_list->Clear();
    // Rows go in unsorted and in the order of m_folders, since HighlightedPath uses the row number
    // as an index into it.
    for (const CString& f : m_folders)
        m_list->Append(plat::ToWx(f));
    m_currentLine->SetLabel(plat::ToWx(m_current));
    m_path = m_current;
    m_box->SetEditText(m_path);
    m_box->SelectNone();
    m_box->SetInsertionPointEnd();
    return TRUE;
}

// The comparison is exact, case included. An unknown name removes the highlight but leaves m_path
// and the box text alone.
void CXFolderDialog::HighlightFolder(const CString& name)
{
    int at = -1;
    for (size_t i = 0; i < m_folders.size(); ++i)
        if (m_folders[i] == name)
            at = static_cast<int>(i);
    if (at < 0) {
        m_list->SetSelection(wxNOT_FOUND);
        return;
    }
    m_list->SetSelection(at);
    // SetSelection sends no event in wxWidgets, so the handler is called by hand to bring m_path
    // and the box into step.
    wxCommandEvent e(wxEVT_LISTBOX, IDC_FOLDER_LIST);
    e.SetInt(at);
    OnListSelect(e);
}

CString CXFolderDialog::HighlightedPath() const
{
    int at = m_list->GetSelection();
    if (at == wxNOT_FOUND || at >= static_cast<int>(m_folders.size()))
        return CString();
    // m_current ends in a separator, so the bare name can be appended: "/a/" and "b" give "/a/b".
    return m_current + m_folders[static_cast<size_t>(at)];
}

void CXFolderDialog::OnListSelect(wxCommandEvent&)
{
    CString path = HighlightedPath();
    if (!path.IsEmpty()) {
        m_path = path;
        m_box->SetEditText(path);
    }
}

void CXFolderDialog::OnListOpen(wxCommandEvent&)
{
    CString path = HighlightedPath();
    if (!path.IsEmpty())
        NavigateTo(path);
}

void CXFolderDialog::OnHistoryChoice(wxCommandEvent&)
{
    if (!FolderHistoryOn())
        return;
    // The stored entry at the selected index is preferred; the edit text serves only when no
    // history entry matches the selection.
    CString entry = m_box->GetEditText();
    int at = m_box->GetSelection();
    if (at != wxNOT_FOUND && at < m_box->History().GetCount())
        entry = m_box->History().Entries()[static_cast<size_t>(at)];
    entry = TypedFolder(entry, m_current);
    // Entries that no longer exist stay in the list; choosing one opens nothing.
    if (CanNavigateTo(entry))
        NavigateTo(entry);
}

void CXFolderDialog::OnBoxKillFocus(wxFocusEvent& e)
{
    // The combo box needs the focus event for its own handling, whatever is decided below.
    e.Skip();
    if (!FolderHistoryOn())
        return;
    CString text = m_box->GetEditText();
    text.Trim();
    text = TypedFolder(text, m_current);
    // Compared with the separator added, so "/a/b" typed while "/a/b/" is listed causes no reload,
    // which would drop the highlight.
    if (CanNavigateTo(text) && WithTrailingSep(text) != m_current) {
        NavigateTo(text);
        // NavigateTo has just put the folder with its separator in both places; this restores the
        // text as it was typed.
        m_path = text;
        m_box->SetEditText(text);
    }
}

void CXFolderDialog::OnOK()
{
    CString chosen;
    // An empty refusal means the choice is accepted and stands in chosen. Otherwise the message is
    // shown and the dialog stays open with m_path unchanged.
    const CString refusal = CheckFolderChoice(HighlightedPath(), m_box->GetEditText().Trim(), m_current, chosen);
    if (!refusal.IsEmpty()) {
        MsgInfoStr(refusal);
        return;
    }
    m_path = chosen;
    // The history keeps the folder as the program hands it on, with its separator, so that one
    // folder never stands twice.
    m_box->SetEditText(WithTrailingSep(chosen));
    // A history that cannot be stored costs only the list of folders; the choice stands.
    if (FolderHistoryOn())
        static_cast<void>(m_box->SaveHistory(TRUE));
    EndDialog(IDOK);
}

// An empty string means the dialog was cancelled. Without an application object the dialog simply
// has no owner.
CString RunFolderPicker(const CString& start, const CString& title)
{
    CXFolderDialog dlg(start, title, 0, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    return dlg.DoModal() == IDOK ? dlg.GetPath() : CString();
}
