#include "CampaignServices.h"

#include "app/FileSelect.h"
#include "data/FileCAM.h"

void InstallCampaignServices()
{
    InstallCampaignPicker([](const CString& path, const CString& title, const CString& filter) {
        return SelectCampaignFile(path, title, filter);
    });
    InstallCampaignTitleReader([](const CString& path, CString& title, int& count) -> BOOL {
        uint16_t n = 0;
        title = ReadCampaignTitle(path, &n);
        count = n;
        return TRUE;
    });
}
