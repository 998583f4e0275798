/*
 * Turns a control id of the map view into its tip text. Tips that depend on the game, the
 * installed files or the chosen trigger are built in the switch of MapViewTip, and the fixed ones
 * come from a table searched afterwards. What the varying tips need is gathered beforehand by
 * CurrentMapTipState into an SMapTipState, so the lookup itself reads neither the game nor the
 * disk.
 */
#include "mapview/MapTips.h"

#include "core/CSet.h"
#include "data/FileGAM.h"
#include "platform/base/FileSys.h"

#include <cstdio>

namespace {

// One text for the ids first to last, both included; a single control has the same id twice. The
// text is held by pointer, so it must outlive the table, as string literals do.
struct STip {
    int first;
    int last;
    const char* text;
};

// Kept apart from the table because six ids, 1301 to 1306, share it. The rail text below does the
// same for 1311 to 1316, and a change to the hotkey wording has to be made in both.
const char kRoadTip[] =
    "To copy road's setting to clipboard, click right while pressing Ctrl key.\r\nTo paste set cursor on "
    "desired hex and click left button while pressing CTRL key\r\nCan set using hotkeys Ctrl+NumPad "
    "8,9,3,2,1,7 (from North to NorthWest)\r\nHothkey Ctl+NumPad 5, toggles setting roads/rails branches "
    "with those hotkey\r\nThe numeric keypad must be blocked for numbers";
const char kRailTip[] =
    "To copy rails' setting to clipboard, click right while pressing Ctrl key.\r\nTo paste set cursor on "
    "desired hex and click left button while pressing CTRL key\r\nCan set using hotkeys Ctrl+NumPad "
    "8,9,3,2,1,7 (from North to NorthWest)\r\nHothkey Ctl+NumPad 5, toggles setting roads/rails branches "
    "with those hotkeys\r\nThe numeric keypad must be blocked for numbers";

// The order is not by id, so the search has to walk the table from the front and could not be
// replaced by a binary one. No two ranges overlap, so the place of an entry does not affect the
// result. An id that has a case in the switch of MapViewTip is answered there, and an entry added
// here for it would never be reached.
const STip kTips[] = {
    {1130, 1130, "Filter units by situation: on sea, on air, on HQ..."},
    {1136, 1136, "Filter units having a class"},
    {1137, 1137, "Filter units by country"},
    {1139, 1139, "Filter units according deploy"},
    {2330, 2330, "Filter reinforces arriving on a turn"},
    {2927, 2927, "Copy filters defined in Units View."},
    {2293, 2293, "jumps to first unit (by unit number) matching the filter"},
    {1323, 1323, "jumps to prev unit (by unit number) matching the filter"},
    {1325, 1325, "jumps to next unit (by unit number) matching the filter"},
    {1326, 1326, "jumps to last unit (by unit number) matching the filter"},
    {1178, 1178, "Click to update this mapfile if needed, on SCENARIO from MAPFILES folder"},
    {1193, 1193, "Click to edit unit data (when unit is selected) * same than right-clicking"},
    {1200, 1200, "Victory hex for Axis Brilliant Victory"},
    {2147, 2147,
     "Victory hex for Axis Victory. To enable set to ON Victory typed VHs on Summary View should be set"},
    {2148, 2148,
     "Victory hex for Axis Tactical Victory. To enable set to ON Victory typed VHs on Summary View should be "
     "set"},
    {1235, 1235, "Mark spotted hexes. If any unit is selected only hexes spotted by that unit are marked"},
    {1236, 1236, "Show/hide the terrain marsk set by [Terrain Filter] dialog."},
    {1391, 1391, "Allow selecting different symbols to mark different terrain types."},
    {1301, 1306, kRoadTip},
    {1311, 1316, kRailTip},
    {1386, 1386,
     "Copies terrain type to clipboard. To paste set cursor on desired hex and click left button while "
     "pressing CTRL key"},
    {1387, 1387,
     "Copies mapname to clipboard. To paste set cursor on desired hex and click left button while pressing "
     "CTRL key"},
    {1388, 1388,
     "Copies roads to clipboard. To paste set cursor on desired hex and click left button while pressing "
     "CTRL "
     "key"},
    {1389, 1389,
     "Copies rails to clipboard. To paste set cursor on desired hex and click left button while pressing "
     "CTRL "
     "key"},
    {2958, 2958,
     "Copies this trigger to clipboard. To paste set cursor on desired hex and click left button while "
     "pressing CTRL key"},
    {1390, 1390,
     "Select unit into clipboard in order to move it. Set cursor on desired new hex and click left button "
     "while pressing CTRL key"},
    {1393, 1393, "Select/Unselect unit from global changes list - can also use Shift+Click"},
    {2661, 2661, "Filter units belonging to the 'Global Changes List' selection."},
    {2960, 2960, "More choices to clear/append units to the 'Global Changes List' selection"},
    {1395, 1395, "Set Victory Hex when you Ctrl+Click on a position. Press twice to clear"},
    {1396, 1396, "Set Supply Hex when you Ctrl+Click on a position. Press twice to clear"},
    {1397, 1397, "Set Deploy Hex when you Ctrl+Click on a position. Press twice to clear"},
    {1399, 1399, "Set Owner when you Ctrl+Click on a position. Press twice to clear"},
    {1739, 1739, "Deploy units or send units to HQ pool"},
    {1748, 1748, "Copy Unit to Clipboard."},
    {1749, 1749, "Paste Clipboard into selected item."},
    {1750, 1750, "Cut selected Unit to the clipboard."},
    {1924, 1924, "Purchase new units"},
    {1925, 1925, "Upgrade units"},
    {1583, 1583,
     "This tool is also available from Summary View. It allows to figure map prestige acording Base Hex "
     "Prestige and Prestige Modifier, without changing values in scenario, because it only simulates "
     "prestige "
     "on map when changing parameters."},
    {1584, 1584, "Actual prestige for capturing this hex."},
    {1585, 1585, "Actual turn prestige given by this hex."},
    {2532, 2532, "Hex Prestige mofifier: factor for this hex."},
    {2533, 2533,
     "Base hex prestige (bhp) set in Summary View. \r\nPrestige for each Hex-type is:  \r\nVH && SH =2 bhp, "
     "AirFld && Flag = 1 bhp."},
    {2534, 2534, "Hex Turn Prestige define for hexes in Summary View."},
    {2581, 2581, "Enable/Disable turn prestige for this hex."},
    {2568, 2568, "Place/remove a Train Station here."},
    {2468, 2468, "Tick to set hex as dirt"},
    {2645, 2645,
     "If terrain is Port, Airfield or Fort, can tick to make HV to draw the icon from hex_grids. Only valid "
     "for "
     "these terrains"},
    {2796, 2796,
     "Escape hex (EH) to retreat owner's air units. Escape units must be enabled as scenario option"},
    {2797, 2797,
     "Escape hex (EH) to retreat owner's ground (naval and land) units. Escape units must be enabled as "
     "scenario option"},
    {2498, 2498, "Trigger type (action to trigger when unit move into this hex)"},
    {2822, 2822, "Define ecode for unit to raise"},
    {2823, 2823, "Define ecode for unit's ground transport (if main unit allows that...)"},
    {2230, 2230, "Get a map summary report to check/analize the map content"},
    {2972, 2972,
     "Draws the map in strategic view in a window located on the top-left edge of thew screen. USeful to "
     "check all map settings in sight, when map is big"},
    {3127, 3127,
     "Draws a mark on hexes defined as OH for any unit.\r\nCan use <Ctrl><Shift>R-Click to pop up the list "
     "of "
     "units using the hex as OH.\r\nBe aware that OH marks will be will be displayed only for units whose "
     "player is ticked as AI"},
};

// Explains what the parameter of a trigger means for the given trigger type. A type outside 0 to 7
// gives an empty string and not a null pointer, so the result can be assigned to the text
// directly.
const char* ParameterTip(int type)
{
    switch (type) {
    case 0:
    case 1:
    case 4: return "No parameter needed nor allowed";
    case 2: return "0 for random prestige (40-160), up to 255 allowed";
    case 3: return "0 for random experience (40-100), up to 255 allowed";
    case 5: return "0 for time frame 9 months, up to 255 allowed";
    case 6: return "0 for not expiring trigger, any number turn to expire";
    case 7: return "0 for random spot area (3-10), up to 255 allowed";
    default: return "";
    }
}

} // namespace

