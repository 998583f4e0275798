#include "data/UnitViewLinks.h"

namespace {
CurrentViewKindFn g_viewKind = nullptr;
IDeployList* g_deployList = nullptr;
RefreshUnitIconFn g_refreshIcon = nullptr;
} // namespace

CurrentViewKindFn InstallCurrentViewKind(CurrentViewKindFn fn)
{
    CurrentViewKindFn old = g_viewKind;
    g_viewKind = fn;
    return old;
}

int CurrentViewKind()
{
    return g_viewKind ? g_viewKind() : 0;
}

IDeployList* InstallDeployList(IDeployList* list)
{
    IDeployList* old = g_deployList;
    g_deployList = list;
    return old;
}

IDeployList* GetDeployList()
{
    return g_deployList;
}

RefreshUnitIconFn InstallRefreshUnitIcon(RefreshUnitIconFn fn)
{
    RefreshUnitIconFn old = g_refreshIcon;
    g_refreshIcon = fn;
    return old;
}

void RefreshUnitIcon(int index)
{
    if (g_refreshIcon)
        g_refreshIcon(index);
}
