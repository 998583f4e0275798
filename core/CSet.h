#pragma once
// The program's one settings object: the folders every editor builds its paths from, the option
// words, the base year of equipment dates and a few run-time values shared by the subsystems.
// Folder fields always end with a separator.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

// OptionsLow bits.
enum : WORD {
    kOptScrollMask = 0x001F,     // scroll step of the map views
    kOptExternalEditor = 0x0020, // "Use Allways External Editor"
    kOptAutoOpenLast = 0x0080,
    kOptAutoRefresh = 0x0100,
    kOptForceAux = 0x0200,
    kOptSelFilter = 0x0400,
    kOptAP = 0x1000,
    kOptMaxiMap = 0x2000,
    kOptFlagsLoaded = 0x4000, // run-time: the icon library's flags were loaded
    kOptLocalEFile = 0x8000,
};

// OptionsHigh bits.
enum : WORD {
    kOptHiUnitsButtonsOff = 0x0001,
    kOptHiScrollTaskBar = 0x0002,
    kOptHiLockEquip = 0x0004,
    kOptHiIconsTable = 0x0008,
    kOptHiF2Toggle = 0x0010,
    kOptHiStackNoSwaps = 0x0020,
    kOptHiMapDefNoFilter = 0x0040,
    kOptHiLocalIni = 0x0080,
    kOptHiBothStrength = 0x0100,
    kOptHiHideStrength0 = 0x0200,
    kOptHiLastSavegameType = 0x0400,
    kOptHiCheckWrongDates = 0x0800,
    kOptHiDebugTitle = 0x1000,
};

// Options2 bits (low word).
enum : DWORD {
    kOpt2UseHistory = 0x0002, // set: no folder history
    kOpt2DisableInternet = 0x0004,
    kOpt2PngFormat = 0x0008,
    kOpt2HalvguiTiles = 0x0010,
    kOpt2SyncMapUnitsFilter = 0x0020,
    kOpt2UseRecentFiles = 0x0040, // set: recent-file lists are not stored
    kOpt2SkipOKs = 0x0200,
    kOpt2CustomRes = 0x0400,
};

// RunFlags bits (never stored).
enum : WORD {
    kRunWindowStateMask = 0x0018, // 0x08 minimised, 0x10 normal, 0x18 maximised
    kRunRestoring = 0x0004,
    kRunEFileLoaded = 0x0020,
    kRunNoTimerScroll = 0x0080,
};

constexpr int kTerrainTypes = 21;
constexpr int kMoveMethods = 16;
constexpr int kGroundConditions = 3;
// "TerFilt" of a terrain filter with no terrain marked and labels off (0 means never set).
constexpr int32_t kTerFiltNoneMarked = 1 << 20;

class CSet {
public:
    CSet();
    virtual ~CSet() = default;

    CString GameFolder;
    CString EFileFolder;
    CString MapFilesFolder;
    CString MapFolder;
    CString MapWorkFolder;
    CString LogFolder;
    CString LastOpen;
    CString OpenedPath;
    CString AltTxtIcons;
    CString TxtSound;
    CString FlagSetName;
    int32_t IniMode = 0;
    int16_t NameErrorCount = 0;
    // The year an e-file's dates count from: an unsigned 16-bit value (0..65535, five-digit
    // years above 9999), held in an int so that it reads the same everywhere it is added to.
    int32_t BaseYear = 1900;
    // Bit t marks terrain t (0..18), bit 19 the labels switch; 0 = never set (see above).
    int32_t TerFilt = 0;
    int32_t MoveCost[kTerrainTypes][kMoveMethods][kGroundConditions] = {};
    WORD OptionsLow = 0;
    WORD OptionsHigh = 0;
    DWORD Options2 = 0;
    WORD RunFlags = 0;

    // Options as the one 32-bit word of the INI file: OptionsLow in bits 0..15.
    DWORD GetOptions() const
    {
        return static_cast<DWORD>(OptionsLow) | static_cast<DWORD>(OptionsHigh) << 16;
    }
    void SetOptions(DWORD options)
    {
        OptionsLow = static_cast<WORD>(options & 0xFFFF);
        OptionsHigh = static_cast<WORD>(options >> 16);
    }
    // Before an INI file is read: the option words as a fresh INI setup has them.
    void SetDefaults();
    BOOL HasMapFilesFolder() const { return !MapFilesFolder.IsEmpty(); }

    // Names inside the e-file folder (full) or bare relative names.
    CString GetScenarioFolder(BOOL full) const;
    CString GetUserScenFolder(BOOL full) const;
    CString GetSaveFolder(BOOL full) const;
    CString GetPanzer2DatPath(BOOL full) const;
    CString GetEquipXeqpPath(BOOL full) const;
    CString GetEquip97Path(BOOL full) const;
    CString GetGui97Path(BOOL full) const;
    CString GetMiscTxtPath(BOOL full) const;
    CString GetFrontsTxtPath(BOOL full) const;
    CString GetNationsTxtPath(BOOL full) const;
    // The game folder's MAP folder.
    CString GetMapFolder() const;
    // The folder of the profile value "Mapx folder" (always the per-user store, whatever
    // IniMode says); GetMapFolder when there is none.
    CString GetMapxFolder() const;
    void SetMapxFolder(CString path);

    int GetScrollStep() const { return OptionsLow & kOptScrollMask; }
    void SetScrollStep(int step)
    {
        OptionsLow = static_cast<WORD>((OptionsLow & ~kOptScrollMask) | (step & kOptScrollMask));
    }
};

extern CSet theSettings;

// Fills the movement-cost table with the built-in costs.
void InitDefaultMoveCosts(CSet& set);

// Drive, folder and name of a data file followed by ".TXT": its side text file.
CString PathWithTxtExt(CString path);

// Converts a leader-names text file into the per-nation block layout (a header line per
// nation, then 31 lines). The nation names come from the current text table, which the game
// data installs below; without it no block is written.
// FALSE, and nothing written, when the source cannot be read, the destination cannot be
// written or no name was copied.
BOOL ConvertNamesToNamesEx(CString source, CString destination);
using NationCountFn = int (*)();
using NationNameFn = CString (*)(int entry);
void InstallNationTexts(NationCountFn count, NationNameFn name);

// Shows a text file: in the program's text viewer, or with the desktop's handler when external
// is set or the option "Use Allways External Editor" is on.
void ShowTextFile(CString path, BOOL external);

// The text viewer comes with the windows: the application installs it. Until then (and when
// none is installed) files go to the desktop's handler.
using TextViewerFn = void (*)(const CString& path);
TextViewerFn InstallTextViewer(TextViewerFn viewer);
