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

bool CopyFile(const char* from, const char* to, bool failIfExists);
// Rename; an existing target is replaced when replaceExisting is set. Falls back to copy and
// delete across file systems.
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
