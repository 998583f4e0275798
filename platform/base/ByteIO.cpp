/*
 * Out-of-line parts of the reader and writer: the first failure stops a reader for good and keeps
 * its message, and text fields have a fixed width.
 */
#include "ByteIO.h"

void CByteReader::ShortRead(size_t n)
{
    if (!m_ok)
        return;
    m_ok = false;
    m_error.Format("[%s] ends early: %zu bytes needed at offset %zu, %zu left", m_name.GetString(), n, m_pos,
                   m_size - m_pos);
}

void CByteReader::Fail(const char* why)
{
    if (!m_ok)
        return;
    m_ok = false;
    m_error.Format("[%s] %s at offset %zu", m_name.GetString(), why, m_pos);
}

bool CByteReader::Seek(size_t offset)
{
    if (!m_ok)
        return false;
    // The end itself is a valid position, with nothing remaining; m_pos never passes m_size, so
    // the subtractions elsewhere cannot wrap.
    if (offset > m_size) {
        m_ok = false;
        m_error.Format("[%s] offset %zu is past the end (%zu bytes)", m_name.GetString(), offset, m_size);
        return false;
    }
    m_pos = offset;
    return true;
}

CString CByteReader::FixedStr(size_t n)
{
    const uint8_t* p = Take(n);
    if (!p)
        return CString();
    // Without a zero the text fills the field; all n bytes are consumed either way.
    const auto* s = static_cast<const char*>(std::memchr(p, 0, n));
    const size_t len = s ? static_cast<size_t>(s - reinterpret_cast<const char*>(p)) : n;
    return CString(reinterpret_cast<const char*>(p), static_cast<int>(len));
}

void CByteWriter::FixedStr(const char* s, size_t n)
{
    if (n == 0)
        return;
    size_t len = s ? std::strlen(s) : 0;
    // Leaves a final zero: with n = 8, ten characters are cut to 7.
    if (len > n - 1)
        len = n - 1;
    uint8_t* p = Append(n); // zeros after the text
    if (len)
        std::memcpy(p, s, len);
}

void CByteWriter::PatchU32(size_t offset, uint32_t v)
{
    // Low byte first on any host; at offset 6 of 8 bytes only the low two are written.
    for (int i = 0; i < 4 && offset + static_cast<size_t>(i) < m_buf.size(); ++i)
        m_buf[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
