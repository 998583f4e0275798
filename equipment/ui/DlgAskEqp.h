#pragma once
// "Select Equipment" (dialog 206): the equipment picker. Its list and answers are decided by
// CEqpPickerList; this window moves the filters, the list and the selected item's texts in and
// out of its controls.
#include "equipment/EqpPickerList.h"
#include "equipment/ui/EqpUi.h"
#include "platform/ui/CDialog.h"

class wxListBox;

class DlgAskEqp : public plat::CDialog {
public:
    enum : int {
        IDD = 206,
        IDC_COUNTRY = 1046,
        IDC_CLASS = 1129,
        IDC_SORT = 1175,
        IDC_ALL_TRANSPORTS = 1524,
        IDC_ALL_COUNTRIES = 1849,
        IDC_MATCHING_WEIGHT = 1905,
        IDC_PURCHASABLE = 1923,
        IDC_NO_FILTER = 1606,
        IDC_LIST = 1804,
        IDC_COUNT = 1801,
        IDC_FRONT = 2317,
        IDC_FACTION = 2353,
        IDC_SPECIALS = 1910,
        IDC_TRANSPORTS = 2025,
        IDC_LAYER = 1095,
        IDC_TARGET = 1114,
        IDC_MOVEMENT = 1093,
        IDC_VALIDITY = 2311,
        IDC_ICON = 1142,
        IDC_PREVIEW = 1366,
        IDC_MOV_LINK = 1105,
    };

    DlgAskEqp(const SEqpPickRequest& request, wxWindow* parent = nullptr);

    CEqpPickerList m_list;
    int m_result = 0;

    // The list filled again from the filter controls.
    void Refill();
    void ShowSelected();
    void OnDoubleClick();
    wxListBox* List() const;
    // With the request's anchor: centred, then its top edge on the anchor's bottom edge.
    void PlaceUnderAnchor();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FilterChanged();
    CEqpStatBlock m_stats;
    CEqpIconBox* m_icon = nullptr;
};

// Runs the picker on a request; the chosen code, or the start code on Cancel.
int RunEqpPicker(const SEqpPickRequest& request);
