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
} // namespace

AtomicCommitFailHook SetAtomicCommitFailHook(AtomicCommitFailHook hook)
{
    return std::exchange(g_commitFailHook, hook);
}

bool CAtomicFile::Open(const char* path, const char* mode)
{
    Abort();
    if (!path || !*path)
        return false;
    m_path = path;
    m_osTarget = ResolvePath(path);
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
    m_fp = std::strchr(mode ? mode : "wb", 'b') ? raw : WrapTextMode(raw, "w");
    if (!m_fp) {
        ::unlink(m_osTemp.c_str());
        m_osTemp.clear();
        return false;
    }
    return true;
}

bool CAtomicFile::Commit()
{
    if (!m_fp)
        return false;
    bool ok = std::fflush(m_fp) == 0 && !std::ferror(m_fp);
    if (ok && g_commitFailHook && g_commitFailHook(m_path)) {
        errno = ENOSPC;
        ok = false;
    }
    if (ok)
        ok = ::fsync(m_fd) == 0;
    ok = (std::fclose(m_fp) == 0) && ok;
    m_fp = nullptr;
    if (ok)
        ok = ::rename(m_osTemp.c_str(), m_osTarget.c_str()) == 0;
    if (!ok)
        ::unlink(m_osTemp.c_str());
    m_osTemp.clear();
    return ok;
}

void CAtomicFile::Abort()
{
    if (m_fp) {
        std::fclose(m_fp);
        m_fp = nullptr;
    }
    if (!m_osTemp.empty()) {
        ::unlink(m_osTemp.c_str());
        m_osTemp.clear();
    }
}

bool WriteWholeFile(const char* path, const void* data, size_t size)
{
    CAtomicFile f;
    if (!f.Open(path, "wb"))
        return false;
    if (size && std::fwrite(data, 1, size, f.fp()) != size)
        return false;
    return f.Commit();
}

bool ReadWholeFile(const char* path, std::vector<uint8_t>& out)
{
    out.clear();
    FILE* f = FOpen(path, "rb");
    if (!f)
        return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.insert(out.end(), buf, buf + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

} // namespace plat
