#pragma once
// "Terrain Types": the check list of the 19 terrain types that a map view marks, with its
// "Show Labels when possible" switch.
#include "app/ui/CResEx.h"
#include "mapview/MapMarks.h"
#include "platform/ui/CDialog.h"

#include <cstdint>

class CHexTerr : public plat::CDialog {
public:
    // filter: the caller's 19 bytes (1 = marked); labels: its labels switch.
    CHexTerr(uint8_t* filter, int* labels, wxWindow* parent = nullptr);

    TerrainChecks m_checks{};
    int m_labels = 0;

    // The buttons, as their clicks run them (the tests call these).
    void OnSetAll();
    void OnResetAll();
    void OnSetWater();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    uint8_t* m_filter;
    int* m_labelsOut;
    CResEx m_side; // the side picture
};

// Check box id of a terrain code (1664..1681 for 0..17, 1684 for 18).
int TerrainCheckId(int terrain);
