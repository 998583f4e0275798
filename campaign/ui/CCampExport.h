#pragma once
// "Convert to campaign-specific e-file" (dialog 327): the selection of units that get items of
// their own, the marker of the new files, Calculate with its counts, item and icon lists, and
// Convert. The decisions are CCampExportData's.
#include "campaign/CCampExportData.h"
#include "platform/ui/CDialog.h"

class wxGauge;
class wxListBox;

class CCampExport : public plat::CDialog {
public:
    enum : UINT { IDD = 327 };
    explicit CCampExport(wxWindow* parent = nullptr);

    CCampExportData& Data() { return m_data; }
    void OnCalculate();
    void OnPickEFile();
    void OnCheckAll(BOOL on);
    void OnFilterChanged();
    // A box, the marker or the placement changed: Convert waits for a new Calculate.
    void OnSelectionChanged();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowLists();
    CCampExportData m_data;
    wxGauge* m_progress = nullptr;
    wxListBox* m_items = nullptr;
    wxListBox* m_icons = nullptr;
};

enum : int {
    IDC_CE_TOTAL_UNITS = 1625,
    IDC_CE_TRANSPORT_TYPES = 1627,
    IDC_CE_DIFFERENT_UNITS = 1628,
    IDC_CE_ICONS_USED = 1629,
    IDC_CE_ICON_LIST = 1032,
    IDC_CE_ICON_CHECK = 1610,
    IDC_CE_EFILE = 1621,
    IDC_CE_EFILE_PICK = 1622,
    IDC_CE_CALCULATE = 1633,
    IDC_CE_PROGRESS = 1634,
    IDC_CE_STATUS = 1636,
    IDC_CE_PLAYER1 = 1637,
    IDC_CE_PLAYERS234 = 1648,
    IDC_CE_UNCHECK_ALL = 1656,
    IDC_CE_CHECK_ALL = 1659,
    IDC_CE_TRANSPORTS = 1654,
    IDC_CE_MARKER = 1572,
    IDC_CE_BEFORE = 1573,
    IDC_CE_AFTER = 1574,
    IDC_CE_ITEM_LIST = 1094,
    IDC_CE_SHOWN = 1655,
    IDC_CE_COUNTRY = 1137,
    IDC_CE_CLASS = 1136,
};
