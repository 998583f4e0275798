#pragma once
// The campaigns.csv editor's decisions: the entries of the file, the list's rows in the chosen
// order, the shown entry with its intro text, the edits of an entry, removing one entry or
// every entry of an e-file, adding the campaigns found under a folder, and saving. The dialog
// moves values between its controls and these members.
#include "campaign/CamsCsvFiles.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <set>
#include <vector>

class CDlgCamsCsvData {
public:
    // Shown entry.
    CString title;
    CString author;
    CString country;
    CString period;
    CString rootFolder; // folder of campaigns.csv; the game folder when empty at start
    std::vector<efile_camp> entries;
    CString introText;
    CString filePath;
    int sortColumn = 0; // 0 Equipment, 1 Campaign file, 2 Title, 3 Year
    BOOL ascending = TRUE;
    BOOL modified = FALSE;
    std::set<CString> knownKeys;
    std::vector<CString> countryPicks;
    std::vector<CString> periodPicks;
    std::vector<CString> authorPicks;

    // The list: the entry index of each row, in row order; the selected row (-1 none).
    std::vector<int> rows;
    int selectedRow = -1;
    CString efolderLabel;
    CString camfileLabel;
    CString showingText;
    CString caption = kCaption;
    static constexpr const char* kCaption =
        "Create / Edit campaigns.csv (list of campaigns to show at start HV)";

    // The scanner's progress captions while a folder is added.
    std::function<void(const CString&)> onCaption;

    void OnInitDialog();
    void FillPickLists();
    void LoadCampaignsCsv();
    void FillCampaignList();
    void ShowEntry(int row);
    void StoreEntryEdits();
    // FALSE when the file could not be written (the failure was shown).
    [[nodiscard]] BOOL SaveCampaignsCsv();

    // The row's texts in the list's four columns.
    static CString ColumnText(const efile_camp& e, int column);

    void OnSelAuthor(const CString& text);
    void OnSelCountry(const CString& text);
    void OnSelPeriod(const CString& text);
    void OnEditKillFocus() { StoreEntryEdits(); }
    void OnColumnClick(int column);
    void OnRemoveEntry();
    void OnRemoveEfileEntries();
    // Asks for the folder and adds its campaigns; TRUE when entries were added.
    BOOL OnAddFolder();
    // Adds the scanned entries not yet known; the number added.
    int AddEntries(const std::vector<efile_camp>& found);
    void OnSelectCsvFolder();
    void OnOK();
    // Cancel: asks to save unsaved changes; TRUE when the dialog may close.
    BOOL OnCancel();

    // folder is root itself or a folder below it (compared as paths, without regard to case).
    static BOOL IsSubFolder(const CString& folder, const CString& root);
    // The SCENARIO folder of an entry under root.
    static CString CampaignFolderOf(const efile_camp& e, const CString& root);
    // The campaign's intro text as the intro box shows it.
    static CString IntroTextOf(const efile_camp& e, const CString& root);
};

// The editor's root folder as the frame gives it: the profile value "EfolderCsv" (the game
// folder by default) with its first character, the drive letter, taken from the game folder.
CString CamsCsvStartFolder();
// The root folder the user left the editor in, kept for the next time.
void StoreCamsCsvFolder(const CString& folder);
