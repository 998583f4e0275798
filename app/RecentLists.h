#pragma once
// The five recent-file lists of the File menu: adding an opened file, the menu texts of a
// list, and the command ranges that open an entry again. The lists themselves (and their
// store) are the application state's.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

// Command range and menu placeholder of each list, by RecentListKind.
struct SRecentMenuInfo {
    int list;
    UINT firstCommand;       // four commands from here
    const char* placeholder; // the disabled item shown while the list is empty
    UINT loadCommand;        // the Load command the list sits under
};
const SRecentMenuInfo& RecentMenuInfo(int list);
// The list whose command range holds command and the entry index; FALSE for other commands.
BOOL RecentCommandEntry(UINT command, int& list, int& index);

// Adds a path to a list (the top entry) when the list exists and recent files are stored.
// A path of 260 characters or more is not added; a relative path is made full first.
void AddRecentFile(int list, const CString& path);

struct SRecentMenuItem {
    UINT command;
    CString text;
};
// The menu items of a list: one per entry up to the first empty one, numbered "&1 " to "&4 ",
// with "&" of the name doubled and the folder left out for a file in currentFolder. An empty
// result means: show the placeholder disabled.
std::vector<SRecentMenuItem> RecentMenuItems(int list, const CString& currentFolder);
// A path as a menu label: "&" doubled, so that it shows as itself and not as a mnemonic.
CString MenuLabelOfPath(const CString& path);
// The menu text of one entry: mnemonic of n = (i + 1) mod 16, then the display name.
CString RecentMenuText(int index, const CString& path, const CString& currentFolder);
