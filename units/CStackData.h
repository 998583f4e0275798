#pragma once
// The decisions of the stacked-units dialog ("Stacked units", dialog 579): a short list of units
// that belong together with a detail panel for the selected one, in one of three modes: the
// units on one hex (their order in the unit array, and so on the map, can be changed), the units
// in a carrier's hangars (which can be launched), and the units aiming at one hex (read-only).
#include "units/CtrlStates.h"

#include <cstdint>
#include <vector>

class FileGAM;
class CUnit;

enum : int {
    IDD_STACK = 579,
    IDC_SK_LIST = 1033,
    IDC_SK_ICON_BOX = 1366,
    IDC_SK_TRANSPORT_BOX = 1753,
    IDC_SK_ICON = 1729,
    IDC_SK_T_ICON = 1730,
    IDC_SK_CLASS = 1079,
    IDC_SK_MOVE = 1093,
    IDC_SK_CORE = 2582,
    IDC_SK_MSU = 2921,
    IDC_SK_DEPOT = 2922,
    IDC_SK_HEALER = 2923,
    IDC_SK_EXPERIENCE = 2919,
    IDC_SK_STRENGTH = 2920,
    IDC_SK_ENTRENCH = 1924,
    IDC_SK_MOVEMENT = 3040,
    IDC_SK_AMMO = 3038,
    IDC_SK_FUEL = 3039,
    IDC_SK_SPECIALS = 1909,
    IDC_SK_UP = 2224,
    IDC_SK_DOWN = 2225,
    IDC_SK_HINT = 2928,
    IDC_SK_LAUNCH = 1247,
    IDC_SK_EQP_ITEM = 1029,
    IDC_SK_TRANSPORT_ITEM = 1038,
    IDC_SK_FACE_PREV = 2793,
    IDC_SK_FACE_NEXT = 2792,
};

// The thirteen item statistics the panel shows: control, caption.
struct SStackStat {
    int id;
    const char* caption;
};
extern const SStackStat kStackStats[13];

class CStackData : public CCtrlStates {
public:
    explicit CStackData(FileGAM& game);
    virtual ~CStackData() = default;

    // The caller's state.
    int m_currentUnit = 0;
    std::vector<uint16_t> m_list; // game indexes, in the order shown
    BOOL m_hasList = FALSE;       // FALSE: the caller gave no list
    int m_carrier = 0;            // 0: a stack
    BOOL m_ohMode = FALSE;
    int m_ohColumn = 0, m_ohRow = 0;

    CString m_caption;

    // Opening: FALSE (the dialog stays empty) without a unit, an equipment file or a list (with
    // the message of the last two).
    BOOL Open();
    // The list lines, the last one selected.
    void FillList(int select);
    // The selected entry (SK_LIST's value) becomes the current unit and the panel shows it.
    void ShowSelected();
    void OnControl(int id);
    // The item dialog of the equipment or of the transport; the window installs it.
    virtual void ShowItemDialog(int code) { (void)code; }
    virtual void ShowControls() {}
    virtual void ReadControls() {}
    virtual void RedrawIcons() {}

    void MoveUp() { Move(-1); }
    void MoveDown() { Move(+1); }
    void Launch();

private:
    void Move(int step);
    FileGAM& m_game;
};
