#pragma once
// The campaign view's tools for its selected slot: the "T" buttons that play the slot's and the
// campaign's music and movies, the prototype lists of the slot's scenario (with the older
// .proto list converted first), and renaming the slot's scenario with its text files.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>

class CCampViewData;
class ScnSummary;

// The Campaign menu's commands of these tools.
constexpr int ID_CV_SHOW_PROTOS = 32970;     // "Show Protoypes for selected scenario"
constexpr int ID_CV_PRESTIGE_REPORT = 33067; // "Campaign Prestige report"
constexpr int ID_CV_FLOW_REPORT = 33062;     // "Campaign report (Scenarios, Maps and Dates)"
// "Report options used by campaign's scenarios ": the frame's folder report of the same id,
// taken over by the view while it is active, on the loaded campaign's scenarios.
constexpr int ID_CV_OPTIONS_REPORT = 33165;

// --- previews ---
BOOL IsCampMusicButton(int id);
BOOL IsCampVideoButton(int id);
// The name a "T" button previews, as the view holds it now; null for another id.
const CString* CampPreviewName(const CCampViewData& d, int buttonId);
// A music name is looked for as a sound of the SOUND folders; nothing happens when the name
// is empty or names no file. TRUE when it started playing.
BOOL CampPreviewMusic(const CCampViewData& d, int buttonId);
// A movie name is "<SMACK folder><name>.avi" of the equipment-file folder, else of the game
// folder; a movie found nowhere is reported with the game folder's path. TRUE when it played.
BOOL CampPreviewVideo(const CCampViewData& d, int buttonId);

// --- prototype lists ---
// The prototype dialog: mode 1 the list the scenario's summary computes, 0 the custom list of
// customFile; installed by the windows.
using CampProtoListFn = std::function<void(ScnSummary& summary, int mode, const CString& customFile,
                                           const CString& caption1, const CString& caption2)>;
void InstallCampProtoList(CampProtoListFn fn);
BOOL HasCampProtoList();
// "Show Protos" on the selected slot: its .proto list converted, then (from the second slot
// on) the dialog on the scenario's computed list. The view refreshes the slot afterwards, so
// that "Custom Protos" shows once an .xproto exists.
void CampShowProtos(CCampViewData& d);
// "Custom Protos": the dialog on the slot's .xproto list.
void CampCustomProtos(CCampViewData& d);

// --- renaming ---
// A new scenario name: a plain name of 1 to 15 characters, no folder, no dot (the extension
// is the program's), none of \ / : * ? " < > |, no control character and no blank at either
// end.
BOOL IsValidNewScenarioName(const CString& name);
// "RenScen" on the selected slot: the scenario and its side files get the new name, the slot
// follows, and (when the user agrees) its intro and result text files take names made from it.
// A text file whose new name is taken keeps its old name. TRUE when the scenario was renamed.
BOOL CampRenameScenario(CCampViewData& d);
