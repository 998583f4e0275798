/*
 * Carries a game's settings between the loaded FileGAM and the members behind a form's boxes.
 * Refresh builds the lists, copies the game into the members and decides which controls are
 * enabled; StoreToGame compares the members with the game and writes them back. Some values, such
 * as visibility, turn length, the AI ticks and the survive and kill counts, are written by their
 * own On... handlers instead. The filled flag ties it together: it is set once the members mirror
 * the game, and storing, marking and the handlers do nothing before that. The upper frame holds
 * player 0, the lower one the player LowerPlayer() gives.
 */
#include "CScenViewData.h"

#include "app/TileSetServices.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SGameData.h"
#include "data/SNacInfo.h"

#include <cstring>
#include <utility>

namespace {

// A music name as its field stores it: the bare name with its .wav kept, any other name as .mp3
// (the game plays both).
CString MusicFieldName(const CString& name)
{
    // The last argument is the name's length plus four, the length of either extension. The test
    // is on the lower-case extension, so SONG.WAV keeps the .wav form, while song.ogg or a bare
    // song becomes song.mp3.
    return BaseNameWithExt(name, GetExtLower(name) == ".wav" ? ".wav" : ".mp3", name.GetLength() + 4);
}

// Whether a music name would store another field than the one stored. The extension counts
// (song.wav and song.mp3 are two files); a stored name without one reads as its .mp3.
bool MusicDiffers(const CString& shown, const char* field, size_t size)
{
    const CString stored = FieldText(field, size);
    // With an empty name on either side there is no extension to compare, so only empty against
    // non-empty counts as a change. Two empty names are equal.
    if (shown.IsEmpty() || stored.IsEmpty())
        return shown.IsEmpty() != stored.IsEmpty();
    // Both names go through the same conversion, so a stored "song" and a shown "song.mp3" are
    // equal, while "song.wav" and "song.mp3" differ.
    return MusicFieldName(shown) != MusicFieldName(stored);
}

// This flag and the next open the default experience and strength boxes in FillFromGame. They only
// enable the boxes: the values are filled, compared and stored whether the flags are set or not.
constexpr uint16_t kOpt1DefExperience = 0x0001;
constexpr uint16_t kOpt1DefStrength = 0x0080;
constexpr uint32_t kOpt3Hidden23 = 0x0080u << 16; // rule word B bit 23: carried, never shown
constexpr uint32_t kVictHold = 0x0002;

// Keeps the lowest 8 bits without clamping: 256 becomes 0 and -1 becomes 255. Callers that use -1
// for "no selection" must therefore test for it first, as WritePlayer does with the stance.
uint8_t Low8(int v)
{
    return static_cast<uint8_t>(v & 0xFF);
}
// Keeps the lowest 16 bits. A negative year offset survives as two's complement: -5 is stored as
// 65531, which reads as -5 again when taken as a signed 16-bit number.
uint16_t Low16(int v)
{
    return static_cast<uint16_t>(v & 0xFFFF);
}
// Gives 0 or 1, not the masked bits, so that the result can be compared directly with the check
// box members: a set mask of 0x0080 yields 1, not 128.
int Bit(uint32_t word, uint32_t mask)
{
    return (word & mask) ? 1 : 0;
}
// The word is a non-const reference, so its type must match exactly: a 16-bit word picks this
// overload and a 32-bit word the next. The cast is needed because ~ and | work on int here.
void SetBit(uint16_t& word, uint16_t mask, int on)
{
    word = static_cast<uint16_t>(on ? (word | mask) : (word & ~mask));
}
void SetBit(uint32_t& word, uint32_t mask, int on)
{
    word = on ? (word | mask) : (word & ~mask);
}
// Gives a frame its control ids; upper is player 1's frame, the other the selectable player's. The
// strength, experience, prestige, modifier and units ids appear again as literal cases in
// FieldRange, so changing one here means changing it there too, or that box falls back to the
// one-byte range.
void InitIds(SScenPlayerFields& f, BOOL upper)
{
    const int countries[2][5] = {{1250, 1251, 1252, 1253, 1254}, {1258, 1259, 1260, 1261, 1262}};
    const int transports[2][4] = {{1025, 1034, 1040, 2474}, {1030, 1037, 1036, 2475}};
    const int k = upper ? 0 : 1;
    for (int i = 0; i < 5; ++i)
        f.countryIds[i] = countries[k][i];
    for (int i = 0; i < 4; ++i)
        f.transportIds[i] = transports[k][i];
    f.sideId = upper ? 1255 : 1257;
    f.stanceId = upper ? 1263 : 1264;
    f.aiPlayerId = upper ? 2515 : 2516;
    f.strengthId = upper ? 1043 : 1044;
    f.experienceId = upper ? 1722 : 1723;
    f.prestigeId = upper ? 1023 : 1027;
    f.modifierId = upper ? 1039 : 1041;
    f.unitsId = upper ? 1170 : 1174;
}

} // namespace

CScenViewData::CScenViewData(FileGAM& game) : m_game(game)
{
    // The ids must be in place before ResetMembers, which saves them from each frame and puts them
    // back after clearing it.
    InitIds(p1, TRUE);
    InitIds(p2, FALSE);
    ResetMembers(FALSE);
}

