/*
 * Splits path strings, rebuilds them and looks up the files they name. The splitting centres on
 * SplitPath, whose part number picks the piece; the extension, parent-folder and file-field
 * helpers build on it and differ in how they treat empty pieces and trailing separators. Those
 * work on text alone, so the path need not exist. FileExists, FolderExistsIn, FindFileIn and
 * GetFileSizeFF go on to the file system through plat or CFileFind.
 */
#include "core/Paths.h"

#include "core/MsgBox.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"

#include <cctype>
#include <cstring>

namespace {

bool EndsWithSep(const CString& s)
{
    return !s.IsEmpty() && IsPathSep(s[s.GetLength() - 1]);
}

// Gives -1 without a separator, so the result plus 1 is the start of the last item either way.
int LastSep(const CString& s)
{
    for (int i = s.GetLength() - 1; i >= 0; --i)
        if (IsPathSep(s[i]))
            return i;
    return -1;
}

} // namespace

CString WithTrailingSep(const CString& path)
{
    if (path.IsEmpty() || EndsWithSep(path))
        return path;
    // Keep to the path's own style: a Windows-form folder gets a backslash.
    char sep = (path.Find('\\') >= 0 && path.Find('/') < 0) ? '\\' : kPathSep;
    return path + sep;
}

CString SplitPath(CString path, int part, SPathParts* parts)
{
    if (path.IsEmpty())
        return CString();
    int len = path.GetLength();
    int driveLen = (len >= 2 && path[1] == ':') ? 2 : 0;
    int sep = LastSep(path);
    // "C:a.map" has a drive but no separator: the folder part is then empty and the name starts
    // right after the colon.
    int folderEnd = sep >= driveLen ? sep + 1 : driveLen;
    CString drive = path.Left(driveLen);
    CString folder = path.Mid(driveLen, folderEnd - driveLen);
    CString rest = path.Mid(folderEnd);
    // Searched after the folder only, so a dot in a folder name starts no extension. "a.b.map"
    // gives "a.b" and ".map"; ".map" alone gives an empty name.
    int dot = rest.ReverseFind('.');
    CString name = dot >= 0 ? rest.Left(dot) : rest;
    CString ext = dot >= 0 ? rest.Mid(dot) : CString();
    // Filled before the part is chosen, so a caller that wants only the record may pass any part
    // number.
    if (parts) {
        parts->folder = drive + folder;
        parts->name = name;
        parts->extension = ext;
    }
    switch (part) {
    case -1: return CString();
    case 0: return drive + folder;
    case 1: {
        CString n = name;
        n.TrimRight('.');
        return n;
    }
    case 2: return ext;
    case 3: return name + ext;
    case 4: return drive + folder + name;
    default: return drive + folder + name + ext;
    }
}

BOOL FileExists(CString path)
{
    return !path.IsEmpty() && plat::PathExists(path);
}

BOOL FileExistsIn(CString name, CString folder)
{
    return FileExists(folder + name);
}

BOOL FolderExistsIn(CString name, CString parent)
{
    if (!EndsWithSep(parent))
        parent += (parent.Find('\\') >= 0 && parent.Find('/') < 0) ? '\\' : kPathSep;
    CFileFind find;
    if (!find.FindFile(parent + name))
        return FALSE;
    // As in MFC, the first match's details can be read only after this call; its result just tells
    // whether more matches follow.
    find.FindNextFile();
    return find.IsDirectory() && !find.IsDots();
}

CString GetProgramFolder()
{
    CString f = plat::GetProgramFolder();
    return EndsWithSep(f) ? f : f + kPathSep;
}

CString GetCurrentFolder()
{
    CString f = plat::GetCurrentFolder();
    return EndsWithSep(f) ? f : f + kPathSep;
}

CString GetExtUpper(CString path)
{
    CString e = SplitPath(path, 2);
    e.MakeUpper();
    return e;
}

CString GetExtLower(CString path)
{
    CString e = SplitPath(path, 2);
    e.MakeLower();
    return e;
}

// ext must bring its own dot. A path ending in a dot counts as having an extension (".") and comes
// back unchanged.
CString AddDefaultExt(CString path, CString ext)
{
    if (!SplitPath(path, 2).IsEmpty())
        return path;
    return SplitPath(path, 4) + ext;
}

// "C:\a\b\" and "C:\a\b\f.map" both give "C:\a\". Without the last separator "b" is taken for a
// file name, so "C:\a\b" gives "C:\".
CString GetParentFolder(CString path)
{
    if (!EndsWithSep(path))
        path = SplitPath(path, 0);
    if (path.IsEmpty())
        return path;
    return SplitPath(path.Left(path.GetLength() - 1), 0);
}

CString GetUpperFolder(CString path)
{
    CString f = SplitPath(path, 0);
    if (EndsWithSep(f))
        f = f.Left(f.GetLength() - 1);
    return SplitPath(f, 0);
}

