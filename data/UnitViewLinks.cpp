/*
 * Keeps three process-wide links that the Install functions swap, handing back the previous one so
 * a caller can restore it; with none installed, GetDeployList returns null, which its caller has
 * to test for.
 */
#include "data/UnitViewLinks.h"
#include <utility>

namespace {
CurrentViewKindFn g_viewKind = nullptr;
IDeployList* g_deployList = nullptr;
RefreshUnitIconFn g_refreshIcon = nullptr;
} // namespace

CurrentViewKindFn InstallCurrentViewKind(CurrentViewKindFn fn)
{
    return std::exchange(g_viewKind, fn);
}

int CurrentViewKind()
{
    return g_viewKind ? g_viewKind() : 0;
}

IDeployList* InstallDeployList(IDeployList* list)
{
    return std::exchange(g_deployList, list);
}

IDeployList* GetDeployList()
{
    return g_deployList;
}

RefreshUnitIconFn InstallRefreshUnitIcon(RefreshUnitIconFn fn)
{
    return std::exchange(g_refreshIcon, fn);
}

void RefreshUnitIcon(int index)
{
    if (g_refreshIcon)
        g_refreshIcon(index);
}
