#pragma once
// The scenario text report: general data, units, players and the owned hexes of the map of
// the loaded game, written as a text file and shown.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <string>

class FileGAM;

// The sections the user picks ("Report Options").
struct SReportSections {
    int general = 1;
    int units = 1;
    int players = 1;
    int mapSettings = 1;
    BOOL Any() const { return general || units || players || mapSettings; }
};

// The sections proposed from a view kind: the units view leaves the map out, the map settings
// view proposes the general data and the map only.
SReportSections ReportSectionsForView(int viewKind);

// "<log folder>REPORT_<game's file name>.log".
CString ScenarioReportProposedPath(const FileGAM& game);

// The text of the chosen sections of game, with "\n" line ends.
std::string ScenarioReportText(const FileGAM& game, const SReportSections& sections);

// Writes the text to path in text mode; FALSE (the user told) when the file cannot be created.
BOOL WriteScenarioReport(const FileGAM& game, const SReportSections& sections, const CString& path);

// The options dialog the windows install: runs it modally on the proposed sections; TRUE after
// OK (sections holds the user's choice).
using ReportOptionsDialogFn = std::function<BOOL(SReportSections&)>;
void InstallReportOptionsDialog(ReportOptionsDialogFn fn);

// The whole command for the current game: options dialog, file question, report, viewer.
void RunScenarioReport();
