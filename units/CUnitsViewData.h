#pragma once
// The decisions of the units view (view 4): which units its list shows and in which order, what
// the detail panel shows of the selected unit, and what each edit of the panel writes into that
// unit's record. The window moves values between its controls and this object; nothing here
// knows the toolkit.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class FileGAM;
class wxWindow;
class CUnit;

// Control ids of form 143 that the decisions name.
enum : int {
    IDC_UV_ONLY_CORE = 1020,
    IDC_UV_EXPERIENCE = 1024,
    IDC_UV_LIST = 1033,
    IDC_UV_EQUIPMENT = 1036,
    IDC_UV_TRANSPORT = 1040,
    IDC_UV_CARRIER = 1041,
    IDC_UV_STRENGTH = 1042,
    IDC_UV_BASE_STRENGTH = 1044,
    IDC_UV_ENTRENCH = 1045,
    IDC_UV_COUNTRY = 1046,
    IDC_UV_FUEL = 1048,
    IDC_UV_HITS = 1049,
    IDC_UV_AMMO = 1050,
    IDC_UV_BARS = 1068,
    IDC_UV_FACE = 1069,
    IDC_UV_VALUE_TEXT = 1079,
    IDC_UV_X = 1083,
    IDC_UV_Y = 1084,
    IDC_UV_MOVES_LEFT = 1092,
    IDC_UV_MOVE_METHOD_TEXT = 1093,
    IDC_UV_SUPPRESSION = 1094,
    IDC_UV_LAYER_TEXT = 1095,
    IDC_UV_REINFORCE = 1138,
    IDC_UV_SORT = 1140,
    IDC_UV_FILTER_PLAYER = 1169,
    IDC_UV_PLAYER = 1256,
    IDC_UV_MAKE_CORE = 1268,
    IDC_UV_SHOWN = 1380,
    IDC_UV_FULL = 1383,
    IDC_UV_AUTOBAR = 1560,
    IDC_UV_SORT_FILTER = 1728,
    IDC_UV_ONLY_LEADERS = 2154,
    IDC_UV_REINF_AT_HQ = 2069,
    IDC_UV_MUST_SURVIVE = 2263,
    IDC_UV_ONLY_MSU = 2374,
    IDC_UV_NAME_EDIT = 2475,
    IDC_UV_NAME_COMBO = 2476,
    IDC_UV_DISBAND = 2477,
    IDC_UV_SUPPLY_ZOC = 2494,
    IDC_UV_DEPLOY = 2498,
    IDC_UV_NO_REASSIGN = 2504,
    IDC_UV_TURN_PRESTIGE = 2581,
    IDC_UV_CORE_TEXT = 2582,
    IDC_UV_AIR_MISSION = 2610,
    IDC_UV_DEPOT = 2630,
    IDC_UV_ANCHORED = 2631,
    IDC_UV_HOLDING = 2632,
    IDC_UV_FEARLESS = 2633,
    IDC_UV_TURN_PP_FILTER = 2634,
    IDC_UV_RAND_BONUS = 2907,
    IDC_UV_BLOW_HEX = 2912,
    IDC_UV_HEALER = 2914,
    IDC_UV_ONLY_ATTACH = 3025,
    IDC_UV_FILTER_MOVE = 3075,
    IDC_UV_OH_SET = 3077,
    IDC_UV_FILTER_STANCE = 3155,
};

// One line of the unit list: its text (led by the sort key of the mode) and the unit index.
struct SUnitLine {
    CString text;
    int index = 0;
};

// The name index of a name line "[nnn]  text": every digit between "[" and "]" (the table grows
// past 999); textStart is set past the "]" and up to two blanks. -1 for a line without one.
int UnitNameIndexOf(const CString& text, int& textStart);

// Orders two list texts as the list does: windows-1252 letters compared without case.
int CompareListText(const CString& a, const CString& b);

class CUnitsViewData {
public:
    explicit CUnitsViewData(FileGAM& game);

    // --- list ---
    static std::vector<CString> SortModeItems();
    static std::vector<CString> StanceItems();
    static std::vector<CString> MoveMethodItems();
    static std::vector<CString> FilterPlayerItems();
    static std::vector<CString> AirMissionItems();
    static std::vector<CString> DeployItems();