// Puts the members back to their defaults. With keepSome, five of them (typedVH, onlyMsu,
// hexTurnPP, airMissions, planesInc) come out with the values they had on entry. Captions, enabled
// states, the filled flag and playerSel are not touched here.
void CScenViewData::ResetMembers(BOOL keepSome)
{
    // Read before anything is cleared, in the same order in which the end of the method puts the
    // values back.
    const int keep[] = {typedVH, onlyMsu, hexTurnPP, airMissions, planesInc};
    title.Empty();
    comment.Empty();
    music1.Empty();
    music2.Empty();
    turnRadio = 0;
    turnLength = 1;
    year = month = day = -1;
    weather = ground = zone = -1;
    iconSet = 0;
    aiVersion = 2;
    for (int i = 0; i < 3; ++i)
        victoryTurns[i] = holdVH[i] = escape[i] = survive[i] = kill[i] = 0;
    victorySide = 0;
    takeVH = 1;
    typedVH = onlyMsu = visible = customMusic = noProto = frameBox = 0;
    protoFrame = protoStrength = protoChance = airMissions = 0;
    planesInc = 15;
    baseHexPP = 40;
    hexTurnPP = lastTrigTurn = currentTurn = tileMap = 0;
    hiddenB23 = 0;
    playerCount = 0;
    for (SScenPlayerFields* f : {&p1, &p2}) {
        // Assigning a fresh struct clears the whole frame, control ids included, so a copy is
        // taken first and the ids are restored one by one. An id field added to the struct has to
        // be added to this list as well, or it is lost at the first reset.
        const SScenPlayerFields ids = *f;
        *f = SScenPlayerFields{};
        std::memcpy(f->countryIds, ids.countryIds, sizeof f->countryIds);
        std::memcpy(f->transportIds, ids.transportIds, sizeof f->transportIds);
        f->sideId = ids.sideId;
        f->stanceId = ids.stanceId;
        f->aiPlayerId = ids.aiPlayerId;
        f->strengthId = ids.strengthId;
        f->experienceId = ids.experienceId;
        f->prestigeId = ids.prestigeId;
        f->modifierId = ids.modifierId;
        f->unitsId = ids.unitsId;
    }
    p2.side = 1;
    if (keepSome) {
        typedVH = keep[0];
        onlyMsu = keep[1];
        hexTurnPP = keep[2];
        airMissions = keep[3];
        planesInc = keep[4];
    }
}

BOOL CScenViewData::IsGameLoaded() const
{
    return m_game.loaded ? TRUE : FALSE;
}
BOOL CScenViewData::IsSavedGame() const
{
    return IsGameLoaded() && !m_game.IsScenario();
}
BOOL CScenViewData::IsCampaignSave() const
{
    return IsGameLoaded() && m_game.IsCsvSave();
}
BOOL CScenViewData::NationsMode() const
{
    return NationsLoaded ? TRUE : FALSE;
}
// Player indices start at 0, so 3 is player 4. The answer changes with the lower frame's
// selection; FillFromGame and StoreToGame use it to show no side or stance and to write side 2.
BOOL CScenViewData::IsNeutralP4() const
{
    return LowerPlayer() == 3 && SModeActive;
}
// Turns the combo choice into an index for the per-side arrays. No selection (-1) and the third
// entry, Neutral (2), both fall to side 0, so the index stays within 0..1.
int CScenViewData::ChosenSide() const
{
    return victorySide == 1 ? 1 : 0;
}


void CScenViewData::ClearScenario()
{
    ResetMembers(TRUE);
    captions[IDC_SV_INTRO_CAP] = "Intro TXT file";
    captions[IDC_SV_MAP_CAP] = "Map file";
    // The counts the form showed are the previous game's.
    captions[IDC_SV_PLAYERS_CAP] = "0 Players";
    captions[IDC_SV_MAX_UNITS_CAP] = "--";
    SetEnabled(IDC_SV_COMMENT, FALSE);
    // Cleared so that the handlers and StoreToGame ignore the default values now in the members;
    // otherwise they could be written over a game.
    filled = 0;
    FillFeatureList();
}

void CScenViewData::MarkModified()
{
    // Does nothing until the members have been filled, so changes made while the form is being set
    // up do not mark the game. The qualified call picks FileZrv's own SetModified, without virtual
    // dispatch.
    if (filled && IsGameLoaded())
        m_game.FileZrv::SetModified(1);
}

// The position in the list is the member's value, one less than the stored month: entry 0 is
// January, stored as 1. The day list works the same way.
std::vector<CString> CScenViewData::MonthItems()
{
    return {"January", "February", "March",     "April",   "May",      "June",
            "July",    "August",   "September", "October", "November", "December"};
}
std::vector<CString> CScenViewData::DayItems()
{
    std::vector<CString> out;
    for (int d = 1; d <= 31; ++d)
        out.push_back(FormatStr("%d", d));
    return out;
}
// The position in this list, and in the ground, icon set and stance lists, is the stored value
// itself, so entries must not be reordered.
std::vector<CString> CScenViewData::WeatherItems()
{
    return {"0   fair", "1   overcast", "2   rain", "3   snow"};
}
std::vector<CString> CScenViewData::GroundItems()
{
    return {"0   Dry", "1   Frozen", "2   Mud"};
}
std::vector<CString> CScenViewData::IconSetItems()
{
    return {"Default", "Snow", "Desert", "Jungle"};
}
std::vector<CString> CScenViewData::StanceItems()
{
    return {"Defensive", "Aggressive"};
}
std::vector<CString> CScenViewData::PlayerSelectorItems()
{
    return {"Player 2", "Player 3", "Player 4"};
}
std::vector<CString> CScenViewData::AiVersionItems() const
{
    std::vector<CString> out = {"0  Default", "1  Ver 0.91", "2  Ver 2.00"};
    if (showAi3)
        out.push_back("3  Ver: 3.0  (Dev)");
    return out;
}

