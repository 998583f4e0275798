#pragma once
// The decisions of the scenario summary view (view 3): the view's own copy of the scenario-wide
// data of the current game, how it is filled from the game, when and how it is written back, and
// what the single-field edits change. The window only moves these members to and from its
// controls; everything that touches the game happens here.
//
// The view owns no game data. Every write that changes the game ends in FileZrv::SetModified on
// the game, so the document's flag and title follow.
#include "core/ControlStates.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <map>
#include <vector>

class FileGAM;

// Control ids of form 144 that the decisions enable, disable or caption.
enum : int {
    IDC_SV_TITLE = 1012,
    IDC_SV_COMMENT = 1020,
    IDC_SV_TURNLEN = 1165,
    IDC_SV_TURNS_PER_DAY = 2397,
    IDC_SV_DAYS_PER_TURN = 2398,
    IDC_SV_MONTH = 1201,
    IDC_SV_DAY = 1204,
    IDC_SV_YEAR = 1167,
    IDC_SV_WEATHER = 1355,
    IDC_SV_GROUND = 1155,
    IDC_SV_ZONE = 1149,
    IDC_SV_ICONSET = 1729,
    IDC_SV_AI_VERSION = 1356,
    IDC_SV_BV = 1133,
    IDC_SV_V = 1135,
    IDC_SV_TV = 1137,
    IDC_SV_VICTORY_SIDE = 2256,
    IDC_SV_HOLD1 = 2247,
    IDC_SV_HOLD2 = 1139,
    IDC_SV_HOLD3 = 1140,
    IDC_SV_ESCAPE1 = 2248,
    IDC_SV_ESCAPE2 = 1141,
    IDC_SV_ESCAPE3 = 1142,
    IDC_SV_SURVIVE1 = 2821,
    IDC_SV_SURVIVE2 = 2822,
    IDC_SV_SURVIVE3 = 2823,
    IDC_SV_KILL1 = 2853,
    IDC_SV_KILL2 = 2854,
    IDC_SV_KILL3 = 2855,
    IDC_SV_TAKEVH = 2856,
    IDC_SV_TYPEDVH = 2145,
    IDC_SV_ONLYMSU = 2694,
    IDC_SV_VISIBLE = 1265,
    IDC_SV_CUSTOM_MUSIC = 1715,
    IDC_SV_MUSIC1 = 1377,
    IDC_SV_MUSIC2 = 1381,
    IDC_SV_NO_PROTO = 1714,
    IDC_SV_FRAME = 1717,
    IDC_SV_PROTO_FRAME = 1704,
    IDC_SV_PROTO_STRENGTH = 2520,
    IDC_SV_PROTO_CHANCE = 1730,
    IDC_SV_AIR_MISSIONS = 2580,
    IDC_SV_PLANES_INC = 2584,
    IDC_SV_BASE_HEX_PP = 2534,
    IDC_SV_HEX_TURN_PP = 2535,
    IDC_SV_LAST_TRIG = 2901,
    IDC_SV_CURRENT_TURN = 1144,
    IDC_SV_CURRENT_TURN_CAP = 1014,
    IDC_SV_TILEMAP = 2866,
    IDC_SV_PLAYER_SEL = 1256,
    IDC_SV_PLAYERS_CAP = 1019,
    IDC_SV_MAX_UNITS_CAP = 2908,
    IDC_SV_INTRO_CAP = 1010,
    IDC_SV_MAP_CAP = 1011,
    IDC_SV_WEATHER_CAP = 2278,
    IDC_SV_INTRO_BTN = 1208,
    IDC_SV_DOSSIER = 32894,
    IDC_SV_FEATURES = 2519,
    IDC_SV_UNITS_CAP1 = 2641,
    IDC_SV_UNITS_CAP2 = 2642,
};

// One player column of the view (P1 upper frame, P2 lower frame). Indexes of combos are -1 for
// no selection.
struct SScenPlayerFields {
    int country[5] = {-1, -1, -1, -1, -1}; // main country, then supporting countries 1..4
    int side = 0;
    int aiStance = 0;
    int aiPlayer = 0;
    int transports[4] = {}; // air, naval, train, helicopter
    int defStrength = 10;
    int defExperience = 0;
    int prestige = 0;
    int prestigeModifier = 0;
    int units = 0; // units to buy with the purchase cap, else the unit count (not stored)
    int armyCost = 0;
    // Control ids of the column, for the enabling rules.
    int countryIds[5];
    int sideId, stanceId, aiPlayerId, transportIds[4], strengthId, experienceId, prestigeId, modifierId,
        unitsId;
};

class CScenViewData : public CControlStates {
public:
    explicit CScenViewData(FileGAM& game);

