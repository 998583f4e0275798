#pragma once
// Finds the campaigns under a folder of the game's installation and makes one campaigns.csv
// entry for each: e-file, campaign file, title, scenario count, country, start year, period,
// author and e-file folder. An e-file folder holds a SCENARIO folder with campaign files, an
// equipment text file whose first line may give the base year ("BYEAR"), and a Nations.txt
// with its country names. The search reaches two levels below the scanned folder, skips a
// folder holding a file named "hidefolder" and does not descend into an e-file folder.
#include "campaign/CamsCsvFiles.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <map>
#include <vector>

struct ScanCampInfo {
    CString EFolder, Efile, Camfile, CamTitle, Period, countryText, Author;
    int country = 0;
    int year = 0;
    uint16_t scenarios = 0;
};

class CamsFolderScanner {
public:
    // caption receives the progress texts (the owner window's caption).
    explicit CamsFolderScanner(std::function<void(const CString&)> caption = {});

    // Scans scanFolder (below root, the folder of campaigns.csv); the number of entries found.
    int Scan(const CString& scanFolder, const CString& root);

    void LoadCampaignsNations();
    void ScanFolders();
    void ScanEfileFolder(CString folder, BOOL top);
    void LoadBaseYear(const CString& folder);
    void LoadNations(const CString& folder);
    void AddCampaign(const CString& camPath, const CString& efileFolder);
    void FindCountryText(ScanCampInfo* info) const;

    CString rootFolder;
    CString scanFolder;
    std::vector<efile_camp> entries;
    int baseYear = 1900;
    int rootLength = 0;
    int foundCount = 0;
    std::map<CString, CString> nationKeys; // "<efile>=<%3s number>" -> country text
    std::vector<CString> nationTexts;      // by country number, at most 255

private:
    void Caption(const CString& text) const;
    // Not to be scanned: holds a file named hidefolder.
    static bool Hidden(const CString& folder);
    std::function<void(const CString&)> m_caption;
};
