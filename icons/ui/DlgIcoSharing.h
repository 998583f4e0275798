#pragma once
// The icon sharing list (631): a small modeless window beside the main window listing every
// equipment entry that uses one icon and in which terrain sets. One at a time (theIcoSharing);
// the window deletes itself when destroyed and clears the pointer. Lines decided in
// icons/IconSharing.h.
#include "icons/IconSharing.h"
#include "platform/ui/CDialog.h"

class wxListBox;

class DlgIcoSharing : public plat::CDialog {
public:
    enum : int { IDC_LIST = 3089 };

    DlgIcoSharing();
    ~DlgIcoSharing() override;

    // Creates the window beside the main window and shows it; 0 when it cannot be made.
    int CreateBeside();
    void ShowItemsForIcon(CString icon);
    wxListBox* List() const;

    CIconSharingList m_list;

protected:
    void BuildControls() override;
    void OnCancel() override;
};

// The open sharing window, null when none.
extern DlgIcoSharing* theIcoSharing;
// Opens the window when none is open, then shows the icon's items in it (the equipment
// editor's "Show items using this icon").
void ShowIconSharing(const CString& icon);
// Destroys the window when it is open (the equipment view is left).
void CloseIconSharing();
// Told of the window when it opens and (null) when it goes, so that the frame can close it
// with its view; installed by the application.
using IconSharingSlotFn = void (*)(wxWindow* window);
IconSharingSlotFn InstallIconSharingSlot(IconSharingSlotFn fn);
