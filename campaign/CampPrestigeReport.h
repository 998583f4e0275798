#pragma once
// The campaign's prestige report: for every slot its prestige settings, the prestige its
// scenario's turns and enemy hexes give the first player, and the result awards and where each
// result leads. A text file in the log folder, shown when written.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

class FileCAM;

// The report's lines ("\n" line ends). notes (when given) gets the problems met reading the
// scenarios: files that do not read, hexes whose owner names no player.
std::string CampaignPrestigeReportText(const FileCAM& cam, std::vector<CString>* notes = nullptr);

// The Campaign menu's command on the loaded campaign: asks for the file (proposed as
// "<log folder><campaign>_prestige.txt"), writes it (CR LF line ends, replacing an old file
// only once complete) and shows it. FALSE when nothing was written (no campaign, the question
// cancelled, or the file could not be written: the user was told).
BOOL RunCampaignPrestigeReport();
