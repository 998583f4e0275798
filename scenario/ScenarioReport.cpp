/*
 * Builds a plain text report on the loaded game and saves it where the user chooses.
 * RunScenarioReport drives it: the view kind proposes the sections, the installed dialog lets the
 * user change them, and the file question follows. ScenarioReportText then has one function per
 * section append its lines to a single string, which WriteScenarioReport puts on disk in one go.
 * Names come from global text and nation tables that may not be loaded. The options dialog must be
 * installed beforehand, or the command ends before any file is written.
 */
#include "scenario/ScenarioReport.h"

#include "app/FileSelect.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SGameData.h"
#include "data/SNacInfo.h"
#include "data/UnitViewLinks.h"
#include "analysis/HexPrestige.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// Empty until InstallReportOptionsDialog is called; RunScenarioReport tests it first because
// calling an empty std::function throws.
ReportOptionsDialogFn g_optionsDialog;

constexpr int kReportFileKind = 9;
// Terrain codes 0 to 16 are tallied. A higher code stays out of the usage list, but the line of an
// owned hex still shows it through TerrainName.
constexpr int kTerrainCounted = 17;

void Add(std::string& out, const char* fmt, ...) TK_PRINTF(2, 3);
// Appends formatted text at the end of out. A CString argument has to go in through GetString(),
// since %s reads a char pointer and a variadic call does not convert objects.
void Add(std::string& out, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const CString s = FormatStringV(fmt, ap);
    va_end(ap);
    out.append(s.GetString(), static_cast<size_t>(s.GetLength()));
}

CString SideName(int side)
{
    return CurrentTexts && side >= 0 && side < kSideCount ? CString(CurrentTexts->sides[side]) : CString();
}

CString TerrainName(int t)
{
    return t >= 0 && t < kTerrainNameCount ? CString(TerrainTypeNames[t]) : FormatStr("%d", t);
}

CString MonthName(int month)
{
    static const char* const kMonths[12] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
    if (month >= 1 && month <= 12)
        return kMonths[month - 1];
    return FormatStr("%d", month); // a damaged date still shows what is stored
}

CString GroundName(int ground)
{
    static const char* const kGround[3] = {"Dry ground", "Frozen ground", "Mud"};
    if (ground >= 0 && ground < 3)
        return kGround[ground];
    return FormatStr("%d", ground);
}

CString ZoneName(int zone)
{
    // The texts must exist and the zone be in range before the name is read. A blank name falls
    // through to the number too.
    if (CurrentTexts && zone >= 0 && zone < kClimateZoneCount && CurrentTexts->climateZones[zone][0])
        return CString(CurrentTexts->climateZones[zone]);
    return FormatStr("%d", zone);
}

// Cuts a text to n characters. The columns need it because a width such as %-18s pads short text
// but lets longer text run on and push the later columns aside.
CString Left(const CString& s, int n)
{
    return s.GetLength() > n ? s.Left(n) : s;
}

const char* Separator()
{
    return "\n---------------------------------------------------------------------------------------\n";
}

void GeneralSection(const FileGAM& g, std::string& out)
{
    Add(out, "File    : %s\n", g.path.GetString());
    Add(out, "Title   : %s\n", g.title.GetString());
    Add(out, "Date is : %s  %d , %d\n", MonthName(g.startMonth).GetString(), g.startDay,
        StartCalendarYear(g.startYear));
    if (g.turnsPerDay != 0)
        Add(out, "Turns per Day %2d\n", g.turnsPerDay);
    else
        Add(out, "Days per Turn %2d\n", g.daysPerTurn);
    Add(out, "\nGround is: %s\t\tLatitude: %s\n", GroundName(g.ground).GetString(),
        ZoneName(g.latitude).GetString());
    // introName is a fixed field of 20 characters that may fill up without a closing zero, so
    // strnlen bounds the length before the CString is made.
    if (g.IsScenario())
        Add(out, "Intro file: %s\n",
            CString(g.introName, static_cast<int>(strnlen(g.introName, 20))).GetString());
    Add(out, "Map file  : %s", SplitPath(g.m_Picture.fileName, 3).GetString());
    if (g.m_Picture.valid)
        Add(out, "\tSize: %d x %d (%d x %d pixels)\n", g.m_Cols, g.m_Rows, g.m_PicWidth, g.m_PicHeight);
    else
        Add(out, "%s", "\t .. not loaded yet\n");
    Add(out, "%s", "\n");
}

