/*
 * Writes text into a fixed array, cutting what does not fit instead of growing. The array has one
 * byte more than m_capacity, so a terminator put at m_text[m_capacity] stays inside it.
 */
#include "core/CFixedStr.h"

#include <cstdarg>
#include <cstring>

CFixedStr theStatusText0;
CFixedStr theStatusText1;

void CFixedStr::Format(const char* pattern, ...)
{
    if (m_capacity <= 0 || !pattern)
        return;
    va_list ap;
    va_start(ap, pattern);
    CString s = FormatStringV(pattern, ap);
    va_end(ap);
    // Keeps one character fewer than Set: with capacity 2047, at most 2046.
    int n = std::min(s.GetLength(), m_capacity - 1);
    std::memcpy(m_text, s.GetString(), static_cast<size_t>(n));
    m_text[n] = 0;
}

void CFixedStr::Set(const char* text)
{
    if (!text || m_capacity <= 0)
        return;
    // strncpy semantics: copy up to capacity characters and zero-fill the rest.
    std::strncpy(m_text, text, static_cast<size_t>(m_capacity));
    m_text[m_capacity] = 0;
}

void CFixedStr::SetStr(const CString& text)
{
    if (text.IsEmpty())
        return;
    Set(text.GetString());
}

void CFixedStr::Append(const char* text)
{
    if (!text || m_capacity <= 0)
        return;
    int len = GetLength();
    // With 2040 characters present, 7 more fit; a longer text is cut.
    int room = m_capacity - len;
    if (room <= 0)
        return;
    int n = static_cast<int>(strnlen(text, static_cast<size_t>(room)));
    std::memcpy(m_text + len, text, static_cast<size_t>(n));
    m_text[len + n] = 0;
    m_text[m_capacity] = 0;
}

void CFixedStr::AppendStr(const CString& text)
{
    if (text.IsEmpty())
        return;
    Append(text.GetString());
}

int CFixedStr::GetLength() const
{
    // The bound takes in the terminator's byte; a full text gives 2047.
    return static_cast<int>(strnlen(m_text, static_cast<size_t>(m_capacity) + 1));
}