// Gives the limits that fit the width each box is stored in, since StoreToGame cuts values with
// Low8 and Low16 without checking them. FALSE means a text box without a numeric range. Any id not
// listed gets 0..255, so a new 16-bit box needs its own case here.
BOOL CScenViewData::FieldRange(int id, int& low, int& high)
{
    switch (id) {
    case IDC_SV_V:
    case IDC_SV_TV:
        low = 0;
        high = 99;
        return TRUE;
    case IDC_SV_YEAR:
        // the year is kept as a signed offset from the settings' base year
        low = theSettings.BaseYear - 32768;
        high = theSettings.BaseYear + 32767;
        return TRUE;
    case 1043:
    case 1044:
    case 1722:
    case 1723:
    case 1023:
    case 1027:
    case 1039:
    case 1041:
    case 1170:
    case 1174:
    case IDC_SV_PROTO_CHANCE:
        low = 0;
        high = 65535;
        return TRUE;
    case IDC_SV_TITLE:
    case IDC_SV_COMMENT:
    case IDC_SV_MUSIC1:
    case IDC_SV_MUSIC2: return FALSE;
    default:
        // every other number lives in one byte
        low = 0;
        high = 255;
        return TRUE;
    }
}

void CScenViewData::ToggleShowAi3()
{
    showAi3 = showAi3 ? 0 : 1;
}

// Builds the lists that depend on the texts and the mode, and sets the victory side and player
// selection back to their starting values. Refresh therefore saves those two choices before
// calling it.
void CScenViewData::FillLists()
{
    const FileGUI* texts = CurrentTexts;
    // Entry 0 stands for no country, which keeps each list position equal to the country number.
    // The loop below starts at 1 for the same reason and stops at the smaller of the two limits.
    countryItems.assign(1, CString("0 none"));
    const BOOL nations = NationsMode();
    if (!nations && texts)
        for (int c = 1; c < texts->countryCount && c < kCountrySlots; ++c)
            countryItems.push_back(FormatStr("%-2d %s", c, FieldText(texts->countries[c], 30).GetString()));
    for (const SScenPlayerFields* f : {&p1, &p2})
        for (int id : f->countryIds) {
            SetEnabled(id, !nations);
            SetShown(id, !nations);
        }
    for (int id = 3133; id <= 3140; ++id)
        SetShown(id, !nations);
    for (int id = 2324; id <= 2333; ++id)
        SetShown(id, !nations);
    // In this mode the country boxes are hidden and the first entry of each nation list becomes
    // that player's country; an empty list leaves the country as it was. This writes to the loaded
    // game itself, not only to the view, and player 4 is set to no country.
    if (nations) {
        for (int p = 0; p < 3; ++p)
            if (!NationPlayerLists[p].empty())
                m_game.player[p].country = Low8(NationPlayerLists[p].front());
        m_game.player[3].country = 0;
    }
    sideItems.clear();
    for (int s = 0; s < 2; ++s)
        sideItems.push_back(texts ? FieldText(texts->sides[s], 60) : CString(s == 0 ? "Axis" : "Allied"));
    // The third entry has position 2, the same value StoreToGame writes as the side of a neutral
    // player 4.
    if (SModeActive)
        sideItems.push_back("Neutral");
    victorySide = m_game.player[0].side;
    zoneItems.clear();
    for (int z = 0; z < kClimateZoneCount; ++z)
        zoneItems.push_back(
            FormatStr("%2d  %s", z, texts ? FieldText(texts->climateZones[z], 128).GetString() : ""));
    status0.Empty();
    playerSel = 0;
}

// Copies one player's record into a frame. The first country box is the player's own country and
// the other four are the allies. Prestige modifiers and unit counts are left to FillFromGame,
// because they depend on the kind of game and its options.
void CScenViewData::FillPlayer(SScenPlayerFields& f, int player, BOOL withCountries)
{
    const SPlayer& p = m_game.player[player];
    if (withCountries && !NationsMode()) {
        f.country[0] = p.country;
        for (int i = 0; i < 4; ++i)
            f.country[i + 1] = p.allies[i];
    }
    f.aiStance = p.aiStance;
    for (int i = 0; i < 4; ++i)
        f.transports[i] = p.transports[i];
    f.side = p.side;
    f.aiPlayer = p.aiPlayer;
    // A stored strength of 0 is shown as 10; any other value is shown as it is.
    f.defStrength = p.defaultStrength ? p.defaultStrength : 10;
    f.defExperience = p.defaultExperience;
    f.armyCost = m_game.GetPlayerValue(player, FALSE);
    f.prestige = p.prestige;
}

