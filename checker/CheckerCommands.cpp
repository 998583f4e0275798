/*
 * Starts the missing-file check for a whole folder or for one campaign file and hands these entry
 * points to the frame. Each run builds its own CamChecker, so nothing carries over between checks,
 * and ends in ReportMissingFiles with a folder and a campaign path, the path being empty when the
 * whole folder is meant. Cancelling a dialog ends the command before a checker is built.
 */
#include "checker/CheckerCommands.h"

#include "app/FileSelect.h"
#include "app/FolderSelect.h"
#include "app/FrameServices.h"
#include "checker/CamChecker.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "data/CampaignReports.h"
#include "data/FileCAM.h"

void OnCheckCampaignFolder()
{
    const CString folder = SelectFolder(theSettings.GetScenarioFolder(TRUE), CString());
    if (folder.IsEmpty())
        return;
    CamChecker checker;
    checker.ReportMissingFiles(folder, CString());
}

void OnCheckCampaignFile()
{
    CString path;
    // A loaded campaign without a path still leads to the file dialog.
    if (theCampaign.loaded && !theCampaign.path.IsEmpty())
        path = theCampaign.path;
    else
        path = SelectFile(theSettings.GetScenarioFolder(TRUE) + "*.xcam", "Select Campaign file",
                          "Campaign Files (cam/xcam)|*.xcam;*.cam|", CString(), TRUE);
    if (path.IsEmpty())
        return;
    CamChecker checker;
    // Must be set before the report runs; a .cam gives 0.
    checker.m_xcam = GetExtLower(path) == ".xcam" ? 1 : 0;
    checker.ReportMissingFiles(SplitPath(path, 0), path);
}

void InstallCheckerCommands()
{
    FrameServices().checkCampaignFolder = OnCheckCampaignFolder;
    FrameServices().checkCampaignFile = OnCheckCampaignFile;
    // The campaigns folder report hands its folder (of the older game's campaigns) over here
    // when the user only wants the missing files.
    InstallCamMissingFilesReport([](const CString& folder, const CString& campaignFile) {
        CamChecker checker;
        checker.m_xcam = 0;
        checker.ReportMissingFiles(folder, campaignFile);
    });
}
