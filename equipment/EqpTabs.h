#pragma once
// The second base of the equipment sheet's pages and what they read of the equipment view: the
// current item and its texts, and the view's three services (take the current item from the
// list, mark modified, refresh). The pages fill themselves from the view's current item; in
// bulk-change mode (1) a page neither fills itself from an item nor marks anything modified.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class IEqpTabOwner {
public:
    virtual ~IEqpTabOwner() = default;
    // The current item's e-code; negative when none.
    virtual int CurrentCode() = 0;
    virtual CString ItemName() = 0;
    virtual int CountryNumber() = 0;
    // The icon name of the view's current icon set, upper-cased.
    virtual CString IconName() = 0;
    // How many icon fields of all items name that icon.
    virtual int IconUses() = 0;
    virtual void SyncCurrentItem() = 0;
    virtual void MarkModified() = 0;
    virtual void RefreshView() = 0;
};

class CEqpTabs {
public:
    virtual ~CEqpTabs() = default;
    // In this order: fill the page, set the owner view, mark modified, refresh the owner.
    virtual void FillPage(int item) = 0;
    virtual void SetView(IEqpTabOwner* view) { m_view = view; }
    virtual void SetModified()
    {
        if (m_view && m_mode != 1)
            m_view->MarkModified();
    }
    virtual void RefreshView()
    {
        if (m_view)
            m_view->RefreshView();
    }

    int m_item = 0;
    BOOL m_init = FALSE;
    IEqpTabOwner* m_view = nullptr;
    int m_mode = 0;
};

// The view's state for an item of the current equipment file: name, country, the icon name of
// the loaded game's icon set upper-cased and its uses from the icon-use map.
class CEqpItemOwner : public IEqpTabOwner {
public:
    int CurrentCode() override { return m_code; }
    CString ItemName() override;
    int CountryNumber() override;
    CString IconName() override;
    int IconUses() override;
    void SyncCurrentItem() override {}
    void MarkModified() override;
    void RefreshView() override {}

    int m_code = -1;
};

// The texts of the icon page.
CString IconPageSizeText(int width, int height, int uses);
CString IconPageCountryText(int country);
CString IconPageFacingText(int facing);
