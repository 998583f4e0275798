#pragma once
// Map names and trigger texts of the map settings view without its windows: new and edited
// names of the map's name list, the trigger fields of a hex and the scenario's trigger
// messages. The prompts go through the UI host.
#include "map/SHex.h"
#include "platform/base/WinTypes.h"

class FileGAM;

// The trigger types of the hex panel's combo, index = trigger type.
extern const char* const kTriggerTypeNames[10];

// "New name": asks for a name, adds it (an existing name in another letter case is reused) and
// gives it to the hex at row, col (asking first when the hex has a name). TRUE when the game
// changed.
BOOL AddMapNameCommand(FileGAM& game, int row, int col);
// "Edit name": edits the hex's name, or adds one after asking when it has none. TRUE when the
// game changed (an edit to the same text changes nothing).
BOOL EditMapNameCommand(FileGAM& game, int row, int col);
// " + ": edits the hex's trigger message or adds one and points the hex to it; nothing for a
// saved game. TRUE when the game changed.
BOOL EditTriggerMessageCommand(FileGAM& game, int row, int col);
// The trigger fields typed or chosen in the panel: a new type resets the parameter (9 for
// "Raise Prototype", kept for "Extra Spot", else 0); the transport of a unit that cannot ride
// a ground transport is cleared. TRUE when the hex changed.
BOOL ApplyTriggerFields(SHex& hex, int type, int parameter, int eqp, int transport);
// Whether the trigger equipment may have a ground transport.
BOOL TriggerTransportAllowed(int eqp);
