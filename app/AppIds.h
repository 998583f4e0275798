#pragma once
// Command ids, private window messages and resource ids of the application frame. The numbers
// are the program's own: they are stored in menus, accelerators and toolbars, posted between
// windows and compared throughout the program.
#include "platform/base/WinTypes.h"

// Private window messages (posted to the main frame or a view).
constexpr UINT WM_TK_SHOW_MAP_SETTINGS = 1124;  // frame: show view 5
constexpr UINT WM_TK_SHOW_UNIT_SETTINGS = 1125; // frame: show view 4
constexpr UINT WM_TK_ENTER_MAP_EDITOR = 1127;   // frame: view 7 with the game's map
constexpr UINT WM_TK_RESCAN = 1128;             // file checker: rebuild its lists
constexpr UINT WM_TK_REBUILD_HEX_DATA = 1129;   // map settings view: rebuild per-hex data
constexpr UINT WM_TK_REREAD_UNIT = 1131;        // unit dialog: re-read its unit from its pages

// Resource ids.
constexpr UINT IDR_MAINFRAME = 128; // document template, menu and accelerator table
constexpr UINT IDR_TOOLBAR = 280;
constexpr UINT IDS_APP_TITLE = 57344;
constexpr UINT IDS_IDLE_MESSAGE = 57345; // "Ready"

// Standard window ids of the frame's parts.
constexpr UINT AFX_IDW_TOOLBAR = 59392;
constexpr UINT AFX_IDW_STATUS_BAR = 59393;
constexpr UINT AFX_IDW_PANE_FIRST = 59648;

// View commands.
constexpr UINT ID_VIEW_CHECK_FILES = 32827;
constexpr UINT ID_VIEW_CAMPAIGN = 32860;
constexpr UINT ID_VIEW_SCENARIO = 32775;
constexpr UINT ID_VIEW_UNITS = 32790;
constexpr UINT ID_VIEW_MAP_SETTINGS = 32794;
constexpr UINT ID_VIEW_EQUIPMENT = 32780;
constexpr UINT ID_VIEW_MAP_EDITOR = 32986;
constexpr UINT ID_NEXT_VIEW = 32933;
constexpr UINT ID_PREV_VIEW = 32934;
// Scenario summary: offer the development AI version in the AI combo.
constexpr UINT ID_TOGGLE_AI_DEV = 33312;
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;

// Application commands.
constexpr UINT ID_SETTINGS = 32795;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_OPEN_LAST_FILE = 32610;
constexpr UINT ID_DEBUG_TITLE = 33205;
constexpr UINT ID_STORE_RECENT = 33199;

// Load commands of the frame.
constexpr UINT ID_LOAD_CAMPAIGN = 32829;
constexpr UINT ID_LOAD_SCENARIO = 32830;
constexpr UINT ID_LOAD_SAVED_GAME = 32831;
constexpr UINT ID_LOAD_EQUIPMENT = 32832;
constexpr UINT ID_LOAD_MAPFILE = 32987;

// Frame commands.
constexpr UINT ID_REPORT = 32784;
constexpr UINT ID_GLOBAL_EDITING = 32857;
constexpr UINT ID_GAME_DATA_REPORT = 32908;
constexpr UINT ID_CLEAR_GAME = 32954;
constexpr UINT ID_OPEN_LAST = 33146;    // Alt+L
constexpr UINT ID_EXIT_PROGRAM = 33314; // Alt+X
constexpr UINT ID_HIDE_STRENGTH0 = 33085;
constexpr UINT ID_TOGGLE_TILES = 33183;
constexpr UINT ID_EDGE_SCROLL_LOCK = 33318;

// Missing-file checks of campaigns (Tools menu).
constexpr UINT ID_CHECK_CAMPAIGN_FOLDER = 33051;
constexpr UINT ID_CHECK_CAMPAIGN_FILE = 32950;
constexpr UINT ID_HIDE_CAMPAIGN_SCENARIOS = 33052;
constexpr UINT ID_REPLACE_COUNTRIES_FOLDER = 33192;
// Map file tools over a folder and the grid template (Tools menu).
constexpr UINT ID_CONVERT_SIZE_FILES = 33283;
constexpr UINT ID_NORMALIZE_MAPX_NAMES = 33327;
constexpr UINT ID_REPAIR_MAPX_FOLDER = 33321;
constexpr UINT ID_CREATE_GRID_TEMPLATE = 33260;
constexpr UINT ID_FIX_MAP_SIZES = 33203;
constexpr UINT ID_SHOW_MAP_PICTURE = 33071;
constexpr UINT ID_CONVERT_MAP_IMAGES = 33063;
constexpr UINT ID_REPORT_EFOLDER_CAMPAIGNS = 33176;
constexpr UINT ID_CONVERT_TERRAIN_EX = 33194;
constexpr UINT ID_SAVE_SETTINGS = 33059;
constexpr UINT ID_EXPORT_AS_SCENARIO = 33332;
// The document's commands on the loaded game's names, killed units and scenario file.
constexpr UINT ID_CLEAN_MAP_NAMES = 33156; // the map editor's view takes it while it is active
constexpr UINT ID_CLEAN_UNIT_NAMES = 33155;
constexpr UINT ID_REMOVE_UNIT_NAMES = 33154;
constexpr UINT ID_EXPORT_UNIT_NAMES = 33171;
constexpr UINT ID_IMPORT_UNIT_NAMES = 33173;
constexpr UINT ID_EDIT_UNIT_NAMES = 33175;
constexpr UINT ID_REMOVE_KILLED_UNITS = 33333;
constexpr UINT ID_RENAME_SCENARIO = 33334;
// The frame's text cleaner, media testers and web page.
constexpr UINT ID_CLEAN_TEXT_FILES = 32996;
constexpr UINT ID_TEST_SOUNDS = 33124;
constexpr UINT ID_TEST_UNIT_SOUNDS = 33125;
constexpr UINT ID_TEST_VIDEOS = 33226;
constexpr UINT ID_CHECK_UPDATES = 32978;

