/*
 * Prepares what a picker shows from a folder, a filter string and a name. ListFolderEntries is the
 * one that reads the disk; the others work on text alone and keep no state. The patterns of an
 * entry made by ParseFileFilter have the ";"-separated form that MatchesPatterns takes.
 */
#include "PickerFolders.h"

#include "core/Paths.h"
#include "platform/base/CFileFind.h"

#include <algorithm>

void ListFolderEntries(const CString& folder, std::vector<CString>& folders, std::vector<CString>& files)
{
    folders.clear();
    files.clear();
    CFileFind ff;
    bool more = ff.FindFile(WithTrailingSep(folder) + "*");
    while (more) {
        // The result speaks of the entry after this one, so the body still handles the last entry
        // once more is false.
        more = ff.FindNextFile();
        if (ff.IsDots())
            continue;
        CString name = ff.GetFileName();
        if (name.IsEmpty() || name[0] == '.')
            continue;
        (ff.IsDirectory() ? folders : files).push_back(name);
    }
    auto less = [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; };
    std::sort(folders.begin(), folders.end(), less);
    std::sort(files.begin(), files.end(), less);
}

std::vector<SFilterEntry> ParseFileFilter(const CString& filter)
{
    std::vector<SFilterEntry> out;
    std::vector<CString> parts;
    CString cur;
    for (int i = 0; i < filter.GetLength(); ++i) {
        if (filter[i] == '|') {
            parts.push_back(cur);
            cur.Empty();
        } else {
            cur += filter[i];
        }
    }
    if (!cur.IsEmpty())
        parts.push_back(cur);
    // Parts are taken in pairs, so a last one without a partner is dropped: "A|*.a|B" gives one
    // entry.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i + 1].IsEmpty())
            out.push_back({parts[i], parts[i + 1]});
    return out;
}

bool MatchesPatterns(const CString& name, const CString& patterns)
{
    int start = 0;
    while (start >= 0) {
        CString p = patterns.Tokenize(";", start);
        if (start < 0 && p.IsEmpty())
            break;
        p.Trim();
        if (!p.IsEmpty() && CFileFind::MatchWildcard(p, name))
            return true;
    }
    return false;
}

CString ParentFolder(const CString& folder)
{
    CString f = folder;
    // Without this step "/a/b/" would be its own parent; stripped to "/a/b" it gives "/a/".
    while (f.GetLength() > 1 && IsPathSep(f[f.GetLength() - 1]))
        f = f.Left(f.GetLength() - 1);
    int cut = -1;
    for (int i = 0; i < f.GetLength(); ++i)
        if (IsPathSep(f[i]))
            cut = i;
    if (cut < 0)
        return WithTrailingSep(folder);
    return f.Left(cut + 1);
}
