#pragma once
// "Turn messages" (dialog 523): one radio button for each of turns 1..40 and the message box of
// the selected turn. What a turn switch stores and what "Save to file" writes is decided by
// CTurnMessageEdit; this window only moves the box's text and the radio choice.
#include "platform/ui/CDialog.h"
#include "scenario/CTurnMessageEdit.h"

class CTurnMessage : public plat::CDialog {
public:
    enum : UINT {
        IDD = 523,
        IDC_FIRST_TURN = 1821, // "Turn 1"; turn n is 1820 + n
        IDC_MESSAGE = 2015,
        IDC_COUNT = 2403,
    };

    explicit CTurnMessage(wxWindow* parent = nullptr);

    CTurnMessageEdit m_edit;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnTurnClicked(int turn);
};
