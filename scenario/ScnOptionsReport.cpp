/*
 * Reports which scenarios of a folder or campaign use a ticked rule option, driven by one table
 * that ties each option to its column, check box, rule word, bit and listing text. Run opens the
 * output, writes the head and hands the stream to the folder or the campaign scan. Both scans load
 * a scenario into a fresh game and pass it to TestScenario, which decides by the ticks and writes
 * the row. Ticks are held by position in the table, so table and tick vector must keep the same
 * size and order.
 */
#include "scenario/ScnOptionsReport.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CScenFile.h"
#include "data/CampSlotScenario.h"
#include "data/FileCAM.h"
#include "map/MapId.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"

#include <cstring>
#include <memory>

namespace {

enum { kWordA = 0, kWordB = 1, kWordC = 2, kWordVictory = 3 };
// Moves a mask into the upper half of the 32-bit word B: 0x0002u << 16 is 0x00020000, the bit
// tested for RoadsOnImpass.
constexpr uint32_t kHigh = 16;

// Any selector other than the first three ends at the victory word, so a further rule word needs a
// case of its own here.
uint32_t Word(const CGame& g, int word)
{
    switch (word) {
    case kWordA: return g.options1;
    case kWordB: return g.options3;
    case kWordC: return g.options4;
    default: return g.victoryFlags;
    }
}

bool HasFlag(const CGame& g, const SScnOption& o)
{
    return (Word(g, o.word) & o.mask) != 0;
}

// Finds an option by its exact column text, case and blanks included. Null when there is none; the
// listing loops then pass over that name.
const SScnOption* FindColumn(const char* column)
{
    for (const SScnOption& o : ScnOptionTable())
        if (std::strcmp(o.column, column) == 0)
            return &o;
    return nullptr;
}

// The order of the two groups of the text listing.
const char* const kPg2Listing[] = {"DefExp",   "KeepSP",      "KeepFuel", "KeepAmmo",     "NoParaDeployOcean",
                                   "NoProtos", "CustomMusic", "DefSP",    "CusTimeframe", "TypedVH"};
// The names must match the table's columns letter for letter, or the option drops out of the text
// listing without notice. The order is the listing's own: AirZOC comes before AirInterception
// here, after it in the table.
const char* const kHalvListing[] = {
    "CanBlow",         "CanRepair",      "CanBuild",         "HoldVHs",       "AllowEHs",
    "AllowMSU",        "AllowBarrage",   "ShipsCanAA",       "TrueRang0",     "TrueSpot0",
    "TrueDLOF",        "UnitsBlockDLOF", "SpotEx",           "RoadsOnImpass", "AirZOC",
    "AirInterception", "ReinfNoPg2",     "FreeCoreAdded",    "AirMissions",   "RandDropping",
    "PortsNoSH",       "PortsNoNavalDH", "ChangeGroundCond", "ExtNaval",      "Subs no need DLOF",
    "UnitsCap",        "SkipFirstTurn",  "EH for MSU only"};

// Writes by length and not as a format, so a percent sign in a path or scenario name comes out as
// it stands.
void Put(FILE* f, const CString& s)
{
    std::fwrite(s.GetString(), 1, static_cast<size_t>(s.GetLength()), f);
}

CString CountLine(const char* where, int reported, int total)
{
    // Nothing scanned has no percentage to give.
    if (total <= 0)
        return FormatStr("Reporting %d / %d scenarios in %s", reported, total, where);
    // The factor 100.0 makes the division floating point: 3 of 8 gives 37.50%, where whole numbers
    // would lose the fraction.
    return FormatStr("Reporting %d / %d scenarios in %s %2.2f%%", reported, total, where,
                     reported * 100.0 / total);
}

} // namespace

