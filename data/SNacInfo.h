#pragma once
// The nations of a scenario or saved game as the nations side file (.nax) gives them: one
// record per nation number, the nations of each player, and whether a side file is loaded.
// The scenario editor's nations panel shows and edits the same records.
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

#pragma pack(push, 1)
struct SNacInfo {
    uint8_t nation = 0;      // the nation number itself once a side-file line set the record
    uint8_t player = 3;      // owning player index 0..3
    uint16_t prestige = 0;   // "pp"
    uint16_t unitsToBuy = 0; // "buy"
    uint16_t units = 0;      // counted from the unit array
    int16_t leaders = 0;     // units with a leader, counted from the unit array
};
#pragma pack(pop)
static_assert(sizeof(SNacInfo) == 10, "SNacInfo is a packed 10-byte record");

constexpr int kNacInfoCount = 255; // nation numbers 0..254; 1..254 in use
constexpr int kNationPlayers = 4;

extern SNacInfo NacInfo[kNacInfoCount];
extern std::vector<int> NationPlayerLists[kNationPlayers];
extern BOOL NationsLoaded;
// Set once the players' lists hold this game's nations (read, or built by the nations panel);
// cleared with the nations when a game is loaded. The panel builds the lists from the players
// only while it is clear: a list the user emptied stays empty.
extern BOOL NationListsSettled;

// The scenario editor refills its view and closes its nations panel when the nations are
// cleared; it installs this at start-up. Returns the previous hook.
using NationsViewResetFn = void (*)();
NationsViewResetFn InstallNationsViewReset(NationsViewResetFn fn);
// Runs the installed hook, if any.
void CallNationsViewReset();
