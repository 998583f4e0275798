/*
 * Edits a rules file of "name = value" lines through two lists: the variables that are set and the
 * known ones still free. FillLists reads the file and splits the table rows between the lists,
 * adding and removing move rows across, and ApplyValue puts the value box into the selected line.
 * Each line read remembers its place in the file, so that SaveFile can put unedited lines,
 * comments and other text back as they were read.
 */
#include "scenario/DlgCfgFile.h"

#include "core/MsgBox.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Serves twice: ReadCfgFile cuts this exact text out of the lines it reads, and ShowCurrentLine
// shows it as help. New wording would leave the old note standing in files that already carry it.
const char* const kCfgNotFoundNote = " * Not found in Tesselkit, maybe new or misspelled ?";

namespace {

// Names are compared with the lower-cased name from the file, so a variable entered here with
// capitals would not be found. Rows are addressed by position, also through kCfgSubExRow and
// kCfgNewVarRow, so a row inserted before those two shifts what they mean.
struct SCfgRowText {
    const char* name;
    const char* defaultValue;
    const char* help;
};

// The variables the game knows, at fixed rows: the value written when a row is added is its
// default, blanks included.
const SCfgRowText kRows[kCfgVarRows] = {
    {"pg2mode", "1", "set 1 to play using pg2 compatibility mode"},
    {"no_lose_transport", "1", "Set 1 to keep the transport when an embarked unit is destroyed"},
    {"green", "1", "Set 1 to allow green replacements"},
    {"green_cost", "70", "Set cost percent for green replacements, relative to standar cost (0..100)"},
    {"green_exp", "70", "Set percent of green replacement coming with same experience than unit (0..100)"},
    {"green_defexp", "1", "Set 1 to use the default experience for green replacements"},
    {"green_autorefit", "1", "Set 1 to use green replacements when the AI refits automatically"},
    {"elite_cost", "100",
     "Set cost percent for elite (normal) units, relative to standar cost (100 default)"},
    {"exp_unit_cap", "600", "Set experience cap for units"},
    {"exp_bar_factor", "10", "Set factor to decrease experience gained in combat according bars (0..20)"},
    {"remove_leader", "1", "Set 1 to allow removing leaders from units"},
    {"critical_hit", "1", "Set 1 to allow critical hits in combat"},
    {"am_delayparadrop", "1", "Set 1 to delay paradrops of air missions to the next turn"},
    {"am_atpcheckweather", "1", "Set 1 to check the weather for air transport missions"},
    {"reinf_move", "50", "Set percentage (1..100) of movement to use by reinforces in the turn they arrive"},
    {"flak_ex2", "1", "Set 1 to use the extended flak rules"},
    {"sh_pg1", "1", "Set 1 to use the first game's supply rules"},
    {"upgrade_exp", "80", "Set percentage of experience kept when units upgrade (rest is lost)"},
    {"allow_pontoon_ex", "-1",
     "If -1, Cost to use pontoon is same than bridge+1, else same than bridge. 0, Pontoons restricted to "
     "rivers/streams; 1 can be used on any terrain allowed to build a bridge/road"},
    {"naval_noblock_bridge", "1", "Set 1 to let naval units pass under bridges"},
    {"build_cost", "16,20,12,12,18",
     "Set sequence to customize cost to build: Bridge, Airport, Port, Fort, Station (16,20,12,12,18 "
     "default)"},
    {"class_evade", "!30",
     "Set probability to evade each class (number for each class), Can define a common value prefixing "
     "number "
     "by ! (!30 by default)"},
    {"build_mask", "31",
     "Set a sum of values for facilities allowed to build: Bridge=1, Airport=2, Port=4, Fort=8, Station=16"},
    {"blow_mask", "63",
     "Set a sum of the values for each facilitiy allowed to blow: Bridge=1, Airport=2, Port=4, Fort=8, "
     "Station=16, City=32"},
    {"zoc_evade", "5", "Set a value to reduce evade probability for each additional adjacent enemy"},
    {"sabotage_min", "40", "Set lower range of probability for sabotage to success (40 default)"},
    {"sabotage_max", "85", "Set higher range of probability for sabotage to success (85 default)"},
    {"kamikaze", "1", "Set 1 to allow kamikaze attacks"},
    {"ground_carrier", "1",
     "set >0 to allow ground container: 1 to enter/launch, 2 to allow Combat Support, AirDefense and "
     "FireSupport, 4 to disable launching, 8 allow land unit to enter out of port"},
    {"air2container_deploy", "1", "Set 1 to allow deploying air units into containers"},
    {"supply_ex", "7",
     "Set to compound value to change supply rules:\n1 only zoc of depots, 2 only zoc of city/port,4 depots "
     "expend 1 ammo/turn/unit resupplied"},
    {"evade_special", "1",
     "disable evade: 1 when attacked from air; 2 when attacked from range>1; 4 always, 8 limit 1&2 to ground "
     "units"},
    {"trigger_ex", "1", "Set 1 to use the extended triggers"},
    {"force_weather", "1", "Set 1 to force the scenario's weather"},
    {"zero_msu", "1", "Set 1 to allow units with zero movement to be supplied"},
    {"flak_range", "2", "Set X to make new range limit for flak-type actions, instead of range 1"},
    {"ignore_custom_ename", "1", "Set 1 to ignore the custom names of the equipment"},
    {"g2a_intercept_mode", "2",
     "Set to compound value to change interception rule: 1 = disable air-defense if AD/Flak intercepted; 2 = "
     "allow interception if AD/Flak is not hidden and plane finish movement within range 1"},
    {"ai_refit_free", "1", "Set 1 to let the AI refit for free"},
    {"noldr_auxunits", "1", "Set 1 to disable leaders for auxiliary units"},
    {"noldr_randtype", "0",
     "Set the list (delimited by commas) of random leader type numbers to disable (>=9 and <=34)"},
    {"build_start_ex", "1", "Set 1 to allow building from the start of the turn"},
    {"build_terr_ex", "1", "Set 1 to use the extended building terrain rules"},
    {"air_landmines", "1", "Set 1 to allow air units to drop land mines"},
    {"upgrade_ldr", "1",
     "Set 1 to assign new random (according new equipment) but losing 1 bar\n 2 remove leader and eventually "
     "reduce unit's exp and bars, as to be able to get another leader"},
    {"blow_any_terrain", "1", "Set 1 to allow blowing facilities on any terrain"},
    {"avoid_cbf", "1", "Set 1 to avoid counter-battery fire"},
    {"air_carrier", "1", "Set 1 to allow air carriers"},
    {"wild_weasel_ex", "1",
     "Set 1 to allow planes enabled to fly wild-weasel mission in efile to attack AD/Flaks units firing "
     "first.\n 2 to allow same when flying as an AirMission"},
    {"peg_firesup", "1",
     "Set 1 to restrict fire-sup/air-defence to happen only once per turn. 1 for fire support, 2 for "
     "air-defence, 3 for both."},
    {"ff_mustmatch", "1",
     "Set 1 to force units to land in carrier to match F/F. Only use efile F/F settings for unit and "
     "carrrier/transport, not scenario settings.Values: 1 used to land in carrier/container, 2 to embark"},
    {"subcd_naval_only", "1", "Set 1 to limit the close defence of submarines to naval attacks"},
    {"allow_country0_gtp", "1", "Set 1 to allow ground transports of country 0"},
    {"limit_move2set_bridge", "1", "Set 1 to limit the movement of units setting a bridge"},
    {"sub_ex", "1", "Set 1 to use the extended submarine rules"},
    {"sub_buytra", "1", "Set 1 to allow submarines to buy transports"},
    {"weather_rain_snow", "0,0",
     "Percentage of movement available for units moving on Air/Sea when Rain/Snow weather"},
    {"known_ex", "1", "Set 1 to use the extended rules for known units"},
    {"build_turn", "2,2,2,2,2", "Set time required (turns) toto build: Bridge, Airport, Port, Fort, Station"},
    {"repair_turn", "2,2,2,2,2,2",
     "Set time required (turns) toto build: Bridge, Airport, Port, Fort, Station, Rest"},
    {"refit_base", "1", "Set 1 to refit only at bases"},
    {"noldr_classunits", "",
     "Set the list (delimited by commas) of unit's classes you want to disable getting a leader"},
    {"attach_minfuel", "1",
     "Define a min value for fuel. Also force the engine to understand fuel bonus as a percentage"},
    {"attach_minmove", "1",
     "Define a min value for Fast Speed. Also force the engine to understand Fast Speed as a percentage"},
    {"air_noblock", "0", "Set 1 to let air units not block movement"},
    {"newcores_use_scensettings", "0", "Set 1 to let new core units use the scenario settings"},
    {"attach_on", "1", "Set 1 to enable attachments"},
    {"attach_mincost", "30", "Set minimal cost for attachment when no specified "},
    {"attach_factor", "25", "Set attachment's cost percentage of unit cost"},
    {"attach_armycost", "1",
     "Set 1 if attachment counts in army cost, 2 count in army cost only if not defined penalty"},
    {"attach_1", "Recon,0,2,-1,30,25,1", "* Set attach1: (Recon) increase spot. Reduce movement"},
    {"attach_2", "Air Defense,0,2,-1,30,25,2",
     "* Set attach2: (AirDefense) increase air defense. Reduce initiative"},
    {"attach_3", "Bridging, 0, 2, -1, 30, 25,1",
     "* Set attach3: (Bridging) allows to set bridges. Reduce movement"},
    {"attach_4", "AntiTank, 0, 2, -1, 30, 25,1",
     "* Set attach4: (AntiTank) increase hard attack. Reduce movement"},
    {"attach_5", "Support, 0, 2, -1, 30, 25,1",
     "* Set attach5: (Support) gives combat support. Reduce movement"},
    {"attach_6", "Forward Observer, 0, 2, -1, 30, 25,1",
     "* Set attach6: (ForwardObserver) increase artillery support. Reduce movement"},
    {"attach_7", "Special Munition, 0, 2, -1, 30, 25,1",
     "* Set attach7: (SpecialMunition) increase soft attack. Reduce movement"},
    {"attach_8", "FastEntrench, 0, 2, -1, 30, 25,2",
     "* Set attach8: (FastEntrench) increase entrenchment rate. Reduce initiative"},
    {"attach_9", "Bunker Buster,0,2,-1,30,25,3",
     "* Set attach9: (BunkerBuster) reduces effe.defense of bunkers and disable fort terrain bonus. Reduce "
     "ammo"},
    {"attach_10", "Fast Builder,0,2,-1,30,25,2",
     "* Set attach10: (FastBuilder) builds faster. Reduce initiative"},
    {"attach_11", "Fuel Pods,0,2,-1,30,25,1", "* Set attach11: (FuelPods) increase fuel. Reduce movement"},
    {"attach_12", "Fast Speed,0,2,-1,30,25,2",
     "* Set attach12: (FastSpeed) increase movement. Reduce initiative"},
    {"Click:  '<<' button to add new $Var", "?", "Created with parameter=1, so you might edit if different"},
};

// The header every written file starts with; a file read back starts with it and gets it anew.
const char* const kHeader[] = {
    "* --- CFG setting file created by Tesselkit.",
    "* --- only $Variables included.",
    "* --- Parameters for attachments:",
    "*     denomination,  \t\tdisable, bonus,penalty, min-cost, fact-cost, Malus-type   Bonus   Default "
    "penalty-type",
    "",
};
constexpr size_t kHeaderCount = sizeof kHeader / sizeof kHeader[0];

// Reads one line of any length without its line feed. A blank line gives true with an empty
// string, and a last line without a line feed still counts; false comes only when nothing was left
// to read.
bool ReadLine(FILE* fp, std::string& line)
{
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(fp)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line += static_cast<char>(c);
    }
    return any;
}

