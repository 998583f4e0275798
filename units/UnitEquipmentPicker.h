#pragma once
// The equipment item picker that the units view's "E&quip.", "&Transp" and "Embark" buttons open.
// The equipment editor installs it at start-up; until then the buttons are disabled.
class CUnit;

// Returns the chosen code, or the code given when the user cancelled.
using AskUnitEquipmentFn = int (*)(int code, CUnit* unit, int kind);
AskUnitEquipmentFn InstallAskUnitEquipment(AskUnitEquipmentFn fn);
AskUnitEquipmentFn GetAskUnitEquipment();
