#pragma once
// The report of the scenarios of a folder, or of the loaded campaign, that use any of a chosen
// set of rule options: a CSV table with one Y/N column per option, or a text listing. The
// "Report Scenarios having selected options" dialog moves its check boxes into this record
// and runs it.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CGame;
class FileCAM;

// One option: its CSV column, the check box that selects it (0: reported only), the rule word
// holding it and its bit, and its name in the text listing.
struct SScnOption {
    const char* column;
    UINT control;
    int word; // 0 rule word A, 1 B (32 bits), 2 C, 3 the victory word
    uint32_t mask;
    const char* listing;
};
// In CSV column order.
const std::vector<SScnOption>& ScnOptionTable();

constexpr UINT IDC_SCNOPT_PG2MODE = 2502;
constexpr UINT IDC_SCNOPT_EXTNAVAL = 2607;
constexpr UINT IDC_SCNOPT_SUBS = 2608;

class ScnOptionsReport {
public:
    ScnOptionsReport();

    // The tick of an option's check box.
    int& Tick(UINT control);
    int GetTick(UINT control) const;
    // "Tic ALL": every box except "Mode PG2" and "Subs don't require DLOF ".
    void TickAll();

    // "<log folder>ScenOptionsUsed.csv" or ".log".
    CString ReportPath() const;
    // The whole OK: creates the file (bare line feeds), writes head and scan. 1 done, 0 the scan
    // failed ("Something went wrong!" is the caller's), -1 the file could not be created (the
    // user told).
    int Run(const FileCAM* campaign);

    // The pieces, for the file already open.
    void WriteHead(FILE* f, const FileCAM* campaign) const;
    int ScanFolder(FILE* f);
    int ScanCampaign(FILE* f, const FileCAM* campaign);
    // 1 when the game uses a ticked option (the row written), else 0.
    int TestScenario(FILE* f, const CGame& game, const CString& name) const;

    CString scanFolder;
    int fileType = 1; // 0 .scn, 1 .xscn
    int campaignMode = 0;
    int csv = 1;
    int scanned = 0;
    int reported = 0;

private:
    std::vector<int> m_ticks; // one per entry of the table
};

// The scenario files of a folder as read by the folder scan (the name and whether it read);
// used by the scan and its measurements.
BOOL ReadScenarioData(CGame& game, const CString& path);
