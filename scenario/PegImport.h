#pragma once
// The import of a People's General scenario (.scn with its unit-name and map-name files, its
// intro and the game's GUI97.txt country list) into the current game, in memory: the "Import
// Peoples's scenario" dialog moves its controls into this record and calls its steps.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class FileGAM;

constexpr int kPegHeaderSize = 22;
constexpr int kPegPlayerSize = 97;
constexpr int kPegRows = 40;
constexpr int kPegCols = 45;
constexpr int kPegHexSize = 6;
constexpr int kPegTrailerSize = 140;
constexpr int kPegUnitSize = 65;
constexpr int kPegMaxUnits = 400;
constexpr int kPegCountries = 32;

class CPegImport {
public:
    // Initial values, the target folders from the settings, the People's General folder from
    // the profile; the conversion table the identity.
    CPegImport();

    // After "...": reads path (the caller asked for it). FALSE (the user told) when the file is
    // missing or unreadable.
    BOOL ChooseScenario(const CString& path);
    // Reads the scenario into the raw parts and its names: the game loaded now is not touched
    // until Convert, so a choice the user then cancels leaves it as it was.
    BOOL ReadScenario(const CString& path);
    // Country names 1..31 from a GUI97.txt; a 21st line "Recon" ends the list at 20.
    void ReadGui97(const CString& path);
    // A new target equipment-file folder.
    void SetTargetEFolder(const CString& efolder);
    // "CONVERT": game emptied, then the names and the raw parts into it; the intro copied when
    // asked. TRUE when converted.
    BOOL Convert(FileGAM& game);

    // The texts of the two lists: People's General names, and "%02d %s" converted codes.
    CString PegListEntry(int i) const { return pegNames[i]; }
    CString ConvertedListEntry(int i) const;
    // 2605, 2606.
    CString IntroStatus() const;
    CString ScenarioStatus() const;
    // A country code through the table; codes above 31 become 0 (logged).
    int ConvertCountry(int code);

    CString pegFolder;
    CString scenarioPath;
    CString introName;
    CString introPath;
    CString targetFolder;  // the equipment-file folder's SCENARIO folder
    CString targetEFolder; // 2391
    CString targetScenarioName;
    CString targetScenarioPath;
    CString targetIntroName;
    CString targetIntroPath;
    CString title;
    CString unitNamesFile;
    CString mapNamesFile;
    // The names read beside the scenario, each list from "No name" at 0, as the game holds them.
    std::vector<CString> mapNames;
    std::vector<CString> unitNameList;
    int setVisible = 0;
    int copyIntro = 1;
    int scenarioRead = 0;
    int baseYear = 2000;
    int conversion[kPegCountries];
    CString pegNames[kPegCountries];

    uint8_t header[kPegHeaderSize] = {};
    uint8_t players[4][kPegPlayerSize] = {};
    uint8_t hexes[kPegRows * kPegCols][kPegHexSize] = {};
    uint8_t trailer[kPegTrailerSize] = {};
    std::vector<std::array<uint8_t, kPegUnitSize>> unitRecords;
    int unitNameCount = 0;
    int mapNameCount = 0;
    // What the last conversion could not carry over (country codes out of range, a failed copy).
    std::vector<CString> warnings;
};
