// Map names: the name list, the name text files of the game and the name tools.
#include "map/CGameMap.h"

#include "core/AppServices.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "map/MapId.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Keeps the map's name list and the hexes that point into it by index in step, and moves names
// between the map and text files. A load finds the text file by map number and hands it to the
// import, which collects the lines first and then rebuilds both the list and the hex indexes. The
// export walks the hexes, not the list, so a name that no hex uses is not written. Index 0 means a
// hex without a name, so whatever renumbers the list must also renumber the hexes.
const char kNamesFileTitle[] = "Select a text file with the names for this MAP";
const char kTextFilter[] = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|";

// One line of a name file: "(col,row) #name". False for lines that are not name lines.
bool ParseNameLine(const CString& line, int& col, int& row, CString& name)
{
    // The bracket must be the first character, so the caller trims leading blanks. In "(12,07)
    // #Oak Hill" the marks are found at 0, 3, 6 and 8, which gives column 12, row 7 and the name
    // "Oak Hill".
    const int open = line.Find('(');
    if (open != 0)
        return false;
    const int comma = line.Find(',', open + 1);
    if (comma < 0)
        return false;
    const int close = line.Find(')', comma + 1);
    if (close < 0)
        return false;
    const int hash = line.Find('#', close + 1);
    if (hash < 0)
        return false;
    // atoi reads "07" as decimal 7 and gives 0 for text without digits. The range is not checked
    // here but where the hex is set.
    col = std::atoi(line.Mid(open + 1, comma - open - 1));
    row = std::atoi(line.Mid(comma + 1, close - comma - 1));
    name = line.Mid(hash + 1);
    return true;
}

} // namespace

CString FindStandardNamesFile(uint16_t number)
{
    const CString& game = theSettings.GameFolder;
    // The order is the priority. For map 7 these are 007.txt, MAP007.txt and MAP_007.txt in MAP,
    // then 007.txt in MAPNAMES.
    const CString candidates[] = {
        FormatString("%sMAP%c%03d.txt", game.GetString(), kPathSep, number),
        FormatString("%sMAP%cMAP%03d.txt", game.GetString(), kPathSep, number),
        FormatString("%sMAP%cMAP_%03d.txt", game.GetString(), kPathSep, number),
        FormatString("%sMAPNAMES%c%03d.txt", game.GetString(), kPathSep, number),
    };
    for (const CString& c : candidates)
        if (FileExists(c))
            return c;
    // With no file found the result is still a path, the one DefaultNamesPath gives for a numbered
    // map, so callers must test that it exists.
    return candidates[2];
}

void CGameMap::LoadNamesForMap(uint16_t number, CString folder)
{
    CString chosen;
    // Files in the given folder win over the game's own. The unpadded forms matter below 100: map
    // 7 is looked for as MAP007, MAP_007, MAP7 and MAP_7.
    if (!folder.IsEmpty()) {
        folder = WithTrailingSep(folder);
        const CString candidates[] = {
            FormatString("%sMAP%03d.txt", folder.GetString(), number),
            FormatString("%sMAP_%03d.txt", folder.GetString(), number),
            FormatString("%sMAP%d.txt", folder.GetString(), number),
            FormatString("%sMAP_%d.txt", folder.GetString(), number),
        };
        for (const CString& c : candidates)
            if (FileExists(c)) {
                chosen = c;
                break;
            }
    }
    if (chosen.IsEmpty())
        chosen = FindStandardNamesFile(number);
    // Entry 0 is a placeholder that keeps real names at index 1 and up, even when no name file is
    // found.
    if (m_Names.empty())
        m_Names.emplace_back("No name");
    m_NameCount = static_cast<int>(m_Names.size());
    // ImportNames opens a file dialog for a path that does not exist; testing first keeps a map
    // load from asking the user.
    if (FileExists(chosen))
        ImportNames(chosen);
}

CString CGameMap::DefaultNamesPath()
{
    // The number found from the picture's name is stored, so merely asking for the path can change
    // m_MapNumber.
    if (m_MapNumber == kNoMapNumber)
        m_MapNumber = GetMapNumber(SplitPath(m_Picture.fileName, 1));
    const CString& game = theSettings.GameFolder;
    if (m_MapNumber == kNoMapNumber) {
        // A map without a number is named after its file; a pattern would become the name of
        // the file written.
        CString name = SplitPath(m_FilePath, 1);
        if (name.IsEmpty())
            name = "NewMap";
        return FormatString("%sMAP%c%s.txt", game.GetString(), kPathSep, name.GetString());
    }
    return FormatString("%sMAP%cMAP_%03d.txt", game.GetString(), kPathSep, m_MapNumber);
}

