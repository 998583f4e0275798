/*
 * Holds the main window's toolbar, keyboard shortcuts and menu as constant tables, and finds the
 * prompt text of a command. The tables are tied together only by command ids: ID_FILE_SAVE, for
 * example, is a toolbar button, the Ctrl+S shortcut and an item of the File popup. Nothing here
 * checks them against each other, so a command that is added, renamed or dropped has to be
 * followed through each table by hand. Each table is built at the first call of its function and
 * shared by later callers through a const reference.
 */
#include "MainResources.h"

#include "app/AppIds.h"
#include "app/ViewKinds.h"

// The reference stays valid until the program ends, so callers may keep it or pointers into it.
// Not every button has a menu twin: ID_LOAD_NATIONS, ID_VIEW_ERROR_LOG and ID_STOP_SOUND, among
// others, are reached from this table but have no row in MainMenu, so removing their button
// removes them from both tables.
const std::vector<SToolButton>& MainToolbarButtons()
{
    // Rows with command 0 and number -1 are separators and have no texts, so code that walks the
    // table must expect null there. The buttons are numbered 0 to 26 without a gap, and separators
    // take no number, so a row's position is not its number: ID_SETTINGS sits at index 12 but has
    // number 10, because two separators come before it. Moving a separator therefore leaves the
    // numbers alone. The two texts of a button are the same except for ID_REPORT and
    // ID_GLOBAL_EDITING, so a changed wording usually has to be made twice.
    static const std::vector<SToolButton> kButtons = {
        {ID_CHANGE_EFILE_FOLDER, 0, "ChangeEfile folder", "ChangeEfile folder"},
        {0, -1, nullptr, nullptr},
        {ID_LOAD_SCENARIO, 1, "Load Scenario", "Load Scenario"},
        {ID_LOAD_CAMPAIGN, 2, "Load Campaign", "Load Campaign"},
        {ID_LOAD_SAVED_GAME, 3, "Load save games", "Load save games"},
        {ID_LOAD_EQUIPMENT, 4, "Load Equipment file", "Load Equipment file"},
        {ID_LOAD_MAPFILE, 5, "Load Mapfile", "Load Mapfile"},
        {ID_LOAD_NATIONS, 6, "Load Nations or GUI97", "Load Nations or GUI97"},
        {ID_LOAD_ICON_DAT, 7, "Load HalvIcons or Panzer2 datfile", "Load HalvIcons or Panzer2 datfile"},
        {ID_FILE_SAVE, 8, "Save", "Save"},
        {ID_FILE_SAVE_AS, 9, "Save As", "Save As"},
        {0, -1, nullptr, nullptr},
        {ID_SETTINGS, 10, "Settings, Folders and Files", "Settings, Folders and Files"},
        {ID_VIEW_ERROR_LOG, 11, "View Error Log", "View Error Log"},
        {ID_EDIT_TEXT_FILE, 12, "Edit text file", "Edit text file"},
        {ID_ICONS_REPORT, 13, "Icons Report", "Icons Report"},
        {ID_REPORT, 14, "Report", "Makes a report to a file from the active view"},
        {ID_GLOBAL_EDITING, 15, "Global editing", "Units Global Editing"},
        {ID_STOP_SOUND, 16, "Stop Sounding !", "Stop Sounding !"},
        {ID_EDIT_CFG_FILE, 17, "Edit CFG file", "Edit CFG file"},
        {ID_TOGGLE_MAP_TILES, 18, "Toggle map to show tiles/picture", "Toggle map to show tiles/picture"},
        {0, -1, nullptr, nullptr},
        {ID_VIEW_CHECK_FILES, 19, "Browser View (check files)", "Browser View (check files)"},
        {ID_VIEW_CAMPAIGN, 20, "Campaign View", "Campaign View"},
        {0, -1, nullptr, nullptr},
        {ID_VIEW_SCENARIO, 21, "Scenario Summary View", "Scenario Summary View"},
        {ID_VIEW_UNITS, 22, "Unit Settings View", "Unit Settings View"},
        {ID_VIEW_MAP_SETTINGS, 23, "Map Settings View", "Map Settings View"},
        {0, -1, nullptr, nullptr},
        {ID_VIEW_EQUIPMENT, 24, "Equipment File Maintenance View", "Equipment File Maintenance View"},
        {ID_VIEW_MAP_EDITOR, 25, "Map Editor View", "Map Editor View"},
        {0, -1, nullptr, nullptr},
        {ID_APP_ABOUT, 26, "About", "About"},
    };
    return kButtons;
}

