#pragma once
// The unit property pages ("Leader", "Status", "AI", "Attach", "Misc.") as decisions: each page
// keeps what its controls show in a CCtrlStates table and writes the unit record at once, control
// by control. Two hosts show them: the units view (owner view set, no window to notify) and the
// unit dialog (no owner view; the dialog is told when a page is left, so that it shows its unit
// again after the newly activated page filled itself).
//
// Common editing pattern of a page: read the controls, write every field that differs from its
// control; when one did, mark the game modified and refresh the owner view, else fill the page
// again (which undoes what the controls show).
#include "units/CtrlStates.h"

#include <vector>

class FileGAM;
class CUnit;

// What a page needs of the units view.
class IUnitTabOwner {
public:
    virtual ~IUnitTabOwner() = default;
    virtual int CurrentUnit() const = 0;
    // The view takes its current unit from its list's selection.
    virtual void SyncCurrentFromList() = 0;
    virtual void RefreshCurrentLine() = 0;
    virtual void ShowCurrentUnit() = 0;
};

// The unit dialog: told (posted, so it runs after the next page filled) when a page is left.
class IUnitTabNotify {
public:
    virtual ~IUnitTabNotify() = default;
    virtual void PostShowUnit() = 0;
};

// Which view the frame shows and the map settings view's current unit; the program installs them.
using UnitTabIntFn = int (*)();
void InstallUnitTabContext(UnitTabIntFn viewKind, UnitTabIntFn mapViewUnit);
int UnitTabViewKind();
int UnitTabMapViewUnit();

class CUnitTab : public CCtrlStates {
public:
    explicit CUnitTab(FileGAM& game);
    virtual ~CUnitTab() = default;

    // The four slots, in their order.
    virtual void FillFromUnit(int unit) = 0; // -1: the owner's current unit
    virtual void SetOwners(IUnitTabOwner* owner, IUnitTabNotify* notify);
    virtual void SetModified();
    virtual void RefreshView();

    // The page becomes the active one / is left.
    virtual void OnSetActive() = 0;
    void OnKillActive();
    // What a page stores when it is left (before the host is told).
    virtual void OnLeaving() {}
    // A control was clicked, changed or left (after ReadControls).
    virtual void OnControl(int id) = 0;
    // Initialisation of the page (lists, texts); clears or sets the filled flag as the page does.
    virtual void OnInitPage() {}

    // The window's part: members to controls and back. Nothing without a window.
    virtual void ShowControls() {}
    virtual void ReadControls() {}

    // Whether the current game has units to show (fills do nothing otherwise).
    BOOL HasGameUnits() const;
    CUnit* PageUnit();
    BOOL IsScenario() const;

    int m_unit = 0;
    IUnitTabOwner* m_owner = nullptr;
    int m_filled = 0;
    IUnitTabNotify* m_notify = nullptr;
    FileGAM& m_game;
};

// Control ids of the pages.
enum : int {
    // Status (528)
    IDC_ST_VALID = 2311,
    IDC_ST_AUX = 2481,
    IDC_ST_FREE_CORE = 2482,
    IDC_ST_CAN_MOVE = 2484,
    IDC_ST_CAN_FIRE = 2485,
    IDC_ST_CAN_RESUPPLY = 2384,
    IDC_ST_BUILDING = 2490,
    IDC_ST_MOVED = 2486,
    IDC_ST_RESUPPLIED = 2487,
    IDC_ST_FIRED = 2488,
    IDC_ST_FIRE_SUPPORT = 2489,
    IDC_ST_INTERCEPTED = 2479,
    IDC_ST_IN_HANGAR = 2575,
    IDC_ST_RETREATED = 2576,
    IDC_ST_START_IN = 2498,
    IDC_ST_START_LABEL = 2786,
    IDC_ST_RESET = 1924,
    IDC_ST_VIEW = 2930,
    IDC_ST_HANGARS = 2785,
    // Misc. (633)
    IDC_MI_SUPPLY_ZOC = 2494,
    IDC_MI_NO_REASSIGN = 2504,
    IDC_MI_REINF_AT_HQ = 2069,
    IDC_MI_BLOW_HEX = 2912,
    IDC_MI_TURN_PRESTIGE = 2581,
    IDC_MI_HEALER = 2914,
    IDC_MI_AIR_MISSION = 2610,
    // AI (529)
    IDC_AI_FEARLESS = 2492,
    IDC_AI_ANCHORED = 2396,
    IDC_AI_HOLD = 2499,
    IDC_AI_NO_AUTO_HOLD = 2664,
    IDC_AI_STANCE = 2466,
    IDC_AI_COLUMN = 1085,
    IDC_AI_ROW = 1086,
    IDC_AI_OBJECTIVE = 2498,
    IDC_AI_LEAD = 2789,
    IDC_AI_FREE_DIST = 2787,
    IDC_AI_FOLLOW = 2846,
    IDC_AI_ADD = 2788,
    // Attach (552)
    IDC_AT_DISABLE = 2662,
    IDC_AT_LABEL1 = 2658,
    IDC_AT_LABEL2 = 2659,
    // Leader (527)
    IDC_LD_LEADER = 1070,
    IDC_LD_CLASS = 1857,
    IDC_LD_OWN = 1856,
    IDC_LD_CLASS_TEXT = 2996,
    IDC_LD_RANDOM = 2559,
    IDC_LD_CUSTOM = 2558,
    IDC_LD_BUTTON = 1149,
    IDC_LD_CHANCE = 1067,
};

