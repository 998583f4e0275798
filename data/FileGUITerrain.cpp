// The terrain-cost files (Terrain.txt, TerrainEx.txt), Strings_Efile.txt, Weather.txt and the
// converter that turns an old Terrain.txt into a TerrainEx.txt.
#include "data/FileGUI.h"

#include "core/CFich.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "core/TextScan.h"
#include "data/GameTexts.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A meaningful line: line end dropped, not empty, not a "*" comment, leading blanks and tabs
// skipped. Returns the text after the blanks, or null for a line to skip.
char* Meaningful(char* line)
{
    StripLineEnd(line);
    // The star counts only in the first column: blanks are skipped after this test, so an indented
    // star line is passed on as text.
    if (!*line || *line == '*')
        return nullptr;
    // The result points into the caller's buffer, so callers can edit it in place, but it lasts
    // only until the next line is read.
    char* p = line + std::strspn(line, " \t");
    return *p ? p : nullptr;
}

void Lower(char* s)
{
    CString t(s);
    t.MakeLower();
    // Only the characters are copied back; the old terminator still fits because lower-casing
    // keeps the length.
    std::memcpy(s, t.GetString(), static_cast<size_t>(t.GetLength()));
}

bool Has(const char* text, const char* what)
{
    return std::strstr(text, what) != nullptr;
}

void StoreCost(int terrain, int method, int cond, int value)
{
    // A value of 0, a negative one or text that is no number leaves the cell as it was, so a file
    // can override single costs. The indices are not checked here; the callers must keep them
    // inside the table.
    if (value > 0)
        theSettings.MoveCost[terrain][method][cond] = value;
}

// The comma-separated parts of text, each part its own position (an empty part is a value
// of 0, which keeps the cell).
std::vector<std::string> SplitCommas(const char* text)
{
    std::vector<std::string> parts;
    std::string cur;
    for (const char* p = text;; ++p) {
        if (*p == ',' || *p == 0) {
            // The part is stored even when empty, so positions hold: "5,,7" gives three parts and
            // "5," gives two. An empty text gives one empty part.
            parts.push_back(cur);
            cur.clear();
            if (*p == 0)
                break;
        } else {
            cur += *p;
        }
    }
    return parts;
}

// One Terrain.txt cost line: dry, frozen and mud, separated by commas (a run of commas is
// one separator); a missing part ends the line.
void ReadCostCell(const char* text, int terrain, int method)
{
    int cond = 0;
    const char* p = text;
    while (cond < kGroundConditions) {
        // Skipping the whole run of commas makes this differ from SplitCommas: "254,,255" sets dry
        // to 254 and frozen to 255, and mud keeps its value.
        while (*p == ',')
            ++p;
        if (!*p)
            break;
        StoreCost(terrain, method, cond, std::atoi(p));
        ++cond;
        // atoi has read the leading number only; whatever follows it up to the next comma is
        // passed over.
        while (*p && *p != ',')
            ++p;
    }
}

} // namespace

