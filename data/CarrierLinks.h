#pragma once
// Carrier links follow their carriers. A unit inside a carrier's hangar holds the carrier's unit
// number (byte 126); when records move inside the unit array (a stack reordered, a carrier
// swapped with another unit) the links of the units inside must name the carrier's new place.
// Both the unit editor and the map editor move records, so the rule lives here.
#include <vector>

class CGameUnits;

// Every unit 1..count whose carrier link is oldNumber gets newNumber; nothing when either is 0.
void ReplaceCarrierLinks(CGameUnits& units, int oldNumber, int newNumber);
// The same on the units in use (the current game's).
void ReplaceCarrierLinks(int oldNumber, int newNumber);

// After the records at a and b were exchanged: the links follow the records that have hangars.
// aHasHangars / bHasHangars tell whether the record that now stands at a / at b is a carrier.
// When both are, the two exchanges are made together, so each carrier keeps its own units.
void FollowExchangedCarriers(CGameUnits& units, int a, int b, bool aHasHangars, bool bHasHangars);

// After records were moved to other places of the array (to[old] is the new place of the record
// that stood at old): every link to a unit number of units 1..count, carrier links, hangar slots
// and followed units alike, names the record's new place. Numbers outside the map stay.
void FollowMovedRecords(CGameUnits& units, const std::vector<int>& to);
