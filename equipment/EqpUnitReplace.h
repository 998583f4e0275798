#pragma once
// The equipment view entered from the units view (4) or the map settings view (5) with a unit
// chosen there: the list starts on the unit's equipment, filtered to its country and class, and
// a double click gives the unit the clicked item as its equipment.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CEqpViewData;

// The unit to replace: the units view's unit after view 4, the map settings view's after view 5,
// when it is a unit of the loaded game; 0 when none.
int EqpReplacementUnit(int previousViewKind, int unitsViewUnit, int mapViewUnit);
// Starts the list on the unit's equipment (its country and class as filters); the status text
// naming the unit, or "No UNIT to replace using Dbl.Click" without one.
CString StartOnUnit(CEqpViewData& data, int unit);
// That status text alone: the unit's list line, or "No UNIT to replace using Dbl.Click".
CString ReplaceUnitStatus(int unit);
// The double click: asks, then gives the unit the item of code as equipment (and appearance),
// marks the game modified. TRUE when the unit changed.
BOOL ReplaceUnitEquipment(int unit, int code);
