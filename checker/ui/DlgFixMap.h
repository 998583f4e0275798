#pragma once
// "Check & Fix mapsize issues to scenarios in a folder" (dialog 615): the map-size fixer's
// folders and options, and its run on OK.
#include "checker/MapSizeFixer.h"
#include "platform/ui/CDialog.h"

class DlgFixMap : public plat::CDialog {
public:
    enum : UINT { IDD = 615 };
    explicit DlgFixMap(wxWindow* parent);
    ~DlgFixMap() override;

    SFixMapOptions& Options() { return m_options; }
    // The run behind OK: reads the controls, checks the folder, writes and shows the log.
    SFixMapRun Run();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnLogFile();
    void OnInputFolder();
    void OnBackupFolder();
    void OnBakInInputFolder();
    void OnReportOnly();
    void OnSkipOption();
    // Shows and enables the controls that follow the options.
    void ApplyInterlocks();

    SFixMapOptions m_options;
};
