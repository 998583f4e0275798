#pragma once
// "Prototypes" (dialog 382): a scenario's prototype list, computed from its window or read from
// its .xproto file, in one of four orders, with add, remove and save. The decisions are
// CProtosData's.
#include "campaign/CProtosData.h"
#include "platform/ui/CDialog.h"

class wxDC;
class wxListBox;

class CProtosWnd : public plat::CDialog {
public:
    enum : UINT { IDD = 382 };
    explicit CProtosWnd(wxWindow* parent = nullptr);

    CProtosData& Data() { return m_data; }
    // The preview box of control 1366: the selected item's icon, an empty box without one.
    void DrawItemIcon(wxDC& dc);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;

private:
    void ShowMembers();
    CProtosData m_data;
    wxListBox* m_list = nullptr;
    wxWindow* m_icon = nullptr;
};
