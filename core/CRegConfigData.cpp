/*
 * Moves settings between theSettings and the dialog's own copies. LoadFromSettings fills the
 * copies, the pickers change them, and OnOK checks them, commits them to theSettings, writes the
 * store and then has the views refreshed. The two storage switches do not wait for OK: they change
 * the INI file and IniMode at once, and OnMakeEFileFolder likewise creates its folders at once.
 * Callbacks in SettingsDialogLinks() are tested before each call, so the code also runs with none
 * installed.
 */
#include "core/CRegConfigData.h"

#include "core/AppServices.h"
#include "core/CAppState.h"
#include "core/CSet.h"
#include "core/MediaPlayback.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RepoState.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"
#include "platform/base/UiHost.h"

#include <algorithm>

// m_checks is indexed in parallel with this table, so a row's position is also the position of its
// tick. A ticked box sets its bit, whatever the mask's name suggests: 2612 ticked sets
// kOpt2UseRecentFiles, and OnOK then turns m_storeRecentFiles to 0.
const SRegConfigCheck kRegConfigChecks[kRegConfigCheckCount] = {
    {1408, EOptWord::Low, kOptAutoOpenLast, "AutoOpen Last File"},
    {1409, EOptWord::Low, kOptExternalEditor, "Allways use external editor (Windows default)"},
    {2134, EOptWord::High, kOptHiScrollTaskBar, "Allow scrolling even on Windows Task Bar"},
    {1598, EOptWord::Low, kOptAutoRefresh, "Refresh File List at start"},
    {1705, EOptWord::Low, kOptMaxiMap, "Maximize Map View when FullSize Map"},
    {2135, EOptWord::High, kOptHiLockEquip, "Avoid editing E-File unless loaded explicity"},
    {2138, EOptWord::High, kOptHiIconsTable, "Use icons text file wirh a table layout"},
    {2279, EOptWord::High, kOptHiStackNoSwaps, "When dragging units to a stack, don't swap"},
    {2314, EOptWord::High, kOptHiBothStrength, "On MapView show both current/base strength"},
    {2321, EOptWord::High, kOptHiCheckWrongDates, "Check for wrong dates when loading Efiles"},
    {2611, EOptWord::Opt2, kOpt2UseHistory, "Disable recent folders list in the settings file"},
    {2613, EOptWord::Opt2, kOpt2DisableInternet, "Disable connecting internet"},
    {2614, EOptWord::Opt2, kOpt2PngFormat, "Dowload maps as PNG. (Default as JPG)"},
    {2959, EOptWord::Opt2, kOpt2SkipOKs, "Skip all pop-ups with only OK button"},
    {2612, EOptWord::Opt2, kOpt2UseRecentFiles, "Disable storing files in Recen File List"},
    {3156, EOptWord::Opt2, kOpt2CustomRes, "Use custom resources"},
};