// Overwrites the members with the game's values for the current victory side and lower player.
// Edits not yet stored are lost, so a caller that wants to keep them must run StoreToGame first,
// as OnPlayerSelector does.
void CScenViewData::FillFromGame()
{
    FileGAM& g = m_game;
    const int lower = LowerPlayer();
    // 1
    aiVersion = g.useAi;
    tileMap = g.m_PictureName[0] == 0 ? 1 : 0;
    // 2
    year = StartCalendarYear(g.startYear);
    // The game counts months and days from 1 and the combo boxes from 0: a stored month of 6
    // selects entry 5, June. StoreToGame adds the 1 again.
    month = g.startMonth - 1;
    day = g.startDay - 1;
    // Zero turns per day means the length is counted in days per turn instead. With 3 turns per
    // day the radio is 0 and the length 3; with 0 turns per day and 2 days per turn the radio is 1
    // and the length 2.
    turnRadio = g.turnsPerDay == 0 ? 1 : 0;
    turnLength = turnRadio == 0 ? g.turnsPerDay : g.daysPerTurn;
    weather = g.weather;
    for (int i = 0; i < 3; ++i)
        victoryTurns[i] = g.victoryTurns[i + 1];
    // 3
    const int side = ChosenSide();
    // Stays 1 only if none of the three levels asks for a number of hexes to hold: with counts of
    // 0, 5 and 0 it ends as 0. The stored arrays are read from index 1, hence the i + 1.
    takeVH = 1;
    for (int i = 0; i < 3; ++i) {
        holdVH[i] = g.victoryHexes[side][i + 1];
        if (holdVH[i] > 0)
            takeVH = 0;
        // The game keeps one escape, survive and kill number per side, so all three boxes of a row
        // get the same value. That is why the code that stores them reads only element 0.
        escape[i] = g.retreatUnits[side];
        survive[i] = g.msuUnits[side];
        kill[i] = g.killUnits[side];
    }
    onlyMsu = Bit(g.options3, kOpt3OnlyMsu);
    // 4
    captions[IDC_SV_MAX_UNITS_CAP] = FormatStr("%d", g.unitsPerPlayer);
    // 5
    if (g.retreatUnits[side] == 0 && g.retreatUnits[1 - side] > 0) {
        SetEnabled(IDC_SV_ESCAPE1, FALSE);
        SetEnabled(IDC_SV_ONLYMSU, FALSE);
    } else {
        SetEnabled(IDC_SV_ESCAPE1, Bit(g.victoryFlags, kVictRetreat));
        SetEnabled(IDC_SV_ONLYMSU, Bit(g.victoryFlags, kVictMsu));
    }
    SetEnabled(IDC_SV_KILL1, g.killUnits[side] > 0 ? Bit(g.victoryFlags, kVictKill) : FALSE);
    // 6
    ground = g.ground;
    zone = g.latitude;
    iconSet = g.iconSet;
    // Any stored value other than 1 counts as visible; OnVisible compares in the same way, so such
    // a value stays untouched unless the tick really changes.
    visible = g.hidden != 1 ? 1 : 0;
    RecountPlayers();
    captions[IDC_SV_PLAYERS_CAP] = FormatStr("%d Players", playerCount);
    // 7
    typedVH = Bit(g.options1, kOpt1TypedVictoryHexes);
    protoFrame = g.protoTimeFrame;
    protoChance = g.protoChance;
    customMusic = Bit(g.options1, kOpt1CustomMusic);
    noProto = Bit(g.options1, kOpt1NoPrototypes);
    frameBox = Bit(g.options1, kOpt1Frame);
    protoStrength = g.protoStrength;
    hiddenB23 = Bit(g.options3, kOpt3Hidden23);
    baseHexPP = g.baseHexPrestige;
    hexTurnPP = g.baseHexTurnPrestige;
    lastTrigTurn = g.lastTriggerTurn;
    airMissions = Bit(g.options3, kOpt3AirMissions);
    planesInc = g.planeMoveBonus;
    // 8..10
    FillPlayer(p1, 0, TRUE);
    FillPlayer(p2, lower, TRUE);
    // With this option the units boxes hold the number a player may buy and can be edited. Without
    // it they show the current unit count, are disabled, and StoreToGame ignores them.
    const BOOL cap = Bit(g.options3, kOpt3UnitsToBuy);
    SetEnabled(p1.unitsId, cap);
    SetEnabled(p2.unitsId, cap);
    SetEnabled(p2.aiPlayerId, P2AiOffered());
    captions[IDC_SV_UNITS_CAP1] = captions[IDC_SV_UNITS_CAP2] = cap ? "# Units to buy" : "# Units";
    p1.units = cap ? g.player[0].unitsToBuy : g.player[0].unitCount;
    p2.units = cap ? g.player[lower].unitsToBuy : g.player[lower].unitCount;
    // -1 leaves both combos without a selection. On storing, the negative stance is skipped and
    // side 2 is written in place of the -1.
    if (IsNeutralP4()) {
        p2.side = -1;
        p2.aiStance = -1;
    }
    // 11
    music1 = FieldText(g.music1, sizeof g.music1);
    music2 = FieldText(g.music2, sizeof g.music2);
    // 12
    if (!g.IsScenario()) {
        p1.prestigeModifier = g.player[0].prestigeModifier;
        p2.prestigeModifier = g.player[lower].prestigeModifier;
        comment = FieldText(g.comment, sizeof g.comment);
        currentTurn = g.currentTurn;
        const BOOL inHq = (g.options2 & kOpt2InHQ) ? TRUE : FALSE;
        SetEnabled(IDC_SV_CURRENT_TURN, !inHq);
        captions[IDC_SV_CURRENT_TURN_CAP] = inHq ? "In HQ" : "Current turn";
    }
    // 13
    if (g.IsCsvSave()) {
        const CString entry =
            g.campaignFile.loaded ? FieldText(g.scenarioName, sizeof g.scenarioName) : CString("Err");
        captions[IDC_SV_INTRO_CAP] = FormatStr("%s.txt", entry.GetString());
    } else {
        captions[IDC_SV_INTRO_CAP] =
            FormatStr("%s  [ply/txt]", FieldText(g.introName, sizeof g.introName).GetString());
    }
    // 14
    captions[IDC_SV_MAP_CAP] = tileMap ? CString("*Tiled*") : SplitPath(g.m_PictureName, 3);
    // 15
    title = g.title;
    SetEnabled(IDC_SV_MUSIC1, customMusic);
    SetEnabled(IDC_SV_MUSIC2, customMusic);
    SetEnabled(p1.strengthId, Bit(g.options1, kOpt1DefStrength));
    SetEnabled(p2.strengthId, Bit(g.options1, kOpt1DefStrength));
    SetEnabled(p1.experienceId, Bit(g.options1, kOpt1DefExperience));
    SetEnabled(p2.experienceId, Bit(g.options1, kOpt1DefExperience));
    SetEnabled(IDC_SV_PROTO_FRAME, frameBox && !noProto);
    SetEnabled(IDC_SV_PROTO_STRENGTH, !noProto);
    SetEnabled(IDC_SV_FRAME, !noProto);
    SetEnabled(IDC_SV_PLANES_INC, airMissions);
    SetEnabled(IDC_SV_PROTO_CHANCE, !noProto && g.IsCsvSave());
    // 16
    filled = 1;
}

