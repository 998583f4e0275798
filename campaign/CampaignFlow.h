#pragma once
// The overview of one campaign: the list of its slots (file, title, date, map picture and the
// four next-scenario links, or a choice slot's choices), the campaign flow report written as
// HTML, CSV or text, and the hiding of a campaign's scenarios in the game.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

class FileCAM;

// One row of the slot list.
struct camScnInfo {
    CString file;    // name and extension (a missing scenario: the path tried last)
    CString text;    // the slot's text file (.txt); a choice slot: one line per choice
    CString title;   // the scenario's title, or the choice count
    CString map;     // map name, or the choice's picture
    CString picture; // full path of the map picture, empty when none
    BOOL hasPicture = FALSE;
    BOOL isChoice = FALSE;
    CString date; // the scenario's date; a choice slot: its goto targets
    uint16_t nextBV = 0, nextV = 0, nextTV = 0, nextL = 0;
};

// The slots of the campaign listed last (the details dialog and the flow report read it).
extern std::vector<camScnInfo> CampaignScenarioList;

// One row of the details dialog's list: "#", scenario, date, BV, V, TV, L.
struct SCampListRow {
    CString cells[7];
};

// "Ls" for 255, "Win" for 254, else the number.
CString OutcomeText(int next);
// Date, map, title and picture of a normal slot's record from its scenario file in folder;
// FALSE for a choice record or a scenario that cannot be read.
BOOL FillScnInfoFromScenario(camScnInfo* info, CString folder);
// Rebuilds CampaignScenarioList from cam (null: the current campaign), one record per slot;
// work is the record being filled (may be null); rows, when given, get the dialog's list rows.
void BuildCampaignScenarioList(FileCAM* cam, camScnInfo* work, std::vector<SCampListRow>* rows);

// The report's format by the file's extension: ".html" HTML, ".csv" CSV, anything else text.
enum class EFlowReportKind { Html, Csv, Text };
EFlowReportKind FlowReportKindOf(const CString& path);
// The flow report of cam from CampaignScenarioList as the file's bytes (line ends as written in
// text mode, CR LF).
std::string CampaignFlowReportText(EFlowReportKind kind, const CString& title, FileCAM* cam);
// Asks for the report file, writes it and opens it with the desktop; FALSE when it could not
// be written (the user was told). A cancelled question is TRUE.
BOOL WriteCampaignFlowReport(CString title, FileCAM* cam);
// The flow report of the current campaign; FALSE when none is loaded.
BOOL ReportCurrentCampaignFlow();

// Marks every scenario file of cam (null: the current campaign, or one asked for when none is
// loaded) hidden in the game: byte 15 of an .xscn, byte 1 of a .scn. Returns the number of
// files changed.
int HideCampaignScenarios(FileCAM* cam);
