/*
 * Keeps a scenario's purchase lists, one page per player, and reads and writes them as text files.
 * Init sets the paths and loads the .buy4 file, or the .ai and .buy files when there is no .buy4.
 * A page's full list holds the codes it was given; its filtered list, rebuilt by RefillList, holds
 * those that pass the page's filters, and WriteBuyFile writes only these. The rows in entries are
 * sorted text for the page in view or for all players, so a new filter or sort mode needs a
 * refill. The changed flag steers the questions asked on saving, closing and importing.
 */
#include "scenario/CAiBuy.h"

#include "core/CAppState.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "core/ValueExpr.h"
#include "data/EqpDateText.h"
#include "data/EqpPicker.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/SGameData.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "data/ScenarioSideFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

const char* const kBuyClassNames[23] = {
    "Infantry",         "Tank  ",         "Recon",          "Anti-Tank",   "FlaK",         "Fortification",
    "Ground Transport", "Rail Transport", "Artillery",      "Air Defense", "Fighter",      "Tactical Bomber",
    "Level Bomber",     "Air Transport",  "Helo Transport", "Submarine",   "Destroyer",    "Battleship",
    "Carrier",          "Naval Tansport", "Battle Cruiser", "Cruiser",     "Light Cruiser"};

// Indexed by sortMode: BuildItemText has one case for each name, in this order, so the two must
// change together.
const char* const kBuySortNames[kBuySortModes] = {"Player/Class", "Class/Cost", "Cost",
                                                  "Date",         "Code",       "Country"};

const char* const kBuyHintOpening = "Leave the list empty to allow the game setting a default list with "
                                    "matching: date, F/F, ..., in the turn "
                                    "the player purchases\n\nAdd a single transport (GTP,ATP,NTP or HTP) as "
                                    "the only item, to disable a player "
                                    "to buy anything\n\nCan see this message again from any player tab, by "
                                    "clicking the '?' button\n\nOK (YES) "
                                    "to skip this warning next time you enter this tool";
const char* const kBuyHintShowAgain =
    "Leave the list empty to allow the game setting a default list with matching: date, F/F, ..., in the "
    "turn "
    "the player purchases\n\nAdd a single transport (GTP,ATP,NTP or HTP) as the only item, to disable a "
    "player "
    "to buy anything\n\nOK (YES) to show this warning next time you enter the Custom Purchase List tool";
const char* const kBuyHintSkip =
    "Leave the list empty to allow the game setting a default list with matching: date, F/F, ..., in the "
    "turn "
    "the player purchases\n\nAdd a single transport (GTP,ATP,NTP or HTP) as the only item, to disable a "
    "player "
    "to buy anything\n\nOK (YES) to skip this warning next time you enter the Custom Purchase List tool";

// These classes can stand in a full list read from a file, but RefillList keeps them out of the
// filtered list, and so out of the saved file.
bool IsPoolTransportClass(int cls)
{
    return cls == 8 || cls == 14 || cls == 15 || cls == 20;
}

// RefillList asks this before it looks into classOn, so a class number such as 0 or 24 does not
// index the array and is not filtered by class.
bool HasBuyClassSwitch(int cls)
{
    return (cls >= 1 && cls <= 7) || (cls >= 9 && cls <= 13) || (cls >= 16 && cls <= 19) ||
           (cls >= 21 && cls <= 23);
}

namespace {

bool IsNavalSwitchClass(int cls)
{
    return (cls >= 16 && cls <= 19) || (cls >= 21 && cls <= 23);
}

// The whole file's bytes; false when it cannot be opened. Lines are split here (a CR before the
// LF dropped), so lines of any length are taken whole: the program never writes long ones, and
// cutting a hand-made one would turn its tail into a line of its own.
bool ReadWholeFile(const CString& path, std::string& bytes)
{
    FILE* fp = plat::FOpen(path, "rb");
    if (!fp)
        return false;
    bytes.clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0)
        bytes.append(buf, n);
    std::fclose(fp);
    return true;
}

