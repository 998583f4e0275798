#pragma once
// The folder picker of SelectFolder: the folders of the current folder in a list (a double
// click or Enter opens one, "Up" goes to the parent), and below it the folder box, a history
// combo box holding the folders chosen before (section "FolderHistory" of the settings store,
// Folder0000 the newest, at most 50), with OK and Cancel. The folder box follows the folder
// shown and the folder highlighted; a history entry or a typed folder that exists is opened.
// OK refuses an empty choice and a folder that is not there.
#include "app/ui/CHistoryCombo.h"
#include "platform/ui/CDialog.h"

#include <vector>

class wxListBox;
class wxStaticText;

class CXFolderDialog : public plat::CDialog {
public:
    enum : int {
        IDC_FOLDER_LABEL = 1001,
        IDC_FOLDER_BOX = 1002,
        IDC_FOLDER_LIST = 1120,
        IDC_CURRENT = 1088,
        IDC_UP = 1089
    };

    CXFolderDialog(const CString& initialFolder, const CString& title, DWORD flags = 0,
                   wxWindow* owner = nullptr);

    // The folder confirmed by OK (as the user chose it, without a separator added).
    const CString& GetPath() const { return m_path; }
    // The folder the list shows, with its separator.
    const CString& GetCurrentFolder() const { return m_current; }

    // Shows the folders of folder; the folder box then holds it. FALSE when it is no folder.
    BOOL NavigateTo(const CString& folder);
    // Highlights a folder of the list by name (-1 or an unknown name: none).
    void HighlightFolder(const CString& name);
    CHistoryCombo* FolderBox() const { return m_box; }
    // OK: the two refusals, else the history is stored and the dialog closes.
    void OnOK() override;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    CString HighlightedPath() const;
    void OnListSelect(wxCommandEvent& e);
    void OnListOpen(wxCommandEvent& e);
    void OnHistoryChoice(wxCommandEvent& e);
    void OnBoxKillFocus(wxFocusEvent& e);

    CString m_initial;
    CString m_title;
    CString m_path;
    CString m_current;
    DWORD m_flags;
    wxListBox* m_list = nullptr;
    wxStaticText* m_currentLine = nullptr;
    CHistoryCombo* m_box = nullptr;
    std::vector<CString> m_folders;
};

// The picker SelectFolder runs (installed by the application).
CString RunFolderPicker(const CString& start, const CString& title);
