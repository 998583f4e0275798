#pragma once
// The table of keyboard shortcuts the views understand beyond the menu accelerators, as the
// about box lists it, and its export as a semicolon-separated text file.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <vector>

struct SHotkeyRow {
    const char* key;
    const char* plus;
    const char* description;
    const char* scope;
};

// The rows in their order: 41, and two more (Join units, Toggle Fortress) in special mode.
std::vector<SHotkeyRow> HotkeyRows(BOOL specialMode);

// Column headings of the about box's list and their widths in pixels.
constexpr const char* kHotkeyHeadings[4] = {"Key", "Plus", "Description...", "Scope..."};
constexpr int kHotkeyWidths[4] = {63, 48, 224, 210};

// "Tesselkit_Hotkeys.csv" in the given log folder (ending with a separator).
CString HotkeyCsvPath(const CString& logFolder);

// Writes the file anew: the heading line, then one line per row "key ;plus ;description ;scope".
// FALSE when the file could not be written.
BOOL WriteHotkeyCsv(const CString& path, const std::vector<std::array<CString, 4>>& rows);

// The about box's button: the file in the log folder; with no log folder set (the first start)
// the user is asked where to write it, proposed in `startFolder`. A file that cannot be written
// is reported ("Error on creating [path]"). The path written; empty when nothing was.
CString SaveHotkeyCsv(const CString& logFolder, const CString& startFolder,
                      const std::vector<std::array<CString, 4>>& rows);
