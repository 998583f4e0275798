#pragma once
// The game's list of installed campaigns, campaigns.csv, and its two companions:
// CampaignsNations.csv (country text;country number;e-file name) and CampaignsAuthors.csv (one
// author a line). All three are windows-1252 text read line by line; "*" starts a comment line.
// Fields are separated by every ";": an empty field is kept, so a column never shifts.
//
// campaigns.csv columns, in file order:
//   1 Efile  2 Camfile  3 CamTitle  4 Scenarios ("%3s")  5 CountryID ("%3s")  6 Year ("%5s")
//   7 Period  8 Author  9 EFolder
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

struct efile_camp {
    CString Efile;   // e-file folder name; "." is the root folder itself
    CString EFolder; // e-file folder relative to the root folder, with its closing separator
    CString Camfile; // campaign file name with extension, in the e-file's SCENARIO folder
    CString CamTitle;
    CString Period;
    CString Author;
    CString CountryID;
    CString Year;
    CString Scenarios;

    // EFolder followed by Camfile: what tells two entries apart. The game writes the folder with
    // backslashes and does not tell case apart, so "Efile1\war.xcam" and "efile1/War.xcam" are
    // one campaign.
    CString Key() const
    {
        CString key = EFolder + Camfile;
        key.Replace('\\', '/');
        key.MakeLower();
        return key;
    }
    bool operator==(const efile_camp&) const = default;
};

// The text of a typed field the game could not keep in one column (a ";" or a line break);
// empty when the text fits.
CString CampaignsCsvFieldRefusal(const char* what, const CString& text);

constexpr const char* kCampaignsCsvHeader =
    "*Efile; Camfile; CamTitle; Scenarios; CountryID; Year; Period; Author; EFolder";

// The lines of a text file without their line ends and without comment lines; FALSE when the
// file does not open.
BOOL ReadCsvLines(const CString& path, std::vector<CString>& lines);
// The fields of a line, split at every ';'.
std::vector<CString> SplitCsvFields(const CString& line);

// Appends the entries of campaigns.csv; an empty line is skipped, a line with fewer fields
// leaves the others empty. FALSE when the file does not open.
BOOL ReadCampaignsCsv(const CString& path, std::vector<efile_camp>& entries);
// The file's text as written: the header, then one line per entry.
CString CampaignsCsvText(const std::vector<efile_camp>& entries);
// Copies the existing file to campaigns.txt beside it, then replaces the file with the entries
// (written completely before the old file is replaced). FALSE, the old file kept, when it could
// not be written.
BOOL WriteCampaignsCsv(const CString& path, const std::vector<efile_camp>& entries);

// The first fields of CampaignsNations.csv, sorted, without repeats.
std::vector<CString> ReadNationsCsvCountries(const CString& path);
// The lines of CampaignsAuthors.csv.
std::vector<CString> ReadAuthorsCsv(const CString& path);

// The period of a start year: "Antique" up to 500, "Medievale" up to 1650, "Industrialism" up to
// 1850, "Imperialism/ww1" up to 1930, "ww2" up to 1950, "Modern" up to 2100, else
// "Fictional/fantasy".
CString PeriodOfYear(int year);
// The seven period texts in order.
const std::vector<CString>& PeriodTexts();
