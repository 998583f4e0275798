/*
 * Counts and lists what a game's stored hex grid holds and writes it as a text report beside the
 * scenario's file. ReportMapData first fills per-player and per-side arrays and the lists of
 * triggers, blown hexes, escape hexes and notes in one pass, then prints them section by section.
 * Prestige goes through a replaceable function pointer that falls back on the real calculation.
 * Small helpers turn codes into names and give a neutral or empty text for a code out of range.
 */
#include "analysis/MapDataReport.h"
#include "core/MsgBox.h"

#include "core/CFileLog.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CGame.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "platform/base/FileSys.h"

#include <utility>
#include <vector>

namespace {

HexPrestigeFn g_prestige = nullptr;

// Indexed by the hex's trigType, so the order must follow the data. Entry 0 is never listed, since
// only types above 0 are collected.
const char* const kTriggerNames[10] = {"None",
                                       "Replacements",
                                       "Gain Prestige",
                                       "Gain Experience",
                                       "Raise Leader",
                                       "Raise Prototype",
                                       "Change AI stance",
                                       "Extra Spot",
                                       "Raise specific unit",
                                       "Raise specific core"};

const char* TriggerName(int type)
{
    return type >= 0 && type < 10 ? kTriggerNames[type] : "Unknown";
}

struct STrig {
    int col, row, type;
    bool outside;
};
// kind is 19 when the hex has something to blow, terrain + 1000 for terrain 1, 2, 11 or 12, and
// the bare terrain otherwise, which the report lists as an inconsistency.
struct SBlow {
    int col, row, kind;
    bool outside;
};

// What lies beyond the map's rows and columns is data the game never shows: it is listed, but
// marked, and its terrain is not counted.
const char* Outside(bool outside)
{
    return outside ? " (outside the map)" : "";
}
// player counts from 0 and is printed + 1; side is the side opposing the owner.
struct sEH {
    int col, row, air;
    uint8_t player, side;
};

const char* SideName(int side)
{
    return CurrentTexts && side >= 0 && side < kSideCount ? CurrentTexts->sides[side] : "";
}

// Code 255 gives a single space, an unknown code or missing texts an empty string.
CString CountryNameOfCode(int code)
{
    if (code == 255)
        return " ";
    return CurrentTexts && code >= 0 && code < kCountrySlots ? CString(CurrentTexts->countries[code])
                                                             : CString();
}

const char* TerrainName(int t)
{
    return t >= 0 && t < kTerrainNameCount ? TerrainTypeNames[t] : "";
}

} // namespace

// Handing back the previous pointer lets a caller restore it afterwards.
HexPrestigeFn InstallHexPrestigeForSide(HexPrestigeFn fn)
{
    return std::exchange(g_prestige, fn);
}

int HexPrestigeForSide(int row, int col, int side)
{
    // The four-argument call is the overload from HexPrestige.h, not this function again.
    return g_prestige ? g_prestige(row, col, side) : HexPrestigeForSide(theGame, row, col, side);
}

