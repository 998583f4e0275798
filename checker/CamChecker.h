#pragma once
// The missing-file checker: for a set of campaigns, or a folder of scenarios, the files they
// need that are not on disk (intro texts, videos, music, scenario files, their texts and map
// pictures, and the older game's map files), with one result row per scenario, how often each
// missing file is needed and which of them are critical (without them a scenario cannot be
// played), and the map pictures the checked scenarios use. Campaigns are read into a
// campaign object of the scan's own, never into the program's current one.
#include "checker/CFolderNames.h"
#include "checker/CLstMap.h"
#include "checker/CLstShp.h"
#include "checker/OrderedMap.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

// Row flags.
enum : uint16_t {
    kRowTextMissing = 0x0001,
    kRowMusicMissing = 0x0002, // or found only as .wav
    kRowVideoMissing = 0x0004,
    kRowScenarioMissing = 0x0008, // could not be opened
    kRowTitleTextMissing = 0x0010,
    kRowMapFileMissing = 0x0020,
    kRowHasPicture = 0x0040, // always set for a tiled map
    kRowCritical = 0x0100,
};

// Campaign flags.
enum : uint16_t {
    kCamMarker = 0x0001, // never set by the checker
    kCamIntroMissing = 0x0002,
    kCamWinVideoMissing = 0x0004,
    kCamLossVideoMissing = 0x0008,
    kCamTextProblem = 0x0010,
    kCamVideoProblem = 0x0020,
    kCamFolderScan = 0x0040,
};

struct SCamCheckRow {
    SCamCheckRow() { Reset(); }
    void Reset();

    CString text;        // scenario text file (default ".txt")
    CString music;       // default ".mp3"
    CString video;       // default ".avi"
    CString scenario;    // scenario file name with extension
    CString title;       // scenario title
    CString titleText;   // an older-game scenario's title text file
    CString mapFile;     // map file name, no extension, lower case
    CString pictureFile; // map picture file name (the map id without one)
    CString mapId;
    CString picturePath;
    uint16_t flags = 0;
};

struct SCamCheckCam {
    // Frees the old rows and makes room for max(n + 1, 100); FALSE (capacity 0) when that fails.
    BOOL AllocRows(int n);
    // One use of a map id (its name without extension): a new id starts at 1 with a picture and
    // at -1 without, each further use moves one step away from zero.
    void AddMap(const CString& mapId, BOOL hasPicture);
    // Map count, maps without picture and the ids joined with ",".
    void SummarizeMaps();
    int GetScenarioCount() const { return scenarioCount; }

    CString fileName; // campaign file name with extension (folder scan: the folder)
    CString title;
    CString introText;
    CString winVideo;
    CString lossVideo;
    uint16_t flags = 0;
    std::vector<SCamCheckRow> rows;
    int rowCapacity = 0;
    int scenarioCount = 0;
    COrderedMap<int> mapTally;
    int maps = 0;
    int mapsWithoutPicture = 0;
    CString mapIds;
};

class CamChecker {
public:
    CamChecker();
    virtual ~CamChecker() = default;

    // Empty arguments: the scenario folder; the MAPFILES folder (else the scenario folder); the
    // game folder's MAP folder.
    void SetFolders(CString checkFolder, CString mapFileFolder, CString pictureFolder);
    // Empties the results; the campaign count and the format flag stay.
    void Reset();

    // Every campaign file matching pattern (empty: every .xcam, or .cam in the older game's
    // mode, of the check folder); the number of files matched, 0 on failure.
    int ScanCampaigns(CString pattern);
    // Every scenario matching pattern as one pseudo-campaign.
    BOOL ScanScenarioFolder(CString pattern);
    // Checks one scenario into row: 1 when the file was read, 0 when it could not be opened.
    int CheckScenario(CString path, SCamCheckRow& row);

    int CheckTextFile(const CString& name, const char* defExt, const CString& folder, const CString& owner);
    int CheckMovie(const CString& name, const CString& owner);
    int CheckSound(const CString& name, const CString& owner);
    void RecordMissing(const CString& file, const CString& owner, int weight);

    // Scans a folder's campaigns (or the one campaign file), writes the report and opens it.
    void ReportMissingFiles(CString folder, CString campaignFile);
    // The HTML report of the last scan, opened when written; the path written (empty: none).
    CString WriteHtmlReport();

    // Whether the repository may be asked for missing files in this scan: asked once, before
    // the first download of a scan, when downloads are possible at all.
    bool MayDownload(const CString& what);

    CString m_checkFolder;
    CString m_mapFileFolder;
    CString m_pictureFolder;
    std::vector<SCamCheckCam> m_campaigns;
    CLstShp m_pictures;
    CLstMap m_mapFiles;
    COrderedMap<int> m_scenarioUses;
    COrderedMap<int> m_missingFiles;
    std::vector<CString> m_messages;
    int m_criticalMissing = 0;
    int m_otherMissing = 0;
    int m_campaignCount = 0;
    int m_pictureCount = 0;
    int m_xcam = 1; // 1: the game's formats; 0: the older game's
    MAP_Node m_curMapNode;
    SHP_Node m_curShpNode;

private:
    CFolderNames m_names;
    int m_downloadConsent = 0; // 0 not asked in this scan, 1 yes, -1 no
};
