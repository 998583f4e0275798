#pragma once
// "Global changes to campaign options" (dialog 309): the expressions and option boxes of
// CCamGlobal, applied to the current campaign on OK.
#include "campaign/CCamGlobal.h"
#include "platform/ui/CDialog.h"

class CCamGlobalWnd : public plat::CDialog {
public:
    enum : UINT { IDD = 309 };
    explicit CCamGlobalWnd(wxWindow* parent = nullptr);

    CCamGlobal& Data() { return m_data; }

protected:
    void BuildControls() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    CCamGlobal m_data;
};
