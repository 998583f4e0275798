/*
 * Keeps the name tables of one text folder and turns them into combo lists and single names. The
 * tables start from built-in defaults; LoadTexts then prefers Nations.txt with its companion files
 * and otherwise asks for an old GUI file, whose lines are told apart by their number alone. The
 * member path ties the steps together: a reader sets it once its file is open, and the companion
 * lookups that follow search the folder of path, so they must run after it. CountryFilterIndex
 * depends on the entry order FillCountryCombo builds, so the two have to change together.
 */
#include "data/FileGUI.h"

#include <algorithm>

#include "core/CFich.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "core/TextScan.h"
#include "data/GameTexts.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <cstring>

namespace {

const char* const kDefaultResults[kResultCount] = {"Brilliant Victory", "Victory", "Tactical Victory",
                                                   "Loss"};
const char* const kDefaultSides[kSideCount] = {"Side1", "Side2", "Neutral"};
const char* const kDefaultClasses[kUnitClassCount] = {
    "Class none",      "Infantry",       "Tank",          "Recon",
    "Anti-tank",       "FlaK",           "Fortification", "Ground Transport",
    "Rail Transport",  "Artillery",      "Air Defense",   "Fighter",
    "Tactical Bomber", "Level Bomber",   "Air Transport", "Helo Transport",
    "Submarine",       "Destroyer",      "Battleship",    "Carrier",
    "Naval Transport", "Battle Cruiser", "Cruiser",       "Light Cruiser"};
const char* const kDefaultClimates[kClimateZoneCount] = {"Desert. N-Africa, Arabia",
                                                         "Mediter. S-Europe",
                                                         "Subartic. N-Europe, Falklands",
                                                         "Continental. Russia",
                                                         "Subtrop. S-Asia",
                                                         "Tropical. Pacific",
                                                         "Continental. C-Europe",
                                                         "Atlantic. W-Europe",
                                                         "Continental. China, Japan",
                                                         "Continental. North-East-Central USA",
                                                         "Desert. N-Chile, N-Mexico",
                                                         "Desert. Namibia, C-Australia",
                                                         "Mediter. Middle East, Turkey",
                                                         "Mediter. S-Africa, S-Australia",
                                                         "Mediter. S-Chile, Argentina, Uruguay",
                                                         "Mediter. S-E-USA",
                                                         "Mediter. S-W-USA",
                                                         "Subtrop. Central Africa",
                                                         "Subtrop. India, Bangladesh",
                                                         "Subtrop. Latin America, Philippines",
                                                         "Subtrop. N-Australia",
                                                         "Semi-Arid. Mongolia"};

const char* const kTxtFilter = "TXT Files |*.txt|";

CString PickFile(const CString& path, const char* title, const char* filter, const char* defExt, bool open)
{
    // The callers take an empty result as no file chosen and give up.
    plat::FilePickRequest req;
    req.path = path;
    req.title = title;
    req.filter = filter;
    req.defExt = defExt;
    req.open = open;
    return plat::UiHost().PickFile(req);
}

// Reads one line of at most size - 1 bytes and drops its line end; a last line without one
// is kept whole. False at the end of the file.
bool ReadLine(CFich& f, char* buf, int size)
{
    if (!f.GetLine(buf, size))
        return false;
    StripLineEnd(buf);
    return true;
}

} // namespace

FileGUI::FileGUI()
{
    // The header gives these arrays no initial values and SetDefaults clears only countries as a
    // whole, so everything is zeroed here once before the defaults go in.
    std::memset(countries, 0, sizeof(countries));
    std::memset(results, 0, sizeof(results));
    std::memset(sides, 0, sizeof(sides));
    std::memset(unitClasses, 0, sizeof(unitClasses));
    std::memset(climateZones, 0, sizeof(climateZones));
    SetDefaults();
}

FileGUI::~FileGUI() = default;

void FileGUI::SetDefaults()
{
    // The count and the names are cleared together, so a shorter file read next leaves no old name
    // in the slots past its count. path and loaded are not touched.
    countryCount = 0;
    std::memset(countries, 0, sizeof(countries));
    // The last argument is one less than the field size, 59 for a 60-byte name, which leaves room
    // for the terminator.
    for (int i = 0; i < kResultCount; ++i)
        CopyTextField(results[i], sizeof(results[i]), kDefaultResults[i], 59);
    for (int i = 0; i < kSideCount; ++i)
        CopyTextField(sides[i], sizeof(sides[i]), kDefaultSides[i], 59);
    for (int i = 0; i < kUnitClassCount; ++i)
        CopyTextField(unitClasses[i], sizeof(unitClasses[i]), kDefaultClasses[i], 63);
    for (int i = 0; i < kClimateZoneCount; ++i)
        CopyTextField(climateZones[i], sizeof(climateZones[i]), kDefaultClimates[i], 127);
}

