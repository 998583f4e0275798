#pragma once
// What one editor offers another. The editors never include each other's headers: the program's
// start-up fills these with the functions of the editor that owns each, and a command whose
// function is empty is disabled or does nothing. Tests fill in what they need.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

class CUnit;
class FileCAM;
class wxWindow;

// What the global unit changes open with: the calling view's filters and its selected unit.
struct SGlobalPreset {
    int scope = 0;
    int player = 0; // player filter: 0 all, else player + 1
    int unit = 0;   // the unit whose line is selected at opening, 0 none
    int country = 0;
    int unitClass = 0;
    int deploy = 0;
    CString name;
};

struct SEditorLinks {
    // The unit editor's movement-cost table of one movement method, shown modally.
    std::function<void(int method)> showMovementCost;
    // The unit dialog on one unit of the current game (DoModal's result). fromMap: opened from
    // the map view; stack: the units of its hex to step through (null: none).
    std::function<int(wxWindow* parent, int unit, BOOL fromMap, const std::vector<uint16_t>* stack)> editUnit;
    // The stack dialog on the units that wait for the objective hex (col, row), currentUnit first
    // shown.
    std::function<void(const std::vector<uint16_t>& units, int currentUnit, int col, int row)> showObjectiveStack;
    // The global equipment-code changes over the current scenario, opened on a unit (0 none) and
    // the calling view's country and class filters; IDOK when codes changed.
    std::function<int(int presetUnit, int country, int unitClass)> runGlobalCodes;
    // The global unit changes on the current game; TRUE when units changed.
    std::function<BOOL(const SGlobalPreset& preset)> runGlobalDialog;
    // The unit checker on the current game.
    std::function<void()> runUnitChecker;
    // The unit numbers the units view lists now, in its order (empty when it shows none).
    std::function<std::vector<int>()> unitsViewLines;
    // The equipment item picker that the units view's "E&quip.", "&Transp" and "Embark" buttons
    // open (the equipment editor's): the chosen code, or the code given when the user cancelled.
    // anchor: the control the picker opens under (null: centred).
    std::function<int(int code, CUnit* unit, int kind, wxWindow* anchor)> askUnitEquipment;

    // The campaign editor's slot details of one slot of cam (the slot may move); TRUE on OK.
    std::function<BOOL(FileCAM& cam, int& slot)> runCampaignDetails;

    // The fronts window of the equipment view, modeless, on item `item` of the equipment file in
    // use: afterStore runs after its OK stored the item's masks; *holder receives the window and
    // is cleared when the window goes. FALSE when it cannot be made.
    std::function<BOOL(wxWindow* parent, int item, std::function<void()> afterStore, wxWindow** holder)>
        openFrontsWindow;
    // The equipment view's selection moved to item.
    std::function<void(wxWindow* window, int item)> showFrontsItem;
    // The opener lets the window go: no more afterStore calls, and the window is destroyed.
    std::function<void(wxWindow* window)> closeFrontsWindow;

    // The scenario editor's prestige calculator on the current game, with a prestige modifier in
    // percent and the player (0-based) it shows first.
    std::function<void(int modifierPercent, int player)> prestigeCalc;
    // The scenario editor's turn prestige dialog on a player (0-based) of the current game; TRUE
    // when it changed the game.
    std::function<BOOL(int player)> turnPrestige;
};

SEditorLinks& EditorLinks();
