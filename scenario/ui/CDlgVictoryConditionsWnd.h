#pragma once
// "Victory Conditions" (dialog 561): the victory switches and counts of the current game beside
// a summary of its victory hexes and units. The decisions are CDlgVictoryConditionsEx's.
#include "platform/ui/CDialog.h"
#include "scenario/CDlgVictoryConditionsEx.h"

class CGame;

class CDlgVictoryConditionsWnd : public plat::CDialog {
public:
    enum : UINT { IDD = 561 };
    CDlgVictoryConditionsWnd(CDlgVictoryConditionsEx& vc, const CGame& game, wxWindow* parent = nullptr);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;

private:
    void Respond(int id);
    CDlgVictoryConditionsEx& m_vc;
    const CGame& m_game;
    bool m_switchesOnly = false; // a response reads the switches, not counts being typed
};
