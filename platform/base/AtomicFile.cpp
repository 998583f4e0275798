#include "AtomicFile.h"

#include "FileSys.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace plat {

namespace {
AtomicCommitFailHook g_commitFailHook = nullptr;
bool g_noHardLinks = false;
} // namespace

bool SetAtomicNoHardLinks(bool noLinks)
{
    return std::exchange(g_noHardLinks, noLinks);
}

AtomicCommitFailHook SetAtomicCommitFailHook(AtomicCommitFailHook hook)
{
    return std::exchange(g_commitFailHook, hook);
}

namespace {

// A save through a symbolic link writes the file the link names, so the link itself (and any
// other link to the same file) stays; relative links are read from the link's own folder.
std::string FollowLinks(std::string target)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return target;
        std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        ssize_t n = ::readlink(target.c_str(), buf.data(), buf.size());
        if (n <= 0 || static_cast<size_t>(n) >= buf.size())
            return target;
        std::string link(buf.data(), static_cast<size_t>(n));
        if (link[0] != '/') {
            size_t slash = target.rfind('/');
            link = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + link;
        }
        target = link;
    }
    return target;
}

// Gives an existing target a second name until a set of files is in place. A hard link costs
// nothing; a file system without links (vfat, exFAT: game folders on removable drives) gets a
// copy of the old bytes instead.
bool KeepAside(const std::string& target, const std::string& name)
{
    if (!g_noHardLinks && ::link(target.c_str(), name.c_str()) == 0)
        return true;
    if (!g_noHardLinks && errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK)
        return false;
    int in = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    int out = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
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
            ok = n == 0;
            break;
        }
        for (ssize_t off = 0; ok && off < n;) {
            ssize_t w = ::write(out, buf.data() + off, static_cast<size_t>(n - off));
            if (w < 0 && errno == EINTR)
                continue;
            ok = w > 0;
            off += ok ? w : 0;
        }
        if (!ok)
            break;
    }
    ::close(in);
    ok = ::fsync(out) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    if (!ok)
        ::unlink(name.c_str());
    return ok;
}

// Copies a file's bytes to the end of a stream; a missing file copies nothing.
bool CopyInto(const std::string& source, FILE* out)
{
    FILE* in = std::fopen(source.c_str(), "rb");
    if (!in)
        return errno == ENOENT;
    char buf[65536];
    size_t n;
    bool ok = true;
    while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0)
        ok = std::fwrite(buf, 1, n, out) == n;
    ok = ok && !std::ferror(in);
    std::fclose(in);
    return ok;
}

} // namespace

bool CAtomicFile::Open(const char* path, const char* mode, WriteMode how)
{
    Abort();
    m_existed = false;
    m_how = how;
    if (!path || !*path)
        return false;
    m_path = path;
    // A relative path would land in whatever folder the process happens to be in.
    if (!IsAbsolutePath(path)) {
        errno = EINVAL;
        return false;
    }
    if (how == WriteMode::MustNotExist) {
        // The name itself is asked about: any entry there, a link included (one that names
        // nothing as well), is an existing file. Nothing is followed, so the commit's
        // no-replace rename is on the very name that was found free.
        m_osTarget = ResolvePath(path);
        struct stat any;
        if (::lstat(m_osTarget.c_str(), &any) == 0) {
            m_existed = true;
            errno = EEXIST;
            return false;
        }
    } else
        m_osTarget = FollowLinks(ResolvePath(path));
    // A read-only file is not replaced behind its owner's back (the rename would need only the
    // folder's permission), and a folder or device is never a save target.
    struct stat old;
    if (::stat(m_osTarget.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            errno = EISDIR;
            return false;
        }
        if ((old.st_mode & 0222) == 0 || ::access(m_osTarget.c_str(), W_OK) != 0) {
            errno = EACCES;
            return false;
        }
    }
    size_t slash = m_osTarget.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : m_osTarget.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? m_osTarget : m_osTarget.substr(slash + 1);
    std::string tmpl = dir + "." + name + ".tmp-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back(0);
    int fd = ::mkstemp(buf.data());
    if (fd < 0)
        return false;
    m_osTemp = buf.data();
    m_fd = fd;
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat st;
    mode_t perm = 0666;
    if (::stat(m_osTarget.c_str(), &st) == 0)
        perm = st.st_mode & 0777;
    else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        perm &= ~mask;
    }
    ::fchmod(fd, perm);
    FILE* raw = ::fdopen(fd, "wb");
    if (!raw) {
        ::close(fd);
        ::unlink(m_osTemp.c_str());
        m_osTemp.clear();
        return false;
    }
    m_raw = raw;
    // The old bytes go first as they are on disk, whatever the mode the rest is written in.
    if (how == WriteMode::Append && !CopyInto(m_osTarget, raw)) {
        std::fclose(raw);
        m_raw = nullptr;
        ::unlink(m_osTemp.c_str());
        m_osTemp.clear();
        return false;
    }
    m_fp = std::strchr(mode ? mode : "wb", 'b') ? raw : WrapTextMode(raw, "w");
    if (!m_fp) {
        m_raw = nullptr;
        ::unlink(m_osTemp.c_str());
        m_osTemp.clear();
        return false;
    }
    return true;
}