BOOL FileGUI::ReadTerrain(STerrainTexts* keep)
{
    // A TerrainEx.txt that opens settles the costs, and Terrain.txt is then not read. The
    // converter passes keep to get past this, because it needs the texts of the old file even
    // where a TerrainEx.txt exists.
    if (!keep && ReadTerrainEx())
        return TRUE;

    CString file = FormatStr("%sTerrain.txt", TextFolder().GetString());
    CFich f;
    if (!plat::FileExists(file) || !f.OpenFile(file, "rt", FALSE))
        return FALSE;

    // The file is told apart by position more than by tags, so the stages follow its order. The
    // one step back is from kWaitRails to kCosts, when "[rails]" opens the last cost block.
    enum Stage { kData, kSupply, kCosts, kWaitRails, kAfterRails, kShallowData, kShallowCells, kDone };
    Stage stage = kData;
    int dataLines = 0;
    // k is the number of cost lines per terrain, one for each movement method. It is 12 unless an
    // "[nfv 1]" line after the supply lines raises it to 15; methods from k on keep the costs
    // already in the table.
    int k = 12;
    int terrain = 0, method = 0;
    char buf[1024];
    while (stage != kDone && f.GetLine(buf, sizeof(buf))) {
        char* text = Meaningful(buf);
        if (!text)
            continue;
        // The tags are compared in lower case. The texts stored in keep are therefore lower case
        // too.
        Lower(text);
        if (stage == kData) {
            if (dataLines < 18 && keep)
                keep->terrainData[dataLines] = text;
            if (++dataLines == 19)
                stage = kSupply; // the 19th data line is not used
            continue;
        }
        if (stage == kSupply) {
            // The supply lines may come in any order or be missing. The first line that is none of
            // them ends the stage.
            if (Has(text, "[road-supply") || Has(text, "[rail-supply") || Has(text, "[frozen-supply") ||
                Has(text, "[mud-supply")) {
                if (keep) {
                    if (Has(text, "[road-supply"))
                        keep->roadSupply = text;
                    else if (Has(text, "[rail-supply"))
                        keep->railSupply = text;
                    else if (Has(text, "[frozen-supply"))
                        keep->frozenSupply = text;
                    else
                        keep->mudSupply = text;
                }
                continue;
            }
            // The stage changes before the line is used up: unless it is "[nfv 1]" it runs on into
            // the cost block below. Skipping it would shift all later costs by one method.
            stage = kCosts;
            if (Has(text, "[nfv 1]")) {
                k = 15;
                continue;
            }
            // otherwise this line is the first cost line
        }
        if (stage == kCosts || stage == kWaitRails || stage == kAfterRails) {
            // The tag ends the main cost blocks wherever they stand, so a file without a rails
            // block still gets its shallow-sea costs.
            if (Has(text, "[coastal]") || Has(text, "[shallow]")) {
                stage = kShallowData;
                continue;
            }
            // The tag has an effect only right after the road block is complete. Anywhere else it
            // is passed over and must not be counted as a cost line.
            if (Has(text, "[rails]")) {
                if (stage == kWaitRails) {
                    stage = kCosts;
                    terrain = 20;
                    method = 0;
                }
                continue;
            }
            // Between the blocks, lines without a tag are dropped, so extra text there cannot
            // disturb the count.
            if (stage != kCosts)
                continue;
            ReadCostCell(text, terrain, method);
            if (++method < k)
                continue;
            method = 0;
            // The blocks run through terrains 0 to 17, then 19 for roads and, after "[rails]", 20
            // for rails.
            if (terrain < 17)
                ++terrain;
            else if (terrain == 17)
                terrain = 19; // 18, the shallow sea, has its own block after "[coastal]"
            else if (terrain == 19)
                stage = kWaitRails;
            else
                stage = kAfterRails;
            continue;
        }
        if (stage == kShallowData) {
            // The first line after the tag holds the terrain data and no costs. It gets the name
            // in front, so that it looks like the other data lines when the converter writes it.
            if (keep)
                keep->terrainData[18] = FormatStr("shallow,\t      %s", text);
            stage = kShallowCells;
            method = 0;
            continue;
        }
        if (stage == kShallowCells) {
            ReadCostCell(text, 18, method);
            // Nothing after the last shallow-sea line is read. A file that ends earlier still
            // gives TRUE, with the costs found so far stored.
            if (++method == k)
                stage = kDone;
        }
    }
    return TRUE;
}