// The reinforcement turn is padded to four places, so turn 12 gives "T:12  "; the %9s of the unit
// line then right-aligns it. Other states are printed as numbers.
CString DeployText(const CUnit& u)
{
    switch (u.deploy) {
    case 0: return "Not shown";
    case 1: return FormatStr("T:%-4d", u.reinfTurn);
    case 2: return "Deployed";
    default: return FormatStr("State %d", u.deploy);
    }
}

void UnitsSection(const FileGAM& g, std::string& out)
{
    Add(out, "%s", Separator());
    Add(out, "%s", "UNITS\n\n");
    Add(out, "%s",
        "Unit............. Reinforce XYPos  Class  Equip. Transp.  Strenght  Exp-Bar Cost. Ldr Country       "
        "      "
        "UnitName\n");
    int reinforce[2] = {0, 0};
    // Units are numbered from 1, so slot 0 is passed over. The second bound keeps a damaged
    // unitCount from running past the slots.
    for (int i = 1; i <= g.unitCount && i < kUnitSlots; ++i) {
        const CUnit& u = g.units[i];
        CString label, abbrev, name;
        u.GetShortLabel(label, FALSE);
        g.GetUnitClassAbbrev(abbrev, i, 0);
        g.GetUnitNameWithIndex(name, i);
        const char* core = g.IsScenario() ? "" : ((u.flagsA & kUnitA_Aux) ? "AUX" : "CORE");
        Add(out, "%03d %3s %-6s %9s %2d,%2d  %5s  %-6d %-6d    %3d/%-3d %4d-%3d %5d %2d  %-18s %s %s\n",
            u.unitNumber, label.GetString(), Left(SideName(u.side), 6).GetString(), DeployText(u).GetString(),
            u.x, u.y, abbrev.GetString(), u.eqpCode, u.transportCode, u.strength, u.baseStrength,
            u.experience, u.bars, g.GetUnitValue(i, FALSE), u.leader,
            Left(CountryName(u.country), 18).GetString(), core, name.GetString());
        // Only units in state 1, the ones DeployText shows with a turn, count as reinforcements. A
        // side of 2 or more has no total to go to.
        if (u.deploy == 1 && u.side < 2)
            ++reinforce[u.side];
    }
    Add(out, "\n\t Total reinforces: \n\t P1 = %d\n\t P2 = %d\n", reinforce[0], reinforce[1]);
}

