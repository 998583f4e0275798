#pragma once
// "Report Options" (dialog 179): the sections of the scenario text report.
#include "platform/ui/CDialog.h"
#include "scenario/ScenarioReport.h"

class CReportWnd : public plat::CDialog {
public:
    enum : UINT {
        IDD = 179,
        IDC_GENERAL = 1360,
        IDC_UNITS = 1147,
        IDC_PLAYERS = 1156,
        IDC_MAP = 1153,
        IDC_UNKNOWN_BITS = 1247,
    };
    explicit CReportWnd(wxWindow* parent = nullptr);

    SReportSections m_sections;
    int m_unknownBits = 0; // kept off: the template's table of unknown bits is not offered

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
};

// The report's options dialog as the report command installs it: TRUE after OK.
BOOL RunReportOptionsDialog(SReportSections& sections);
