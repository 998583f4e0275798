#pragma once
// The decisions of the Global Editing dialog (dialog 325): a filter over the units of the current
// game (or of the units the caller passed), the list of units that match it, and "Make changes",
// which applies every filled change field to each listed unit in a fixed order of steps.
//
// Change fields take value expressions ("12", "+5", "-20", "%50", "#2,4"); a result is kept
// within its field (0 up to the field's largest value) rather than cut to its low bits, and a
// plain number that the field cannot hold is refused before anything changes.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

struct SGlobalPreset;

class FileGAM;

struct SGlobalLine {
    int unit = 0;
    CString text;
};

// The Keep / Enable / Disable radios.
enum { kGlobalKeep = 0, kGlobalEnable = 1, kGlobalDisable = 2 };
// The mode radios of experience (set, by bars, random) and of the strengths (set, random).
enum { kGlobalSet = 0, kGlobalByBars = 1, kGlobalRandom = 2 };
// "show as": the unit's equipment, its organic transport, its carrier.
enum { kShowAsEquipment = 0, kShowAsTransport = 1, kShowAsCarrier = 2 };

class CGlobalData {
public:
    explicit CGlobalData(FileGAM& game);

    // --- filter (combo positions) ---
    int filterPlayer = 0; // 0 all, else player + 1
    int filterCountry = 0;
    int filterClass = 0;
    int filterEqp = 0;
    int filterDeploy = 0;
    int filterMove = 0;
    int coreOnly = 0;
    CString moveCond;
    CString reinfCond;
    CString nameFilter;

    // --- changes ---
    CString reinf, entrench, fuel, facing, ammo, name, bars, randPlus, hold, freeDist;
    CString expValue, baseValue, curValue;
    int reinfCondOn = 0, entrenchCondOn = 0, baseCondOn = 0, curCondOn = 0, barsCondOn = 0, expCondOn = 0;
    CString reinfCondText = "0", entrenchCondText = "0", baseCondText = "10", curCondText = "10",
            barsCondText = "0", expCondText = "0";
    int expMode = kGlobalSet;
    int baseMode = kGlobalSet; // kGlobalSet or kGlobalRandom
    int curMode = kGlobalSet;
    int expLow = 0, expHigh = 0, baseLow = 0, baseHigh = 0, curLow = 0, curHigh = 0;
    int expBarsToo = 0;
    int fearless = kGlobalKeep, anchored = kGlobalKeep, noAutoHold = kGlobalKeep;
    int stance = 0;  // 0 keep, else stance + 1
    int objHex = 0;  // position in objHexItems (0 " No change", 1 " None")
    int objUnit = 0; // position in objUnitData (0 "None")
    int follow = 0;  // 0 keep, 1 no, 2 inherit
    int setPlayer = 0;
    int setCountry = 0;
    int setCode = 0;       // position = e-code, 0 no change
    int setTransport = 0;  // position in transportCodes (0 no change)
    int setAppearance = 0; // position in appearanceCodes (0 no change)
    int showAs = 0;
    int showAsMode = kShowAsEquipment;

    // Scope: 0 all units, n the units at positions 1..n of the unit selection list.
    int scope = 0;
    // The caller's unit (0 none): opening selects its line when the filter lists it.
    int presetUnit = 0;
    // Set once a "Make changes" changed a unit.
    BOOL changed = FALSE;

    // --- lists ---
    std::vector<SGlobalLine> matches;
    int matchPos = -1;
    std::vector<int> eqpFilterCodes;  // item data of 1138
    std::vector<int> transportCodes;  // item data of 2122
    std::vector<int> appearanceCodes; // item data of 2123
    std::vector<CString> objHexItems;
    std::vector<int> objUnitData;

    // Combo items.
    static std::vector<CString> PlayerFilterItems();
    static std::vector<CString> CountryItems(BOOL change); // filter 1137 / change 1046
    static std::vector<CString> ClassItems();
    static std::vector<CString> DeployItems();
    static std::vector<CString> MoveItems();
    static std::vector<CString> StanceItems();
    static std::vector<CString> FollowItems();
    std::vector<CString> SetPlayerItems() const;
    std::vector<CString> EqpFilterItems();     // fills eqpFilterCodes
    std::vector<CString> CodeItems() const;    // position = e-code
    std::vector<CString> TransportItems();     // fills transportCodes
    std::vector<CString> AppearanceItems();    // fills appearanceCodes
    std::vector<CString> ObjectiveUnitItems(); // fills objUnitData

    // The opener's filters and unit (before Open). The units view's "Deployed & Reinforces" has
    // no entry in this dialog's deploy filter: it opens with no deploy filter.
    void TakePreset(const SGlobalPreset& preset);
    // Opening: lists filled, matches refreshed.
    void Open();
    CString Caption() const;
    void RefreshMatches();
    CString MatchCountText() const;
    CString ScopeText() const;
    void ClearFilter();
    // Whether the reinforcement-turn condition may be typed (deploy filter none or "Reinforces").
    BOOL ReinfCondEnabled() const { return filterDeploy == 0 || filterDeploy == 1; }

    // The objective-hex edits left: the entry of that hex is selected (appended when missing).
    void ObjectiveHexTyped(int column, int row);
    // The column and row of a selected objective-hex entry (FALSE for the first two entries).
    BOOL ObjectiveHexOf(int pos, int& column, int& row) const;

    // The pickers: kind 0 equipment, 1 transport, 2 carrier, for the selected match's unit.
    void Pick(int kind);

    // The first condition text in use that is no condition (IsValueCond): the movement filter,
    // the reinforcement-turn filter while it may be typed, and each change's condition while its
    // box is checked. nullptr when all are conditions.
    const CString* BadCondition() const;
    // The message for such a text.
    static CString ConditionRefusal();
    // Checks the typed change values; refuses (with the range message) a plain number that its
    // field cannot hold, and a condition that is none. FALSE: nothing may be applied.
    BOOL CheckValues() const;
    // "Make changes": the steps for every listed unit, the result message, the lists again.
    // Returns the number of units changed (-1 when the values were refused).
    int MakeChanges();

    FileGAM& game;

private:
    BOOL Matches(int unit) const;
    CString LineOf(int unit) const;
    int ChangeUnit(int unit, std::vector<int>& renamedEntries);
};
