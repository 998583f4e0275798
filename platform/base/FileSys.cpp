/*
 * Gives the program file access with Windows manners on Linux: names in windows-1252 with
 * backslashes and in any case, text mode with CR LF, and moves and copies that can refuse to
 * overwrite. A path goes through ToOs, which makes it UTF-8 with forward slashes, and mostly on
 * through ResolvePath, which swaps its components for the names found on disk, before a system
 * call sees it. These lookups share one cache of folder listings behind a mutex. Creating folders,
 * moving and deleting want absolute paths, while opening, testing and copying also take relative
 * ones.
 */
#include "FileSys.h"
#include "FolderListing.h"

#include "AtomicFile.h"
#include "CodePage.h"
#include "ShellOpen.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>

extern char** environ;

namespace plat {
namespace {

// A null path becomes an empty string. The slashes can be swapped after the conversion because no
// byte of a multi-byte UTF-8 character equals a backslash.
std::string ToOs(const char* path)
{
    std::string s = Cp1252ToUtf8(path ? path : "");
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

// lstat looks at the entry itself, so a link whose target is gone still counts as existing.
bool LExists(const std::string& p)
{
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// The result is a key for comparing, not a name to open: characters outside windows-1252 turn into
// '?', so different names can share one key.
std::string FoldName(std::string_view utf8)
{
    std::string s = Utf8ToCp1252(utf8);
    for (char& c : s)
        c = ToLower1252(c);
    return s;
}

// What a folder held when it was read. The inode and the modification time tell whether the
// listing still fits the folder on disk.
struct Listing {
    struct timespec mtime {};
    ino_t ino = 0;
    std::unordered_map<std::string, std::string> byFolded; // folded -> name on disk
};

// Guards g_listings. It is held while a folder is read, so other threads wait for the listing.
std::mutex g_cacheMutex;
// Keyed by the folder path as it was passed in. A relative key such as "." can mean another folder
// after the current one changes, which shows up as a different inode or time.
std::unordered_map<std::string, Listing> g_listings;

// The name on disk of `folded` inside `folder`, or empty.
std::string MatchInFolder(const std::string& folder, const std::string& folded)
{
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    auto it = g_listings.find(folder);
    if (it == g_listings.end() || it->second.ino != st.st_ino ||
        it->second.mtime.tv_sec != st.st_mtim.tv_sec || it->second.mtime.tv_nsec != st.st_mtim.tv_nsec) {
        // This invalidates the iterator found above; insert_or_assign sets it again below.
        if (g_listings.size() > 4096)
            g_listings.clear();
        Listing l;
        // This time was taken before the reading starts. A name added meanwhile changes the
        // folder's time, so the next lookup sees a mismatch and reads again.
        l.mtime = st.st_mtim;
        l.ino = st.st_ino;
        if (DIR* d = ::opendir(folder.c_str())) {
            while (struct dirent* e = ::readdir(d)) {
                if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, ".."))
                    continue;
                // On a clash (two names differing only in case) the first listed wins, as it
                // would have to on a case-insensitive disk anyway.
                l.byFolded.emplace(FoldName(e->d_name), e->d_name);
            }
            ::closedir(d);
        }
        it = g_listings.insert_or_assign(folder, std::move(l)).first;
    }
    auto m = it->second.byFolded.find(folded);
    // The name is copied out while the lock is still held, since another thread may replace the
    // listing right afterwards.
    return m == it->second.byFolded.end() ? std::string() : m->second;
}

// ---- Windows text mode on a FILE* through glibc's cookie streams ----

struct TextCookie {
    // Owned by the cookie: TextClose closes it together with the text stream.
    FILE* raw = nullptr;
    bool eof = false; // a Ctrl-Z was read
};

// Turns CR LF into LF by compacting the bytes inside the caller's buffer; out never overtakes i,
// so no unread byte is overwritten. "a\r\nb" comes back as three characters, while a CR without a
// LF stays.
ssize_t TextRead(void* c, char* buf, size_t size)
{
    auto* tc = static_cast<TextCookie*>(c);
    if (tc->eof || size == 0)
        return 0;
    size_t got = std::fread(buf, 1, size, tc->raw);
    if (got == 0)
        return std::ferror(tc->raw) ? -1 : 0;
    size_t out = 0;
    for (size_t i = 0; i < got; ++i) {
        char ch = buf[i];
        if (ch == 0x1A) { // Ctrl-Z ends a text file
            tc->eof = true;
            break;
        }
        if (ch == '\r') {
            if (i + 1 < got) {
                if (buf[i + 1] == '\n')
                    continue;
            } else {
                // The CR is the last byte of this block, so its LF may be the first of the next.
                // For "ab" and CR followed by LF, the LF is taken now and replaces the CR; any
                // other byte goes back to the raw stream.
                int next = std::fgetc(tc->raw);
                if (next == '\n') {
                    buf[out++] = '\n';
                    break;
                }
                if (next != EOF)
                    std::ungetc(next, tc->raw);
            }
        }
        buf[out++] = ch;
    }
    if (out == 0 && !tc->eof)
        return TextRead(c, buf, size);
    return static_cast<ssize_t>(out);
}

// A Ctrl-Z ends a text file for every reader in text mode, the game's included, so one that
// came from a typed name or a pasted line is dropped instead of cutting off every later line.
ssize_t TextWrite(void* c, const char* buf, size_t size)
{
    auto* tc = static_cast<TextCookie*>(c);
    // The bytes from start up to i are pending and go out in one piece. A LF or Ctrl-Z ends the
    // run and is not part of it.
    size_t start = 0;
    for (size_t i = 0; i < size; ++i) {
        if (buf[i] != '\n' && buf[i] != 0x1A)
            continue;
        if (i > start && std::fwrite(buf + start, 1, i - start, tc->raw) != i - start)
            return -1;
        if (buf[i] == '\n' && std::fwrite("\r\n", 1, 2, tc->raw) != 2)
            return -1;
        start = i + 1;
    }
    if (size > start && std::fwrite(buf + start, 1, size - start, tc->raw) != size - start)
        return -1;
    // The count is of bytes taken from the caller, not of bytes written: "a\n" reports 2 although
    // 3 went to the raw stream.
    return static_cast<ssize_t>(size);
}

int TextSeek(void* c, off64_t* pos, int whence)
{
    auto* tc = static_cast<TextCookie*>(c);
    if (::fseeko(tc->raw, *pos, whence) != 0)
        return -1;
    // The new position may lie before the Ctrl-Z, so reading has to be possible again.
    tc->eof = false;
    *pos = ::ftello(tc->raw);
    return 0;
}

int TextClose(void* c)
{
    auto* tc = static_cast<TextCookie*>(c);
    int r = std::fclose(tc->raw);
    delete tc;
    return r;
}

// Text is the default: "r" and "rt" both ask for translation, and only a 'b' turns it off.
bool IsTextMode(const char* mode)
{
    return !std::strchr(mode, 'b');
}

// Drops the 't' and adds a 'b', so "rt+" becomes "r+b".
std::string BinaryMode(const char* mode)
{
    std::string m;
    for (const char* p = mode; *p; ++p)
        if (*p != 't')
            m += *p;
    m += 'b';
    return m;
}

} // namespace

// Walks the path from the left, with base holding the part already settled. With data/foo.txt on
// disk, "Data\FOO.txt" settles first as "data" and then as "data/foo.txt". A component that exists
// as spelled is taken before any other spelling.
std::string ResolvePath(const char* path)
{
    std::string os = ToOs(path);
    if (os.empty() || LExists(os))
        return os;
    std::string base;
    size_t pos = 0;
    if (os[0] == '/') {
        base = "/";
        pos = 1;
    }
    while (pos <= os.size()) {
        size_t slash = os.find('/', pos);
        std::string comp = os.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        std::string folder = base.empty() ? "." : base;
        std::string joined = base.empty() || base.back() == '/' ? base + comp : base + "/" + comp;
        // Empty components from doubled slashes and the two dot names pass through as they are;
        // the listings leave the dot names out.
        if (!comp.empty() && comp != "." && comp != ".." && !LExists(joined)) {
            std::string real = MatchInFolder(folder, FoldName(comp));
            if (real.empty()) // nothing matches: keep the rest as spelled
                return slash == std::string::npos ? joined : joined + os.substr(slash);
            joined = base.empty() || base.back() == '/' ? base + real : base + "/" + real;
        }
        base = joined;
        if (slash == std::string::npos)
            break;
        pos = slash + 1;
        if (pos == os.size()) { // trailing separator
            base += '/';
            break;
        }
    }
    return base;
}

// Reads the folder once, so that many names can be looked up without searching the disk for each.
// A folder that cannot be opened leaves the listing empty, and every FindFile then returns an
// empty string.
FolderListing::FolderListing(const CString& folder)
{
    std::string os = folder.IsEmpty() ? std::string() : ResolvePath(folder.GetString());
    if (!os.empty() && os.back() != '/')
        os += '/';
    m_prefix = os;
    DIR* d = ::opendir(os.empty() ? "." : os.c_str());
    if (!d)
        return;
    while (struct dirent* e = ::readdir(d)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, ".."))
            continue;
        // -1 means not known yet: a link, or an entry whose type the file system does not report,
        // is settled by FindFile when it is first asked for.
        signed char isFile = -1;
        if (e->d_type == DT_REG)
            isFile = 1;
        else if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN)
            isFile = 0;
        const size_t index = m_entries.size();
        m_entries.push_back({e->d_name, isFile});
        // Both maps refer to entries by index, which stays valid while the vector grows. The
        // folded key leads to the first spelling listed.
        m_exact.emplace(e->d_name, index);
        m_folded.emplace(FoldName(e->d_name), index);
    }
    ::closedir(d);
}

