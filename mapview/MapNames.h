#pragma once
// Map names and trigger texts of the map settings view without its windows: new and edited
// names of the map's name list, the trigger fields of a hex and the scenario's trigger
// messages. The prompts go through the UI host.
#include "map/SHex.h"
#include "platform/base/WinTypes.h"

class CGameMap;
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
// "Import Names to Map": the name file chosen by the user replaces the list and the hexes'
// names. TRUE when a name or a hex's name changed (a cancelled dialog changes nothing).
BOOL ImportMapNamesCommand(FileGAM& game);
// The same on any map, marking nothing: TRUE when a name or a hex's name changed.
BOOL ImportMapNames(CGameMap& map);
// "Export Names in Map": the name file written after the save dialog; empty when the map has no
// names or the dialog was cancelled.
CString ExportMapNamesCommand(FileGAM& game);
// "Clear all Mapnames": after asking, every hex of the grid loses its name; a second question
// offers to clean the now unused names from the list. TRUE when the game changed.
BOOL ClearAllMapNamesCommand(FileGAM& game);

// " + ": edits the hex's trigger message or adds one and points the hex to it; nothing for a
// saved game. TRUE when the game changed.
BOOL EditTriggerMessageCommand(FileGAM& game, int row, int col);
// The trigger fields typed or chosen in the panel: a new type resets the parameter (9 for
// "Raise Prototype", kept for "Extra Spot", else 0); the transport of a unit that cannot ride
// a ground transport is cleared. TRUE when the hex changed.
BOOL ApplyTriggerFields(SHex& hex, int type, int parameter, int eqp, int transport);
// "Eqp ..": the equipment picker on the hex's trigger equipment (its country and class preset,
// else the first player's country and class 1); a transport the new item cannot ride is
// cleared. TRUE when the hex changed.
BOOL PickTriggerEquipment(FileGAM& game, SHex& hex);
// "Tra ..": the picker for a ground transport of the trigger equipment; an item that cannot
// ride one only loses a set transport. TRUE when the hex changed.
BOOL PickTriggerTransport(FileGAM& game, SHex& hex);
// Whether the trigger equipment may have a ground transport.
BOOL TriggerTransportAllowed(int eqp);
