#pragma once
// The units view's commands that change which units the game holds and in which order: clone,
// remove the selected units or all of them, cut, copy and paste through the unit clipboard, swap
// two units and move one up or down the list. Each asks its questions through the message boxes,
// changes the unit array of the game and marks it modified; the view refills afterwards.
//
// Links between units (carrier links, hangar lists, followed units) keep naming the same units
// whatever moves: records that move take their links along.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class FileGAM;

// "Clone w/ Same Name" / "Clone w/ New Name".
enum { kCloneSameName = 0, kCloneNewName = 1 };

// What the clone dialog shows and returns (dialog 236).
struct SCloneAsk {
    int source = 0;
    int maximum = 100;
    int clones = 1;
    int nameMode = kCloneSameName;
    // Texts of the dialog.
    CString unitText;  // "CLONING UNIT: %s"
    CString maxText;   // "Max: %d clones"
    CString nameGroup; // "Name: %s" or "No Name"
    BOOL namesEnabled = FALSE;
};
// Fills the dialog's texts from the source unit.
void InitCloneAsk(FileGAM& game, SCloneAsk& ask);
// The clones edit left: held to 1..maximum (1 when the maximum is below 1).
void FitCloneCount(SCloneAsk& ask);

// The clone command: the checks and questions before the dialog, the dialog (through ask, which
// returns FALSE on Cancel) and the clones made after current. Returns the first clone's index, or
// -1 when nothing was made.
using CloneDialogFn = BOOL (*)(SCloneAsk& ask, void* context);
int CloneCommand(FileGAM& game, int current, CloneDialogFn dialog, void* context);
// The clones themselves (after every check): clones copies of unit current placed after it.
void MakeClones(FileGAM& game, int current, int clones, int nameMode);

// Removes the units at the indexes (after the question); the new current unit, or -1 when the
// user said No or nothing could be removed.
int RemoveSelectedUnits(FileGAM& game, const std::vector<int>& indexes, int current);
// Removes every unit (after the question); FALSE when the user said No.
BOOL RemoveAllUnits(FileGAM& game);
// Copies the unit to the clipboard; with cut it is removed after the question, and only when the
// copy was made. The new current unit, or -1 when nothing changed.
int CutUnit(FileGAM& game, int current);
void CopyUnit(FileGAM& game, int current);
// Pastes the clipboard's unit: appended (not deployed) in a scenario, over the current unit in a
// saved game. The unit to show, or -1 when nothing was pasted.
int PasteUnit(FileGAM& game, int current);
// Whether the clipboard holds a unit.
BOOL ClipboardHasUnit();

// Exchanges the records of two units (after the question). FALSE when refused.
BOOL SwapUnits(FileGAM& game, const std::vector<int>& selected);
// Exchanges the unit on the selected line with its neighbour up (-1) or down (+1) in the list of
// listed unit indexes; the new list position, or -1 when nothing moved.
int MoveUnitInList(FileGAM& game, const std::vector<int>& listed, const std::vector<int>& selectedLines,
                   int step);
// The record exchange behind swap and move: records and their links, numbers kept by their
// slots, carriers' hangar lists rebuilt.
void ExchangeUnits(FileGAM& game, int a, int b);
