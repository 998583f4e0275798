#pragma once
// What the campaign files need of the frame's file questions: the campaign picker with its
// preview for the campaign's open question, and the campaign reader behind that preview; the
// frame's two campaign reports (the loaded campaign, a folder of campaigns).
void InstallCampaignServices();
