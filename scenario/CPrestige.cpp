/*
 * Serves two dialogs: one edits a player's prestige per turn, the other works out how much
 * prestige the turns and the map can still give. CPrestige copies the chosen player into its
 * members with Load and back with Store, and each change of player or base value goes through
 * Store and then Load. The calculator changes nothing in the game: CPresCalc hands its test values
 * to EvaluatePrestige, which scans the grid and returns all sums in one result.
 */
#include "scenario/CPrestige.h"

#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"

#include <algorithm>
#include <climits>
#include <cstdint>

const int kTurnPrestigeIds[kPrestigeTurns] = {1164, 1179, 1181, 1183, 1184, 1185, 1186, 1187, 1189, 1191,
                                              1193, 1195, 1197, 1199, 1202, 1205, 1209, 1212, 1216, 1219,
                                              1270, 1272, 1275, 1278, 1281, 1284, 1286, 1288, 1290, 1291,
                                              1293, 1295, 1297, 1299, 1301, 1307, 1308, 1309, 1310, 1313};

// Same shape as the table in SPresCalcResult: three rows of four values.
const int kPresCalcTableIds[3][4] = {
    {2538, 2541, 2542, 2543}, {2539, 2544, 2546, 2548}, {2540, 2545, 2547, 2549}};

namespace {

// Every scan covers the whole grid, whatever the map's size: cells outside the map are zero.
constexpr int kScanRows = 110;
constexpr int kScanCols = 121;

constexpr uint16_t kNoPrestige = 0x0100;   // hex flags: the hex gives no prestige
constexpr uint16_t kPaysTurn = 0x4000;     // hex flags: pays turn prestige to its owner
constexpr uint16_t kLaidAirfield = 0x0100; // hex state: an airfield laid on another terrain
constexpr uint8_t kTerrainAirfield = 2;
constexpr uint8_t kTerrainPort = 12;

// Gives one item per player, including those without a country, so that the list position is the
// player number.
std::vector<CString> PlayerList(const CGame& game, const char* unset)
{
    std::vector<CString> items;
    for (int p = 0; p < kPlayers; ++p) {
        const SPlayer& pl = game.player[p];
        if (pl.country == 0)
            items.push_back(unset);
        else
            items.push_back(
                FormatStr("Player %d  [%s]", p + 1,
                          CurrentTexts ? CurrentTexts->GetSideName(pl.side, 60).GetString() : ""));
    }
    return items;
}

// The last slot stands for all later turns, so a game with more turns than slots goes on paying
// the last value.
int TurnValue(const SPlayer& p, int i)
{
    return p.turnPrestige[std::min(i, kPrestigeTurns - 1)];
}

} // namespace

int HexTurnPrestige(const CGame& game, int player, int base)
{
    if (base == 0)
        return 0;
    int cells = 0;
    for (int r = 0; r < kScanRows; ++r)
        for (int c = 0; c < kScanCols; ++c) {
            const SHex& h = game.GetCellRC(r, c);
            // Owners are stored from 1 while player counts from 0. A hex flagged as giving no
            // prestige does not pay even if its turn flag is set.
            if (h.owner == player + 1 && (h.hexFlags & kPaysTurn) && !(h.hexFlags & kNoPrestige))
                ++cells;
        }
    // With a base of 5 and 3 paying hexes the player gets 15 per turn.
    return base * cells;
}

// ---- the turn prestige dialog ----

CPrestige::CPrestige(FileGAM& game) : m_game(game)
{
}

BOOL CPrestige::IsScenario() const
{
    return m_game.IsScenario();
}

std::vector<CString> CPrestige::PlayerItems() const
{
    return PlayerList(m_game, "Not set");
}

BOOL CPrestige::FieldRange(int id, int& low, int& high)
{
    low = 0;
    high = 65535;
    // The base value is stored in 8 bits, the other boxes in 16.
    if (id == 2535) {
        high = 255;
        return TRUE;
    }
    if (id == 1504 || id == 1502 || id == 1503)
        return TRUE;
    return std::find(std::begin(kTurnPrestigeIds), std::end(kTurnPrestigeIds), id) !=
           std::end(kTurnPrestigeIds);
}

void CPrestige::Open(int chosen)
{
    // Load and Store index the player table without a check of their own and rely on this clamp.
    player = std::clamp(chosen, 0, kPlayers - 1);
    Load();
}

