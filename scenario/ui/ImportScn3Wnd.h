#pragma once
// "Import Peoples's scenario" (dialog 507) over CPegImport: a People's General scenario
// converted into the current game in memory.
#include "platform/ui/CDialog.h"
#include "scenario/PegImport.h"

#include <functional>

class ImportScn3Wnd : public plat::CDialog {
public:
    enum : UINT {
        IDD = 507,
        IDC_SCENARIO = 1399,
        IDC_PICK_SCENARIO = 1400,
        IDC_INTRO = 2274,
        IDC_VIEW_INTRO = 1924,
        IDC_EFOLDER = 2391,
        IDC_PICK_EFOLDER = 1402,
        IDC_TARGET_SCENARIO = 2602,
        IDC_TARGET_INTRO = 2601,
        IDC_VISIBLE = 1265,
        IDC_COPY_INTRO = 2603,
        IDC_BASE_YEAR = 1167,
        IDC_MAP_NAMES = 2264,
        IDC_UNIT_NAMES = 2265,
        IDC_TITLE = 2267,
        IDC_INTRO_STATUS = 2605,
        IDC_SCENARIO_STATUS = 2606,
        IDC_CONVERTED = 1933,
        IDC_PEG_NAMES = 1934,
    };
    explicit ImportScn3Wnd(wxWindow* parent = nullptr);

    CPegImport m_import;
    // Runs at OK before the conversion (see RunImportPeoplesScenario).
    std::function<bool()> m_beforeConvert;

    // What the controls' events do (the tests call them as the events do).
    void OnPickScenario();
    // The scenario read from path, as after "..." (the tests give the path).
    void ChooseScenario(const CString& path);
    void OnViewIntro();
    void OnPickEFolder();
    void FillLists();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;
};

// The document's "Import Peoples scenario" command after its save question and the clearing of
// the game: the notice, the dialog, and the views refreshed after a conversion.
// The import dialog; makeRoom (when given) runs at its OK, before the conversion into the
// current game, and false keeps the dialog open with the game untouched.
void RunImportPeoplesScenario(std::function<bool()> makeRoom = nullptr);
