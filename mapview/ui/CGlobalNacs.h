#pragma once
// "Global Scenario and Map Changes" (dialog 324): flags, owners and map names of the loaded
// game's hexes changed in bulk, and one player's data moved to another.
#include "mapview/GlobalChanges.h"
#include "platform/ui/CDialog.h"

class CGlobalNacs : public plat::CDialog {
public:
    enum : UINT {
        IDD = 324,
        IDC_REPLACE_FLAG = 1516,
        IDC_WITH_FLAG = 1517,
        IDC_FLAG_FOR_PLAYER = 1519,
        IDC_SET_PLAYER = 1518,
        IDC_NAME_TERRAIN = 1300,
        IDC_SET_NAME = 1125,
        IDC_MOVE_FROM = 1168,
        IDC_MOVE_TO = 1249,
        IDC_FLAG_COUNT = 1758,
        IDC_NAME_COUNT = 1759,
        IDC_PLAYER_COUNT = 1760,
    };

    explicit CGlobalNacs(wxWindow* parent = nullptr);

    SGlobalNacs m_choice;

    // A combo changed, or OK (IDOK) was pressed (the tests call this as the controls do).
    void OnControl(int id);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void CountMatches();
};

// Command 32927: runs the dialog on the loaded game; TRUE when it changed the game.
BOOL RunGlobalNacs();
