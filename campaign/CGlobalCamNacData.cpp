/*
 * Edits a table of country numbers with their replacements and rewrites the country bytes of a set
 * of scenario files by it. OnInitDialog settles the folder and the nations names, FillFromNations
 * starts the table with each country replacing itself, and the table can then be edited, loaded or
 * saved. Cells are display text of which only the leading number counts, so names can change
 * without altering the result. OnOK first turns the rows into countryMap, and ReplaceInScenario
 * then looks bytes up in that map, so a number that does not fit stops the run before a file is
 * opened.
 */
#include "campaign/CGlobalCamNacData.h"

#include "app/CAppDoc.h"
#include "app/FileSelect.h"
#include "app/FolderSelect.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "map/MapId.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CScenFile.h"
#include "data/CampSlotScenario.h"
#include "data/EFile.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "map/CPos.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kTableFilter = "TBL Files |*.tbl|Text file |*.txt|Csv file |*.csv|LOG Files |*.log|";

// The number leads because CellNumber reads it back from this text. It is padded on the right to
// two places so the names line up: 5 gives "5  Name" and 12 gives "12 Name".
CString CountryLine(int i, const FileGUI& table)
{
    return FormatStr("%-2d %s", i, table.GetCountryName(i).GetString());
}

} // namespace

int CGlobalCamNacData::CellNumber(const CString& cell)
{
    // atoi skips leading blanks and stops at the first character that is not a digit: "12 Korea,
    // South" gives 12, an empty cell gives 0.
    return std::atoi(cell.GetString());
}

// Rows with a replacement keep the file's order at the top. A row without one goes in just below
// them, ahead of earlier rows of its kind, because the insert position only advances past replaced
// rows. Rows A=5, B empty, C=7, D empty come out as A, C, D, B.
std::vector<SNacRow> CGlobalCamNacData::ParseTable(const std::string& text)
{
    std::vector<SNacRow> out;
    size_t at = 0; // rows without a replacement stay below the rows read after them
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // The line without its end; a last line without one is read whole.
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Splitting at the line feed leaves the carriage return of a CR LF file on the line;
        // without this it would end up in the source cell of a line that has no comma.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The test looks at the first character that is not a blank, so an indented "*" line is a
        // comment too.
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '*')
            continue;
        line.erase(0, first);
        // The dialog writes a row as "<source> , <replacement>", and a country name may hold a
        // comma of its own ("Korea, South"): the written separator splits the row when the line
        // has one, the first comma otherwise. The source text keeps its blank before the comma.
        const size_t written = line.find(" , ");
        // written is the index of the blank, so the comma is one further. "12 Korea, South , 5" is
        // cut at the second comma and gives source 12, replacement 5; cut at the first comma, the
        // replacement would start with "South" and read as 0.
        const size_t comma = written != std::string::npos ? written + 1 : line.find(',');
        const CString source(line.substr(0, comma).c_str());
        // A line that does not start with a number above 0 names no country and is dropped.
        if (CellNumber(source) <= 0)
            continue;
        SNacRow row;
        row.source = source;
        // Without a comma the whole line is the source and the replacement cell stays empty. The
        // test is needed because npos + 1 wraps to 0, and the source number would then be read as
        // its own replacement.
        const int replacement = comma == std::string::npos ? 0 : std::atoi(line.c_str() + comma + 1);
        at = std::min(at, out.size());
        if (replacement > 0)
            row.replacement = FormatStr("%d", replacement);
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), row);
        if (replacement > 0)
            ++at;
    }
    return out;
}

// The "*" that opens the title line makes ParseTable skip it when the file is read back, and " , "
// is the separator it looks for first. Rows are written in their present order.
std::string CGlobalCamNacData::TableText(const std::vector<SNacRow>& rows, const CString& campaignFile,
                                         const CString& campaignTitle)
{
    std::string out = FormatStr("* Replacement country table for campaign: %s  \"%s\"\n\n",
                                campaignFile.GetString(), campaignTitle.GetString())
                          .GetString();
    for (const SNacRow& r : rows)
        out += FormatStr("%s , %s\n", r.source.GetString(), r.replacement.GetString()).GetString();
    return out;
}

