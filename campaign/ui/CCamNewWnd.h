#pragma once
// "New Cam Settings" (dialog 302): the values of a new campaign, with the examples of the file
// names they give. OK builds the campaign into the current one (CCamNew decides); a count or a
// number the campaign cannot hold keeps the dialog open with a message.
#include "campaign/CCamNew.h"
#include "platform/ui/CDialog.h"

class CCamNewWnd : public plat::CDialog {
public:
    enum : UINT { IDD = 302 };
    explicit CCamNewWnd(wxWindow* parent = nullptr);

    CCamNew& Data() { return m_data; }
    // The examples from the form as it stands (no message for a number being typed).
    void UpdateExamples();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void ShowExamples();
    CCamNew m_data;
};

// "New Campaign...": asks to save the campaign it replaces, runs the dialog and shows the new
// campaign in the campaign view. 0 when the save question was cancelled.
int NewCampaign();
