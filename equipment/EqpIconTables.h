#pragma once
// Icon names of many items changed at once from a text table:
//   EcodeIconset.csv   "[E[:]]e-code;default;snow;desert;jungle" sets the icon sets of an item
//                      (an empty or blank field leaves that set alone; a field holding '*'
//                      ends the line there);
//   IconsReplace.csv   "old;new" renames an icon in every set of items 1 onwards.
// In both, ';' runs count as one separator, a line starting with '*' is a comment, and names
// are stored upper-cased, cut to six characters.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <map>

class EFile;

// Stores an icon name into an item's 8-byte set slot: upper case, at most six characters, the
// rest of the slot zero. True when the slot's bytes changed.
bool StoreIconName(char* slot, CString name);

// One line of the icon-set table: FALSE for a comment or a line without an e-code; else the
// e-code and, per set, whether the line gives it (given) and the name (empty: left alone).
struct SIconSetLine {
    int code = 0;
    BOOL given[4] = {};
    CString names[4];
};
BOOL ParseIconSetLine(const CString& line, SIconSetLine& out);

// Applies the icon-set table to efile: the number of lines whose default icon was stored, -1
// (after "%s not found!") when the file cannot be opened. The file is marked modified when any
// name changed, counted or not.
int ImportIconSets(EFile& efile, const CString& path);

// The replacement table, old name -> new name (first pair of an old name wins; lines without
// two fields are skipped). FALSE when the file cannot be opened.
BOOL ReadIconReplaceTable(const CString& path, std::map<CString, CString>& table);
// Applies the table to the icon sets of items 1 onwards: the number of slots changed, -1 (after
// "%s not found!") when the file cannot be opened.
int ReplaceIconsFromTable(EFile& efile, const CString& path);