// The item between the last two separators: "C:\a\b\f.map" gives "b". With a single separator it
// is all the text before it, as "C:" for "C:\f.map".
CString GetFolderName(CString path)
{
    int last = LastSep(path);
    if (last < 0)
        return CString();
    int prev = -1;
    for (int i = last - 1; i >= 0; --i)
        if (IsPathSep(path[i])) {
            prev = i;
            break;
        }
    return path.Mid(prev + 1, last - prev - 1);
}

CString GetLastPathItem(CString path, char append)
{
    if (EndsWithSep(path))
        path = path.Left(path.GetLength() - 1);
    CString item = path.Mid(LastSep(path) + 1);
    item.TrimRight();
    if (append)
        item += append;
    return item;
}

CString ShortenPath(CString path, int maxLen)
{
    if (path.GetLength() <= maxLen)
        return path;
    CString drive = (path.GetLength() >= 2 && path[1] == ':') ? path.Left(2) : CString();
    // Example: "C:\games\maps\long.map" with maxLen 16 leaves 16 - (2 + 3) = 11 characters, giving
    // "C:..ps\long.map".
    int budget = maxLen - (drive.GetLength() + 3);
    CString tail = SplitPath(path, 3);
    if (tail.IsEmpty() && EndsWithSep(path))
        tail = CString(path[path.GetLength() - 1]);
    if (budget >= tail.GetLength())
        return FormatString("%s..%s", drive.GetString(), path.Right(budget).GetString());
    // The file name is never cut, so this result can be longer than maxLen.
    return tail;
}

CString BaseNameWithExt(CString path, CString ext, int maxLen)
{
    path.TrimRight();
    CString name = SplitPath(path, 1);
    if (name.IsEmpty())
        return CString();
    // The limit applies to the joined text, so a long name loses its extension first.
    return (name + ext).Left(maxLen);
}

void TerminateAt(char* buffer, int index)
{
    buffer[index] = 0;
}

void KeepBaseNameInBuf(char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    CString text(buffer, static_cast<int>(strnlen(buffer, size)));
    CString name = SplitPath(text, 1);
    if (name.IsEmpty())
        return;
    // Clearing the whole field removes the rest of the old path and leaves a zero after the name,
    // which takes size - 1 bytes at most.
    std::memset(buffer, 0, size);
    std::memcpy(buffer, name.GetString(), std::min(name.GetLength(), size - 1));
}

// TRUE means the field was processed as a name without an extension or emptied; FALSE means it was
// empty or already had an extension.
BOOL FixFileNameBuf(char* buffer, const char* defExt, int size)
{
    if (!buffer || size < 0)
        return FALSE;
    // A field whose text fills it has no terminator of its own: never read past size bytes.
    int len = static_cast<int>(strnlen(buffer, size + 1));
    if (len == 0)
        return FALSE;
    CString text(buffer, len);
    SPathParts parts;
    SplitPath(text, 7, &parts);
    // A folder or a bare extension such as ".map" names no file, so the field is emptied.
    if (parts.name.IsEmpty()) {
        buffer[0] = 0;
        return TRUE;
    }
    if (parts.extension.IsEmpty()) {
        if (defExt && *defExt)
            text += defExt;
        std::strncpy(buffer, text.GetString(), size);
        buffer[size] = 0;
        return TRUE;
    }
    buffer[size] = 0;
    return FALSE;
}

CString FindFileIn(CString pattern, CString defFolder)
{
    CString folder = SplitPath(pattern, 0);
    if (folder.IsEmpty())
        folder = defFolder;
    folder = WithTrailingSep(folder);
    // Only "*" makes a search; any other pattern is tested as one exact name.
    if (pattern.Find('*') < 0) {
        CString candidate = folder + SplitPath(pattern, 3);
        return FileExists(candidate) ? candidate : CString();
    }
    CString search = pattern[0] == '*' ? folder + pattern : folder + SplitPath(pattern, 3);
    CFileFind find;
    if (!find.FindFile(search))
        return CString();
    find.FindNextFile();
    return find.GetFilePath();
}

// For "a.map" and ".bak" the target is "a.map.bak" with appendToName set, else "a.bak".
BOOL CopyToBackup(CString source, BOOL appendToName, CString suffix)
{
    // The one backup function: an earlier backup is never replaced (a later one gets a name of
    // its own), and the copy's bytes are checked.
    CString target = appendToName ? source + suffix : SplitPath(source, 4) + suffix;
    return plat::MakeBackup(source, target).IsEmpty() ? FALSE : TRUE;
}

// An empty file gives 0 too, but without the error box.
int GetFileSizeFF(CString path)
{
    CFileFind find;
    if (!find.FindFile(path)) {
        MsgError("File not found");
        return 0;
    }
    find.FindNextFile();
    return static_cast<int>(find.GetLength());
}
