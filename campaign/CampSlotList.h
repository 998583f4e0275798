#pragma once
// The structure edits of a campaign's slot list: append a scenario or a choice slot, insert
// before a slot, delete a slot, move a slot one place. The flow of the campaign is kept: the
// next-scenario links of every outcome are renumbered or redirected so that they go on pointing
// at the same scenarios, and the "If not Played" and "Goto" numbers are renumbered with them.
//
// Link values: 0..99 a slot, 254 the campaign won, 255 lost; values of 100 and above are never
// changed. Adding stops at 99 slots: the last of the 100 entries is never filled here.
#include "data/SCamfile.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

constexpr int kCamSlotLimit = 99;

// Appends a zeroed slot named name (cut to 19 characters); a choice slot gets its flag. FALSE
// when the campaign already holds kCamSlotLimit slots or more.
BOOL CampAppendSlot(SCamfile& cam, const CString& name, BOOL choice);
// Inserts a zeroed slot named name before slot s, leading on every outcome to the slot it was
// put before. FALSE when full or s is not a slot.
BOOL CampInsertSlot(SCamfile& cam, int s, const CString& name);
// Deletes slot d: whatever led to it takes its own link of the same outcome. FALSE when d is
// not a slot.
BOOL CampDeleteSlot(SCamfile& cam, int d);
// Exchanges slot s with slot t (s +- 1): the links stay with the positions, everything else
// moves. FALSE when either is not a slot.
BOOL CampSwapSlots(SCamfile& cam, int s, int t);
