#pragma once
// "Select Efile folder" (dialog 537): the e-file folders in and below the game folder as a
// tree, the information file and the campaigns of the one highlighted; OK or a double click on
// a folder makes it the current e-file folder.
#include "app/EFolderTools.h"
#include "platform/ui/CDialog.h"

#include <wx/treectrl.h>

class wxListBox;

class DlgEFolder : public plat::CDialog {
public:
    enum : UINT { IDD = 537 };
    explicit DlgEFolder(wxWindow* parent);
    ~DlgEFolder() override;

    const CString& SelectedFolder() const { return m_folder; }
    const CString& InfoText() const { return m_info; }
    wxTreeCtrl* Tree() const { return m_tree; }
    wxListBox* CampaignList() const { return m_list; }
    // The leaf or group under the tree item, as the double click and OK see it.
    const SEFolderItem* ItemOf(const wxTreeItemId& id) const;
    void OnDblClk();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void FillTree();
    void ShowFolderInfo();
    void FillCampaignList();
    void OnSelChanged();
    // The current item's folder becomes the e-file folder; the file checker is told.
    void ChooseCurrent();

    wxTreeCtrl* m_tree = nullptr;
    wxListBox* m_list = nullptr;
    std::vector<SEFolderItem> m_items;
    wxTreeItemId m_current;
    CString m_folder;
    CString m_info;
    bool m_filling = false;
};
