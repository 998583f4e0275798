#pragma once
// "Stacked units" (dialog 579): the window of CStackData. Before DoModal the caller fills
// m_currentUnit, m_list (m_hasList), m_carrier or the objective-hex mode; afterwards it reads
// m_currentUnit, the unit shown last.
#include "platform/ui/CDialog.h"
#include "units/CStackData.h"
#include "units/ui/CtrlTransfer.h"

#include <vector>

class CResEx;

class CStack : public plat::CDialog, public CStackData {
public:
    CStack();
    ~CStack() override;

    void ShowControls() override;
    void ReadControls() override;
    void RedrawIcons() override;
    void ShowItemDialog(int code) override;
    // A control was used (the tests call this as the controls' events do).
    void OnUsed(int id);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    void DrawBox(wxWindow* box, bool transport);
    CCtrlTransfer m_transfer;
    std::vector<CResEx> m_pictures;
    bool m_showing = false;
};
