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
    if (m_stream) {
        std::fclose(m_stream);
        m_stream = nullptr;
    }
}

void CFileLog::SetName(CString name)
{
    if (m_stream)
        CloseEx(TRUE, FALSE);
    if (name.FindOneOf("\\/:.") >= 0)
        name = SplitPath(name, 1);
    m_fileName = FormatString("%s%s.log", theSettings.LogFolder.GetString(), name.GetString());
    if (plat::PathExists(m_fileName))
        plat::DeleteFile(m_fileName);
    m_named = TRUE;
}

void CFileLog::SetPath(CString path, BOOL deleteOld)
{
    if (m_stream)
        CloseEx(TRUE, FALSE);
    if (!path.IsEmpty())
        m_fileName = path;
    if (!m_fileName.IsEmpty())
        m_named = TRUE;
    if (deleteOld)
        plat::DeleteFile(m_fileName);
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
    if (m_named && !m_stream)
        m_stream = plat::FOpen(m_fileName, "at");
    if (!m_named) {
        MsgErrorStr(line);
        return;
    }
    if (m_stream || Open())
        std::fprintf(m_stream, "%s\n", line.GetString());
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
    m_stream = plat::FOpen(m_fileName, "wt");
    if (!m_stream)
        MsgErrorCreating(m_fileName);
    return m_stream != nullptr;
}

void CFileLog::CloseAndShow(BOOL show, BOOL external)
{
    long size = 0;
    if (m_stream) {
        size = std::ftell(m_stream);
        std::fclose(m_stream);
        m_stream = nullptr;
        if (size < 0) // a stream that cannot tell its position: ask the file system
            size = static_cast<long>(plat::FileSize(m_fileName));
    }
    m_named = FALSE;
    if (show && size > 0)
        ShowTextFile(m_fileName, external);
}

void CFileLog::Close(BOOL show)
{
    CloseAndShow(show, TRUE);
}

void CFileLog::CloseEx(BOOL show, BOOL forceInternal)
{
    // The campaign load wants its log in the viewer even when text files normally go to the
    // desktop's editor: lift the option for this one call.
    bool lifted = forceInternal && (theSettings.OptionsLow & kOptExternalEditor);
    if (lifted)
        theSettings.OptionsLow &= static_cast<WORD>(~kOptExternalEditor);
    CloseAndShow(show, FALSE);
    if (lifted)
        theSettings.OptionsLow |= kOptExternalEditor;
}