std::string FolderListing::FindFile(const CString& name)
{
    if (name.IsEmpty())
        return {};
    // Plain ASCII names (nearly all) are converted and folded in place.
    std::string os, folded;
    const char* text = name.GetString();
    bool ascii = true;
    for (const char* p = text; *p && ascii; ++p)
        ascii = static_cast<unsigned char>(*p) < 0x80;
    if (ascii) {
        os = text;
        folded = os;
        for (size_t i = 0; i < os.size(); ++i) {
            if (os[i] == '\\')
                os[i] = folded[i] = '/';
            else if (os[i] >= 'A' && os[i] <= 'Z')
                folded[i] = static_cast<char>(os[i] - 'A' + 'a');
        }
    } else {
        os = ToOs(text);
        folded = FoldName(os);
    }
    // A name found as spelled is also found folded: a miss here is a miss.
    const auto any = m_folded.find(folded);
    if (any == m_folded.end())
        return {};
    size_t index = any->second;
    if (m_entries[index].name != os) {
        // Another spelling was listed first; the name as spelled wins when it is there too.
        if (const auto exact = m_exact.find(os); exact != m_exact.end())
            index = exact->second;
    }
    Entry& e = m_entries[index];
    std::string path = m_prefix + e.name;
    // stat follows a link, so a link to a regular file counts as a file. The answer is kept in the
    // entry for later calls.
    if (e.isFile < 0) {
        struct stat st;
        e.isFile = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
    }
    return e.isFile ? path : std::string();
}