// Cuts blanks only; ReadCfgFile has turned tabs into blanks before. In " a b " the first index is
// 1 and the last 3, so three characters remain: "a b".
std::string TrimBlanks(const std::string& s)
{
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return std::string();
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

} // namespace

DlgCfgFile::DlgCfgFile() = default;

void DlgCfgFile::BuildVarTable()
{
    table.clear();
    for (const SCfgRowText& r : kRows)
        table.push_back({CString(r.name), CString(r.defaultValue), CString(r.help)});
    used.assign(kCfgVarRows, 0);
}

// Appends the file's variable lines to current, so the caller clears that list and builds the
// table first. FALSE means that the path is empty or the file is missing or cannot be opened;
// m_fileLines is then empty.
BOOL DlgCfgFile::ReadCfgFile()
{
    m_fileLines.clear();
    m_headerLines = 0;
    if (path.IsEmpty() || !plat::FileExists(path))
        return FALSE;
    FILE* fp = plat::FOpen(path, "rt");
    if (!fp)
        return FALSE;
    std::string raw;
    while (ReadLine(fp, raw)) {
        // A note that an older save left behind is not part of the line.
        const size_t note = raw.find(kCfgNotFoundNote);
        if (note != std::string::npos)
            raw.erase(note, std::strlen(kCfgNotFoundNote));
        m_fileLines.push_back(raw);
    }
    std::fclose(fp);
    // Counts how many leading lines equal the header. Four of the five are enough, so a file that
    // lost the blank line is still recognised; with three or fewer the count drops to 0 and those
    // lines are kept as the file's own.
    while (m_headerLines < kHeaderCount && m_headerLines < m_fileLines.size() &&
           m_fileLines[m_headerLines] == kHeader[m_headerLines])
        ++m_headerLines;
    if (m_headerLines < kHeaderCount - 1) // only our whole header is ours to replace
        m_headerLines = 0;

    // Example: a tab, "Green", a tab and "= 1 * mine" become "Green = 1 * mine", and the name,
    // lower-cased to "green", finds its row. The list keeps the capitals, and m_fileLines keeps
    // the tabs as well.
    for (size_t i = m_headerLines; i < m_fileLines.size(); ++i) {
        std::string text = m_fileLines[i];
        std::replace(text.begin(), text.end(), '\t', ' ');
        text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
        if (text.empty() || text[0] == '*')
            continue;
        // Starting at index 1 passes over a '=' in front. "=a=1" gets through here, but its name,
        // taken up to the first '=', is empty and is skipped below.
        const size_t eq = text.find('=', 1);
        if (eq == std::string::npos)
            continue;
        std::string name = TrimBlanks(text.substr(0, text.find('=')));
        if (name.empty())
            continue;
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Every value is kept: 0, negative numbers, lists and empty values are what several
        // of the game's own defaults look like.
        int row = kCfgNewVarRow;
        // sub_hidden counts as another name for the variable of kCfgSubExRow, and the loop below
        // then has nothing to look for. A name found nowhere keeps kCfgNewVarRow, the row shared
        // by all unknown variables.
        if (name == "sub_hidden")
            row = kCfgSubExRow;
        for (int r = 0; r < kCfgNewVarRow && row == kCfgNewVarRow; ++r)
            if (name == table[r].name.GetString())
                row = r;
        SCfgLine line;
        line.text = text.c_str();
        line.row = row;
        line.source = static_cast<int>(i);
        current.push_back(line);
        used[row] = 1;
    }
    return TRUE;
}

