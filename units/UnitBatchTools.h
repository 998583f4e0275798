#pragma once
// The units view's tools that act on many units at once: equipment codes by a conversion
// table, fuel and ammunition from the equipment file, full strength, the transport-weight
// check and the per-player totals table.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <map>
#include <vector>

class CGame;
class CGameUnits;
class CUnit;

// Reads a conversion table ("old,new" a line, both above 0; the first line of an old code
// wins). FALSE when the file cannot be opened.
BOOL ReadConversionTable(const CString& path, std::map<int, int>& table);
// Maps equipment, carrier and transport codes of units 1..count through the table; the number
// of units changed.
int ChangeEquipmentByTable(CGameUnits& units, const std::map<int, int>& table);

// Fuel and ammunition of units 1..count from their equipment; the units changed.
int ResetUnitsFuel(CGameUnits& units);
int ResetUnitsAmmo(CGameUnits& units);

// Bars from the experience and strength up to bars + base strength (at most 15); TRUE when
// the unit changed.
BOOL FullStrengthUnit(CUnit& unit);
int FullStrengthUnits(CGameUnits& units, const std::vector<int>& indexes);
// Every core unit 1..count.
int RefitCoreUnits(CGameUnits& units);

// The texts of the units whose organic transport shares no weight bit with them.
std::vector<CString> CheckTransportWeights(CGameUnits& units);
// "Found %d units ..." and the texts; FALSE when the file cannot be created.
BOOL WriteWeightsLog(const CString& path, const std::vector<CString>& texts);

// The per-player totals table; FALSE when the file cannot be created.
BOOL WriteUnitTotals(const CString& path, CGame& game);