void PlayersSection(const FileGAM& g, std::string& out)
{
    Add(out, "%s", Separator());
    for (int p = 0; p < kPlayers; ++p) {
        const SPlayer& pl = g.player[p];
        const int n = p + 1;
        if (pl.country == 0) {
            Add(out, "PLAYER %d  not configured\n\n", n);
            continue;
        }
        Add(out, "PLAYER %d  is  %s   [%s]\n", n, SideName(pl.side).GetString(),
            pl.aiStance ? "Aggresive" : "Defensive");
        // With nation data loaded, the countries and their figures come from the nation lists;
        // without it, only the main country and up to four allies stored with the player can be
        // named.
        if (NationsLoaded) {
            const std::vector<int>& list = NationPlayerLists[p];
            Add(out, "\n%d Countries: \n", static_cast<int>(list.size()));
            for (int nation : list) {
                if (nation < 0 || nation >= kNacInfoCount)
                    continue;
                const SNacInfo& ni = NacInfo[nation];
                Add(out, "%s Pres:%d  Buy:%d  Ldrs:%d\n", CountryName(nation).GetString(), ni.prestige,
                    ni.unitsToBuy, ni.leaders);
            }
        } else {
            Add(out, "\nMain Country: %s\n", CountryName(pl.country).GetString());
            for (int k = 0; k < 4; ++k)
                if (pl.allies[k])
                    Add(out, "Suport Country %d: %s\n", k + 1, CountryName(pl.allies[k]).GetString());
        }
        Add(out, "Avail non organic transports:  Air [%d]  Naval [%d]   Rail [%d]   Helo [%d]\n",
            pl.transports[0], pl.transports[1], pl.transports[2], pl.transports[3]);
        Add(out, "Units total: [%d]\n", pl.unitCount);
        Add(out, "%s", "\nPrestige per turn:\n");
        // Forty turns, five to a row: the line breaks after T4, T9 and so on up to T39.
        for (int t = 0; t < 40; ++t) {
            Add(out, "T%-2d: +%5d  ", t, pl.turnPrestige[t]);
            if (t % 5 == 4)
                Add(out, "%s", "\n");
        }
        Add(out, "%s", "\n");
        // A side of 2 or more falls back to the first side's row, so it never serves as an index
        // into victoryHexes.
        const int s = pl.side < 2 ? pl.side : 0;
        Add(out, "%s", "                   turns  hexes\n");
        Add(out, "Brilliant Victory   %3d   %3d\n", g.victoryTurns[1], g.victoryHexes[s][1]);
        Add(out, "          Victory   %3d   %3d\n", g.victoryTurns[2], g.victoryHexes[s][2]);
        Add(out, "Tactical  Victory   %3d   %3d\n", g.victoryTurns[3], g.victoryHexes[s][3]);
        if ((g.victoryFlags & kVictRetreat) && pl.side < 2 && g.retreatUnits[pl.side] > 0)
            Add(out, "\nMust retreat %d units from map\n", g.retreatUnits[pl.side]);
        Add(out, "%s", "\n");
    }
}

