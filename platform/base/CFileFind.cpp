/*
 * Reads one folder into memory in a single pass, then steps an index over the result. FindFile
 * splits the pattern into folder and wildcard, keeps the matching entries with their size and
 * time, and sorts them; the directory is closed again before it returns. The index starts at -1,
 * before the first entry, so FindNextFile has to run once before the entry getters give more than
 * empty values. Those getters go through Cur, which turns an index out of range into null.
 */
#include "CFileFind.h"

#include "CodePage.h"
#include "FileSys.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

bool CFileFind::MatchWildcard(const char* pattern, const char* name)
{
    // "*.*" matches every name, with or without a dot, as on Windows.
    if (std::string_view(pattern) == "*.*" || std::string_view(pattern) == "*")
        return true;
    const char* p = pattern;
    const char* n = name;
    // star and resume hold the latest '*' and the name position it was last tried from. On a
    // mismatch that star swallows one more character and matching restarts behind it. With "*.txt"
    // against "a.b.txt" the first dot fits, 't' fails on 'b', and the star grows until the second
    // dot fits.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*n) {
        if (*p == '*') {
            star = p++;
            resume = n;
        } else if (*p == '?' || (*p && plat::ToLower1252(*p) == plat::ToLower1252(*n))) {
            ++p;
            ++n;
        } else if (star) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // A trailing ".*" also matches a name without extension ("abc" against "abc.*").
    while (*p == '*' || (p[0] == '.' && p[1] == '*' && p[2] == 0))
        p += *p == '*' ? 1 : 2;
    return *p == 0;
}

bool CFileFind::FindFile(const char* pattern)
{
    // Clearing first means a search that fails leaves no entries of the previous one.
    Close();
    CString pat = pattern && *pattern ? pattern : "*.*";
    int slash = std::max(pat.ReverseFind('\\'), pat.ReverseFind('/'));
    CString wild;
    if (slash < 0) {
        m_root = plat::GetCurrentFolder();
        wild = pat;
    } else {
        m_sep = pat[slash];
        m_root = pat.Left(slash);
        wild = pat.Mid(slash + 1);
        // For "/x*" the slash is at 0 and Left(0) is empty, so the separator itself becomes the
        // root.
        if (slash == 0)
            m_root = CString(m_sep);
    }
    if (wild.IsEmpty())
        wild = "*.*";
    std::string folder = plat::ResolvePath(m_root.IsEmpty() ? "/" : m_root.GetString());
    DIR* d = ::opendir(folder.c_str());
    if (!d)
        return false;
    while (struct dirent* e = ::readdir(d)) {
        std::string osName = e->d_name;
        if (osName == "." || osName == "..")
            continue;
        CString name = plat::FromOsPath(osName);
        if (!MatchWildcard(wild, name))
            continue;
        struct stat st;
        std::string full = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + osName;
        Entry en;
        en.name = name;
        // When stat fails, as for a dangling link, the entry is still listed, as a non-directory
        // with size and time 0.
        if (::stat(full.c_str(), &st) == 0) {
            en.dir = S_ISDIR(st.st_mode);
            en.size = st.st_size;
            en.mtime = st.st_mtime;
        }
        m_entries.push_back(std::move(en));
    }
    ::closedir(d);
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        int c = a.name.CompareNoCase(b.name);
        // Names that differ only in case fall back to byte order, so the result does not depend on
        // the order readdir gives.
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return !m_entries.empty();
}

bool CFileFind::FindNextFile()
{
    // With two matches the first call moves to 0 and returns true, the second moves to 1 and
    // returns false. Later calls stay on the last match.
    if (m_index + 1 < static_cast<int>(m_entries.size()))
        ++m_index;
    return m_index + 1 < static_cast<int>(m_entries.size());
}

void CFileFind::Close()
{
    m_entries.clear();
    m_index = -1;
    m_root.Empty();
    m_sep = '/';
}

const CFileFind::Entry* CFileFind::Cur() const
{
    if (m_index < 0 || m_index >= static_cast<int>(m_entries.size()))
        return nullptr;
    return &m_entries[static_cast<size_t>(m_index)];
}

CString CFileFind::GetFileName() const
{
    const Entry* e = Cur();
    return e ? e->name : CString();
}

CString CFileFind::GetFilePath() const
{
    const Entry* e = Cur();
    if (!e)
        return CString();
    // A root that already ends in a separator gets no second one.
    if (!m_root.IsEmpty() && (m_root[m_root.GetLength() - 1] == '/' || m_root[m_root.GetLength() - 1] == '\\'))
        return m_root + e->name;
    return m_root + m_sep + e->name;
}

CString CFileFind::GetFileTitle() const
{
    CString n = GetFileName();
    // Only the last extension goes: "a.tar.gz" gives "a.tar", and ".cfg" gives an empty title.
    int dot = n.ReverseFind('.');
    return dot < 0 ? n : n.Left(dot);
}

bool CFileFind::IsDirectory() const
{
    const Entry* e = Cur();
    return e && e->dir;
}

bool CFileFind::IsDots() const
{
    CString n = GetFileName();
    return n == "." || n == "..";
}

int64_t CFileFind::GetLength() const
{
    const Entry* e = Cur();
    return e ? e->size : 0;
}

int64_t CFileFind::GetLastWriteTime() const
{
    const Entry* e = Cur();
    return e ? e->mtime : 0;
}
