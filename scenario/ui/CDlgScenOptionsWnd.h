#pragma once
// "Scenario Options" (dialog 506): one check box per rule switch, the PG2 switch turning the
// extended rules off as a whole. The decisions are CDlgScenOptions's.
#include "platform/ui/CDialog.h"
#include "scenario/CDlgScenOptions.h"

class CDlgScenOptionsWnd : public plat::CDialog {
public:
    enum : UINT { IDD = 506 };
    explicit CDlgScenOptionsWnd(CDlgScenOptions& opt, wxWindow* parent = nullptr);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;

private:
    void ShowEnabling();
    CDlgScenOptions& m_opt;
};
