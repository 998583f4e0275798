#pragma once
// The victory conditions dialog's decisions (dialog 561): its members loaded from the game, the
// enabling of its boxes, the summaries of victory hexes and units, the responses to its
// switches, and what OK stores. The window only moves the members to and from its controls.
#include "core/ControlStates.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <map>

class CGame;

enum : int {
    IDC_VC_CAPTURE_ALL = 2247,
    IDC_VC_NORMAL_VH = 2798,
    IDC_VC_TYPED_VH = 2799,
    IDC_VC_KILL_ALL = 2248,
    IDC_VC_CONTROL = 2802,
    IDC_VC_RETREAT = 2245,
    IDC_VC_RETREAT_COUNT = 2260,
    IDC_VC_FOR_AXIS = 2336,
    IDC_VC_FOR_ALLIED = 2337,
    IDC_VC_ONLY_MSU = 2694,
    IDC_VC_TOTAL = 2266,
    IDC_VC_SURVIVE = 2246,
    IDC_VC_SURVIVE0 = 2398,
    IDC_VC_SURVIVE1 = 2399,
    IDC_VC_MSU0 = 2400,
    IDC_VC_MSU1 = 2401,
    IDC_VC_KILL = 2852,
    IDC_VC_KILL0 = 2847,
    IDC_VC_KILL1 = 2848,
    IDC_VC_UNITS0 = 2849,
    IDC_VC_UNITS1 = 2850,
    IDC_VC_COUNT_MSU = 2851,
    IDC_VC_VH0 = 2857,
    IDC_VC_VH1 = 2858,
    IDC_VC_VH_TOTAL = 2859,
    IDC_VC_HOLD0 = 2860,
    IDC_VC_HOLD1 = 2861,
};
// The six hex-count boxes: side 0 BV, V, TV, then side 1.
extern const int kVcHexIds[2][3];

class CDlgVictoryConditionsEx : public CControlStates {
public:
    // Members from the game (before the window exists).
    void LoadFromGame(const CGame& g);
    // The window opens: enabling and the summaries (victory hexes over the whole grid, units of
    // sides 0 and 1 only).
    void OnInitDialog(const CGame& g);
    // Responses, after the window read its controls into the members.
    void OnControl();
    void OnRetreat();
    void OnRetreatSideOrMsu();
    void OnSurvive();
    void OnKill();
    // OK: stores the result. retreatChanged / othersChanged tell the view what to refresh;
    // the game is marked modified through its own flag by the caller.
    void StoreToGame(CGame& g, BOOL& retreatChanged, BOOL& othersChanged) const;

    // The texts of the summary controls ("%d", or empty).
    CString Text(int id) const;

    // Switches and radios (0/1), counts (0..255).
    int captureAll = 0, killAll = 0, control = 0, retreat = 0, survive = 0, kill = 0;
    int typedVH = 0, onlyMsu = 0, retreatSide = 1;
    int hexes[2][3] = {};
    int retreatCount = 0;
    int surviveCount[2] = {}, killCount[2] = {};
    int total = 0;
    uint16_t unitsInUse[2] = {}, unitsMsu[2] = {};
    int vhSide[2] = {}, vhTotal = 0, vhHeld[2] = {};
    BOOL pg2 = FALSE;

private:
    void UpdateTotal();
    std::map<int, CString> m_text;
};
