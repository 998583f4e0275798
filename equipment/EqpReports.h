#pragma once
// The equipment reports: the database CSV, the prototype list, transports by weight, wrong
// data, the wrong-dates and multi-country checks, and the icon and Pedia reports. Each report
// has a text builder (the bytes of its file, tested without any question asked) and a command
// that asks for the file, writes it and opens it, on the current equipment file. The item lists
// are the e-codes of the equipment view's list rows, top to bottom.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class EFile;
struct SIconCSV;

// Writes text to path in text mode, the old file replaced only once every byte is written.
BOOL WriteEqpReportFile(const CString& path, const std::string& text);

// ---- the database CSV: every item; text values enclosed in byte 0xA7 ----
std::string EqpDbaseCsvText(EFile& efile, const CString& efolderName);
int WriteEqpDbaseCsv();

// ---- the prototype list ----
std::string EqpProtoListText(EFile& efile, const std::vector<int>& codes);
int WriteProtoList(const std::vector<int>& codes);

// ---- transports by weight: items 1 .. count - 1 of the transport classes; countryFilter 0
// for every country, else the country + 1 ----
std::string EqpTransportWeightsText(EFile& efile, int countryFilter);
int ReportTransportWeights(const std::vector<int>& codes, int countryFilter);

// ---- wrong data: every item; *findings the number of lines found ----
std::string EqpWrongDataText(EFile& efile, int* findings);
int ReportWrongData(const std::vector<int>& codes);

// ---- the two checks of the whole file ----
std::string EqpWrongDatesText(EFile& efile, int* findings);
void CheckWrongDates();
// The items with a multi-country mask; the text of the report up to the question.
std::string EqpMultiCountryText(EFile& efile, int* items);
// TRUE when masks were cleared (the caller marks the e-file modified and refreshes).
BOOL CheckMultiCountry();

// ---- icon sets: kind 0 all, 1 used, 2 strange, 3 missing ----
using EqpIconLookupFn = std::function<bool(const CString& name)>;
struct SEqpIconsetReport {
    std::string text;
    int rows = 0;
    std::vector<int> strange; // kind 2: the items whose icon set looks suspicious
};
SEqpIconsetReport EqpIconsetsText(EFile& efile, const std::vector<int>& codes, int kind, BOOL csvRows,
                                  const EqpIconLookupFn& lookup);
// The Default name's first six characters into the other three icon fields of each item, the
// rest of each 8-byte field zeroed; the number of items changed.
int EqpCopyDefaultIcons(EFile& efile, const std::vector<int>& codes);
// The command; lookup empty: the loaded icon library with its keep list. The number of items
// whose icons were made uniform (the caller refreshes; the e-file is marked modified).
int ReportIconsets(const std::vector<int>& codes, int kind, const EqpIconLookupFn& lookup = {});

// ---- fake icons: the log lines; translate: the keep list's name for an upper-cased name ----
std::vector<CString> EqpFakeIconLines(EFile& efile, const std::vector<int>& codes,
                                      const std::function<CString(const CString&)>& translate);
int ReportFakeIcons(const std::vector<int>& codes);

// ---- names and icon descriptions ----
std::string EqpNamesVsIconsText(EFile& efile, const std::vector<int>& codes,
                                const std::map<CString, SIconCSV>& descriptions);
int ReportNamesVsIconDescriptions(const std::vector<int>& codes);

// ---- the table of distinct icon names ----
std::set<CString> EqpIconTableNames(EFile& efile, const std::vector<int>& codes);
int WriteIconTable(const std::vector<int>& codes);

// ---- missing Pedia files ----
std::string EqpMissingPediaText(EFile& efile, const std::vector<int>& codes, const CString& pediaFolder,
                                int* missing);
int ReportMissingPedia(const std::vector<int>& codes);
