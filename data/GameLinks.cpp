#include "data/GameLinks.h"

#include <utility>

namespace {
IScenarioEditorLink* g_scenarioLink = nullptr;
RebuildCarrierHangarsFn g_rebuildHangars = nullptr;
GameLoadChecksFn g_loadChecks = nullptr;
InvalidateOtherViewsFn g_invalidateViews = nullptr;
DeleteUnitIconFn g_deleteIcon = nullptr;
} // namespace

IScenarioEditorLink* InstallScenarioEditorLink(IScenarioEditorLink* link)
{
    return std::exchange(g_scenarioLink, link);
}

IScenarioEditorLink* GetScenarioEditorLink()
{
    return g_scenarioLink;
}

int ScenarioTriggerLineCount()
{
    return g_scenarioLink ? g_scenarioLink->TriggerLineCount() : -1;
}

RebuildCarrierHangarsFn InstallRebuildCarrierHangars(RebuildCarrierHangarsFn fn)
{
    return std::exchange(g_rebuildHangars, fn);
}

void RebuildCarrierHangars(int unit)
{
    if (g_rebuildHangars && unit != 0)
        g_rebuildHangars(unit);
}

GameLoadChecksFn InstallGameLoadChecks(GameLoadChecksFn fn)
{
    return std::exchange(g_loadChecks, fn);
}

void RunGameLoadChecks()
{
    if (g_loadChecks)
        g_loadChecks();
}

InvalidateOtherViewsFn InstallInvalidateOtherViews(InvalidateOtherViewsFn fn)
{
    return std::exchange(g_invalidateViews, fn);
}

void InvalidateOtherViews(BOOL all)
{
    if (g_invalidateViews)
        g_invalidateViews(all);
}

DeleteUnitIconFn InstallDeleteUnitIcon(DeleteUnitIconFn fn)
{
    return std::exchange(g_deleteIcon, fn);
}

void DeleteUnitIcon(int index)
{
    if (g_deleteIcon)
        g_deleteIcon(index);
}
