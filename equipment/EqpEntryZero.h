#pragma once
// Entry 0 of an e-file is no item: its name is the file's description and carries the base year
// ("BYEAR:1920") and the base-strength switch ("SPBASE") that the load takes from it, so a
// command that rewrites it shifts every availability and expiry date of the file at the next
// load, or turns the base strengths off. The view's own name edit, which reads both again at
// once, is the one way to change it; every command that writes items in bulk, from another file,
// from a CSV, from the clipboard or an item file, or moves, invalidates or deletes items asks
// here first.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class EFile;
struct SEqp;

// What the command would do to the entry; it picks the message.
enum class EEqpEntry0Use {
    Invalidate, // the view's Invalidate
    Delete,     // the view's Delete
    Replace,    // paste, paste name, restore from an item file
    Move,       // the slot mover, as source or destination
    Import,     // the import from another e-file (its own "select" message is shown)
    BulkChange, // global changes, name-code removal: entry 0 is skipped without a word
    DataCsv,    // the data CSV re-import: the skipped line is named in the closing message
};

// TRUE when code is entry 0 and the command must leave it alone; *message (when given) is then
// the text to show, empty where the command skips it silently.
BOOL EqpRefusesEntry0(int code, EEqpEntry0Use use, CString* message = nullptr);

// The base year an e-file's dates count from, read from its entry 0 as the load reads it:
// "BYEAR" followed (after any non-digits) by digits; 1900 when there is no "BYEAR" with digits
// or no entry. Reads nothing else and changes no setting.
int EqpFileBaseYear(const EFile& efile);
// A record's availability and expiry year bytes (153, 155) copied from a file whose years count
// from fromBaseYear, made to count from toBaseYear: the same calendar years where a byte can
// hold them, else the nearest (0 or 255).
void ShiftEqpYears(SEqp& e, int fromBaseYear, int toBaseYear);
