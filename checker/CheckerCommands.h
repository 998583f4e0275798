#pragma once
// The main frame's two missing-file commands: every campaign of a folder, or one campaign,
// checked and reported in the browser.
// "Check campaigns in a folder for missing files (HTML)": asks for the folder.
void OnCheckCampaignFolder();
// "Campaign Missing Files Report": the loaded campaign, else a campaign file asked for.
void OnCheckCampaignFile();
// Installs both as the frame's services, and the missing-files report of the campaigns folder
// report.
void InstallCheckerCommands();
