/*
 * Keeps sections of name and value pairs in memory, reads and writes them as INI text, and puts
 * one shared store for the application on top. Each Profile read or write first calls Store, which
 * loads the file when it is not yet loaded or its path has changed. A write then changes memory
 * and calls Saved, which saves at once or, inside a ProfileBatch, only marks the save as pending
 * for the outermost batch to do when it ends. The shared state is held without locking, so callers
 * must keep to one thread at a time.
 */
#include "platform/base/ProfileStore.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/FileSys.h"

#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

// A value or name never spans lines in the file: a line break inside one would start a new
// entry (a crafted file name reaching "Last Open" could otherwise plant settings). Cut there.
CString OneLine(const char* s)
{
    CString v(s ? s : "");
    int cut = v.FindOneOf("\r\n");
    return cut >= 0 ? v.Left(cut) : v;
}

CString Trimmed(const std::string& s)
{
    CString c(s);
    c.Trim(" \t");
    return c;
}

} // namespace

CProfileStore::Section* CProfileStore::FindSection(const char* name)
{
    for (auto& s : m_sections)
        if (s.name.CompareNoCase(name) == 0)
            return &s;
    return nullptr;
}

const CProfileStore::Section* CProfileStore::FindSection(const char* name) const
{
    return const_cast<CProfileStore*>(this)->FindSection(name);
}

bool CProfileStore::Has(const char* section, const char* entry) const
{
    const Section* s = FindSection(section);
    if (!s)
        return false;
    for (const auto& e : s->entries)
        if (e.name.CompareNoCase(entry) == 0)
            return true;
    return false;
}

CString CProfileStore::GetString(const char* section, const char* entry, const char* def) const
{
    if (const Section* s = FindSection(section))
        for (const auto& e : s->entries)
            if (e.name.CompareNoCase(entry) == 0)
                return e.value;
    return CString(def);
}

// Reads the leading number and ignores what follows it: "-12px" gives -12, while "px" or an empty
// value gives def.
int CProfileStore::GetInt(const char* section, const char* entry, int def) const
{
    if (!Has(section, entry))
        return def;
    CString v = GetString(section, entry, "");
    const char* p = v.GetString();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool neg = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (*p < '0' || *p > '9')
        return def;
    // The sum is unsigned so that too many digits wrap modulo 2^32 instead of overflowing a signed
    // int, which is undefined: "4294967295" reads as -1.
    uint32_t n = 0;
    while (*p >= '0' && *p <= '9')
        n = n * 10u + static_cast<uint32_t>(*p++ - '0');
    return static_cast<int>(neg ? 0u - n : n);
}

void CProfileStore::SetString(const char* section, const char* entry, const char* value)
{
    CString sec = OneLine(section);
    CString name = OneLine(entry);
    name.Trim(" \t");
    // Reading splits a line at its first '=', so a name "a=b" with the value "1" would come back
    // as "a" with the value "b=1"; it is stored as "ab" instead.
    name.Remove('=');
    Section* s = FindSection(sec);
    if (!s) {
        m_sections.push_back({sec, {}});
        // Taken after push_back, which may move the sections and leave older pointers dangling.
        s = &m_sections.back();
    }
    for (auto& e : s->entries)
        if (e.name.CompareNoCase(name) == 0) {
            e.value = OneLine(value);
            return;
        }
    s->entries.push_back({name, OneLine(value)});
}

void CProfileStore::SetInt(const char* section, const char* entry, int value)
{
    SetString(section, entry, FormatString("%d", value));
}

void CProfileStore::DeleteEntry(const char* section, const char* entry)
{
    Section* s = FindSection(section);
    if (!s)
        return;
    for (auto it = s->entries.begin(); it != s->entries.end(); ++it)
        if (it->name.CompareNoCase(entry) == 0) {
            s->entries.erase(it);
            return;
        }
}

void CProfileStore::DeleteSection(const char* section)
{
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it)
        if (it->name.CompareNoCase(section) == 0) {
            m_sections.erase(it);
            return;
        }
}

std::string CProfileStore::ToText() const
{
    std::string out;
    for (const auto& s : m_sections) {
        out += "[" + Cp1252ToUtf8(s.name.str()) + "]\n";
        for (const auto& e : s.entries)
            out += Cp1252ToUtf8(e.name.str()) + "=" + Cp1252ToUtf8(e.value.str()) + "\n";
        out += "\n";
    }
    return out;
}