// TRUE means only that the id is not 0, not that there is a text: an id without an entry, such as
// 1324, returns TRUE with text empty. A caller that wants to show nothing for such ids has to test
// the text.
BOOL MapViewTip(int id, const SMapTipState& st, CString& text)
{
    // Emptied before anything else, so a tip left from an earlier call cannot remain when the id
    // is 0 or unknown.
    text = CString();
    if (id == 0)
        return FALSE;
    // Both formatted tips are under 400 characters even with two full-length numbers, so they fit.
    // A longer wording would be cut at the buffer's end, not written past it.
    char buf[1024];
    switch (id) {
    // Without the executable this control and the two like it (2149 and 2150) get an empty text.
    // Returning here still matters, because it marks the id as dealt with and skips the table.
    case 1203: text = st.hasUkExe ? "Victory hex for Allied Brilliant Victory" : ""; return TRUE;
    case 2149:
        text = st.hasUkExe
                   ? "Victory hex for Allied Victory. To enable set to ON Victory typed VHs on Summary "
                     "View should be set"
                   : "";
        return TRUE;
    case 2150:
        text = st.hasUkExe
                   ? "Victory hex for Allied Tactical Victory. To enable set to ON Victory typed VHs on "
                     "Summary View should be set"
                   : "";
        return TRUE;
    // The one tip that follows another choice: the same control reads differently as triggerType
    // changes, so the state must be current when the tip is asked for.
    case 2514: text = ParameterTip(st.triggerType); return TRUE;
    case 2009:
        // The numbers are the stored size gathered by CurrentMapTipState, which can differ from
        // the size on screen.
        std::snprintf(
            buf, sizeof buf,
            "Size stored is: %d cols / %d rows\r\nClick to edit the map (terrain, roads, rails, ...) into "
            "MapX editor, which has more options to make changes easier/faster",
            st.mapCols, st.mapRows);
        text = buf;
        return TRUE;
    case 2994:
        std::snprintf(
            buf, sizeof buf,
            "Toggles showing the map according: \r\n- Map picture size, which is how it will show in "
            "game \r\n- Internal stored size: %d cols / %d rows \r\nThis allow to fix scenarios made "
            "with a diferent criteria to figure the maps size, setting in last row/col units or "
            "important hexes",
            st.mapCols, st.mapRows);
        text = buf;
        return TRUE;
    default: break;
    }
    // Reached only by ids without a case above. Both ends count, so id 1304 falls in 1301 to 1306
    // and gets the road text, while 1307 falls in no range.
    for (const STip& t : kTips)
        if (id >= t.first && id <= t.last) {
            text = t.text;
            break;
        }
    return TRUE;
}

