#pragma once
// The about box (dialog 100): the program's version, links to its maker's web page and mail,
// and the list of keyboard shortcuts the views know beyond the menu accelerators, which a
// button writes to "Tesselkit_Hotkeys.csv" in the log folder and opens.
#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"

class CLabel;
class CListCtrlEx;
class wxStaticBitmap;

class CAboutDlg : public plat::CDialog {
public:
    explicit CAboutDlg(wxWindow* parent = nullptr);

    // Empties the list (rows and columns) and fills it anew for the current special mode.
    void FillHotkeyList();
    // Writes the rows the list shows to the hotkey file and opens it; FALSE when not written.
    BOOL OnSaveHotkeys();

    CListCtrlEx* HotkeyList() const { return m_list; }
    CLabel* WebLink() const { return m_web; }
    CLabel* MailLink() const { return m_mail; }
    // The program's picture above the version.
    wxStaticBitmap* Picture() const { return m_picture; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    CLabel* m_web = nullptr;
    CLabel* m_mail = nullptr;
    CListCtrlEx* m_list = nullptr;
    wxStaticBitmap* m_picture = nullptr;
};