    // --- the view's operations ---
    void ClearScenario();
    // Fills the lists that depend on the text tables and the game (countries, sides, zones); in
    // nations mode sets the players' countries from their nation lists (the game is not marked).
    void FillLists();
    void FillFromGame();
    void EnableByGameKind();
    // Writes the members back when any differs from the game; TRUE when it wrote (and marked).
    BOOL StoreToGame();
    void MarkModified();
    // Rebuilds the feature list's lines from the game (empty while the view is not filled).
    void FillFeatureList();
    // The non-window part of a refresh: clear or fill, and the enabling rules, in the view's
    // order. FALSE when no game is loaded (the view shows "No file loaded"). With keepChoices
    // (after a command of the view) the player of the lower frame and the victory side the user
    // chose stay chosen.
    BOOL Refresh(BOOL keepChoices = FALSE);

    // --- single-field edits; each does nothing while the view is not filled ---
    // The lower-frame selector moved: the pending values go to the player shown until now.
    void OnPlayerSelector(int newIndex);
    void OnVictorySide(int newSide);
    // P2's main country changed in its combo (the member already holds the new index).
    void OnP2Country(int oldIndex);
    void OnTurnLength();
    void OnVisible();
    void OnP1AiPlayer();
    void OnP2AiPlayer();
    void OnUnitsToEscape();
    void OnOnlyMsu();
    void OnUnitsToSurvive();
    void OnUnitsToKill();
    // The values a number edit accepts: the width of the field it is stored in (a byte, a
    // 16-bit word, the year's signed offset) or the form's own limit. A value outside is
    // refused with the form's message instead of being cut to its low bits. FALSE for a text.
    static BOOL FieldRange(int id, int& low, int& high);
    // Ctrl+Shift+D: the fourth AI version comes and goes.
    void ToggleShowAi3();

    BOOL IsGameLoaded() const;
    BOOL IsSavedGame() const;    // a game loaded that is not a scenario
    BOOL IsCampaignSave() const; // a saved game of a campaign (save kind csv)
    BOOL NationsMode() const;
    // Whether the "AI player ?" box of player 1 (by the game file's extension) and of the
    // lower-frame player is offered: where it is, a tick is stored.
    BOOL P1AiOffered() const;
    BOOL P2AiOffered() const;
    int LowerPlayer() const { return playerSel + 1; } // 0-based index of P2

    // Items of the combos that follow the loaded data.
    static std::vector<CString> MonthItems();
    static std::vector<CString> DayItems();
    static std::vector<CString> WeatherItems();
    static std::vector<CString> GroundItems();
    static std::vector<CString> IconSetItems();
    static std::vector<CString> StanceItems();
    static std::vector<CString> PlayerSelectorItems();
    std::vector<CString> AiVersionItems() const;

    // Whether the decisions left a control enabled (controls never named stay enabled) or shown.

    // --- members bound to controls ---
    int filled = 0;
    int showAi3 = 1;
    int playerCount = 0;
    int hiddenB23 = 0;
    CString title, comment, music1, music2;
    int turnRadio = 0, turnLength = 1;
    int year = -1, month = -1, day = -1;
    int weather = -1, ground = -1, zone = -1, iconSet = 0, aiVersion = 2;
    int victoryTurns[3] = {};
    int victorySide = 0;
    int holdVH[3] = {};
    int escape[3] = {};
    int survive[3] = {};
    int kill[3] = {};
    int takeVH = 1;
    int typedVH = 0, onlyMsu = 0, visible = 0, customMusic = 0, noProto = 0, frameBox = 0;
    int protoFrame = 0, protoStrength = 0, protoChance = 0, airMissions = 0, planesInc = 15;
    int baseHexPP = 40, hexTurnPP = 0, lastTrigTurn = 0, currentTurn = 0;
    int tileMap = 0;
    int playerSel = 0;
    SScenPlayerFields p1, p2;

    // Captions and list items the fill decides.
    std::map<int, CString> captions;
    std::vector<CString> countryItems, sideItems, zoneItems;
    // The feature list's lines (filled by the feature list's own code; empty until then).
    std::vector<CString> features;
    // Status panes 0 and 1 as the view should show them.
    CString status0, status1;

private:
    void ResetMembers(BOOL keepSome);
    void FillPlayer(SScenPlayerFields& f, int player, BOOL withCountries);
    BOOL PlayerDiffers(const SScenPlayerFields& f, int player, BOOL sideCompared) const;
    void WritePlayer(const SScenPlayerFields& f, int player, int sideValue);
    int ChosenSide() const;
    BOOL IsNeutralP4() const;
    void RecountPlayers();

    FileGAM& m_game;
};
