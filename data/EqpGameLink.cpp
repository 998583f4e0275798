/*
 * Holds the two hooks that the game side installs; installing one hands back the previous hook, so
 * a caller can restore it later.
 */
#include "data/EqpGameLink.h"
#include <utility>

namespace {
IEqpGameLink* g_link = nullptr;
CacheUnitsEqpFn g_cacheUnits = nullptr;
} // namespace

IEqpGameLink* InstallEqpGameLink(IEqpGameLink* link)
{
    return std::exchange(g_link, link);
}

IEqpGameLink* GetEqpGameLink()
{
    return g_link;
}

CacheUnitsEqpFn InstallCacheUnitsEqp(CacheUnitsEqpFn fn)
{
    return std::exchange(g_cacheUnits, fn);
}

void CacheUnitsEqp()
{
    if (g_cacheUnits)
        g_cacheUnits();
}
