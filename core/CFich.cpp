/*
 * Holds at most one C stream per object, which can be reused for file after file; without an open
 * stream, reads return null and the end is reported.
 */
#include "core/CFich.h"

#include "core/MsgBox.h"
#include "platform/base/FileSys.h"

#include <cstring>

CFich::~CFich()
{
    Close();
}

BOOL CFich::OpenFile(const char* name, const char* mode, BOOL report)
{
    Close();
    m_fileName = name;
    m_stream = plat::FOpen(name, mode);
    if (!m_stream && report) {
        if (mode && (std::strchr(mode, 'r') || std::strchr(mode, 'R')))
            MsgCannotOpen(m_fileName);
        else
            MsgErrorCreating(m_fileName);
    }
    return m_stream != nullptr;
}

char* CFich::GetLine(char* buffer, int size)
{
    if (!m_stream || !buffer || size <= 0)
        return nullptr;
    return std::fgets(buffer, size, m_stream);
}

BOOL CFich::Eof() const
{
    // With a stream open, this turns true only after a read has run into the end.
    return m_stream ? std::feof(m_stream) != 0 : TRUE;
}

void CFich::Close()
{
    if (m_stream) {
        std::fclose(m_stream);
        // Lets the destructor run safely after an explicit Close: fclose is not called twice.
        m_stream = nullptr;
    }
}