// Commands carried out by the document, the views or the frame's tools, which the frame enables.
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_ICONS_REPORT = 32814;
constexpr UINT ID_SHOW_DAT_ICONS = 32923;
constexpr UINT ID_EXPORT_EQP_USED = 32895;
constexpr UINT ID_EXPORT_EQUIPMENT = 32902;
// The equipment view's two-file tools.
constexpr UINT ID_IMPORT_EQUIPMENT = 32899;
constexpr UINT ID_COMPARE_EFILES = 33050;
constexpr UINT ID_EQP_CONVERSION_TABLE = 32918;
// The equipment view's usage searches, older-game import and icon tables.
constexpr UINT ID_EQP_CLEAR_COUNTERS = 32851;
constexpr UINT ID_EQP_FLAG_CAMPAIGN = 32852;
constexpr UINT ID_EQP_FLAG_FOLDER = 32853;
constexpr UINT ID_EQP_REPORT_USAGE = 32854;
constexpr UINT ID_EQP_SCENS_USING_ITEM = 33342;
constexpr UINT ID_EQP_IMPORT_PEG = 32909;
constexpr UINT ID_EQP_IMPORT_ICONSETS = 33237;
constexpr UINT ID_EQP_REPLACE_ICONS = 33212;
constexpr UINT ID_EQP_PACK_ICONS = 33217;
constexpr UINT ID_EQP_MERGE_HALVDAT = 33220;
constexpr UINT ID_EQP_SHOW_KEEP_LIST = 33224;
constexpr UINT ID_REVERSE_SCENARIO = 32914;
constexpr UINT ID_CHECK_SCENARIOS = 32890;
constexpr UINT ID_IMPORT_PEOPLES_SCENARIO = 33070;
constexpr UINT ID_REPORT_SCENARIO_OPTIONS = 33165;
constexpr UINT ID_GLOBAL_MAP_SETTINGS = 32927;
constexpr UINT ID_RELOAD_SCEN_DATA = 32955;
constexpr UINT ID_TURN_PRESTIGE = 32792;
constexpr UINT ID_CAMPAIGN_DOSSIER = 32894;
constexpr UINT ID_NEW_SCENARIO = 32865;
// The Campaign menu.
constexpr UINT ID_NEW_CAMPAIGN = 32864;
constexpr UINT ID_ADD_SCENARIO = 32861;
constexpr UINT ID_ADD_CHOICE = 32883;
constexpr UINT ID_DELETE_SCENARIO = 32882;
constexpr UINT ID_CLEAR_CAMPAIGN = 32862;
constexpr UINT ID_CAMPAIGN_GLOBAL = 32912;
constexpr UINT ID_CAMPAIGN_GLOBAL_SCN = 32913;
constexpr UINT ID_CAMPAIGN_UNITS_PLAYABLE = 32917;
constexpr UINT ID_CAMPAIGN_EQUIP_BY_TABLE = 32920;
constexpr UINT ID_CAMPAIGN_EFILE = 32930;
constexpr UINT ID_CAMPAIGN_UNIT_CODES = 33043;
constexpr UINT ID_CHECK_CAMPAIGN_UNITS = 33041;
constexpr UINT ID_CAMPAIGN_COUNTRY_REPLACE = 33190;
// Ids of their own: the units view's resets of the loaded scenario are 33080 and 33169, and
// the campaign's items must never reach them from another view.
constexpr UINT ID_CAMPAIGN_RESET_FUEL = 33350;
constexpr UINT ID_CAMPAIGN_RESET_AMMO = 33351;
constexpr UINT ID_CAMPAIGN_REMOVE_LEADERS = 33258;
constexpr UINT ID_CAMPAIGN_CONVERT_PROTOS = 33238;
constexpr UINT ID_FULL_CAMPAIGN_REPORT = 32898;
constexpr UINT ID_SCENARIO_CSV_TABLE = 33253;
constexpr UINT ID_CAMPAIGN_PRESTIGE_REPORT = 33067;
constexpr UINT ID_CAMPAIGN_FLOW_REPORT = 33062;
// The Tools menu's scenario options report; the campaign view runs it on its campaign.
constexpr UINT ID_CAMPAIGN_OPTIONS_REPORT = 33165;
constexpr UINT ID_CAMPAIGN_SHOW_PROTOS = 32970;
constexpr UINT ID_PURCHASE_UNITS = 1151;
constexpr UINT ID_CLONE_UNIT = 1158;
constexpr UINT ID_REMOVE_UNIT = 1146;
constexpr UINT ID_REMOVE_ALL_UNITS = 33290;
constexpr UINT ID_GLOBAL_UNIT_DATA = 32916;
constexpr UINT ID_GLOBAL_UNIT_CODES = 32949;
// The units view's tools over many units.
constexpr UINT ID_UNITS_CODES_BY_LOG = 32911;
constexpr UINT ID_UNITS_CODES_BY_TABLE = 32919;
constexpr UINT ID_RESET_UNITS_FUEL = 33080;
constexpr UINT ID_RESET_UNITS_AMMO = 33169;
constexpr UINT ID_LISTED_FULL_STRENGTH = 33256;
constexpr UINT ID_REFIT_CORE_UNITS = 32935;
constexpr UINT ID_EXPORT_UNITS_XUD = 32963;
constexpr UINT ID_IMPORT_UNITS_XUD = 32964;
constexpr UINT ID_EXPORT_UNITS_CSV = 33068;
constexpr UINT ID_IMPORT_UNITS_CSV = 33069;
constexpr UINT ID_CHECK_UNITS = 33040;
constexpr UINT ID_CHECK_UNIT_WEIGHTS = 33086;
constexpr UINT ID_UNIT_TOTALS = 33340;
constexpr UINT ID_GLOBAL_CODES_FOLDER = 33208;
constexpr UINT ID_CHECK_UNIT_ECODES = 33073;
constexpr UINT ID_EDIT_CFG_FILE = 33160;
constexpr UINT ID_PURCHASE_LISTS = 33179;
constexpr UINT ID_LOAD_FLAGSET = 33055;
constexpr UINT ID_LOAD_UI_FILE = 33056;
constexpr UINT ID_CREATE_SOUNDS_LIST = 33060;
constexpr UINT ID_UPDATE_SOUNDS = 33061;
constexpr UINT ID_EMBARK_ON_DRAG = 33081;
constexpr UINT ID_SHOW_REINFORCE = 33082;

