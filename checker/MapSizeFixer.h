#pragma once
// The map-size fixer: checks every .xscn of a folder against its map picture (the size stored
// beside the size the picture gives), finds units and meaningful hexes lying beyond the map's
// last row or column, reports it all in a log and, unless told to only report, moves them back
// inside and saves each changed scenario after a backup. It can also just write the
// "<picture>_sizeCR.txt" files of maps whose stored size is wrong.
#include "platform/base/CString.h"

#include <functional>
#include <set>
#include <string>

class CGame;

// The dialog's options, its folders and the rules that tie its check boxes together.
struct SFixMapOptions {
    int bakInInput = 0;     // backups beside the scenario as <file>.BAK
    int reportAll = 0;      // scenarios without issues are listed too
    int reportOnly = 1;     // nothing is changed
    int skipTiled = 1;      // scenarios on tiled maps are left out
    int skipSizeReport = 1; // no map-size findings
    int skipMoveHexes = 1;  // out-of-map hexes are reported, not moved
    int skipMoveUnits = 1;  // out-of-map units are reported, not moved
    int onlySizeFiles = 0;  // only write missing or wrong size files
    CString inputFolder;    // ends with a separator
    CString backupFolder;   // ends with a separator
    CString logFile;

    // Defaults from the e-file folder: its SCENARIO folder, a BACKUP folder below that, and
    // HALVLOG/FixMaps_<e-file folder name>.log.
    void Init(const CString& efileFolder);
    // The report-only box was clicked.
    void OnReportOnly();
    // One of the skip-moving boxes or the size-files box was clicked.
    void OnSkipOption();
    // What the dialog shows: the backup folder text, the .BAK box and the folder button
    // follow backupFolderShown / bakBoxEnabled; the five report boxes reportBoxesEnabled.
    bool BackupFolderShown() const { return !reportOnly && !onlySizeFiles && !bakInInput; }
    bool BakBoxEnabled() const { return !reportOnly && !onlySizeFiles; }
    bool ReportBoxesEnabled() const { return !onlySizeFiles; }
};

struct SFixMapCounts {
    int checked = 0;
    int wrong = 0;
    int fixed = 0;
    int notChecked = 0;
};

// " %d Checked.   %d Wrong.   %d Fixed.   %d NoChecked " (finished: with "Finished *" before).
CString FixMapProgressText(const SFixMapCounts& counts, bool finished);

// Moves one meaningful hex that lies beyond the map's last column or row inside the map: to
// the nearest edge hex, or the first free neighbour of it when that one has an owner. With
// moveIt clear only text tells where it could go. 1 when the hex was moved.
int MoveHexIntoMap(int col, int row, CString& text, CGame& game, int lastCol, int lastRow, bool moveIt);

// One run over the input folder. The messages, sorted and without duplicates, follow the
// summary line in the log. progress is told the counts before each scenario.
struct SFixMapRun {
    SFixMapCounts counts;
    std::set<std::string> messages;
    bool noFiles = false;   // no .xscn in the folder (the log has its one line, not shown)
    bool logFailed = false; // the log could not be created
    bool refused = false;   // the options cannot work (told): nothing was read or written
};
SFixMapRun RunFixMap(const SFixMapOptions& options,
                     const std::function<void(const SFixMapCounts&)>& progress = nullptr);

// The tool refuses to run while a scenario or saved game is loaded; true when it may run,
// after telling the user why not.
bool FixMapMayRun();
