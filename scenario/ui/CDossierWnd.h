#pragma once
// "Campaign Dossier" (dialog 187) over the decisions of CDossier.
#include "platform/ui/CDialog.h"
#include "scenario/CDossier.h"

class CListCtrlEx;

class CDossierWnd : public plat::CDialog {
public:
    enum : UINT {
        IDD = 187,
        IDC_CAM_FILE = 1008,
        IDC_CHANGE_CAM = 1863,
        IDC_CAM_TITLE = 1010,
        IDC_SLOT = 1861,
        IDC_SCENARIO = 1009,
        IDC_GENERAL = 1021,
        IDC_PROTO = 1730,
        IDC_MODIFIER = 1227,
        IDC_ARMY_AUX = 2316,
        IDC_ARMY_CORE = 1810,
        IDC_ARMY_CAP = 1808,
        IDC_TOTAL = 1145,
        IDC_AVERAGE = 1865,
        IDC_PLAYER = 1168,
        IDC_PLAYED = 1835,
    };
    CDossierWnd(FileGAM& game, wxWindow* parent = nullptr);

    CDossier m_dossier;

    void OnPlayerChosen();
    void OnSlotLeft();
    void OnChangeCam();
    CListCtrlEx* Played() const;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void FillPlayed();
};

// The dossier as the summary view's command runs it: TRUE when OK changed the game.
BOOL RunCampaignDossier();