// The next line of bytes from pos, without its line end; false past the end.
bool NextLine(const std::string& bytes, size_t& pos, std::string& line)
{
    if (pos >= bytes.size())
        return false;
    size_t end = bytes.find('\n', pos);
    if (end == std::string::npos)
        end = bytes.size();
    size_t stop = end;
    // The test against pos keeps an empty first line from looking before the start of the bytes.
    if (stop > pos && bytes[stop - 1] == '\r')
        --stop;
    line.assign(bytes, pos, stop - pos);
    // May go one past the size when the last line has no LF; the test at the top then ends the
    // reading.
    pos = end + 1;
    return true;
}

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

// Reads as atoi does: leading white space is skipped, the number ends at the first character that
// is not a digit, and text without a number gives 0. ReadBuyFile relies on that 0 to tell item
// lines from the rest.
int LeadingNumber(const std::string& s)
{
    return std::atoi(s.c_str());
}

CString GameFileNameExt()
{
    return SplitPath(theGame.path, 3);
}

CString ScenarioDateText()
{
    return FormatYearMonth(StartCalendarYear(theGame.startYear), theGame.startMonth);
}

// Marks an item's class on the page the way reading or picking it does: a naval item makes the
// naval switches usable and switches its own class on.
void NoteItemClass(CBuyTabPlayer& page, int cls)
{
    // Class 20 passes this test but not the next: it has no switch. Class 13 goes the other way:
    // its switch comes on and the naval setting stays.
    if (cls >= 16)
        page.excludeNaval = false;
    if (IsNavalSwitchClass(cls) || cls == 13)
        page.classOn[cls] = true;
}

} // namespace

CAiBuy::CAiBuy()
{
    for (int p = 0; p < kBuyPlayers; ++p)
        pages[p].player = p;
}

BOOL CAiBuy::Init()
{
    if (!theGame.loaded)
        return FALSE;
    definedCount = 0;
    for (int p = 0; p < kBuyPlayers; ++p) {
        const SPlayer& sp = theGame.player[p];
        // A player without a country is not defined: the refills, the totals and the writer pass
        // over its page.
        defined[p] = sp.country > 0;
        if (defined[p]) {
            ++definedCount;
            labels[p] = FormatStr("P%d %s  %s - %s", p + 1, sp.aiPlayer ? "AI" : "",
                                  theFileEQP.texts.GetSideName(sp.side, 0).GetString(),
                                  theFileEQP.texts.GetCountryName(sp.country).GetString());
        } else {
            labels[p] = FormatStr("P%d  not defined", p + 1);
        }
    }
    caption = FormatStr("Scenario Custom Purchase list for:  %s  (%04d-%02d)  (All players)",
                        GameFileNameExt().GetString(), StartCalendarYear(theGame.startYear),
                        static_cast<int>(theGame.startMonth));
    sortMode = 0;
    buy4Path = ScenarioSideFilePath(".buy4");
    buyPath = ScenarioSideFilePath(".buy");
    aiPath = ScenarioSideFilePath(".ai");
    // Both flags must be set before LoadInitialLists, which chooses the files by them, and defined
    // must be filled before SetActivePage, which refills only defined players.
    buyExists = !buyPath.IsEmpty() && plat::FileExists(buyPath);
    aiExists = !aiPath.IsEmpty() && plat::FileExists(aiPath);
    outputPath = buy4Path;
    outputLabel = FormatStr("Will save to: %s", SplitPath(buy4Path, 3).GetString());
    LoadInitialLists(buy4Path);
    SetActivePage(-1);
    return TRUE;
}

// An AI player is held back only by kSpNoAiBuy, a human one only by kSpCantBuy. The callers check
// code against the table's count before they ask.
bool CAiBuy::MayBuy(int player, int code) const
{
    SEqp* e = theFileEQP.GetEqpAt(code);
    if (theGame.player[player].aiPlayer)
        return !e->HasSpecial(kSpNoAiBuy);
    return !e->HasSpecial(kSpCantBuy);
}

