/*
 * Connects the campaign code and the frame by handing over callbacks; installing them opens, reads
 * and reports nothing, since the work happens when a callback is called.
 */
#include "CampaignServices.h"

#include "app/FileSelect.h"
#include "app/FolderSelect.h"
#include "app/FrameServices.h"
#include "core/CFileLog.h"
#include "data/CampaignReports.h"
#include "data/FileCAM.h"

void InstallCampaignServices()
{
    InstallCampaignPicker([](const CString& path, const CString& title, const CString& filter) {
        return SelectCampaignFile(path, title, filter);
    });
    // The count passes through a 16-bit local, 0 unless the reader fills it. The answer is TRUE
    // whatever was read.
    InstallCampaignTitleReader([](const CString& path, CString& title, int& count) -> BOOL {
        uint16_t n = 0;
        title = ReadCampaignTitle(path, &n);
        count = n;
        return TRUE;
    });
    // The frame's Report command: the loaded campaign into the main log, else a folder.
    FrameServices().reportCampaign = [] { ReportCampaign(&theCampaign, &theMainLog, 0); };
    FrameServices().reportCampaignsFolder = [] { ReportCampaignsFolder(); };
    InstallCampaignFolderQuestion(&SelectFolder);
}
