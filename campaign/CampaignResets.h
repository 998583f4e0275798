#pragma once
// The campaign view's batch resets over every scenario file the loaded campaign names: unit fuel
// and ammunition back to the equipment file's values, and the leaders of the first player's
// auxiliary units removed. Each scenario is loaded into a batch scenario of its own (never the
// loaded game), changed, and written back as ".xscn" beside the file it was read from: an older
// ".scn" scenario is kept as it is and gets the new file next to it.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CBatchWriter;
class CScenFile;
class EFile;
class FileCAM;

enum class CampReset { Fuel, Ammo, Leaders };

struct CampResetResult {
    int changed = 0;               // scenarios written with changes
    std::vector<CString> notSaved; // changed scenarios whose new file could not be written
    std::vector<CString> skipped;  // log lines: units left alone for a value naming nothing
};

// Changes the units of one loaded scenario; TRUE when any unit changed. Leader numbers above
// the player's 15 records name no record: such a unit keeps its leader and a line is added to
// skipped.
BOOL ResetScenarioUnits(CScenFile& scen, CampReset kind, EFile& efile, std::vector<CString>* skipped);

// Every non-choice slot of cam, its scenario looked for as "<folder><name>.xscn", else ".scn",
// and written as the .xscn through batch (opened over CampSlotScenarioFiles(cam)); a file that
// cannot be read is passed over.
CampResetResult ResetCampaignScenarios(CBatchWriter& batch, const FileCAM& cam, CampReset kind, EFile& efile);

// The view's command: the preconditions, the run over the loaded campaign with the loaded
// equipment file, the campaign marked changed and the closing message. The number of scenarios
// changed.
int RunCampaignReset(CampReset kind);
