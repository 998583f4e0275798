#include "data/SNacInfo.h"

SNacInfo NacInfo[kNacInfoCount];
std::vector<int> NationPlayerLists[kNationPlayers];
BOOL NationsLoaded = FALSE;

namespace {
NationsViewResetFn g_nationsViewReset = nullptr;
}

NationsViewResetFn InstallNationsViewReset(NationsViewResetFn fn)
{
    NationsViewResetFn old = g_nationsViewReset;
    g_nationsViewReset = fn;
    return old;
}

// Called by FileGUI::ClearNations.
void CallNationsViewReset()
{
    if (g_nationsViewReset)
        g_nationsViewReset();
}
