#pragma once
// The nations panel (dialog 636): a modeless window without a caption over the lower part of
// the main frame while the summary view shows a scenario with nations. The decisions are
// DlgNacEx's. At most one panel exists; it is held in the frame's modeless slot for view 3 and
// clears the slot when it goes.
#include "platform/ui/CDialog.h"
#include "scenario/DlgNacEx.h"

#include <functional>

class CListCtrlEx;

class DlgNacExWnd : public plat::CDialog {
public:
    enum : UINT {
        IDD = 636,
        IDC_SIDE1 = 1255,
        IDC_AI_VERSION = 1356,
        IDC_OTHER = 1256,
        IDC_SIDE_OTHER = 1257,
        IDC_AI = 2516,
        IDC_ATTITUDE = 1264,
        IDC_LEFT = 3142,
        IDC_RIGHT = 3143,
        IDC_TARGET_P1 = 3146,
        IDC_TARGET_OTHER = 3147,
        IDC_ADD = 3149,
        IDC_PRESTIGE = 2586,
        IDC_BUY = 3148,
        IDC_LEADERS = 3151,
        IDC_SELECTED = 3150,
    };
    DlgNacExWnd();
    ~DlgNacExWnd() override;

    DlgNacEx m_data;

    // Creates the window and fills it, placed at the frame's stored rectangle + (1, 282); FALSE
    // when the window cannot be made.
    BOOL CreatePanel();
    void Close();
    // What happens on a row click, a right click, a combo choice or a box left (the tests call
    // these as the controls' events do).
    void OnRowClick(int list, int row);
    void OnRightClick(int list, int row);
    void OnControl(int id);
    CListCtrlEx* List(int list) const;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override;

private:
    void FillList(int list);
    void FillAll();
    void ShowSelection();
    BOOL m_showing = FALSE;
};

// The open panel, or null.
DlgNacExWnd* TheNationsPanel();