int CGameMap::ImportNames(CString path)
{
    // A load must therefore set m_MapDefined before it asks for the names, as LoadMap does.
    if (!m_MapDefined)
        return 0;
    if (path.IsEmpty() || !FileExists(path)) {
        plat::FilePickRequest req;
        req.path = DefaultNamesPath();
        req.title = kNamesFileTitle;
        req.filter = kTextFilter;
        req.defExt = "txt";
        req.open = true;
        path = plat::UiHost().PickFile(req);
        if (path.IsEmpty())
            return 0;
    }
    return ImportNamesFromFile(path);
}

int CGameMap::ImportNamesFromFile(const CString& path)
{
    FILE* f = plat::FOpen(path, "rt");
    if (!f) {
        MsgCannotOpen(path);
        return 0;
    }
    // The whole file is read before the map is touched: a text that gives no name (release
    // notes, a file of another kind) must not cost the map the names it has.
    struct SLine {
        int col, row;
        CString name;
    };
    std::vector<SLine> lines;
    int emptyNames = 0;
    char buf[1024];
    while (std::fgets(buf, sizeof(buf), f)) {
        CString line(buf);
        // A last line without a line feed is a name like any other.
        if (!line.IsEmpty() && line[line.GetLength() - 1] == '\n')
            line = line.Left(line.GetLength() - 1);
        line.TrimLeft(" \t");
        if (line.IsEmpty() || line[0] == '*')
            continue;
        int col = 0, row = 0;
        CString name;
        // The two heading lines of an exported file fall out here, because they begin with '[' and
        // '-' and not with a bracket.
        if (!ParseNameLine(line, col, row, name))
            continue;
        if (name.IsEmpty()) {
            ++emptyNames;
            continue;
        }
        lines.push_back({col, row, name});
    }
    std::fclose(f);
    if (lines.empty()) {
        MsgError("No map names found in\n%s\n\nThe names of the map are kept as they were", path.GetString());
        return 0;
    }
    // The file's names replace the list, so no cell may keep an index into the old one.
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c)
            GetCellRC(r, c).nameIndex = 0;
    ClearNames();
    // When two lines give the same hex, the later one wins.
    for (const SLine& l : lines) {
        const uint16_t index = AddName(l.name);
        // A line with a place outside the grid still adds its name to the list; only the hex
        // assignment is skipped.
        if (l.col >= 0 && l.col < kMapMaxCols && l.row >= 0 && l.row < kMapMaxRows)
            GetCellRC(l.row, l.col).nameIndex = index;
    }
    if (emptyNames > 0)
        MsgError("Found %d empty names!\nthey have been removed, same as in the game\nbut you should check "
                 "if this "
                 "is correct\nor they should have some text",
                 emptyNames);
    return 1;
}

// Returns the path written, or an empty string if the map is undefined, the list is empty, the
// user cancels or writing fails. A number passed in goes before the map's own in the heading line.
CString CGameMap::ExportNames(CString path, BOOL ask, uint16_t number)
{
    if (number == kNoMapNumber)
        number = m_MapNumber;
    if (!m_MapDefined)
        return CString();
    // The count is taken afresh from the list because it bounds the indexes in the loop below.
    m_NameCount = static_cast<int>(m_Names.size());
    if (m_NameCount < 1) {
        MsgInfo("\nThere are no map names ...\n");
        return CString();
    }
    if (path.IsEmpty())
        path = DefaultNamesPath();
    if (ask) {
        plat::FilePickRequest req;
        req.path = path;
        req.title = kNamesFileTitle;
        req.filter = kTextFilter;
        req.defExt = "txt";
        req.open = false;
        path = plat::UiHost().PickFile(req);
        if (path.IsEmpty())
            return CString();
    }
    // The user chose this file: a failure to write it is said, not swallowed.
    plat::CAtomicFile file;
    if (!file.Open(path, "wt")) {
        MsgErrorCreating(path);
        return CString();
    }
    FILE* f = file.fp();
    const CString title = SplitPath(m_Picture.fileName, 1);
    if (number == kNoMapNumber)
        std::fprintf(f, "[MAP:%s]\n", title.GetString());
    else
        std::fprintf(f, "[MAP:%3d] [%-20s]\n", number, title.GetString());
    std::fprintf(f, "--------------------------------\n");
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            const uint16_t i = GetCellRC(r, c).nameIndex;
            // Index 0 and indexes past the list give no line. The column comes before the row, as
            // ParseNameLine expects: row 7, column 12 becomes "(12,07) #Oak Hill", and a name on
            // three hexes gives three lines.
            if (i >= 1 && i < m_NameCount)
                std::fprintf(f, "(%02d,%02d) #%s\n", c, r, m_Names[i].GetString());
        }
    if (!file.Commit()) {
        MsgErrorCreating(path);
        return CString();
    }
    return path;
}