BOOL FileGUI::ReadTerrainEx()
{
    CString file = FormatStr("%sTerrainEx.txt", TextFolder().GetString());
    CFich f;
    // FALSE means only that the file is missing or does not open, and it is what sends ReadTerrain
    // on to Terrain.txt. An opened file gives TRUE even if no cost was found in it.
    if (!plat::FileExists(file) || !f.OpenFile(file, "rt", FALSE))
        return FALSE;

    enum Section { kNone, kTerrainCost, kRoads, kRails };
    Section section = kNone;
    // Until the first "#" line the costs go to method 0.
    int method = 0;
    int lineNo = 0;
    char buf[1024];
    while (f.GetLine(buf, sizeof(buf))) {
        ++lineNo;
        char* text = Meaningful(buf);
        if (!text)
            continue;
        Lower(text);
        TrimTrailingChar(text, '\t');
        if (Has(text, "[terrain-cost]")) {
            section = kTerrainCost;
            continue;
        }
        if (Has(text, "[roads-cost]")) {
            section = kRoads;
            continue;
        }
        if (Has(text, "[rails-cost]")) {
            section = kRails;
            continue;
        }
        // Text in front of the first cost header is ignored. In a file from the converter that
        // covers the "[terrain-data]" block and the supply lines.
        if (section == kNone)
            continue;
        if (section == kTerrainCost && text[0] == '#') {
            // atoi stops at the first character that is no digit, so the tabs and the starred
            // method name after the number do no harm: "#3" followed by a name gives 3.
            int m = std::atoi(text + 1);
            if (m < 0 || m >= kMoveMethods) {
                theMainLog.Log("%s (line %d): movement method %d out of range (0..%d), line skipped",
                               file.GetString(), lineNo, m, kMoveMethods - 1);
                method = -1; // its "@" lines must not land on another method
                continue;
            }
            method = m;
            continue;
        }
        if (text[0] != '@')
            continue;
        // The number after "@" picks the ground condition. The word between it and the "=" is only
        // a label and is not checked.
        int cond = std::atoi(text + 1);
        const char* eq = std::strchr(text, '=');
        if (!eq)
            continue;
        if (cond < 0 || cond >= kGroundConditions) {
            theMainLog.Log("%s (line %d): ground condition %d out of range (0..%d), line skipped",
                           file.GetString(), lineNo, cond, kGroundConditions - 1);
            continue;
        }
        // Road and rail lines carry one value per method and do not use the current method, so a
        // bad "#" line spoils only terrain costs.
        if (section == kTerrainCost && method < 0) {
            theMainLog.Log("%s (line %d): no valid movement method for these costs, line skipped",
                           file.GetString(), lineNo);
            continue;
        }
        std::vector<std::string> values = SplitCommas(eq + 1);
        // What a value's position means depends on the section: the terrain in "[terrain-cost]",
        // the movement method for roads and rails.
        int limit = section == kTerrainCost ? kTerrainTypes : kMoveMethods;
        if (static_cast<int>(values.size()) > limit) {
            theMainLog.Log("%s (line %d): %d values for %d cells, the extra values are ignored",
                           file.GetString(), lineNo, static_cast<int>(values.size()), limit);
            // StoreCost does not check its indices, so a longer list would write past the row.
            values.resize(static_cast<size_t>(limit));
        }
        // Under "#2", the line "@0 dry=1,,3" sets the dry cost of method 2 to 1 for terrain 0 and
        // to 3 for terrain 2; terrain 1 keeps its cost. In "[roads-cost]" the same line would set
        // methods 0 and 2 of terrain 19.
        for (size_t i = 0; i < values.size(); ++i) {
            int v = std::atoi(values[i].c_str());
            if (section == kTerrainCost)
                StoreCost(static_cast<int>(i), method, cond, v);
            else
                StoreCost(section == kRoads ? 19 : 20, static_cast<int>(i), cond, v);
        }
    }
    return TRUE;
}

namespace {

// Describes one section of Strings_Efile.txt; its place in the table decides where the lines go.
struct SStringsSection {
    // Must be in lower case, since the header read is lower-cased before the comparison.
    const char* header;
    // The number of lines taken from the section. It also keeps the index inside the target array,
    // so it must not exceed that array's size.
    int entries;
    // The length limit handed to CopyTextField.
    int keep;
};

} // namespace

