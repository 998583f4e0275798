#include "LoadState.h"

namespace {
LoadStateQuery g_query = nullptr;
}

LoadStateQuery InstallLoadStateQuery(LoadStateQuery query)
{
    LoadStateQuery old = g_query;
    g_query = query;
    return old;
}

SLoadState CurrentLoadState()
{
    return g_query ? g_query() : SLoadState{};
}
