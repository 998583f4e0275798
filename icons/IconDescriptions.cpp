#include "IconDescriptions.h"

#include "core/CSet.h"
#include "core/Paths.h"
#include "data/FileEQP.h"
#include "icons/CDat2.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <unordered_map>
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

constexpr char kWhite[] = " \t\r\n\v\f";

bool In(char c, const char* set)
{
    return c != 0 && std::strchr(set, c) != nullptr;
}

// The separators of one form as a table of the 256 byte values.
struct SeparatorSet {
    explicit SeparatorSet(const char* set)
    {
        for (const char* p = set; *p; ++p)
            on[static_cast<unsigned char>(*p)] = true;
    }
    bool operator()(char c) const { return on[static_cast<unsigned char>(c)]; }
    bool on[256] = {};
};
const SeparatorSet kCsvNameEnds(";|\t:"), kTextNameEnds(":=;> \t"), kCsvTextEnds(";|\t"),
    kTextTextEnds(":=;>");

std::string_view TrimView(std::string_view v)
{
    const size_t first = v.find_first_not_of(kWhite);
    if (first == std::string_view::npos)
        return {};
    return v.substr(first, v.find_last_not_of(kWhite) - first + 1);
}

// The icon's key: no surrounding blanks, no folder, no extension, upper case.
void IconKey(std::string_view field, std::string& key)
{
    field = TrimView(field);
    if (const size_t slash = field.find_last_of("\\/"); slash != std::string_view::npos)
        field.remove_prefix(slash + 1);
    else if (field.size() >= 2 && field[1] == ':')
        field.remove_prefix(2);
    if (const size_t dot = field.rfind('.'); dot != std::string_view::npos)
        field = field.substr(0, dot);
    field = TrimView(field);
    key.assign(field);
    for (char& c : key)
        c = plat::ToUpper1252(c);
}

// Splits one line: the name field's end into nameEnd (its key into key); FALSE for a comment.
bool NameOfLine(std::string_view s, bool csvForm, std::string& key, size_t& nameEnd)
{
    if (s.size() < 2 || In(s[0], csvForm ? "#*/!" : "*;'#+>/!~"))
        return false;
    const SeparatorSet& nameEnds = csvForm ? kCsvNameEnds : kTextNameEnds;
    size_t end = 0;
    while (end < s.size() && !nameEnds(s[end]))
        ++end;
    // A drive's colon belongs to the path of a name given with its folder.
    if (csvForm && end == 1 && s.size() > 2 && s[1] == ':' && (s[2] == '\\' || s[2] == '/')) {
        end = 2;
        while (end < s.size() && !nameEnds(s[end]))
            ++end;
    }
    IconKey(s.substr(0, end), key);
    if (!csvForm && end < s.size() && (s[end] == ' ' || s[end] == '\t')) {
        // Blanks after the name belong to the separator that follows them, if any.
        size_t next = end;
        while (next < s.size() && (s[next] == ' ' || s[next] == '\t'))
            ++next;
        end = next < s.size() && In(s[next], ":=;>") ? next : next - 1;
    }
    nameEnd = end;
    return true;
}

// The six texts after the name; a separator at the very end opens no further field.
void TextsOfLine(std::string_view s, bool csvForm, size_t end, SIconCSV& rec)
{
    const SeparatorSet& textEnds = csvForm ? kCsvTextEnds : kTextTextEnds;
    for (int i = 0; i < kIconTextCount && end < s.size(); ++i) {
        const size_t pos = end + 1;
        if (pos >= s.size())
            break;
        end = pos;
        while (end < s.size() && !textEnds(s[end]))
            ++end;
        rec.texts[i] = CString(TrimView(s.substr(pos, end - pos)));
    }
}

} // namespace

BOOL ParseIconDescriptionLine(const CString& line, BOOL csvForm, CString& name, SIconCSV& rec)
{
    rec.Clear();
    name.Empty();
    std::string key;
    size_t end = 0;
    if (!NameOfLine(line.str(), csvForm != FALSE, key, end))
        return FALSE;
    TextsOfLine(line.str(), csvForm != FALSE, end, rec);
    name = CString(std::move(key));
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
    const bool csv = ext.MakeUpper() == ".CSV";
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes))
        return 0;
    const char* p = reinterpret_cast<const char*>(bytes.data());
    const char* end = p + bytes.size();
    std::string key;
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* lineEnd = nl ? nl : end;
        // Text mode: CR LF is a line end; a last line without one is taken whole.
        size_t len = static_cast<size_t>(lineEnd - p);
        if (len > 0 && p[len - 1] == '\r')
            --len;
        const std::string_view line(p, len);
        size_t nameEnd = 0;
        // A name already there keeps its first description: its line is not split further.
        if (NameOfLine(line, csv, key, nameEnd) && !key.empty()) {
            CString name(key);
            auto it = map->lower_bound(name);
            if (it == map->end() || it->first != name) {
                SIconCSV rec;
                TextsOfLine(line, csv, nameEnd, rec);
                map->emplace_hint(it, std::move(name), std::move(rec));
            }
        }
        p = nl ? nl + 1 : end;
    }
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
// normalised through the icon library and its keep list (once per distinct name).
using NameCache = std::unordered_map<std::string, CString>;

template <class Fn> int WalkUsedIconNames(NameCache& normalised, Fn&& take)
{
    if (!theFileEQP.HasEntries())
        return 0;
    std::string first, name;
    for (int code = 0; code < theFileEQP.count; ++code) {
        const SEqp& e = theFileEQP.entries[code];
        for (int set = 0; set < kEqpIconSets; ++set) {
            const char* f = e.IconNames[set];
            name.assign(f, strnlen(f, kEqpIconChars));
            for (char& c : name)
                c = plat::ToUpper1252(c);
            if (set == 0)
                first = name;
            if (name.empty() || (set > 0 && name == first))
                continue;
            auto it = normalised.find(name);
            if (it == normalised.end()) {
                CString found(name);
                theIconLib.FindIcon(found, TRUE);
                it = normalised.emplace(name, found).first;
            }
            take(it->second);
        }
    }
    return 1;
}

} // namespace

int CountIconUses(std::map<CString, int>* counts)
{
    if (!counts)
        return 0;
    // Counted by the normalised name's own text, then handed over in name order.
    NameCache normalised;
    std::unordered_map<const CString*, int> byName;
    if (!WalkUsedIconNames(normalised, [&](const CString& n) { ++byName[&n]; }))
        return 0;
    for (const auto& [name, count] : byName)
        (*counts)[*name] += count;
    return static_cast<int>(counts->size());
}

int CollectUsedIconNames(std::set<CString>* names)
{
    NameCache normalised;
    if (!names || !WalkUsedIconNames(normalised, [&](const CString& n) { names->insert(n); }))
        return 0;
    return static_cast<int>(names->size());
}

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