// These are the shortcuts bound to commands at the level of the main window. The keys in the table
// of app/Hotkeys.cpp are a separate, descriptive list that overlaps with this one: Ctrl+S, Alt+L,
// Alt+X and Alt+minus stand in both, so changing one of them here calls for the same change there.
const std::vector<SAccel>& MainAccelerators()
{
    // Keys are virtual key codes, in which a letter has the value of its capital. A small 's'
    // would be 0x73, the code of F4, so letters must be written in upper case. VK_ADD and
    // VK_SUBTRACT are the keypad's plus and minus, while VK_OEM_MINUS is the minus of the main
    // keyboard, so the scroll lock and the step to the previous view sit on different keys as well
    // as different modifiers. Modifiers are combined with a bitwise or, as in the Ctrl+Shift+D
    // row.
    static const std::vector<SAccel> kAccels = {
        {kAccelCtrl, 'S', ID_FILE_SAVE},
        {kAccelAlt, VK_F5, ID_DEBUG_TITLE},
        {kAccelAlt, 'L', ID_OPEN_LAST},
        {kAccelAlt, 'X', ID_EXIT_PROGRAM},
        {kAccelAlt, VK_OEM_MINUS, ID_EDGE_SCROLL_LOCK},
        {kAccelCtrl, VK_ADD, ID_NEXT_VIEW},
        {kAccelCtrl, VK_SUBTRACT, ID_PREV_VIEW},
        {kAccelCtrl | kAccelShift, 'D', ID_TOGGLE_AI_DEV},
    };
    return kAccels;
}

