/*
 * Supplies the rows of the shortcut list and exports rows of four texts to a semicolon-separated
 * file. HotkeyRows cuts the fixed table to the current mode. SaveHotkeyCsv settles the path, from
 * the log folder or by asking the user, and hands it to WriteHotkeyCsv. The export writes the rows
 * its caller passes and does not read the table itself, so the caller decides which rows and texts
 * end up in the file.
 */
#include "Hotkeys.h"

#include "core/MsgBox.h"
#include "core/Paths.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <cstdio>

namespace {

// The order matters: the rows for special mode must stay at the end, because HotkeyRows leaves
// them out by taking only the front of the table. These rows are descriptive text; editing one
// changes what is listed, not which key a view reacts to.
const SHotkeyRow kRows[] = {
    {"A", "Ctrl", "Add new Equip or HexName", "Equip-View, Map-View, MapX-View"},
    {"F", "Ctrl", "Quick filter", "Equip-View, Map-View"},
    {"F", "Ctrl+Alt", "Toggle terrain filter", "MapX-View"},
    {"L", "Alt", "Reload last file", "Any"},
    {"M", "Ctrl", "Remove (clear) overly map", "Map-View"},
    {"M", "Alt", "Toggle overly map", "Map-View"},
    {"S", "Ctrl", "Save file in active view", "Any"},
    {"Q", "Ctrl", "Quick select, same terrain", "MapX-View"},
    {"X", "Alt", "Exit the Tesselkit (asking to save)", "Any"},
    {"Y", "Alt", "Paint city names on map", "Map-View, MapX-View"},
    {"-", "Alt", "Lock scrolling map with the mouse", "Map-View, MapX-View"},
    {"KEYPAD#1", "Ctrl", "toggle road/rail branch S-W", "Map-View, MapX-View"},
    {"KEYPAD#2", "Ctrl", "toggle road/rail branch S", "Map-View, MapX-View"},
    {"KEYPAD#3", "Ctrl", "toggle road/rail branch S-E", "Map-View, MapX-View"},
    {"KEYPAD#5", "Ctrl", "toggle if setting roads or rails", "Map-View, MapX-View"},
    {"KEYPAD#7", "Ctrl", "toggle road/rail branch N-W", "Map-View, MapX-View"},
    {"KEYPAD#8", "Ctrl", "toggle road/rail branch N", "Map-View, MapX-View"},
    {"KEYPAD#9", "Ctrl", "toggle road/rail branch-E N", "Map-View, MapX-View"},
    {"KEYPAD#1", "Alt", "toggle river branch S-W", "Map-View, MapX-View"},
    {"KEYPAD#2", "Alt", "toggle river branch S", "Map-View, MapX-View"},
    {"KEYPAD#3", "Alt", "toggle river branch S-E", "Map-View, MapX-View"},
    {"KEYPAD#5", "Alt", "toggle river to Ocean/Shallow", "Map-View, MapX-View"},
    {"KEYPAD#7", "Alt", "toggle river branch N-W", "Map-View, MapX-View"},
    {"KEYPAD#8", "Alt", "toggle river branch N", "Map-View, MapX-View"},
    {"KEYPAD#9", "Alt", "toggle river branch-E N", "Map-View, MapX-View"},
    {"DOWN", "Ctrl", "Move selected hex Down", "Map-View, MapX-View"},
    {"LEFT", "Ctrl", "Move selected hex Left", "Map-View, MapX-View"},
    {"RIGHT", "Ctrl", "Move selected hex Right", "Map-View, MapX-View"},
    {"UP", "Ctrl", "Move selected hex Up", "Map-View, MapX-View"},
    {"HOME", "Ctrl", "Move selected hex to top-left", "Map-View, MapX-View"},
    {"END", "Ctrl", "Move selected hex to bottom-right", "Map-View, MapX-View"},
    {"DOWN", "Alt", "Scroll the map Down", "Map-View, MapX-View"},
    {"LEFT", "Alt", "Scroll the map Left", "Map-View, MapX-View"},
    {"RIGHT", "Alt", "Scroll the map Right", "Map-View, MapX-View"},
    {"UP", "Alt", "Scroll the map Up", "Map-View, MapX-View"},
    {"HOME", "Alt", "Scroll the map to top-left", "Map-View, MapX-View"},
    {"END", "Alt", "Scroll the map to bottom-right", "Map-View, MapX-View"},
    // The units view takes it (its "Refit all core units"); the map views do not.
    {"*", "Ctrl", "Refit/Overstrengthr core unist to max posible", "Units View"},
    {"SPACE", "Ctrl", "Center selected pos in the Map (when possible)", "Map View, MapX-View"},
    {"INSERT", "Alt", "Insert a clone of the item selected", "Equipment View"},
    // Only in special mode.
    {"J", "Ctrl", "Join units", "Map View"},
    {"*", "Alt", "Toggle Fortress", "Map View"},
};
// Of the 42 rows the first 40 are for everyone, and "Join units" and "Toggle Fortress" follow. A
// new general row goes before those two and raises this number by one; otherwise the last general
// row disappears outside special mode.
constexpr size_t kAlwaysShown = 40;

} // namespace

