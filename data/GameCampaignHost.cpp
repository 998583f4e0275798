// The campaign loads of the game file host: the campaign of a campaign saved game and the entry
// names the scenario commands look up. Both are quiet loads, so the base host can make them.
#include "data/FileCAM.h"
#include "data/GameFileHost.h"

#include <cstring>
#include <memory>

BOOL IGameFileHost::LoadCampaign(const CString& path, SGameCampaign& campaign)
{
    CString file = path;
    if (!theGameCampaign.Load(file, TRUE))
        return FALSE;
    campaign.path = file;
    campaign.title = theGameCampaign.titleText;
    campaign.loaded = 1;
    return TRUE;
}

BOOL IGameFileHost::ReadCampaignScenarioName(const CString& campaignPath, int index, CString& scenarioName)
{
    auto cam = std::make_unique<FileCAM>();
    CString file = campaignPath;
    if (!cam->Load(file, TRUE) || index < 0 || index >= cam->EntryCount())
        return FALSE;
    const char* name = cam->scenario[index].name;
    scenarioName = CString(name, static_cast<int>(strnlen(name, sizeof cam->scenario[index].name)));
    return TRUE;
}
