#include "core/CAppState.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RepoState.h"
#include "core/TextScan.h"
#include "core/ValueExpr.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"

#include <cstring>
#include <utility>

CAppState theAppState;

namespace {

ShowSettingsFn g_showSettings = nullptr;
GetEFilePathFn g_getEFilePath = nullptr;
SetEFilePathFn g_setEFilePath = nullptr;

constexpr const char* kIniName = "TesselkitHalv.INI";
constexpr const char* kSettings = "Settings";
constexpr const char* kRecentSection = "Recent File List";

const char* const kRecentFormats[kRecentListCount] = {"File CAM %d", "File SCN %d", "File CSV %d",
                                                      "File EQP %d", "File MAP %d"};
const char* const kIniRecentKeys[kRecentListCount] = {"CAM", "SCN", "SAV", "EQP", "MAP"};

// How a stored integer becomes option bits.
enum class Conv { NonZero, LowBit, Scroll, Whole };
enum class Word { Low, High, Opt2, TerFilt };

struct RegValue {
    const char* name;
    int def;
    Conv conv;
    Word word;
    DWORD mask;
};

// The integer values of section "Settings", in the order they are read and written.
const RegValue kRegValues[] = {
    {"Use Allways External Editor", 0, Conv::NonZero, Word::Low, kOptExternalEditor},
    {"Auto Open Last file", 0, Conv::NonZero, Word::Low, kOptAutoOpenLast},
    {"Auto Refresh", 0, Conv::NonZero, Word::Low, kOptAutoRefresh},
    {"Force Aux", 0, Conv::NonZero, Word::Low, kOptForceAux},
    {"SelFilter", 1, Conv::LowBit, Word::Low, kOptSelFilter},
    {"Scroll", 7, Conv::Scroll, Word::Low, kOptScrollMask},
    {"UseHistory", 0, Conv::LowBit, Word::Opt2, kOpt2UseHistory},
    {"UseRecentFiles", 0, Conv::LowBit, Word::Opt2, kOpt2UseRecentFiles},
    {"DisableInternet", 0, Conv::LowBit, Word::Opt2, kOpt2DisableInternet},
    {"PngFormat", 0, Conv::LowBit, Word::Opt2, kOpt2PngFormat},
    {"SkipOKs", 0, Conv::LowBit, Word::Opt2, kOpt2SkipOKs},
    {"HalvguiTiles", 0, Conv::LowBit, Word::Opt2, kOpt2HalvguiTiles},
    {"CustomRes", 1, Conv::LowBit, Word::Opt2, kOpt2CustomRes},
    {"Local E-File", 0, Conv::NonZero, Word::Low, kOptLocalEFile},
    {"StackNoSwaps", 0, Conv::NonZero, Word::High, kOptHiStackNoSwaps},
    {"BothStrength", 0, Conv::NonZero, Word::High, kOptHiBothStrength},
    {"CheckWrongDates", 1, Conv::NonZero, Word::High, kOptHiCheckWrongDates},
    {"LastSavegameType", 1, Conv::NonZero, Word::High, kOptHiLastSavegameType},
    {"MaxiMap", 1, Conv::LowBit, Word::Low, kOptMaxiMap},
    {"AP", 0, Conv::LowBit, Word::Low, kOptAP},
    {"ScrollTaskBar", 0, Conv::LowBit, Word::High, kOptHiScrollTaskBar},
    {"LockEquip", 1, Conv::LowBit, Word::High, kOptHiLockEquip},
    {"IconsTable", 0, Conv::LowBit, Word::High, kOptHiIconsTable},
    {"TerFilt", 0, Conv::Whole, Word::TerFilt, 0},
    {"SyncMapUnitsFilter", 1, Conv::LowBit, Word::Opt2, kOpt2SyncMapUnitsFilter},
};

DWORD GetWord(const CSet& s, Word w)
{
    switch (w) {
    case Word::Low: return s.OptionsLow;
    case Word::High: return s.OptionsHigh;
    case Word::Opt2: return s.Options2;
    default: return static_cast<DWORD>(s.TerFilt);
    }
}

void SetWord(CSet& s, Word w, DWORD v)
{
    switch (w) {
    case Word::Low: s.OptionsLow = static_cast<WORD>(v); break;
    case Word::High: s.OptionsHigh = static_cast<WORD>(v); break;
    case Word::Opt2: s.Options2 = v; break;
    default: s.TerFilt = static_cast<int32_t>(v); break;
    }
}

void ApplyRegValue(CSet& s, const RegValue& r, int stored)
{
    if (r.conv == Conv::Whole) {
        SetWord(s, r.word, static_cast<DWORD>(stored));
        return;
    }
    DWORD word = GetWord(s, r.word) & ~r.mask;
    switch (r.conv) {
    case Conv::NonZero:
        if (stored != 0)
            word |= r.mask;
        break;
    case Conv::LowBit:
        if (stored & 1)
            word |= r.mask;
        break;
    default: word |= static_cast<DWORD>(stored) & r.mask; break; // Scroll: the five low bits
    }
    SetWord(s, r.word, word);
}

int RegValueOf(const CSet& s, const RegValue& r)
{
    DWORD word = GetWord(s, r.word);
    switch (r.conv) {
    case Conv::Whole: return static_cast<int>(word);
    case Conv::Scroll: return static_cast<int>(word & r.mask);
    default: return (word & r.mask) ? 1 : 0;
    }
}

CString SubFolder(const CString& base, const char* name)
{
    // No game folder yet: no folder of it either (a bare name would be the working folder's).
    if (base.IsEmpty())
        return CString();
    return WithTrailingSep(base) + name + kPathSep;
}

bool HasGameMarker(const CString& folder)
{
    return FileExistsIn("panzer2.dat", folder) || FileExistsIn("HalvIcons.dat", folder);
}

// A Windows drive letter ("D:"), which on this platform only old settings carry.
bool HasDriveLetter(const CString& path)
{
    return path.GetLength() >= 2 && path[1] == ':';
}

} // namespace