std::vector<SHotkeyRow> HotkeyRows(BOOL specialMode)
{
    const size_t n = specialMode ? std::size(kRows) : kAlwaysShown;
    // The rows are copied, but their texts are string literals, so the pointers stay valid for as
    // long as the program runs.
    return std::vector<SHotkeyRow>(kRows, kRows + n);
}

// The two parts are simply joined, so the folder must already end with a separator: "logs" would
// give "logsTesselkit_Hotkeys.csv". An empty folder gives the bare file name.
CString HotkeyCsvPath(const CString& logFolder)
{
    return logFolder + "Tesselkit_Hotkeys.csv";
}

BOOL WriteHotkeyCsv(const CString& path, const std::vector<std::array<CString, 4>>& rows)
{
    // Written whole or not at all: an older, longer file is replaced only by a complete one.
    plat::CAtomicFile out;
    if (!out.Open(path, "wt"))
        return FALSE;
    std::fprintf(out.fp(), "HotKey ;Modifier ; Description; Scope/View\n");
    // Cells go out unquoted, so a semicolon inside a text would start a new column. The first
    // table row becomes "A ;Ctrl ;Add new Equip or HexName ;Equip-View, Map-View, MapX-View".
    for (const auto& r : rows)
        std::fprintf(out.fp(), "%s ;%s ;%s ;%s\n", r[0].GetString(), r[1].GetString(), r[2].GetString(),
                     r[3].GetString());
    return out.Commit() ? TRUE : FALSE;
}

// An empty result covers both a cancelled picker and a failed write. The failure has already been
// reported in a box by then, so the caller need not report it again.
CString SaveHotkeyCsv(const CString& logFolder, const CString& startFolder,
                      const std::vector<std::array<CString, 4>>& rows)
{
    CString path;
    if (!logFolder.IsEmpty()) {
        path = HotkeyCsvPath(logFolder);
    } else {
        // No log folder yet: a name alone would land in whatever folder the program runs in.
        plat::FilePickRequest req;
        // The start folder gets its separator here, unlike the log folder, which must come with
        // one. When it is empty the picker is offered just the file name.
        req.path = HotkeyCsvPath(startFolder.IsEmpty() ? CString() : WithTrailingSep(startFolder));
        req.title = "No log folder is set: save the hotkeys as";
        req.filter = "CSV Files (*.csv)|*.csv|";
        req.defExt = "csv";
        req.open = false;
        path = plat::UiHost().PickFile(req);
        if (path.IsEmpty())
            return CString();
    }
    if (!WriteHotkeyCsv(path, rows)) {
        MsgErrorCreating(path);
        return CString();
    }
    return path;
}
