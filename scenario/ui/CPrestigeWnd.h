#pragma once
// "Turn Prestige" (dialog 188) and the "Prestige Calculator" (dialog 312) over the decisions of
// CPrestige and CPresCalc.
#include "platform/ui/CDialog.h"
#include "scenario/CPrestige.h"

class CPrestigeWnd : public plat::CDialog {
public:
    enum : UINT {
        IDD = 188,
        IDC_PLAYER = 1249,
        IDC_SET_GLOBAL = 1248,
        IDC_GLOBAL = 1504,
        IDC_CURRENT_CAP = 1022,
        IDC_CURRENT = 1502,
        IDC_MODIFIER_CAP = 1227,
        IDC_MODIFIER = 1503,
        IDC_BASE = 2535,
        IDC_HEX_TURN = 2946,
        IDC_CALC = 1581,
    };
    CPrestigeWnd(FileGAM& game, int player, wxWindow* parent = nullptr);

    CPrestige m_prestige;

    void OnSetGlobal();
    void OnBaseLeft();
    void OnCalc();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    int m_chosen;
};

class CPresCalcWnd : public plat::CDialog {
public:
    enum : UINT {
        IDD = 312,
        IDC_PLAYER = 1249,
        IDC_MODIFIER = 1227,
        IDC_BASE = 2534,
        IDC_TOTAL_CAP = 2550,
        IDC_TOTAL = 1588,
    };
    explicit CPresCalcWnd(wxWindow* parent = nullptr);

    CPresCalc m_calc;

    // The player list changed or a box was left: read, evaluate again, show.
    void Reevaluate();
    // The text a result control shows.
    wxString Shown(int id) const;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void ShowResults();
};

// The dialogs as the summary view's commands run them (installed at start-up).
BOOL RunTurnPrestige(int player);
void RunPrestigeCalc(int modifier, int player);
// The calculator over a scenario that is not the current game (a campaign slot's file), for
// the first player.
void RunPrestigeCalcOn(const CGame& game);
