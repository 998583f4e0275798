#pragma once
// The game text tables of one e-file folder: country names, side names, battle results,
// unit-class names and climate-zone names, read from Nations.txt (or the old GUI97.txt) and
// completed by Terrain.txt / TerrainEx.txt, Strings_Efile.txt and Weather.txt, which also
// rewrite the program-wide name tables (GameTexts.h) and the movement-cost table of the
// settings. Every equipment file owns one. The same object reads and writes the nations side
// file (.nax) of a scenario or saved game through CurrentTexts.
#include "data/ComboList.h"
#include "data/FileZrv.h"
#include "platform/base/WinTypes.h"

constexpr int kCountrySlots = 256;
constexpr int kMaxNations = 255;
constexpr int kResultCount = 4;
constexpr int kSideCount = 3;
constexpr int kUnitClassCount = 24;
constexpr int kClimateZoneCount = 22;

// The texts of an old Terrain.txt that the TerrainEx.txt converter carries over.
struct STerrainTexts {
    CString terrainData[19]; // 0..17 the file's data lines, 18 the shallow-sea line
    CString roadSupply;
    CString railSupply;
    CString frozenSupply;
    CString mudSupply;
};

class FileGUI : public FileZrv {
public:
    FileGUI();
    ~FileGUI() override;

    void SetDefaults();
    // Path, countries, results, the first two sides and the classes; the neutral side and the
    // climate zones stay as they are.
    void CopyFrom(const FileGUI& source);

    CString GetSideName(int side, int width) const;
    CString GetCountryName(int country) const;
    void FillCountryCombo(IComboList* combo, const char* firstItem = nullptr) const;
    // The entry of a country filter combo (filled with a first item) that names the country:
    // country + 1, and its last entry "-- No Country" for 255 or any country past the texts.
    int CountryFilterIndex(int country) const;
    void FillClassCombo(IComboList* combo, const char* firstItem = nullptr, int firstClass = 0) const;

    // The nations-file dialog; an empty initial path starts at the e-file folder's Nations.txt.
    CString AskNationsFile(CString initialPath, BOOL open);

    // Texts of a folder: Nations.txt with its companions, or (asked for) an old GUI97.txt.
    BOOL LoadTexts(CString path);
    BOOL LoadTextsForFile(CString anyFilePath);
    BOOL ReadGui97(CString path);
    BOOL ReadMisc(CString path);
    BOOL WriteNationsFromGui();

    // Nations.txt and the nations side file.
    BOOL ReadNations(CString path);
    void ClearNations();
    BOOL ReadNax(CString path);
    BOOL WriteNax(CString path);

    // Terrain costs, renamed texts and climate zones of the folder of path.
    BOOL ReadTerrain(STerrainTexts* keep);
    BOOL ReadTerrainEx();
    BOOL ReadStringsEfile(CString path);
    void ReadWeather(CString path);
    BOOL ConvertTerrainToTerrainEx();

    // The folder the companion files are looked up in: that of path.
    CString TextFolder() const;

    int countryCount = 0;
    char countries[kCountrySlots][30];
    char results[kResultCount][60];
    char sides[kSideCount][60];
    char unitClasses[kUnitClassCount][64];
    char climateZones[kClimateZoneCount][128];
};
