#pragma once
// The unit tools of the map settings view without its windows: facing, reinforcement and
// disband turns, naming, splitting and joining the selected unit, and the selection after a
// cut. Each returns TRUE only when it changed something.
#include "platform/base/WinTypes.h"

class FileGAM;

// Steps the facing down or up, wrapping within 0..15.
BOOL StepUnitFacing(FileGAM& game, int unit, int step);
// A typed facing, kept within 0..15.
BOOL SetUnitFacing(FileGAM& game, int unit, int value);
// The "Reinf." value: below 0 a disband turn, above 0 a reinforcement turn (the unit waits in
// the HQ), 0 neither (a unit with a position is deployed).
BOOL SetUnitReinforceTurn(FileGAM& game, int unit, int value);
// The value "Reinf." shows: minus the disband turn when set, else the reinforcement turn.
int UnitReinforceValue(const FileGAM& game, int unit);
// "Name Unit": asks for the unit's own name.
BOOL NameUnitCommand(FileGAM& game, int unit);
// "\": a copy of the unit with half the strength; TRUE when a unit was added.
BOOL SplitUnitCommand(FileGAM& game, int unit);
// Ctrl+J: joins the first fitting unit of the same equipment on the unit's hex; TRUE when two
// units became one.
// removed (when given) gets the number of the record that went away.
BOOL JoinUnitsCommand(FileGAM& game, int unit, int* removed = nullptr);
// The unit selected after unit was cut.
int SelectionAfterCut(int unit);

// "Move Reinforces to Pool": every reinforcement leaves the map (row and column 0); its deploy
// state stays. The lowest such unit, or 0 when there is none.
int MoveReinforcementsToPool(FileGAM& game);
// Whether any unit of the game has a reinforcement turn (what the move above works on).
BOOL HasReinforcements(const FileGAM& game);

// The unit purchase dialog, installed by the unit editor: the player whose units are bought and
// the scenario's year and month; returns the last unit bought, 0 when none.
using MapPurchaseFn = int (*)(int player, int year, int month);
MapPurchaseFn InstallMapPurchase(MapPurchaseFn fn);
MapPurchaseFn GetMapPurchase();