BOOL FileGUI::ReadStringsEfile(CString file)
{
    if (file.IsEmpty())
        file = FormatStr("%sStrings_Efile.txt", TextFolder().GetString());
    CFich f;
    if (!plat::FileExists(file) || !f.OpenFile(file, "rt", FALSE))
        return FALSE;

    // The row number is the case number in the switch below. A row added, removed or moved here
    // needs the same change there.
    static const SStringsSection kSections[] = {
        {"[classes]", 24, 63},  {"[targets]", 4, 15},  {"[movement]", 15, 19}, {"[movement2]", 1, 19},
        {"[movement3]", 1, 19}, {"[terrain]", 20, 63}, {"[terrain2]", 1, 63},  {"[transports]", 6, 34},
        {"[sides]", 2, 20},     {"[results]", 4, 59},  {"[spaces]", 2, 19},    {"[latitude]", 22, 127},
    };
    const int kNoSection = -1;
    int section = kNoSection;
    int counter = 0;
    char buf[1024];
    while (f.GetLine(buf, sizeof(buf))) {
        char* text = Meaningful(buf);
        if (!text)
            continue;
        ExpandEscapes(text);
        if (text[0] == '[') {
            CString h(text);
            h.MakeLower();
            // Blanks after the closing bracket are cut because the header has to match exactly.
            h.TrimRight(" \t\r\n");
            // A section that appears twice starts again at its first entry and overwrites the
            // earlier names.
            counter = 0;
            // Nothing is stored from these two sections. Closing the current one keeps their lines
            // from landing in its names.
            if (h == "[requisition]" || h == "[unitdata]") {
                section = kNoSection;
                continue;
            }
            for (int i = 0; i < static_cast<int>(std::size(kSections)); ++i)
                if (h == kSections[i].header)
                    section = i;
            continue;
        }
        if (section == kNoSection || counter >= kSections[section].entries)
            continue;
        // A star inside the line starts a remark, which is cut off before the name is stored.
        if (char* star = std::strchr(text, '*'))
            *star = 0;
        const SStringsSection& s = kSections[section];
        // Empty and comment lines were skipped above, so the entry number counts only lines with
        // text.
        int i = counter++;
        switch (section) {
        case 0: CopyTextField(unitClasses[i], sizeof(unitClasses[0]), text, s.keep); break;
        case 1: CopyTextField(TargetTypeNames[i], sizeof(TargetTypeNames[0]), text, s.keep); break;
        case 2: CopyTextField(MoveMethodNames[i], sizeof(MoveMethodNames[0]), text, s.keep); break;
        // "[movement]" can fill entry 14 as well, with its 15th line; whichever comes later in the
        // file stays.
        case 3: CopyTextField(MoveMethodNames[14], sizeof(MoveMethodNames[0]), text, s.keep); break;
        case 4: CopyTextField(MoveMethodNames[15], sizeof(MoveMethodNames[0]), text, s.keep); break;
        case 5: {
            int t = i < 18 ? i : i + 1; // 18, the shallow sea, has its own section
            CopyTextField(TerrainTypeNames[t], sizeof(TerrainTypeNames[0]), text, s.keep);
            break;
        }
        case 6: CopyTextField(TerrainTypeNames[18], sizeof(TerrainTypeNames[0]), text, s.keep); break;
        case 7: CopyTextField(TransportKindNames[i], sizeof(TransportKindNames[0]), text, s.keep); break;
        // Only the first two sides can be renamed here; the neutral one stays.
        case 8: CopyTextField(sides[i], sizeof(sides[0]), text, s.keep); break;
        case 9: CopyTextField(results[i], sizeof(results[0]), text, s.keep); break;
        case 10: CopyTextField(SpaceNames[i], sizeof(SpaceNames[0]), text, s.keep); break;
        case 11: CopyTextField(climateZones[i], sizeof(climateZones[0]), text, s.keep); break;
        default: break;
        }
    }
    return TRUE;
}

void FileGUI::ReadWeather(CString file)
{
    if (file.IsEmpty())
        file = FormatStr("%sWeather.txt", TextFolder().GetString());
    CFich f;
    if (!plat::FileExists(file) || !f.OpenFile(file, "rt", FALSE))
        return;
    int lineNo = 0;
    char buf[1024];
    while (f.GetLine(buf, sizeof(buf))) {
        ++lineNo;
        char* text = Meaningful(buf);
        if (!text || text[0] != '#')
            continue;
        int zone = std::atoi(text + 1);
        if (zone < 0 || zone >= kClimateZoneCount) {
            theMainLog.Log("%s (line %d): climate zone %d out of range (0..%d), line skipped",
                           file.GetString(), lineNo, zone, kClimateZoneCount - 1);
            continue;
        }
        // The name starts after the number and the blanks around it: "#12 Tropical" is zone 12
        // with the name "Tropical". Leading digits are skipped as well, so a name cannot begin
        // with one.
        const char* name = text + 1 + std::strspn(text + 1, " \t0123456789");
        CopyTextField(climateZones[zone], sizeof(climateZones[0]), name, 127);
    }
}

