#pragma once
// What the units view and the map settings view share besides their filters: the unit selection
// list (entry 0 unused; entry i + 1 nonzero marks unit i for the stack view, or positions 1..n
// hold unit indexes for the global changes) and the deploy request that sends the map settings
// view straight to its deploy list on its next activation.
#include "data/CUnit.h"
#include "platform/base/WinTypes.h"

constexpr int kUnitSelectionSize = kUnitSlots + 1;
extern int theUnitSelection[kUnitSelectionSize];
extern BOOL theDeployRequest;
