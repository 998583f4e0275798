/*
 * Lists the map files of a folder with the picture each one needs, and presents that list in three
 * column orders on screen and in a text report. Scan fills m_files and the two counts, and the
 * other methods work from them, so it has to run first. The sort column is not stored here: the
 * caller keeps it and passes it in. Layout is the common key to the headings, the rows and the
 * lookup of a row's entry, and a change to it must be followed in the methods that spell out the
 * order themselves.
 */
#include "checker/MapFileList.h"

#include "core/MsgBox.h"
#include "core/Paths.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>

namespace {

enum { kColFile = 0, kColOk = 1, kColPic = 2 };

// Which field stands in each column of a sort column's layout.
std::array<int, 3> Layout(int sortColumn)
{
    switch (sortColumn) {
    case 1: return {kColPic, kColOk, kColFile};
    case 2: return {kColOk, kColPic, kColFile};
    default: return {kColFile, kColOk, kColPic};
    }
}

} // namespace

void CMapFileList::Clear()
{
    m_files.RemoveAll();
    m_count = 0;
    m_missingPictures = 0;
}

int CMapFileList::Scan(const CString& folderIn, int format, const CString& pictureFolder)
{
    Clear();
    const CString folder = WithTrailingSep(folderIn);
    // A set, so three map files that need the same absent picture count as one missing.
    std::set<std::string> missing;
    // Many map files share a picture: each picture is looked for once per scan.
    std::unordered_map<std::string, CString> pictures;
    CFileFind find;
    bool more = find.FindFile(folder + (format == 1 ? "*.mapx" : "*.map"));
    while (more) {
        // FindNextFile has to come before the details are read, and its result tells whether
        // another file follows; the current one is still handled when it returns false.
        more = find.FindNextFile();
        if (find.IsDirectory())
            continue;
        CString path = find.GetFilePath();
        const CString ext = GetExtLower(path);
        // "*.map" finds the .mapx files too.
        if (format == 1 ? ext != ".mapx" : ext == ".mapx")
            continue;
        CString key = SplitPath(path, 1);
        key.MakeLower();
        MAP_Node node;
        node.mapFile = key + (format == 1 ? ".mapx" : ".map");
        // Files that cannot be opened or are too short are left out of the list and the count.
        FILE* f = plat::FOpen(path, "rb");
        if (!f)
            continue;
        if (format == 1) {
            // The 21st byte stays zero and ends the text even when all 20 bytes read are in use.
            char name[21] = {};
            const bool ok = std::fseek(f, 12, SEEK_SET) == 0 && std::fread(name, 1, 20, f) == 20;
            std::fclose(f);
            if (!ok)
                continue;
            node.mapNumberText = SplitPath(CString(name), 1);
            // Takes the leading digits only; a name that starts with none gives 0, while the text
            // above keeps the name.
            node.mapNumber = static_cast<uint16_t>(std::atoi(name));
        } else {
            uint8_t w[2] = {};
            const bool ok = std::fread(w, 1, 2, f) == 2;
            std::fclose(f);
            if (!ok)
                continue;
            // Low byte first: the bytes D2 04 give 0x04D2, which is 1234.
            node.mapNumber = static_cast<uint16_t>(w[0] | w[1] << 8);
            node.mapNumberText = FormatString("%d", node.mapNumber);
        }
        // A failed search is stored too, as an empty path, so an absent picture is not searched
        // for again in this scan.
        auto known = pictures.find(node.mapNumberText.str());
        if (known == pictures.end()) {
            const CString bare = PlainStoredName(node.mapNumberText);
            known = pictures
                        .emplace(node.mapNumberText.str(),
                                 bare.IsEmpty() ? CString() : FindMapPicture(bare, FALSE, FALSE))
                        .first;
        }
        const CString picture = known->second;
        node.picturePresent = picture.IsEmpty() ? 0 : 1;
        if (node.picturePresent) {
            node.picturePath = picture;
        } else {
            // The entry then holds the path built for the absent picture. pictureFolder is joined
            // as it stands, so it must end with a separator.
            node.picturePath =
                FormatString("%s%s.png", pictureFolder.GetString(), node.mapNumberText.GetString());
            missing.insert(node.mapNumberText.str());
        }
        m_files.SetAt(key, node);
        ++m_count;
    }
    m_missingPictures = static_cast<int>(missing.size());
    return m_count;
}

