#include "app/DocTools.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileGAM.h"
#include "data/SNacInfo.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

BOOL SaveScenarioWithoutKilledUnits(FileGAM& game, const CString& path)
{
    if (!game.units)
        return game.SaveGameFile(path);
    // What leaving the killed units out changes, put back once the file is written.
    const std::vector<CUnit> units(game.units, game.units + kUnitSlots);
    const uint16_t unitCount = game.unitCount;
    SPlayer players[kPlayers];
    std::copy(std::begin(game.player), std::end(game.player), players);
    std::vector<SNacInfo> nations(std::begin(NacInfo), std::end(NacInfo));
    const CString oldPath = game.path;
    char oldName[sizeof game.scenarioName];
    std::memcpy(oldName, game.scenarioName, sizeof oldName);
    const int modified = game.modified;

    game.RemoveKilledUnits();
    const BOOL saved = game.SaveGameFile(path);

    std::copy(units.begin(), units.end(), game.units);
    game.unitCount = unitCount;
    std::copy(std::begin(players), std::end(players), game.player);
    std::copy(nations.begin(), nations.end(), NacInfo);
    game.path = oldPath;
    std::memcpy(game.scenarioName, oldName, sizeof oldName);
    game.modified = modified;
    return saved;
}

void ExportSavedGameAsScenario()
{
    if (!theGame.loaded || theGame.IsScenario()) {
        MsgNotice("No save file is loaded");
        return;
    }
    const CString proposed = FormatStr("%s%s.xscn", theSettings.GetScenarioFolder(TRUE).GetString(),
                                       SplitPath(theGame.path, 1).GetString());
    CString answer;
    theGame.AskScenarioFile(answer, FALSE, proposed, CString());
    if (answer.IsEmpty())
        return;
    const CString path = SplitPath(answer, 4) + ".xscn";
    if (plat::FileExists(path) &&
        !MsgYesNo("Do you really want to overwrite existing:\n%s file ?\n", path.GetString()))
        return;
    if (!SaveScenarioWithoutKilledUnits(theGame, path))
        return;
    if (MsgYesNo("%s \n Created, do you want to load it now ?", path.GetString()) && theDoc)
        theDoc->OpenFile(path);
    if (theDoc) {
        theDoc->UpdateAllViews(nullptr, 1);
        theDoc->UpdateTitle();
    }
}
