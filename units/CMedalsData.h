#pragma once
// The decisions of the medals and casualties window (dialog 380): the medal list of a saved game,
// a unit's five medal slots with their titles and its eight killed counters, and storing edits.
//
// A core unit's medal record is the one its number within its player names (below 400); the
// record travels with the unit (its five medal bytes) and the old medal block keeps a copy.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class FileGAM;

constexpr int kMedalNames = 50;
constexpr int kMedalRecords = 400;
// The eight counters left to right, as indexes of CUnit::kills (bytes 96, 86, 94, 80, 84, 82,
// 98 and 100 of the record).
constexpr int kMedalKillSlots[8] = {8, 3, 7, 0, 2, 1, 9, 10};

struct SMedalsShown {
    int unit = 0; // 0: no unit
    int slots[5] = {};
    CString titles[5];
    int kills[8] = {};
    BOOL slotsEnabled = FALSE;
    BOOL countersEnabled = FALSE;
};

// The lines of the medal list ("%02d %s"), the medal number (from 0) of each, and the line to
// select (that of the current campaign scenario number, else the first).
struct SMedalList {
    std::vector<CString> lines;
    std::vector<int> numbers;
    int selected = -1;
};
SMedalList MedalListOf(const FileGAM& game);

// The title of a slot value: the name of that medal for 1..50, else empty.
CString MedalTitle(const FileGAM& game, int value);

// What the window shows for a unit (an index outside the unit array shows nothing).
SMedalsShown ShowMedalsOf(FileGAM& game, int unit);

// Writes edited values (already range-checked) back: the slots only for a unit whose medal record
// exists, the counters always. TRUE when something changed (the caller marks the game modified).
BOOL StoreMedals(FileGAM& game, const SMedalsShown& values);