namespace {

constexpr const char* kIniName = "TesselkitHalv.INI";

// Either of the two files is enough; OnUseLocalIni and OnOK refuse a folder that has neither.
bool HasGameMarker(const CString& folder)
{
    return FileExistsIn("panzer2.dat", folder) || FileExistsIn("HalvIcons.dat", folder);
}

CString Sub(const CString& folder, const char* name)
{
    return WithTrailingSep(folder) + name + kPathSep;
}

unsigned Word(const CSet& s, EOptWord w)
{
    switch (w) {
    case EOptWord::Low: return s.OptionsLow;
    case EOptWord::High: return s.OptionsHigh;
    default: return s.Options2;
    }
}

// Changes only the bits of mask: 0x0005 with mask 0x0004 switched off gives 0x0001. The Low and
// High words are cast back because the arithmetic is done in a wider type.
void SetBit(CSet& s, EOptWord w, unsigned mask, bool on)
{
    switch (w) {
    case EOptWord::Low:
        s.OptionsLow = static_cast<WORD>(on ? s.OptionsLow | mask : s.OptionsLow & ~mask);
        break;
    case EOptWord::High:
        s.OptionsHigh = static_cast<WORD>(on ? s.OptionsHigh | mask : s.OptionsHigh & ~mask);
        break;
    default: s.Options2 = on ? s.Options2 | mask : s.Options2 & ~mask; break;
    }
}

// Callers pass ids that are in the table; an id that is not there resolves to row 0, as it does in
// Check.
const SRegConfigCheck& CheckOf(int id)
{
    for (const SRegConfigCheck& c : kRegConfigChecks)
        if (c.id == id)
            return c;
    return kRegConfigChecks[0];
}

CString PickFolder(const CString& start, const CString& title)
{
    const auto& links = SettingsDialogLinks();
    if (links.selectFolder)
        return links.selectFolder(start, title);
    // An empty answer is passed on untouched, since the callers read it as "given up" and leave
    // their field as it was.
    CString chosen = plat::UiHost().PickFolder(start, title);
    return chosen.IsEmpty() ? chosen : WithTrailingSep(chosen);
}

CString PickFile(const CString& path, const CString& title, const CString& filter)
{
    const auto& links = SettingsDialogLinks();
    if (links.selectFile)
        return links.selectFile(path, title, filter, TRUE);
    plat::FilePickRequest req;
    req.path = path;
    req.title = title;
    req.filter = filter;
    return plat::UiHost().PickFile(req);
}

CString Loaded(const std::function<CString()>& fn)
{
    return fn ? fn() : CString();
}

} // namespace

SSettingsDialogLinks& SettingsDialogLinks()
{
    static SSettingsDialogLinks links;
    return links;
}

CString HomePageLink()
{
    return "https://zrv-tools.example/tesselkit/";
}

CString ContactMailLink()
{
    return "mailto:tesselkit@zrv-tools.example";
}

BOOL CheckScrollStep(int step)
{
    // Both ends are accepted: 0 and 30 pass, -1 and 31 bring the message.
    if (step >= 0 && step <= kScrollStepMax)
        return TRUE;
    plat::UiHost().MessageBox(FormatString("Please enter an integer between 0 and %d.", kScrollStepMax),
                              AppTitle(), MB_OK | MB_ICONWARNING);
    return FALSE;
}

int& CRegConfigData::Check(int id)
{
    for (int i = 0; i < kRegConfigCheckCount; ++i)
        if (kRegConfigChecks[i].id == id)
            return m_checks[i];
    return m_checks[0];
}

CString CRegConfigData::Caption()
{
    // The settings live in the per-user settings file here, not in a registry key.
    return FormatString("Settings, Folders and Files *  Settings file: %s",
                        plat::ProfileStorePath().GetString());
}

// Changes only the text on show; m_logFolder keeps the full path. Code that sets m_logFolder calls
// this afterwards, or the dialog would go on showing the previous folder.
void CRegConfigData::ShowLogFolder()
{
    m_logShown = FormatString(".%c%s", kPathSep, GetLastPathItem(m_logFolder, kPathSep).GetString());
}

// Overwrites the dialog's copies, including edits not yet saved. It does not rebuild the e-file
// list; FillEFileFolders has to follow, because it searches m_gameFolder and looks up
// m_efileFolder, both set here.
void CRegConfigData::LoadFromSettings()
{
    const CSet& s = theSettings;
    const auto& links = SettingsDialogLinks();
    m_eqpFile = Loaded(links.loadedEqpFile);
    m_textFile = Loaded(links.loadedTextFile);
    m_iconFile = Loaded(links.iconLibraryFile);
    m_gameFolder = s.GameFolder;
    m_logFolder = s.LogFolder;
    ShowLogFolder();
    m_txtSound = s.TxtSound;
    m_altTxtIcons = s.AltTxtIcons;
    m_lastOpen = s.LastOpen;
    m_efileFolder = s.EFileFolder;
    m_storage = s.IniMode == 1 ? 1 : 0;
    // The step shares OptionsLow with check-box bits, so it is masked out here and goes back
    // through SetScrollStep in OnOK.
    m_scrollStep = s.OptionsLow & kOptScrollMask;
    for (int i = 0; i < kRegConfigCheckCount; ++i)
        m_checks[i] = (Word(s, kRegConfigChecks[i].word) & kRegConfigChecks[i].mask) ? 1 : 0;
    m_customResShown = FileExistsIn("customRes.ini", WithTrailingSep(s.GameFolder)) != FALSE;
    m_repoAddress = RepoHostAddress();
    m_searchPage = MapSearchAddress();
}