// Writes the header, then the file's own lines, then the added ones in list order. It leaves the
// lists and m_fileLines alone, so a second save from the same state writes the same text. FALSE,
// after an error message, when opening or committing fails.
BOOL DlgCfgFile::WriteCfgFile()
{
    plat::CAtomicFile out;
    if (!out.Open(path, "wt")) {
        MsgErrorCreating(path);
        return FALSE;
    }
    FILE* fp = out.fp();
    for (const char* h : kHeader)
        std::fprintf(fp, "%s\n", h);
    // The file's own lines in their places; a line of the list that was edited replaces its
    // source, a removed one is left out.
    std::vector<const SCfgLine*> bySource(m_fileLines.size(), nullptr);
    // Added lines have a negative source, which must not be used as an index; they follow in the
    // last loop.
    for (const SCfgLine& l : current)
        if (l.source >= 0)
            bySource[l.source] = &l;
    // A listed line is written with its new text if edited, else as it was read, tabs included. An
    // unlisted one is a comment, a blank line or a line without a usable name, which is kept, or a
    // removed variable, which is not.
    for (size_t i = m_headerLines; i < m_fileLines.size(); ++i) {
        if (bySource[i])
            std::fprintf(fp, "%s\n",
                         bySource[i]->edited ? bySource[i]->text.GetString() : m_fileLines[i].c_str());
        else if (!m_removedSources.count(static_cast<int>(i)))
            std::fprintf(fp, "%s\n", m_fileLines[i].c_str());
    }
    for (const SCfgLine& l : current)
        if (l.source < 0)
            std::fprintf(fp, "%s\n", l.text.GetString());
    if (!out.Commit()) {
        MsgErrorCreating(path);
        return FALSE;
    }
    return TRUE;
}