bool CAtomicFile::Prepare()
{
    if (!m_fp)
        return false;
    // A text-mode stream writes through to the binary one below it: both are flushed, so that
    // the sync sees every byte.
    bool ok = std::fflush(m_fp) == 0 && !std::ferror(m_fp);
    if (ok && m_raw != m_fp)
        ok = std::fflush(m_raw) == 0 && !std::ferror(m_raw);
    if (ok && g_commitFailHook && g_commitFailHook(m_path)) {
        errno = ENOSPC;
        ok = false;
    }
    if (ok)
        ok = ::fsync(m_fd) == 0;
    ok = (std::fclose(m_fp) == 0) && ok;
    m_fp = nullptr;
    m_raw = nullptr;
    if (!ok) {
        ::unlink(m_osTemp.c_str());
        m_osTemp.clear();
    }
    return ok;
}

bool CAtomicFile::Install()
{
    if (m_fp || m_osTemp.empty())
        return false;
    bool ok;
    if (m_how == WriteMode::MustNotExist) {
        ok = ::renameat2(AT_FDCWD, m_osTemp.c_str(), AT_FDCWD, m_osTarget.c_str(), RENAME_NOREPLACE) == 0;
        if (!ok && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the no-replace rename: a hard link fails on an existing
            // name just the same; without links either, test and rename.
            if (::link(m_osTemp.c_str(), m_osTarget.c_str()) == 0) {
                ::unlink(m_osTemp.c_str());
                ok = true;
            } else if (errno != EEXIST) {
                struct stat st;
                ok = ::lstat(m_osTarget.c_str(), &st) != 0 && ::rename(m_osTemp.c_str(), m_osTarget.c_str()) == 0;
            }
        }
        if (!ok && errno == EEXIST)
            m_existed = true;
    } else
        ok = ::rename(m_osTemp.c_str(), m_osTarget.c_str()) == 0;
    if (!ok)
        ::unlink(m_osTemp.c_str());
    m_osTemp.clear();
    return ok;
}

bool CAtomicFile::Commit()
{
    if (!Prepare())
        return false;
    return Install();
}

bool CommitAll(const std::vector<CAtomicFile*>& files, CString* failedPath)
{
    bool ok = true;
    auto failAt = [&](const CAtomicFile* f) {
        if (ok && failedPath)
            *failedPath = f->m_path;
        ok = false;
    };
    for (CAtomicFile* f : files)
        if (ok && f && !f->Prepare())
            failAt(f);
    // Each target that exists keeps a second name until the whole set is in place, so that a
    // rename failing half-way can put the old files back as they were.
    std::vector<std::string> kept(files.size());
    for (size_t i = 0; ok && i < files.size(); ++i) {
        if (!files[i])
            continue;
        const std::string& target = files[i]->m_osTarget;
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0)
            continue;
        std::string name = files[i]->m_osTemp + ".old";
        if (KeepAside(target, name))
            kept[i] = name;
        else
            failAt(files[i]);
    }
    size_t installed = 0;
    for (size_t i = 0; ok && i < files.size(); ++i) {
        if (files[i] && !files[i]->Install())
            failAt(files[i]);
        else
            installed = i + 1;
    }
    if (!ok) {
        for (size_t i = 0; i < installed; ++i) {
            if (!files[i])
                continue;
            if (!kept[i].empty())
                ::rename(kept[i].c_str(), files[i]->m_osTarget.c_str());
            else
                ::unlink(files[i]->m_osTarget.c_str());
            kept[i].clear();
        }
        for (CAtomicFile* f : files)
            if (f)
                f->Abort();
    }
    for (const std::string& name : kept)
        if (!name.empty())
            ::unlink(name.c_str());
    return ok;
}

void CAtomicFile::Abort()
{
    if (m_fp) {
        std::fclose(m_fp);
        m_fp = nullptr;
        m_raw = nullptr;
    }
    if (!m_osTemp.empty()) {
        ::unlink(m_osTemp.c_str());
        m_osTemp.clear();
    }
}

bool WriteWholeFile(const char* path, const void* data, size_t size, WriteMode how)
{
    CAtomicFile f;
    if (!f.Open(path, "wb", how))
        return false;
    if (size && std::fwrite(data, 1, size, f.fp()) != size)
        return false;
    return f.Commit();
}

bool PatchFile(const char* path, size_t offset, const void* data, size_t size)
{
    std::vector<uint8_t> bytes;
    if (!path || !FileExists(path) || !ReadWholeFile(path, bytes))
        return false;
    if (offset > bytes.size() || size > bytes.size() - offset)
        return false;
    if (size)
        std::memcpy(bytes.data() + offset, data, size);
    return WriteWholeFile(path, bytes);
}

bool ReadWholeFile(const char* path, std::vector<uint8_t>& out)
{
    FILE* f = FOpen(path, "rb");
    if (!f) {
        out.clear();
        return false;
    }
    // A regular file is read at its size straight into the buffer, which keeps its room (and
    // clears only what it grows by) from call to call; what the file may have grown by since,
    // or a stream, is read on in chunks.
    size_t have = 0;
    struct stat st;
    if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const auto size = static_cast<size_t>(st.st_size);
        if (out.size() < size)
            out.resize(size);
        have = std::fread(out.data(), 1, size, f);
    }
    out.resize(have);
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.insert(out.end(), buf, buf + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

} // namespace plat
