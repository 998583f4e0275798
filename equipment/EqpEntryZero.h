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
    Insert,     // the view's Insert: a new item in front of entry 0 would push the description down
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

// The base year an e-file's dates count from while the editor holds it: for the current e-file
// (and a view that shares its entries) the one in use, which its entry 0 set at load and the
// name edit keeps up to date; for any other file the one its own entry 0 names.
int EqpBaseYearOf(const EFile& efile);
// A record taken from one e-file to be stored in another (an append, an update, an import):
// its year bytes made to count from the target's base year, so it keeps its calendar dates.
void CarryEqpYears(SEqp& e, const EFile& from, const EFile& to);
// An item's availability and last month (a month of 0 read as December) as "1942-05", counted
// from the base year of the e-file it belongs to, for comparing with a scenario's date.
CString EqpAvailDateIn(const SEqp& e, const EFile& efile);
CString EqpLastMonthDateIn(const SEqp& e, const EFile& efile);
// The name of entry 0 for a new e-file made of items of source with their year bytes as they
// are: the description, followed by the source's " BYEAR:nnnn" and " SPBASE" where it lacks
// them, so the new file's dates and base strengths load as they were. A description that names
// a base year of its own keeps it (see EqpBaseYearOfName).
CString EqpEntry0NameFor(const CString& description, const EFile& source);
// The base year entry 0's name sets ("BYEAR" then digits), or 1900.
int EqpBaseYearOfName(const char* name, size_t size);