// Returns the report's path, or an empty string when path is not absolute or the report could not
// be written.
CString ReportMapData(CGame& game, const CString& path)
{
    // The report lies beside the scenario's file: a scenario never saved has no place for it
    // (a bare name would be a file of whatever folder the program runs in).
    if (!plat::IsAbsolutePath(path)) {
        MsgInfo("The scenario has no file yet.\nSave it first: the report is written beside it.");
        return CString();
    }
    std::vector<STrig> trigs;
    std::vector<SBlow> blows;
    std::vector<sEH> escapes;
    std::vector<CString> notes;
    int owned[4] = {}, forts[4] = {}, airfields[4] = {}, supply[4] = {}, deploy[4] = {}, airEH[4] = {},
        gndEH[4] = {};
    int victory[2] = {}, ports[2] = {}, stations[2] = {}, prestige[2] = {};
    int terrain[21] = {};
    int stationsNoOwner = 0, noPrestige = 0, modifier = 0, giving = 0;

    // The whole stored grid is scanned, not just the map's rows and columns. Hexes outside the map
    // are left out of the terrain counts but still enter the other totals.
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            const SHex& h = game.GetCellRC(r, c);
            const int t = h.terrain;
            const bool outside = r >= game.m_Rows || c >= game.m_Cols;
            if (t < 21 && !outside)
                ++terrain[t];
            if (h.trigType > 0)
                trigs.push_back({c, r, h.trigType, outside});
            if (h.hexState & 0x0200) {
                int kind = t;
                // This test comes first: a hex of terrain 11 with a road becomes 19, without one
                // 1011, which is later printed as terrain 1011 - 1000 = 11.
                if (h.roadSides || h.railSides || h.mineBits || (h.hexFlags & kHexRailStation))
                    kind = 19;
                else if (t == 1 || t == 2 || t == 11 || t == 12)
                    kind = t + 1000;
                blows.push_back({c, r, kind, outside});
            }
            // Counted before the owner test, because the continue below skips unowned hexes.
            if ((h.hexFlags & kHexRailStation) && h.owner == 0)
                ++stationsNoOwner;
            if (h.owner == 0 || h.owner > kPlayers) {
                if (h.owner == 0 && h.flag != 0)
                    notes.push_back(FormatStr("Hex (%d,%d) has Flag=%d but no player%s", c, r, h.flag, Outside(outside)));
                continue;
            }
            const int p = h.owner - 1;
            // The side that would gain by taking the hex; prestige is added up under it, as a side
            // earns nothing for hexes it already holds.
            const int opp = game.player[p].side == 0 ? 1 : 0;
            if (h.flag == 0)
                notes.push_back(
                    FormatStr("Hex (%d,%d) has Player=%d but no flag (hidden)%s", c, r, h.owner, Outside(outside)));
            ++owned[p];
            if (h.fortStrength > 0)
                ++forts[p];
            if (h.hexFlags & kHexRailStation)
                ++stations[opp];
            // Bit 0x0100 withholds prestige. The bits of 0x0600 hold the modifier less 1, so any
            // bit set there means a factor above 1: 0x0400 gives 2 + 1 = 3 times the base
            // prestige.
            if (h.hexFlags & 0x0100) {
                ++noPrestige;
            } else {
                if (h.hexFlags & 0x0600)
                    ++modifier;
                prestige[opp] += HexPrestigeForSide(r, c, opp);
                ++giving;
            }
            if (h.IsVictoryHexSide1())
                ++victory[0];
            if (h.IsVictoryHexSide2())
                ++victory[1];
            if (t == kTerPort)
                ++ports[game.loaded && game.player[p].side == 0 ? 0 : 1];
            if (t == kTerAirfield)
                ++airfields[p];
            // Supply and deployment follow the player bit of the mark, not the owner: victory bits
            // 0x0500 on a hex owned by player 2 count for players 1 and 3.
            for (int i = 0; i < 4; ++i) {
                if (h.victory & (0x0100 << i))
                    ++supply[i];
                if (h.hexFlags & (0x0001 << i))
                    ++deploy[i];
            }
            // A hex with both this bit and 0x0800 is listed twice, once for air and once for
            // ground.
            if (h.hexFlags & 0x0010) {
                escapes.push_back({c, r, 1, static_cast<uint8_t>(p), static_cast<uint8_t>(opp)});
                ++airEH[p];
            }
            if (h.hexFlags & 0x0800) {
                escapes.push_back({c, r, 0, static_cast<uint8_t>(p), static_cast<uint8_t>(opp)});
                ++gndEH[p];
            }
        }

    const CString file = SplitPath(path, 4) + "_map_data.txt";
    CFileLog log;
    log.SetPath(file, TRUE);
    log.Log("%s", "*** Tesselkit - Map summary report ***\n");
    log.Log("File : %s", SplitPath(game.path, 3).GetString());
    log.Log("Title: %s", game.title.GetString());
    log.Log("Map  : %s   Size: %d x %d (%d x %d pixels)\n", SplitPath(game.m_Picture.fileName, 3).GetString(),
            game.m_Cols, game.m_Rows, game.m_PicWidth, game.m_PicHeight);
    log.Log("%-23s  %-15s %-9s %-9s %-9s %-9s %-9s %-9s %-9s %-9s", "Player", "Side", "Victory ", "Supply  ",
            "Ports   ", "Deploy  ", "AirPorts", "Owned", "EH air", "EH_gnd");
    for (int p = 0; p < kPlayers; ++p) {
        const SPlayer& pl = game.player[p];
        const int s = pl.side;
        CString label;
        if (pl.country == 0)
            label = FormatStr("P%d %-27s", p + 1, "not defined");
        else
            label = FormatStr("P%d %-20s  %-15s", p + 1, CountryNameOfCode(pl.country).GetString(), SideName(s));
        // Victory and port counts are kept per side, so the side must be 0 or 1 before it serves
        // as an index. Two players of one side show the same numbers, so these columns cannot be
        // added up over the players.
        const bool defined = pl.country != 0 && s >= 0 && s < 2;
        log.Log("%-40s %-9d %-9d %-9d %-9d %-9d %-9d %-9d %-9d", label.GetString(), defined ? victory[s] : 0,
                supply[p], defined ? ports[s] : 0, deploy[p], airfields[p], owned[p], airEH[p], gndEH[p]);
    }
    log.Log("%s", "\n* Prestige *\n");
    log.Log("Hex base prestige is: %d", game.baseHexPrestige);
    if (modifier)
        log.Log("%d hexes have prestige modifier", modifier);
    else
        log.Log("%s", "No hexes have prestige modifier");
    if (noPrestige)
        log.Log("%d hexes don't give prestige", noPrestige);
    else
        log.Log("%s", "All owned hexes give prestige");
    log.Log("%d hexes give prestige", giving);
    log.Log("Prestige to win for %s is %d", SideName(0), prestige[0]);
    log.Log("Prestige to win for %s is %d", SideName(1), prestige[1]);
    log.Log("%s", "\n*  Terrain usage *\n");
    for (int t = 0; t <= 16; ++t)
        if (terrain[t] > 0)
            log.Log("%-4d  hexes are %s", terrain[t], TerrainName(t));
    // Put together from the counts that are not zero; if it stays empty, there is nothing to list.
    CString rail;
    if (stations[0])
        rail += FormatStr("%s: %d  ", SideName(0), stations[0]);
    if (stations[1])
        rail += FormatStr("%s: %d  ", SideName(1), stations[1]);
    if (stationsNoOwner)
        rail += FormatStr(" plus: %d not owned by any player", stationsNoOwner);
    if (rail.IsEmpty())
        log.Log("%s", "No RailStations");
    else
        log.Log("RailStations: %s", rail.GetString());
    if (notes.empty()) {
        log.Log("%s", "\n\nAll hexes has proper Player/Flag settings");
    } else {
        log.Log("%s", "\n\n* Notes *\n");
        // The finished text goes in as an argument, so a % in it is not read as a format.
        for (const CString& n : notes)
            log.Log("%s", n.GetString());
    }
    if (!trigs.empty()) {
        log.Log("%s", "\n\n* Triggers *\n");
        for (const STrig& t : trigs)
            log.Log("(%3d,%3d) has trigger type %d (%s)%s", t.col, t.row, t.type, TriggerName(t.type),
                    Outside(t.outside));
    }
    if (!blows.empty()) {
        log.Log("%s", "\n\n* Blown hexes *\n");
        for (const SBlow& b : blows) {
            if (b.kind == 19)
                log.Log("(%03d,%03d) is blown (Road/Rail/Bridge/Station) %s", b.col, b.row, Outside(b.outside));
            else if (b.kind > 1000)
                log.Log("(%03d,%3d) is blown %s%s", b.col, b.row, TerrainName(b.kind - 1000), Outside(b.outside));
            else
                log.Log("(%03d,%03d) should not be blown, it is %s with no road/rail/bridge nor station%s",
                        b.col, b.row, TerrainName(b.kind), Outside(b.outside));
        }
    }
    if (!escapes.empty()) {
        log.Log("%s", "\n\n* Escape Hexes (EH) *\n");
        for (const sEH& e : escapes)
            log.Log("(%03d,%03d) is EH %s P:%d %s", e.col, e.row, e.air ? "Air" : "Gnd", e.player + 1,
                    SideName(e.side));
    }
    if (forts[0] || forts[1] || forts[2] || forts[3])
        log.Log("Forts: P1:%d  P2:%d  P3:%d  P4:%d", forts[0], forts[1], forts[2], forts[3]);
    // A successful close alone is not enough: the file must also exist before its path is handed
    // out.
    return log.Close(FALSE) && FileExists(file) ? file : CString();
}
