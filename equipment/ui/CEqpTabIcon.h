#pragma once
// The "Icon" page of the equipment sheet (dialog 628): the current item's icon scaled into a
// frame, its size and uses, the item's name and country and the facing; two buttons step the
// facings and a link opens the window of the items sharing the icon. It edits nothing.
#include "equipment/EqpTabs.h"

#include <wx/panel.h>

class CLabel;

class CEqpTabIcon : public wxPanel, public CEqpTabs {
public:
    enum : int {
        IDD = 628,
        IDC_FRAME = 1366,
        IDC_PREV = 2793,
        IDC_NEXT = 2792,
        IDC_NAME = 1083,
        IDC_ICON = 2916,
        IDC_FACING = 3087,
        IDC_COUNTRY = 3086,
        IDC_SIZE = 3088,
        IDC_SHARING = 3091,
    };

    explicit CEqpTabIcon(wxWindow* parent);

    void OnInitDialog();
    void OnSetActive();
    void OnKillActive();
    void FillPage(int item) override;
    void OnPrevFacing();
    void OnNextFacing();
    void OnShowItemsUsingIcon();

private:
    void OnPaintFrame(wxPaintEvent&);
    wxPanel* m_frame = nullptr;
    CLabel* m_link = nullptr;
};
