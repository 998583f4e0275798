#pragma once
// "Equipment Report" (dialog 306): the chooser of the twelve equipment reports, run on the items
// of the equipment view's list. The reports themselves are EqpDataCsv's and EqpReports'.
#include "platform/ui/CDialog.h"

#include <vector>

class CEqpReport : public plat::CDialog {
public:
    enum : int {
        IDD = 306,
        IDC_FIRST_CHOICE = 1016, // 1016..1027
        IDC_COUNTS = 1354,
        IDC_EXPORT_DBASE = 2954,
    };
    static constexpr int kChoices = 12;

    explicit CEqpReport(wxWindow* parent = nullptr);

    // The codes of the view's list rows, top to bottom; null: no list.
    const std::vector<int>* m_list = nullptr;
    int m_countryFilter = 0; // 0 all countries, else country + 1
    int m_choice = -1;
    int m_exportDbase = 0;
    // Items a report changed (the uniform icon sets); the opener refreshes.
    int m_changed = 0;

    void OnOK() override;
    // A radio clicked: "Export dbase" follows the choice.
    void OnChoice(int index);
    // Runs the chosen report; FALSE when none is chosen.
    BOOL RunChoice();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
};

// The equipment view's "&Reports Dialog": the chooser on the view's list and country
// selection. The number of items a report changed.
int RunEqpReportDialog(const std::vector<int>& codes, int countryFilter);
