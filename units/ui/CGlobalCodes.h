#pragma once
// The "Global Unit's Code Changes" dialog (dialog 352): the codes the units of the scope use,
// the items of a second equipment file, the list of replacement pairs, and "Make changes". A
// thin window over CGlobalCodesData.
#include "data/EFile.h"
#include "platform/ui/CDialog.h"
#include "units/CGlobalCodesData.h"

#include <vector>

class wxDC;

class CGlobalCodes : public plat::CDialog {
public:
    CGlobalCodes();

    enum : int {
        IDD = 352,
        IDC_LIST1 = 1555,
        IDC_LIST2 = 1692,
        IDC_PAIRS = 1567,
        IDC_SUBJECT = 1025,
        IDC_SECOND_PATH = 1052,
        IDC_SELECT_EFILE = 1685,
        IDC_UNITS_FROM = 2137,
        IDC_COUNTRY1 = 1137,
        IDC_CLASS1 = 1136,
        IDC_SORT1 = 1140,
        IDC_KEY1 = 1728,
        IDC_FIT1 = 2030,
        IDC_COUNT1 = 1354,
        IDC_COUNTRY2 = 1138,
        IDC_CLASS2 = 1139,
        IDC_SORT2 = 1175,
        IDC_KEY2 = 1729,
        IDC_PURCHASABLE = 1923,
        IDC_FIT2 = 2031,
        IDC_COUNT2 = 1693,
        IDC_SAME_FILTER = 1924,
        IDC_COMPARE = 2155,
        IDC_ADD_PAIR = 1521,
        IDC_REMOVE_PAIR = 1562,
        IDC_CLEAR_PAIRS = 1563,
        IDC_PAIR_COUNT = 1355,
        IDC_MARK_EXPIRED = 2309,
        IDC_MARK_NOAVAIL = 2310,
        IDC_MARK_VALID = 2311,
        IDC_MARK_NOTRA = 1698,
        IDC_SAVE_TABLE = 1699,
        IDC_SET_COUNTRY = 1534,
        IDC_PREVIEW1 = 1366,
        IDC_PREVIEW2 = 1367,
    };

    CGlobalCodesData m_data;
    int m_presetUnit = 0;
    BOOL m_madeChanges = FALSE; // "Make changes" ran (also when a folder change was declined)
    int m_country1 = 0, m_class1 = 0;
    EFile m_second;

    // A control changed or a button was pressed (the tests call this as the events do).
    void OnControl(int id);
    void OnMakeChanges();
    std::vector<SCodeLine> m_lines1, m_lines2;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillList1();
    void FillList2();
    void ShowPairs(int select);
    void RefreshPreview(int list);
    void DrawPreview(wxDC& dc, int list);
    SCodeListFilter Filter(int country, int cls, int sort, int key, int list) const;
    int Selected(int list) const;
};

// Runs the dialog; IDOK after "Make changes" ran, IDCANCEL on "Cancel".
int RunGlobalCodes(int scope, int presetUnit, int country, int unitClass);
// The campaign view's command: the dialog over the loaded campaign's scenarios.
void RunGlobalCodesInCampaign();
// The document's folder command: the dialog in folder scope.
void RunGlobalCodesInFolder();
