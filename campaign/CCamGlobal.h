#pragma once
// The decisions of "Global changes to campaign options" (dialog 309): one set of changes applied
// to every scenario slot of a campaign (choice slots are skipped). The prestige numbers go
// through value expressions ("+10", "-3", "*2", "#100 200"...; empty keeps the value), the option
// flags are set or cleared together. The campaign is changed in memory only.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class FileCAM;

// Control ids of dialog 309.
enum : int {
    IDC_CG_BV = 1496,
    IDC_CG_V = 1497,
    IDC_CG_TV = 1498,
    IDC_CG_LOST = 1499,
    IDC_CG_AI_PRESTIGE = 1445,
    IDC_CG_AI_CAP = 1443,
    IDC_CG_PLAYER_PRESTIGE = 1442,
    IDC_CG_CAP = 1444,
    IDC_CG_MODE_DISABLE = 1909,
    IDC_CG_MODE_ENABLE = 1910,
    IDC_CG_MODE_KEEP = 2564,
};

// The ten option boxes in the order they are applied; bit -1 is the "Dont use Cap" word.
struct SCamGlobalBox {
    int id;
    int bit;
    const char* text;
};
extern const SCamGlobalBox kCamGlobalBoxes[10];

class CCamGlobal {
public:
    // What OK does: applies the members to every non-choice slot; a message and the campaign
    // marked modified when any slot changed. Returns the number of slots changed, or -1 when a
    // field holds neither a number nor an expression (named in a message, nothing changed).
    int OnOK(FileCAM& cam);

    CString award[4]; // BV, V, TV, Lose
    CString aiPrestige, aiCap, playerPrestige, cap;
    int boxes[10] = {};
    int mode = 0; // 0 clear the ticked options, 1 set them, 2 leave the options
    int refusedId = 0; // the control of the field the last OnOK refused, 0 when none
};
