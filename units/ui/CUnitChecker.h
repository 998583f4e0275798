#pragma once
// The unit checker (dialog 457): the options of the checks and searches, "Get Report" that
// writes the unit-check log of the current game and shows it. A thin window over
// CUnitCheckerData; it changes no unit.
#include "platform/ui/CDialog.h"
#include "units/CUnitCheckerData.h"

class CUnitChecker : public plat::CDialog {
public:
    CUnitChecker();

    enum : int {
        IDD = 457,
        IDC_GET_REPORT = 1924,
        IDC_PLAYERS = 1168,
        IDC_NAVAL_CLASS = 1885,
        IDC_MOVE_COND = 1092,
        IDC_EMBARK_ON_SEA = 2059,
        IDC_GROUND_TO_NAVAL = 2088,
        IDC_MATCH_DATE = 1448,
    };

    CUnitCheckerData m_data;
    BOOL m_campaign = FALSE; // every scenario of the loaded campaign

    void OnControl(int id);
    // "Get Report": the log of the current game; FALSE when nothing was examined.
    BOOL OnGetReport();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    BOOL OnCampaignReport();
    // Controls to members; FALSE (nothing read) when a cost is refused.
    BOOL ReadControls();
    void ShowControls();
    void ShowEnabling();
};

// Runs the checker on the current game.
void RunUnitChecker();
// The campaign view's command: the checker over the loaded campaign's scenarios.
void RunCampaignUnitChecker();
