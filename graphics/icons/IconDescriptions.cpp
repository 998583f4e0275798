/*
 * Loads icon descriptions from CSV or text lists into a map keyed by bare upper-case icon name,
 * and gathers the icon names the loaded equipment file uses. LoadIconDescriptions picks the lists
 * that go with the icon library's archives, ReadIconDescriptionFile cuts each into lines, and
 * ParseIconDescriptionLine turns a line into a key and its fields. The main archive's list is read
 * first and a name already in the map is kept, so its descriptions win. Counting and collecting
 * share one walk over the equipment entries and so see the same names.
 */
#include "IconDescriptions.h"

#include "core/CSet.h"
#include "core/Paths.h"
#include "data/FileEQP.h"
#include "graphics/icons/CDat2.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

const char kIconCsvHeader[] = "*ICON;DESCRIPTION;COLOR;TYPE;COUNTRY;CHASSIS;ICONSTYLE";

void SIconCSV::Clear()
{
    count = 0;
    mark = ' ';
    for (CString& t : texts)
        t.Empty();
}

namespace {

bool In(char c, const char* set)
{
    // strchr also matches the set's own terminator, so without the zero test a NUL byte in a line
    // would count as a separator.
    return c != 0 && std::strchr(set, c) != nullptr;
}

CString Trimmed(std::string_view s)
{
    CString t{std::string(s)};
    t.Trim();
    return t;
}

// The icon's key: no folder, no extension, upper case, no surrounding blanks.
CString IconKey(const CString& field)
{
    CString name = field;
    name.Trim();
    name = SplitPath(name, 1);
    name.MakeUpper();
    // Cutting the extension can expose blanks the first trim could not reach, as in "TIGER .SHP".
    name.Trim();
    return name;
}

} // namespace

BOOL ParseIconDescriptionLine(const CString& line, BOOL csvForm, CString& name, SIconCSV& rec)
{
    const std::string& s = line.str();
    rec.Clear();
    name.Empty();
    if (s.size() < 2)
        return FALSE;
    if (In(s[0], csvForm ? "#*/!" : "*;'#+>/!~"))
        return FALSE;
    const char* nameEnds = csvForm ? ";|\t:" : ":=;> \t";
    // A colon can end the name in CSV form but not a later field, so a description there may
    // contain one.
    const char* textEnds = csvForm ? ";|\t" : ":=;>";
    size_t pos = 0;
    size_t end = 0;
    while (end < s.size() && !In(s[end], nameEnds))
        ++end;
    // A drive's colon belongs to the path of a name given with its folder.
    if (csvForm && end == 1 && s.size() > 2 && s[1] == ':' && (s[2] == '\\' || s[2] == '/')) {
        end = 2;
        while (end < s.size() && !In(s[end], nameEnds))
            ++end;
    }
    name = IconKey(CString(s.substr(0, end)));
    if (!csvForm && end < s.size() && (s[end] == ' ' || s[end] == '\t')) {
        // Blanks after the name belong to the separator that follows them, if any.
        size_t next = end;
        while (next < s.size() && (s[next] == ' ' || s[next] == '\t'))
            ++next;
        // In "TIGER  = Heavy" the end moves to the equals sign, so blanks and sign count as one
        // separator. In "TIGER  Heavy" it moves to the last blank, and the text starts right after
        // it.
        end = next < s.size() && In(s[next], textEnds) ? next : next - 1;
    }
    // Fields after the name: a separator at the very end opens no further field.
    for (int i = 0; i < kIconTextCount && end < s.size(); ++i) {
        // Empty fields keep their place: "TIGER;;GREEN" leaves texts[0] empty and puts GREEN in
        // texts[1].
        pos = end + 1;
        if (pos >= s.size())
            break;
        end = pos;
        while (end < s.size() && !In(s[end], textEnds))
            ++end;
        rec.texts[i] = Trimmed(std::string_view(s).substr(pos, end - pos));
    }
    return name.IsEmpty() ? FALSE : TRUE;
}