// The menu is a flat list in display order, not a tree. A Popup row opens a menu, the rows after
// it belong to that menu, and EndPopup closes it. The popups here are not nested, and each must be
// closed before the next begins, or the following rows would fall into the wrong menu. Separator
// and EndPopup rows carry command 0 and no text, so the kind has to be looked at before the text.
const std::vector<SMenuEntry>& MainMenu()
{
    using E = EMenuEntry;
    // In the labels a single & marks the access key and && shows one ampersand, so "Tiles &&
    // Layers" reads "Tiles & Layers". Text after \t is only a label: Ctrl+S works through
    // MainAccelerators, and Ctrl+A beside "Add new Name" has no row there. Some ids look alike but
    // are named apart, so check both when changing an action: ID_OPEN_LAST_FILE here and
    // ID_OPEN_LAST for Alt+L, ID_APP_EXIT here and ID_EXIT_PROGRAM for Alt+X. Items with plain
    // numbers, such as 33083, will not turn up in a search for ID_ names.
    static const std::vector<SMenuEntry> kMenu = {
        {E::Popup, 0, "&File"},
        {E::Item, ID_LOAD_CAMPAIGN, "Load &Campaign"},
        {E::Item, 32623, "Recent CAM"},
        {E::Item, ID_LOAD_SCENARIO, "Load &Scenario"},
        {E::Item, 32619, "Recent SCN"},
        {E::Item, ID_LOAD_SAVED_GAME, "Load Saved &Game"},
        {E::Item, 32615, "Recent CSV"},
        {E::Item, ID_LOAD_EQUIPMENT, "Load  &Equipment"},
        {E::Item, 32611, "Recent EQP"},
        {E::Item, ID_LOAD_MAPFILE, "Load Mapfile"},
        {E::Item, 32627, "Recent MAP"},
        {E::Separator, 0, nullptr},
        {E::Item, ID_FILE_SAVE, "&Save\tCtrl+S"},
        {E::Item, ID_FILE_SAVE_AS, "Save &As..."},
        {E::Separator, 0, nullptr},
        {E::Item, ID_OPEN_LAST_FILE, "Open Last File"},
        {E::Item, ID_STORE_RECENT, "Store entries in recent file list"},
        {E::Item, ID_CLEAR_GAME, "&Clear Scenario/SaveGame"},
        {E::Separator, 0, nullptr},
        {E::Item, ID_SETTINGS, "&Settings ..."},
        {E::Item, ID_SAVE_SETTINGS, "Save Settings"},
        {E::Separator, 0, nullptr},
        {E::Item, ID_APP_EXIT, "E&xit"},
        {E::EndPopup, 0, nullptr},

        {E::Popup, 0, "&View"},
        {E::Item, ID_VIEW_CHECK_FILES, "&1 Check Files"},
        {E::Item, ID_VIEW_CAMPAIGN, "&2 Campaign"},
        {E::Item, ID_VIEW_SCENARIO, "&3 Scenario Summary"},
        {E::Item, ID_VIEW_UNITS, "&4  Unit Settings"},
        {E::Item, ID_VIEW_MAP_SETTINGS, "&5  Map Settings"},
        {E::Item, ID_VIEW_EQUIPMENT, "&6 Equipment"},
        {E::Item, ID_VIEW_MAP_EDITOR, "&7 Map Editor"},
        {E::Separator, 0, nullptr},
        {E::Item, ID_VIEW_TOOLBAR, "&Toolbar"},
        {E::Item, ID_VIEW_STATUS_BAR, "&Status Bar"},
        {E::EndPopup, 0, nullptr},

        {E::Popup, 0, "&Campaign"},
        {E::Item, ID_NEW_CAMPAIGN, "&New Campaign..."},
        {E::Separator, 0, nullptr},
        {E::Item, ID_ADD_SCENARIO, "&Add Scenario"},
        {E::Item, ID_ADD_CHOICE, "Add &CHOICE (xsch) pseudo-scenario"},
        {E::Item, ID_DELETE_SCENARIO, "&Delete Scenario"},
        {E::Separator, 0, nullptr},
        {E::Item, ID_CAMPAIGN_GLOBAL, "Global changes to campaign options and awards"},
        {E::Item, ID_CAMPAIGN_COUNTRY_REPLACE,
         "Global replacement of country in scenarios (players, units and flags)"},
        {E::Separator, 0, nullptr},
        {E::Item, ID_FULL_CAMPAIGN_REPORT, "Full campaign &Report"},
        {E::Item, ID_SCENARIO_CSV_TABLE, "CSV Table of Scenarios"},
        {E::Separator, 0, nullptr},
        {E::Item, ID_CLEAR_CAMPAIGN, "&Clear Campaign"},
        {E::EndPopup, 0, nullptr},

        {E::Popup, 0, "&Scenario"},
        {E::Item, ID_NEW_SCENARIO, "&New Scenario..."},
        {E::Separator, 0, nullptr},
        {E::Item, ID_GAME_DATA_REPORT, "Game data &Report..."},
        {E::Item, ID_REVERSE_SCENARIO, "Reverse &Scenario"},
        {E::Item, ID_GLOBAL_MAP_SETTINGS, "Global Changes to &Map Settings.."},
        {E::Item, ID_TURN_PRESTIGE, "Turn &Prestige ..."},
        {E::Item, ID_CAMPAIGN_DOSSIER, "&Campaign Dossier..."},
        {E::Item, ID_PURCHASE_LISTS, "Custom purchase list (Ai and Players)"},
        {E::Item, ID_RELOAD_SCEN_DATA, "Reload SCENARIO &Data"},
        {E::EndPopup, 0, nullptr},

        {E::Popup, 0, "&Units"},
        {E::Item, ID_PURCHASE_UNITS, "&Purchase Units"},
        {E::Item, ID_CLONE_UNIT, "&Clone Selected Unit"},
        {E::Item, ID_REMOVE_UNIT, "&Remove Selected Unit"},
        {E::Item, ID_REMOVE_ALL_UNITS, "Remove ALL units"},
        {E::Item, ID_GLOBAL_UNIT_DATA, "Global Changes on &Unit's data..."},
        {E::Item, ID_GLOBAL_UNIT_CODES, "Global Changes to Unit's &Equipment Code.."},
        {E::Item, ID_EXPORT_EQP_USED, "&Export Equipment used by Units..."},
        {E::EndPopup, 0, nullptr},

        {E::Popup, 0, "Save &games"},
        {E::Item, ID_HIDE_STRENGTH0, "Hide strength 0 units"},
        {E::Item, ID_EXPORT_AS_SCENARIO, "Export as new SCENARIO file"},
        {E::EndPopup, 0, nullptr},

        {E::Popup, 0, "&Equipment"},
        {E::Item, ID_EXPORT_EQUIPMENT, "&Export Equipment..."},
        {E::Item, ID_IMPORT_EQUIPMENT, "&Import Equipment file"},
        {E::Item, ID_COMPARE_EFILES, "Compare E-Files"},
        {E::Item, ID_ICONS_REPORT, "&Icons Report..."},
        {E::Item, ID_SHOW_DAT_ICONS, "Show icons in datfile (HalvIcons/Panzer2) ..."},
        {E::Item, ID_LOAD_FLAGSET, "Load another Flagset"},
        {E::Item, ID_LOAD_UI_FILE, "Load another UI file"},
        {E::Item, ID_CREATE_SOUNDS_LIST, "Create <Sounds List File>"},
        {E::Item, ID_UPDATE_SOUNDS, "Update sounds from a <Sounds List File>"},
        {E::Separator, 0, nullptr},
        {E::Item, ID_NEW_EQUIPMENT, "&New Equipment..."},
        {E::Item, ID_EQP_APPEND, "&Append New"},
        {E::Item, ID_EQP_INVALIDATE, "&Invalidate Unit"},
        {E::Item, ID_EQP_DELETE, "&Delete Unit"},
        {E::Item, ID_EQP_CLONE_MODE, "Clone Mode ON"},
        {E::Item, ID_EQP_MAKE_PLAYABLE, "&Make Equipment playable"},
        {E::Item, ID_EQP_GLOBAL_CHANGES, "&Global Equipment Changes..."},
        {E::Item, ID_EQP_CONVERSION_TABLE, "Create Conversion Equip. Table"},
        {E::Item, ID_EQP_REMOVE_NAME_CODES, "Remove special (PEBM) codes from equipment name"},
        {E::Item, ID_EQP_SEARCH_NAME, "Search for equipment name"},
        {E::Item, ID_EQP_RESET_EXT_COST, "Reset units's cost to 3060 max cost"},
        {E::Item, ID_CLEAR_EQUIPMENT, "&Clear Equipment"},
        {E::EndPopup, 0, nullptr},

        {E::Popup, 0, "&Map"},
        {E::Item, ID_TOGGLE_TILES, "Use Halvgui / internal  Tiles && Layers"},
        {E::Item, ID_EMBARK_ON_DRAG, "Embark/Disembark units on dragging"},
        {E::Item, ID_SHOW_REINFORCE, "show Reinforce hexes"},
        {E::Item, 33083, "Hide strategic map picture"},
        {E::Item, 33316, "Shot the whole map to PNG/JPG  as you see it (units, grid, marks,...)"},
        {E::Item, 33074, "Move Reinforces to Pool"},
        {E::Item, 33049, "Global changes to map-data"},
        {E::Separator, 0, nullptr},
        {E::Item, 33111, "Import MapFile (.map or .mapx)"},
        {E::Item, 33112, "Export as HV's Mapfile (.mapx)"},
        {E::Item, 33149, "Export as Pg2 mapfile (.map)"},
        {E::Item, 32897, "Load Picture file  (png, jpg,  bmp or gif)"},
        {E::Item, 33236, "Convert to tiled-map (remove map number)"},
        {E::Item, 33187, "Change size of map (if tiled map only)"},
        {E::Item, 33269, "Add rows/cols to tile map at top/left (click pos to offset on map before)"},
        {E::Item, 33196, "Clean map data out of boundaries"},
        {E::EndPopup, 0, nullptr},

        {E::Popup, 0, "Map &Names"},
        {E::Item, 32876, "&Add new Name\tCtrl+A"},
        {E::Item, 32877, "&Copy Name"},
        {E::Item, 32878, "&Edit name"},
        {E::Item, 32880, "&Export Names in Map"},
        {E::Item, 32881, "&Import Names to Map"},
        {E::Item, 32984, "Clear all Mapnames"},
        {E::EndPopup, 0, nullptr},

        {E::Popup, 0, "&Tools"},
        {E::Item, ID_CHANGE_EFILE_FOLDER, "Change Efile folder"},
        {E::Item, ID_REPORT_EFOLDER_CAMPAIGNS, "Report summary of campaigns  in EFolder"},
        {E::Item, ID_CONVERT_TERRAIN_EX, "Convert Terrain.txt into TerrainEx.txt"},
        {E::Item, ID_CHECK_CAMPAIGN_FOLDER, "Check campaigns in a folder for missing files (HTML)"},
        {E::Item, ID_CHECK_CAMPAIGN_FILE, "Campaign &Missing Files Report"},
        {E::Item, ID_HIDE_CAMPAIGN_SCENARIOS, "Set all cam's scenarios as hidden (don't show up on game)"},
        {E::Item, ID_REPLACE_COUNTRIES_FOLDER,
         "Global replace of countries of scenarios in a folder (players, units and flags)"},
        {E::Item, ID_CONVERT_SIZE_FILES, "Convert  #_size.txt  files in a foder to  #_sizeRC.txt "},
        {E::Item, ID_NORMALIZE_MAPX_NAMES, "Normalize mapx filename"},
        {E::Item, ID_REPAIR_MAPX_FOLDER,
         "Scan *.mapx files in a folder  and load their PNG images to update each .mapx as well as  . JPG, "
         "#_size.txt, #_sizeCR.txt"},
        {E::Item, ID_FIX_MAP_SIZES,
         "Scan XSCN files in a folder and report  map size issues based in the map picture. Can optionaly "
         "fix  "
         "size data stored, _sizeCR and units out of map"},
        {E::Item, ID_CREATE_GRID_TEMPLATE, "Create Grid template (default 60x70) "},
        {E::Item, ID_CLEAN_TEXT_FILES, "&Clean Text files in a Folder"},
        {E::Item, ID_TEST_SOUNDS, "Test sounds and music"},
        {E::Item, ID_TEST_UNIT_SOUNDS, "Test unit's sounds"},
        {E::Item, ID_TEST_VIDEOS, "Test video files"},
        {E::EndPopup, 0, nullptr},

        {E::Popup, 0, "&Help"},
        {E::Item, ID_CHECK_UPDATES, "&Check for updates"},
        {E::Item, ID_APP_ABOUT, "&About Tesselkit..."},
        {E::EndPopup, 0, nullptr},
    };
    return kMenu;
}

// The returned text belongs to the static toolbar table, so the caller must not free or change it,
// and it stays valid after the call.
const char* CommandPrompt(UINT command)
{
    // The search runs from the front and the first row with the command wins. ID_FILE_SAVE is
    // found at index 9 and gives "Save".
    for (const SToolButton& b : MainToolbarButtons())
        if (b.command == command)
            return b.prompt;
    // The menu labels are not searched, so a command without a toolbar button, such as
    // ID_NEW_CAMPAIGN, gets an empty prompt. Giving it one means adding a button or another source
    // of texts.
    return "";
}
