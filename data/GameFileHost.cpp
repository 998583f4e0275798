/*
 * Routes host calls to the installed host or a built-in default; the pointer is borrowed, so an
 * installed host must stay alive until it is replaced.
 */
#include "data/GameFileHost.h"

#include "data/FileGAM.h"
#include "data/Pg2Formats.h"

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

BOOL IGameFileHost::ReadOldSaveBody(FileGAM& game, CByteReader& in)
{
    return game.ReadOldSaveBody(in);
}

void IGameFileHost::ReadPg2MapFile(FileGAM& game)
{
    ::ReadPg2MapFile(game.path, game);
}
