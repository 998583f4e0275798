#pragma once
// The one-line prompt (dialog 258, "Enter data"): a two-line prompt text above one edit.
#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"

class CAskData : public plat::CDialog {
public:
    explicit CAskData(wxWindow* parent = nullptr);

    CString m_value;  // edit 1394
    CString m_prompt; // static 1395

protected:
    void BuildControls() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
};
