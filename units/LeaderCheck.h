#pragma once
// The game's leader table (4 players x 15 leaders, SLeader) as the unit editor uses it, and the
// check that recounts the leaders' units after every load and after a unit's leader changes.
//
// Leader record fields used here (70 bytes):
//   0     1   use count: in-use units of the player holding this leader; 0 = available
//   2     2   index of the leader's name in the game's leader-name list
//   4     1   own attribute (0 none, else 9..34 of LeaderAttrTable)
//   5     1   class attribute (0 none)
//   6    64   the name, no terminating zero when it fills the field
#include "platform/base/CString.h"

#include <cstdint>

class FileGAM;
struct SLeader;

constexpr int kLeaderNameChars = 64;

int LeaderNameIndex(const SLeader& leader);
void SetLeaderNameIndex(SLeader& leader, int index);
CString LeaderNameText(const SLeader& leader);
void SetLeaderNameText(SLeader& leader, const CString& name);

// Recounts the use count of every leader from the in-use units holding it. For a saved game it
// also names the main log "<scenario name>_leaders" and logs each unit whose attribute copies
// differ from its leader's record (and each unit naming a leader outside the table), showing
// the log when it holds lines. Units are never changed.
void CheckUnitLeaders(FileGAM& game);
// The same on the current game.
void CheckUnitLeaders();
