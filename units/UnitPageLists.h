#pragma once
// Lists and small rules the unit property pages share with the unit dialog and the global
// editing dialog: the objective-hex and lead-unit lists of the AI page, the default class
// attribute of a leader and the icon set of the current game.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CGame;
class CUnit;

// A combo that takes lines with item data.
class IItemList {
public:
    virtual ~IItemList() = default;
    virtual void ResetContent() = 0;
    virtual void AddItem(const CString& line, int data) = 0;
};

// The line of one hex of the current map in the objective lists: "%03d,%03d%s %s" (column, row,
// marks, terrain) or, with a map name, "%03d,%03d%s %s * %s"; empty for terrain 20 and above or
// a map-name index past the map's list. Marks: " VH", " SH" or " EH" (the last that applies), then
// " -".
CString ObjectiveHexText(const CGame& game, int row, int column);
CString ObjectiveHexText(int row, int column);

// " No change" (with withNoChange) and " None", then the hexes worth aiming at (victory, supply or
// "EH" hexes, cities, airfields, ports; column by column), then the other hexes units already aim
// at (each once). Item data 0 throughout.
void FillObjectiveHexList(const CGame& game, IItemList& combo, BOOL withNoChange);
void FillObjectiveHexList(IItemList& combo, BOOL withNoChange);

// "None" (item data 0), then the list line (mode 16) of every in-use unit on the map or in the HQ
// of the unit's player (every player when unit is below 1), item data = unit index.
void FillObjectiveUnitList(const CGame& game, IItemList& combo, int unit);
void FillObjectiveUnitList(IItemList& combo, int unit);

// The class attribute a leader of this unit gets by default, from its equipment's class (the
// SMode rules give flak, air defence and ships their own).
int DefaultLeaderAttribute(const CUnit* unit);
int DefaultLeaderAttributeOfClass(int unitClass, BOOL smode);

// The icon set of the current game (0 Default, 1 Snow, 2 Desert, 3 Jungle); 0 without a game.
int GameIconSet();
