#pragma once
// The load state of the program's own loaded objects, for the frame's rules and the title:
// the current game and the current equipment file. The campaign and the editor's map join
// when their objects exist.
#include "app/LoadState.h"

SLoadState QueryLoadedObjects();
