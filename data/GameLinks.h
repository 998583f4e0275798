#pragma once
// What the game data need of the editors above them. Each editor installs its part at
// start-up; tests install fakes. Until something is installed every call does the least:
// nothing happens.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The unit editor's checks after every successful load of a game, which the open router runs
// before the river connections: every carrier's hangar list, then the leader table.
using GameLoadChecksFn = void (*)();
GameLoadChecksFn InstallGameLoadChecks(GameLoadChecksFn fn);
void RunGameLoadChecks();

// The document's "mark the other views for refilling" (all: the current view too).
using InvalidateOtherViewsFn = void (*)(BOOL all);
InvalidateOtherViewsFn InstallInvalidateOtherViews(InvalidateOtherViewsFn fn);
void InvalidateOtherViews(BOOL all);

// The unit icons' release of one record's bitmaps (unit record index).
using DeleteUnitIconFn = void (*)(int index);
DeleteUnitIconFn InstallDeleteUnitIcon(DeleteUnitIconFn fn);
void DeleteUnitIcon(int index);
