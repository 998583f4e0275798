#pragma once
// "Create / Edit campaigns.csv" (dialog 582): the campaigns of the game's start list, one row
// each, the selected entry's title, author, country and period with its intro text, the removal
// of one entry or of an e-file's entries, the campaigns of a folder added, and the file saved.
// The decisions are CDlgCamsCsvData's.
#include "campaign/CDlgCamsCsvData.h"
#include "platform/ui/CDialog.h"

class CListCtrlEx;

class CDlgCamsCsv : public plat::CDialog {
public:
    enum : UINT { IDD = 582 };
    enum : int {
        IDC_TITLE = 2232,
        IDC_AUTHOR = 2938,
        IDC_AUTHOR_PICK = 1604,
        IDC_COUNTRY = 1577,
        IDC_COUNTRY_PICK = 1602,
        IDC_PERIOD = 2939,
        IDC_PERIOD_PICK = 1603,
        IDC_LIST = 1567,
        IDC_INTRO = 1858,
        IDC_FILE = 2178,
        IDC_SELECT_FOLDER = 1319,
        IDC_REMOVE_ENTRY = 2934,
        IDC_ADD_FOLDER = 2935,
        IDC_REMOVE_EFILE = 2936,
        IDC_SHOWING = 1605,
        IDC_CAMFILE = 2937,
        IDC_EFILE = 1621,
    };
    explicit CDlgCamsCsv(wxWindow* parent = nullptr);

    CDlgCamsCsvData& Data() { return m_data; }
    CListCtrlEx* List() const { return m_list; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillList();
    void ShowSelected();
    void FillPicks();
    CDlgCamsCsvData m_data;
    CListCtrlEx* m_list = nullptr;
    bool m_filling = false;
};

// Installs the frame's command that runs the editor.
void InstallCampaignsCsvEditor();