BOOL CGlobalCamNacData::OnInitDialog()
{
    rows.clear();
    comboItems.clear();
    if (mode == 0) {
        // A folder that is already set is used without asking.
        if (folder.IsEmpty())
            folder = SelectFolder(WithTrailingSep(theSettings.EFileFolder) + "SCENARIO" + CString(kPathSep),
                                  "Select folder ...");
        if (folder.IsEmpty()) {
            MsgError("\n  Must select a folder to run this.  \n\n");
            return FALSE;
        }
        // The separator must be there because DefaultTableName and TargetFiles append a file name
        // or pattern directly to folder.
        folder = WithTrailingSep(folder);
        nations.path = GetParentFolder(folder) + "Nations.txt";
        title = "Global country replacement in folder's scenarios";
        // A folder kept away from the game's folders has no Nations.txt above it: the user names
        // the nations file, rather than being shown a table that can change nothing.
        if (!nations.ReadNations(CString()) && !PickNations(nations))
            MsgNotice("\n  No nations file was read: the table has no countries to replace.  \n\n");
    } else {
        title = "Global country replacement in xcam's scenarios";
        folder = theCampaign.Folder();
        nations.CopyFrom(theFileEQP.texts);
    }
    FillFromNations();
    return TRUE;
}

// Country 0 gets no line although countryCount includes it, so a count of 4 lists countries 1, 2
// and 3. Country i therefore sits at index i - 1 in the combo, which OnSetReplacement relies on.
void CGlobalCamNacData::FillFromNations()
{
    rows.clear();
    comboItems.clear();
    for (int i = 1; i < nations.countryCount; ++i) {
        comboItems.push_back(CountryLine(i, nations));
        rows.push_back({CountryLine(i, nations), FormatStr("%d", i)});
    }
    comboSel = 0;
}

CString CGlobalCamNacData::DefaultTableName() const
{
    if (mode == 1 && !theCampaign.path.IsEmpty())
        return SplitPath(theCampaign.path, 4) + "_countries.tbl";
    return folder + "countries.tbl";
}

// The table is replaced only once the file has been read. A cancelled choice or a failed read
// returns FALSE and keeps the present rows.
BOOL CGlobalCamNacData::OnLoadTable()
{
    const CString path = SelectFile(DefaultTableName(), "Pick country's table", kTableFilter, ".tbl", TRUE);
    std::vector<uint8_t> bytes;
    if (path.IsEmpty() || !plat::ReadWholeFile(path.GetString(), bytes))
        return FALSE;
    rows = ParseTable(std::string(bytes.begin(), bytes.end()));
    return TRUE;
}

BOOL CGlobalCamNacData::OnSaveTable()
{
    const CString path = SelectFile(DefaultTableName(), "Pick country's table", kTableFilter, ".tbl", FALSE);
    if (path.IsEmpty())
        return FALSE;
    // With no campaign loaded the title line is written with an empty file name and an empty
    // title.
    const CString campaignFile = theCampaign.path.IsEmpty() ? CString() : SplitPath(theCampaign.path, 3);
    const std::string text =
        TableText(rows, campaignFile, theCampaign.path.IsEmpty() ? CString() : theCampaign.titleText);
    if (!plat::WriteWholeFile(path.GetString(), text.data(), text.size())) {
        MsgErrorCreating(path);
        return FALSE;
    }
    // The option silences only the success notice; a failed write has already been reported above.
    if (!(theSettings.Options2 & kOpt2SkipOKs))
        MsgNotice("\n  %s  \n  succesfully saved  \n\n", path.GetString());
    return TRUE;
}

// The combo starts at country 1, so its index is one less than the country number: index 4 stores
// "5". A row out of range or a combo without a choice changes nothing.
void CGlobalCamNacData::OnSetReplacement(int row)
{
    if (comboSel < 0 || row < 0 || row >= static_cast<int>(rows.size()))
        return;
    rows[static_cast<size_t>(row)].replacement = FormatStr("%d", comboSel + 1);
}