// Country 0 means the slot is not in use. OnP2Country relies on this count when it divides the
// units among the players.
void CScenViewData::RecountPlayers()
{
    playerCount = 0;
    for (const SPlayer& p : m_game.player)
        if (p.country > 0)
            ++playerCount;
}

// Sets the controls that depend on whether this is a scenario, a saved game or a campaign save. It
// tests filled, so Refresh calls it after FillFromGame.
void CScenViewData::EnableByGameKind()
{
    const BOOL saved = filled && !m_game.IsScenario();
    for (int id : {int(IDC_SV_COMMENT), p1.modifierId, p2.modifierId, p1.prestigeId, p2.prestigeId,
                   int(IDC_SV_DOSSIER)})
        SetEnabled(id, saved);
    SetEnabled(IDC_SV_PROTO_CHANCE, !m_game.IsScenario());
    const BOOL scenarioOrEmpty = !filled || m_game.IsScenario();
    SetEnabled(IDC_SV_WEATHER_CAP, !scenarioOrEmpty);
    SetEnabled(p1.aiPlayerId, !scenarioOrEmpty);
    captions[IDC_SV_WEATHER_CAP] = scenarioOrEmpty ? "Atmostferic cond." : "Weather";
    SetEnabled(IDC_SV_INTRO_BTN, filled && !m_game.IsCsvSave());
    // A saved game waiting in the HQ has no current turn to edit (FillFromGame shows "In HQ").
    SetEnabled(IDC_SV_CURRENT_TURN, saved && !(m_game.options2 & kOpt2InHQ));
    SetEnabled(p1.aiPlayerId, P1AiOffered());
}

// Goes by the extension of the game's path, compared in upper case so that .scn and .SCN are
// treated alike. Any extension other than these three gives TRUE.
BOOL CScenViewData::P1AiOffered() const
{
    const CString ext = GetExtUpper(m_game.path);
    return !(ext == ".SCN" || ext == ".XSCN" || ext == ".XCSV");
}

BOOL CScenViewData::P2AiOffered() const
{
    // Player 2 is always the computer in a campaign.
    return !(IsCampaignSave() && LowerPlayer() == 1);
}

