#pragma once
// "Import Scenario Template" (dialog 622): which groups of a defaults file to take.
#include "platform/ui/CDialog.h"
#include "scenario/ScenTemplate.h"

class DlgScnTemplate : public plat::CDialog {
public:
    enum : UINT { IDD = 622 };
    explicit DlgScnTemplate(wxWindow* parent = nullptr);

    DlgScnTemplateOptions m_opt;
    CString m_message;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;
};

// Installs the dialog as the template import's question.
void InstallScnTemplateDialog();