// Built on the first call and shared by reference afterwards. The row order fixes both the CSV
// columns and the index of each tick.
const std::vector<SScnOption>& ScnOptionTable()
{
    // The listing texts bring their own blanks and commas because they are joined unchanged.
    // Pg2Mode has an empty one and stands in neither listing group.
    static const std::vector<SScnOption> kTable = {
        {"Pg2Mode", IDC_SCNOPT_PG2MODE, kWordB, 0x0001, ""},
        {"DefExp", 1709, kWordA, 0x0001, " DefaultExp,"},
        {"DefSP", 1716, kWordA, 0x0080, " DefaultSP,"},
        {"KeepSP", 1710, kWordA, 0x0002, " KeepSP,"},
        {"KeepFuel", 1711, kWordA, 0x0004, " KeepFuel,"},
        {"KeepAmmo", 1712, kWordA, 0x0008, " KeepAmmo,"},
        {"NoParaDeployOcean", 1713, kWordA, 0x0010, " NoParaDeployOcean, "},
        {"NoProtos", 1714, kWordA, 0x0020, " NoProtos,"},
        {"CustomMusic", 1715, kWordA, 0x0040, " CustomMusic,"},
        {"CusTimeframe", 1717, kWordA, 0x0100, "ProTimeframe, "},
        {"TypedVH", 1718, kWordA, 0x0200, "TypedVH, "},
        {"CanBlow", 2249, kWordB, 0x0002, " CanBlow, "},
        {"CanRepair", 2250, kWordB, 0x0004, " CanRepair, "},
        {"CanBuild", 2251, kWordB, 0x0008, " CanBuild, "},
        {"HoldVHs", 0, kWordVictory, 0x0002, " HoldVHs, "},
        {"AllowEHs", 0, kWordVictory, 0x0004, " AllowEHs, "},
        {"AllowMSU", 0, kWordVictory, 0x0008, " AllowMSU, "},
        {"AllowBarrage", 1118, kWordB, 0x0100, " AllowBarrage, "},
        {"ShipsCanAA", 1119, kWordB, 0x0200, " ShipsCanAA, "},
        {"TrueRang0", 1120, kWordB, 0x0400, " TrueRang0, "},
        {"TrueSpot0", 1121, kWordB, 0x0800, " TrueSpot0, "},
        {"TrueDLOF", 1122, kWordB, 0x1000, " TrueDLOF, "},
        {"UnitsBlockDLOF", 2331, kWordB, 0x2000, " UnitsBlockDLOF, "},
        {"SpotEx", 2333, kWordB, 0x8000, " SpotEx, "},
        {"RoadsOnImpass", 2389, kWordB, 0x0002u << kHigh, " RoadsOnImpass, "},
        {"AirInterception", 2335, kWordB, 0x0008u << kHigh, " AirInterception, "},
        {"AirZOC", 2334, kWordB, 0x0004u << kHigh, " AirZOC, "},
        {"ReinfNoPg2", 1077, kWordB, 0x0010u << kHigh, " ReinfNoPg2, "},
        {"FreeCoreAdded", 2464, kWordB, 0x0020u << kHigh, " FreeCoreAdded, "},
        {"AirMissions", 2580, kWordB, 0x0040u << kHigh, " AirMissions, "},
        {"RandDropping", 2573, kWordB, 0x0100u << kHigh, " RandDropping, "},
        {"PortsNoSH", 2897, kWordB, 0x0200u << kHigh, " PortsNoSH, "},
        {"PortsNoNavalDH", 2898, kWordC, 0x0001, " PortsNoNavalDH, "},
        {"ChangeGroundCond", 2579, kWordB, 0x0400u << kHigh, " ChangeGroundCond, "},
        {"ExtNaval", IDC_SCNOPT_EXTNAVAL, kWordB, 0x0800u << kHigh, " ExtNaval, "},
        {"Subs no need DLOF", IDC_SCNOPT_SUBS, kWordC, 0x0002, " Subs no need DLOF, "},
        {"UnitsCap", 2643, kWordB, 0x1000u << kHigh, " UnitsCap, "},
        {"SkipFirstTurn", 2663, kWordB, 0x2000u << kHigh, " SkipFirstTurn, "},
        {"EH for MSU only", 0, kWordB, 0x4000u << kHigh, " EH for MSU only, "},
    };
    return kTable;
}

