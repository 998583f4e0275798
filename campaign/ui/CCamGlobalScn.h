#pragma once
// "Global changes to scenarios of a campaign" (dialog 601): the values, option boxes and fronts
// that CCamGlobalScnData applies to every scenario file of the loaded campaign.
#include "campaign/CCamGlobalScnData.h"
#include "platform/ui/CDialog.h"

class CCamGlobalScn : public plat::CDialog {
public:
    enum : UINT { IDD = 601 };
    explicit CCamGlobalScn(wxWindow* parent = nullptr);

    CCamGlobalScnData& Data() { return m_data; }
    // "F..." of player 1 (2367) or 2 (2368).
    void OnFronts(int player);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void EnableSubsBox();
    CCamGlobalScnData m_data;
};

// Control ids of the dialog.
enum : int {
    IDC_GS_YEAR = 1167,
    IDC_GS_PROTO_FRAME = 1704,
    IDC_GS_PROTO_STRENGTH = 2520,
    IDC_GS_AIR_RANGE = 2584,
    IDC_GS_RESET_VICTORY = 2385,
    IDC_GS_MODIFY_FRONTS = 2369,
    IDC_GS_FRONTS_P1 = 2317,
    IDC_GS_FACTIONS_P1 = 2353,
    IDC_GS_FRONTS_P2 = 2318,
    IDC_GS_FACTIONS_P2 = 2354,
    IDC_GS_PICK_P1 = 2367,
    IDC_GS_PICK_P2 = 2368,
    IDC_GS_TRANSPORT_POOL = 2973,
    IDC_GS_FIRST_MODE0 = 2566,
    IDC_GS_SECOND_MODE0 = 2569,
    IDC_GS_NAVAL_RULES = 2607,
    IDC_GS_SUBS_DLOF = 2608,
};
