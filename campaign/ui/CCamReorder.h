#pragma once
// "Set units to match equipment file" (dialog 311): the prefix of the back-up copies and the
// log or table that CCamReorderData runs over the campaign's scenarios.
#include "campaign/CCamReorderData.h"
#include "platform/ui/CDialog.h"

class CCamReorder : public plat::CDialog {
public:
    enum : UINT { IDD = kReorderDialogIdd };
    explicit CCamReorder(wxWindow* parent = nullptr, int mode = kReorderByLog);

    CCamReorderData& Data() { return m_data; }
    void OnSelectTable();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    CCamReorderData m_data;
};

enum : int {
    IDC_CR_TEXT = 1192,
    IDC_CR_FILE = 1570,
    IDC_CR_PICK = 1571,
    IDC_CR_PREFIX = 1572,
    IDC_CR_STATUS = 1576,
};