    // Rebuilds the list from the units that pass every filter; fit first switches off the
    // criteria of the shared filter that the current unit fails.
    void FillList(BOOL fit);
    // The selected line's unit becomes the current unit (0 with no such line).
    void SyncCurrentFromList();
    // The selected line gets the current unit's new text in place.
    void RefreshCurrentLine();
    // Marks every unit on the current unit's hex and lists only those (the stack view).
    void StackView();
    // Filters and list back to their plain state.
    void ClearFilter();
    // Button "by Name": the text the prompt starts with (the name search text, else the
    // current unit's name, else its equipment's), and the answer: OK sets the search text,
    // Cancel clears it; the list is filled again.
    CString NameSearchPreset() const;
    void SetNameSearch(BOOL ok, const CString& text);
    // The current unit's column text in the current mode becomes the sort-filter text when the
    // sort filter is on; then the list is filled.
    void ApplyListSwitch();
    // Zeroes the panel and the per-game filters (a game closed or renamed).
    void ClearScenario();
    // The map settings view's selection and filter taken over (see the frame's activation).
    void SyncWithMapView(BOOL fromMapView, int mapViewUnit, int mapViewSelectCount);

    // --- panel ---
    // Selects the current unit's line and refreshes the panel's texts; sets filled.
    void ShowCurrentUnit();
    BOOL HasUnit() const;
    CUnit* Unit();
    // The number a panel edit or combo shows of the current unit.
    int PanelValue(int id) const;
    // Appearance radio shown: 0 equipment, 1 transport, 2 embarked.
    int AppearanceRadio() const;
    CString PanelText(int id) const;
    std::vector<CString> PlayerItems() const;
    std::vector<CString> CountryItems() const;
    std::vector<CString> NameItems() const;
    std::vector<CString> CodeItems(int id) const;
    CString StatusHint() const;
    // "Can supply units on zoc" applies: a ground unit of a fortification or transport class, or,
    // in the SMode rules, of any class above 16.
    BOOL CanSupplyOnZoc() const;

    // "Turn &Prestige ...": the scenario editor's dialog on the current unit's player (player 1
    // without a unit); TRUE (the game marked) when it changed something.
    BOOL RunTurnPrestige();
    BOOL CanRunTurnPrestige() const;

    // --- edits of the current unit (each marks the game when the record changed) ---
    // A typed number: refused with a message (and nothing stored) when it is no integer or does
    // not fit the field.
    BOOL EditNumber(int id, const CString& text);
    // Whether the last EditNumber refused its text (FALSE after a question answered No).
    BOOL numberRefused = FALSE;
    void EditCheck(int id, BOOL on);
    void EditCombo(int id, int position);
    void EditAppearance(int radio);
    void IncreaseStrength();
    void IncreaseExperienceBars();
    void FullStrength();
    void ClearName();
    void EditNameText(const CString& text);
    void SpinFace(int step);
    // The equipment picker of a kind (0 equipment, 1 transport, 2 carrier) on the unit; nothing
    // without a picker or when it returns the old code.
    void PickCode(int kind, wxWindow* anchor = nullptr);
    void SetModified();

    // Used by the unit dialog as well.
    void RefitUnit(int index);
    void ApplyTransportSupplies(int index);
    // The first player 0..3 whose country slots hold country; -1 for none or country 0.
    int FindPlayerOfCountry(int country) const;

    FileGAM& game;
    int currentUnit = -1;
    int listPos = 0;
    int filled = 0;
    int scenario = 0;
    int sortMode = 0;
    int sortFilter = 0;
    CString sortFilterText;
    CString nameSearch;
    int stackCount = 0;
    int valueMode = 0;
    int value = 0;
    int filterPlayer = 0;
    int filterStance = 0;
    int filterMove = 0;
    int onlyCore = 0, onlyLeaders = 0, onlyMsu = 0, depot = 0, fearless = 0, anchored = 0, holding = 0;
    int turnPrestigeFilter = 0, onlyAttach = 0, ohSet = 0;
    int autoBar = 1;
    CString name; // the name shown in the name combo and edit
    std::vector<SUnitLine> lines;
    CString status0;

private:
    BOOL CanEdit() const;
    void StoreExperienceBars(CUnit& u);
    BOOL PassesOnlyCore(int index) const;
    int UnitHexDeployBits(const CUnit& u) const;
};

// One row of the movement cost table: terrain name and the three costs as shown.
struct SMoveCostRow {
    CString terrain;
    CString cost[3];
};
// The 21 rows of a movement method (0..15) from the settings' table.
std::vector<SMoveCostRow> MoveCostRows(int method);
// A cost as the table shows it: "Stop mov", "No enter" or "%3d".
CString MoveCostText(int cost);
