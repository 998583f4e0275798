#pragma once
// "Map Globals" (dialog 484): terrain counts of a map and three bulk changes over its grid.
// Works on any map handed to it (the loaded game's, or the map editor's).
#include "mapview/GlobalChanges.h"
#include "platform/ui/CDialog.h"

class CGlobalMap : public plat::CDialog {
public:
    enum : UINT {
        IDD = 484,
        IDC_FROM = 1523,
        IDC_TO = 1524,
        IDC_NAME_TERRAIN = 1300,
        IDC_NAME_TEXT = 1125,
        IDC_NAMES = 2299,
        IDC_COUNTS = 2159,
        IDC_NAMED = 2298,
        IDC_TERRAINS = 2160,
        IDC_GIVING = 3153,
        IDC_NOT_GIVING = 3154,
        IDC_WOULD_CHANGE = 1760,
        IDC_WOULD_NAME = 1759,
        IDC_CHANGE_TERRAIN = 1924,
        IDC_SET_NAMES = 1925,
        IDC_RESET_PRESTIGE = 2586,
    };

    explicit CGlobalMap(wxWindow* parent = nullptr);

    CGameMap* m_map = nullptr;
    int m_from = 0, m_to = 0, m_nameTerrain = 0;
    CString m_name;

    // A control was used (the tests call this as the controls do).
    void OnControl(int id);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;

private:
    void CountHexes();

    SGlobalMapCounts m_counts;
};