BOOL CScenViewData::Refresh(BOOL keepChoices)
{
    // The old choices are worth keeping only if the members were filled; otherwise there was no
    // game they belonged to.
    keepChoices = keepChoices && filled;
    const int keptPlayer = playerSel, keptSide = victorySide;
    if (!IsGameLoaded()) {
        ClearScenario();
        status0 = "No file loaded";
        status1.Empty();
        return FALSE;
    }
    if (!filled)
        ClearScenario();
    const FileGAM& g = m_game;
    const int side = ChosenSide();
    // FillFromGame, called further down, sets the escape, only-MSU and kill boxes again by its own
    // rules, and those win. The hold and survive states set here remain.
    for (int id : {int(IDC_SV_HOLD1), int(IDC_SV_HOLD2), int(IDC_SV_HOLD3)})
        SetEnabled(id, Bit(g.victoryFlags, kVictHold));
    SetEnabled(IDC_SV_ESCAPE1, Bit(g.victoryFlags, kVictRetreat));
    SetEnabled(IDC_SV_ONLYMSU, g.retreatUnits[side] > 0);
    SetEnabled(IDC_SV_SURVIVE1, Bit(g.victoryFlags, kVictMsu));
    SetEnabled(IDC_SV_KILL1, Bit(g.victoryFlags, kVictKill));
    SetEnabled(IDC_SV_TAKEVH, FALSE);
    // Tests bits 1 to 4 of the flags. With flags 0x01 the side combo is closed; with 0x02, the
    // hold condition, it opens.
    SetEnabled(IDC_SV_VICTORY_SIDE, (g.victoryFlags & 0x1E) != 0);
    FillLists();
    // Must come after FillLists, which resets both choices, and before FillFromGame, which uses
    // them to decide which side and player to show.
    if (keepChoices) {
        playerSel = keptPlayer;
        victorySide = keptSide;
    }
    FillFromGame();
    EnableByGameKind();
    FillFeatureList();
    SetEnabled(IDC_SV_TILEMAP, g.m_PictureName[0] != 0);
    status0 = FormatStr("GUI file (countries) from: %s", CurrentTexts ? CurrentTexts->path.GetString() : "");
    status1 = "To see Players 3 or 4, select in lower frame";
    return TRUE;
}

namespace {

// The side combo offers the two sides (and "Neutral" for player 4 in SMode): a stored side it
// cannot show (player 4 neutral without SMode) shows no selection and stays as it is.
int SideToStore(int fieldSide, int storedSide)
{
    return fieldSide == 0 || fieldSide == 1 ? fieldSide : storedSide;
}

} // namespace

// Covers only what WritePlayer writes. StoreToGame compares countries, units and prestige itself,
// and the AI ticks are stored by their own handlers. A side the combo cannot show comes back from
// SideToStore as the stored one and so is no difference.
BOOL CScenViewData::PlayerDiffers(const SScenPlayerFields& f, int player, BOOL sideCompared) const
{
    const SPlayer& p = m_game.player[player];
    if (f.aiStance != p.aiStance && !(f.aiStance == -1 && IsNeutralP4()))
        return TRUE;
    for (int i = 0; i < 4; ++i)
        if (f.transports[i] != p.transports[i])
            return TRUE;
    if (sideCompared && SideToStore(f.side, p.side) != p.side)
        return TRUE;
    return f.defStrength != p.defaultStrength || f.defExperience != p.defaultExperience;
}

void CScenViewData::WritePlayer(const SScenPlayerFields& f, int player, int sideValue)
{
    SPlayer& p = m_game.player[player];
    // A negative stance means no selection, and Low8 would turn it into 255, so the stored stance
    // is kept.
    if (f.aiStance >= 0)
        p.aiStance = Low8(f.aiStance);
    for (int i = 0; i < 4; ++i)
        p.transports[i] = Low8(f.transports[i]);
    p.side = Low8(sideValue);
    p.defaultStrength = Low16(f.defStrength);
    p.defaultExperience = Low16(f.defExperience);
}

