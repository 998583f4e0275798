#pragma once
// "Global country replacement in scenarios" (dialog 574): the country table edited in place,
// its file, the nations that label it, and "Make changes" over the campaign's or a folder's
// scenarios. The decisions are CGlobalCamNacData's.
#include "campaign/CGlobalCamNacData.h"
#include "platform/ui/CDialog.h"

class CListCtrlEx2;

class CGlobalCamNac : public plat::CDialog {
public:
    enum : UINT { IDD = 574 };
    explicit CGlobalCamNac(wxWindow* parent = nullptr);

    CGlobalCamNacData& Data() { return m_data; }
    CListCtrlEx2* Table() const { return m_table; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void FillTable();
    CGlobalCamNacData m_data;
    CListCtrlEx2* m_table = nullptr;
};

// The replacement over every .xscn of a folder (empty: asked for); TRUE when "Make changes" ran.
BOOL RunCountryReplaceInFolder(const CString& folder);
// Installs the folder command of the frame.
void InstallCountryReplace();
