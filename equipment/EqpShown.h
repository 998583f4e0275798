#pragma once
// What the item dialogs show of one equipment item beside their lists: the sixteen statistics
// in the dialogs' 4 x 4 order, the masks, the name texts and the transports block.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <cstdint>

class EFile;
struct SEqp;

// The statistics in the order of the dialogs' boxes: "Coste" (cost x 12), "Fuel", "Ammo",
// "Mov", "Range", "Ini", "Spot", "Bomber", "HAtk", "SAtk", "AAtk", "NAtk", "GDef", "ADef",
// "CDef", "RMod".
constexpr int kEqpStatCount = 16;
extern const int kEqpStatIds[kEqpStatCount];
extern const char* const kEqpStatLabels[kEqpStatCount];
// The interface pictures above the statistics, by box.
extern const char* const kEqpStatPictures[kEqpStatCount];
std::array<int, kEqpStatCount> EqpStatValues(const SEqp& e);

// A name of a table by a stored byte; a byte outside the table shows its number.
CString EqpLayerName(int layer);
CString EqpTargetName(int target);
CString EqpMoveMethodName(int method);
CString EqpTransportKindName(int flags);

// The weight mask of a transport class (7 ground, 8 rail, 14 air, 15 helo, 20 naval) of an
// item; FALSE in *isTransport for another class.
unsigned EqpClassWeight(const SEqp& e, int cls, BOOL* isTransport = nullptr);
// The picker's weight rule: item is a transport whose mask for its class is 0, or the
// reference's mask of that class is 0, or the two share a bit.
BOOL EqpWeightMatches(const SEqp& item, const SEqp& reference);
// Masks of one class compared by the same rule.
BOOL EqpMasksMatch(unsigned a, unsigned b);

// The "Transports / weights" block. withOk: each pool line ends with " (Ok)" or " (No)" by the
// weight rule against the reference (the picker); hangar: the " Hang: " line of the carrier
// weight is added (the match list of hangars).
CString EqpTransportText(const SEqp& item, const SEqp* reference, BOOL withOk, BOOL hangar);

// "%s > %s" of the availability and expiry, counted from the base year of the item's e-file.
CString EqpValidityText(const SEqp& e, const EFile& efile);
// The special attributes, or the text given when the item has none.
CString EqpSpecialsOr(const SEqp& e, const char* none);
