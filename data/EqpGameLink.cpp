#include "data/EqpGameLink.h"

namespace {
IEqpGameLink* g_link = nullptr;
CacheUnitsEqpFn g_cacheUnits = nullptr;
} // namespace

IEqpGameLink* InstallEqpGameLink(IEqpGameLink* link)
{
    IEqpGameLink* old = g_link;
    g_link = link;
    return old;
}

IEqpGameLink* GetEqpGameLink()
{
    return g_link;
}

CacheUnitsEqpFn InstallCacheUnitsEqp(CacheUnitsEqpFn fn)
{
    CacheUnitsEqpFn old = g_cacheUnits;
    g_cacheUnits = fn;
    return old;
}

void CacheUnitsEqp()
{
    if (g_cacheUnits)
        g_cacheUnits();
}
