#pragma once
// Tool commands of the document that do their own work: a loaded saved game exported as a new
// scenario file, and the check of the units' equipment codes in a folder of saved games.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CBatchWriter;
class CFileLog;
class CGameUnits;
class FileGAM;

// Whether any unit 1..count of the game is killed (deploy state 4).
bool HasKilledUnits(const CGameUnits& game);

// "Export as new SCENARIO file": asks where (the saved game's name in the scenario folder),
// always as .xscn, asks before overwriting, writes the game without its killed units (the
// loaded saved game keeps them) and offers to load the new scenario.
void ExportSavedGameAsScenario();

// The game written as a scenario at path without its killed units; the game itself is left as
// it was (its units, counters, path and name). FALSE when the save failed (told by the save).
[[nodiscard]] BOOL SaveScenarioWithoutKilledUnits(FileGAM& game, const CString& path);

// "Check Unit e-codes": asks for a folder (starting at the saved-game folder), checks every
// saved game in it (*.csv, *.sav, *.eml of the older game, then *.xcsv, *.xsav) against the
// current equipment file, or the folder's "EQUIP.xeqp" for the length of the command, into the
// log "ECodes_checking.log", shown when it holds lines.
void CheckUnitECodes();

// One saved game against an equipment file of eqpCount items: "Cannot open: <path>" when it
// does not read, else "Checking: <path>", a line per code at or past the count and per show
// code that is none of the unit's codes (set to its main code), or "All units checked OK".
// Fixed show codes are written back into this program's own saved games (.xsav, .xcsv, with
// the save's backup) through batch; the older game's saves are never rewritten. The count of
// fixed units.
int CheckScenarioUnitCodes(CBatchWriter& batch, const CString& path, int eqpCount, CFileLog& log);
// The files "Check unit e-codes" reads in folder (ending with a separator), and of those the
// ones it may rewrite (this program's own saved games): what its bracket is opened over.
std::vector<CString> UnitECodesFiles(const CString& folder);
std::vector<CString> UnitECodesRewritable(const std::vector<CString>& files);
