#pragma once
// The clone dialog (dialog 236): how many copies of the current unit to make and whether they
// share its name or get new entries of the same text. The caller fills m_ask (InitCloneAsk) and
// reads it back after OK.
#include "platform/ui/CDialog.h"
#include "units/UnitArrayEdits.h"

class CUnitClone : public plat::CDialog {
public:
    CUnitClone();
    SCloneAsk m_ask;

    enum : int {
        IDD = 236,
        IDC_UNIT = 1274,
        IDC_CLONES = 1341,
        IDC_MAX = 1342,
        IDC_NAME_GROUP = 1125,
        IDC_SAME_NAME = 1397,
        IDC_NEW_NAME = 1398,
    };

    // The clones edit left: the count is held to its range and shown again.
    void OnClonesLeft();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
};

// Runs the dialog modally on ask (the clone command's dialog).
BOOL RunCloneDialog(SCloneAsk& ask, void* context);