// One pass over the cells writes a line for each hex owned by players 1 to 4 and fills the
// counters, so the summaries have to come after the loop. Remarks on hexes without an owner are
// held in notes and printed last, which keeps them out of the table.
void MapSection(const FileGAM& g, std::string& out)
{
    Add(out, "%s", Separator());
    Add(out, "%s", "MAP SETTINGS\n*\n");
    Add(out, "\tS1 is %s\n", SideName(0).GetString());
    Add(out, "\tS2 is %s\n", SideName(1).GetString());
    Add(out, "%s", "*\n");
    for (int p = 0; p < kPlayers; ++p) {
        const SPlayer& pl = g.player[p];
        if (pl.country > 0)
            Add(out, "\tP%d is %s\t%s\n", p + 1, CountryName(pl.country).GetString(),
                SideName(pl.side).GetString());
        else
            Add(out, "\tP%d is not defined\n", p + 1);
    }
    Add(out, "%s", "*\n");
    Add(out, "\nHex base prestige is: %d\n*\n", g.baseHexPrestige);
    Add(out, "%s", "Position   Owner   Victory   Supply   Deploy   Prestige   Terrain             \n");

    int terrain[kTerrainCounted] = {};
    // These are indexed by player, 0 to 3; the three arrays on the next line are indexed by side.
    int owned[4] = {}, supply[4] = {}, deploy[4] = {}, airfields[4] = {};
    int victory[2] = {}, ports[2] = {}, prestigeToWin[2] = {};
    int modifiers = 0, noPrestige = 0, givePrestige = 0;
    std::vector<CString> notes;
    for (int r = 0; r < 110; ++r)
        for (int c = 0; c < 121; ++c) {
            const SHex& h = g.GetCellRC(r, c);
            // Terrain is counted on the map only: the cells past its rows and columns are blank
            // (terrain 0) and would all count as clear. The owner and flag checks see every cell.
            if (h.terrain < kTerrainCounted && r < g.m_Rows && c < g.m_Cols)
                ++terrain[h.terrain];
            if (h.owner == 0) {
                if (h.flag != 0)
                    notes.push_back(FormatStr("Hex (%d,%d) has Flag=%d but no player", c, r, h.flag));
                if (h.IsVictoryHex())
                    notes.push_back(FormatStr("Hex (%d,%d) is VH with no player", c, r));
                continue;
            }
            if (h.owner > 4)
                continue; // not a player: a damaged cell gives no line rather than a wrong count
            const int p = h.owner - 1;
            ++owned[p];
            // Bits 9 and 10 hold the modifier, from 0 to 3. With hexFlags 0x0400 the shift gives
            // 2, and the hex line prints "Modifier x 3", one more than the stored value; 0 prints
            // nothing.
            const int modifier = (h.hexFlags >> 9) & 3;
            const int side = g.player[p].side;
            // Bit 8 takes the hex out of the prestige totals: it is counted in noPrestige only,
            // even when it has a modifier, though its line still shows both.
            if (h.hexFlags & 0x0100)
                ++noPrestige;
            else {
                if (modifier)
                    ++modifiers;
                ++givePrestige;
                // The value goes to the opposing side, the one that could still win the hex: a hex
                // of side 0 adds to prestigeToWin[1], a hex of any other side to prestigeToWin[0].
                const int other = side == 0 ? 1 : 0;
                prestigeToWin[other] += HexPrestigeForSide(g, r, c, other);
            }
            if (h.IsVictoryHexSide1())
                ++victory[0];
            if (h.IsVictoryHexSide2())
                ++victory[1];
            if (h.terrain == 12)
                ++ports[IsSide1Player(h.owner) ? 0 : 1];
            if (h.terrain == 2)
                ++airfields[p];
            // Supply and deployment have one bit per player, whoever owns the hex: bits 8 to 11 of
            // victory and bits 0 to 3 of hexFlags. A victory value of 0x0500 raises supply[0] and
            // supply[2] and prints as "1...3..".
            for (int i = 0; i < 4; ++i) {
                if (h.victory & (0x100 << i))
                    ++supply[i];
                if (h.hexFlags & (1 << i))
                    ++deploy[i];
            }
            Add(out, "%3d,%3d    ", c, r);
            Add(out, "P%-5d   ", h.owner);
            Add(out, "%3s-%3s   ", h.IsVictoryHexSide1() ? "S1 " : ".. ",
                h.IsVictoryHexSide2() ? " S2" : " ..");
            Add(out, "%c.%c.%c.%c  ", (h.victory & 0x100) ? '1' : '.', (h.victory & 0x200) ? '2' : '.',
                (h.victory & 0x400) ? '3' : '.', (h.victory & 0x800) ? '4' : '.');
            Add(out, "%c.%c.%c.%c  ", (h.hexFlags & 1) ? '1' : '.', (h.hexFlags & 2) ? '2' : '.',
                (h.hexFlags & 4) ? '3' : '.', (h.hexFlags & 8) ? '4' : '.');
            Add(out, "%-9d  %-10s", HexPrestige(g, r, c), TerrainName(h.terrain).GetString());
            if (h.hexState & 0x4000)
                Add(out, "%s", "Dirt ");
            if (modifier)
                Add(out, "Modifier x %d ", modifier + 1);
            if (h.flag == 0)
                Add(out, "%s", "hidden ");
            if (h.hexFlags & 0x0100)
                Add(out, "%s", "NoPrestige ");
            Add(out, "%s", "\n");
        }

    Add(out, "%s", "\n\n");
    Add(out, "%s", "\n* Players summary *\n");
    Add(out, "%-23s  %-15s %-9s %-9s %-9s %-9s %-9s %-9s\n", "Player", "Side", "Victory ", "Supply  ",
        "Ports   ", "Deploy  ", "AirPorts", "Owned");
    for (int p = 0; p < kPlayers; ++p) {
        const SPlayer& pl = g.player[p];
        if (pl.country == 0) {
            Add(out, "P%d not defined\n", p + 1);
            continue;
        }
        // Victory hexes and ports are side totals, so two players on the same side show the same
        // figures there; the other columns are counted per player.
        const int s = pl.side < 2 ? pl.side : 0;
        const CString label = FormatStr("P%d %-20s  %-15s", p + 1, CountryName(pl.country).GetString(),
                                        SideName(pl.side).GetString());
        Add(out, "%-40s %-9d %-9d %-9d %-9d %-9d %-9d\n", label.GetString(), victory[s], supply[p], ports[s],
            deploy[p], airfields[p], owned[p]);
    }
    Add(out, "%s", "\n* Prestige *\n");
    if (modifiers)
        Add(out, "%d hexes have prestige modifier\n", modifiers);
    else
        Add(out, "%s", "No hexes have prestige modifier\n");
    if (noPrestige)
        Add(out, "%d hexes don't give prestige\n", noPrestige);
    else
        Add(out, "%s", "All owned hexes give prestige\n");
    Add(out, "%d hexes give prestige\n", givePrestige);
    Add(out, "Prestige to win for %s is %d\n", SideName(0).GetString(), prestigeToWin[0]);
    Add(out, "Prestige to win for %s is %d\n", SideName(1).GetString(), prestigeToWin[1]);
    Add(out, "%s", "\n*  Terrain usage *\n");
    for (int t = 0; t < kTerrainCounted; ++t)
        if (terrain[t])
            Add(out, "%-4d  hexes are %s\n", terrain[t], TerrainName(t).GetString());
    if (!notes.empty()) {
        Add(out, "%s", "\n\n* Notes *\n");
        for (const CString& n : notes)
            Add(out, "%s\n", n.GetString());
    } else
        Add(out, "%s", "\n\nAll hexes has proper Player/Flag settings\n");
}

} // namespace

