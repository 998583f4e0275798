#pragma once
// "E-File comparer" (dialog 494): the current equipment file in panel #1, a second one in
// panel #2, each with its filters, list, statistics and icon. What every button changes is
// CEqpCompare's (equipment/EqpCompare.h); this window moves values between it and the controls.
#include "equipment/EqpCompare.h"
#include "equipment/ui/EqpUi.h"
#include "platform/ui/CDialog.h"

class wxListBox;

class CEqpCompareDlg : public plat::CDialog {
public:
    enum : int {
        IDD = 494,
        IDC_LIST1 = 1555,
        IDC_LIST2 = 1692,
        IDC_COUNTRY1 = 1137,
        IDC_CLASS1 = 1136,
        IDC_COUNTRY2 = 1138,
        IDC_CLASS2 = 1139,
        IDC_SORT = 1175,
        IDC_FILTER_ITEM1 = 2030,
        IDC_FILTER_ITEM2 = 2031,
        IDC_FILTER_1_FROM_2 = 2164,
        IDC_FILTER_2_FROM_1 = 2165,
        IDC_ITEM1 = 1029,
        IDC_ITEM2 = 1030,
        IDC_PATH1 = 1025,
        IDC_PATH2 = 1052,
        IDC_UPDATE1 = 2044,
        IDC_UPDATE2 = 2045,
        IDC_ADD2 = 2167,
        IDC_ADD1 = 2168,
        IDC_SAVE2 = 1924,
        IDC_FLAGS = 2201,
        IDC_FIRST = 2293,
        IDC_PREV = 1323,
        IDC_NEXT = 1325,
        IDC_LAST = 1326,
        IDC_COUNT1 = 1354,
        IDC_COUNT2 = 1693,
        IDC_ICON1 = 1366,
        IDC_ICON2 = 1367,
    };
    // The text boxes of a panel: statistics (16), icon, weight bits, weight high byte,
    // specials, validity, header, target, layer, movement, transports.
    static const int kPanelIds[2][26];
    // The header picture of statistic 0..15 of panel 1 or 2.
    static int HeaderId(int panel, int stat);

    CEqpCompareDlg(EFile& current, wxWindow* parent = nullptr);

    CEqpCompare m_cmp;

    void FillList1();
    void FillList2();
    void ShowPanel(int panel);
    void UpdateButtons();
    wxListBox* List(int panel) const;

    void OnUpdate(int panel);
    void OnAdd(int panel);
    void OnSave2();
    void OnLoad2();
    // "Flags": a second flag set for panel #2's icons.
    void OnLoadFlagSet2();
    void OnItemDialog(int panel);
    void OnStep(int kind);
    // Esc or the close box: FALSE when the dialog stays open.
    BOOL TryClose();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnCancel() override;

private:
    CEqpIconBox* m_icons[2] = {};
    std::array<CResEx, 32> m_headers; // panel #1's sixteen, then panel #2's
    int m_flagSet2 = 0;               // the flag set panel #2 draws with
};

// The equipment view's "Compare E-Files": 3 without an equipment file, else the dialog's result.
int CompareEFiles(int item, int mode);
