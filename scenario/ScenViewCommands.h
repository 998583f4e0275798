#pragma once
// The commands of the scenario summary view that pick files for the loaded game, switch its map
// to tiles, list the equipment a player can get, and run the scenario's dialogs, with what each
// changes afterwards. The dialogs that live in windows are handed in (the view passes its
// windows, tests pass fakes); the dialogs of other editors are installed services, and while
// one is missing its command is unavailable.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

class CScenViewData;
class CDlgScenOptions;
class CDlgVictoryConditionsEx;
struct DlgScnTemplateOptions;

// The map size question (dialog 563) in its new-map mode: first row and column fixed at 0;
// TRUE on OK with the last row and column chosen.
using AskMapSizeFn = BOOL (*)(int& lastRow, int& lastCol);
AskMapSizeFn InstallAskMapSize(AskMapSizeFn fn);
AskMapSizeFn GetAskMapSize();
// The equipment list dialog (dialog 391) in mode 0 over a list of item codes.
using EqpMatchFn = void (*)(int mode, const std::vector<uint16_t>& codes);
EqpMatchFn InstallEqpMatch(EqpMatchFn fn);
EqpMatchFn GetEqpMatch();

// The turn prestige dialog opened on a player (0-based index), TRUE when it changed something.
using TurnPrestigeFn = BOOL (*)(int player);
TurnPrestigeFn InstallTurnPrestige(TurnPrestigeFn fn);
TurnPrestigeFn GetTurnPrestige();
// The player both prestige commands work on: the one the lower frame shows.
int ScenPrestigePlayer(const CScenViewData& d);
// "Eval Prestige on Map": 100 for a scenario, else the stored modifier of that player.
int ScenEvalPrestigeModifier(const CScenViewData& d);
// 32792 and 1581: TRUE when the turn prestige dialog changed the game.
BOOL ScenOnTurnPrestige(CScenViewData& d);
void ScenOnEvalPrestige(const CScenViewData& d);

// 2400: TRUE when OK changed a rule switch.
BOOL ScenOnScenarioOptions(CScenViewData& d, const std::function<BOOL(CDlgScenOptions&)>& run);
// 2401: the dialog loaded from the game, run, stored on OK; TRUE when OK was pressed.
BOOL ScenOnVictoryConditions(CScenViewData& d, const std::function<BOOL(CDlgVictoryConditionsEx&)>& run);
// 3033 and 3034: TRUE when a file was written or applied.
BOOL ScenOnExportTemplate(CScenViewData& d);
BOOL ScenOnImportTemplate(CScenViewData& d);
// 1211 (and a click on "MAP file"): TRUE when a picture was set.
BOOL ScenOnMapPicture(CScenViewData& d);
// 2866 checked: the map is drawn from tiles from now on.
void ScenOnTileMap(CScenViewData& d);
// 33181: TRUE when the map was given a new size.
BOOL ScenOnTiledMap(CScenViewData& d);
// 1209 / 1210 (music 1 or 2): TRUE when a file was picked.
BOOL ScenOnSelectMusic(CScenViewData& d, int which);
// 1480 / 1481: the music file that plays (empty when nothing was asked to play).
CString ScenMusicPath(const CScenViewData& d, int which);
BOOL ScenOnPlayMusic(const CScenViewData& d, int which);
// 1208: TRUE when an intro was picked.
BOOL ScenOnSelectIntro(CScenViewData& d);
// 1215: the text file the command opens (empty when the user stopped it).
CString ScenIntroTextPath(const CScenViewData& d);
BOOL ScenOnEditIntro(const CScenViewData& d);
// 2379 / 2380: the codes of the items the player (0 player 1, 1 the lower frame's) can get.
std::vector<uint16_t> ScenAvailableEquipment(const CScenViewData& d, int frame);
void ScenOnShowUnits(const CScenViewData& d, int frame);