// Adds a file's codes to the pages without emptying them, so LoadFile and ImportOld clear the
// lists first. A negative player means the .buy4 form, where # lines choose the page; otherwise
// the whole file goes to the given player and # lines have no effect. A file that cannot be opened
// changes nothing.
BOOL CAiBuy::ReadBuyFile(CString path, int player)
{
    if (path.IsEmpty())
        return FALSE;
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return FALSE;
    vars.enabled = 0;
    const bool buy4 = player < 0;
    int current = buy4 ? -1 : player;
    std::string line;
    size_t pos = 0;
    while (NextLine(bytes, pos, line)) {
        if (buy4 && !line.empty() && line[0] == '#') {
            const int n = LeadingNumber(line.substr(1));
            // The number is zero-based: #0 opens the first player's list. After a number out of
            // range, codes are dropped until the next usable # line.
            current = (n >= 0 && n < kBuyPlayers) ? n : -1;
            continue;
        }
        // Only the number at the start of the line counts: "57  '  name" gives 57. Lines starting
        // with ' or $ give 0 and fall through to the tests below.
        const uint16_t code = static_cast<uint16_t>(LeadingNumber(line));
        if (code > 0 && current >= 0) {
            // The range is tested before MayBuy, which looks the code up. A code the player may
            // not buy is dropped here, so the next save no longer has it.
            if (code >= theFileEQP.count || !theFileEQP.entries || !MayBuy(current, code))
                continue;
            CBuyTabPlayer& page = pages[current];
            page.full.push_back(code);
            page.filtered.push_back(code);
            NoteItemClass(page, theFileEQP.entries[code].Class);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq < 5 || line[0] != '$')
            continue;
        std::string name = line.substr(0, eq);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        const std::string raw = line.substr(eq + 1);
        const std::string value = Trim(raw);
        const int number = std::max(0, LeadingNumber(value));
        if (name == "$list")
            continue;
        // Any $name=value line other than $list marks the variables as in use, even one without a
        // branch below such as $buy_ver; WriteBuyFile then writes the $ block.
        vars.enabled = 1;
        if (name == "$buy_turn") {
            // Fields split at commas, a run of commas counting as one.
            std::vector<std::string> fields;
            size_t i = 0;
            while (i < raw.size()) {
                while (i < raw.size() && raw[i] == ',')
                    ++i;
                if (i >= raw.size())
                    break;
                size_t j = raw.find(',', i);
                if (j == std::string::npos)
                    j = raw.size();
                fields.push_back(raw.substr(i, j - i));
                i = j;
            }
            int* targets[2] = {&vars.firstBuyTurn, &vars.turnStep};
            // A field must begin with its number and be above 0 to count: "3,2 " sets 3 and 2,
            // while "0,2" keeps the first turn as it was and sets only the step.
            for (size_t f = 0; f < fields.size() && f < 2; ++f)
                if (static_cast<unsigned char>(fields[f][0]) > '0' && LeadingNumber(fields[f]) > 0)
                    *targets[f] = LeadingNumber(fields[f]);
        } else if (name == "$buy_minpres") {
            vars.minPrestige = number;
        } else if (name == "$buy_refit") {
            vars.refitShare = number;
        } else if (name == "$buy_newair") {
            // An empty value keeps what the variable had, where the two above take it as 0.
            if (!value.empty())
                vars.newAirShare = number;
        } else if (name == "$buy_pick_method") {
            if (!value.empty())
                vars.pickMethod = number;
        } else if (name == "$buy_pick_range") {
            if (!value.empty())
                vars.pickRange = number;
        } else if (name == "$ai_class_cap") {
            vars.classCaps = value.c_str();
        } else if (name == "$buy_aggresive") {
            vars.aggressive = value.c_str();
        } else if (name == "$buy_defensive") {
            vars.defensive = value.c_str();
        }
    }
    // The file just read becomes the output path; SaveToFile, CloseAsk and ImportOld set it back
    // to buy4Path before they write.
    outputPath = path;
    inputLabel = FormatStr("Existing file :  %s", SplitPath(path, 3).GetString());
    return TRUE;
}