ShowSettingsFn InstallShowSettings(ShowSettingsFn fn)
{
    return std::exchange(g_showSettings, fn);
}

void InstallEFilePathLink(GetEFilePathFn get, SetEFilePathFn set)
{
    g_getEFilePath = get;
    g_setEFilePath = set;
}

int CAppState::GetProfileInt(const char* section, const char* entry, int def) const
{
    return plat::ProfileGetInt(section, entry, def);
}

CString CAppState::GetProfileString(const char* section, const char* entry, const char* def) const
{
    return plat::ProfileGetString(section, entry, def);
}

BOOL CAppState::WriteProfileInt(const char* section, const char* entry, int value)
{
    return plat::ProfileWriteInt(section, entry, value) ? TRUE : FALSE;
}

BOOL CAppState::WriteProfileString(const char* section, const char* entry, const char* value)
{
    return plat::ProfileWriteString(section, entry, value) ? TRUE : FALSE;
}

CRecentFiles* CAppState::GetRecentList(int kind) const
{
    return kind >= 0 && kind < kRecentListCount ? m_recentLists[kind].get() : nullptr;
}

void CAppState::DeleteRecentLists()
{
    for (auto& list : m_recentLists)
        list.reset();
}

void CAppState::ClearRecentLists()
{
    for (auto& list : m_recentLists)
        if (list)
            for (int i = 0; i < list->GetSize(); ++i)
                list->SetEntry(i, CString());
}

BOOL CAppState::SaveStdProfileSettings()
{
    if (!m_storeRecentFiles)
        return TRUE;
    plat::ProfileBatch batch;
    bool first = true;
    for (auto& list : m_recentLists)
        if (list) {
            list->WriteList(first);
            first = false;
        }
    if (m_previewPages != 0)
        plat::ProfileWriteInt(kSettings, "PreviewPages", m_previewPages);
    return batch.Commit() ? TRUE : FALSE;
}

CString CAppState::GetBaseFolder()
{
    CString base = ::GetProgramFolder();
    if (!HasGameMarker(base))
        base = ::GetCurrentFolder();
    return base;
}

