#pragma once
// Tool commands of the document that do their own work: a loaded saved game exported as a new
// scenario file.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class FileGAM;

// "Export as new SCENARIO file": asks where (the saved game's name in the scenario folder),
// always as .xscn, asks before overwriting, writes the game without its killed units (the
// loaded saved game keeps them) and offers to load the new scenario.
void ExportSavedGameAsScenario();

// The game written as a scenario at path without its killed units; the game itself is left as
// it was (its units, counters, path and name). FALSE when the save failed (told by the save).
BOOL SaveScenarioWithoutKilledUnits(FileGAM& game, const CString& path);