// Inserts a row in name order and selects it. strcmp puts capitals before small letters, so the
// "Click:" row stands above the variables. The new-variable row is held only once; a further call
// just selects it.
void DlgCfgFile::InsertAvailable(int row)
{
    if (row == kCfgNewVarRow && std::find(available.begin(), available.end(), row) != available.end()) {
        availableSel =
            static_cast<int>(std::find(available.begin(), available.end(), row) - available.begin());
        return;
    }
    auto pos = std::upper_bound(available.begin(), available.end(), row, [this](int a, int b) {
        return std::strcmp(table[a].name.GetString(), table[b].name.GetString()) < 0;
    });
    availableSel = static_cast<int>(pos - available.begin());
    available.insert(pos, row);
}

// Starts over from the file and drops unsaved edits. The order matters: the table, the cleared
// lists, the read that sets used, and only then the rows still free. Without a file, current stays
// empty and every row is offered.
void DlgCfgFile::FillLists()
{
    BuildVarTable();
    current.clear();
    available.clear();
    m_removedSources.clear();
    ReadCfgFile();
    for (int r = 0; r < kCfgVarRows; ++r)
        if (!used[r] || r == kCfgNewVarRow)
            InsertAvailable(r);
    // The inserts left availableSel on the last row put in, so both selections return to the top,
    // or to -1 for an empty list.
    currentSel = current.empty() ? -1 : 0;
    availableSel = available.empty() ? -1 : 0;
    ShowCurrentLine();
}