// FALSE has two meanings, told apart by writeFailed: it stays false when there was no path or
// nothing to write, and is true when the file could not be made. ImportOld depends on the
// difference.
BOOL CAiBuy::WriteBuyFile(CString path)
{
    writeFailed = false;
    if (path.IsEmpty())
        return FALSE;
    // Rebuilds the filtered lists, so what is written follows the filters as they stand now. The
    // total counts the full lists, so a list whose items are all filtered out does not count as
    // empty.
    const int total = RefillAllLists();
    // An emptied list is written when a file of it exists: otherwise the old list would come
    // back at the next opening, and the game would keep using it.
    if (total == 0 && !vars.enabled && !plat::FileExists(path))
        return FALSE;
    plat::CAtomicFile out;
    if (!out.Open(path, "wt")) {
        MsgErrorCreating(path);
        writeFailed = true;
        return FALSE;
    }
    FILE* fp = out.fp();
    std::fprintf(fp, "'---\n'Config purchase file for scenario: %s\n\n", GameFileNameExt().GetString());
    if (vars.enabled) {
        std::fprintf(fp, "'* These $Vars will apply to any AI player *\n\n");
        std::fprintf(fp, "$buy_ver=2\n");
        std::fprintf(fp, "$buy_turn=%d,%d \n", vars.firstBuyTurn, vars.turnStep);
        std::fprintf(fp, "$buy_minpres=%d \n", vars.minPrestige);
        std::fprintf(fp, "$buy_refit=%d \n", vars.refitShare);
        std::fprintf(fp, "$buy_newair=%d \n", vars.newAirShare);
        std::fprintf(fp, "$buy_pick_method=%d \n", vars.pickMethod);
        std::fprintf(fp, "$buy_pick_range=%d \n", vars.pickRange);
        std::fprintf(fp, "$ai_class_cap=%s  \n", vars.classCaps.GetString());
        std::fprintf(fp, "$buy_aggresive=%s \n", vars.aggressive.GetString());
        std::fprintf(fp, "$buy_defensive=%s \n", vars.defensive.GetString());
        std::fprintf(fp, "\n");
    }
    std::fprintf(fp, "'* Custom list of items available to purchase by players *\n");
    std::fprintf(fp, "'  Only equipment code (left number) is meaningful\n");
    std::fprintf(
        fp, "'  Can add or remove items manually as far as each line starts with a valid equipment code\n");
    std::fprintf(fp, "'  Included %d items by the Tesselkit\n", total);
    for (int p = 0; p < kBuyPlayers; ++p) {
        if (!defined[p])
            continue;
        // The header carries the zero-based number that ReadBuyFile looks for, followed by the
        // number shown to the user. A defined player with an empty list gets the header alone.
        std::fprintf(fp, "\n#%d    '  Item/s for Player%d follow...\n", p, p + 1);
        if (pages[p].full.empty())
            continue;
        // The order is that of the full list, not the sorted order of the rows. The text after the
        // code is a note for the reader: loading stops at the number.
        for (uint16_t code : pages[p].filtered) {
            SEqp* e = theFileEQP.GetEqp(code);
            std::fprintf(fp, "%4d  '  %s  [%s  %s]  Cost: %d\n", code, e->Denomination,
                         e->GetClassAbbrev().GetString(), theFileEQP.GetEqpCountryName(code).GetString(),
                         e->PrestigeCost(nullptr));
        }
    }
    if (!out.Commit()) {
        MsgErrorCreating(path);
        writeFailed = true;
        return FALSE;
    }
    // Cleared only once the commit has succeeded, so a failed save still counts as unsaved
    // changes.
    changed = 0;
    outputPath = path;
    inputLabel = FormatStr("Loaded existing file :  %s", SplitPath(path, 3).GetString());
    return TRUE;
}

// A .buy4 file wins, and the other two are then not looked at, even if it cannot be read.
// Otherwise .ai fills the second page and .buy the first; .buy is read last, so with both present
// its name stays in inputLabel.
BOOL CAiBuy::LoadInitialLists(CString buy4Path_)
{
    if (!buy4Path_.IsEmpty() && plat::FileExists(buy4Path_))
        return ReadBuyFile(buy4Path_, -1);
    if (!buyExists && !aiExists)
        return FALSE;
    BOOL any = FALSE;
    if (aiExists && ReadBuyFile(aiPath, 1))
        any = TRUE;
    if (buyExists && ReadBuyFile(buyPath, 0))
        any = TRUE;
    return any;
}

void CAiBuy::AddEntry(const CString& text, uint16_t code)
{
    auto pos = std::upper_bound(entries.begin(), entries.end(), text,
                                [](const CString& t, const std::pair<CString, uint16_t>& e) {
                                    return std::strcmp(t.GetString(), e.first.GetString()) < 0;
                                });
    entries.insert(pos, {text, code});
}