int ReadIconDescriptionFile(CString path, IconDescMap* map)
{
    if (path.IsEmpty() || !map)
        return 0;
    if (!FileExists(path)) {
        plat::FilePickRequest req;
        req.path = path;
        req.title = "Select HalvIcons.CSV to load";
        req.filter = "As Excel CSV |*.csv|As text |*.txt|";
        req.defExt = "csv";
        req.open = true;
        path = plat::UiHost().PickFile(req);
        if (path.IsEmpty())
            return 0;
    }
    CString ext = SplitPath(path, 2);
    const BOOL csv = ext.MakeUpper() == ".CSV";
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes))
        return 0;
    const char* p = reinterpret_cast<const char*>(bytes.data());
    const char* end = p + bytes.size();
    CString name;
    SIconCSV rec;
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* lineEnd = nl ? nl : end;
        // Text mode: CR LF is a line end; a last line without one is taken whole.
        size_t len = static_cast<size_t>(lineEnd - p);
        if (len > 0 && p[len - 1] == '\r')
            --len;
        if (len >= 2 && ParseIconDescriptionLine(CString(std::string(p, len)), csv, name, rec))
            map->emplace(name, rec); // a name already there keeps its first description
        p = nl ? nl + 1 : end;
    }
    // This is the size of the whole map, including entries from earlier lists, not the number read
    // from this file.
    return static_cast<int>(map->size());
}

int LoadIconDescriptions(IconDescMap* map)
{
    if (!map)
        return 0;
    map->clear();
    const CString& mainPath = theIconLib.GetMainPath();
    if (!mainPath.IsEmpty()) {
        const CString csv = SplitPath(mainPath, 4) + ".csv";
        if (FileExists(csv))
            ReadIconDescriptionFile(csv, map);
    }
    const CString base = SplitPath(theIconLib.GetSecondPath(), 4);
    CString second = base + ".csv";
    // The second list is tried as .csv, then .txt, then the path from the settings. That last path
    // is not checked here, so if it is set but missing, ReadIconDescriptionFile asks the user for
    // a file.
    if (base.IsEmpty() || !FileExists(second)) {
        second = base + ".txt";
        if (base.IsEmpty() || !FileExists(second))
            second = theSettings.AltTxtIcons;
    }
    ReadIconDescriptionFile(second, map);
    return static_cast<int>(map->size());
}

namespace {

// Every icon name the loaded equipment file uses, once per entry and name: the four sets'
// names upper-cased, empty ones and those of sets 2 to 4 equal to set 1 left out, each
// normalised through the icon library and its keep list.
template <class Fn> int WalkUsedIconNames(Fn&& take)
{
    if (!theFileEQP.HasEntries())
        return 0;
    for (int code = 0; code < theFileEQP.count; ++code) {
        const SEqp& e = theFileEQP.entries[code];
        CString first;
        for (int set = 0; set < kEqpIconSets; ++set) {
            CString name = e.GetIcon(set);
            name.MakeUpper();
            if (set == 0)
                first = name;
            // Only a repeat of set 1 is dropped: the names A, B, B, A are passed on as A, B, B.
            if (name.IsEmpty() || (set > 0 && name == first))
                continue;
            // A found name is replaced by its library key, while an unknown one stays as it is.
            // The call also changes the library's current entry.
            theIconLib.FindIcon(name, TRUE);
            take(name);
        }
    }
    return 1;
}

} // namespace

int CountIconUses(std::map<CString, int>* counts)
{
    if (!counts || !WalkUsedIconNames([&](const CString& n) { ++(*counts)[n]; }))
        return 0;
    return static_cast<int>(counts->size());
}

int CollectUsedIconNames(std::set<CString>* names)
{
    if (!names || !WalkUsedIconNames([&](const CString& n) { names->insert(n); }))
        return 0;
    return static_cast<int>(names->size());
}

// Returns the size of the last block written, not the total: 50000 bytes go as 24480, 24480 and
// 1040, and the result is 1040. A short read or write ends the copy early.
int CopyFileBlock(FILE* source, FILE* target, unsigned count)
{
    constexpr unsigned kBlock = 24480;
    std::vector<char> buf(std::min(count, kBlock));
    int last = 0;
    while (count > 0 && source && target) {
        const unsigned want = std::min(count, kBlock);
        const size_t got = std::fread(buf.data(), 1, want, source);
        if (got == 0)
            break;
        last = static_cast<int>(std::fwrite(buf.data(), 1, got, target));
        if (got < want || last != static_cast<int>(got))
            break;
        count -= want;
    }
    return last;
}

int CompareDatNames(const char* a, const char* b)
{
    // Thirteen bytes is the width of a DAT name field, so a name that fills it needs no
    // terminator.
    for (int i = 0; i < 13; ++i) {
        const int ca = std::toupper(static_cast<unsigned char>(a[i]));
        const int cb = std::toupper(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
    return 0;
}
