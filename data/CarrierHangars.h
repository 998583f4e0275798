#pragma once
// Carriers and their hangars. A carrier is a unit whose equipment item has hangars; a unit in
// one carries the carrier's unit number (its link) and the in-hangar flag, and the carrier
// lists the unit numbers of the units inside in its six hangar slots. The lists are rebuilt from
// the links after every load (RebuildAllHangars) and after units are released or removed
// (RebuildCarrierHangarsOf, which the game data's unit removal calls itself).
//
// Nothing here marks the game modified; the callers do.
#include "platform/base/WinTypes.h"

class CGameUnits;
class CUnit;
struct SEqp;

// Hangars a carrier item offers: its hangar count, never more than the record's six slots.
int HangarCapacity(const SEqp* item);

// Whether units of item may be carried by a carrier of item carrier.
BOOL EqpFitsCarrier(const SEqp* item, const SEqp* carrier);
// Whether unit may be in carrier (same deploy state, fitting items); with freeHangar also
// whether a hangar is free.
BOOL CanBoardCarrier(const CUnit* unit, const CUnit* carrier, BOOL freeHangar);
// Puts unit into carrier: link, flag, position of the carrier; a deployed unit is listed in the
// carrier's hangars; an embarked unit leaves its transport. FALSE (nothing changed) when
// refused.
BOOL BoardCarrier(CUnit* unit, CUnit* carrier);

// Takes unit out of the carrier it is in: its link and in-hangar flag cleared, and the hangar
// list of every carrier that names it rebuilt without it. FALSE when it was in none.
BOOL LeaveCarrier(CGameUnits& units, CUnit& unit);
// Puts unit into carrier, out of the carrier it was in first (whose list is rebuilt); both
// lists name exactly the units linked to them afterwards. FALSE, nothing changed, when carrier
// cannot take it (CanBoardCarrier with a free hangar).
BOOL MoveToCarrier(CGameUnits& units, CUnit& unit, CUnit& carrier);

// Gives unit the deploy state deploy. The units aboard it, when it is a carrier, go along: they
// take the same state and the carrier's position and stay listed in its hangars. A unit aboard a
// carrier of another state leaves that carrier. So no unit is left deployed inside a carrier in
// the HQ, nor waiting in the HQ inside one on the map.
// Every change of a unit's deploy state that may concern a carrier goes through here.
void SetDeployWithRiders(CGameUnits& units, CUnit& unit, uint8_t deploy);

// Rebuilds the hangar list of the carrier at index from the links of units 1..count: linked
// units of the carrier's deploy state are listed (as many as it has hangars; the rest leave the
// carrier, with a line in the main log), linked units of another state leave it.
void RebuildCarrierHangarsOf(CGameUnits& units, int index);
// Every carrier's list, then the in-hangar flag of every unit without a link is cleared.
void RebuildAllHangars(CGameUnits& units);
// The same on the units in use (the current game's).
void RebuildAllHangars();