void CPrestige::Load()
{
    const SPlayer& p = m_game.player[player];
    for (int i = 0; i < kPrestigeTurns; ++i)
        turns[i] = p.turnPrestige[i];
    // A scenario leaves current and modifier unloaded, so Store must not compare or write them
    // there either.
    if (!IsScenario()) {
        current = p.prestige;
        modifier = p.prestigeModifier;
    }
    base = m_game.baseHexTurnPrestige;
    // Computed from the base stored in the game, not from the box; a typed base has to be stored
    // before it shows here.
    hexTurn = HexTurnPrestige(m_game, player, m_game.baseHexTurnPrestige);
}

// Compares first and returns if nothing has changed. changed is not reset here, so once it is set
// every later call writes, even when the values are equal.
void CPrestige::Store()
{
    SPlayer& p = m_game.player[player];
    for (int i = 0; i < kPrestigeTurns; ++i)
        if (turns[i] != p.turnPrestige[i])
            changed = TRUE;
    if (base != m_game.baseHexTurnPrestige)
        changed = TRUE;
    if (!IsScenario() && (current != p.prestige || modifier != p.prestigeModifier))
        changed = TRUE;
    if (!changed)
        return;
    for (int i = 0; i < kPrestigeTurns; ++i)
        p.turnPrestige[i] = static_cast<uint16_t>(turns[i]);
    if (!IsScenario()) {
        p.prestige = static_cast<uint16_t>(current);
        p.prestigeModifier = static_cast<uint16_t>(modifier);
    }
    m_game.baseHexTurnPrestige = static_cast<uint8_t>(base);
}

BOOL CPrestige::OnSetGlobal()
{
    // Only values below 1 need a confirmation. Answering no leaves the turns as they are;
    // answering yes fills only the members, and Store takes them to the game.
    if (global < 1 &&
        !MsgYesNo("Are you sure that you want to set this player\nprestige for all turns to %d\n\n", global))
        return FALSE;
    for (int& t : turns)
        t = global;
    return TRUE;
}

void CPrestige::OnPlayer(int chosen)
{
    // Must come before player changes, since Store writes to the player selected at that moment.
    Store();
    player = std::clamp(chosen, 0, kPlayers - 1);
    Load();
}

void CPrestige::OnBaseLeft()
{
    // Storing first lets Load recompute hexTurn with the new base.
    Store();
    Load();
}

int CPrestige::CalcModifier() const
{
    // 100 means unscaled to EvaluatePrestige.
    return IsScenario() ? 100 : m_game.player[player].prestigeModifier;
}

// ---- the calculator ----