void FileGUI::CopyFrom(const FileGUI& source)
{
    // memcpy must not be given overlapping ranges, so copying an object onto itself ends here.
    if (&source == this)
        return;
    path = source.path;
    countryCount = source.countryCount;
    std::memcpy(countries, source.countries, sizeof(countries));
    std::memcpy(results, source.results, sizeof(results));
    std::memcpy(sides[0], source.sides[0], sizeof(sides[0]));
    std::memcpy(sides[1], source.sides[1], sizeof(sides[1]));
    std::memcpy(unitClasses, source.unitClasses, sizeof(unitClasses));
}

CString FileGUI::GetSideName(int side, int width) const
{
    if (side < 0 || side >= kSideCount)
        return CString();
    return FitWidthText(CString(sides[side]), width, FALSE);
}

CString FileGUI::GetCountryName(int country) const
{
    // The bound is the array size and not countryCount, so a slot past the count is legal and
    // gives whatever it holds, which is an empty name after SetDefaults.
    if (country < 0 || country >= kCountrySlots)
        return CString();
    // strnlen stops at the 30 bytes of the slot, so even a name without a terminator cannot run on
    // into the next country.
    return CString(countries[country], static_cast<int>(strnlen(countries[country], sizeof(countries[0]))));
}

void FileGUI::FillCountryCombo(IComboList* combo, const char* firstItem) const
{
    if (!combo)
        return;
    combo->ResetContent();
    if (firstItem && *firstItem)
        combo->AddString(firstItem);
    combo->AddString("All Countries");
    // Country 0 has no numbered entry because "All Countries" stands for it. With a first item and
    // countryCount 4 the entries are 0 the first item, 1 "All Countries", 2 to 4 the countries 1
    // to 3, and 5 "No Country".
    for (int i = 1; i < countryCount && i < kCountrySlots; ++i)
        combo->AddString(FormatStr("%-2d %s", i, GetCountryName(i).GetString()));
    combo->AddString(FormatStr("-- %s", "No Country"));
}

int FileGUI::CountryFilterIndex(int country) const
{
    // The combo lists "All Countries" (country 0) and countries 1 .. countryCount - 1.
    const int listed = std::max(1, std::min(countryCount, kCountrySlots));
    // With countryCount 4, country 3 gives entry 4 and country 255 gives entry 5, the last one.
    // listed is at least 1 because "All Countries" is in the combo even when no country has been
    // read.
    return country >= 0 && country < listed ? country + 1 : listed + 1;
}

void FileGUI::FillClassCombo(IComboList* combo, const char* firstItem, int firstClass) const
{
    if (!combo)
        return;
    combo->ResetContent();
    // firstClass counts only together with a first item. Without one the list starts at class 0,
    // so the entry index equals the class number; with a first item and firstClass 1 it does so
    // too, because the first item takes the place of class 0.
    if (firstItem && *firstItem)
        combo->AddString(firstItem);
    else
        firstClass = 0;
    // A negative start would index in front of unitClasses; a start past the last class simply
    // adds nothing.
    if (firstClass < 0)
        firstClass = 0;
    for (int c = firstClass; c < kUnitClassCount; ++c)
        combo->AddString(FormatStr("%-2d %s", c, unitClasses[c]));
}

CString FileGUI::AskNationsFile(CString initialPath, BOOL open)
{
    if (initialPath.IsEmpty())
        initialPath = theSettings.GetNationsTxtPath(TRUE);
    return PickFile(initialPath, "Select NATIONS file", kTxtFilter, "txt", open != FALSE);
}

CString FileGUI::TextFolder() const
{
    return SplitPath(path, 0);
}

BOOL FileGUI::LoadTexts(CString textPath)
{
    // An empty argument reloads the folder of the current path, and with no path either the e-file
    // folder of the settings is used.
    if (textPath.IsEmpty())
        textPath = path;
    CString folder = textPath.IsEmpty() ? theSettings.EFileFolder : SplitPath(textPath, 0);

    CString nations = folder + "Nations.txt";
    // Once Nations.txt exists the GUI file is no longer considered, even if reading it fails.
    if (plat::FileExists(nations)) {
        if (!ReadNations(nations))
            return FALSE;
        // The companions come from the folder of the Nations.txt just read (path).
        ReadTerrain(nullptr);
        // The results of the companion readers are dropped: a folder without these files still
        // counts as loaded and keeps the names it has.
        ReadStringsEfile(CString());
        // Weather.txt has to come after Strings_Efile.txt: both can fill climateZones, and the
        // later one wins.
        ReadWeather(CString());
        return TRUE;
    }

    CString chosen = AskNationsFile(folder + "GUI97.txt", TRUE);
    if (chosen.IsEmpty())
        return FALSE;
    // A lower-case copy serves the test, so chosen keeps its own spelling for opening the file.
    CString lower = chosen;
    lower.MakeLower();
    if (lower.Find("gui") < 0)
        return FALSE;
    if (!ReadGui97(chosen))
        return FALSE;
    if (MsgYesNo("Do you want to create Nations.txt using GUI file loaded ?")) {
        // ReadGui97 has left path on the GUI file. It is moved to the folder first asked for,
        // because WriteNationsFromGui writes to path and the next LoadTexts looks for Nations.txt
        // there.
        path = folder + "Nations.txt";
        WriteNationsFromGui();
        return TRUE;
    }
    return FALSE;
}