// Takes a fresh snapshot on each call, including a look at the disk for the executable, so a
// change of game or folder shows in the next state taken. The trigger type is passed in by the
// caller, since it is not read from the game here. GameFolder has to end with a separator for the
// file to be looked for inside it.
SMapTipState CurrentMapTipState(int triggerType)
{
    SMapTipState st;
    // With no game loaded the sizes keep the values SMapTipState starts with.
    if (theGame.loaded) {
        // The size the file stores: a loaded picture (or "See +Size") changes only the size shown,
        // and these tips are where a user learns that the two differ. A map never read from a
        // file stores what it shows.
        const bool stored = theGame.m_FileCols >= 1 && theGame.m_FileRows >= 1;
        // One test decides for both numbers, so a stored column count is never paired with a shown
        // row count: with m_FileCols 40 and m_FileRows 0, both come from m_Cols and m_Rows.
        st.mapCols = stored ? theGame.m_FileCols : theGame.m_Cols;
        st.mapRows = stored ? theGame.m_FileRows : theGame.m_Rows;
    }
    // The folder text and the file name are joined as they stand.
    st.hasUkExe = plat::FileExists(theSettings.GameFolder + "PG2UK220.EXE") ? TRUE : FALSE;
    st.triggerType = triggerType;
    return st;
}
