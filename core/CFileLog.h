#pragma once
// A plain-text log in the log folder, named after the subject of the work, into which any part
// of the program writes printf-style lines, shown to the user on close when it holds any.
// A line written while the log has no name is shown in an error box instead, so it is never
// lost silently.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdio>

class CFileLog {
public:
    CFileLog() = default;
    virtual ~CFileLog();
    CFileLog(const CFileLog&) = delete;
    CFileLog& operator=(const CFileLog&) = delete;

    // "<log folder><name>.log", the name reduced to its base name when it is a path; an old file
    // of that name is deleted. A log still open is closed (and shown) first.
    void SetName(CString name);
    // Names the log with a full path; an empty path re-arms the last file name.
    void SetPath(CString path, BOOL deleteOld);
    void Log(const char* format, ...) TK_PRINTF(2, 3);
    void Write(const CString& line);
    // Creates the file afresh ("wt"); FALSE when not named or it cannot be created.
    BOOL Open();
    // Closes; with show set a log that holds something goes to the desktop's handler.
    void Close(BOOL show);
    // Closes; with show set a log that holds something goes to the text viewer (or, by option,
    // the desktop's handler; forceInternal overrides the option for this call).
    void CloseEx(BOOL show, BOOL forceInternal);

    BOOL IsNamed() const { return m_named; }
    const CString& GetFileName() const { return m_fileName; }
    // The open stream (after Open or the first line), for writers that write directly.
    FILE* GetStream() const { return m_stream; }

private:
    void CloseAndShow(BOOL show, BOOL external);

    BOOL m_named = FALSE;
    CString m_fileName;
    FILE* m_stream = nullptr;
};

extern CFileLog theMainLog; // named by the open router after every opened file
extern CFileLog theUnitLog; // the unit checker's log
