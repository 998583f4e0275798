#pragma once
// Carrier links follow their carriers. A unit inside a carrier's hangar holds the carrier's unit
// number (byte 126). The record moves themselves go through the remaps of data/UnitLinks.h; this
// is the service other parts name for one carrier's new number.

class CGameUnits;

// Every unit 1..count whose carrier link is oldNumber gets newNumber; nothing when either is 0.
void ReplaceCarrierLinks(CGameUnits& units, int oldNumber, int newNumber);
// The same on the units in use (the current game's).
void ReplaceCarrierLinks(int oldNumber, int newNumber);
