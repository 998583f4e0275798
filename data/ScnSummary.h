#pragma once
// A few facts about a scenario file read straight from their fixed places, without loading it:
// title, start date, map, the first player's country, fronts and factions and the prototype
// window. Reads the older game's .scn, this game's .xscn and, for the map only, choice
// pseudo-scenarios (.xsch).
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

struct SEqp;

class ScnSummary {
public:
    ScnSummary() { Reset(); }

    void Reset();
    // -2: the scenario is missing or unreadable; -1: an older scenario's map file is missing
    // or unreadable; the map number of an older scenario; 0 otherwise.
    int Read(const CString& scenarioPath, const CString& windowPath);
    void ReadWindowFronts(const CString& windowPath);
    void SetProtoWindowEnd();
    BOOL MatchesFronts(const SEqp& eqp) const;
    // The current equipment file's prototypes of the window; the number listed.
    int GetPrototypes(std::vector<int>& codes) const;

    CString file;
    CString mapFile;
    uint16_t mapNumber;
    CString mapPicture;
    int mapFileFound;
    int textFileFound;
    int mapPictureFound;
    CString date;
    int protoAllowed;
    uint8_t windowMonths;
    uint8_t firstCountry;
    uint16_t windowYear;
    uint16_t windowMonth;
    CString windowStart;
    CString windowEnd;
    uint32_t fronts[20];
    uint32_t factions[20];
    uint32_t windowFronts[20];
    uint32_t windowFactions[20];
    uint8_t countries[4][5];
};

// "%2d %3s %d" of a scenario's start date; "SCN not found" when it cannot be read. A bare name
// is looked for in the document's campaign folder, or the scenario folder without a campaign.
CString ReadScenarioDateText(const CString& scenarioFile);
// The first line of <folder><name>.txt, the title of an older scenario ("" for an .xscn name);
// an empty folder is the name's own folder or the scenario folder.
CString ReadScnTxtTitle(const CString& name, CString folder);
// A month's three-letter name ("Jan" .. "Dec"); a month outside the year as its number.
CString MonthAbbrev(int month);
