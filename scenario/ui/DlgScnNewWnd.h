#pragma once
// "Create New Scenario" (dialog 304) over the decisions of DlgScnNew.
#include "platform/ui/CDialog.h"
#include "scenario/DlgScnNew.h"

class DlgScnNewWnd : public plat::CDialog {
public:
    enum : UINT {
        IDD = 304,
        IDC_SCENARIO = 1398,
        IDC_PICK_SCENARIO = 1455,
        IDC_TITLE = 1721,
        IDC_INTRO = 1010,
        IDC_PICK_INTRO = 1456,
        IDC_KIND_PICTURE = 2531,
        IDC_KIND_IMPORT = 2532,
        IDC_KIND_TILED = 2533,
        IDC_COLS = 2904,
        IDC_ROWS = 2905,
        IDC_MAP = 1055,
        IDC_PICK_MAP = 1457,
        IDC_BROWSE_EFILE = 2925,
        IDC_EFOLDER = 2391,
        IDC_USER_SCEN = 1759,
    };
    explicit DlgScnNewWnd(wxWindow* parent = nullptr);

    DlgScnNew m_new;

    // What the controls' events do (the tests call them as the events do).
    void OnScenarioLeft();
    void OnColsLeft();
    void OnRowsLeft();
    void OnMapKind(int kind);
    void OnPick(int id);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void ShowEnabling();
    BOOL ReadNumber(int id, int& value);
};

// The new-scenario command's dialog, installed at start-up: TRUE after OK with choice filled.
BOOL RunNewScenarioDialog(SNewScenarioChoice& choice);
