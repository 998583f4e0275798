#pragma once
// The deploy list (dialog 366): a small modeless window beside the map settings view that
// lists the units still to be deployed. While it is open a left click on the map puts its
// current unit on the clicked hex, or takes a deployed unit of its layer back to the HQ.
#include "mapview/DeployList.h"
#include "platform/ui/CDialog.h"

class CDeploy : public plat::CDialog {
public:
    enum : UINT {
        IDD = 366,
        IDC_LIST = 1033,
        IDC_AIR = 1743,
        IDC_SIDE = 1255,
        IDC_REINF = 1803,
        IDC_FACE = 1069,
        IDC_SAME_FACE = 2141,
        IDC_SORT = 1140,
        IDC_COUNT = 1625,
        IDC_PREVIEW = 1366,
        IDC_FACE_PREV = 2793,
        IDC_FACE_NEXT = 2792,
        IDC_APPEARANCE = 1760,
        IDC_REINF_TEXT = 1077,
        IDC_CLOSE = 1744,
    };

    CDeploy();
    ~CDeploy() override;

    CDeployData m_data;

    // Creates and shows the window (the map view's filter follows the list), fills it and
    // selects the wanted unit.
    BOOL CreateModeless(int wanted);
    // Places the window by the main frame's stored position.
    void Reposition();
    // Shows the lines, the switches, the face and the count.
    void ShowList();
    // A control changed (the tests call this as the controls' events do).
    void OnControl(int id);
    // A plain left click on a map hex; TRUE when the game changed.
    BOOL ClickHex(int row, int col, int shownUnit);

protected:
    void BuildControls() override;
    void OnCancel() override;

private:
    void Detach();
    void ReadControls();
    void PushFilterToMap(BOOL refillCombos);
    void DrawPreview();
};

// The open deploy list, or null.
CDeploy* TheDeployList();
// Installs the deploy list that the unit lists open (at start-up).
void InstallDeployListWindow();