void CAppState::LoadStdProfileSettings(unsigned listSize)
{
    if (m_recentListSize <= 0)
        m_recentListSize = 4;
    if (listSize == 0)
        listSize = static_cast<unsigned>(m_recentListSize);
    m_recentListSize = static_cast<int>(listSize);
    DeleteRecentLists();
    for (int k = 0; k < kRecentListCount; ++k)
        m_recentLists[k] =
            std::make_unique<CRecentFiles>(0, kRecentSection, kRecentFormats[k], m_recentListSize, 30);
    m_previewPages = GetProfileInt(kSettings, "PreviewPages", 0);
    LoadSettings();
    m_storeRecentFiles = (theSettings.Options2 & kOpt2UseRecentFiles) ? 0 : 1;
}

void CAppState::LoadSettings()
{
    CSet& s = theSettings;
    CString base = GetBaseFolder();
    s.IniMode = FileExistsIn(kIniName, base) ? 1 : 0;
    BOOL ok = s.IniMode == 1 ? ReadIniSettings(base) : ReadRegistrySettings();
    if (!ok) {
        MsgInfo(
            "It seems to be the first time you run %s !!!\nOn the next screen you should configure game "
            "folder\nand, although you can change later whenever you need,\nit is a good idea you pay some "
            "attention to set them properly.\n\nAll settings will be stored on registry, so Tesselkit will "
            "remember\nnext time you use. Enjoy it.\nJorvek\n",
            "Tesselkit ");
        if (g_showSettings)
            g_showSettings();
    }
    s.OptionsHigh |= kOptHiIconsTable;
    s.Options2 &= ~static_cast<DWORD>(kOpt2PngFormat);
    if (s.EFileFolder.IsEmpty())
        s.EFileFolder = s.GameFolder;
    s.MapFilesFolder = SubFolder(s.GameFolder, "MAPFILES");
    s.MapFolder = SubFolder(s.GameFolder, "MAP");
    if (s.LogFolder.IsEmpty())
        s.LogFolder = SubFolder(s.GameFolder, "TSLKIT_Logs");
    if (!s.LogFolder.IsEmpty() && !FileExists(s.LogFolder))
        plat::CreateFolder(s.LogFolder); // one level only; a failure shows when a log is written
    // The sounds text file the user chose stays where it is; without a choice, the game's own
    // in its SFX folder.
    if (s.TxtSound.IsEmpty() && !s.GameFolder.IsEmpty())
        s.TxtSound = SubFolder(s.GameFolder, "SFX") + "Halv_SFX.txt";
    if (s.MapWorkFolder.IsEmpty() || !FileExists(s.MapWorkFolder))
        s.MapWorkFolder = s.MapFolder;
    if (s.Options2 & kOpt2DisableInternet)
        RepoInternetState = 0;
}

BOOL CAppState::SaveSettings(bool tellSaved)
{
    CSet& s = theSettings;
    BOOL ok = s.IniMode == 1 ? WriteIniSettings() : WriteRegistrySettings();
    if (ok && tellSaved && !(s.Options2 & kOpt2SkipOKs))
        MsgInfo("\n   Settings saved... \n");
    return ok;
}