CString CMapFileList::CountLabel() const
{
    if (m_missingPictures == 0)
        return FormatString("%d Mapfiles", m_count);
    return FormatString("%d Mapfiles / %d maps missing", m_count, m_missingPictures);
}

std::array<CString, 3> CMapFileList::Headings(int sortColumn)
{
    static const char* const kNames[3] = {"Mapfile", "Ok?", "Pic "};
    const std::array<int, 3> l = Layout(sortColumn);
    return {kNames[l[0]], kNames[l[1]], kNames[l[2]]};
}

std::vector<std::array<CString, 3>> CMapFileList::Rows(int sortColumn) const
{
    const std::array<int, 3> l = Layout(sortColumn);
    std::vector<std::array<CString, 3>> rows;
    for (const auto& [key, node] : m_files.Items()) {
        const CString fields[3] = {node.mapFile, node.picturePresent ? "<Ok>" : "<NF>", node.mapNumberText};
        rows.push_back({fields[l[0]], fields[l[1]], fields[l[2]]});
    }
    // The list keeps its rows sorted by the first column's text.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a[0].CompareNoCase(b[0]) < 0; });
    return rows;
}

// Brings the clicked field to the front. In layout 0 (Mapfile, Ok?, Pic) a click on column 1 gives
// sort column 2, which starts with Ok?, and a click on column 2 gives 1, which starts with the
// picture. The cases must match Layout.
int CMapFileList::SortAfterClick(int sortColumn, int clickedColumn)
{
    if (clickedColumn <= 0 || clickedColumn > 2)
        return sortColumn;
    switch (sortColumn) {
    case 1: return clickedColumn == 1 ? 2 : 0;
    case 2: return clickedColumn == 1 ? 1 : 0;
    default: return clickedColumn == 1 ? 2 : 1;
    }
}

bool CMapFileList::NodeOfRow(const std::array<CString, 3>& row, int sortColumn, MAP_Node& node) const
{
    node.Reset();
    // Finds the map file's cell, whose name without extension in lower case is the key that Scan
    // stored.
    const CString file = row[sortColumn <= 0 ? 0 : 2];
    CString key = SplitPath(file, 1);
    key.MakeLower();
    if (key.IsEmpty())
        return false;
    return m_files.Lookup(key, node);
}

// Works one way only: an entry already found is not tested again. The counts are left as Scan set
// them.
void CMapFileList::Recheck(const CString& key)
{
    MAP_Node* node = m_files.Find(key);
    if (!node || node->picturePresent)
        return;
    const CString bare = PlainStoredName(node->mapNumberText);
    const CString picture = bare.IsEmpty() ? CString() : FindMapPicture(bare, FALSE, FALSE);
    if (!picture.IsEmpty()) {
        node->picturePresent = 1;
        node->picturePath = picture;
    }
}

BOOL CMapFileList::WriteReport(const CString& path, int sortColumn) const
{
    // The old report stays until the new one is complete.
    plat::CAtomicFile file;
    FILE* f = file.Open(path, "wt") ? file.fp() : nullptr;
    if (!f) {
        MsgErrorCreating(path);
        return FALSE;
    }
    // Widths and headings follow the same column order as Rows; the wide 64-character column is
    // for the map file in layout 0.
    const char* format = sortColumn == 1   ? "%-24s  %-6s  %s\n"
                         : sortColumn == 2 ? "%-6s  %-24s  %s\n"
                                           : "%-64s  %-6s  %s\n";
    const std::array<CString, 3> h = sortColumn == 1 ? std::array<CString, 3>{"Picfile", "PicOk?", "Mapfile"}
                                     : sortColumn == 2
                                         ? std::array<CString, 3>{"PicOk?", "Picfile", "Mapfile"}
                                         : std::array<CString, 3>{"Mapfile", "PicOk?", "Picfile"};
    std::fprintf(f, format, h[0].GetString(), h[1].GetString(), h[2].GetString());
    for (const auto& r : Rows(sortColumn))
        std::fprintf(f, format, r[0].GetString(), r[1].GetString(), r[2].GetString());
    // The report counts as written only once Commit succeeds; a failure here shows the same
    // message as a failed open.
    const bool ok = file.Commit();
    if (!ok)
        MsgErrorCreating(path);
    return ok ? TRUE : FALSE;
}