// Must follow each change of currentSel, because ApplyValue writes value into whichever line is
// selected. With no valid selection the outputs are cleared.
void DlgCfgFile::ShowCurrentLine()
{
    if (currentSel < 0 || currentSel >= static_cast<int>(current.size())) {
        help.Empty();
        value.Empty();
        showAttachHelp = false;
        return;
    }
    const SCfgLine& line = current[currentSel];
    showAttachHelp = IsAttachRow(line.row);
    CString text = line.text;
    // An unknown variable shows its own text from '*' on, else the not-found note if it came from
    // the file; one added by hand gets the help of the new-variable row.
    if (line.row == kCfgNewVarRow && line.text.Find('*') >= 0)
        help = line.text.Mid(line.text.Find('*'));
    else if (line.row == kCfgNewVarRow && line.source >= 0)
        help = kCfgNotFoundNote + 1;
    else
        help = table[line.row].help;
    // The value lies between the first '=' and the '*': "foo = 3 * note" gives "3". Lists keep
    // their inner blanks, as only the ends are trimmed.
    const int star = text.Find('*');
    if (star >= 0)
        text = text.Left(star);
    const int eq = text.Find('=');
    if (eq < 0) {
        value.Empty();
        return;
    }
    value = text.Mid(eq + 1);
    value.TrimLeft(' ');
    value.TrimRight(' ');
}

CString DlgCfgFile::AvailableHelp() const
{
    if (availableSel < 0 || availableSel >= static_cast<int>(available.size()))
        return CString();
    return table[available[availableSel]].help;
}

