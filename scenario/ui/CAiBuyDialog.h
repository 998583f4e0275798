#pragma once
// "Scenario Custom Purchase" (dialog 623): the purchase list of the loaded scenario. A sheet of
// pages on the left ("AI  $Vars", then one page per defined player), the list of the items that
// will be saved on the right with the selected item's icon, and the file buttons below. What
// each control does to the lists and the file is CAiBuy's; this window shows its state.
#include "platform/ui/CDialog.h"
#include "scenario/CAiBuy.h"

#include <array>

class wxChoice;
class wxListBox;
class wxNotebook;
class wxPanel;
class wxStaticText;
class CBuyPlayerPage;
class CBuyVarsPage;

class CAiBuyDialog : public plat::CDialog {
public:
    enum : UINT {
        IDD = 623,
        IDC_SORT = 2498,
        IDC_LIST = 1804,
        IDC_SHEET = 2472,
        IDC_ICON = 1366,
        IDC_COUNTER = 1801,
        IDC_INPUT = 1025,
        IDC_OUTPUT = 1052,
        IDC_IMPORT = 3083,
        IDC_LOAD = 2865,
        IDC_SAVE = 1924,
    };

    explicit CAiBuyDialog(wxWindow* parent = nullptr);

    CAiBuy m_buy;

    // The list box, labels, counter and icon from the state (the pages show their own values).
    void ShowValues();
    // The player of the active page, -1 on the $Vars page.
    int ActivePlayer() const;
    int Selection() const;
    wxNotebook* Sheet() const { return m_sheet; }
    void FocusList();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    void OnPageChanged();
    void OnLoadFile();
    void OnImport();
    void OnSave();
    // False when a number of the $Vars page was refused.
    bool ReadAllPages();

    wxChoice* m_sort = nullptr;
    wxListBox* m_list = nullptr;
    wxNotebook* m_sheet = nullptr;
    wxPanel* m_icon = nullptr;
    wxStaticText* m_counter = nullptr;
    wxStaticText* m_input = nullptr;
    wxStaticText* m_output = nullptr;
    CBuyVarsPage* m_varsPage = nullptr;
    std::array<CBuyPlayerPage*, kBuyPlayers> m_playerPages{};
    bool m_showing = false;
};

// Command 33179: the dialog on the loaded scenario, modally.
void RunAiBuyDialog();
