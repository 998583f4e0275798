#pragma once
// A plain-text log in the log folder, named after the subject of the work, into which any part
// of the program writes printf-style lines, shown to the user on close when it holds any.
// A line written while the log has no name is shown in an error box instead, so it is never
// lost silently.
#include "platform/base/AtomicFile.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdio>
#include <vector>

// The file is written through the atomic writer: the lines go to a temporary file that
// replaces the old one when the log is closed, so an earlier log or report is kept until the
// new one is complete, and a write that fails leaves it as it was (and says so).
class CFileLog {
public:
    CFileLog() = default;
    virtual ~CFileLog();
    CFileLog(const CFileLog&) = delete;
    CFileLog& operator=(const CFileLog&) = delete;

    // "<log folder><name>.log", the name reduced to its base name when it is a path. The log
    // starts afresh: an old file of that name is replaced when the log is closed, and removed
    // then when nothing was logged. Without a log folder the log is unnamed on disk: nothing
    // is written and nothing deleted. A log still open is closed (and shown) first.
    void SetName(CString name);
    // Names the log with a full path (a relative one is never written); an empty path re-arms
    // the last file name. With deleteOld the log starts afresh as SetName's does; without it
    // the lines are added to what the file holds.
    void SetPath(CString path, BOOL deleteOld);
    void Log(const char* format, ...) TK_PRINTF(2, 3);
    void Write(const CString& line);
    // The notes of one run of a tool, kept together: written into the log when it is named,
    // else into a log named after subject, then closed and shown once in the viewer. Without a
    // log folder (nothing can be written) they are shown in a single error box, never in a box
    // each. Nothing happens without notes.
    void WriteNotes(const CString& subject, const std::vector<CString>& notes);
    // Starts the file's new content ("wt"); FALSE when not named or it cannot be created. The
    // failure is said once: until the log is named again, Write drops its lines without trying
    // the file again, and Close returns FALSE without a second box.
    BOOL Open();
    // Closes; with show set a log that holds something goes to the desktop's handler. FALSE
    // (after "Error on creating [path]") when the file could not be written: the old one stays.
    BOOL Close(BOOL show);
    // Closes; with show set a log that holds something goes to the text viewer (or, by option,
    // the desktop's handler; forceInternal overrides the option for this call). FALSE as Close.
    BOOL CloseEx(BOOL show, BOOL forceInternal);

    BOOL IsNamed() const { return m_named; }
    const CString& GetFileName() const { return m_fileName; }
    // The open stream (after Open or the first line), for writers that write directly.
    FILE* GetStream() const { return m_stream; }

private:
    BOOL CloseAndShow(BOOL show, BOOL external);

    BOOL m_named = FALSE;
    BOOL m_fresh = TRUE; // the next Open starts a new file instead of adding to the old one
    BOOL m_failed = FALSE; // the file could not be created: later lines are dropped unsaid
    CString m_fileName;
    plat::CAtomicFile m_file;
    FILE* m_stream = nullptr;
};

extern CFileLog theMainLog; // named by the open router after every opened file
extern CFileLog theUnitLog; // the unit checker's log
