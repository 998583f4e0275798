#pragma once
// The file checker view's decisions without the window: the tree of a scan as rows (parent,
// text, line kind, icon and the campaign and scenario each line belongs to, kept whole), the
// count labels, the picture preview's fitted size, the map ids joined for the map-search page,
// the folder rules of the two folder boxes and the videos a tree line may play.
#include "checker/CamChecker.h"
#include "platform/base/CString.h"

#include <vector>

// Line kinds of the tree (what a double click on the line does).
enum ETreeLineKind {
    kLineBranch = 0, // a branch line or a scenario line
    kLineCamFile = 1,
    kLineScenFile = 2,
    kLineScenNames = 3,
    kLineMap = 4,
    kLineCamIntro = 5,
    kLineWinVideo = 6,
    kLineLossVideo = 7,
    kLineScenText = 8,
    kLineScenMusic = 9,
    kLineScenVideo = 10,
};

struct STreeRow {
    int parent = -1; // index of the parent row, -1 for a line at the root
    CString text;
    int kind = kLineBranch;
    int icon = 0;
    int campaign = 0;  // index of the campaign record
    int scenario = -1; // index of the scenario row, -1 for the campaign's own lines
};

// Campaign mode: one branch per campaign record with rows (branches ordered by their text),
// its files, then each scenario with its files and map.
std::vector<STreeRow> BuildCampaignTree(const CamChecker& checker);
// Scenario mode: one branch for the folder and its scenarios; a failed scan gives the branch
// "0 scenarios in folder" alone.
std::vector<STreeRow> BuildScenarioTree(const CamChecker& checker, bool scanned);

struct SCountLabels {
    CString scans;   // "%d Campaigns" or "%d Scenarios"
    CString maps;    // "%d maps used"
    CString missing; // "Missing %d maps" or "All maps found"
};
SCountLabels CheckerCountLabels(const CamChecker& checker, int scanMode);

// The preview box of 192 x 192 fitted to a picture's shape.
void FitPreview(int width, int height, int& outWidth, int& outHeight);

// Every map id of the picture list (missingOnly: those not found), joined with ",": the
// query of the map-search page.
std::vector<CString> NeededMapIds(const CamChecker& checker, bool missingOnly);
// The map-search address the view may hand to the desktop: an http or https address with the
// ids percent-encoded; empty when no address is set.
CString MapSearchUrl(const std::vector<CString>& ids);

// A typed folder with its separator.
CString FolderWithSeparator(const CString& folder);

// The video a tree line plays: the game's SMACK folder's .smk of the bare name, when it exists,
// else the file the check found (the name, .avi by default, in the e-file's or the game's SMACK
// folder); empty otherwise.
CString TreeVideoPath(const CString& video);
// The music a tree line plays: the game's SOUND folder's .mus of the bare name, when it exists,
// else the file the check found (the name as .ogg, .mp3, .mid or .wav in the e-file's or the
// game's SOUND folder); empty otherwise.
CString TreeMusicPath(const CString& music);
// The text file a tree line shows: the bare name in the check folder, when it exists.
CString TreeTextPath(const CString& checkFolder, const CString& name);

// The equipment file a check folder brings with it (the one the equipment loader would take
// for that folder); whether changing to that folder would load another one than the loaded
// file.
CString EFileForFolder(const CString& folder);
bool FolderChangesEFile(const CString& folder, const CString& loadedEFile);