BOOL CGlobalCamNacData::PickNations(FileGUI& into) const
{
    const CString path = SelectFile(nations.path, "Select NATIONS file", "TXT Files |*.txt|", ".txt", TRUE);
    if (path.IsEmpty())
        return FALSE;
    // The file picked is the one read, whatever it is called.
    return into.ReadNations(path);
}

void CGlobalCamNacData::OnLoadComboNations()
{
    // Reading into a local object keeps nations and the combo as they are when the choice is
    // cancelled or the read fails. Even after a good read only the names are used, and nations
    // stays the source.
    FileGUI loaded;
    if (!PickNations(loaded))
        return;
    if (loaded.countryCount > nations.countryCount)
        MsgNotice(" Warning, the loaded Nations.txt has more countries than the source Nations.txt\n "
                  "Countries bigger "
                  "than %d won't be added to the combobox to avoid errors \n",
                  loaded.countryCount);
    comboItems.clear();
    // The limit is the source's count, not the loaded one, so that index + 1 stays a country the
    // source has. With 41 in the source and 60 in the loaded file, countries 1 to 40 are listed.
    for (int i = 1; i < nations.countryCount; ++i)
        comboItems.push_back(CountryLine(i, loaded));
    comboSel = 0;
}

void CGlobalCamNacData::OnLoadSourceNations()
{
    FileGUI loaded;
    if (!PickNations(loaded))
        return;
    // Only the names shown change: every row keeps the country number it replaces and its
    // replacement, whatever its place in the table.
    const int n = static_cast<int>(rows.size());
    // countryCount includes country 0, so a file with exactly the countries of the table also
    // comes this way: 40 rows against a count of 41.
    if (loaded.countryCount > n) {
        // One row per country of the file, each replaced as the table replaced it; rows for
        // countries the file does not name are kept after them.
        std::vector<SNacRow> table;
        // Both cells start with the same line, which means "replaced by itself" until an old row
        // for that country overwrites the replacement.
        for (int i = 1; i < loaded.countryCount; ++i)
            table.push_back({CountryLine(i, loaded), CountryLine(i, loaded)});
        for (const SNacRow& row : rows) {
            const int source = CellNumber(row.source);
            // Only a source within 1 .. countryCount - 1 has a place in the new table; the check
            // keeps source - 1 inside it.
            if (source >= 1 && source < loaded.countryCount)
                table[static_cast<size_t>(source - 1)].replacement = row.replacement;
            else
                table.push_back({CountryLine(source, loaded), row.replacement});
        }
        rows = std::move(table);
        return;
    }
    for (SNacRow& row : rows)
        row.source = CountryLine(CellNumber(row.source), loaded);
}

BOOL CGlobalCamNacData::BuildCountryMap()
{
    countryMap.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int source = CellNumber(rows[i].source);
        const int replacement = CellNumber(rows[i].replacement);
        // A country byte holds 0 .. 255: a larger number would be stored as another country.
        if (replacement > 255 || source > 255) {
            MsgError("Row %d: country %d cannot be stored in a scenario (0 .. 255).\nNothing was changed.",
                     static_cast<int>(i) + 1, std::max(source, replacement));
            // Earlier rows may already have put entries in the map; clearing it leaves no
            // half-built map behind.
            countryMap.clear();
            return FALSE;
        }
        // Empty replacements and countries replaced by themselves stay out of the map, so a hit in
        // it always means a changed byte. If two rows name the same source, the later one with a
        // real replacement wins.
        if (replacement > 0 && replacement != source)
            countryMap[source] = replacement;
    }
    return TRUE;
}

