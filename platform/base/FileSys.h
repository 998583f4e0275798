#pragma once
// File and folder functions on program paths.
//
// A program path holds windows-1252 bytes and may use '\' or '/' as separator. Before the OS
// sees it, it is converted to UTF-8 and, when it does not exist as spelled, each component is
// matched case-insensitively against its folder, as the game's own platform does; so game
// folders copied from Windows ("SCENARIO\Kursk.xscn" on disk as "scenario/KURSK.XSCN") work
// unchanged. Folder listings are kept while the folder is unchanged, so that tools testing
// thousands of missing names list each folder once.
//
// Files opened in a mode without 'b' behave as Windows text mode: reading turns CR LF into LF
// and stops at a Ctrl-Z, writing turns LF into CR LF.
#include "platform/base/CString.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// The OS path (UTF-8, '/') for a program path, matched case-insensitively where needed.
// Components that match nothing are kept as spelled, so a file about to be created gets the
// name it was asked for.
std::string ResolvePath(const char* path);

// The program path (windows-1252) of an OS path.
CString FromOsPath(const std::string& osPath);

FILE* FOpen(const char* path, const char* mode);
// Wraps a raw stream (opened in binary) in Windows text-mode translation; takes ownership.
FILE* WrapTextMode(FILE* raw, const char* mode);

bool FileExists(const char* path); // a regular file (or a link to one)
bool FolderExists(const char* path);
bool PathExists(const char* path);
int64_t FileSize(const char* path); // -1 when missing
int64_t FileTime(const char* path); // seconds since 1970, -1 when missing

// A path from the root ('/' or '\' first). Every writer refuses any other: a relative path
// would land in whatever folder the process happens to be in.
bool IsAbsolutePath(const char* path);
// Both paths name one existing file, as the file system resolves them (case matched, links
// followed): the same device and inode.
bool SameFile(const char* a, const char* b);
// One file, or (when it is not there) one name as the file system resolves it, case folded.
bool SamePath(const char* a, const char* b);

// A copy through the atomic writer: the target is complete or untouched. Refused when both
// paths name one file, and (failIfExists) when the target exists in whatever case. A failed
// copy leaves an existing target as it was.
bool CopyFile(const char* from, const char* to, bool failIfExists);
// Copies a set of files, every target computed and checked before the first byte moves: refused
// (nothing copied, *clash naming the target) when two sources map to one target (case folded),
// when a target is one of the sources, or (replace false) when a target exists.
bool CopyFileSet(const std::vector<std::pair<CString, CString>>& copies, bool replace, CString* clash = nullptr);
// The checks of CopyFileSet alone, for a tool that copies the set itself (one file at a time,
// with its own progress and log): the first refusal found, none when the set may be copied.
struct CopySetClash {
    enum Kind { None, TwoOntoOne, TargetIsSource, TargetExists } kind = None;
    size_t at = 0;    // the copy whose target is refused
    size_t other = 0; // TwoOntoOne: the earlier copy onto the same target; TargetIsSource: the copy it is the source of
};
CopySetClash CheckCopySet(const std::vector<std::pair<CString, CString>>& copies, bool replace);
// The one way to back a file up. The copy goes to wanted when no file has that name, else to the
// first free "<wanted's stem>_N<wanted's extension>", so an earlier backup is never replaced and a
// file is never copied onto itself; the copy's bytes are read back and compared with the
// source's. Returns the backup's path, empty (and no file left) on any failure.
CString MakeBackup(const char* source, const CString& wanted);
// Compares two files' bytes.
bool SameBytes(const char* a, const char* b);

// A name taken from a data file (a campaign slot, a picture name, a map name) is a plain file
// name: not empty, not "." or "..", and without a folder, drive or wildcard in it.
bool IsPlainFileName(const CString& name);
// folder + name when name is a plain file name; empty otherwise. Never shortens "sub\x" to "x".
CString JoinDataName(const CString& folder, const CString& name);
// Deletes, moves, renames and new folders refuse relative paths, as the writers do.
//
// Rename; an existing target is replaced when replaceExisting is set. Falls back to copy and
// delete across file systems. A target that is another spelling of the source's own name
// renames it to that spelling; the same name, or another name of the same file (a hard link,
// or a link and the file it names), is not a move: false, nothing changed.
bool MoveFile(const char* from, const char* to, bool replaceExisting);
// Renames a file by both paths as spelled (no case matching): for a tool that renames many files
// of a folder whose names it already holds, which would otherwise have the folder listed again
// after each rename. An existing target is never replaced.
bool RenameNoReplace(const char* from, const char* to);
bool DeleteFile(const char* path);
bool CreateFolder(const char* path);     // one level; true when it exists afterwards
bool CreateFolderTree(const char* path); // every missing level
bool RemoveFolder(const char* path);     // an empty folder

CString GetCurrentFolder(); // without a trailing separator
bool SetCurrentFolder(const char* path);
CString GetProgramFolder(); // folder of the running executable, without a trailing separator

// Forget cached folder listings (tests that change folders behind the program's back within
// one clock tick call this).
void ForgetFolderListings();

// Starts the desktop's handler for a file or web address (xdg-open), with an argument vector:
// nothing in the target is ever read by a shell. Does not wait.
bool ShellOpen(const char* target);

} // namespace plat
