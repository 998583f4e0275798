/*
 * Answers what is loaded through one replaceable function pointer, with all-default flags until it
 * is set.
 */
#include "LoadState.h"
#include <utility>

namespace {
LoadStateQuery g_query = nullptr;
}

LoadStateQuery InstallLoadStateQuery(LoadStateQuery query)
{
    return std::exchange(g_query, query);
}

SLoadState CurrentLoadState()
{
    return g_query ? g_query() : SLoadState{};
}