// A known variable is rebuilt with its table name, so an edited sub_hidden line comes out under
// that name. An unknown one keeps its text up to '=': "Foo=1" with the value 2 becomes "Foo=2".
void DlgCfgFile::ApplyValue()
{
    if (currentSel < 0 || currentSel >= static_cast<int>(current.size()))
        return;
    SCfgLine& line = current[currentSel];
    CString text;
    if (line.row != kCfgNewVarRow) {
        text = table[line.row].name + " = " + value;
    } else {
        const int eq = line.text.Find('=');
        text = eq >= 0 ? line.text.Left(eq + 1) + value : line.text + " = " + value;
    }
    // Leaving the box without a change keeps the file's own line as it was.
    CString shown = line.text;
    // In "green_cost = 70 * cheap" the part before '*' gives the old value "70". If the box holds
    // "70" the line stays, note included; with "50" it becomes "green_cost = 50". Only unedited
    // lines from the file are compared.
    const int star = shown.Find('*');
    CString before = star >= 0 ? shown.Left(star) : shown;
    const int eq = before.Find('=');
    CString oldValue = eq >= 0 ? before.Mid(eq + 1) : CString();
    oldValue.TrimLeft(' ');
    oldValue.TrimRight(' ');
    if (!line.edited && line.source >= 0 && eq >= 0 && oldValue == value)
        return;
    line.text = text;
    line.edited = true;
}

// Moves the selected variable to the end of current with its default value. ShowCurrentLine then
// replaces value, so text still in the box has to go through ApplyValue beforehand.
void DlgCfgFile::AddAvailable(const CString& newName)
{
    if (availableSel < 0 || availableSel >= static_cast<int>(available.size()))
        return;
    const int row = available[availableSel];
    // This row stays in available, so that further names can be added; without a name nothing
    // changes.
    if (row == kCfgNewVarRow) {
        if (newName.IsEmpty())
            return;
        used[row] = 1;
        AddNew(newName);
        return;
    }
    used[row] = 1;
    available.erase(available.begin() + availableSel);
    // After the erase the same index means the next row; past the end it steps back, and an empty
    // list gives -1.
    if (availableSel >= static_cast<int>(available.size()))
        availableSel = static_cast<int>(available.size()) - 1;
    SCfgLine line;
    line.text = table[row].name + " = " + table[row].defaultValue;
    line.row = row;
    current.push_back(line);
    currentSel = static_cast<int>(current.size()) - 1;
    ShowCurrentLine();
}

// Adds an unknown variable with the value 1 and selects it: "foo" becomes "foo=1".
void DlgCfgFile::AddNew(const CString& name)
{
    if (name.IsEmpty())
        return;
    SCfgLine line;
    line.text = name + "=1";
    line.row = kCfgNewVarRow;
    current.push_back(line);
    currentSel = static_cast<int>(current.size()) - 1;
    ShowCurrentLine();
}

void DlgCfgFile::RemoveCurrent()
{
    if (currentSel < 0 || currentSel >= static_cast<int>(current.size()))
        return;
    // A copy, because after the erase a reference would stand for another line or for none.
    const SCfgLine line = current[currentSel];
    // Without this mark WriteCfgFile would take the line for unlisted text and write it back.
    if (line.source >= 0)
        m_removedSources.insert(line.source);
    used[line.row] = 0;
    current.erase(current.begin() + currentSel);
    // Removing index 2 of three lines selects 1, removing index 0 selects the line that follows,
    // and removing the only line gives -1.
    if (currentSel >= static_cast<int>(current.size()))
        currentSel = static_cast<int>(current.size()) - 1;
    // A row set twice in the file stays taken while one of its lines is left.
    for (const SCfgLine& l : current)
        if (l.row == line.row)
            used[line.row] = 1;
    if (!used[line.row] || line.row == kCfgNewVarRow)
        InsertAvailable(line.row);
    ShowCurrentLine();
}

// Applies the box first, so that a value just typed is saved too. FALSE comes only from a failed
// write; with an empty list the result is TRUE whatever the user answers.
BOOL DlgCfgFile::SaveFile()
{
    ApplyValue();
    // With an empty list nothing is written: an existing file is deleted if the user agrees, else
    // it stays on disk as it is.
    if (current.empty()) {
        if (!path.IsEmpty() && plat::FileExists(path) &&
            MsgYesNo("No $Variables to save in CFG file\n Do you want to remove this CFG file ?\n")) {
            if (plat::DeleteFile(path))
                MsgNotice("File: %s\n removed !!!\n", path.GetString());
            else
                MsgNotice("File: %s\n could not be removed !!!\n", path.GetString());
        } else {
            MsgNotice("Nothing to save ...");
        }
        return TRUE;
    }
    return WriteCfgFile();
}
