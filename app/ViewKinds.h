#pragma once
// The seven view kinds of the main frame. The numbers are stored, compared and posted
// throughout the program.
#include "platform/base/WinTypes.h"

enum : int {
    kViewCheckFiles = 1,
    kViewCampaign = 2,
    kViewScenario = 3,
    kViewUnits = 4,
    kViewMapSettings = 5,
    kViewEquipment = 6,
    kViewMapEditor = 7,
    kViewKindCount = 7,
};

struct SViewKindInfo {
    int kind;
    const char* className;
    UINT formId;
    const char* titleWord; // the view's name in the window title
    UINT command;          // View menu command
    const char* menuText;
    const char* tooltip;
};

// The row of kind 1..7, or null.
const SViewKindInfo* ViewKindInfo(int kind);
// The kind a View menu command shows, 0 for any other command.
int ViewKindOfCommand(UINT command);
// The title word of a kind; empty for any other value.
const char* ViewTitleWord(int kind);
// Ctrl+NumPad "+" and "-": the next and previous kind, wrapping between 7 and 1.
int NextViewKind(int kind);
int PrevViewKind(int kind);
