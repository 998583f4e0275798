#pragma once
// What the settings dialog ("Settings, Folders and Files") decides, without its window: its
// own copies of the settings, the e-file folder list, and what each button, the two storage
// switches and OK do with them. The dialog moves these members to and from its controls; the
// tests call the handlers directly.
//
// The pickers, the loaded files' names and the views belong to higher layers, which install
// them in SettingsDialogLinks() at start-up; without them the UI host's plain pickers answer
// and the loaded files are shown empty.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <vector>

struct SSettingsDialogLinks {
    // The shared folder and file questions (empty when the user gave up).
    std::function<CString(const CString& start, const CString& title)> selectFolder;
    std::function<CString(const CString& path, const CString& title, const CString& filter, BOOL open)>
        selectFile;
    // The text-file question (file kind 6).
    std::function<CString(const CString& path, const CString& title)> selectTextFile;
    // The files loaded now: equipment file, game text table, icon library.
    std::function<CString()> loadedEqpFile;
    std::function<CString()> loadedTextFile;
    std::function<CString()> iconLibraryFile;
    std::function<void(const CString& path)> setIconLibraryFile;
    // Loads the icon library of the folders (none was loaded).
    std::function<void()> loadIconLibrary;
    // After OK: the file browser forgets its map folders, the map views refresh.
    std::function<void()> refreshViews;
};
SSettingsDialogLinks& SettingsDialogLinks();

// How many times the settings dialog's OK has written new settings: a view that remembers
// folders derived from the settings (the file browser's map folders) forgets them when this
// has changed since it took them.
int SettingsCommitCount();

// The web page and mail address the dialog's two link labels open.
CString HomePageLink();
CString ContactMailLink();

// The check boxes, by control id, and the option bit each one stands for.
enum class EOptWord { Low, High, Opt2 };
struct SRegConfigCheck {
    int id;
    EOptWord word;
    unsigned mask;
    const char* text;
};
extern const SRegConfigCheck kRegConfigChecks[16];
constexpr int kRegConfigCheckCount = 16;

class CRegConfigData {
public:
    // The dialog's copies.
    CString m_gameFolder;
    CString m_lastOpen;
    CString m_eqpFile;
    CString m_textFile;
    CString m_iconFile;
    CString m_txtSound;
    CString m_altTxtIcons;
    CString m_efileFolder;  // the combo box's text
    CString m_newEFileName; // the "Make it" edit
    CString m_logFolder;
    CString m_logShown; // ".\" and the last part of the log folder
    // The map repository's address and the map-search page's address (empty: none).
    CString m_repoAddress;
    CString m_searchPage;
    int m_scrollStep = 7;
    int m_checks[kRegConfigCheckCount] = {};
    int m_storage = 0; // 0 the per-user settings file, 1 the local INI file
    bool m_customResShown = false;
    // The combo box: the game folder, then its sub-folders holding a SCENARIO folder.
    std::vector<CString> m_efileFolders;
    int m_efileSel = -1;

    int& Check(int id);

    // The dialog's caption: the storage it edits.
    static CString Caption();
    void LoadFromSettings();
    void FillEFileFolders();

    // The handlers; each shows its own questions and refusals.
    void OnSelectGameFolder();
    void OnSelectLogFolder();
    void OnSelectSoundText();
    void OnSelectIconText();
    void OnMakeEFileFolder();
    void OnUseRegistry();
    void OnUseLocalIni();
    void OnTestSounds();
    // owner: the window the movie plays in.
    void OnTestVideos(void* owner);
    void OnHomePage();
    void OnContactMail();
    // TRUE when the dialog may close with OK; FALSE (after a message) when it stays open.
    BOOL OnOK();

private:
    void ShowLogFolder();
};

// The scroll step's accepted range and the refusal shown for others.
constexpr int kScrollStepMax = 30;
BOOL CheckScrollStep(int step);