// Runs each code of the full list through the page's filters. The full list stays as it is, so
// widening a filter brings items back. With resetBox FALSE the rows are added to those already in
// entries, which is how RefillAllLists gathers all players after emptying it once.
void CAiBuy::RefillList(int player, BOOL resetBox)
{
    if (player < 0 || player >= kBuyPlayers || !theFileEQP.entries)
        return;
    CBuyTabPlayer& page = pages[player];
    page.filtered.clear();
    if (resetBox)
        entries.clear();
    for (uint16_t code : page.full) {
        const SEqp& e = *theFileEQP.GetEqpAt(code);
        const int cls = e.Class;
        if (IsPoolTransportClass(cls))
            continue;
        if (cls == 7 && !page.classOn[7])
            continue;
        // The filter value is one more than the country number, and 0 means no filter: a
        // page.country of 4 lets through only items of country 3.
        if (page.country > 0 && page.country != e.Country + 1)
            continue;
        if (HasBuyClassSwitch(cls) && !page.classOn[cls])
            continue;
        // A method number past the switches passes untested, which also keeps the index inside
        // moveOn.
        if (e.MovMethod < kBuyMoveMethods && !page.moveOn[e.MovMethod])
            continue;
        if (!TestValueCond(page.moveCond, e.MovRange))
            continue;
        if (!TestValueCond(page.costCond, const_cast<SEqp&>(e).PrestigeCost(nullptr)))
            continue;
        if (page.excludeNaval && cls >= 16)
            continue;
        page.filtered.push_back(code);
        AddEntry(BuildItemText(player, code), code);
    }
}

// Returns the size of the full lists, not the number of rows: a player with 10 codes of which 4
// pass the filters adds 10.
int CAiBuy::RefillAllLists()
{
    entries.clear();
    int total = 0;
    for (int p = 0; p < kBuyPlayers; ++p) {
        if (!defined[p])
            continue;
        RefillList(p, FALSE);
        total += static_cast<int>(pages[p].full.size());
    }
    return total;
}

int CAiBuy::TotalItems() const
{
    int total = 0;
    for (int p = 0; p < kBuyPlayers; ++p)
        if (defined[p])
            total += static_cast<int>(pages[p].full.size());
    return total;
}

// AddPicked and ResetToDefaultItems keep pool transports out, so the ones counted here came from a
// file.
int CAiBuy::CountPoolTransports() const
{
    int n = 0;
    for (int p = 0; p < kBuyPlayers; ++p)
        if (defined[p])
            for (uint16_t code : pages[p].full)
                if (IsPoolTransportClass(theFileEQP.GetEqpAt(code)->Class))
                    ++n;
    return n;
}

CString CAiBuy::CounterText() const
{
    if (m_active >= 0 && m_active < kBuyPlayers)
        return FormatStr("%d / %d items will be saved", static_cast<int>(pages[m_active].filtered.size()),
                         static_cast<int>(pages[m_active].full.size()));
    return FormatStr("%d / %d items will be saved", static_cast<int>(entries.size()), TotalItems());
}

// The row text is also its sort key, so each case puts the fields of its sort mode first. Where
// cost or code leads, it is padded with zeros to make text order number order: $:0090 comes before
// $:0120, while $:90 would come after $:120.
CString CAiBuy::BuildItemText(int player, int code) const
{
    SEqp& e = *theFileEQP.GetEqpAt(code);
    const CString cls = e.GetClassAbbrev();
    const int cost = e.PrestigeCost(nullptr);
    const CString country = theFileEQP.GetEqpCountryName(code);
    const CString date = EqpAvailDateText(code);
    const char* name = e.Denomination;
    const int pn = player + 1;
    switch (sortMode) {
    case 0:
        return FormatStr("P%d  %s  $:%04d  E:%05d  %s  -  %s   Avail:%s", pn, cls.GetString(), cost, code,
                         name, country.GetString(), date.GetString());
    case 1:
        return FormatStr("%s  $:%04d  P%d  E:%05d  %s  -  %s   Avail:%s", cls.GetString(), cost, pn, code,
                         name, country.GetString(), date.GetString());
    case 2:
        return FormatStr("$:%04d  %s  P%d  E:%05d  %s  -  %s   Avail:%s", cost, cls.GetString(), pn, code,
                         name, country.GetString(), date.GetString());
    case 3:
        return FormatStr("%s   %s  P%d  $:%d   E:%d   %s  -  %s", date.GetString(), cls.GetString(), pn, cost,
                         code, name, country.GetString());
    case 4:
        return FormatStr("E:%05d  P%d  %s  -  %s   %s   Avail:%s    $:%d", code, pn, name, cls.GetString(),
                         country.GetString(), date.GetString(), cost);
    case 5:
        return FormatStr("%s  P%d  %s  E:%05d  %s  Avail:%s    $:%d", country.GetString(), pn,
                         cls.GetString(), code, name, date.GetString(), cost);
    default: return CString("?");
    }
}