// Returns TRUE only when it has written to the game. Values are compared before anything is
// written, and when all are equal the game is neither changed nor marked. One difference is enough
// for the whole set to be written, since each value then equals its box anyway.
BOOL CScenViewData::StoreToGame()
{
    // 1
    if (!filled || !IsGameLoaded())
        return FALSE;
    FileGAM& g = m_game;
    const int lower = LowerPlayer();
    const BOOL saved = !g.IsScenario();
    BOOL changed = FALSE;
    // A music name is kept with its extension in a field of 20 bytes: cut, it would name a file
    // that does not exist. The scenario keeps its music and the view shows it again.
    for (auto [member, field] : {std::pair{&music1, g.music1}, std::pair{&music2, g.music2}})
        if (!member->IsEmpty() && !FileNameFitsField(MusicFieldName(*member), sizeof g.music1, "music", "a scenario"))
            *member = FieldText(field, sizeof g.music1);
    // 2
    if (Bit(g.options3, kOpt3UnitsToBuy)) {
        if (p1.units != g.player[0].unitsToBuy || p2.units != g.player[lower].unitsToBuy) {
            g.player[0].unitsToBuy = Low16(p1.units);
            g.player[lower].unitsToBuy = Low16(p2.units);
            changed = TRUE;
        }
    }
    // 3
    if (!NationsMode()) {
        // Starts from changed: if the units were just written, the comparison is skipped and the
        // countries are written straight away. A box without a selection (below 0) neither counts
        // as a difference nor overwrites the stored country.
        BOOL countries = changed;
        for (int i = 0; i < 5 && !countries; ++i) {
            const int a = i == 0 ? g.player[0].country : g.player[0].allies[i - 1];
            const int b = i == 0 ? g.player[lower].country : g.player[lower].allies[i - 1];
            countries =
                (p1.country[i] >= 0 && p1.country[i] != a) || (p2.country[i] >= 0 && p2.country[i] != b);
        }
        if (countries) {
            for (int i = 0; i < 5; ++i) {
                uint8_t& a = i == 0 ? g.player[0].country : g.player[0].allies[i - 1];
                uint8_t& b = i == 0 ? g.player[lower].country : g.player[lower].allies[i - 1];
                if (p1.country[i] >= 0)
                    a = Low8(p1.country[i]);
                if (p2.country[i] >= 0)
                    b = Low8(p2.country[i]);
            }
            changed = TRUE;
        }
        if (aiVersion != g.useAi) {
            g.useAi = Low8(aiVersion);
            changed = TRUE;
        }
    }
    // 4
    if (!changed) {
        const int side = ChosenSide();
        BOOL d = title != g.title || comment != FieldText(g.comment, sizeof g.comment) ||
                 MusicDiffers(music1, g.music1, sizeof g.music1) || MusicDiffers(music2, g.music2, sizeof g.music2) ||
                 ground != g.ground || zone != g.latitude || iconSet != g.iconSet || weather != g.weather;
        for (int i = 0; i < 3 && !d; ++i)
            d = victoryTurns[i] != g.victoryTurns[i + 1] || holdVH[i] != g.victoryHexes[side][i + 1];
        d = d || escape[0] != g.retreatUnits[side] || year != StartCalendarYear(g.startYear) ||
            month != g.startMonth - 1 || day != g.startDay - 1 ||
            typedVH != Bit(g.options1, kOpt1TypedVictoryHexes) || protoFrame != g.protoTimeFrame ||
            protoChance != g.protoChance || planesInc != g.planeMoveBonus;
        // Player 4 under the SMode flag shows no side: it is always neutral, never a change.
        d = d || PlayerDiffers(p1, 0, TRUE) || PlayerDiffers(p2, lower, !IsNeutralP4());
        d = d || customMusic != Bit(g.options1, kOpt1CustomMusic) ||
            noProto != Bit(g.options1, kOpt1NoPrototypes) || frameBox != Bit(g.options1, kOpt1Frame) ||
            protoStrength != g.protoStrength || hiddenB23 != Bit(g.options3, kOpt3Hidden23) ||
            airMissions != Bit(g.options3, kOpt3AirMissions) || baseHexPP != g.baseHexPrestige ||
            hexTurnPP != g.baseHexTurnPrestige || lastTrigTurn != g.lastTriggerTurn;
        // FillFromGame reads the current turn and the modifiers for saved games only, so in a
        // scenario they would be compared with values that did not come from this game.
        if (saved)
            d = d || currentTurn != g.currentTurn || p1.prestige != g.player[0].prestige ||
                p2.prestige != g.player[lower].prestige ||
                p1.prestigeModifier != g.player[0].prestigeModifier ||
                p2.prestigeModifier != g.player[lower].prestigeModifier;
        // 5
        if (!d)
            return FALSE;
    }
    // 6
    const int side = ChosenSide();
    g.title = title;
    CopyTextField(g.comment, sizeof g.comment, comment.GetString(), 199);
    // When the box and the stored name are both empty, the field is left as it is instead of
    // receiving a converted empty name.
    if (!music1.IsEmpty() || g.music1[0])
        CopyTextField(g.music1, sizeof g.music1, MusicFieldName(music1).GetString(), 19);
    if (!music2.IsEmpty() || g.music2[0])
        CopyTextField(g.music2, sizeof g.music2, MusicFieldName(music2).GetString(), 19);
    g.weather = Low8(weather);
    for (int i = 0; i < 3; ++i) {
        g.victoryTurns[i + 1] = Low8(victoryTurns[i]);
        g.victoryHexes[side][i + 1] = Low8(holdVH[i]);
    }
    g.retreatUnits[side] = Low8(escape[0]);
    // The old zone and ground are read before they are overwritten, because
    // TilesFollowZoneAndGround is called with them once the new values are in the game.
    const int zoneBefore = g.latitude, groundBefore = g.ground;
    g.ground = Low8(ground);
    g.latitude = Low8(zone);
    TilesFollowZoneAndGround(zoneBefore, groundBefore);
    g.iconSet = Low8(iconSet);
    // The year is stored as an offset: with a base year of 1900, 1941 is stored as 41 and 1895 as
    // -5 in 16 bits. FieldRange derives the limits of the year box from this.
    g.startYear = Low16(year - theSettings.BaseYear);
    g.startMonth = Low16(month + 1);
    g.startDay = Low16(day + 1);
    SetBit(g.options1, kOpt1TypedVictoryHexes, typedVH);
    g.protoTimeFrame = Low8(protoFrame);
    g.protoChance = Low16(protoChance);
    g.planeMoveBonus = Low8(planesInc);
    WritePlayer(p1, 0, SideToStore(p1.side, g.player[0].side));
    WritePlayer(p2, lower, IsNeutralP4() ? 2 : SideToStore(p2.side, g.player[lower].side));
    if (saved) {
        g.player[0].prestige = Low16(p1.prestige);
        g.player[lower].prestige = Low16(p2.prestige);
        g.player[0].prestigeModifier = Low16(p1.prestigeModifier);
        g.player[lower].prestigeModifier = Low16(p2.prestigeModifier);
        g.currentTurn = Low8(currentTurn);
    }
    SetBit(g.options1, kOpt1CustomMusic, customMusic);
    SetBit(g.options1, kOpt1NoPrototypes, noProto);
    SetBit(g.options1, kOpt1Frame, frameBox);
    g.protoStrength = Low8(protoStrength);
    SetBit(g.options3, kOpt3Hidden23, hiddenB23);
    g.baseHexPrestige = Low8(baseHexPP);
    g.baseHexTurnPrestige = Low8(hexTurnPP);
    // Both trigger turn fields receive the same value, though only the first is read and compared
    // by this class's code above.
    g.lastTriggerTurn = g.lastTriggerTurn2 = Low8(lastTrigTurn);
    SetBit(g.options3, kOpt3AirMissions, airMissions);
    // 8
    g.UnitsFollowPlayerSides();
    // 9
    MarkModified();
    FillFeatureList();
    return TRUE;
}

