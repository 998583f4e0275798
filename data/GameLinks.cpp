/*
 * Forwards three kinds of calls from the game data through file-wide function pointers, so the
 * callers need no direct link to the editors.
 */
#include "data/GameLinks.h"

#include <utility>

namespace {
GameLoadChecksFn g_loadChecks = nullptr;
InvalidateOtherViewsFn g_invalidateViews = nullptr;
DeleteUnitIconFn g_deleteIcon = nullptr;
} // namespace

GameLoadChecksFn InstallGameLoadChecks(GameLoadChecksFn fn)
{
    // Handing back the previous function lets a caller put it back later.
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
