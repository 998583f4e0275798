#pragma once
// "View Data" (dialog 391): the items an opener matched, narrowed by the dialog's own filters,
// with the data of the selected item. Decided by CEqpMatchList.
#include "equipment/EqpMatchList.h"
#include "equipment/ui/EqpUi.h"
#include "platform/ui/CDialog.h"

class wxListBox;

class CDlgEqpMatch : public plat::CDialog {
public:
    enum : int {
        IDD = 391,
        IDC_LIST = 1567,
        IDC_COUNT = 1801,
        IDC_COUNTRY = 1137,
        IDC_CLASS = 1136,
        IDC_EXCLUDE = 2068,
        IDC_DATE = 2218,
        IDC_FRONTS = 2376,
        IDC_FACTIONS = 2377,
        IDC_FF = 2378,
        IDC_IGNORE = 3074,
        IDC_ICON = 1142,
        IDC_FRONT = 2317,
        IDC_FACTION = 2353,
        IDC_SPECIALS = 1910,
        IDC_TRANSPORTS = 2025,
        IDC_FROM = 1381,
        IDC_UNTIL = 1382,
        IDC_TARGET = 1114,
        IDC_LAYER = 1095,
        IDC_MOVEMENT = 1093,
        IDC_PREVIEW = 1716,
        IDC_GO_EFILE = 2473,
    };

    CDlgEqpMatch(const std::vector<uint16_t>& codes, int count, const SEqp* reference, int kind,
                 wxWindow* parent = nullptr);

    CEqpMatchList m_list;
    int m_selection = -1;

    // Reads the filters back, rewrites the date and refills.
    void FilterChanged();
    void Refill();
    void ShowSelected();
    void OnFrontsFactions();
    wxListBox* List() const;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;

private:
    CEqpStatBlock m_stats;
    CEqpIconBox* m_icon = nullptr;
};
