#pragma once
// The structure edits of a campaign's slot list: append a scenario or a choice slot, insert
// before a slot, delete a slot, move a slot one place. The flow of the campaign is kept: the
// next-scenario links of every outcome are renumbered or redirected so that they go on pointing
// at the same scenarios.
//
// "If not Played" and "Goto" name a scenario, not a step of the chain: they follow that
// scenario over an insert (v >= s moves up), a delete (v > d moves down) and a move (the two
// slots' numbers are exchanged everywhere). A condition on a deleted scenario is dropped (0); a
// "Goto" to it takes the deleted slot's own next link of that outcome. The jumps of the choice
// files (.xsch) named by the campaign's choice slots follow the same rule; a jump to a deleted
// scenario takes the deleted slot's Victory link.
//
// Link values: 0..99 a slot, 254 the campaign won, 255 lost; values of 100 and above are never
// changed. Adding stops at 99 slots: the last of the 100 entries is never filled here.
#include "data/SCamfile.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

class FileCAM;
class ScenChoice;

constexpr int kCamSlotLimit = 99;

// Appends a zeroed slot named name (cut to 19 characters); a choice slot gets its flag. FALSE
// when the campaign already holds kCamSlotLimit slots or more.
BOOL CampAppendSlot(SCamfile& cam, const CString& name, BOOL choice);
// One edit of the slot list, as the scenario numbers elsewhere must follow it: an insert before
// a, a delete of a (a jump to it goes to redirect), or the exchange of a and b.
struct SCampSlotEdit {
    enum Kind { Insert, Delete, Swap } kind = Insert;
    int a = 0;
    int b = 0;
    uint16_t redirect = 0;
};
// A number naming a scenario after the edit (254, 255 and 100 and above are kept).
uint16_t CampRenumberRef(const SCampSlotEdit& e, uint16_t v);

// Inserts a zeroed slot named name before slot s, leading on every outcome to the slot it was
// put before. FALSE when full or s is not a slot.
BOOL CampInsertSlot(SCamfile& cam, int s, const CString& name, SCampSlotEdit* edit = nullptr);
// Deletes slot d: whatever led to it takes its own link of the same outcome. FALSE when d is
// not a slot. lostConditions: the "If not Played" conditions dropped.
BOOL CampDeleteSlot(SCamfile& cam, int d, SCampSlotEdit* edit = nullptr, int* lostConditions = nullptr);
// Exchanges slot s with slot t (s +- 1): the next links stay with the positions, everything
// else moves. FALSE when either is not a slot.
BOOL CampSwapSlots(SCamfile& cam, int s, int t, SCampSlotEdit* edit = nullptr, int* lostConditions = nullptr);

// The jumps of one choice file after the edit; TRUE when one changed.
BOOL CampRenumberChoice(ScenChoice& choice, const SCampSlotEdit& e);
// The jumps of every choice file the campaign's choice slots name, after the edit: each file
// (read from the campaign folder, or the campaign's unsaved copy of it) is renumbered once and
// kept in the campaign, to be written with the campaign's next save. The names of the files
// that could not be read are returned.
std::vector<CString> CampRenumberChoiceFiles(FileCAM& cam, const SCampSlotEdit& e);
