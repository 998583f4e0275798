#pragma once
// "Report Scenarios having  selected options" (dialog 559) over ScnOptionsReport.
#include "platform/ui/CDialog.h"
#include "scenario/ScnOptionsReport.h"

class DlgReportScnOptionsWnd : public plat::CDialog {
public:
    enum : UINT {
        IDD = 559,
        IDC_FOLDER_LABEL = 2795,
        IDC_FOLDER = 2178,
        IDC_PICK_FOLDER = 1924,
        IDC_TYPE_SCN = 2794,
        IDC_TYPE_XSCN = 2235,
        IDC_CSV = 3128,
        IDC_TICK_ALL = 3129,
    };
    explicit DlgReportScnOptionsWnd(wxWindow* parent = nullptr);

    ScnOptionsReport m_report;

    // What the controls' events do (the tests call them as the events do).
    void OnPickFolder();
    void OnExtNaval();
    void OnTickAll();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;
};

// The dialog run modally; campaignMode 1 reports the loaded campaign's scenarios.
void RunScnOptionsReportDialog(int campaignMode);
