#pragma once
// One row of the Check Scenarios list (a scenario file of an equipment-file folder with the
// presence of its intro, map picture and music), and the list's decisions: the scan of the
// SCENARIO and USERSCEN folders, the listed rows and their texts, the detail lines of a row,
// the picture to show and its fit, the report and the file to load.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

enum : uint16_t {
    kScnUser = 0x01,     // in a USERSCEN folder
    kScnShown = 0x02,    // not marked hidden
    kScnIntro = 0x04,    // intro file found
    kScnReserved = 0x08, // never set
    kScnMap = 0x10,      // map picture found
    kScnMusic1 = 0x20,
    kScnMusic2 = 0x40,
};

constexpr int kScnTitleMax = 254;

struct ScnInfo {
    CString folder;   // drive and folder, lower case, with its separator
    CString fileName; // name and extension as found
    CString mapName;  // picture name without extension, lower case; empty: tiled map
    CString title;
    CString introName; // without extension
    CString introText; // file found, "no intro" or "<name>  [PLY]"
    CString music1;
    CString music2;
    CString unitsText;  // "%d Units"
    CString mapPicture; // full path of the picture found, else empty
    uint16_t flags = 0;

    // Empties everything but the folder.
    void Clear();
    // Fills the row from a scenario file. FALSE when the file could not be opened (the user
    // told; the row keeps folder, file name and user flag).
    BOOL Load(const CString& path);
    BOOL Has(uint16_t f) const { return (flags & f) != 0; }
};

// A music name counts as found when empty, or as "<folder>SOUND\<name>.mp3" of the e-file
// folder or else of the game folder.
BOOL ScnMusicFound(const CString& name);

// The title and unit count of an open scenario's bytes (after the header, map and units
// sections); the title keeps at most 254 characters.
void ReadScnTitleAndUnits(const std::vector<uint8_t>& bytes, const CString& path, CString& title, int& units);

// The fit of a picture of w x h into a frame of fw x fh: never enlarged, the ratio kept.
void FitPictureInFrame(int w, int h, int fw, int fh, int& outW, int& outH);

class CListaData {
public:
    struct SItem {
        CString text;
        int row = -1;
    };
    struct SDetail {
        CString items;       // 1136
        CString title;       // 1826
        CString fileLine;    // 1827
        CString mapLine;     // 1596
        CString introLine;   // 1010
        CString folderLine;  // 1019 and 1018
        CString picturePath; // what the picture shows ("" hides it)
    };

    // Scans "<folder>SCENARIO\*.xscn" then "<folder>USERSCEN\*.xscn".
    void Scan();
    // The listed rows with their texts, sorted as the list box sorts (by text, ignoring case).
    std::vector<SItem> ListItems() const;
    // The index of the item whose text begins with the result path, else -1.
    int PreselectIndex(const std::vector<SItem>& items) const;
    SDetail Detail(const std::vector<SItem>& items, int index) const;
    // The picture for a row: the map picture (a .shp converted to a .png beside it) when "Map"
    // is on and found, else the intro picture "<folder><intro name>".
    CString PicturePath(const ScnInfo& row) const;
    // The first picture that exists when path cannot be shown: "start*.png" in the HALVDAT
    // folder above path's folder, "campic.jpg", then "HALVDAT\start_halv.png" of the game folder.
    static CString FallbackPicture(const CString& path);
    // "<folder>USERSCEN\<file>" or "<folder>SCENARIO\<file>".
    CString LoadPath(const ScnInfo& row) const;
    // Load: FALSE (nothing chosen) for no row or a row without file name; else sets loaded and
    // the result path.
    BOOL ChooseRow(const ScnInfo* row);
    // A row the "Report only if missing any " filter lets through.
    BOOL ReportRow(const ScnInfo& row) const;
    // Writes the report of the listed rows into the log folder; the log's path, empty when the
    // list is empty. The log is left closed; show decides whether it is shown.
    CString WriteReport(const std::vector<SItem>& items, BOOL show) const;
    // The edited folder: a separator added; TRUE when it differs from before (rescan).
    BOOL SetFolderText(CString text);

    CString folder;
    int includeShown = 1;
    int includeHidden = 0;
    int sortBy = 0; // 0 title, 1 file name
    int reportCsv = 1;
    int reportMissingOnly = 0;
    int showMap = 1;
    CString resultPath;
    int loaded = 0;
    std::vector<ScnInfo> rows;
};
