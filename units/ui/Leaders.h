#pragma once
// "Leaders" (dialog 101): the leader table of the current game, player by player. Every choice
// is written into the game at once by CLeadersEdit; this window moves the selections in before
// each handler and shows the results afterwards. Closing (by "Close" or Esc) undoes nothing.
//
// Before DoModal the caller sets m_edit.m_player (0..3) and m_edit.m_leader (0..14); afterwards
// it reads m_edit.m_modified and m_edit.m_classSel.
#include "platform/ui/CDialog.h"
#include "units/CLeadersEdit.h"

class Leaders : public plat::CDialog {
public:
    enum : UINT {
        IDD = 101,
        IDC_PLAYER = 1168,
        IDC_TABLE = 1003,
        IDC_USED = 2932,
        IDC_CLASS = 1001,
        IDC_CLASS_DESC = 1005,
        IDC_CLASS_NUM = 1725,
        IDC_OWN = 1000,
        IDC_OWN_DESC = 1004,
        IDC_OWN_NUM = 1726,
        IDC_NAME = 1006,
        IDC_ALLOW_ANY = 1724,
        IDC_PREV = 1086,
        IDC_NEXT = 1087,
        IDC_REMOVE = 2931,
    };

    Leaders();

    CLeadersEdit m_edit;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    // Selections of the controls into the decisions' members, and everything back.
    void ReadControls();
    void ShowValues();
};