ScnOptionsReport::ScnOptionsReport() : m_ticks(ScnOptionTable().size(), 0)
{
    // The settings folder is expected to end in its separator; only the one after SCENARIO is
    // added.
    scanFolder = theSettings.EFileFolder + "SCENARIO" + CString(kPathSep);
}

// Returns a reference, so the same call reads and sets a tick. An unknown control, or 0, gets a
// shared dummy that is zeroed on each such call, so a value written there reaches no option.
int& ScnOptionsReport::Tick(UINT control)
{
    static int none = 0;
    const auto& table = ScnOptionTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].control == control && control != 0)
            return m_ticks[i];
    none = 0;
    return none;
}

int ScnOptionsReport::GetTick(UINT control) const
{
    return const_cast<ScnOptionsReport*>(this)->Tick(control);
}

// Sets ticks and clears none: the two boxes left out keep the state they had.
void ScnOptionsReport::TickAll()
{
    const auto& table = ScnOptionTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].control != 0 && table[i].control != IDC_SCNOPT_PG2MODE &&
            table[i].control != IDC_SCNOPT_SUBS)
            m_ticks[i] = 1;
}

CString ScnOptionsReport::ReportPath() const
{
    return theSettings.LogFolder + "ScenOptionsUsed" + (csv ? ".csv" : ".log");
}

void ScnOptionsReport::WriteHead(FILE* f, const FileCAM* campaign) const
{
    if (csv) {
        CString head = "*Scen ;";
        const auto& table = ScnOptionTable();
        // The separator goes between columns and the line feed after the last one. With the
        // scenario name in front, the head has one column more than the table has rows.
        for (size_t i = 0; i < table.size(); ++i)
            head += FormatStr("%s%s", table[i].column, i + 1 < table.size() ? " ;" : "\n");
        Put(f, head);
    } else if (campaignMode) {
        Put(f, "*** Scenarios using filtered options, in a campaing:\n");
        // The campaign may still be null, since the head is written before ScanCampaign tests it;
        // the path is then left empty.
        Put(f, FormatStr("*** %s\n\n", campaign ? campaign->path.GetString() : ""));
    } else {
        Put(f, "*** Scenarios using filtered options, in a folder:\n");
        Put(f, FormatStr("*** %s\n\n", scanFolder.GetString()));
    }
}

// The ticks only decide whether a scenario is reported; the row then shows the other options too.
// With just KeepFuel ticked, a scenario using KeepFuel and KeepSP gets a Y in both columns.
int ScnOptionsReport::TestScenario(FILE* f, const CGame& game, const CString& name) const
{
    const auto& table = ScnOptionTable();
    bool match = false;
    for (size_t i = 0; i < table.size() && !match; ++i)
        match = table[i].control != 0 && m_ticks[i] && HasFlag(game, table[i]);
    if (!match)
        return 0;
    if (csv) {
        CString row = FormatStr("%s ;", name.GetString());
        // Such a scenario gets a short row, the name and the word Pg2Mode, in place of the Y/N
        // columns.
        if (game.options3 & 0x0001) {
            Put(f, row + "Pg2Mode\n");
            return 1;
        }
        // Leaves out the last column, which ends the line instead of taking a separator.
        for (size_t i = 0; i + 1 < table.size(); ++i)
            row += FormatStr("%c ;", HasFlag(game, table[i]) ? 'Y' : 'N');
        row += FormatStr("%c \n", HasFlag(game, table.back()) ? 'Y' : 'N');
        Put(f, row);
        return 1;
    }
    CString text = FormatStr("* Scenario: %s\n", name.GetString());
    for (int p = 0; p < kPlayers; ++p)
        if (game.player[p].country != 0)
            text += FormatStr("P%d.Def.SP=%2d P%d.Def.Exp=%3d \n", p + 1, game.player[p].defaultStrength,
                              p + 1, game.player[p].defaultExperience);
    text += "PG2 options:\n";
    for (const char* c : kPg2Listing)
        if (const SScnOption* o = FindColumn(c); o && HasFlag(game, *o))
            text += o->listing;
    text += "\n\nHalvard options:\n";
    for (const char* c : kHalvListing)
        if (const SScnOption* o = FindColumn(c); o && HasFlag(game, *o))
            text += o->listing;
    text += "\n\n------------------------------------\n";
    Put(f, text);
    return 1;
}

