#pragma once
// The tips of the map settings view's controls: a function of the control and of what the
// tips that carry numbers or depend on the game read at the moment they are asked for.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

struct SMapTipState {
    int mapCols = 0;       // the loaded map's stored column count
    int mapRows = 0;       // and row count
    BOOL hasUkExe = FALSE; // the game folder holds "PG2UK220.EXE"
    int triggerType = 0;   // the trigger type combo's index
};

// The tips' width in pixels and how long they stay, in milliseconds.
constexpr int kMapTipWidth = 300;
constexpr int kMapTipDelay = 3000;

// FALSE for control 0 (no answer); else TRUE with the text (empty for a control without one).
BOOL MapViewTip(int controlId, const SMapTipState& state, CString& text);
// The state from the loaded game and the settings.
SMapTipState CurrentMapTipState(int triggerType);