CString FromOsPath(const std::string& osPath)
{
    return CString(Utf8ToCp1252(osPath));
}

// Takes over raw in every case: on success closing the new stream closes it through TextClose, on
// failure it is closed here. The caller must not use raw afterwards.
FILE* WrapTextMode(FILE* raw, const char* mode)
{
    if (!raw)
        return nullptr;
    auto* tc = new TextCookie;
    tc->raw = raw;
    cookie_io_functions_t io{TextRead, TextWrite, TextSeek, TextClose};
    std::string m;
    for (const char* p = mode; *p; ++p)
        if (*p != 't' && *p != 'b')
            m += *p;
    FILE* f = ::fopencookie(tc, m.c_str(), io);
    if (!f) {
        std::fclose(raw);
        delete tc;
    }
    return f;
}

// The file itself is opened in binary even for text mode; the translation is a second stream laid
// over it.
FILE* FOpen(const char* path, const char* mode)
{
    if (!path || !*path || !mode)
        return nullptr;
    std::string os = ResolvePath(path);
    FILE* raw = std::fopen(os.c_str(), BinaryMode(mode).c_str());
    if (!raw || !IsTextMode(mode))
        return raw;
    return WrapTextMode(raw, mode);
}

// stat follows links, so a link to a regular file passes and one that names nothing fails.
// PathExists accepts both.
bool FileExists(const char* path)
{
    struct stat st;
    return path && *path && ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const char* path)
{
    struct stat st;
    return path && *path && ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(const char* path)
{
    return path && *path && LExists(ResolvePath(path));
}

int64_t FileSize(const char* path)
{
    struct stat st;
    if (!path || ::stat(ResolvePath(path).c_str(), &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_size);
}

// Whole seconds since 1970, or -1 when the path is null or stat fails.
int64_t FileTime(const char* path)
{
    struct stat st;
    if (!path || ::stat(ResolvePath(path).c_str(), &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_mtime);
}

// A drive letter does not count: "C:\x" is relative here, while "\x" is absolute.
bool IsAbsolutePath(const char* path)
{
    return path && (path[0] == '/' || path[0] == '\\');
}

// Device and inode together identify a file, so hard links and symbolic links to one file match
// whatever their names. A missing file on either side gives false.
bool SameFile(const char* a, const char* b)
{
    if (!a || !*a || !b || !*b)
        return false;
    struct stat sa, sb;
    return ::stat(ResolvePath(a).c_str(), &sa) == 0 && ::stat(ResolvePath(b).c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The comparison of names covers paths that do not exist yet, which have no inode to compare. It
// ignores case over the whole path.
bool SamePath(const char* a, const char* b)
{
    if (!a || !*a || !b || !*b)
        return false;
    return SameFile(a, b) || FoldName(ResolvePath(a)) == FoldName(ResolvePath(b));
}

bool CopyFile(const char* from, const char* to, bool failIfExists)
{
    if (!from || !*from || !to || !*to)
        return false;
    // A copy onto itself would read the file it is replacing.
    if (SameFile(from, to)) {
        errno = EINVAL;
        return false;
    }
    std::string src = ResolvePath(from);
    int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    // Tested on the open descriptor, so the answer is about the very file being read even if its
    // name is reused meanwhile. Folders and devices are refused.
    struct stat st;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    CAtomicFile out;
    if (!out.Open(to, "wb", failIfExists ? WriteMode::MustNotExist : WriteMode::Replace)) {
        ::close(in);
        return false;
    }
    bool ok = true;
    std::vector<char> buf(1 << 16);
    for (;;) {
        ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // read gives 0 at the end of the file and a negative value on an error; only the first
            // leads on to Commit.
            ok = n == 0;
            break;
        }
        if (std::fwrite(buf.data(), 1, static_cast<size_t>(n), out.fp()) != static_cast<size_t>(n)) {
            ok = false;
            break;
        }
    }
    ::close(in);
    if (!ok) {
        out.Abort();
        return false;
    }
    return out.Commit();
}

bool SameBytes(const char* a, const char* b)
{
    std::vector<uint8_t> x, y;
    return ReadWholeFile(a, x) && ReadWholeFile(b, y) && x == y;
}

// Judges the whole list before any file is touched and returns the first clash found. at is the
// copy that is refused, other the one it collides with. Targets are compared folded, so two that
// differ only in case count as one.
CopySetClash CheckCopySet(const std::vector<std::pair<CString, CString>>& copies, bool replace)
{
    CopySetClash clash;
    std::map<std::string, size_t> targets;
    for (size_t i = 0; i < copies.size(); ++i) {
        const CString& to = copies[i].second;
        const auto [it, fresh] = targets.emplace(FoldName(ResolvePath(to)), i);
        if (!fresh) {
            clash.kind = CopySetClash::TwoOntoOne;
            clash.at = i;
            clash.other = it->second;
            return clash;
        }
        // Any entry of that name, a folder or a link that names nothing included.
        if (!replace && PathExists(to)) {
            clash.kind = CopySetClash::TargetExists;
            clash.at = i;
            return clash;
        }
    }
    // Each target is held against every source, its own included, since an earlier copy could
    // overwrite what a later one has yet to read. With replace set, copying a to b and b to c is
    // refused with at 0 and other 1.
    for (size_t i = 0; i < copies.size(); ++i)
        for (size_t j = 0; j < copies.size(); ++j) {
            const CString& src = copies[j].first;
            const CString& to = copies[i].second;
            if (SameFile(src, to) || FoldName(ResolvePath(src)) == FoldName(ResolvePath(to))) {
                clash.kind = CopySetClash::TargetIsSource;
                clash.at = i;
                clash.other = j;
                return clash;
            }
        }
    return clash;
}

// The copies run in list order and stop at the first failure; those already made stay. clash may
// be null, otherwise it receives the refused target.
bool CopyFileSet(const std::vector<std::pair<CString, CString>>& copies, bool replace, CString* clash)
{
    auto refuse = [&](const CString& target) {
        if (clash)
            *clash = target;
        return false;
    };
    const CopySetClash check = CheckCopySet(copies, replace);
    if (check.kind != CopySetClash::None)
        return refuse(copies[check.at].second);
    for (const auto& [from, to] : copies)
        if (!CopyFile(from, to, !replace))
            return refuse(to);
    return true;
}

CString MakeBackup(const char* source, const CString& wanted)
{
    if (!source || !FileExists(source) || wanted.IsEmpty())
        return CString();
    CString stem = wanted, ext;
    const int dot = wanted.ReverseFind('.');
    const int slash = std::max(wanted.ReverseFind('/'), wanted.ReverseFind('\\'));
    // A dot that opens the file name starts no extension: for ".cfg" dot is 0 and slash is -1, so
    // the whole name stays the stem. The same test rules out dots in folder names.
    if (dot > slash + 1) {
        stem = wanted.Left(dot);
        ext = wanted.Mid(dot);
    }
    // A ".bak" name takes its number at the end ("x.xscn.bak2", "x.xscn.bak3"), as users of the
    // game's tools know them; any other name keeps its extension ("names_1.txt").
    const bool bakName = ext.CompareNoCase(".bak") == 0;
    CString target = wanted;
    // The wanted name is tried first. If it is taken, "names.txt" goes on to "names_1.txt" and
    // "names_2.txt", and "x.bak" to "x.bak2". The source's own name counts as taken in any case.
    for (int n = 1; PathExists(target) || FoldName(ResolvePath(target)) == FoldName(ResolvePath(source)); ++n) {
        if (n > 9999)
            return CString();
        target = bakName ? wanted + std::to_string(n + 1).c_str() : stem + "_" + std::to_string(n).c_str() + ext;
    }
    if (!CopyFile(source, target, true))
        return CString();
    // The copy is read back, so the caller gets a name only when the backup held the same bytes as
    // the source.
    if (!SameBytes(source, target)) {
        DeleteFile(target);
        return CString();
    }
    return target;
}

// A name that passes has no separator and is not a dot name, so joined to a folder it stays
// directly inside that folder.
bool IsPlainFileName(const CString& name)
{
    if (name.IsEmpty() || name == "." || name == "..")
        return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || std::strchr("/\\:<>\"|?*", c))
            return false;
    }
    return true;
}

// An empty result means the name was refused. An empty folder gives the bare name, and a folder
// already ending in either slash gets no second one.
CString JoinDataName(const CString& folder, const CString& name)
{
    if (!IsPlainFileName(name))
        return CString();
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/' && folder[folder.GetLength() - 1] != '\\')
        return folder + "/" + name;
    return folder + name;
}

namespace {

// The last component of an OS path.
std::string LastComponent(const std::string& os)
{
    const size_t slash = os.rfind('/');
    return slash == std::string::npos ? os : os.substr(slash + 1);
}

// Gives an existing entry the spelling `wanted` (the same folder, a name that differs only in
// case), through a temporary name so that a file system that matches names in any case renames
// it too. On any failure the entry keeps its old name.
bool RenameSpelling(const std::string& src, const std::string& wanted)
{
    const size_t slash = src.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : src.substr(0, slash + 1);
    std::string tmpl = dir + "." + LastComponent(src) + ".mv-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back(0);
    const int fd = ::mkstemp(buf.data()); // reserves a free name; the rename replaces it
    if (fd < 0)
        return false;
    ::close(fd);
    const std::string tmp = buf.data();
    if (::rename(src.c_str(), tmp.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The flag keeps an entry that has taken the wanted name in the meantime. EINVAL and ENOSYS
    // can mean it is not supported, and then a test and a plain rename do the work.
    bool ok = ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, wanted.c_str(), RENAME_NOREPLACE) == 0;
    if (!ok && (errno == EINVAL || errno == ENOSYS))
        ok = !LExists(wanted) && ::rename(tmp.c_str(), wanted.c_str()) == 0;
    if (!ok) {
        // The rename back may change errno, so the reason for the first failure is kept for the
        // caller.
        const int err = errno;
        ::rename(tmp.c_str(), src.c_str());
        errno = err;
    }
    return ok;
}

} // namespace

// Sorts out the cases in order: both paths naming one entry, two names of one file, a plain
// rename, and last a copy and delete between file systems.
bool MoveFile(const char* from, const char* to, bool replaceExisting)
{
    // A relative path would act in whatever folder the process happens to be in.
    if (!from || !*from || !to || !*to || !IsAbsolutePath(from) || !IsAbsolutePath(to)) {
        errno = EINVAL;
        return false;
    }
    std::string src = ResolvePath(from), dst = ResolvePath(to);
    if (!LExists(src))
        return false;
    // With only /d/a.txt on disk, a move from /d/a.txt to /d/A.txt resolves both to /d/a.txt, and
    // wanted becomes /d/A.txt.
    if (src == dst) {
        // The target resolves to the source's own entry: another spelling of its name (the
        // rename changes only the case) or the very same name (nothing to do, so not done).
        const std::string wanted = src.substr(0, src.size() - LastComponent(src).size()) + LastComponent(ToOs(to));
        if (wanted == src) {
            errno = EINVAL;
            return false;
        }
        return RenameSpelling(src, wanted);
    }
    // Two names of one file (hard links, or a link and the file it names): the system's rename
    // would do nothing, or leave a link where the file was. Not done.
    if (SameFile(from, to)) {
        errno = EEXIST;
        return false;
    }
    bool renamed;
    if (!replaceExisting) {
        if (LExists(dst))
            return false;
        renamed = ::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0;
        if (!renamed && (errno == EINVAL || errno == ENOSYS)) // no such flag here: test, then rename
            renamed = !LExists(dst) && ::rename(src.c_str(), dst.c_str()) == 0;
    } else
        renamed = ::rename(src.c_str(), dst.c_str()) == 0;
    if (renamed)
        return true;
    // EXDEV means the paths lie on different file systems, where a rename cannot work. Any other
    // error is final.
    if (errno != EXDEV)
        return false;
    if (!CopyFile(from, to, !replaceExisting))
        return false;
    // The source goes only after the copy has succeeded. If it cannot be removed, both files
    // remain and the result is false.
    return ::unlink(src.c_str()) == 0;
}

// Uses ToOs alone, without looking for other spellings, so the source must be spelled as on disk
// and the target gets exactly the name given.
bool RenameNoReplace(const char* from, const char* to)
{
    if (!from || !*from || !to || !*to || !IsAbsolutePath(from) || !IsAbsolutePath(to)) {
        errno = EINVAL;
        return false;
    }
    const std::string src = ToOs(from), dst = ToOs(to);
    if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace flag: test, then rename.
    if (LExists(dst))
        return false;
    return ::rename(src.c_str(), dst.c_str()) == 0;
}

// unlink removes a link itself, not the file it names, and refuses a folder.
bool DeleteFile(const char* path)
{
    if (!path || !*path || !IsAbsolutePath(path)) {
        errno = EINVAL;
        return false;
    }
    return ::unlink(ResolvePath(path).c_str()) == 0;
}

bool CreateFolder(const char* path)
{
    if (!path || !*path || !IsAbsolutePath(path)) {
        errno = EINVAL;
        return false;
    }
    std::string os = ResolvePath(path);
    // A folder that is already there counts as success; a file of that name does not.
    return ::mkdir(os.c_str(), 0777) == 0 || (errno == EEXIST && FolderExists(path));
}

// Calls itself for the parent first: /a/b/c asks for /a/b, which asks for /a, and the folders then
// appear from the top down. The descent ends at a folder that exists or directly under the root.
bool CreateFolderTree(const char* path)
{
    if (!path || !*path)
        return false;
    if (FolderExists(path))
        return true;
    std::string os = ToOs(path);
    // With a trailing slash left on, the parent of "/a/b/" would come out as "/a/b" again.
    while (os.size() > 1 && os.back() == '/')
        os.pop_back();
    size_t slash = os.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        CString parent = FromOsPath(os.substr(0, slash));
        if (!CreateFolderTree(parent))
            return false;
    }
    return CreateFolder(FromOsPath(os));
}

bool RemoveFolder(const char* path)
{
    return path && *path && IsAbsolutePath(path) && ::rmdir(ResolvePath(path).c_str()) == 0;
}

CString GetCurrentFolder()
{
    std::vector<char> buf(4096);
    if (!::getcwd(buf.data(), buf.size()))
        return CString();
    return FromOsPath(buf.data());
}

bool SetCurrentFolder(const char* path)
{
    return path && ::chdir(ResolvePath(path).c_str()) == 0;
}

CString GetProgramFolder()
{
    std::vector<char> buf(4096);
    // readlink writes no terminating zero, so the string is built from the returned length. If the
    // link cannot be read, the current folder is returned.
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return GetCurrentFolder();
    std::string exe(buf.data(), static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    return FromOsPath(slash == std::string::npos ? std::string(".") : exe.substr(0, slash));
}

// Makes the next lookup read its folder again, even where inode and time look unchanged.
void ForgetFolderListings()
{
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    g_listings.clear();
}

bool ShellOpen(const char* target)
{
    return ShellOpenWatched(target, nullptr);
}

// True means only that the opener was started. onFailed runs later on the waiting thread, so
// whatever it captures must still be alive then and bear use from another thread.
bool ShellOpenWatched(const char* target, std::function<void(int status)> onFailed)
{
    if (!target || !*target)
        return false;
    // Web addresses go as they are; files go as their resolved OS path.
    std::string arg = std::strstr(target, "://") ? Cp1252ToUtf8(target) : ResolvePath(target);
    if (!arg.empty() && arg[0] == '-')
        arg = "./" + arg; // never let a name pass as an option
    char prog[] = "xdg-open";
    char* argv[] = {prog, arg.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) != 0)
        return false;
    // The caller does not wait, as with the shell's open; a detached waiter reaps the child and
    // tells of an opener that ended with an error.
    std::thread([pid, onFailed = std::move(onFailed)] {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid)
            return;
        // An opener killed by signal 9 reports 128 + 9 = 137, the way a shell does.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (code != 0 && onFailed)
            onFailed(code);
    }).detach();
    return true;
}

} // namespace plat
