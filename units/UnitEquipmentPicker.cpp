/*
 * Holds one shared picker pointer, null until installed; installing returns the previous one for
 * restoring.
 */
#include "units/UnitEquipmentPicker.h"

namespace {
AskUnitEquipmentFn thePicker = nullptr;
}

AskUnitEquipmentFn InstallAskUnitEquipment(AskUnitEquipmentFn fn)
{
    const AskUnitEquipmentFn prev = thePicker;
    thePicker = fn;
    return prev;
}

AskUnitEquipmentFn GetAskUnitEquipment()
{
    return thePicker;
}