BOOL CAppState::ReadIniSettings(CString folder)
{
    CSet& s = theSettings;
    if (folder.IsEmpty())
        folder = ::GetProgramFolder();
    folder = WithTrailingSep(folder);
    if (!FileExistsIn(kIniName, folder)) {
        folder = ::GetCurrentFolder();
        if (!FileExistsIn(kIniName, folder))
            return FALSE;
    }
    s.GameFolder = folder;
    s.SetDefaults();
    FILE* f = plat::FOpen(folder + kIniName, "rt");
    if (!f)
        return FALSE;

    struct TextKey {
        const char* key;
        CString* target;
    };
    const TextKey textKeys[] = {
        {"EFileFolder=", &s.EFileFolder},
        {"LogFolder=", &s.LogFolder},
        {"TxtSound=", &s.TxtSound},
        {"AltTxtIcons=", &s.AltTxtIcons},
    };
    bool inRecent = false;
    char line[1024];
    while (std::fgets(line, sizeof line, f)) {
        // Only a real line end goes: a last line without one is taken whole.
        StripLineEnd(line);
        if (!line[0] || std::strncmp(line, "rem", 3) == 0)
            continue;
        const char* eq = std::strchr(line, '=');
        CString value = eq ? CString(eq + 1) : CString();
        bool isKey = true;
        bool done = false;
        for (const auto& k : textKeys)
            if (std::strstr(line, k.key)) {
                *k.target = value;
                done = true;
                break;
            }
        if (done) {
        } else if (std::strstr(line, "Options=")) {
            s.SetOptions(static_cast<DWORD>(ReadDecimal(value)));
        } else if (std::strstr(line, "Options2=")) {
            s.Options2 = static_cast<DWORD>(ReadDecimal(value));
        } else if (std::strstr(line, "TerFilt")) {
            s.TerFilt = ReadDecimal(value);
        } else if (std::strstr(line, "Last Open")) {
            s.LastOpen = value;
        } else {
            isKey = false;
        }
        if (isKey)
            continue;
        if (std::strstr(line, "[recent]")) {
            inRecent = true;
            continue;
        }
        if (!inRecent)
            continue;
        int kind = -1;
        for (int k = 0; k < kRecentListCount; ++k)
            if (std::strncmp(line, kIniRecentKeys[k], 3) == 0)
                kind = k;
        if (kind < 0) {
            inRecent = false;
            continue;
        }
        int index = (line[3] >= '0' && line[3] <= '9') ? line[3] - '0' : 0;
        CRecentFiles* list = GetRecentList(kind);
        if (list && index < list->GetSize())
            list->SetEntry(index, std::strlen(line) > 5 ? CString(line + 5) : CString());
    }
    std::fclose(f);
    return TRUE;
}

BOOL CAppState::WriteIniSettings()
{
    const CSet& s = theSettings;
    CString path = s.GameFolder + kIniName;
    plat::CAtomicFile file;
    if (!file.Open(path, "wt")) {
        MsgErrorCreating(path);
        return FALSE;
    }
    FILE* f = file.fp();
    std::fprintf(f,
                 "rem > DO NOT EDIT this file, it is case sensitive and cannot change sequence of lines\n");
    std::fprintf(f, "rem > GameFolder=%s (just to check this file is properly placed)\n",
                 s.GameFolder.GetString());
    std::fprintf(f, "EFileFolder=%s\n", s.EFileFolder.GetString());
    std::fprintf(f, "TxtSound=%s\n", s.TxtSound.GetString());
    std::fprintf(f, "AltTxtIcons=%s\n", s.AltTxtIcons.GetString());
    std::fprintf(f, "Options=%d\n", static_cast<int>(s.GetOptions()));
    std::fprintf(f, "Options2=%d\n", static_cast<int>(s.Options2));
    std::fprintf(f, "LogFolder=%s\n", s.LogFolder.GetString());
    std::fprintf(f, "TerFilt=%d\n", s.TerFilt);
    std::fprintf(f, "Last Open=%s\n", s.LastOpen.GetString());
    std::fprintf(f, "[recent]\n");
    for (int k = 0; k < kRecentListCount; ++k) {
        const CRecentFiles* list = GetRecentList(k);
        int size = list ? list->GetSize() : m_recentListSize;
        for (int i = 0; i < size; ++i)
            std::fprintf(f, "%s%d=%s\n", kIniRecentKeys[k], i, list ? list->GetEntry(i).GetString() : "");
    }
    if (!file.Commit()) {
        MsgErrorCreating(path);
        return FALSE;
    }
    return TRUE;
}