// Rebuilds the store line by line, with cur as the section that entries go to. A section header
// that appears twice continues the first one, and a repeated entry takes the last value but keeps
// its first place. Comment lines are skipped, not stored, so the next save writes the file without
// them.
void CProfileStore::FromText(const std::string& utf8)
{
    m_sections.clear();
    Section* cur = nullptr;
    size_t pos = 0;
    while (pos < utf8.size()) {
        size_t end = utf8.find('\n', pos);
        std::string line = utf8.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? utf8.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        CString text = Trimmed(line);
        if (text.IsEmpty() || text[0] == ';' || text[0] == '#')
            continue;
        if (text[0] == '[' && text[text.GetLength() - 1] == ']') {
            CString name = CString(Utf8ToCp1252(text.Mid(1, text.GetLength() - 2).str()));
            cur = FindSection(name);
            if (!cur) {
                m_sections.push_back({name, {}});
                cur = &m_sections.back();
            }
            continue;
        }
        // The raw line is split here, not the trimmed text, so blanks around a value survive; only
        // the name is trimmed. "A = b=c" gives the name "A" and the value " b=c".
        size_t eq = line.find('=');
        if (!cur || eq == std::string::npos)
            continue;
        CString name = CString(Utf8ToCp1252(Trimmed(line.substr(0, eq)).str()));
        CString value = CString(Utf8ToCp1252(line.substr(eq + 1)));
        bool replaced = false;
        for (auto& e : cur->entries)
            if (e.name.CompareNoCase(name) == 0) {
                e.value = value;
                replaced = true;
            }
        if (!replaced)
            cur->entries.push_back({name, value});
    }
}

bool CProfileStore::Load(const char* path)
{
    m_sections.clear();
    if (!FileExists(path))
        return true;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    FromText(std::string(bytes.begin(), bytes.end()));
    return true;
}

bool CProfileStore::Save(const char* path) const
{
    CString folder(path);
    int slash = folder.ReverseFind('/');
    // A slash at 0 means the file sits in the root, and -1 that the path has no '/'; neither
    // leaves a folder to create.
    if (slash > 0 && !CreateFolderTree(folder.Left(slash)))
        return false;
    std::string text = ToText();
    return WriteWholeFile(path, text.data(), text.size());
}

// The application's store.
namespace {

// Built on first use, so that other static initialisers may already call the functions.
struct AppStore {
    CString overridePath;
    CString loadedPath;
    bool loaded = false;
    bool unreadable = false; // never overwrite a store we could not read
    CProfileStore store;
    int batchDepth = 0;
    bool batchFailed = false;
    bool pending = false;
};

AppStore& App()
{
    static AppStore s;
    return s;
}

CString DefaultPath()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && xdg[0] == '/') // a relative value is to be ignored
        base = xdg;
    else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.config";
    }
    return FromOsPath(base + "/Zrv_Tools/TesselkitHalv.ini");
}

// The path is worked out on each call, so a change of the environment or of the override brings a
// reload. After a failed load the store is empty: reads give their defaults, and writes stay in
// memory without being saved.
CProfileStore& Store()
{
    CString path = ProfileStorePath();
    if (!App().loaded || path != App().loadedPath) {
        App().unreadable = !App().store.Load(path);
        App().loadedPath = path;
        App().loaded = true;
    }
    return App().store;
}

// Relies on Store having run first, since it saves to loadedPath. Inside a batch, true means only
// that the write was noted; the outcome comes from Commit.
bool Saved()
{
    if (App().batchDepth > 0) {
        App().pending = true;
        return true;
    }
    return !App().unreadable && App().store.Save(App().loadedPath);
}

} // namespace

CString ProfileStorePath()
{
    return App().overridePath.IsEmpty() ? DefaultPath() : App().overridePath;
}

void SetProfileStorePath(const char* path)
{
    App().overridePath = path ? path : "";
    App().loaded = false;
    App().store.Clear();
}

int ProfileGetInt(const char* section, const char* entry, int def)
{
    return Store().GetInt(section, entry, def);
}

CString ProfileGetString(const char* section, const char* entry, const char* def)
{
    return Store().GetString(section, entry, def);
}

bool ProfileWriteInt(const char* section, const char* entry, int value)
{
    Store().SetInt(section, entry, value);
    return Saved();
}

bool ProfileWriteString(const char* section, const char* entry, const char* value)
{
    Store().SetString(section, entry, value);
    return Saved();
}

bool ProfileDeleteEntry(const char* section, const char* entry)
{
    Store().DeleteEntry(section, entry);
    return Saved();
}

bool ProfileDeleteSection(const char* section)
{
    Store().DeleteSection(section);
    return Saved();
}

ProfileBatch::ProfileBatch()
{
    if (App().batchDepth++ == 0) {
        App().batchFailed = false;
        App().pending = false;
    }
}

// With two nested batches the depth reaches 2; the inner Commit brings it to 1, saves nothing and
// returns true, and the outer one brings it to 0 and saves if a write is pending.
bool ProfileBatch::Commit()
{
    if (m_done)
        return !App().batchFailed;
    // Marks this batch as counted off, so that the destructor does not lower the depth a second
    // time after an explicit Commit.
    m_done = true;
    if (--App().batchDepth == 0 && App().pending) {
        App().pending = false;
        if (App().unreadable || !App().store.Save(App().loadedPath))
            App().batchFailed = true;
    }
    return !App().batchFailed;
}

ProfileBatch::~ProfileBatch()
{
    Commit();
}

} // namespace plat