// Rebuilds the list with the game folder at index 0, even when it is empty, followed by its direct
// sub-folders that hold a SCENARIO folder. The sub-folders are collected and sorted apart so that
// index 0 stays the game folder. m_efileSel remains -1 when m_efileFolder matches no item,
// ignoring case.
void CRegConfigData::FillEFileFolders()
{
    m_efileFolders.clear();
    m_efileSel = -1;
    const CString game = WithTrailingSep(m_gameFolder);
    m_efileFolders.push_back(m_gameFolder);
    if (!m_gameFolder.IsEmpty()) {
        CFileFind finder;
        bool more = finder.FindFile(game + "*");
        std::vector<CString> found;
        while (more) {
            // The result says whether another entry follows, not whether this one is valid, so the
            // last entry is still examined when it turns false.
            more = finder.FindNextFile();
            if (!finder.IsDirectory() || finder.IsDots())
                continue;
            if (FolderExistsIn("SCENARIO", finder.GetFilePath()))
                found.push_back(WithTrailingSep(finder.GetFilePath()));
        }
        // The combo box is sorted; the game folder sorts before its own sub-folders.
        std::sort(found.begin(), found.end(),
                  [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
        for (const CString& f : found)
            m_efileFolders.push_back(f);
    }
    for (size_t i = 0; i < m_efileFolders.size(); ++i)
        if (m_efileFolders[i].CompareNoCase(m_efileFolder) == 0) {
            m_efileSel = static_cast<int>(i);
            break;
        }
}

// Changes only the dialog's copies. The new folder is not tested for the game files until OnOK, so
// a wrong choice can still be replaced.
void CRegConfigData::OnSelectGameFolder()
{
    const CString chosen = PickFolder(m_gameFolder, "Main Panzer2 Folder");
    if (chosen.IsEmpty())
        return;
    m_gameFolder = chosen;
    if (MsgYesNo("Do you want to set text files pointing this new folder ?")) {
        // Keeps only the file part of each old path: with "/new/" chosen, "/old/SFX/mel.txt"
        // becomes "/new/SFX/mel.txt", while the icon text goes directly into "/new/".
        m_txtSound = Sub(m_gameFolder, "SFX") + SplitPath(m_txtSound, 3);
        m_altTxtIcons = WithTrailingSep(m_gameFolder) + SplitPath(m_altTxtIcons, 3);
    }
    // Set before the refill, which looks this text up: it equals item 0, so the game folder ends
    // up selected.
    m_efileFolder = m_gameFolder;
    FillEFileFolders();
}

void CRegConfigData::OnSelectLogFolder()
{
    const CString chosen = PickFolder(m_gameFolder, "Tesselkit's log folder");
    if (chosen.IsEmpty())
        return;
    m_logFolder = chosen;
    ShowLogFolder();
}

void CRegConfigData::OnSelectSoundText()
{
    // The installed text-file question comes first; PickFile, with no filter, stands in when there
    // is none.
    const auto& links = SettingsDialogLinks();
    const CString chosen = links.selectTextFile ? links.selectTextFile(m_txtSound, "Select MEL's text File")
                                                : PickFile(m_txtSound, "Select MEL's text File", CString());
    if (!chosen.IsEmpty())
        m_txtSound = chosen;
}

void CRegConfigData::OnSelectIconText()
{
    const CString chosen =
        PickFile(m_altTxtIcons, "Select Icon's text File", "As Excel CSV |*.csv|As text |*.txt|");
    if (!chosen.IsEmpty())
        m_altTxtIcons = chosen;
}

// m_newEFileName holds the full path while the work goes on, and each of the three ways out
// empties it again. Listed folders are compared without regard to case, so "New" is refused while
// "NEW" is in the list. An empty name comes out as the game folder itself, which is item 0 of a
// filled list, and is refused the same way.
void CRegConfigData::OnMakeEFileFolder()
{
    // Only the name part counts: "new.folder" makes "new", and no folder part can lead out of
    // the game folder.
    CString folder = WithTrailingSep(m_gameFolder) + SplitPath(m_newEFileName, 1);
    folder = WithTrailingSep(folder);
    m_newEFileName = folder;
    for (const CString& item : m_efileFolders)
        if (item.CompareNoCase(folder) == 0) {
            MsgInfo("%s already exist !", folder.GetString());
            m_newEFileName.Empty();
            return;
        }
    if (!plat::CreateFolder(folder)) {
        MsgErrorCreating(folder);
        m_newEFileName.Empty();
        return;
    }
    // A sub-folder that cannot be created is reported but stops nothing; the new folder is still
    // listed and selected.
    for (const char* sub : {"SCENARIO", "SAVE", "HALVDAT"}) {
        const CString path = folder + sub;
        if (!plat::CreateFolder(path))
            MsgErrorCreating(path);
    }
    // Added at the end, so the index just below is the last one; the item takes its sorted place
    // at the next FillEFileFolders.
    m_efileFolders.push_back(folder);
    m_efileSel = static_cast<int>(m_efileFolders.size()) - 1;
    m_efileFolder = folder;
    m_newEFileName.Empty();
}

// Switches storage at once. The ways out before IniMode changes set m_storage back from IniMode,
// so the dialog shows the storage still in force. The INI path comes from the committed
// s.GameFolder, not from a folder merely picked in the dialog.
void CRegConfigData::OnUseRegistry()
{
    CSet& s = theSettings;
    const CString ini = WithTrailingSep(s.GameFolder) + kIniName;
    if (!MsgYesNo(
            "%s will be removed \nand the per-user settings file %s will be used to store settings\n  Do you "
            "want to continue  \n",
            ini.GetString(), plat::ProfileStorePath().GetString())) {
        m_storage = s.IniMode == 1 ? 1 : 0;
        return;
    }
    // The INI file goes only once its copy is safe; a copy kept by an earlier switch stays, the
    // new one taking the next free name.
    if (FileExists(ini)) {
        const CString back = plat::MakeBackup(ini, ini + ".back");
        if (back.IsEmpty()) {
            MsgErrorCreating(ini + ".back");
            m_storage = s.IniMode == 1 ? 1 : 0;
            return;
        }
        if (!plat::DeleteFile(ini)) {
            MsgError("Error deleting: %s", ini.GetString());
            m_storage = s.IniMode == 1 ? 1 : 0;
            return;
        }
    }
    // Changed before LoadFromSettings, which derives m_storage from it. That reload runs whichever
    // answer is given, so edits not yet saved in the dialog are replaced by the values in
    // theSettings.
    s.IniMode = 0;
    if (MsgYesNo("Do you want to reload settings from the per-user settings file now ?\n"))
        theAppState.ReadRegistrySettings();
    LoadFromSettings();
    FillEFileFolders();
}

// Writes the INI file first and changes IniMode only when that worked, so a failed write leaves
// the storage in force as it was.
void CRegConfigData::OnUseLocalIni()
{
    CSet& s = theSettings;
    if (!HasGameMarker(WithTrailingSep(m_gameFolder))) {
        MsgError("No Panzer2.dat neither HalvIcons.dat found\nin folder %s\nNot a valid local/game folder",
                 m_gameFolder.GetString());
        m_storage = 0;
        return;
    }
    if (!MsgYesNo("%s%s will be created with current settings\n  Do you want to continue ?  \n",
                  m_gameFolder.GetString(), kIniName)) {
        m_storage = s.IniMode == 1 ? 1 : 0;
        return;
    }
    if (!theAppState.WriteIniSettings()) { // it said why
        m_storage = s.IniMode == 1 ? 1 : 0;
        return;
    }
    s.IniMode = 1;
    m_storage = 1;
    FillEFileFolders();
}

void CRegConfigData::OnTestSounds()
{
    const CString start =
        FormatString("%sSOUND%c*.mp3", WithTrailingSep(theSettings.GameFolder).GetString(), kPathSep);
    const CString chosen = PickFile(start, "Sound files (MP3,WAV)", "Sound files (MP3,WAV) |*.mp3;*.wav|");
    if (chosen.IsEmpty())
        return;
    if (FileExists(chosen))
        PlayMediaFile(chosen, FALSE);
    else
        MsgNotFound(chosen);
}

void CRegConfigData::OnTestVideos(void* owner)
{
    const CString start =
        FormatString("%sSMACK%c*.avi", WithTrailingSep(theSettings.GameFolder).GetString(), kPathSep);
    const CString chosen = PickFile(start, "Video files (AVI)", "Files (*.AVI)|*.avi|All Files (*.*)|*.*|");
    if (chosen.IsEmpty())
        return;
    if (FileExists(chosen))
        PlayAvi(chosen, owner);
    else
        MsgNotFound(chosen);
}

void CRegConfigData::OnHomePage()
{
    plat::UiHost().ShellOpen(HomePageLink());
}

void CRegConfigData::OnContactMail()
{
    plat::UiHost().ShellOpen(ContactMailLink());
}

namespace {
// Counts good writes only; a refusal or a failed write in OnOK leaves it alone.
int g_settingsCommits = 0;
} // namespace

int SettingsCommitCount()
{
    return g_settingsCommits;
}

// Works in a fixed order: every check that can refuse the input comes before the first change to
// theSettings, then commit and write, and only after a good write the addresses, the icon library,
// the log folder and the views. Moving a refusal below the commit would need a call to restore().
BOOL CRegConfigData::OnOK()
{
    if (!CheckScrollStep(m_scrollStep))
        return FALSE;
    if (m_gameFolder.IsEmpty()) {
        MsgError("You cannot left empty\nGame folder\n");
        return FALSE;
    }
    // The separator must be there before later steps join names directly, as s.GameFolder +
    // SplitPath(icons, 3) does near the end.
    m_gameFolder = WithTrailingSep(m_gameFolder);
    if (!HasGameMarker(m_gameFolder)) {
        MsgError("No Panzer2.dat neither HalvIcons.dat found\nNot a valid game folder");
        return FALSE;
    }
    // The two addresses: empty, or one the repository client and the report links accept.
    m_repoAddress.Trim();
    m_searchPage.Trim();
    // Receives the accepted form of the address and is what gets compared and stored below. It
    // stays empty when the field is empty, which clears a stored address.
    CString repo;
    if (!m_repoAddress.IsEmpty() && !IsValidRepoAddress(m_repoAddress, &repo)) {
        MsgError("Map repository address: %s is not valid.\nWrite it as https://host or https://host:port "
                 "(no path).\n",
                 m_repoAddress.GetString());
        return FALSE;
    }
    if (!m_searchPage.IsEmpty() && !IsValidSearchAddress(m_searchPage)) {
        MsgError("Map search page: %s is not valid.\nWrite it as https://host/page/\n", m_searchPage.GetString());
        return FALSE;
    }
    // Everything is committed into the settings the write reads; a failed write puts back what
    // was there, so that Cancel after it closes without changes.
    const CSet before = theSettings;
    // These two live outside CSet, so copying theSettings back would not restore them.
    const int storeBefore = theAppState.m_storeRecentFiles;
    const int internetBefore = RepoInternetState;
    const auto restore = [&] {
        theSettings = before;
        theAppState.m_storeRecentFiles = storeBefore;
        RepoInternetState = internetBefore;
    };
    CSet& s = theSettings;
    const auto commit = [&](int id) {
        const SRegConfigCheck& c = CheckOf(id);
        SetBit(s, c.word, c.mask, Check(id) != 0);
    };
    // This list and the commits below together cover all 16 rows of the table; a new row must be
    // added to one of them, or its tick would never reach the settings.
    for (int id : {2279, 2314, 2321})
        commit(id);
    s.GameFolder = m_gameFolder;
    // An empty e-file folder falls back to the game folder, so the getters of CSet have a folder
    // to build on.
    s.EFileFolder = m_efileFolder.IsEmpty() ? m_gameFolder : WithTrailingSep(m_efileFolder);
    s.MapFilesFolder = Sub(s.GameFolder, "MAPFILES");
    s.MapFolder = Sub(s.GameFolder, "MAP");
    s.LogFolder = WithTrailingSep(m_logFolder);
    for (int id : {1408, 1409})
        commit(id);
    s.AltTxtIcons = m_altTxtIcons;
    s.TxtSound = m_txtSound;
    commit(1598);
    s.SetScrollStep(m_scrollStep);
    for (int id : {2134, 2135, 2138, 1705, 3156, 2611, 2612})
        commit(id);
    theAppState.m_storeRecentFiles = Check(2612) ? 0 : 1;
    const bool noInternet = Check(2613) != 0;
    // Compares with the old bit, so it must run before commit(2613). Without a change the known
    // state is kept; ticking sets it to 0, and unticking sets -1, which leaves the connection to
    // be checked at its next use.
    if (noInternet != ((s.Options2 & kOpt2DisableInternet) != 0)) {
        commit(2613);
        RepoInternetState = noInternet ? 0 : -1;
    }
    commit(2614);
    // Records the dialog's choice as a bit; which file the write below goes to is decided by
    // IniMode, set by the two storage switches.
    SetBit(s, EOptWord::High, kOptHiLocalIni, m_storage == 1);
    commit(2959);

    // "Settings saved" only after a good write; a failed one was reported and keeps the dialog.
    if (s.IniMode == 1) {
        if (!theAppState.WriteIniSettings()) {
            restore();
            return FALSE;
        }
        MsgInfo("\n   Settings saved to local TesselkitHalv.INI file... \n");
    } else {
        if (!theAppState.WriteRegistrySettings()) {
            restore();
            return FALSE;
        }
        // Reads the bit committed just above, so ticking the box already silences this message.
        if (!(s.Options2 & kOpt2SkipOKs))
            MsgInfo("\n   Settings saved to the per-user settings file %s... \n",
                    plat::ProfileStorePath().GetString());
    }
    // Raised before refreshViews runs, so a view that compares the count during the refresh sees
    // the change.
    ++g_settingsCommits;
    // The addresses are the per-user store's in either storage. A new repository address is
    // checked afresh at its first use.
    if (repo != RepoHostAddress()) {
        SetRepoHostAddress(repo);
        // With internet disabled the state must stay as it is, or a new address would reopen the
        // check.
        if (!(s.Options2 & kOpt2DisableInternet))
            RepoInternetState = -1;
    }
    if (m_searchPage != MapSearchAddress())
        SetMapSearchAddress(m_searchPage);

    const auto& links = SettingsDialogLinks();
    const CString icons = Loaded(links.iconLibraryFile);
    // With no library loaded, one is loaded now. One loaded from another folder is replaced by the
    // same file name in the new game folder: "/old/a.dat" becomes "/new/a.dat".
    if (icons.IsEmpty()) {
        if (links.loadIconLibrary)
            links.loadIconLibrary();
    } else if (SplitPath(icons, 0).CompareNoCase(s.GameFolder) != 0 && links.setIconLibraryFile) {
        links.setIconLibraryFile(s.GameFolder + SplitPath(icons, 3));
    }

    // The settings are already saved here, so a log folder that cannot be created is reported and
    // OK still succeeds.
    if (!FileExists(s.LogFolder) && !plat::CreateFolderTree(s.LogFolder))
        MsgErrorCreating(s.LogFolder);
    if (links.refreshViews)
        links.refreshViews();
    return TRUE;
}
