#include "core/CFileLog.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "platform/base/FileSys.h"

#include <cstdarg>

CFileLog theMainLog;
CFileLog theUnitLog;

CFileLog::~CFileLog()
{
    // A log never closed is abandoned: the old file stays as it was.
    m_file.Abort();
    m_stream = nullptr;
}

void CFileLog::SetName(CString name)
{
    if (m_stream || m_named)
        CloseEx(TRUE, FALSE);
    if (name.FindOneOf("\\/:.") >= 0)
        name = SplitPath(name, 1);
    // Without a log folder (the first start) the name is relative: Write and Open refuse it,
    // so no file in the folder the program was started from is written or deleted.
    m_fileName = FormatString("%s%s.log", theSettings.LogFolder.GetString(), name.GetString());
    m_named = TRUE;
    m_fresh = TRUE;
    m_failed = FALSE;
}

void CFileLog::SetPath(CString path, BOOL deleteOld)
{
    if (m_stream || m_named)
        CloseEx(TRUE, FALSE);
    if (!path.IsEmpty())
        m_fileName = path;
    if (!m_fileName.IsEmpty())
        m_named = TRUE;
    m_fresh = deleteOld;
    m_failed = FALSE;
}

void CFileLog::Log(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    CString line = FormatStringV(format, ap);
    va_end(ap);
    Write(line);
}

void CFileLog::Write(const CString& line)
{
    // A log named before any log folder was set would land in the working folder: until the
    // settings name a game folder, no log is written.
    if (m_named && !plat::IsAbsolutePath(m_fileName))
        return;
    if (!m_named) {
        MsgErrorStr(line);
        return;
    }
    // The user was told once that the file cannot be created: a report of a hundred lines must
    // not become a hundred error boxes. The lines are dropped until the log is named again.
    if (m_failed)
        return;
    if (m_stream || Open())
        std::fprintf(m_stream, "%s\n", line.GetString());
}

void CFileLog::WriteNotes(const CString& subject, const std::vector<CString>& notes)
{
    if (notes.empty())
        return;
    if (!m_named || !plat::IsAbsolutePath(m_fileName))
        SetName(subject);
    if (plat::IsAbsolutePath(m_fileName) && (m_stream || Open())) {
        for (const CString& line : notes)
            Write(line);
        CloseEx(TRUE, FALSE);
        return;
    }
    // No log folder yet, or the log cannot be created (Open said so): one box says it all.
    // A long list is cut so the box fits a screen.
    constexpr size_t kShown = 20;
    CString text;
    for (size_t i = 0; i < notes.size() && i < kShown; ++i)
        text += notes[i] + "\n";
    if (notes.size() > kShown)
        text += FormatString("... and %d more", static_cast<int>(notes.size() - kShown));
    Close(FALSE);
    MsgErrorStr(text);
}

BOOL CFileLog::Open()
{
    if (m_stream)
        CloseEx(TRUE, FALSE);
    if (!m_named || !plat::IsAbsolutePath(m_fileName))
        return FALSE;
    CString folder = SplitPath(m_fileName, 0);
    if (!folder.IsEmpty() && !FileExists(folder))
        plat::CreateFolder(folder);
    if (m_file.Open(m_fileName, "wt", m_fresh ? plat::WriteMode::Replace : plat::WriteMode::Append))
        m_stream = m_file.fp();
    m_failed = m_stream ? FALSE : TRUE;
    if (m_failed)
        MsgErrorCreating(m_fileName);
    return m_stream != nullptr;
}

BOOL CFileLog::CloseAndShow(BOOL show, BOOL external)
{
    long size = 0;
    BOOL written = TRUE;
    if (m_stream) {
        size = std::ftell(m_stream);
        m_stream = nullptr;
        written = m_file.Commit() ? TRUE : FALSE;
        if (!written)
            MsgErrorCreating(m_fileName);
        else if (size < 0) // a stream that cannot tell its position: ask the file system
            size = static_cast<long>(plat::FileSize(m_fileName));
    } else if (m_failed) {
        written = FALSE; // said once when the file could not be created; the old one stays
    } else if (m_named && m_fresh && plat::IsAbsolutePath(m_fileName) && plat::FileExists(m_fileName)) {
        // A fresh log that got no line: an earlier run's file would pass for this run's.
        plat::DeleteFile(m_fileName);
    }
    m_named = FALSE;
    m_failed = FALSE;
    // What follows a re-arm (SetPath with an empty path) goes on after this run's lines.
    m_fresh = FALSE;
    if (written && show && size > 0)
        ShowTextFile(m_fileName, external);
    return written;
}

BOOL CFileLog::Close(BOOL show)
{
    return CloseAndShow(show, TRUE);
}

BOOL CFileLog::CloseEx(BOOL show, BOOL forceInternal)
{
    // The campaign load wants its log in the viewer even when text files normally go to the
    // desktop's editor: lift the option for this one call.
    bool lifted = forceInternal && (theSettings.OptionsLow & kOptExternalEditor);
    if (lifted)
        theSettings.OptionsLow &= static_cast<WORD>(~kOptExternalEditor);
    const BOOL written = CloseAndShow(show, FALSE);
    if (lifted)
        theSettings.OptionsLow |= kOptExternalEditor;
    return written;
}
