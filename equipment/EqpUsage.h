#pragma once
// Which scenarios use which equipment items: the item searches over a campaign's or a folder's
// scenarios with their logs, the usage counters of every item (the working word at byte 252 of
// each entry, never stored) with their report, and the list of the game's scenarios that use
// one item. Scenarios are read one at a time and never saved; the flagging takes of each file
// only its units' codes.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

class CScenFile;
class EFile;
struct SUnitCodes;

// Adds the units of a loaded scenario to the usage counters of the e-file: each unit's equipment
// code, its organic transport unless 0 or its own equipment code, and its carrier likewise, each
// when below the item count. A counter that rises from below 1 adds 1 to *newlyFlagged. A unit
// whose transport and carrier are the same item counts it twice. TRUE.
BOOL CountUnitsUsing(EFile& efile, CScenFile& scn, int* newlyFlagged);
// The same for one unit's codes.
void CountUnitUsing(EFile& efile, const SUnitCodes& unit, int* newlyFlagged);
// Some unit of the scenario has the item as its equipment (transports and carriers not looked at).
BOOL ScenarioUsesEquipment(CScenFile& scn, uint16_t code);
// The uses of an item in a scenario as the item searches count them: per unit one for its
// equipment code and one for each of its transport and carrier codes (when not 0) that equal it.
int CountCodeUses(CScenFile& scn, int code);

// A text made fit to be part of a file name: separators, drive colons, wildcard and control
// characters become '_', and a text of dots only becomes "_" (an empty text stays empty).
CString FileNamePart(const CString& text);

struct SEqpSeekResult {
    int scenarios = 0;  // scenarios that use the item
    int total = 0;      // uses over all of them
    int notChecked = 0; // scenarios that could not be read
    CString logPath;    // empty when no log was written (cancelled, or the campaign not read)
    bool cancelled = false; // the user cancelled: no log was written
};

// The item search over the scenarios of a campaign ("E%04d_on_<campaign>.log") or of the .xscn
// files of a folder ("E%04d_onFolder.log"), both in the log folder: the log lists every scenario
// that uses the item with its count, and the scenarios that could not be read; an item that no
// scenario uses is said in a box. The log is shown when it holds lines. Both show their progress
// (core/BatchProgress.h); a cancel ends the search, writes no log and says so.
SEqpSeekResult SeekInCampaign(EFile& efile, int code, const CString& campaignPath);
SEqpSeekResult SeekInFolder(EFile& efile, int code, const CString& folder);

// The usage counters of the view: how many items were flagged by the last flagging, and what
// was flagged (a campaign file or a folder).
class CEqpUsage {
public:
    explicit CEqpUsage(EFile& efile) : efile(efile) {}

    // Flags the items used by the .xscn scenarios of a campaign or of a folder. With items
    // flagged before, asks whether to reset them (No adds the new counts). Shows the outcome;
    // returns the number of newly flagged items. The scan shows its progress; a cancel puts the
    // counters, the count and the source back as they were, says so and sets cancelled.
    int FlagCampaign(const CString& campaignPath);
    int FlagFolder(const CString& folder);
    // "UsedOn_<source>.txt" in the log folder: the used items with their counters, then the
    // unused ones; shown. FALSE (with its box) when nothing is flagged.
    BOOL Report(int iconSet);
    // Every counter back to 0; FALSE when there was nothing to clear.
    BOOL Clear();
    // The usage report's path for the current source.
    CString ReportPath() const;
    // The number of items whose counter is above 0.
    int CountFlagged() const;
    // usedEntries counted again from the items' counters (one pass over the items), and no
    // source once nothing is flagged: the counters start at 0 in every e-file loaded.
    void Recount();

    EFile& efile;
    int usedEntries = 0;
    CString flaggedSource;
    BOOL cancelled = FALSE; // the last flagging was cancelled

private:
    BOOL AskReset();
    int FlagList(const CString& source, const std::vector<CString>& files, int* failures);
};

// "ScenUsingEquip_<e-code> <name>.txt" in the log folder: the scenarios of the e-file folder's
// SCENARIO folder whose units use the item as equipment, each with its title. Asks first and
// offers to show the list after; FALSE when not run (also when the scan was cancelled: the
// list of an earlier run stays as it was).
BOOL ReportScenariosUsingItem(EFile& efile, int code);
