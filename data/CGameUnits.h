#pragma once
// The units part of a game: an array of 1601 unit records (record 0 is never a unit), the unit
// count and the table of the units' own names.
//
// The current game works on the program-wide array. Every other game (a batch scenario, a
// temporary game read beside the current one) gets an array of its own the first time it reads
// units, so that reading it never touches the current game's units. The operations below work
// on the object's own array, counters and names; the unit-level helpers of CUnit that need a
// name table use the units in use (GetUnitsInUse), which is the current game unless a batch
// tool points it elsewhere for the length of its work (CUnitsInUseScope).
#include "data/CUnit.h"
#include "data/UnitLinks.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CGame;
struct SEqp;
struct tagEqpTbl;
// An equipment-code conversion table: its lines keyed by source code (tagEqpTbl.h).
using EqpCodeMap = std::map<uint16_t, tagEqpTbl>;

// The program-wide unit array, built at start-up; never freed.
extern CUnit theUnitArray[kUnitSlots];

class CGameUnits {
public:
    CGameUnits();
    virtual ~CGameUnits();
    CGameUnits(const CGameUnits&) = delete;
    CGameUnits& operator=(const CGameUnits&) = delete;

    // from < 0: every record 0..1600 (icon first), the name table, unit and name counts.
    // from 0..1600: that record only.
    void ClearUnits(int from);
    // A player at its limit asks whether to add more; with overLimitAnswer the answer is asked
    // once and kept there (-1 not yet asked, 0 No, 1 Yes) for a batch of appends.
    int AppendUnit(int player, int* overLimitAnswer = nullptr);
    void SplitUnit(int unit);
    void RemoveUnit(int index);
    void CopyUnit(int dst, int src);
    void Renumber();
    // The units after a killed one move down into its place; the moves say where each went (a
    // killed unit to 0), for whatever else holds unit numbers.
    SUnitMoves RemoveKilledUnits();
    void CountUnitsPerCountry();
    BOOL IsValidIndex(int index) const { return index >= 1 && index <= unitCount; }
    BOOL IsCore(int index) const;
    int GetPlayerSide(int player) const;
    // Every unit takes the side of its player: called after anything changed a player's side
    // (the scenario view, a template import, the exit's side fix), so that no unit is left
    // fighting for the side its player left.
    void UnitsFollowPlayerSides();
    int GetUnitSide(int index) const;
    int GetUnitCode(int index, int kind) const;
    // The record at index, or the blank record 0 of the program-wide array when there is no
    // array or the index lies outside 0..unit count.
    CUnit& UnitAt(int index);

    // --- unit-name table ---
    int AddName(const CString& name);
    int AddUnitName(const CString& name, CUnit* unit);
    int SetUnitName(const CString& name, int index);
    BOOL UnitHasName(int index) const;
    void GetUnitName(CString& out, int index, BOOL orEqpName) const;
    void GetUnitNameWithIndex(CString& out, int index) const;
    void GetUnitNameReversed(CString& out, int index) const;
    // The entry of a name index, "NameError" past the table.
    CString NameEntry(int nameIdx) const;

    // --- list lines, sort keys and labels (UnitListText.cpp) ---
    void GetUnitListLine(CString& out, int index, int mode) const;
    void GetColumnText(CString& out, int index, int mode) const;
    void GetUnitLabel(CString& out, int index) const;
    void GetCoreText(CString& out, int index) const;
    void GetUnitEqpName(CString& out, int index, int kind) const;
    void GetUnitClassAbbrev(CString& out, int index, int kind) const;
    int GetUnitClass(int index, int kind) const;
    void GetUnitMoveMethodName(CString& out, int index, int kind) const;
    void GetUnitLayerName(CString& out, int index, int kind) const;

    // --- kind tests, embarking and placement (UnitRules.cpp) ---
    int IsAirUnit(int index, int kind) const;
    static int IsAirUnit(const CUnit* unit, int kind);
    int IsGroundUnit(int index, int kind) const;
    static int IsGroundUnit(const CUnit* unit, int kind);
    int IsNavalUnit(int index, int kind) const;
    static int IsNavalUnit(const CUnit* unit, int kind);
    int IsEmbarked(int index) const;
    int IsSeaEmbarked(int index) const;
    static int EqpCanHaveTransport(int code);
    int EmbarkOnSea(int index);
    int DisembarkFromSea(int index);
    void FitEmbarkToTerrain(int index);
    static BOOL CanStack(const CUnit* unit, const CUnit* other);
    // message: shown when another unit blocks the hex (null or empty: nothing shown).
    BOOL CanPlaceAt(const CUnit* unit, int y, int x, const char* message) const;
    void RefreshIconsAt(int y, int x) const;
    void ShowDeployDialog(int index, BOOL reinforcementMode) const;

    // --- supplies and values (UnitValue.cpp) ---
    void RefillUnit(int index);
    int GetUnitValue(int index, BOOL skipAux) const;
    int GetPlayerValue(int player, BOOL skipAux) const;
    int GetPlayerCoreValue(int player) const;
    int GetChangeCost(int index, int newEqp, int newTransport, int& cost, BOOL fullPrice) const;

    // --- clipboard and code conversion tables (SUnitXud.cpp, ReplaceCodesFromTable.cpp) ---
    // TRUE when the unit's record is on the clipboard; a busy clipboard is reported and FALSE
    // returned, so that a Cut can keep the unit it could not copy.
    BOOL CopyUnitToClipboard(int index);
    BOOL ReadCodeTable(const CString& file, EqpCodeMap& map);
    BOOL UndefinedCodeRule(tagEqpTbl& out);
    int ReplaceCodesFromTable(const CString& file);

    // --- the array ---
    // An array of this object's own (allocated when it has none or uses the program-wide array
    // without being the current game). Its records start cleared.
    void UseOwnUnits();
    void FreeOwnUnits();
    BOOL OwnsUnits() const { return m_own != nullptr; }
    BOOL UsesProgramArray() const { return units == theUnitArray; }

    CUnit* units; // 1601 records, or null (batch scenario before a load)
    int32_t reserved = 0;
    std::vector<CString> unitNames; // entry 0 "No name"
    uint16_t nameCount = 0;         // the table's size as last stored
    uint16_t unitCount = 0;

    // The game this units part belongs to (its players' counters and limits); set by CGame.
    CGame* m_game = nullptr;

    // Which set of units this is: a new number whenever every record is cleared (a load, a new
    // game), so a unit copied before names records of another game than the one here now.
    uint64_t UnitsSerial() const { return m_serial; }

private:
    void EnsureNamesTable();
    int HighestPlayerNumber(int player, int below) const;

    std::unique_ptr<CUnit[]> m_own;
    uint64_t m_serial;
};

// The ammunition byte of a unit of item e: twice the item's ammunition, stopping at 255 (an item
// with more than 127 would otherwise wrap to a small number).
uint8_t FullUnitAmmo(const SEqp& e);

// The units the unit-level helpers use (name tables); the current game's unless a batch tool
// set another for the length of its work.
CGameUnits* GetUnitsInUse();
void SetUnitsInUse(CGameUnits* units); // nullptr: the current game again

class CUnitsInUseScope {
public:
    explicit CUnitsInUseScope(CGameUnits* units) : m_prev(GetUnitsInUse()) { SetUnitsInUse(units); }
    ~CUnitsInUseScope() { SetUnitsInUse(m_prev); }
    CUnitsInUseScope(const CUnitsInUseScope&) = delete;
    CUnitsInUseScope& operator=(const CUnitsInUseScope&) = delete;

private:
    CGameUnits* m_prev;
};