BOOL CGlobalCamNacData::OnOK()
{
    if (!BuildCountryMap())
        return FALSE;
    // The totals belong to one run and would otherwise add up when OnOK is called again.
    changed = notOpened = playersChanged = unitsChanged = hexesChanged = 0;
    notSaved.clear();
    // With no real replacement in the table no scenario is opened, and the call ends with TRUE and
    // no report.
    if (!countryMap.empty()) {
        CBatchRewriteScope batch(TargetFiles());
        if (!batch.Go())
            return FALSE;
        for (const CString& path : batch.Paths())
            ReplaceInScenario(batch, path);
    }
    // Nothing is reported when every file opened but none held a country to replace. Failed writes
    // have their own message below.
    if (changed > 0 || notOpened > 0) {
        CString text =
            notOpened > 0
                ? FormatStr("  Done ...                        \n  Made changes to %d scenarios    \n  "
                            "Could not open  %d scenarios    \n                                  \n",
                            changed, notOpened)
                : FormatStr("  Done ...                        \n  Made changes to %d scenarios    \n "
                            "                                 \n",
                            changed);
        text += FormatStr("Changed data:\t\t\nPlayers: %d   Units: %d   Hexes: %d \n", playersChanged,
                          unitsChanged, hexesChanged);
        MsgInfoStr(text);
    }
    if (!notSaved.empty()) {
        CString names;
        for (const CString& n : notSaved)
            names += "\n" + n;
        MsgErrorStr("These scenarios could not be written and keep their old countries:" + names);
    }
    return TRUE;
}

std::vector<CString> CGlobalCamNacData::TargetFiles() const
{
    std::vector<CString> paths;
    if (mode == 1) {
        for (const CString& path : CampSlotScenarioFiles(theCampaign))
            if (plat::FileExists(path.GetString()))
                paths.push_back(path);
        return paths;
    }
    CFileFind find;
    bool more = find.FindFile((folder + "*.xscn").GetString());
    while (more) {
        // FindNextFile steps to an entry and tells whether another follows, so the entry is read
        // after the call; the last one is handled although more is then false.
        more = find.FindNextFile();
        if (!find.IsDirectory())
            paths.push_back(find.GetFilePath());
    }
    return paths;
}

void CGlobalCamNacData::ReplaceInScenario(CBatchWriter& batch, const CString& path)
{
    CScenFile scen;
    if (!scen.BatchLoad(path)) {
        ++notOpened;
        return;
    }
    int players = 0, units = 0, hexes = 0;
    // Each byte is looked up once, by its old value, so replacements do not chain: with 1 to 2 and
    // 2 to 1 the two countries swap. The cast loses nothing because BuildCountryMap refuses
    // numbers above 255.
    auto replace = [this](uint8_t& country) {
        const auto it = countryMap.find(country);
        if (it == countryMap.end())
            return false;
        country = static_cast<uint8_t>(it->second);
        return true;
    };
    if (applyPlayers)
        for (SPlayer& p : scen.player) {
            if (p.country == 0)
                continue; // an undefined player stays undefined
            // The player total counts bytes, not players: a player whose own country and two
            // allies are replaced adds 3. An ally byte of 0 is passed over.
            uint8_t* bytes[5] = {&p.country, &p.allies[0], &p.allies[1], &p.allies[2], &p.allies[3]};
            for (uint8_t* b : bytes)
                if (*b != 0 && replace(*b))
                    ++players;
        }
    if (applyUnits)
        for (int i = 1; i <= scen.unitCount; ++i)
            if (replace(scen.GetUnit(i).country))
                ++units;
    if (applyHexes) {
        // A map without a size is scanned whole.
        const int rowsN = scen.m_Rows ? std::min<int>(scen.m_Rows, kMapMaxRows) : kMapMaxRows;
        const int cols = scen.m_Cols ? std::min<int>(scen.m_Cols, kMapMaxCols) : kMapMaxCols;
        for (int r = 0; r < rowsN; ++r)
            for (int c = 0; c < cols; ++c) {
                uint8_t& flag = scen.GetCellRC(r, c).flag;
                if (flag != 0 && replace(flag))
                    ++hexes;
            }
    }
    // A scenario without a replaced byte is not written, and its file stays as it was.
    if (players + units + hexes == 0)
        return;
    if (!scen.BatchSave(batch, path)) {
        notSaved.push_back(path);
        return;
    }
    // Totals are added only after a successful save, so the report covers just the scenarios that
    // were written.
    ++changed;
    playersChanged += players;
    unitsChanged += units;
    hexesChanged += hexes;
}
