#pragma once
// Campaign reports: the missing-file checks of a campaign, the detailed report of one campaign
// or of a folder of campaigns, the scenario table (.csv) of a campaign, and the names of the
// fronts and factions of each country (Fronts.txt) that the detailed report prints.
#include "data/FileCAM.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <vector>

class CFileLog;

// Logs "Scen #<slot> [Intro missing] <base>.txt" (slot < 0) or "Scen #<slot> [missing]
// <base>.txt" when name has a base name and <folder><base>.txt does not exist.
void LogMissingText(const CString& folder, int slot, const char* name, CFileLog* log);

// 0 when name has no base name or its file exists; otherwise its key is recorded in missing
// (once, with slot) and 1 is returned. Movies: <base>.avi in SMACK of the folder above folder,
// then of the game folder. Music: FindSoundFile, recorded as <base>.mp3. Texts:
// <folder><base>.txt. Keys are in lower case.
int CollectMissingMovie(const CString& folder, int slot, const char* name, CamMissingMap& missing);
int CollectMissingMusic(const CString& folder, int slot, const char* name, CamMissingMap& missing);
int CollectMissingText(const CString& folder, int slot, const char* name, CamMissingMap& missing);

// Names of the fronts and factions of each country, as Fronts.txt gives them.
constexpr int kFrontCountries = 256;
constexpr int kFrontNames = 32;
struct SFrontNames {
    CString fronts[kFrontCountries][kFrontNames];
    CString factions[kFrontCountries][kFrontNames];
};

// Empties both tables and reads Fronts.txt from the folder of the current texts' file, else
// from the e-file folder; while it cannot be opened the user is asked for one. FALSE (tables
// empty) when the user cancels.
BOOL LoadFrontsFile(CString (&fronts)[kFrontCountries][kFrontNames],
                    CString (&factions)[kFrontCountries][kFrontNames]);

// The detailed report of a campaign into log. Mode 0: stand-alone (a log that is not open is
// named "<campaign>_REPORT" and opened; the missing-files summary follows; the log is closed
// and shown). Mode 1: one campaign of a batch in the caller's open log. "No CAM loaded !"
// without a loaded campaign.
void ReportCampaign(FileCAM* cam, CFileLog* log, int mode);

// The detailed reports (mode 1) of every campaign file that loads quietly, in the order given,
// into the caller's open log; files that do not load are skipped. One set of work objects
// (and one reading of Fronts.txt) serves them all.
void ReportCampaignFiles(const std::vector<CString>& files, CFileLog* log);

// The Report command for a folder of campaigns: the user picks the folder; then either the
// installed missing-files checker reports it or every campaign that loads gets its detailed
// report in the log "CAMs_REPORT".
void ReportCampaignsFolder();

// The folder question of the folder report: the program's shared folder picker, installed by
// the windows (without one the UI host's plain folder dialog answers). The answer ends with a
// separator; empty when the user gave up.
using CampaignFolderQuestionFn = CString (*)(CString start, CString title);
CampaignFolderQuestionFn InstallCampaignFolderQuestion(CampaignFolderQuestionFn fn);

// The file checker's missing-files report of a folder of campaigns (an empty campaign file:
// every campaign of the folder), which writes and opens its own report. Installed by the file
// checker; without one the folder report asks nothing and writes the detailed reports.
using CamMissingFilesReportFn = void (*)(const CString& folder, const CString& campaignFile);
CamMissingFilesReportFn InstallCamMissingFilesReport(CamMissingFilesReportFn fn);

// One row per scenario of the campaign (semicolon-separated) with its date, climate, map and
// for each player side, countries, fronts, stance, defaults, transports, units and army value.
// A log that is not open becomes "<folder above the campaign>HALVLOG/_<campaign>_ScenTable.csv"
// and is closed and shown at the end (mode 0); in mode 1 the caller's open log is written.
void WriteCampaignScenarioTable(FileCAM* cam, CFileLog* log, int mode);
