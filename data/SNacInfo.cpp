/*
 * Keeps the nation tables and load flags as globals, plus one replaceable callback that runs when
 * the nations are cleared.
 */
#include "data/SNacInfo.h"
#include <utility>

SNacInfo NacInfo[kNacInfoCount];
std::vector<int> NationPlayerLists[kNationPlayers];
BOOL NationsLoaded = FALSE;
BOOL NationListsSettled = FALSE;

namespace {
NationsViewResetFn g_nationsViewReset = nullptr;
}

NationsViewResetFn InstallNationsViewReset(NationsViewResetFn fn)
{
    // Passing null uninstalls the hook.
    return std::exchange(g_nationsViewReset, fn);
}

// Called by FileGUI::ClearNations.
void CallNationsViewReset()
{
    if (g_nationsViewReset)
        g_nationsViewReset();
}