void CScenViewData::OnPlayerSelector(int newIndex)
{
    if (!filled)
        return;
    // Stored while playerSel still names the old player; after the switch the same boxes would be
    // written to the new player's record. An index outside 0..2 then selects the first entry.
    StoreToGame();
    playerSel = newIndex < 0 || newIndex > 2 ? 0 : newIndex;
    FillFromGame();
}

void CScenViewData::OnVictorySide(int newSide)
{
    if (!filled)
        return;
    // The side is a choice of the view and is not stored as such: it decides which side's hold,
    // escape, survive and kill numbers are shown and written.
    victorySide = newSide;
    FillFromGame();
}

void CScenViewData::OnP2Country(int oldIndex)
{
    if (!filled || NationsMode())
        return;
    SPlayer& p = m_game.player[LowerPlayer()];
    const int now = p2.country[0];
    if (now >= 0 && now != p.country) {
        p.country = Low8(now);
        MarkModified();
    }
    // The number of players can change only when the country goes from or to none; swapping one
    // country for another leaves the limit alone. The 1600 units are shared in whole numbers: 2
    // players get 800 each, 3 get 533, and with no players the limit is 0 rather than a division
    // by zero.
    if (oldIndex == 0 || now == 0) {
        RecountPlayers();
        m_game.unitsPerPlayer = playerCount ? 1600 / playerCount : 0;
    }
    FillFromGame();
}

void CScenViewData::OnTurnLength()
{
    if (!filled)
        return;
    // One of the two stored numbers is set to 0, which is how FillFromGame later tells which radio
    // to select. Radio 0 with length 3 gives 3 turns per day and 0 days per turn.
    const uint8_t perDay = turnRadio == 0 ? Low8(turnLength) : 0;
    const uint8_t perTurn = turnRadio == 0 ? 0 : Low8(turnLength);
    // Leaving the edit or clicking the radio already set is no change: nothing is marked.
    if (m_game.turnsPerDay == perDay && m_game.daysPerTurn == perTurn)
        return;
    m_game.turnsPerDay = perDay;
    m_game.daysPerTurn = perTurn;
    MarkModified();
}

void CScenViewData::OnVisible()
{
    if (!filled)
        return;
    if (visible != (m_game.hidden != 1 ? 1 : 0)) {
        m_game.hidden = visible ? 0 : 1;
        MarkModified();
    }
    FillFromGame();
}

void CScenViewData::OnP1AiPlayer()
{
    // The box is offered for saved games outside a campaign's own save kind: a tick it takes is
    // stored, never shown and then dropped.
    if (!filled || !IsSavedGame() || !P1AiOffered())
        return;
    if (p1.aiPlayer != m_game.player[0].aiPlayer) {
        m_game.player[0].aiPlayer = Low8(p1.aiPlayer);
        MarkModified();
    }
    FillFromGame();
}

void CScenViewData::OnP2AiPlayer()
{
    if (!filled || !P2AiOffered())
        return;
    SPlayer& p = m_game.player[LowerPlayer()];
    if (p2.aiPlayer != p.aiPlayer) {
        p.aiPlayer = Low8(p2.aiPlayer);
        MarkModified();
    }
    FillFromGame();
}

void CScenViewData::OnUnitsToEscape()
{
    if (!filled)
        return;
    MarkModified();
    const int side = ChosenSide();
    m_game.retreatUnits[side] = Low8(escape[0]);
    // Clearing the other side keeps the escape condition with one side only, the rule FillFromGame
    // uses when it closes these boxes. The first box is then copied to the other two, as one
    // number serves all three levels.
    m_game.retreatUnits[1 - side] = 0;
    escape[1] = escape[2] = escape[0];
}

void CScenViewData::OnOnlyMsu()
{
    if (!filled)
        return;
    MarkModified();
    SetBit(m_game.options3, kOpt3OnlyMsu, onlyMsu);
}

void CScenViewData::OnUnitsToSurvive()
{
    if (!filled)
        return;
    MarkModified();
    // StoreToGame does not write this number, so it goes to the game here, under the side chosen
    // at the moment. The kill count below works the same way.
    m_game.msuUnits[ChosenSide()] = Low8(survive[0]);
    survive[1] = survive[2] = survive[0];
}

void CScenViewData::OnUnitsToKill()
{
    if (!filled)
        return;
    MarkModified();
    m_game.killUnits[ChosenSide()] = Low8(kill[0]);
    kill[1] = kill[2] = kill[0];
}