BOOL CAiBuy::MatchesPlayer(int player, int code) const
{
    if (player < 0 || player >= kBuyPlayers)
        return FALSE;
    const SEqp& e = *theFileEQP.GetEqpAt(code);
    const SPlayer& sp = theGame.player[player];
    const uint8_t slots[5] = {sp.country, sp.allies[0], sp.allies[1], sp.allies[2], sp.allies[3]};
    // An item matches through the player's own country or one of four allies; 0 is an empty slot.
    // A slot whose fronts or factions do not fit does not end the search, since a later slot may
    // hold the same country with other masks.
    for (int s = 0; s < 5; ++s) {
        if (slots[s] == 0 || slots[s] != e.Country)
            continue;
        if (!pages[player].checkFrontsFactions)
            return TRUE;
        // Each player has five masks in a row, one per slot: player 2 with slot 3 reads index 13.
        const uint32_t fronts = theGame.frontsMask[player * 5 + s];
        const uint32_t factions = theGame.factionsMask[player * 5 + s];
        // A mask of 0 on either side sets no limit. Otherwise one shared bit is enough: 6 and 4
        // match, 6 and 1 do not.
        const bool frontsOk = !fronts || !e.Fronts || (fronts & e.Fronts);
        const bool factionsOk = !factions || !e.Factions || (factions & e.Factions);
        if (frontsOk && factionsOk)
            return TRUE;
    }
    return FALSE;
}

// Fills only the full list; the caller has to run RefillList for the filtered list and the rows,
// as ResetPlayer does.
int CAiBuy::ResetToDefaultItems(int player)
{
    if (player < 0 || player >= kBuyPlayers)
        return 0;
    CBuyTabPlayer& page = pages[player];
    page.full.clear();
    const CString today = ScenarioDateText();
    for (int code = 1; code < theFileEQP.count && theFileEQP.entries; ++code) {
        const SEqp& e = theFileEQP.entries[code];
        if (e.Country == 0 || e.Class == 0 || IsPoolTransportClass(e.Class) || !MayBuy(player, code))
            continue;
        // The dates are compared as text, which holds only while these texts sort in date order.
        // An item whose first or last date equals the scenario's is kept.
        if (std::strcmp(EqpAvailDateText(code).GetString(), today.GetString()) > 0)
            continue;
        if (std::strcmp(EqpExpireDateText(code).GetString(), today.GetString()) < 0)
            continue;
        if (!MatchesPlayer(player, code))
            continue;
        page.full.push_back(static_cast<uint16_t>(code));
    }
    inputLabel = "Input from matching efile";
    return static_cast<int>(page.full.size());
}

void CAiBuy::ClearAllLists()
{
    for (auto& page : pages) {
        page.full.clear();
        page.filtered.clear();
    }
    entries.clear();
}

void CAiBuy::SetActivePage(int player)
{
    // A player that is not defined falls back to -1, the view of all players. The lists are
    // rebuilt in either case, so passing the page already in view refreshes it, as SetSortMode
    // does.
    m_active = (player >= 0 && player < kBuyPlayers && defined[player]) ? player : -1;
    if (m_active < 0)
        RefillAllLists();
    else
        RefillList(m_active, TRUE);
}

void CAiBuy::SetSortMode(int mode)
{
    sortMode = mode;
    SetActivePage(m_active);
}

void CAiBuy::FiltersChanged(int player)
{
    // The saved list follows the filters, so a filter change is a change of the file to come.
    changed = 1;
    RefillList(player, TRUE);
}

