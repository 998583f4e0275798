#pragma once
// Whole text files for the text viewer and the text cleaning tool: reading a file into one
// string with Windows line ends, writing an edited text back in text mode, and stripping the
// bytes above 127 that the game's text boxes cannot show.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdio>

// The whole file with every line end as CR LF. With a stream given, reads from its position
// and leaves it open. A missing or unreadable file gives an empty text.
CString LoadTextCRLF(const CString& path, FILE* stream = nullptr);

// Writes text to path in text mode, leaving out its carriage returns (the stream writes the
// line ends). The old file stays whole when the write fails; FALSE then, after "Error on
// creating [%s]".
[[nodiscard]] BOOL SaveTextFile(const CString& path, const CString& text);

// The text without its characters above 127.
CString CleanText(const CString& text);

// Removes every byte above 127 from the file (which also ends at its first zero byte) and
// returns how many were removed; 0 when nothing changed (the file is not rewritten) or on
// failure, which goes to the main log with log set, else to an error box.
int CleanTextFile(const CString& path, BOOL log);

// The text viewer's status line after loading path: " %s   Loaded", " %s   No data found" for
// an existing empty file, " %s   Not found".
CString TextLoadStatus(const CString& path, const CString& text);