// Returns the index of the name, or 0 for a cancelled or empty entry, which is also the index of a
// hex without a name.
uint16_t CGameMap::AskNewName()
{
    CString value;
    if (!plat::UiHost().PromptText(AppTitle(), "Enter new name to create (will check to avoid duplicates)",
                                   value))
        return 0;
    if (value.IsEmpty())
        return 0;
    const uint16_t index = AddName(value);
    m_Modified = 1;
    return index;
}

int CGameMap::EditName(int index)
{
    m_NameCount = static_cast<int>(m_Names.size());
    // Entry 0 is refused too, since it is the placeholder.
    if (m_NameCount == 0 || index <= 0 || index >= m_NameCount) {
        MsgError("No name to edit !");
        return 0;
    }
    CString value = m_Names[static_cast<size_t>(index)];
    if (!plat::UiHost().PromptText(AppTitle(), "Edit map name", value) || value.IsEmpty())
        return 0;
    // The text is replaced in place, so the index stays and the hexes that use it show the new
    // name without being touched.
    m_Names[static_cast<size_t>(index)] = value;
    NameListChanged();
    m_Modified = 1;
    return 1;
}

// Drops the names no hex uses and renumbers the hexes. With "No name", A, B, C and hexes using 1
// and 3, B goes, C moves from 3 to 2, and remap becomes 0, 1, 0, 2: the old index selects the new
// one, and 0 marks a dropped name.
int CGameMap::CleanMapNames(int* changed, std::vector<uint16_t>* remap)
{
    if (remap)
        remap->clear();
    if (m_Names.empty()) {
        MsgInfo(" No map names to clean \n");
        return 0;
    }
    // ClearNames empties the list, so the names are added again from this copy.
    const std::vector<CString> copy = m_Names;
    std::vector<char> used(copy.size(), 0);
    int wrong = 0;
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            const size_t i = GetCellRC(r, c).nameIndex;
            if (i < copy.size())
                used[i] = 1;
            else
                ++wrong;
        }
    // The names kept stay in the order of the list, so a clean that removes nothing moves no
    // index and the name combo, the brush and the marks keep meaning the same names.
    ClearNames();
    std::vector<uint16_t> newIndex(copy.size(), 0);
    for (size_t i = 1; i < copy.size(); ++i)
        if (used[i])
            newIndex[i] = AddName(copy[i]);
    BOOL moved = FALSE;
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            SHex& h = GetCellRC(r, c);
            // An index past the old list has no name to follow and becomes 0.
            const uint16_t to = h.nameIndex < copy.size() ? newIndex[h.nameIndex] : 0;
            if (to != h.nameIndex) {
                h.nameIndex = to;
                moved = TRUE;
            }
        }
    m_NameCount = static_cast<int>(m_Names.size());
    // Dropping the last name moves no hex index, so the lists are compared as well.
    if (m_Names != copy)
        moved = TRUE;
    // Bad hexes are counted one by one along with the dropped names: 10 entries, 2 bad hexes and 7
    // entries left give 5.
    const int removed = static_cast<int>(copy.size()) + wrong - m_NameCount;
    if (remap)
        *remap = newIndex;
    if (!moved) {
        MsgInfo(" None unused/wrong names found. Nothing to clean \n");
        return 0;
    }
    if (removed > 0)
        MsgInfo(" Cleaned %d unused/wrong names \n", removed);
    // The flag is only ever set here, so the caller must start it at 0.
    if (changed)
        *changed = 1;
    if (IDocHost* doc = GetDocHost())
        doc->SetModifiedFlag(TRUE);
    return removed;
}