// The equipment view's item commands (menu and keys); the view carries them out.
constexpr UINT ID_NEW_EQUIPMENT = 32874;
constexpr UINT ID_EQP_APPEND = 32904;
constexpr UINT ID_EQP_APPEND_KEY = 32972; // Ctrl+A
constexpr UINT ID_EQP_INSERT_KEY = 33336; // Alt+Insert
constexpr UINT ID_EQP_INSERT = 32958;
constexpr UINT ID_EQP_INVALIDATE = 32956;
constexpr UINT ID_EQP_DELETE = 32906;
constexpr UINT ID_EQP_PASTE_NAME_KEY = 32971; // Ctrl+T
constexpr UINT ID_EQP_MAKE_PLAYABLE = 32910;
constexpr UINT ID_EQP_GLOBAL_CHANGES = 32903;
constexpr UINT ID_EQP_LOCATE_KEY = 33213; // Ctrl+G
constexpr UINT ID_EQP_REMOVE_NAME_CODES = 33151;
constexpr UINT ID_EQP_CLONE_MODE = 32957;     // Ctrl+D
constexpr UINT ID_EQP_FIT_FILTER_KEY = 33002; // Ctrl+F
constexpr UINT ID_EQP_SEARCH_NAME = 33094;
constexpr UINT ID_CLEAR_EQUIPMENT = 32915;
constexpr UINT ID_EQP_RESET_EXT_COST = 33201;
// The equipment reports, checks and the data CSV (the view carries them out).
constexpr UINT ID_EQP_REPORTS = 32873;
constexpr UINT ID_EQP_CHECK_MULTI_COUNTRY = 33078;
constexpr UINT ID_EQP_CHECK_WRONG_DATES = 33079;
constexpr UINT ID_EQP_IMPORT_DATA_CSV = 33241;
constexpr UINT ID_EQP_EXPORT_DATA_CSV = 33255;

// Further toolbar commands handled elsewhere.
constexpr UINT ID_CHANGE_EFILE_FOLDER = 33084;
constexpr UINT ID_LOAD_NATIONS = 32811;
constexpr UINT ID_LOAD_ICON_DAT = 32812;
constexpr UINT ID_VIEW_ERROR_LOG = 32932;
constexpr UINT ID_EDIT_TEXT_FILE = 32797;
constexpr UINT ID_STOP_SOUND = 32977;
constexpr UINT ID_TOGGLE_MAP_TILES = 33233;