BOOL FileGUI::ConvertTerrainToTerrainEx()
{
    plat::FilePickRequest req;
    req.path = FormatStr("%sTerrainEx.txt", TextFolder().GetString());
    req.title = "Select file to create";
    req.filter = "TXT Files |*.txt|";
    req.defExt = "txt";
    req.open = false;
    CString target = plat::UiHost().PickFile(req);
    if (target.IsEmpty())
        return FALSE;
    // The question comes before anything is read or changed, so declining costs nothing.
    if (plat::FileExists(target) &&
        !MsgYesNo("\n %s already exist \n Do you want to overwrite ? \n", target.GetString()))
        return FALSE;

    // The conversion reads Terrain.txt into the built-in cost table and writes the new file
    // from it; the program's own table (of the e-file loaded) is put back whatever happens.
    struct SCostTableKeeper {
        int32_t kept[kTerrainTypes][kMoveMethods][kGroundConditions];
        SCostTableKeeper()
        {
            // The copy must be taken before the next line resets the table. The destructor then
            // restores it on each way out, early returns included.
            std::memcpy(kept, theSettings.MoveCost, sizeof kept);
            // Starting from the defaults keeps costs of the loaded e-file out of the new file:
            // cells that Terrain.txt leaves open get the built-in value.
            InitDefaultMoveCosts(theSettings);
        }
        ~SCostTableKeeper() { std::memcpy(theSettings.MoveCost, kept, sizeof kept); }
    } keeper;

    STerrainTexts texts;
    // The source is the Terrain.txt in the folder of path, whatever folder was picked for the
    // target.
    if (!ReadTerrain(&texts))
        return FALSE;

    plat::CAtomicFile out;
    // Binary mode writes each line end as a plain line feed on Windows too.
    if (!out.Open(target, "wb"))
        return FALSE;
    // The stream belongs to out, so it is not closed here.
    FILE* fp = out.fp();
    auto put = [fp](const char* s) { std::fputs(s, fp); };

    std::fprintf(fp, "***\n* %sTerrainEx.txt created by Tesselkit\n",
                 GetLastPathItem(SplitPath(target, 0), '\\').GetString());
    put("***\n");
    put("* Terrain type, base-entrenchment, initiative-cap, supply-factor, allow-bridge\n");
    put("* supply factor is a ratio (2 mean half): can be empty or 0 for full supply\n");
    put("* allow-bridge can be empty or zero to be default (no bridge); set to 1 to allow bridge \n");
    put("* avoid_mech-landing restrict units using Mech Movement from landing\n");
    put("* - Mech Movementis any of: TRACK,HALF_TRACK, WHEEL, ALL_TERRAIN or AMPHIBIOUS\n");
    put("* First 3 parameters (type/entrench/inititiative) must be defined,\n");
    put("* while supply-factor and allow-bridge take default values if omitted (4 for SAND, zero for "
        "rest).\n");
    put("*\n");

    put("[terrain-data]\n");
    put("*Terrain= base-entrench, initiative-cap, supply-factor, allow-bridge, Avoid-Mech-Landing\n");
    // Entry 18 is the shallow-sea line built by ReadTerrain. If the old file was too short, the
    // missing entries are written as a number with nothing after the "=".
    for (int i = 0; i <= 18; ++i)
        std::fprintf(fp, "%2d=%s\n", i, texts.terrainData[i].GetString());
    put("\n");

    put("***\n");
    put("* Supply modifiers: will be added to terrain supply percentage\n");
    put("* replace 0 (default with proper values\n");
    put("***\n");
    // Each text is the whole old line with its tag. A missing one leaves an empty line, which the
    // readers skip.
    std::fprintf(fp, "%s\n%s\n%s\n%s\n", texts.roadSupply.GetString(), texts.railSupply.GetString(),
                 texts.frozenSupply.GetString(), texts.mudSupply.GetString());
    put("\n");

    put("***\n");
    put("* Cost to enter terrain, each movement method and ground condition (dry/frozen/mud)\n");
    put("* (254=all movement factors 255=not allowed)\n");
    put("*Format:\n");
    put("* #X\t\t\t* movement method\n");
    put("* @0 dry   = value for each terrain comma delimited\t\t\n");
    put("* @1 frozen= value for each terrain comma delimited\t\t\n");
    put("* @2 mud   = value for each terrain comma delimited\t\t\n");
    put("*\n");
    put("***\n");

    static const char* const kCondLabels[kGroundConditions] = {"dry   =", "frozen=", "mud   ="};
    put("[terrain-cost]\n");
    // One "#" line and three "@" lines per method, in the form ReadTerrainEx reads back. The name
    // after the star is for the human reader only.
    for (int m = 0; m < kMoveMethods; ++m) {
        std::fprintf(fp, "#%d\t\t\t*%s\n", m, MoveMethodNames[m]);
        put("*          Clr,City,  AP,Wood, Boc,Hill, Mtn,Sand,Swmp,Ocen, Riv,Fort,Port,Strm,Esca,ImRi,Rogh, "
            "Cus,Shal\n");
        for (int c = 0; c < kGroundConditions; ++c) {
            std::fprintf(fp, "@%d %s", c, kCondLabels[c]);
            // The position in the line is the terrain number, so the order must stay 0 to 18.
            // Leading zeros only align the columns: atoi reads 008 as decimal 8.
            for (int t = 0; t < 18; ++t)
                std::fprintf(fp, " %03d,", theSettings.MoveCost[t][m][c]);
            std::fprintf(fp, " %03d \n", theSettings.MoveCost[18][m][c]);
        }
        put("\n");
    }

    put("***\n");
    put("* Roads/Rails modifiers to enter terrain, each movement method and ground condition "
        "(dry/frozen/mud)\n");
    put("* (254=all movement factors 255=not allowed)\n");
    put("*\n");
    put("* @0 dry = value for each movement method, comma delimited\t\t\n");
    put("* @1 froz= value for each movement method, comma delimited\t\t\n");
    put("* @2 mud = value for each movement method, comma delimited\t\t\n");
    put("*\n");
    put("***\n");

    const char* kMethodColumns = "*         Track, Half,Wheel,  Leg,Towed,  Air, Deep,Coast,  All, "
                                 "Amph,Naval,Mount, Rail, Helo,  Cus, Hover\n";
    // Terrains 19 and 20 get sections of their own, with one value per method and no "#" lines, as
    // ReadTerrainEx expects.
    for (int terrain = 19; terrain <= 20; ++terrain) {
        put(terrain == 19 ? "[roads-cost]\n" : "[rails-cost]\n");
        put(kMethodColumns);
        for (int c = 0; c < kGroundConditions; ++c) {
            std::fprintf(fp, "@%d %s", c, kCondLabels[c]);
            // The last value is written separately so that no comma follows it; the line then
            // splits into exactly 16 parts, methods 0 to 15.
            for (int m = 0; m < 15; ++m)
                std::fprintf(fp, "  %03d,", theSettings.MoveCost[terrain][m][c]);
            std::fprintf(fp, "  %03d\n", theSettings.MoveCost[terrain][15][c]);
        }
        if (terrain == 19)
            put("\n");
    }
    // Success is reported and the file opened only after Commit has worked.
    if (!out.Commit()) {
        MsgErrorCreating(target);
        return FALSE;
    }

    if (!(theSettings.Options2 & kOpt2SkipOKs))
        MsgNotice("\n  %s successfully created!  \n", target.GetString());
    // The option above silences only the message; the new file is opened either way.
    plat::UiHost().ShellOpen(target);
    return TRUE;
}