// Starts from the struct's defaults, which have every section on, and only switches sections off,
// so a view kind not named here proposes the full report.
SReportSections ReportSectionsForView(int viewKind)
{
    SReportSections s;
    if (viewKind == 4)
        s.mapSettings = 0;
    else if (viewKind == kViewKindMapSettings) {
        s.units = 0;
        s.players = 0;
    }
    return s;
}

// No separator is put between folder and name, so LogFolder has to end with one. A game file named
// Kursk.xscn gives REPORT_Kursk.log.
CString ScenarioReportProposedPath(const FileGAM& game)
{
    return FormatStr("%sREPORT_%s.log", theSettings.LogFolder.GetString(),
                     SplitPath(game.path, 1).GetString());
}

std::string ScenarioReportText(const FileGAM& game, const SReportSections& sections)
{
    std::string out;
    if (sections.general)
        GeneralSection(game, out);
    if (sections.units)
        UnitsSection(game, out);
    if (sections.players)
        PlayersSection(game, out);
    if (sections.mapSettings)
        MapSection(game, out);
    return out;
}

BOOL WriteScenarioReport(const FileGAM& game, const SReportSections& sections, const CString& path)
{
    const std::string text = ScenarioReportText(game, sections);
    plat::CAtomicFile file;
    if (!file.Open(path, "wt")) {
        MsgErrorCreating(path);
        return FALSE;
    }
    // fwrite counts the bytes it took from text, so the comparison with text.size() holds in text
    // mode too, where line ends may be widened on disk.
    const bool ok = std::fwrite(text.data(), 1, text.size(), file.fp()) == text.size();
    // Commit runs only after a full write; a short write or a failed commit ends in the same
    // message as a file that cannot be opened.
    const bool closed = ok && file.Commit();
    if (!ok || !closed) {
        MsgErrorCreating(path);
        return FALSE;
    }
    return TRUE;
}

void InstallReportOptionsDialog(ReportOptionsDialogFn fn)
{
    g_optionsDialog = std::move(fn);
}

// Each step can end the command: no loaded game gives a message, while a missing or cancelled
// dialog, a choice with no sections and an empty path just return. The dialog edits sections in
// place.
void RunScenarioReport()
{
    if (!theGame.loaded) {
        MsgError("%s", "No data loaded !");
        return;
    }
    SReportSections sections = ReportSectionsForView(CurrentViewKind());
    if (!g_optionsDialog || !g_optionsDialog(sections) || !sections.Any())
        return;
    const CString path =
        SelectSaveFileOfKind(kReportFileKind, ScenarioReportProposedPath(theGame), "Select file for report");
    if (path.IsEmpty())
        return;
    if (WriteScenarioReport(theGame, sections, path))
        ShowTextFile(path, TRUE);
}