BOOL FileGUI::LoadTextsForFile(CString anyFilePath)
{
    if (anyFilePath.IsEmpty())
        return FALSE;
    // Only the folder of the given file matters; the file itself is not opened.
    return LoadTexts(SplitPath(anyFilePath, 0) + "Nations.txt");
}

BOOL FileGUI::ReadGui97(CString gui97Path)
{
    if (gui97Path.IsEmpty() || !plat::FileExists(gui97Path))
        gui97Path = theSettings.GetGui97Path(TRUE);

    CFich f;
    // The dialog comes back until a file opens or the user picks none.
    while (!f.OpenFile(gui97Path, "rt", FALSE)) {
        gui97Path = AskNationsFile(CString(), TRUE);
        if (gui97Path.IsEmpty())
            return FALSE;
    }

    // The old texts are given up only now that a file is open, so a cancelled dialog leaves the
    // tables as they were.
    SetDefaults();
    CopyTextField(countries[0], sizeof(countries[0]), "All Countries", 29);
    countryCount = 1;

    // Every read counts as a line, comments and pieces of over-long lines included: the file
    // is a fixed layout of numbered lines.
    static const int kClassSlots[22] = {0,  1,  2,  3,  4,  5,  6,  7,  9,  10, 11,
                                        12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23};
    char line[1024];
    for (int lineNo = 1;; ++lineNo) {
        if (lineNo <= 26 || lineNo >= 441) {
            if (!ReadLine(f, line, 30))
                break;
            if (countryCount >= kMaxNations)
                break; // country 254 is the last; 255 stays free for "No Country"
            CopyTextField(countries[countryCount], sizeof(countries[0]), line, 29);
            ++countryCount;
        } else if (lineNo <= 32) {
            if (!ReadLine(f, line, 20))
                break;
            if (lineNo <= 28)
                CopyTextField(sides[lineNo - 27], sizeof(sides[0]), line, 19);
            else
                CopyTextField(results[lineNo - 29], sizeof(results[0]), line, 19);
        } else if (lineNo >= 134 && lineNo <= 155) {
            if (!ReadLine(f, line, 1024))
                break;
            int slot = kClassSlots[lineNo - 134];
            CopyTextField(unitClasses[slot], sizeof(unitClasses[0]), line, 63);
        } else {
            // These lines are read only to keep lineNo in step with the layout.
            if (!ReadLine(f, line, 1024))
                break;
        }
    }
    // countryCount is at most 255 here, so the slot exists. The count is not raised, which keeps
    // this name out of the numbered combo entries.
    CopyTextField(countries[countryCount], sizeof(countries[0]), "No Country", 29);
    f.Close();

    // path must be set before ReadMisc, which searches its folder first.
    path = gui97Path;
    loaded = 1;
    ReadMisc(CString());
    return TRUE;
}

BOOL FileGUI::ReadMisc(CString miscPath)
{
    if (miscPath.IsEmpty()) {
        // The search goes from the folder of path to the full path from the settings, and last to
        // the game folder.
        miscPath = SplitPath(path, 0) + theSettings.GetMiscTxtPath(FALSE);
        if (!plat::FileExists(miscPath))
            miscPath = theSettings.GetMiscTxtPath(TRUE);
        if (!plat::FileExists(miscPath))
            miscPath = theSettings.GameFolder + theSettings.GetMiscTxtPath(FALSE);
    }
    if (!plat::FileExists(miscPath))
        return FALSE;

    CFich f;
    while (!f.OpenFile(miscPath, "rt", FALSE)) {
        miscPath = PickFile(miscPath, "Select MISC file", kTxtFilter, "txt", true);
        if (miscPath.IsEmpty())
            return FALSE;
    }
    char line[1024];
    // A file with fewer than 17 lines leaves the remaining names unchanged and still counts as
    // read.
    for (int i = 0; i < 17 && ReadLine(f, line, sizeof(line)); ++i)
        CopyTextField(TerrainTypeNames[i], sizeof(TerrainTypeNames[0]), line, 63);
    return TRUE;
}

BOOL FileGUI::WriteNationsFromGui()
{
    CString target = path.IsEmpty() ? theSettings.GetNationsTxtPath(TRUE) : path;
    // An existing file is never overwritten here.
    if (plat::FileExists(target))
        return FALSE;

    plat::CAtomicFile out;
    if (!out.Open(target, "wt"))
        return FALSE;
    FILE* fp = out.fp();
    std::fprintf(fp, "*Created from GUI97 by %s\n", "Tesselkit ");
    std::fprintf(fp, "*%s\n", RepeatChar(67, '-').GetString());
    // ReadNations takes the first two lines that are neither empty nor comments as the sides, so
    // they have to stand before the countries.
    std::fprintf(fp, "* Sides\n%s\n%s\n\n", sides[0], sides[1]);
    std::fprintf(fp, "* Nations\n");
    // Country 0 is written as well. ReadNations numbers from 0, so leaving it out would shift each
    // country down by one.
    for (int i = 0; i < countryCount && i < kCountrySlots; ++i)
        std::fprintf(fp, "%s\n", GetCountryName(i).GetString());
    return out.Commit() ? TRUE : FALSE;
}