// Reads the whole file into memory and parses it from there. FALSE when either step fails; the
// scans then skip the file without counting it.
BOOL ReadScenarioData(CGame& game, const CString& path)
{
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes))
        return FALSE;
    CByteReader in(bytes, path);
    game.quiet = 1;
    return game.ReadXscnSections(in, path, TRUE);
}

int ScnOptionsReport::ScanFolder(FILE* f)
{
    scanned = 0;
    reported = 0;
    CFileFind find;
    const CString pattern =
        FormatStr("%s*.%s", WithTrailingSep(scanFolder).GetString(), fileType ? "xscn" : "scn");
    bool more = find.FindFile(pattern);
    while (more) {
        // FindNextFile makes the next match current and tells whether another follows. It must
        // come before the queries below, and the file it readies is still handled when it returns
        // false.
        more = find.FindNextFile();
        if (find.IsDirectory())
            continue;
        // A fresh game for every file: an older format reads no rule word of its own, and must
        // not be reported with the one of the file read before it.
        auto game = std::make_unique<CScenFile>();
        if (!ReadScenarioData(*game, find.GetFilePath()))
            continue;
        ++scanned;
        reported += TestScenario(f, *game, find.GetFileName());
    }
    Put(f, CountLine("folder", reported, scanned));
    return 1;
}

// Without a loaded campaign that has a path, returns 0 and writes no count line; Run still commits
// the file with its head and hands the 0 on.
int ScnOptionsReport::ScanCampaign(FILE* f, const FileCAM* campaign)
{
    scanned = 0;
    reported = 0;
    if (!campaign || !campaign->loaded || campaign->path.IsEmpty())
        return 0;
    const int entries = campaign->EntryCount();
    for (int i = 0; i < entries; ++i) {
        // A slot's scenario is the file it names in the campaign's own folder (its .xscn, else
        // the older .scn); a choice or free slot names none, nor a stored name that is no bare
        // file name.
        CString path;
        const CampSlotKind kind = CampSlotFile(*campaign, i, path);
        if (kind != CampSlotKind::Xscn && kind != CampSlotKind::Scn)
            continue;
        auto game = std::make_unique<CScenFile>(); // fresh per file, as in the folder scan
        if (!ReadScenarioData(*game, path))
            continue;
        ++scanned;
        reported += TestScenario(f, *game, SplitPath(path, 1));
    }
    // The total is the number of slots, not of files read: 3 reported, 9 read and 12 slots give 3
    // / 12 and 25.00%.
    Put(f, CountLine("campaign", reported, entries));
    return 1;
}

int ScnOptionsReport::Run(const FileCAM* campaign)
{
    const CString path = ReportPath();
    // Bare line feeds: the report is read by spreadsheet tools as it stands.
    plat::CAtomicFile file;
    if (!file.Open(path, "wb")) {
        MsgErrorCreating(path);
        return -1;
    }
    FILE* f = file.fp();
    WriteHead(f, campaign);
    const int ok = campaignMode ? ScanCampaign(f, campaign) : ScanFolder(f);
    // The report counts as written only once Commit succeeds; a failure ends with the same message
    // and -1 as a failed open.
    if (!file.Commit()) {
        MsgErrorCreating(path);
        return -1;
    }
    return ok;
}