SPresCalcResult EvaluatePrestige(const CGame& game, int player, int modifier, int base)
{
    SPresCalcResult r;
    player = std::clamp(player, 0, kPlayers - 1);
    const SPlayer& me = game.player[player];
    // These are turn limits, and each sum continues the one before. With limits 8, 10 and 12,
    // untilBV covers turns 0 to 7, untilV 0 to 9 and untilTV 0 to 11.
    const int v1 = game.victoryTurns[1], v2 = game.victoryTurns[2], v3 = game.victoryTurns[3];
    for (int i = 0; i < v1; ++i)
        r.untilBV += TurnValue(me, i);
    r.untilV = r.untilBV;
    for (int i = v1; i < v2; ++i)
        r.untilV += TurnValue(me, i);
    r.untilTV = r.untilV;
    for (int i = v2; i < v3; ++i)
        r.untilTV += TurnValue(me, i);

    const bool scaled = modifier != 100;
    // A modifier of up to 65535 % over sums of up to 255 turns of 65535: scaled in 64 bits and held
    // to what the result fields show.
    auto scale = [modifier](int64_t value) {
        // The division drops the fraction: 45 at 150 % gives 67.
        return static_cast<int>(std::clamp<int64_t>(value * modifier / 100, INT_MIN, INT_MAX));
    };
    auto add = [](int& sum, int64_t value) {
        sum = static_cast<int>(std::clamp<int64_t>(sum + value, INT_MIN, INT_MAX));
    };
    int u = base;
    if (scaled) {
        u = scale(u);
        r.untilBV = scale(r.untilBV);
        r.untilV = scale(r.untilV);
        r.untilTV = scale(r.untilTV);
    }
    // The table uses the scaled base: a base of 20 at 150 % makes u 30, and the first row 120, 60,
    // 120, 60.
    const int table[3][4] = {
        {4 * u, 2 * u, 4 * u, 2 * u}, {3 * u, 3 * u, 5 * u, u}, {2 * u, 2 * u, 4 * u, u}};
    std::copy(&table[0][0], &table[0][0] + 12, &r.table[0][0]);

    const int s = me.side;
    // Side 0 has the lowest three victory bits and side 1 the three from 0x10 up. For another side
    // the mask is 0, so no hex counts as its victory hex.
    const uint16_t ownVictory = s == 0 ? 0x0007 : s == 1 ? 0x0070 : 0;
    const SPlayer* pl = game.player;
    for (int row = 0; row < kScanRows; ++row) {
        for (int col = 0; col < kScanCols; ++col) {
            const SHex& h = game.GetCellRC(row, col);
            // Only hexes owned by another side can be won. The owner is tested before it is used
            // as an index.
            if (h.owner < 1 || h.owner > kPlayers || pl[h.owner - 1].side == s)
                continue;
            // Bits 9 and 10 hold a level from 0 to 3 that multiplies the base by level + 1: level
            // 2 with a base of 20 gives 60, which is scaled afterwards.
            const int level = (h.hexFlags >> 9) & 3;
            int f = base;
            if (level > 0) {
                f = (level + 1) * base;
                ++r.withModifiers;
            }
            if (scaled && f > 0)
                f = scale(f);
            const bool victory = (h.victory & ownVictory) != 0;
            // Each of the four supply bits belongs to one player and counts if that player is on
            // another side; players 2 and 3 must also have a country. A port counts without any
            // bit.
            const bool supply =
                ((h.victory & 0x0100) && pl[0].side != s) || ((h.victory & 0x0200) && pl[1].side != s) ||
                ((h.victory & 0x0400) && pl[2].country && pl[2].side != s) ||
                ((h.victory & 0x0800) && pl[3].country && pl[3].side != s) || h.terrain == kTerrainPort;
            const bool airfield = h.terrain == kTerrainAirfield && !(h.hexState & kLaidAirfield);
            const bool none = (h.hexFlags & kNoPrestige) != 0;
            // Collects the full worth of the hex even when it gives no prestige, so that the
            // avoided sum can show what is lost.
            int64_t value = 0;
            if (airfield) {
                ++r.airfieldCount;
                if (!none)
                    add(r.airfieldPrestige, f);
                value += f;
            }
            // A laid airfield is neither an airfield nor an ordinary hex here; it adds something
            // only through a victory or supply bit.
            if (!victory && !supply && !airfield && !(h.hexState & kLaidAirfield)) {
                ++r.restCount;
                if (!none)
                    add(r.restPrestige, f);
                value += f;
            }
            // The kinds add up. An airfield that is also a victory hex, with f at 20, is worth 20
            // + 40 = 60 and is counted in both groups.
            if (victory) {
                ++r.victoryCount;
                if (!none)
                    add(r.victoryPrestige, 2 * int64_t{f});
                value += 2 * int64_t{f};
            }
            if (supply) {
                ++r.supplyCount;
                if (!none)
                    add(r.supplyPrestige, 2 * int64_t{f});
                value += 2 * int64_t{f};
            }
            if (none) {
                ++r.noPrestigeCount;
                add(r.avoided, value);
            }
        }
    }
    r.total = 0;
    // The avoided prestige stays out of the total. Going through add keeps the total within int.
    for (int part : {r.supplyPrestige, r.restPrestige, r.victoryPrestige, r.airfieldPrestige})
        add(r.total, part);
    r.totalCaption =
        r.withModifiers > 0
            ? FormatStr("Total winable prestige on Map\nincluding %d hexes with modifiers", r.withModifiers)
            : CString("Total winable prestige on Map");
    return r;
}

const CGame& CPresCalc::GameRef() const
{
    // Works on the game set by the opener, or on the global one when none is set.
    return Game ? *Game : theGame;
}

std::vector<CString> CPresCalc::PlayerItems() const
{
    return PlayerList(GameRef(), "None");
}

void CPresCalc::Open()
{
    // The test base starts from the game's value at each opening, while TestModifier and a valid
    // player keep what they had.
    TestBasePrestige = GameRef().baseHexPrestige;
    if (player < 0 || player >= kPlayers)
        player = 0;
    Evaluate();
}

// Has to be called again after a change of player, TestModifier or TestBasePrestige, as result
// does not follow them by itself.
void CPresCalc::Evaluate()
{
    result = EvaluatePrestige(GameRef(), player, TestModifier, TestBasePrestige);
}
