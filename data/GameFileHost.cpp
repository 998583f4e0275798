#include "data/GameFileHost.h"

#include <utility>

namespace {
IGameFileHost g_defaultHost;
IGameFileHost* g_host = nullptr;
} // namespace

IGameFileHost* InstallGameFileHost(IGameFileHost* host)
{
    return std::exchange(g_host, host);
}

IGameFileHost& GameFileHost()
{
    return g_host ? *g_host : g_defaultHost;
}
