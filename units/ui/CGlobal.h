#pragma once
// The Global Editing dialog (dialog 325): the filter on the left with the units that match it,
// the change fields on the right, "Make changes" applying them (the dialog stays open) and
// "Cancel" closing it. A thin window over CGlobalData.
#include "app/EditorLinks.h"
#include "platform/ui/CDialog.h"
#include "units/CGlobalData.h"

class CGlobal : public plat::CDialog {
public:
    CGlobal();

    enum : int {
        IDD = 325,
        IDC_F_PLAYER = 1169,
        IDC_F_COUNTRY = 1137,
        IDC_F_CLASS = 1136,
        IDC_F_DEPLOY = 1139,
        IDC_F_MOVE = 1140,
        IDC_F_MOVEMENT = 1943,
        IDC_F_CORE = 1020,
        IDC_F_REINF = 2323,
        IDC_F_EQP = 1138,
        IDC_F_NAME = 1125,
        IDC_CLEAR_FILTER = 1606,
        IDC_FILTER = 1586,
        IDC_MATCHES = 2121,
        IDC_MATCH_COUNT = 1026,
        IDC_SCOPE = 2301,
        IDC_PREVIEW = 1366,
        IDC_HELP = 1924,
        IDC_C_REINF = 1077,
        IDC_C_ENTRENCH = 1285,
        IDC_C_FUEL = 1048,
        IDC_C_FACING = 1069,
        IDC_C_AMMO = 1050,
        IDC_C_NAME = 1270,
        IDC_C_BARS = 1607,
        IDC_C_RANDPLUS = 2907,
        IDC_C_HOLD = 2499,
        IDC_C_FREE = 2787,
        IDC_C_STANCE = 2466,
        IDC_C_OBJ_COL = 1085,
        IDC_C_OBJ_ROW = 1086,
        IDC_C_OBJ_HEX = 2498,
        IDC_C_OBJ_UNIT = 2789,
        IDC_C_FOLLOW = 2846,
        IDC_C_PLAYER = 1168,
        IDC_C_COUNTRY = 1046,
        IDC_C_CODE = 1802,
        IDC_C_TRANSPORT = 2122,
        IDC_C_APPEAR = 2123,
        IDC_PICK_EQP = 1527,
        IDC_PICK_TRANSPORT = 1524,
        IDC_PICK_APPEAR = 1525,
        IDC_SHOW_AS = 1805,
        IDC_SHOW_EQP = 2463, // ..2465
        IDC_EXP_BARS_TOO = 2300,
    };

    CGlobalData m_data;

    // A control changed (the tests call this as the controls' events do).
    void OnControl(int id);
    // "Make changes".
    void OnMakeChanges();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    BOOL ReadControls();
    void ShowMatches();
    void ShowChoices();
    void ShowEnabling();
    BOOL m_showing = FALSE;
};

// Runs the dialog on the current game with the units view's presets; TRUE when units changed.
BOOL RunGlobalDialog(const SGlobalPreset& preset);