BOOL CAppState::ReadRegistrySettings()
{
    CSet& s = theSettings;
    if (s.IniMode == 1)
        return FALSE;
    ClearRecentLists();
    for (auto& list : m_recentLists)
        if (list)
            list->ReadList();
    for (const auto& r : kRegValues)
        ApplyRegValue(s, r, GetProfileInt(kSettings, r.name, r.def));
    s.LastOpen = GetProfileString(kSettings, "Last Open", "");
    CString eqp = GetProfileString(kSettings, "EQP file", "");
    if (g_setEFilePath)
        g_setEFilePath(eqp);
    else
        m_eqpFileFallback = eqp;

    s.MapFolder.Empty();
    CString candidate = GetProfileString(kSettings, "PG2 Folder", "");
    if (candidate.IsEmpty()) {
        candidate = WithTrailingSep(GetBaseFolder());
        if (HasGameMarker(candidate)) {
            // A fresh store beside an installed game: everything follows the game folder.
            s.GameFolder = candidate;
            s.EFileFolder = candidate;
            s.MapFilesFolder = SubFolder(candidate, "MAPFILES");
            s.MapFolder = SubFolder(candidate, "MAP");
            s.LogFolder = SubFolder(candidate, "TSLKIT_Logs");
            s.AltTxtIcons = FormatString("%sHalvIcons.csv", candidate.GetString());
            s.TxtSound = SubFolder(candidate, "SFX") + "Halv_SFX.txt";
            return TRUE;
        }
        // No game here: the folder the program happened to be started from is no game folder.
        // Everything stays unset until the settings dialog names one.
        candidate.Empty();
    }
    s.GameFolder = WithTrailingSep(candidate);

    s.LogFolder = GetProfileString(kSettings, "TesselkitLogFolder", "");
    s.LogFolder =
        s.LogFolder.IsEmpty() ? SubFolder(s.GameFolder, "TSLKIT_Logs") : WithTrailingSep(s.LogFolder);
    s.MapFilesFolder = SubFolder(s.GameFolder, "MAPFILES");
    s.MapWorkFolder = SubFolder(s.GameFolder, "MAP");
    s.EFileFolder = GetProfileString(kSettings, "EFolder", "");
    s.EFileFolder = s.EFileFolder.IsEmpty() ? s.GameFolder : WithTrailingSep(s.EFileFolder);
    s.AltTxtIcons = GetProfileString(kSettings, "TxtIco file", "");
    if (s.AltTxtIcons.IsEmpty() && !s.GameFolder.IsEmpty())
        s.AltTxtIcons = FormatString("%sHalvIcons.csv", s.GameFolder.GetString());
    s.TxtSound = GetProfileString(kSettings, "TxtMel file", "");
    if (s.TxtSound.IsEmpty() && !s.GameFolder.IsEmpty())
        s.TxtSound = SubFolder(s.GameFolder, "SFX") + "Halv_SFX.txt";

    // Folders follow the game folder to another drive (a removable drive changes its letter).
    // Only drive-letter paths have a drive to follow; a native path is kept as it is.
    if (HasDriveLetter(s.GameFolder))
        for (CString* f : {&s.LogFolder, &s.MapFilesFolder, &s.MapWorkFolder})
            if (HasDriveLetter(*f))
                f->SetAt(0, s.GameFolder[0]);
    return TRUE;
}

BOOL CAppState::WriteRegistrySettings()
{
    const CSet& s = theSettings;
    if (s.IniMode == 1)
        return TRUE;
    plat::ProfileBatch batch;
    plat::ProfileWriteString(kSettings, "Release", m_version);
    // The recent lists go into the same batch: written, or failed, with the rest.
    const BOOL recentOk = SaveStdProfileSettings();
    for (const auto& r : kRegValues) {
        if (std::strcmp(r.name, "SyncMapUnitsFilter") == 0)
            plat::ProfileWriteInt(kSettings, "MapDefNoFilter",
                                  (s.OptionsHigh & kOptHiMapDefNoFilter) ? 1 : 0);
        plat::ProfileWriteInt(kSettings, r.name, RegValueOf(s, r));
    }
    plat::ProfileDeleteEntry(kSettings, "Game file");
    plat::ProfileWriteString(kSettings, "Last Open", s.LastOpen);
    plat::ProfileWriteString(kSettings, "EQP file", g_getEFilePath ? g_getEFilePath() : m_eqpFileFallback);
    plat::ProfileWriteString(kSettings, "PG2 Folder", s.GameFolder);
    plat::ProfileWriteString(kSettings, "EFolder", s.EFileFolder);
    plat::ProfileWriteString(kSettings, "TesselkitLogFolder", s.LogFolder);
    plat::ProfileWriteString(kSettings, "TxtIco file", s.AltTxtIcons);
    plat::ProfileWriteString(kSettings, "TxtMel file", s.TxtSound);
    if (!batch.Commit() || !recentOk) {
        MsgErrorCreating(plat::ProfileStorePath());
        return FALSE;
    }
    return TRUE;
}
