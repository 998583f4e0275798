/*
 * Holds the choices for a new scenario and checks them before anything is built. OnInitDialog sets
 * the starting state, the pick and leave handlers then edit the public fields, and OnOK refuses,
 * or asks about, what it finds there. Choice copies the fields out without checking them again, so
 * it relies on OnOK having returned TRUE. A wildcard pattern in mapFile means that no map was
 * chosen, and OnOK and Choice both read it that way.
 */
#include "scenario/DlgScnNew.h"

#include "app/FileSelect.h"
#include "app/MapFileSelect.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileGAM.h"
#include "platform/base/FileSys.h"

namespace {

BOOL SkipOKs()
{
    return (theSettings.Options2 & kOpt2SkipOKs) != 0;
}

// A search pattern left in the map box names no file.
BOOL IsPattern(const CString& name)
{
    return name.Find('*') >= 0 || name.Find('?') >= 0;
}

} // namespace

DlgScnNew::DlgScnNew() = default;

void DlgScnNew::OnInitDialog()
{
    mapKind = MapImport;
    scenarioFolder = theSettings.GetScenarioFolder(TRUE);
    mapFile = "*.mapx";
    // Browsing the equipment folder needs a MAP folder inside it. Without one browseEfile is
    // forced to 0, so MapPickStart falls back to the game folder.
    browseEnabled = FileExists(theSettings.EFileFolder + "MAP");
    if (!browseEnabled)
        browseEfile = 0;
}

BOOL DlgScnNew::OnPickScenario()
{
    efolderText = "Efolder: " + theSettings.EFileFolder;
    scenarioFolder = theSettings.GetScenarioFolder(TRUE);
    CString chosen;
    theGame.AskScenarioFile(
        chosen, TRUE,
        FormatStr("%s%s.scn", scenarioFolder.GetString(), SplitPath(scenarioName, 1).GetString()), CString());
    // An empty result means no choice was made: scenarioName keeps its old value and the caller
    // sees FALSE.
    if (chosen.IsEmpty())
        return FALSE;
    scenarioName = SplitPath(chosen, 1);
    return TRUE;
}

void DlgScnNew::OnScenarioLeft()
{
    // Comparing with the last proposal tells an untouched intro from one the user typed. With
    // scenario "Alpha" the proposal is "Alpha_i"; renaming the scenario to "Beta" turns it into
    // "Beta_i", but an intro typed as "Mine" stays.
    if (!introName.IsEmpty() && introName != proposedIntro)
        return;
    introName = proposedIntro = SplitPath(scenarioName, 1) + "_i";
}

BOOL DlgScnNew::OnPickIntro()
{
    const CString picked =
        SelectFile(FormatStr("%s%s.ply", scenarioFolder.GetString(), SplitPath(introName, 1).GetString()),
                   "Select intro file (.ply / .txt)", "Intro Files (TXT,PLY) |*.txt;*.ply|", ".ply", TRUE);
    if (picked.IsEmpty())
        return FALSE;
    introName = SplitPath(picked, 1);
    return TRUE;
}

void DlgScnNew::OnMapKind(int kind)
{
    // The message only informs: the kind changes whatever the user does with it. It covers the
    // picture and the tiled kinds, and the SkipOKs option silences it.
    if (kind != MapImport && !SkipOKs())
        MsgInfo("Warning !\nif you don't pick an existing mapfile (.mapx or .map)\nyou will get just the map "
                "image "
                "but no data\nso you would need to define every hex's terrain, roads etc ...\n");
    mapKind = kind;
    // The pattern replaces any file picked under the former kind, so a picture name cannot remain
    // as the map to import. A tiled map has no file and gets an empty name.
    mapFile = kind == MapPicture ? "*.png" : kind == MapImport ? "*.mapx" : "";
}