void CAiBuy::SetExcludeNaval(int player, bool on)
{
    CBuyTabPlayer& page = pages[player];
    page.excludeNaval = on;
    // The switches follow the exclusion and lose what they were set to before. Class 20 is passed
    // over, having no switch.
    for (int cls = 16; cls <= 23; ++cls)
        if (IsNavalSwitchClass(cls))
            page.classOn[cls] = !on;
    FiltersChanged(player);
}

void CAiBuy::ResetPlayer(int player)
{
    ResetToDefaultItems(player);
    changed = 1;
    RefillList(player, TRUE);
}

// The selection is a row of entries, so entries must hold this player's page. A code may stand in
// the full list more than once; each call takes out the first copy.
void CAiBuy::RemoveSelected(int player, int selection)
{
    if (selection < 0 || selection >= static_cast<int>(entries.size()))
        return;
    const uint16_t code = entries[selection].second;
    CBuyTabPlayer& page = pages[player];
    auto it = std::find(page.full.begin(), page.full.end(), code);
    if (it == page.full.end())
        return;
    page.full.erase(it);
    changed = 1;
    RefillList(player, TRUE);
}

void CAiBuy::ClearPlayer(int player)
{
    CBuyTabPlayer& page = pages[player];
    if (!page.full.empty())
        changed = 1;
    page.full.clear();
    page.filtered.clear();
    entries.clear();
}

// The code is checked against the table before anything looks it up. The new item goes into the
// lists and the rows without running the filters, so it shows at once, even if a cost or movement
// filter drops it at the next refill.
BOOL CAiBuy::AddPicked(int player, int code)
{
    if (code <= 0 || code >= theFileEQP.count || !theFileEQP.entries)
        return FALSE;
    const int cls = theFileEQP.entries[code].Class;
    if (!MayBuy(player, code)) {
        MsgNotice("Cannot add no-purchasable unit...");
        return FALSE;
    }
    if (IsPoolTransportClass(cls)) {
        MsgNotice("Cannot add pool transports...");
        return FALSE;
    }
    CBuyTabPlayer& page = pages[player];
    NoteItemClass(page, cls);
    page.full.push_back(static_cast<uint16_t>(code));
    page.filtered.push_back(static_cast<uint16_t>(code));
    AddEntry(BuildItemText(player, code), static_cast<uint16_t>(code));
    changed = 1;
    return TRUE;
}

BOOL CAiBuy::PickItem(int player, int selection)
{
    const EqpPickerFn picker = GetEqpPicker();
    if (!picker || player < 0 || player >= kBuyPlayers || !theFileEQP.entries)
        return FALSE;
    const CBuyTabPlayer& page = pages[player];
    // The picker opens on the selected row, or on the first row when the selection is out of
    // range. Without rows it takes the first code of the full list, whose items may all be
    // filtered out, and failing that 0.
    int start = 0;
    if (!entries.empty())
        start =
            entries[selection >= 0 && selection < static_cast<int>(entries.size()) ? selection : 0].second;
    else if (!page.full.empty())
        start = page.full.front();
    SEqpPickRequest pick;
    pick.efile = &theFileEQP;
    pick.title = "Select Equipment code";
    pick.code = start;
    pick.classIndex = theFileEQP.GetEqpAt(start)->Class;
    pick.countryIndex = theGame.player[player].country + 1;
    pick.player = player;
    // The picker answers the start code when the user cancels.
    const int chosen = picker(pick);
    // Accepting the start code looks the same as cancelling, so it adds nothing.
    if (chosen == start)
        return FALSE;
    return AddPicked(player, chosen);
}

void CAiBuy::OfferHint()
{
    if (hintPending && theAppState.GetProfileInt("Settings", "DisableMsgBuy4", 0) == 0 &&
        MsgYesNoStr(kBuyHintOpening))
        theAppState.WriteProfileInt("Settings", "DisableMsgBuy4", 1);
    hintPending = 0;
}

void CAiBuy::HintButton()
{
    // The hint is shown in both states; Yes flips the stored setting and No leaves it.
    if (theAppState.GetProfileInt("Settings", "DisableMsgBuy4", 0) == 1) {
        if (MsgYesNoStr(kBuyHintShowAgain))
            theAppState.WriteProfileInt("Settings", "DisableMsgBuy4", 0);
    } else if (MsgYesNoStr(kBuyHintSkip)) {
        theAppState.WriteProfileInt("Settings", "DisableMsgBuy4", 1);
    }
}

