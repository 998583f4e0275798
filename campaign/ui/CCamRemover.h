#pragma once
// "Campaign backup / remover tool" (dialog 498): the chosen campaign's files in five lists, the
// backup folder, the copy, remove and media options, the rename rule, the evaluation report and
// the run. The decisions are CCamRemoverData's.
#include "campaign/CCamRemoverData.h"
#include "platform/ui/CDialog.h"

class wxGauge;
class wxListBox;
class wxStaticText;

class CCamRemover : public plat::CDialog {
public:
    enum : UINT { IDD = 498 };
    enum : int {
        IDC_PROGRESS = 1636,
        IDC_SELECT_CAMPAIGN = 1558,
        IDC_CAMPAIGN_PATH = 1025,
        IDC_SELECT_FOLDER = 1924,
        IDC_FOLDER = 2178,
        IDC_COPY = 2176,
        IDC_REMOVE = 2179,
        IDC_LOG = 2174,
        IDC_MUSIC = 2190,
        IDC_VIDEO = 2189,
        IDC_MAP = 2177,
        IDC_PICTURES = 2180,
        IDC_STRING1 = 2974,
        IDC_STRING2 = 2975,
        IDC_HELP = 2187,
        IDC_EVAL = 2214,
        IDC_LIST_FILES = 2171,
        IDC_LIST_REMOVABLE = 2172,
        IDC_LIST_SHARED = 2191,
        IDC_LIST_OTHER = 2173,
        IDC_LIST_PICTURES = 2175,
        IDC_COUNT_FILES = 2183,
        IDC_COUNT_REMOVABLE = 2184,
        IDC_COUNT_SHARED = 2192,
        IDC_COUNT_OTHER = 2185,
        IDC_COUNT_PICTURES = 2215,
    };
    explicit CCamRemover(wxWindow* parent = nullptr);
    ~CCamRemover() override;

    CCamRemoverData& Data() { return m_data; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void FillLists();
    void ShowState();
    CCamRemoverData m_data;
    wxGauge* m_progress = nullptr;
};

// Installs the frame's command that runs the dialog.
void InstallCampaignRemover();
