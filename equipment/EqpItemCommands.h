#pragma once
// The equipment view's item commands without their window: new e-file text, append, insert,
// invalidate and delete of entries, renumbering the e-file into a playable order with its
// conversion log, removing the trailing name codes, the extended cost byte and the locate
// search. Every function refuses what the e-file cannot hold and says why in *error.
#include "equipment/EqpPickerList.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class EFile;
class FileEQP;
struct SEqp;

// The largest e-file: e-codes are 16-bit.
constexpr int kEqpMaxItems = 0xFFFF;

// Entry 0's text of a new e-file ("New EQP created on %s VERSION:0 BYEAR:1900").
CString EqpNewEFileText(const CString& today);
// The append prompt: "clones" in clone mode, "empty items" otherwise, and the entry count.
CString EqpAppendPrompt(BOOL clone, int count);
// Appends n entries, clones of the model or blank, numbered by position. FALSE with *error
// (nothing appended) for n below 1 or a total past 65,535 items.
BOOL EqpAppend(EFile& efile, int n, const SEqp* model, CString* error);
// Inserts at code: the entry present twice (clone) or a blank one ("." as name) in its place.
// As after a delete, the later entries keep their e-codes and the to-fix flag is set, so that
// "Make playable" writes the table that converts the scenarios; the new entry gets an e-code
// no entry holds. Entry 0 (the description) is refused; FALSE with *error at the 65,535 items
// limit.
BOOL EqpInsert(FileEQP& efile, int code, BOOL clone, CString* error);
// The entry emptied but for its e-code, named "..None", its default icon the first six
// characters of entry 0's. Entry 0 holds the e-file's description and switches: refused.
BOOL EqpInvalidate(EFile& efile, int code, CString* error);
// The question before a delete (the entry's list line); empty for entry 0 or a code outside.
CString EqpDeleteQuestion(EFile& efile, int code);
// Removes the entry without renumbering and sets the to-fix flag. Entry 0 is refused.
BOOL EqpDelete(FileEQP& efile, int code, CString* error);

// "%s%s.log": the log folder and the e-file's name without extension; when a file of that name
// exists (the table of an earlier run), the first free "%s%s_N.log".
CString EqpPlayableLogPath(const CString& logFolder, const CString& efilePath);
// The conversion log of a renumbering: the report header and one "%4d, %4d  D: %s\n" line
// (old code, new code, name) per entry; its lines form a code table.
CString EqpPlayableLog(const EFile& efile);
// Writes the log to logPath ("wt") as a new file, never over an existing one, and only when it
// was written renumbers every entry to its position and names the unnamed "."; the to-fix flag
// is cleared. FALSE (nothing changed) when the log cannot be written.
BOOL EqpMakePlayable(FileEQP& efile, const CString& logPath);

// The name without its trailing code ("Panzer IV [PAM]" -> "Panzer IV").
CString StripSpecialCodes(const CString& name);
// Every name without its code; the number of names that changed.
int EqpRemoveNameCodes(EFile& efile);
// The high byte of every cost word cleared; the number of entries that changed.
int EqpResetExtendedCost(EFile& efile);

// The row of the list showing the item in slot code, -1 when none. Rows are found by their item,
// never by their text: two items can read alike.
int EqpFindListRow(const std::vector<SEqpListLine>& lines, int code);
// The append and locate prompts' answer: a whole number 0..kEqpMaxItems (blanks around it
// allowed). False for any other text ("abc", "1o0", "-3"), code untouched.
bool EqpParseCode(const CString& text, int& code);
// The refusal shown for such text.
CString EqpCodeRefusal();

// The list filter of kept (fake) icons: the default icon, else a further set's icon that differs
// from the default and from the set before it, is in the icon keep list.
BOOL UsesFakeIcon(const EFile& efile, int index);

// "Cannot unload efile while %s is loaded\n" for a loaded game; empty without one.
CString EqpClearBlockedText(BOOL gameLoaded, BOOL isScenario);

class CEqpViewData;
// The global equipment changes, preset from the view's list and its filters (the current entry
// given); the number of entries they changed. The global-changes dialog installs it; until then
// the command is disabled.
using EqpGlobalChangesFn = int (*)(const CEqpViewData& view);
EqpGlobalChangesFn InstallEqpGlobalChanges(EqpGlobalChangesFn fn);
EqpGlobalChangesFn GetEqpGlobalChanges();