// The count serves only the question: the items are dropped by RefillList inside WriteBuyFile. The
// user's No gives FALSE without touching writeFailed, so the callers clear that flag first.
BOOL CAiBuy::WriteAndAskPoolTransports(const CString& path)
{
    const int pool = CountPoolTransports();
    if (pool > 0 &&
        !MsgYesNo(
            "%d pool transport item/s of the list cannot be bought and will not be saved\nDo you want to "
            "continue ?",
            pool))
        return FALSE;
    return WriteBuyFile(path);
}

BOOL CAiBuy::SaveToFile()
{
    writeFailed = false;
    const int total = RefillAllLists();
    outputPath = buy4Path;
    if (outputPath.IsEmpty())
        return FALSE;
    const bool exists = plat::FileExists(outputPath);
    // Past this point a total of 0 means that the file exists, so the question is about emptying
    // it.
    if (total == 0 && !exists)
        return FALSE;
    BOOL yes;
    if (total == 0)
        yes = MsgYesNo("All lists are empty:\n%s\nwill be saved without items\nDo you want to continue ?",
                       outputPath.GetString());
    else if (!changed && exists)
        yes = MsgYesNo(
            "   %s\n  Already exist and you have not changed\n  Do you want to overwrite anyway ?   \n",
            outputPath.GetString());
    else
        yes = MsgYesNo("Current purchase list will be saved to file\n%s\nDo you want to continue ?",
                       outputPath.GetString());
    if (!yes)
        return FALSE;
    return WriteAndAskPoolTransports(outputPath);
}

// FALSE covers no changes, the user's No and a failed write; writeFailed singles out the last.
BOOL CAiBuy::CloseAsk()
{
    writeFailed = false;
    outputPath = buy4Path;
    if (!changed || outputPath.IsEmpty())
        return FALSE;
    if (!MsgYesNo("Custom list is modified ...\nwill you save now ?\n"))
        return FALSE;
    return WriteAndAskPoolTransports(outputPath);
}

BOOL CAiBuy::ImportOld()
{
    if (!buyExists && !aiExists) {
        MsgNotice(" Cannot find: \n %s \n nor \n %s \n", buyPath.GetString(), aiPath.GetString());
        return FALSE;
    }
    // The lists are always saved to the scenario's .buy4 (the window says so): never into the old
    // file about to be read, nor into a file loaded from elsewhere.
    outputPath = buy4Path;
    if (!changed) {
        if (!MsgYesNo("Current purchase list will be overwriten\nDo you want to continue ?"))
            return FALSE;
    } else if (MsgYesNo(
                   "You have made changes in current:  %s\n  Do you want to save before overwrite it ?   \n",
                   outputPath.GetString())) {
        // A save that failed, or that the user stopped at the pool-transport question, keeps the
        // lists: the import would replace what was not saved.
        writeFailed = false;
        // With neither sign, FALSE means that there was nothing to write, such as empty lists and
        // no file yet, and the import goes on.
        if (!WriteAndAskPoolTransports(outputPath) && (writeFailed || CountPoolTransports() > 0))
            return FALSE;
    }
    ClearAllLists();
    if (aiExists)
        ReadBuyFile(aiPath, 1);
    if (buyExists)
        ReadBuyFile(buyPath, 0);
    // The imported lists are not in the .buy4 yet, so closing has to ask about them.
    changed = 1;
    SetActivePage(-1);
    return TRUE;
}

BOOL CAiBuy::LoadFile(CString path)
{
    // Read into emptied lists, and put the old ones back when the file cannot be read: the window
    // still shows them, and Close would otherwise save empty lists over the .buy4.
    const std::array<CBuyTabPlayer, kBuyPlayers> oldPages = pages;
    const SBuyVars oldVars = vars;
    ClearAllLists();
    if (!ReadBuyFile(path, -1)) {
        pages = oldPages;
        vars = oldVars;
        // Needed because ClearAllLists also emptied entries, which the copies do not hold.
        SetActivePage(m_active);
        MsgCannotOpen(path);
        return FALSE;
    }
    changed = 1;
    SetActivePage(-1);
    return TRUE;
}
