#pragma once
// "Campaign Report" (dialog 277): which report of the last scan to write and, for the text
// report, what it includes.
#include "checker/CampaignReportOptions.h"
#include "platform/ui/CDialog.h"

class CLstCamReport : public plat::CDialog {
public:
    enum : UINT { IDD = 277 };
    // folderName and the log folder give the default title and file.
    CLstCamReport(wxWindow* parent, const CString& checkFolder, const CString& logFolder);

    SCamReportOptions& Options() { return m_options; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;

private:
    void OnKillfocusTitle();
    void OnReportType();

    SCamReportOptions m_options;
    CString m_checkFolder;
    CString m_logFolder;
};
