#pragma once
// Installs the campaign editor at start-up (before the frame is made): the campaign view as
// the frame's view 2 and the "New Campaign..." dialog.
void InstallCampaignEditor();
