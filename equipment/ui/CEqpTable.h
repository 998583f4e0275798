#pragma once
// "Conversion Equipment Table" (dialog 353): list #1 with the items of the current equipment
// file, list #2 with those of a second file and table #3 with the pairs between them. What every
// button decides is CEqpTableData's (equipment/EqpTable.h); this window moves values between it
// and the controls.
#include "equipment/EqpTable.h"
#include "platform/ui/CDialog.h"

class CButtonEx;
class CEqpIconBox;
class CListCtrlEx;
class wxListBox;

class CEqpTable : public plat::CDialog {
public:
    enum : int {
        IDD = 353,
        IDC_PATH1 = 1025,
        IDC_PATH2 = 1052,
        IDC_GUI2 = 1053,
        IDC_SELECT_EFILE2 = 1685,
        IDC_LOAD_TABLE = 1686,
        IDC_COMPARE = 1801,
        IDC_AUTOSCAN = 1924,
        IDC_ADD_PAIR = 2028,
        IDC_ADD_ALL = 2193,
        IDC_REMOVE = 2026,
        IDC_TRANSPORTS = 2025,
        IDC_FILTER_ITEM1 = 2030,
        IDC_FILTER_ITEM2 = 2031,
        IDC_COPY_FILTER_2_TO_1 = 2164,
        IDC_COPY_FILTER_1_TO_2 = 2165,
        IDC_RESTORE1 = 2196,
        IDC_RESTORE2 = 2197,
        IDC_LOOKUP = 2048,
        IDC_LOAD_GUI2 = 2200,
        IDC_LOAD_FLAGS2 = 2201,
        IDC_CLASS1 = 1136,
        IDC_COUNTRY1 = 1137,
        IDC_SORT1 = 1152,
        IDC_UNUSED1 = 2023,
        IDC_COUNTRY2 = 1138,
        IDC_CLASS2 = 1139,
        IDC_SORT2 = 1171,
        IDC_UNUSED2 = 2024,
        IDC_TABLE_COUNTRY = 1147,
        IDC_TABLE_CLASS = 1148,
        IDC_TABLE_SEL = 1702,
        IDC_SYNC1 = 2194,
        IDC_SYNC2 = 2195,
        IDC_MANUAL = 2198,
        IDC_AUTO = 2199,
        IDC_LIST1 = 1555,
        IDC_LIST2 = 1692,
        IDC_TABLE = 1567,
        IDC_COUNT1 = 1354,
        IDC_COUNT2 = 1693,
        IDC_COUNT3 = 1355,
        IDC_ICON1 = 1366,
        IDC_ICON2 = 1367,
        // Menus 430 (transport options) and 431 (removal).
        ID_RESET_SRC_TRANSPORT = 33000,
        ID_RESET_DEST_TRANSPORT = 33001,
        ID_SET_SRC_TRANSPORT = 33002,
        ID_SET_DEST_TRANSPORT = 33003,
        ID_COPY_DEST_TRANSPORT = 33005,
        ID_REMOVE_ITEM = 33008,
        ID_REMOVE_ALL = 33009,
    };

    // The current equipment file as e-file #1; the opener may preset panel #1's country and
    // class filter indices.
    explicit CEqpTable(EFile& current, wxWindow* parent = nullptr);
    ~CEqpTable() override;

    CEqpTableData m_tbl;

    // The handlers, public so that tests can run them as the controls do.
    void OnSelectEFile2();
    void OnLoadTable();
    void OnSaveTable();
    void OnAutoScan();
    void OnAddPair();
    void OnAddAllUnused();
    void OnRemoveItem();
    void OnRemoveAll();
    void OnTransportCommand(int id);
    void OnCompare();
    // The two-item dialog copied data onto the current file's item: marked, and shown again.
    void AfterItem1Updated();
    void OnLookUp();
    void OnLoadGui2();
    void OnLoadFlagSet2();
    void OnClickTable(int row, bool doubleClick);
    void OnRClickTable(int row);
    BOOL TryClose();

    void FillList1();
    void FillList2();
    void FillTable();
    wxListBox* List(int panel) const;
    CListCtrlEx* Table() const { return m_table; }
    CButtonEx* MenuButton(int id) const;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowMembers();
    void ShowTableRows();
    void ShowCurrentRow();
    void ShowPicture(int panel);
    void FillPanel2Filters();
    void UpdateTitle();
    void AfterSync();

    CListCtrlEx* m_table = nullptr;
    CEqpIconBox* m_icons[2] = {};
    bool m_closed = false;
};

// Opens the dialog on the current equipment file with panel #1's filters preset.
void RunEqpTable(int classFilter, int countryFilter);
