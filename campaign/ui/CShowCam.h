#pragma once
// "Campaign details" (dialog 278): a campaign's title text and slot list, the highlighted
// slot's title, text, briefing file and map picture, with the flow report, the hiding of the
// campaign's scenarios and the slot's prototypes. The decisions are CShowCamData's.
#include "campaign/CShowCamData.h"
#include "platform/ui/CDialog.h"

#include <wx/bitmap.h>

#include <functional>

class CListCtrlEx;

class CShowCam : public plat::CDialog {
public:
    enum : UINT { IDD = 278 };
    explicit CShowCam(wxWindow* parent = nullptr);

    CShowCamData& Data() { return m_data; }
    // A navigation key on the list (the tests call it as the key does).
    void OnListKey(EShowCamKey key);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;

private:
    void ShowSlot();
    void OnPaintPicture(wxPaintEvent& e);
    CShowCamData m_data;
    CListCtrlEx* m_list = nullptr;
    wxWindow* m_picture = nullptr;
    wxBitmap m_bitmap;
};

// The details dialog on a campaign with its highlighted slot; TRUE on OK (slot then holds the
// slot highlighted last).
BOOL RunCampaignDetails(FileCAM& cam, int& slot);
// Installs the details dialog for the campaign view and the prototype list for the dialog.
void InstallCampaignDetails();