// The twelve attachment boxes, attachment 1 first.
extern const int kAttachBoxIds[12];
// Label texts of attachments 0 ("none selected") to 12, and the tool tips of 1 to 12.
extern const char* const kAttachLabels[13];
extern const char* const kAttachTips[13];

class CUnitTabStatus : public CUnitTab {
public:
    explicit CUnitTabStatus(FileGAM& game);
    void FillFromUnit(int unit) override;
    void OnSetActive() override;
    void OnControl(int id) override;
    void OnInitPage() override { m_filled = 0; }

    // The stacked-units dialog on a carrier's hangar units (the window installs it).
    virtual void ShowHangarUnits(int carrier, const std::vector<uint16_t>& units)
    {
        (void)carrier, (void)units;
    }

    static const int kCheckIds[14];

private:
    void ResolveUnit(int unit);
    void CommonChecks();
    void OnAuxOrFreeCore(int id);
    void OnStartIn();
    void OnReset();
    void OnView(int carrier);
    std::vector<uint16_t> LinkedUnits(int carrier) const;
};

class CUnitTabMisc : public CUnitTab {
public:
    explicit CUnitTabMisc(FileGAM& game);
    void FillFromUnit(int unit) override;
    void OnSetActive() override;
    void OnControl(int id) override;
    void OnInitPage() override;
};

class CUnitTabAI : public CUnitTab {
public:
    explicit CUnitTabAI(FileGAM& game);
    void FillFromUnit(int unit) override;
    void OnSetActive() override;
    void OnControl(int id) override;
    void OnInitPage() override;

private:
    void CommonEdits();
};

class CUnitTabAttach : public CUnitTab {
public:
    explicit CUnitTabAttach(FileGAM& game);
    void FillFromUnit(int unit) override;
    void OnSetActive() override;
    void OnControl(int id) override;
    void OnInitPage() override;

    int m_count = 0;
};

class CUnitTabLeader : public CUnitTab {
public:
    explicit CUnitTabLeader(FileGAM& game);
    void FillFromUnit(int unit) override;
    void OnSetActive() override;
    void OnLeaving() override;
    void OnControl(int id) override;
    void OnInitPage() override;

    // The Leaders dialog on a player's leader (0..14); the window installs it. It reports
    // whether a leader record was written and the class-attribute selection of the leader it
    // showed last. FALSE: no dialog available.
    virtual BOOL RunLeadersDialog(int player, int leader, int& modified, int& classSel)
    {
        (void)player, (void)leader, (void)modified, (void)classSel;
        return FALSE;
    }

    int m_custom = 0; // the Random (0) / Custom (1) choice
    int m_ownValue = 0;
    int m_classValue = 0;
    BOOL m_scenario = FALSE;

private:
    void BuildAttributeLists();
    void FillNations(CUnit& u);
    void OnLeaderChoice();
    void OnLeaderChoiceNations();
    void OnLeaderButton();
    void OnAttributeCombo(int id);
    void ApplyRecordsToUnits();
    void RecountNationLeaders(int country);
    int m_listsBuilt = 0;
};