CString DlgScnNew::MapPickStart()
{
    const char* pattern = mapKind == MapPicture ? "*.png" : "*.mapx";
    mapFile = mapFile.IsEmpty() ? CString(pattern) : SplitPath(mapFile, 1) + pattern;
    const CString folder = browseEfile ? theSettings.EFileFolder : theSettings.GameFolder;
    return folder + "MAP\\" + mapFile;
}

BOOL DlgScnNew::OnPickMap()
{
    const CString start = MapPickStart();
    const CString chosen = mapKind == MapPicture ? SelectPictureFile(start, "Select picture map file")
                                                 : SelectMapFile(start, "Select Mapx file to import");
    if (chosen.IsEmpty())
        return FALSE;
    mapFile = SplitPath(chosen, 3);
    return TRUE;
}

void DlgScnNew::OnColsLeft(int previous)
{
    // Both ends are allowed, so 1 and 120 pass while 0 and 121 bring back previous. That value is
    // not checked here; OnOK tests the size again for a tiled map.
    if (cols >= 1 && cols <= kNewMapMaxCols)
        return;
    MsgInfo("Define columns between 1 and %d", kNewMapMaxCols);
    cols = previous;
}

void DlgScnNew::OnRowsLeft(int previous)
{
    if (rows >= 1 && rows <= kNewMapMaxRows)
        return;
    MsgInfo("Define rows between 1 and %d", kNewMapMaxRows);
    rows = previous;
}

BOOL DlgScnNew::OnOK()
{
    introName = SplitPath(introName, 1);
    if (scenarioName.IsEmpty()) {
        MsgError("\nError\nno scenario file is defined !");
        return FALSE;
    }
    // The scenario keeps the intro's name in a field of 20 bytes and its intro is written under
    // the name kept: cut, it would be another file than the one chosen.
    if (!FileNameFitsField(introName, sizeof SGameData::introName, "intro", "a scenario"))
        return FALSE;
    // The new scenario's file: one of that name is the user's, and replacing it is asked here
    // (the first Save asks again, through Save As).
    const CString target = WithTrailingSep(scenarioFolder) + SplitPath(scenarioName, 1) + ".xscn";
    if (plat::PathExists(target) && !MsgYesNo("%s already exists\nDo you want to replace it ?", target.GetString()))
        return FALSE;
    // The size matters for a tiled map only, so out-of-range numbers left under another kind do
    // not block OK.
    if (mapKind == MapTiled && (cols < 1 || cols > kNewMapMaxCols || rows < 1 || rows > kNewMapMaxRows)) {
        // The numbers the check uses: the grid holds 110 rows and 121 columns, the new map one less.
        MsgError("\nError\nDefine size up to %d rows and %d columns", kNewMapMaxRows, kNewMapMaxCols);
        return FALSE;
    }
    // Missing map and missing intro are not errors: their texts are collected so that one question
    // covers both. SkipOKs drops the intro text but not the map text.
    CString warnings;
    if (mapKind != MapTiled && (mapFile.IsEmpty() || IsPattern(mapFile)))
        warnings += "\nWarning no map defined !";
    if (introName.IsEmpty() && !SkipOKs())
        warnings +=
            "\nWarning\nno scenario intro is defined\nno problem if only used as part of a campaign...";
    if (!warnings.IsEmpty() &&
        !MsgYesNo("%s\n Are you sure you want create with this data ?\n", warnings.GetString()))
        return FALSE;
    return TRUE;
}

SNewScenarioChoice DlgScnNew::Choice() const
{
    SNewScenarioChoice c;
    c.folder = scenarioFolder;
    c.scenarioFile = scenarioName;
    c.introFile = introName;
    // A leftover pattern such as "*.mapx" becomes an empty name here, so the command that builds
    // the scenario does not take it for a file.
    c.mapFile = mapKind == MapTiled || IsPattern(mapFile) ? CString() : mapFile;
    c.title = title;
    c.mapMode = mapKind;
    c.cols = cols;
    c.rows = rows;
    return c;
}
